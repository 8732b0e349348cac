// VernichtenImRueckrufTest.cpp -- scripts that destroy objects while native code walks over them: a decoration's
// damage script destroying itself or a neighbour, and a death film destroying the next victim, under an explosion,
// an area effect, a ramming car and a mowing harvester. Under the address sanitizer a read of a freed object ends
// the run; the assertions check that what was asked for is gone at the end of the world's update.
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
#include "Speicher/TSpeicher.h"

using namespace Logik;

namespace
{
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
    // "return SchadenReaktion_Holz;". Living, so that area effects and machines count it among the creatures
    // they hit.
    DekoObjekt* Deko(const std::string& name, const TVektor& p, const std::string& skript,
                     const std::string& sterbeFilm = "")
    {
        ObjektDef& def = grafik.Def("fass_" + name);
        def.SetFloat("kollBreite", 0.6f);
        def.SetFloat("kollHoehe", 0.6f);
        def.SetFloat("gesundheit", 10.0f);
        def.SetString("schadenSkript", skript + "\n  return SchadenReaktion_Holz;");
        auto* d = new DekoObjekt(welt.get());
        d->SetPosition(p);
        d->SetObjektDef("fass_" + name);
        d->SetFlags(d->GetFlags() | Objekt_IstLebendig);
        d->SetSterbeFilm(sterbeFilm);
        d->SetEigename(name);
        return d;
    }
    // The level as the game reads it: saved, then loaded into a fresh current world.
    void Neuladen(const std::vector<FilmDef>& filme = {})
    {
        if (!filme.empty())
        {
            TSpeicher f = FmvwRecord(filme);
            welt->filmVerwaltung.Lade(f);
        }
        TSpeicher s;
        welt->Speichere(s);
        s.Zurueckspulen();
        aktuelleWelt = nullptr;
        welt = std::make_unique<Welt>();
        aktuelleWelt = welt.get();
        welt->LadeAusSpeicher(s);
    }
    void Bilder(int anzahl)
    {
        ZeichenDurchgang ansicht(1.0f, ZeichenDurchgang::FARBE, TVektor(0, 0, 0));
        ansicht.rechtsUnten = TVektor(20, 20, 0);
        for (int i = 0; i < anzahl; ++i)
        {
            uhr.Weiter(0.05);
            welt->Bewege(ansicht);
        }
    }
    bool Da(const std::string& name) const { return welt->FindeObjekt(name) != nullptr; }

    WeltTest::TestUhr uhr;
    kreaturtest::TestGrafik grafik;
    kreaturtest::TestTiles tiles;
};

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
        welt = std::make_unique<Welt>();
        welt->karte.SetGroesse(20, 20);
        aktuelleWelt = welt.get();
        fall.baue(*welt);
        Deko("a", TVektor(10.3f, 10.1f, 0), "VernichteObjekt( \"b\");");
        Deko("b", TVektor(9.8f, 10.4f, 0), "VernichteObjekt( obj);");
        Deko("c", TVektor(9.7f, 9.8f, 0), "VernichteObjekt( obj);");
        Neuladen();
        ASSERT_TRUE(Da("a") && Da("b") && Da("c"));
        ASSERT_TRUE(welt->FindeObjekt("a")->GetFlags() & Objekt_IstLebendig);
        fall.nachDemLaden(*welt);
        Bilder(20);
        EXPECT_TRUE(Da("a"));
        EXPECT_FALSE(Da("b"));
        EXPECT_FALSE(Da("c"));
    }
}

TEST_F(VernichtenImRueckruf, ADeathFilmDestroysTheNextVictimDuringTheHit)
{
    for (const Ausloeser& fall : ausloeser)
    {
        SCOPED_TRACE(fall.name);
        welt = std::make_unique<Welt>();
        welt->karte.SetGroesse(20, 20);
        aktuelleWelt = welt.get();
        fall.baue(*welt);
        // Any hit is deadly.
        const std::string senke = "obj.SetGesundheit( 0);";
        Deko("a", TVektor(10.3f, 10.1f, 0), senke, "weg");
        Deko("b", TVektor(9.8f, 10.4f, 0), senke);
        Neuladen({Film("weg", {{"VernichteObjekt( \"b\"); VernichteObjekt( \"a\");", ""}})});
        ASSERT_TRUE(Da("a") && Da("b"));
        fall.nachDemLaden(*welt);
        Bilder(20);
        EXPECT_FALSE(Da("a"));
        EXPECT_FALSE(Da("b"));
    }
}

// Outside the world's update, the hit itself defers: the decoration outlives its damage and goes at the end of the
// next update.
TEST_F(VernichtenImRueckruf, ADecorationHitOutsideTheUpdateGoesAtTheEndOfTheNextUpdate)
{
    Deko("a", TVektor(10, 10, 0), "VernichteObjekt( obj);");
    Neuladen();
    auto* a = dynamic_cast<DekoObjekt*>(welt->FindeObjekt("a"));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->NimmSchaden(nullptr, TVektor(10, 10, 0), 5.0f, TVektor(1, 0, 0), Schaden_Schuss, true),
              SchadenReaktion_Holz);
    EXPECT_TRUE(Da("a"));
    Bilder(1);
    EXPECT_FALSE(Da("a"));
}
}
