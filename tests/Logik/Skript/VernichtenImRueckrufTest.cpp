// VernichtenImRueckrufTest.cpp -- scripts that destroy objects while native code walks over them: a decoration's
// damage script destroying itself or a neighbour, and a death film destroying the next victim, under an explosion,
// an area effect, a ramming car and a mowing harvester. A destroyed object leaves the game at once (no name, no
// area query, no further hit), while its memory lasts until the world's update is over: the scripts note what they
// still find, and each decoration carries a component that notes when it is deleted. Under the address sanitizer a
// read of a freed object ends the run as well.
#include <gtest/gtest.h>

#include <functional>

#include "../Film/FilmDefHilfe.h"
#include "../WeltTestHilfe.h"
#include "Levelobjekte/DekoObjekt.h"
#include "Levelobjekte/FahrbarObjekt.h"
#include "Levelobjekte/FahrzeugObjekt.h"
#include "Levelobjekte/WirkObjekt.h"
#include "Objekte/KreaturTestWelt.h"
#include "Skript/SkriptWeltHilfe.h"

using namespace Logik;
using namespace WeltTest;

namespace
{
// A script statement that counts one up in the profile value of that name.
std::string Zaehle(const std::string& was)
{
    return "SetProfilFloat( \"" + was + "\", GetProfilFloat( \"" + was + "\") + 1);";
}

class VernichtenImRueckruf : public SkriptWeltTest
{
protected:
    void SetUp() override
    {
        SkriptWeltTest::SetUp();
        welt->karte.SetGroesse(20, 20);
        ObjektDef& a = grafik.Def("auto_lvl2");
        a.SetFloat("gesundheit", 100.0f);
        a.SetFloat("kollBreite", 2.0f);
        a.SetFloat("kollHoehe", 1.0f);
        a.SetFloat("basisSchaden", 50.0f);
        a.SetFloat("schadenDurchFreund", 1.0f);
        ObjektDef& d = grafik.Def("maehdrescher");
        d.SetFloat("gesundheit", 200.0f);
        d.SetFloat("kollRadius", 1.0f);
        d.SetFloat("kollBreite", 1.0f);
        d.SetFloat("kollHoehe", 0.5f);
        d.SetFloat("basisSchaden", 50.0f);
    }

    // A decoration of its own definition "fass_<name>", whose damage script is the given lines before
    // "return SchadenReaktion_Holz;", after a line that counts the hits a destroyed decoration still takes
    // ("getroffen"). Living, so that area effects and machines count it among the creatures they hit.
    DekoObjekt* Deko(const std::string& name, const TVektor& p, const std::string& skript,
                     const std::string& sterbeFilm = "")
    {
        ObjektDef& def = grafik.Def("fass_" + name);
        def.SetFloat("kollBreite", 0.6f);
        def.SetFloat("kollHoehe", 0.6f);
        def.SetFloat("gesundheit", 10.0f);
        def.SetString("schadenSkript", "if (FindeObjekt( obj.GetEigename()) !is obj) " + Zaehle("getroffen") + "\n" +
                                           skript + "\n  return SchadenReaktion_Holz;");
        auto* d = new DekoObjekt(welt.get());
        d->SetPosition(p);
        d->SetObjektDef("fass_" + name);
        d->SetFlags(d->GetFlags() | Objekt_IstLebendig);
        d->SetSterbeFilm(sterbeFilm);
        d->SetEigename(name);
        return d;
    }
    void Bilder(int anzahl)
    {
        ZeichenDurchgang ansicht(1.0f, ZeichenDurchgang::FARBE, TVektor(0, 0, 0));
        ansicht.rechtsUnten = TVektor(20, 20, 0);
        for (int i = 0; i < anzahl; ++i)
        {
            uhr.Weiter(0.05);
            protokoll.push_back("bild");
            welt->Bewege(ansicht);
        }
    }
    // An empty current world of the test's size, for the next case.
    void NeueWelt()
    {
        FrischeWelt();
        welt->karte.SetGroesse(20, 20);
    }
    bool Da(const std::string& name) const { return welt->FindeObjekt(name) != nullptr; }
    float Zahl(const std::string& was) { return Profil().GetFloat(was, 0.0f); }

    // After loading: every decoration notes its deletion, and an object updated last in each walk marks the walk's
    // end; Bilder notes the start of each update.
    void Beobachte(std::initializer_list<const char*> namen)
    {
        protokoll.clear();
        int letzte = -1;
        for (const char* name : namen)
        {
            BasisObjekt* deko = welt->FindeObjekt(name);
            ASSERT_NE(deko, nullptr) << name;
            deko->AddKomponente(new ProtokollKomponente(&protokoll, name), -1);
            letzte = std::max(letzte, deko->GetId());
        }
        auto* ende = new ProtokollObjekt(welt.get(), &protokoll, "ende", Objekt_IstAllzeitAktiv);
        ASSERT_GT(ende->GetId(), letzte);
    }
    // The decorations deleted, in order; each only once the walk over the objects of its update was over.
    std::vector<std::string> Geloescht() const
    {
        std::vector<std::string> weg;
        bool walkVorbei = false;
        for (const std::string& zeile : protokoll)
            if (zeile == "bild")
                walkVorbei = false;
            else if (zeile == "ende:bewege")
                walkVorbei = true;
            else if (zeile.size() > 4 && zeile.compare(zeile.size() - 4, 4, ":weg") == 0)
            {
                EXPECT_TRUE(walkVorbei) << zeile << " was deleted during the walk over the objects";
                weg.push_back(zeile.substr(0, zeile.size() - 4));
            }
        return weg;
    }

    WeltTest::TestUhr uhr;
    Protokoll protokoll;
    kreaturtest::TestGrafik grafik;
    kreaturtest::TestTiles tiles;
};

// Script lines: destroy the object (by name, or "obj" itself) and count in "gefunden" when it is still found by its
// name or by an area query around it right after.
std::string VernichteUndSuche(const std::string& wen)
{
    const std::string griff = wen == "obj" ? "obj" : "FindeObjekt( \"" + wen + "\")";
    return "BasisObjekt@ weg = " + griff +
           ";\n"
           "const string name = weg.GetEigename();\n"
           "VernichteObjekt( weg);\n"
           "SammleObjekte( weg.GetPosition(), 3);\n"
           "for (uint i = 0; i < GetSammelObjektAnzahl(); ++i)\n"
           "  if (GetSammelObjekt( i) is weg) " +
           Zaehle("gefunden") + "\nif (FindeObjekt( name) !is null) " + Zaehle("gefunden");
}

// What hits the decorations standing around (10, 10): placed in the level, then set going once it is loaded.
struct Ausloeser
{
    const char* name;
    std::function<void(Welt&)> baue;
    std::function<void(Welt&)> nachDemLaden;
};

const Ausloeser ausloeser[] = {
    {"explosion", [](Welt&) {},
     [](Welt& w) {
         w.zerstoerung.ErstelleExplosion(TVektor(10, 10, 0), 4.0f, 50.0f, 1.0f, 0xFFFFFFFFu, nullptr,
                                         ExplosionsKegel{});
     }},
    {"area effect",
     [](Welt& w) {
         auto* wirkung = new WirkObjekt(&w);
         wirkung->SetPosition(TVektor(10, 10, 0));
         wirkung->Wirkradius = 4.0f;
         wirkung->Schadensmenge = 50.0f;
     },
     [](Welt&) {}},
    {"ramming car",
     [](Welt& w) {
         auto* a = new FahrzeugObjekt(&w);
         a->SetPosition(TVektor(10, 10, 0));
         a->SetObjektDef("auto_lvl2");
         a->SetEigename("auto");
     },
     [](Welt& w) {
         auto* a = dynamic_cast<FahrzeugObjekt*>(w.FindeObjekt("auto"));
         ASSERT_NE(a, nullptr);
         a->Fahre(0.0f, 1.0f, 0.0f, "");
         a->Fahre(0.0f, 1.0f, 10.0f, "");
     }},
    {"harvester",
     [](Welt& w) {
         auto* f = new FahrbarObjekt(&w);
         f->SetPosition(TVektor(10, 10, 0));
         f->SetObjektDef("maehdrescher");
     },
     [](Welt&) {}},
};

TEST_F(VernichtenImRueckruf, ADecorationsDamageScriptDestroysItselfOrItsNeighbourDuringTheHit)
{
    for (const Ausloeser& fall : ausloeser)
    {
        SCOPED_TRACE(fall.name);
        NeueWelt();
        fall.baue(*welt);
        Deko("a", TVektor(10.3f, 10.1f, 0), VernichteUndSuche("b"));
        Deko("b", TVektor(9.8f, 10.4f, 0), VernichteUndSuche("obj"));
        Deko("c", TVektor(9.7f, 9.8f, 0), VernichteUndSuche("obj"));
        Neuladen();
        ASSERT_TRUE(Da("a") && Da("b") && Da("c"));
        ASSERT_TRUE(welt->FindeObjekt("a")->GetFlags() & Objekt_IstLebendig);
        Beobachte({"a", "b", "c"});
        Profil().GetWerte().Set<float>("gefunden", 0.0f);
        Profil().GetWerte().Set<float>("getroffen", 0.0f);
        fall.nachDemLaden(*welt);
        Bilder(20);
        EXPECT_TRUE(Da("a"));
        EXPECT_FALSE(Da("b"));
        EXPECT_FALSE(Da("c"));
        std::vector<std::string> geloescht = Geloescht();
        std::sort(geloescht.begin(), geloescht.end());
        EXPECT_EQ(geloescht, (std::vector<std::string>{"b", "c"}));
        EXPECT_EQ(Zahl("gefunden"), 0.0f) << "a destroyed decoration was still found";
        EXPECT_EQ(Zahl("getroffen"), 0.0f) << "a destroyed decoration was still hit";
    }
}

TEST_F(VernichtenImRueckruf, ADeathFilmDestroysTheNextVictimDuringTheHit)
{
    for (const Ausloeser& fall : ausloeser)
    {
        SCOPED_TRACE(fall.name);
        NeueWelt();
        fall.baue(*welt);
        // Any hit is deadly.
        const std::string senke = "obj.SetGesundheit( 0);";
        Deko("a", TVektor(10.3f, 10.1f, 0), senke, "weg");
        Deko("b", TVektor(9.8f, 10.4f, 0), senke);
        Neuladen({Film("weg", {{"VernichteObjekt( \"b\"); VernichteObjekt( \"a\");", ""}})});
        ASSERT_TRUE(Da("a") && Da("b"));
        Beobachte({"a", "b"});
        Profil().GetWerte().Set<float>("getroffen", 0.0f);
        fall.nachDemLaden(*welt);
        Bilder(20);
        EXPECT_FALSE(Da("a"));
        EXPECT_FALSE(Da("b"));
        EXPECT_EQ(Geloescht(), (std::vector<std::string>{"b", "a"}));
        EXPECT_EQ(Zahl("getroffen"), 0.0f) << "a destroyed decoration was still hit";
    }
}

// Outside the world's update too, with no native caller taking any care: the decoration leaves the game during its
// hit, and its memory, which the hit still reads, goes at the end of the next update.
TEST_F(VernichtenImRueckruf, ADecorationHitOutsideTheUpdateLeavesAtOnceAndIsDeletedAtTheEndOfTheNextUpdate)
{
    Deko("a", TVektor(10, 10, 0), VernichteUndSuche("obj"));
    Neuladen();
    auto* a = dynamic_cast<DekoObjekt*>(welt->FindeObjekt("a"));
    ASSERT_NE(a, nullptr);
    const int id = a->GetId();
    Beobachte({"a"});
    EXPECT_EQ(a->NimmSchaden(nullptr, TVektor(10, 10, 0), 5.0f, TVektor(1, 0, 0), Schaden_Schuss, true),
              SchadenReaktion_Holz);
    EXPECT_FALSE(Da("a"));
    EXPECT_EQ(welt->GetObjekt(id), nullptr);
    EXPECT_EQ(Zahl("gefunden"), 0.0f);
    EXPECT_TRUE(a->IstVernichtet());
    EXPECT_TRUE(Geloescht().empty());
    Bilder(1);
    EXPECT_EQ(Geloescht(), std::vector<std::string>{"a"});
}
}
