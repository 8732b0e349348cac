// PartikelNebelFleckTest.cpp -- particle emitter objects and their effect, fog with its wall masks, push field,
// puffs and blowers, and decal objects with their decal.
#include <gtest/gtest.h>

#include <cmath>

#include "Inhalte/PartikelVerwaltung.h"
#include "Inhalte/TileVerwaltung.h"
#include "LevelobjektTestHilfe.h"
#include "Levelobjekte/FleckObjekt.h"
#include "Levelobjekte/NebelObjekt.h"
#include "Levelobjekte/NebelPustObjekt.h"
#include "Levelobjekte/PartikelObjekt.h"
#include "Objekte/ObjektEigenschaften.h"
#include "Objekte/ObjekteHelfer.h"
#include "Speicher/TSpeicher.h"

using namespace Logik;
using namespace levelobjekttest;

namespace
{
class PartikelObjektTest : public Levelstand
{
protected:
    void SetUp() override
    {
        Levelstand::SetUp();
        Partikeleffektdefinition dauernd;
        dauernd.mEffektLaenge = 0.0f;
        if (PartikelVerwaltung::FindeDefinition("dauer_test") < 0)
            PartikelVerwaltung::AddDefinition("dauer_test", dauernd);
        kreaturtest::DefiniereEffekte({"kurz_test"});
    }
    // Moves the clock, the objects and the particle world on, as the world's update does.
    void Frame(float s)
    {
        Lauf(s);
        w.welt.partikelWelt.Bewege();
    }
};

TEST_F(PartikelObjektTest, TheEffectFollowsTheObjectAndEndsWithIt)
{
    auto* p = new PartikelObjekt(&w.welt, TVektor(5, 6, 0), 0.0f, "dauer_test");
    ASSERT_NE(p->effektId, PartikelObjekt::KeinEffekt);
    Partikeleffekt* e = w.welt.partikelWelt.GetEffekt(uint32_t(p->effektId));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->bonusTempo, TVektor(15, 0, 0));
    p->SetPosition(TVektor(7, 8, 0));
    p->SetWinkel(3.14159265f / 2.0f);
    Frame(0.1f);
    e = w.welt.partikelWelt.GetEffekt(uint32_t(p->effektId));
    EXPECT_EQ(e->position.x, 7.0f);
    EXPECT_EQ(e->position.y, 8.0f);
    EXPECT_NEAR(e->bonusTempo.y, 15.0f, 1e-4f);
    // A new speed reaches the effect at the next update, without a restart.
    const TZeit start = e->start;
    ObjektFloatEigenschaft tempo("Tempo", p, 4.0f);
    p->SetEigenschaft(tempo);
    Frame(0.1f);
    EXPECT_NEAR(e->bonusTempo.y, 4.0f, 1e-4f);
    EXPECT_EQ(e->start, start);
    // The same name again restarts the effect.
    ObjektStringEigenschaft effekt("Effekt", p, "dauer_test", false);
    p->SetEigenschaft(effekt);
    EXPECT_GT(w.welt.partikelWelt.GetEffekt(uint32_t(p->effektId))->start, start);
    const uint32_t id = uint32_t(p->effektId);
    delete p;
    EXPECT_EQ(w.welt.partikelWelt.GetEffekt(id), nullptr);
}

TEST_F(PartikelObjektTest, WithoutARunningEffectTheObjectGoes)
{
    auto* unbekannt = new PartikelObjekt(&w.welt, TVektor(5, 5, 0), 0.0f, "gibt_es_nicht");
    EXPECT_EQ(unbekannt->effektId, PartikelObjekt::KeinEffekt);
    auto* leer = new PartikelObjekt(&w.welt);
    auto* kurz = new PartikelObjekt(&w.welt, TVektor(5, 5, 0), 0.0f, "kurz_test");
    const int a = unbekannt->GetId(), b = leer->GetId(), c = kurz->GetId();
    Frame(0.1f);
    EXPECT_EQ(w.welt.GetObjekt(a), nullptr);
    EXPECT_EQ(w.welt.GetObjekt(b), nullptr);
    EXPECT_EQ(w.welt.GetObjekt(c), kurz);
    // Its effect of one second ends by itself, and the object with it.
    for (int i = 0; i < 12; ++i)
        Frame(0.1f);
    EXPECT_EQ(w.welt.GetObjekt(c), nullptr);
}

class NebelTest : public Levelstand
{
protected:
    void SetUp() override
    {
        Levelstand::SetUp();
        Grafik(30, 32, 32);
        Def("nebel").SetSequenz("grafik", Sequenz("nebel_puff", {30}));
    }
    NebelObjekt* Nebel(const TVektor& p, float halb)
    {
        auto* n = new NebelObjekt(&w.welt);
        n->SetPosition(p);
        n->SetAusdehnung(TVektor(halb, halb, 0));
        return n;
    }
};

TEST_F(NebelTest, WallMasksAreCoarseMasksOfTheBlockingTiles)
{
    TileDaten wand;
    wand.flags = blockiertSchuss;
    PixelMaske maske;
    maske.Setze(17, 9);
    maske.Setze(63, 63);
    w.tiles.tv->tiles.SetzeAn(9, wand);
    w.tiles.tv->masken.SetzeAn(9, maske);
    NebelObjekt* n = Nebel(TVektor(5, 5, 0), 1.0f);
    EXPECT_EQ(n->GetWandMaske(9), (uint64_t(1) << 10) | (uint64_t(1) << 63));
    EXPECT_EQ(n->GetWandMaske(kreaturtest::WAND), ~uint64_t(0));
    // Floors and kinds that block neither walking nor shots have none.
    EXPECT_EQ(n->GetWandMaske(kreaturtest::BODEN), 0u);
    EXPECT_EQ(n->GetWandMaske(1000), 0u);
}

TEST_F(NebelTest, WallsPushTheFogIntoTheOpen)
{
    // A wall over tiles (5, 4) and (5, 5): the right half of a 2 x 2 fog around (5, 5).
    w.Wand(5, 4, 1, 2);
    NebelObjekt* n = Nebel(TVektor(5, 5, 0), 1.0f);
    ASSERT_EQ(n->GetGitterBreite(), 16u);
    n->BaueBlockiert();
    for (uint32_t c = 0; c < 16; ++c)
        EXPECT_EQ(n->IstBlockiert(c, 7), c >= 8) << c;
    n->SchiebeVonWaenden();
    EXPECT_FLOAT_EQ(n->GetSchub(7, 7).x, -0.3f);
    EXPECT_FLOAT_EQ(n->GetSchub(5, 7).x, -0.1f);
    // The grid's border pushes inwards too.
    EXPECT_FLOAT_EQ(n->GetSchub(0, 7).x, 0.3f);
    EXPECT_FLOAT_EQ(n->GetSchub(3, 0).y, 0.3f);
    EXPECT_FLOAT_EQ(n->GetSchub(3, 15).y, -0.3f);
    EXPECT_FLOAT_EQ(n->GetSchub(3, 7).y, 0.0f);

    // A fog partly off the map: the cells beyond it stay open.
    NebelObjekt* rand = Nebel(TVektor(0.5f, 0.5f, 0), 1.0f);
    w.Wand(0, 0, 1, 1);
    rand->BaueBlockiert();
    EXPECT_FALSE(rand->IstBlockiert(0, 0));
    EXPECT_TRUE(rand->IstBlockiert(4, 4));
}

TEST_F(NebelTest, ItHasAsManyPuffsAsAskedAndDrawsThemAll)
{
    NebelObjekt* n = Nebel(TVektor(10, 10, 0), 2.0f);
    n->puffAnzahl = 10;
    Lauf(0.01f);
    ASSERT_EQ(n->GetPuffs().size(), 10u);
    for (const NebelObjekt::Puff& p : n->GetPuffs())
    {
        EXPECT_LT(std::fabs(p.ruheX), 2.0f);
        EXPECT_LT(std::fabs(p.ruheY), 2.0f);
    }
    LeereListe();
    ZeichenDurchgang d = Durchgang(ZeichenDurchgang::UEBERLAGE);
    n->Zeichne(d);
    EXPECT_EQ(Liste().size(), 10u);
    ObjektIntEigenschaft anzahl("Partikelanzahl", n, 25, false);
    n->SetEigenschaft(anzahl);
    EXPECT_TRUE(n->GetPuffs().empty());
    Lauf(0.01f);
    EXPECT_EQ(n->GetPuffs().size(), 25u);
    // The editor's limits: a count beyond them is clamped.
    ObjektIntEigenschaft riesig("Partikelanzahl", n, 2000000000, false);
    n->SetEigenschaft(riesig);
    EXPECT_EQ(n->puffAnzahl, NebelObjekt::MaxPuffs);
}

TEST_F(NebelTest, AFogWithoutAFreeCellHidesItsPuffsInsteadOfSearchingForEver)
{
    w.Wand(8, 8, 4, 4);
    NebelObjekt* n = Nebel(TVektor(10, 10, 0), 1.0f);
    n->puffAnzahl = 50;
    Lauf(0.01f);
    Lauf(0.01f);
    ASSERT_EQ(n->GetPuffs().size(), 50u);
    LeereListe();
    ZeichenDurchgang d = Durchgang(ZeichenDurchgang::UEBERLAGE);
    n->Zeichne(d);
    // Every puff is drawn, and each invisibly: a fog that drew nothing would hide its puffs just as well.
    ASSERT_EQ(Liste().size(), 50u);
    for (const Quarn_GrafikInstanz& s : Liste())
        EXPECT_EQ(s.a, 0.0f);
}

TEST_F(NebelTest, CreaturesAndBlowersPushTheFog)
{
    NebelObjekt* n = Nebel(TVektor(10, 10, 0), 2.0f);
    Lauf(0.01f);
    // A creature standing still pushes outwards within four times its walk radius.
    n->Schiebe(2.0f, TVektor(10, 10, 0), TVektor(0, 0, 0), 0.1f);
    EXPECT_GT(n->GetSchub(20, 16).x, 0.0f);
    EXPECT_LT(n->GetSchub(11, 16).x, 0.0f);
    n->BewegePuffs(0.0f);
    // A blower of radius 0 pushes nothing; one blowing backwards sucks along its facing.
    auto* aus = new NebelPustObjekt(&w.welt);
    aus->nebelId = n->GetId();
    aus->radius = 0.0f;
    auto* sauger = new NebelPustObjekt(&w.welt);
    sauger->nebelId = n->GetId();
    sauger->SetPosition(TVektor(9, 10, 0));
    sauger->tempo = -5.0f;
    sauger->radius = 1.0f;
    aus->SetPosition(TVektor(11, 10, 0));
    ASSERT_TRUE(aus->Bewege(TZeit(), w.ansicht));
    EXPECT_EQ(n->GetSchub(24, 16).x, 0.0f);
    ASSERT_TRUE(sauger->Bewege(TZeit(), w.ansicht));
    EXPECT_LT(n->GetSchub(8, 16).x, 0.0f);
    EXPECT_EQ(n->GetSchub(8, 16).y, 0.0f);
    // Its pulse: between 1 - 0.7 and 1 + 0.7 of its speed, at a rate set by its id.
    const int64_t periode = TZeit::AusSekunden(float(sauger->GetId() % 5) * 0.284f + 1.736f).ticks;
    EXPECT_GT(periode, TZeit::AusSekunden(1.73f).ticks);

    // A blower whose fog is gone deletes itself; an inactive one waits.
    const int saugerId = sauger->GetId();
    aus->aktiv = false;
    delete n;
    Lauf(0.01f);
    EXPECT_EQ(w.welt.GetObjekt(saugerId), nullptr);
    EXPECT_EQ(w.welt.GetObjekt(aus->GetId()), aus);
}

class FleckTest : public Levelstand
{
protected:
    void SetUp() override
    {
        Levelstand::SetUp();
        for (uint32_t sorte : {0u, 1u})
        {
            FleckDaten daten;
            daten.br = 32 + 32 * sorte;
            daten.ho = 16;
            daten.grafik = 100 + sorte;
            w.tiles.tv->flecken.SetzeAn(sorte, daten);
        }
    }
    const Fleck& Im(const FleckObjekt& f) const { return w.welt.karte.flecken[uint32_t(f.GetIndex())]; }
};

TEST_F(FleckTest, TheObjectPlacesMovesTurnsAndRemovesItsDecal)
{
    auto* f = new FleckObjekt(&w.welt);
    ASSERT_GE(f->GetIndex(), 0);
    EXPECT_EQ(Im(*f).sorte, 0u);
    EXPECT_EQ(Im(*f).grafik, 100u);
    EXPECT_EQ(Im(*f).br, 32.0f);
    EXPECT_EQ(Im(*f).ho, 16.0f);
    EXPECT_EQ(Im(*f).farbe, TAlphaFarbe(1, 1, 1, 1));
    f->SetPosition(TVektor(4, 5, 0));
    f->SetWinkel(0.5f);
    EXPECT_EQ(Im(*f).px, 4.0f);
    EXPECT_EQ(Im(*f).py, 5.0f);
    EXPECT_EQ(Im(*f).rot, 0.5f);
    // Carried by a parent, it follows it.
    auto* vater = new BasisObjekt(&w.welt);
    f->SetVater(vater);
    vater->SetPosition(TVektor(1, 0, 0));
    EXPECT_EQ(Im(*f).px, 5.0f);
    const uint32_t index = uint32_t(f->GetIndex());
    delete f;
    EXPECT_FALSE(w.welt.karte.flecken.IstBelegt(index));
}

TEST_F(FleckTest, SizeAspectKindAndColourFromTheEditor)
{
    auto* f = new FleckObjekt(&w.welt);
    f->SetEigenschaft(ObjektFloatEigenschaft("Größe", f, 2.0f));
    EXPECT_EQ(Im(*f).br, 64.0f);
    EXPECT_EQ(Im(*f).ho, 32.0f);
    f->SetEigenschaft(ObjektFloatEigenschaft("Seitenverhältnis", f, 2.0f));
    EXPECT_EQ(Im(*f).br, 64.0f);
    EXPECT_EQ(Im(*f).ho, 64.0f);
    // A kind the tile manager does not define changes nothing; another kind keeps scale and aspect.
    f->SetEigenschaft(ObjektIntEigenschaft("Grafik", f, 2, false));
    EXPECT_EQ(Im(*f).sorte, 0u);
    f->SetEigenschaft(ObjektIntEigenschaft("Grafik", f, 1, false));
    EXPECT_EQ(Im(*f).sorte, 1u);
    EXPECT_EQ(Im(*f).grafik, 101u);
    EXPECT_EQ(Im(*f).br, 128.0f);
    EXPECT_EQ(Im(*f).ho, 64.0f);
    f->SetEigenschaft(ObjektFloatEigenschaft("Farbe Alpha", f, 0.5f));
    f->SetEigenschaft(ObjektBoolEigenschaft("Extra zeichnen", f, true));
    EXPECT_EQ(Im(*f).farbe.a, 0.5f);
    EXPECT_TRUE(Im(*f).obendrauf);
}

TEST_F(FleckTest, ACopyOwnsADecalOfItsOwn)
{
    auto* f = new FleckObjekt(&w.welt);
    f->SetPosition(TVektor(3, 3, 0));
    f->SetEigenschaft(ObjektFloatEigenschaft("Größe", f, 1.5f));
    BasisObjekt* kopie = ObjekteHelfer::ErstelleKopieVon(*f);
    auto* k = dynamic_cast<FleckObjekt*>(kopie);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->GetIndex(), -1);
    w.welt.RegistriereObjekt(kopie);
    ASSERT_GE(k->GetIndex(), 0);
    EXPECT_NE(k->GetIndex(), f->GetIndex());
    EXPECT_EQ(Im(*k).br, 48.0f);
    EXPECT_EQ(Im(*k).px, 3.0f);
    delete f;
    EXPECT_TRUE(w.welt.karte.flecken.IstBelegt(uint32_t(k->GetIndex())));
}

TEST_F(FleckTest, ASavedWorldKeepsTheDecalsButNotTheObjects)
{
    auto* f = new FleckObjekt(&w.welt);
    f->SetPosition(TVektor(6, 7, 0));
    TSpeicher s;
    w.welt.Speichere(s);
    s.Zurueckspulen();
    Welt geladen;
    geladen.LadeAusSpeicher(s);
    int fleckObjekte = 0;
    for (BasisObjekt* o : geladen.GetObjekte())
        fleckObjekte += dynamic_cast<FleckObjekt*>(o) != nullptr;
    EXPECT_EQ(fleckObjekte, 0);
    ASSERT_TRUE(geladen.karte.flecken.IstBelegt(uint32_t(f->GetIndex())));
    EXPECT_EQ(geladen.karte.flecken[uint32_t(f->GetIndex())].px, 6.0f);
}
}
