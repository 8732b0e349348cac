// FeuerballPaketTest.cpp -- fireballs: easing in, the trail, the hit with its small explosion, the range; thrown
// parcels: flight to a target that may move or be replaced, the carried light, bursting into a zombie.
#include <gtest/gtest.h>

#include <cmath>

#include "Geschosse/FeuerballSchussObjekt.h"
#include "Geschosse/WurfPaketObjekt.h"
#include "Inhalte/TileFlags.h"
#include "Kreaturen/ZombieObjekt.h"
#include "Objekte/LichtObjekt.h"
#include "Objekte/ObjekteHelfer.h"
#include "Partikel/PartikelWelt.h"
#include "Waffen/WaffenTestHilfe.h"
#include "Zeichnen/ZeichenDurchgang.h"

using namespace Logik;
using namespace waffentest;

namespace
{
class FeuerballTest : public Schiessstand
{
protected:
    void SetUp() override
    {
        Schiessstand::SetUp();
        ObjektDef& d = Def("feuerball");
        d.SetFloat("schaden", 15.0f);
        d.SetFloat("reichweite", 10.0f);
        d.SetFloat("lichtRadius", 2.0f);
        d.SetFarbe("lichtFarbe", TAlphaFarbe(1, 0.5f, 0, 1));
    }
    TVektor Licht(const FeuerballSchussObjekt& f)
    {
        ZeichenDurchgang d(1.0f, ZeichenDurchgang::LICHTER, TVektor(0, 0, 0));
        d.linksOben = TVektor(0, 0, 0);
        d.rechtsUnten = TVektor(40, 40, 0);
        const_cast<FeuerballSchussObjekt&>(f).Zeichne(d);
        return d.lichter.at(0).farbe;
    }
};

TEST_F(FeuerballTest, ItEasesInTrailsFireAndVanishesAtItsRange)
{
    auto* f = new FeuerballSchussObjekt(&w.welt, TVektor(5, 5, 0), TVektor(2, 0, 0), 1.0f);
    EXPECT_EQ(f->reichweite, 1.0f);
    EXPECT_EQ(f->schaden, 15.0f);
    EXPECT_EQ(Licht(*f).x, 0.0f);
    Lauf(0.1f);
    // The first update counts the distance but does not move it; its trail follows from then on.
    EXPECT_EQ(f->GetPosition().x, 5.0f);
    EXPECT_NEAR(f->weg, 0.2f, 1e-6f);
    ASSERT_NE(f->schweif, -1);
    EXPECT_EQ(Effekte("feuerball_schweif"), 1);
    EXPECT_NEAR(Licht(*f).x, 0.4f, 1e-6f);
    Lauf(0.1f);
    EXPECT_NEAR(f->GetPosition().x, 5.08f, 1e-5f);
    EXPECT_NEAR(w.welt.partikelWelt.GetEffekt(uint32_t(f->schweif))->position.x, 5.08f, 1e-5f);
    for (int i = 0; i < 3; ++i)
        Lauf(0.1f);
    EXPECT_EQ(Alle<FeuerballSchussObjekt>().size(), 1u);
    // Past its range without a hit: gone, no explosion, the trail stopped.
    Lauf(0.1f);
    EXPECT_TRUE(Alle<FeuerballSchussObjekt>().empty());
    EXPECT_TRUE(lichter.empty());
    EXPECT_EQ(Effekte("feuerball_schweif"), 0);
}

TEST_F(FeuerballTest, HitsBurnCreaturesOrBreakTilesAndSetOffASmallBlast)
{
    // Its full step is tested even while it has not moved yet; team 1 is never hit.
    Ziel(TVektor(5.5f, 5, 0), 0.3f);
    TestKreatur* spieler = Schuetze(TVektor(6.5f, 5, 0));
    new FeuerballSchussObjekt(&w.welt, TVektor(5, 5, 0), TVektor(20, 0, 0), 10.0f);
    Lauf(0.1f);
    ASSERT_EQ(spieler->schaeden.size(), 1u);
    EXPECT_FLOAT_EQ(spieler->schaeden[0].menge, 15.0f);
    EXPECT_EQ(spieler->schaeden[0].art, unsigned(Schaden_Feuer));
    EXPECT_TRUE(Alle<FeuerballSchussObjekt>().empty());
    // The small blast: a light of the small kind, sparing nobody.
    ASSERT_EQ(lichter.size(), 1u);
    EXPECT_FLOAT_EQ(lichter[0].radius, 4.0f);
    bool monsterGetroffen = false;
    for (const ZerstoerEreignis& e : w.welt.zerstoerung.ereignisse)
        monsterGetroffen |= e.zielId == Alle<TestKreatur>()[0]->GetId();
    EXPECT_TRUE(monsterGetroffen);

    w.tiles.tv->tiles[kreaturtest::WAND].flags |= zerstoerbar;
    w.Wand(9, 0, 1, 20);
    new FeuerballSchussObjekt(&w.welt, TVektor(8.5f, 12, 0), TVektor(20, 0, 0), 10.0f);
    Lauf(0.1f);
    EXPECT_TRUE(Alle<FeuerballSchussObjekt>().empty());
    EXPECT_EQ(w.welt.karte.GetZelle(9, 12).tile[4], 0u);
    EXPECT_EQ(lichter.size(), 2u);
}

class PaketTest : public Schiessstand
{
protected:
    void SetUp() override
    {
        Schiessstand::SetUp();
        ObjektDef& d = Def("paket");
        d.SetFloat("lichtBonusHoehe", 2.0f);
    }
};

TEST_F(PaketTest, ItFliesToItsTargetsPointAndBurstsIntoAZombie)
{
    // As the level reader leaves it: the factory knows the game's classes.
    ObjekteHelfer::FuelleFabrik();
    BasisObjekt* ziel = new BasisObjekt(&w.welt);
    ziel->SetPosition(TVektor(10, 5, 0));
    ziel->SetWinkel(1.5707964f);
    // The landing point 1 tile ahead of the target, in its frame: (10, 6).
    auto* p = new WurfPaketObjekt(&w.welt, "paket", TVektor(4, 6, 0), 2.0f, TVektor(1, 0, 0), ziel);
    EXPECT_NEAR(p->zielPunkt.y, 6.0f, 1e-5f);
    EXPECT_NEAR(p->gesamtWeg, 6.0f, 1e-5f);
    auto* licht = new LichtObjekt(&w.welt);
    licht->hoehe = 1.0f;
    licht->SetVater(p);
    for (int i = 0; i < 15; ++i)
        Lauf(0.1f);
    // Half way up: the light at its base height plus the whole bonus.
    EXPECT_NEAR(p->GetPosition().x, 7.0f, 1e-4f);
    Lauf(0.1f);
    EXPECT_NEAR(licht->hoehe, 1.0f + 2.0f * std::sin(3.1415927f * 3.0f / 6.0f), 1e-4f);
    for (int i = 0; i < 15; ++i)
        Lauf(0.1f);
    // Never beyond the point; within 0.1 of it, it bursts with its light.
    EXPECT_TRUE(Alle<WurfPaketObjekt>().empty());
    EXPECT_TRUE(Alle<LichtObjekt>().empty());
    ASSERT_EQ(Alle<ZombieObjekt>().size(), 1u);
    EXPECT_NEAR(Alle<ZombieObjekt>()[0]->GetPosition().x, 10.0f, 1e-4f);
    EXPECT_EQ(Effekte("schmWurmMatsch"), 4);
}

TEST_F(PaketTest, ItLeadsMovingCreaturesAndForgetsAReusedTargetId)
{
    ObjekteHelfer::FuelleFabrik();
    TestKreatur* z = Ziel(TVektor(10, 5, 0));
    z->Tempo = TVektor(0, 1, 0);
    auto* p = new WurfPaketObjekt(&w.welt, "paket", TVektor(4, 5, 0), 2.0f, TVektor(0, 0, 0), z);
    p->Bewege(Schritt(0.1f), w.ansicht);
    // Aimed at where the creature will be when it arrives: 6 tiles at 2 per second, 3 tiles further down.
    const TVektor schritt = p->GetPosition() - TVektor(4, 5, 0);
    EXPECT_NEAR(std::atan2(schritt.y, schritt.x), std::atan2(3.0f, 6.0f), 1e-4f);
    EXPECT_NEAR(schritt.Laenge(), 0.2f, 1e-5f);

    // The creature goes and its id passes to another object: the parcel keeps the last point.
    const int id = z->GetId();
    const TVektor letzter = p->zielPunkt;
    delete z;
    auto* fremd = new BasisObjekt(&w.welt);
    ASSERT_EQ(fremd->GetId(), id);
    fremd->SetPosition(TVektor(30, 30, 0));
    p->Bewege(Schritt(0.1f), w.ansicht);
    EXPECT_EQ(p->zielId, -1);
    EXPECT_EQ(p->zielPunkt, letzter);

    // Launched within 0.1 tiles of its point it bursts into a zombie in its first update.
    new WurfPaketObjekt(&w.welt, "paket", TVektor(20, 20, 0), 2.0f, TVektor(20.05f, 20, 0), nullptr);
    Lauf(0.1f);
    EXPECT_EQ(Alle<WurfPaketObjekt>().size(), 1u);
    EXPECT_EQ(Effekte("schmWurmMatsch"), 4);
    ASSERT_EQ(Alle<ZombieObjekt>().size(), 1u);
    EXPECT_NEAR(Alle<ZombieObjekt>()[0]->GetPosition().x, 20.05f, 0.1f);
}
}
