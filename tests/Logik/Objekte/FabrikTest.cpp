// FabrikTest.cpp -- objects and components created, named and copied by class name.
#include <gtest/gtest.h>

#include <functional>

#include "Kern/Quarn_Ausnahme.h"
#include "Objekte/KomponentenHelfer.h"
#include "Objekte/ObjekteHelfer.h"
#include "WeltTestHilfe.h"

using namespace Logik;
using namespace WeltTest;

namespace
{
// Passing Objekt_KannBrennen gives the copy test a flag value it can compare exactly.
class ZaehlObjekt : public BasisObjekt
{
public:
    explicit ZaehlObjekt(Welt* welt) : BasisObjekt(welt, Objekt_KannBrennen) {}
};
// Competes with ZaehlObjekt for the same name. It derives from BasisObjekt directly, so a cast to
// ZaehlObjekt fails if the wrong class was built.
class ZweitesZaehlObjekt : public BasisObjekt
{
public:
    explicit ZweitesZaehlObjekt(Welt* welt) : BasisObjekt(welt) {}
};
// Stays unregistered, so that looking up its class name has to give null.
class FremdObjekt : public BasisObjekt
{
public:
    FremdObjekt() : BasisObjekt(nullptr) {}
};
// Stays unregistered as well. Its name and the unnamed namespace are part of a message expected
// further down, so renaming or moving it breaks that check.
class FremdKomponente : public BasisKomponente
{
};

// Several tests call this, so it runs repeatedly in one process. That works because a name or type
// already registered keeps its first entry, and it lets each of these tests run alone or in any
// order.
void RegistriereTestKlassen()
{
    ObjekteHelfer::FuelleFabrik();
    ObjektFabrik::Registriere(new Quarn_FabrikHelfer::Helfer<BasisObjekt, ZaehlObjekt, Welt*>("ZaehlObjekt"));
    KomponentenHelfer::FuelleFabrik();
    KomponentenFabrik::Registriere(
        new Quarn_FabrikHelfer::Helfer<BasisKomponente, ProtokollKomponente>("ProtokollKomponente"));
}

// Joins message and function name so that one comparison covers both. The result is empty if
// nothing was thrown, which fails against an expected message; exceptions of other types pass
// through.
std::string MeldungVon(const std::function<void()>& f)
{
    try
    {
        f();
    }
    catch (const Quarn_Ausnahme& e)
    {
        return e.meldung + " in " + e.funktion;
    }
    return "";
}

TEST(ObjektFabrik, CreatesRegisteredClassesInTheWorld)
{
    RegistriereTestKlassen();
    Welt welt;
    // Takes id 0, so the object made by the factory must get id 1.
    new BasisObjekt(&welt);
    BasisObjekt* o = ObjekteHelfer::ErstelleObjekt("ZaehlObjekt", &welt);
    ASSERT_NE(dynamic_cast<ZaehlObjekt*>(o), nullptr);
    EXPECT_EQ(o->GetId(), 1);
    EXPECT_EQ(welt.GetObjekt(1), o);
    EXPECT_STREQ(ObjekteHelfer::GetKlassenName(o), "ZaehlObjekt");

    // Without a world the object keeps id -1 and the test has to delete it itself.
    BasisObjekt* basis = ObjekteHelfer::ErstelleObjekt("BasisObjekt", nullptr);
    EXPECT_EQ(basis->GetId(), -1);
    EXPECT_STREQ(ObjekteHelfer::GetKlassenName(basis), "BasisObjekt");
    delete basis;

    FremdObjekt fremd;
    EXPECT_EQ(ObjekteHelfer::GetKlassenName(&fremd), nullptr);
    EXPECT_EQ(ObjekteHelfer::GetKlassenName(nullptr), nullptr);
}

TEST(ObjektFabrik, UnknownNamesThrow)
{
    RegistriereTestKlassen();
    Welt welt;
    // Wrong case, a trailing space and an empty name are included because only an exact match may
    // succeed.
    for (const char* name : {"FussballObjekt", "MonsterObjekt", "zaehlobjekt", "", "ZaehlObjekt "})
        EXPECT_EQ(MeldungVon([&] { ObjekteHelfer::ErstelleObjekt(name, &welt); }),
                  "Unbekannte Objektklasse. in Logik::ObjekteHelfer::ErstelleObjekt")
            << name;
    // Id 0 would be the first one given out, so this shows that no failed attempt left an object
    // in the world.
    EXPECT_EQ(welt.GetObjekt(0), nullptr);
}

TEST(ObjektFabrik, TheFirstRegistrationOfANameOrTypeWins)
{
    RegistriereTestKlassen();
    // The same name for another class, and another name for a registered class: both are dropped.
    ObjektFabrik::Registriere(new Quarn_FabrikHelfer::Helfer<BasisObjekt, ZweitesZaehlObjekt, Welt*>("ZaehlObjekt"));
    ObjektFabrik::Registriere(new Quarn_FabrikHelfer::Helfer<BasisObjekt, ZaehlObjekt, Welt*>("AndererName"));
    Welt welt;
    EXPECT_NE(dynamic_cast<ZaehlObjekt*>(ObjekteHelfer::ErstelleObjekt("ZaehlObjekt", &welt)), nullptr);
    EXPECT_ANY_THROW(ObjekteHelfer::ErstelleObjekt("AndererName", &welt));
    // The dropped registration must not leave its type behind either, or this object would be
    // reported as "ZaehlObjekt".
    ZweitesZaehlObjekt zweites(nullptr);
    EXPECT_EQ(ObjekteHelfer::GetKlassenName(&zweites), nullptr);
}

TEST(ObjektFabrik, ACopyHasTheSettingsButNoWorld)
{
    RegistriereTestKlassen();
    Protokoll p;
    Welt welt;
    auto* vater = new BasisObjekt(&welt);
    BasisObjekt* quelle = ObjekteHelfer::ErstelleObjekt("ZaehlObjekt", &welt);
    quelle->SetPosition(TVektor(2, 3, 4));
    quelle->SetWinkel(0.5f);
    quelle->SetPunkteZielSpieler(2);
    quelle->SetEigename("original");
    quelle->SetVater(vater);
    auto* k = new ProtokollKomponente(&p, "k");
    k->einstellung = 42;
    // Slot 3 instead of the first one, so the copy has to keep the component's place too.
    quelle->AddKomponente(k, 3);

    BasisObjekt* kopie = ObjekteHelfer::ErstelleKopieVon(*quelle);
    ASSERT_NE(dynamic_cast<ZaehlObjekt*>(kopie), nullptr);
    EXPECT_EQ(kopie->GetId(), -1);
    EXPECT_EQ(kopie->GetWelt(), nullptr);
    EXPECT_EQ(kopie->GetVater(), nullptr);
    EXPECT_EQ(kopie->GetEigename(), "");
    EXPECT_EQ(kopie->GetPosition().z, 4.0f);
    EXPECT_EQ(kopie->GetWinkel(), 0.5f);
    EXPECT_EQ(kopie->GetPunkteZielSpieler(), 2);
    EXPECT_EQ(kopie->GetFlags(), uint32_t(Objekt_KannBrennen));
    auto* kk = dynamic_cast<ProtokollKomponente*>(kopie->GetKomponente(3));
    ASSERT_NE(kk, nullptr);
    EXPECT_NE(kk, k);
    EXPECT_EQ(kk->einstellung, 42);
    EXPECT_EQ(kk->GetTraeger(), kopie);
    // The name still leads to the source, as the copy's own name is empty.
    EXPECT_EQ(welt.FindeObjekt("original"), quelle);

    // A copy starts with id -1 and gets a valid one only when it is registered with a world.
    const int id = welt.RegistriereObjekt(kopie);
    EXPECT_EQ(welt.GetObjekt(id), kopie);
}

// An exception names its source file relative to the source tree, wherever the tree was built: from the
// game's libraries, the engine and a test's own throw.
TEST(KomponentenFabrik, AusnahmeNenntDieQuelldateiRelativ)
{
    const auto datei = [](const std::function<void()>& f) -> std::string {
        try
        {
            f();
        }
        catch (const Quarn_Ausnahme& a)
        {
            return a.datei;
        }
        // Returned when f throws nothing, so the failed comparison says what went wrong.
        return "nichts geworfen";
    };
    EXPECT_EQ(datei([] { KomponentenHelfer::ErstelleKomponente("gibt es nicht"); }),
              "Source/Logik/Objekte/KomponentenHelfer.cpp");
    // The throw stands in this file, so the expected path must change if the file is moved.
    EXPECT_EQ(datei([] { QUARN_WIRF("hier", "Test"); }), "tests/Logik/Objekte/FabrikTest.cpp");
}

TEST(KomponentenFabrik, CreatesClonesAndRejects)
{
    RegistriereTestKlassen();
    BasisKomponente* k = KomponentenHelfer::ErstelleKomponente("ProtokollKomponente");
    ASSERT_NE(dynamic_cast<ProtokollKomponente*>(k), nullptr);
    EXPECT_EQ(k->GetTraeger(), nullptr);
    EXPECT_STREQ(KomponentenHelfer::GetKlassenName(k), "ProtokollKomponente");

    BasisObjekt traeger(nullptr);
    // The original gets a carrier first; otherwise the null carrier of the clone would prove
    // nothing.
    traeger.AddKomponente(k, -1);
    BasisKomponente* klon = KomponentenHelfer::ErstelleKopieVon(*k);
    EXPECT_NE(dynamic_cast<ProtokollKomponente*>(klon), nullptr);
    EXPECT_EQ(klon->GetTraeger(), nullptr);
    delete klon;

    EXPECT_EQ(MeldungVon([] { KomponentenHelfer::ErstelleKomponente("protokollkomponente"); }),
              "Unbekannte Komponentenklasse. in Logik::KomponentenHelfer::ErstelleKomponente");
    FremdKomponente fremd;
    EXPECT_EQ(KomponentenHelfer::GetKlassenName(&fremd), nullptr);
    // The message is kept because two separate parts of it are checked: rfind with position 0
    // matches only at the very start, while find accepts the rest at any place.
    const std::string meldung = MeldungVon([&] { KomponentenHelfer::ErstelleKopieVon(fremd); });
    // The type is named as in the source, not mangled.
    EXPECT_EQ(meldung.rfind("Komponente \"(anonymous namespace)::FremdKomponente\"", 0), 0u) << meldung;
    EXPECT_NE(meldung.find("\" konnte nicht kopiert werden in Logik::KomponentenHelfer::ErstelleKopieVon"),
              std::string::npos)
        << meldung;
}
}
