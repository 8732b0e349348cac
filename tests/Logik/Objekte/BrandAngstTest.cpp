// BrandAngstTest.cpp -- fires on creatures, points and tiles with their lights, timers and causers, and the fear
// a light source spreads: its cone, its falloff, who is spared and what blocks it.
#include <gtest/gtest.h>

#include <cmath>

#include "KreaturTestWelt.h"
#include "Levelobjekte/LichtObjekt.h"
#include "Levelobjekte/WirkObjekt.h"
#include "Objekte/Angst.h"
#include "Objekte/Brand.h"
#include "Objekte/GeraeuschKomponente.h"
#include "Objekte/PartikelKomponente.h"

using namespace Logik;
using namespace kreaturtest;

namespace
{
const TZeit Sekunden4 = TZeit::AusSekunden(4.0f);
const TZeit Halbe = TZeit::AusSekunden(0.5f);

std::vector<WirkObjekt*> Feuer(Welt& welt)
{
    std::vector<WirkObjekt*> feuer;
    for (BasisObjekt* o : welt.GetObjekte())
        if (auto* f = dynamic_cast<WirkObjekt*>(o))
            feuer.push_back(f);
    return feuer;
}

TEST(Brand, ACreatureThatCanBurnCarriesAFireAndIsFrightened)
{
    TestWelt w;
    TestKreatur schuetze(&w.welt, TVektor(1, 1, 0));
    schuetze.team = 0;
    schuetze.SetPunkteZielSpieler(1);
    TestKreatur ziel(&w.welt, TVektor(5, 5, 0));
    ZuendeObjektAn(&schuetze, &ziel, 4.0f, Sekunden4, 1.5f, Halbe);

    EXPECT_NEAR(std::hypot(ziel.Furcht.x, ziel.Furcht.y), 5.0f, 1e-4f);
    EXPECT_EQ(ziel.Furcht.z, 5.0f);
    ASSERT_EQ(ziel.GetKinder().size(), 1u);
    auto* feuer = dynamic_cast<WirkObjekt*>(ziel.GetKinder()[0]);
    ASSERT_NE(feuer, nullptr);
    EXPECT_EQ(feuer->GetPosition(), TVektor(5, 5, 0));
    EXPECT_EQ(feuer->Schadensart, uint32_t(Schaden_Feuer));
    EXPECT_EQ(feuer->Schadensmenge, 4.0f);
    EXPECT_EQ(feuer->Wirkradius, 1.5f);
    EXPECT_EQ(feuer->Zeitabstand, Halbe);
    EXPECT_EQ(feuer->naechsteWirkung, w.welt.zeit.jetzt);
    EXPECT_EQ(feuer->endZeit, w.welt.zeit.jetzt + Sekunden4);
    EXPECT_EQ(feuer->verursacherId, schuetze.GetId());
    EXPECT_EQ(feuer->verschontesTeam, 0);
    EXPECT_EQ(feuer->GetPunkteZielSpieler(), 1);
    EXPECT_EQ(feuer->tileX, 0xFFFFFFFFu);
    auto* flammen = dynamic_cast<PartikelKomponente*>(feuer->GetKomponente(0));
    ASSERT_NE(flammen, nullptr);
    EXPECT_EQ(flammen->effekt, "monsterbrand");
    // It crackles from the first fire on, before anything else has asked for a component by its class.
    auto* knistern = dynamic_cast<GeraeuschKomponente*>(feuer->GetKomponente(1));
    ASSERT_NE(knistern, nullptr) << "the fire makes no sound";
    EXPECT_TRUE(knistern->soundDatei == "feuer_mittel.ogg" || knistern->soundDatei == "feuer_klein.ogg")
        << knistern->soundDatei;
    EXPECT_EQ(knistern->maxEntfernung, 4.0f);
    ASSERT_EQ(feuer->GetKinder().size(), 1u);
    auto* licht = dynamic_cast<LichtObjekt*>(feuer->GetKinder()[0]);
    ASSERT_NE(licht, nullptr);
    EXPECT_EQ(licht->farbe.r, 0.7f);
    EXPECT_EQ(licht->basisFarbe.b, 0.2f);
    EXPECT_EQ(licht->radius, 2.0f);
    EXPECT_EQ(licht->hoehe, 0.6f);
    EXPECT_EQ(licht->animTyp, int32_t(LichtObjekt::WABERND));
    EXPECT_TRUE(licht->GetFlags() & Objekt_IstAllzeitAktiv);

    // The fire and its light move with the creature; a second fire may join the first.
    ziel.SetPosition(TVektor(7, 6, 0));
    EXPECT_EQ(feuer->GetPosition(), TVektor(7, 6, 0));
    EXPECT_EQ(licht->GetPosition(), TVektor(7, 6, 0));
    ZuendeObjektAn(nullptr, &ziel, 1.0f, TZeit(), 1.0f, Halbe);
    ASSERT_EQ(ziel.GetKinder().size(), 2u);
    auto* zweites = dynamic_cast<WirkObjekt*>(ziel.GetKinder()[1]);
    EXPECT_EQ(zweites->endZeit, TZeit()); // a duration of 0 burns without end
    EXPECT_EQ(zweites->verursacherId, -1);
    EXPECT_EQ(zweites->verschontesTeam, -1);

    // Deleting a fire takes its light along.
    const int lichtId = licht->GetId();
    delete feuer;
    EXPECT_EQ(w.welt.GetObjekt(lichtId), nullptr);
}

TEST(Brand, ACreatureThatCannotBurnIsLeftAlone)
{
    TestWelt w;
    TestKreatur ziel(&w.welt, TVektor(5, 5, 0), 0.5f, Objekt_IstLebendig);
    ZuendeObjektAn(nullptr, &ziel, 4.0f, Sekunden4, 1.5f, Halbe);
    EXPECT_EQ(ziel.Furcht, TVektor(0, 0, 0));
    EXPECT_TRUE(Feuer(w.welt).empty());
    // Outside a world nothing could own the fire.
    TestKreatur ohneWelt(nullptr, TVektor(5, 5, 0));
    ZuendeObjektAn(nullptr, &ohneWelt, 4.0f, Sekunden4, 1.5f, Halbe);
    EXPECT_TRUE(ohneWelt.GetKinder().empty());
    EXPECT_EQ(ErzeugeBrand(nullptr, nullptr, 1.0f, TVektor(1, 1, 0), 1.0f, Sekunden4, Halbe), nullptr);
}

TEST(Brand, WhomAFireSpares)
{
    TestWelt w;
    BasisObjekt spielerGeschoss(&w.welt);
    spielerGeschoss.SetPunkteZielSpieler(2);
    BasisObjekt fremdesGeschoss(&w.welt);
    TestKreatur monster(&w.welt, TVektor(1, 1, 0));
    monster.team = 4;
    struct Fall
    {
        BasisObjekt* verursacher;
        int32_t team;
    } const faelle[] = {{&spielerGeschoss, 0}, {&fremdesGeschoss, -1}, {&monster, 4}, {nullptr, -1}};
    for (const Fall& f : faelle)
        EXPECT_EQ(ErzeugeBrand(&w.welt, f.verursacher, 1.0f, TVektor(3, 3, 0), 1.0f, Sekunden4, Halbe)->verschontesTeam,
                  f.team);
}

TEST(Brand, ABurnableTileBurnsOnceAndLaterSpreads)
{
    TestWelt w;
    w.Fuelle(4, 4, 1, 1, 2, BRENNBAR);
    EXPECT_EQ(ZuendeTileAn(&w.welt, nullptr, 3, 4, Sekunden4, 5.0f, 1.5f, Halbe), nullptr);  // plain floor
    EXPECT_EQ(ZuendeTileAn(&w.welt, nullptr, 10, 4, Sekunden4, 5.0f, 1.5f, Halbe), nullptr); // off the map
    EXPECT_EQ(ZuendeTileAn(&w.welt, nullptr, 4, 0xFFFFFFFFu, Sekunden4, 5.0f, 1.5f, Halbe), nullptr);
    EXPECT_TRUE(Feuer(w.welt).empty());

    WirkObjekt* feuer = ZuendeTileAn(&w.welt, nullptr, 4, 4, Sekunden4, 5.0f, 1.5f, Halbe);
    ASSERT_NE(feuer, nullptr);
    const TVektor& p = feuer->GetPosition();
    EXPECT_GE(p.x, 4.3f);
    EXPECT_LE(p.x, 4.7f);
    EXPECT_GE(p.y, 4.3f);
    EXPECT_LE(p.y, 4.7f);
    EXPECT_EQ(feuer->tileX, 4u);
    EXPECT_EQ(feuer->tileY, 4u);
    EXPECT_EQ(feuer->tileZeit, w.welt.zeit.jetzt + TZeit::AusSekunden(1.2f));
    EXPECT_EQ(feuer->Schadensmenge, 5.0f);

    // A fire within sqrt(0.3) of the new point is the fire of the tile; one farther away is not.
    delete feuer;
    WirkObjekt* mitte = ErzeugeBrand(&w.welt, nullptr, 1.0f, TVektor(4.5f, 4.5f, 0), 1.0f, Sekunden4, Halbe);
    EXPECT_EQ(ZuendeTileAn(&w.welt, nullptr, 4, 4, Sekunden4, 5.0f, 1.5f, Halbe), mitte);
    mitte->SetPosition(TVektor(4.5f, 3.2f, 0));
    WirkObjekt* neu = ZuendeTileAn(&w.welt, nullptr, 4, 4, Sekunden4, 5.0f, 1.5f, Halbe);
    EXPECT_NE(neu, mitte);
    EXPECT_EQ(Feuer(w.welt).size(), 2u);
}

// A sideways cone (tilt pi/2, azimuth 0: the axis along +x) at the source (2, 5) and one creature two tiles away
// at the given angle from the axis.
struct AngstFall
{
    const char* name;
    float aussen, innen, winkel;
    float faktor; // of the amount
};

TEST(Angst, TheConeAsATable)
{
    const AngstFall faelle[] = {
        {"no cone", 3.14159265f, 3.14159265f, 2.0f, 1.0f},
        {"between the angles, linear in the cosine", 1.0f, 0.5f, 0.75f, 0.5675f},
        {"inside the inner angle", 1.0f, 0.5f, 0.3f, 1.0f},
        {"outside the outer angle", 1.0f, 0.5f, 1.2f, 0.0f},
    };
    for (const AngstFall& f : faelle)
    {
        SCOPED_TRACE(f.name);
        TestWelt w;
        const TVektor quelle(2, 5, 0);
        TestKreatur m(&w.welt, quelle + TVektor(2 * std::cos(f.winkel), 2 * std::sin(f.winkel), 0));
        TZeit zeitgeber;
        VerbreiteAngst(&w.welt, zeitgeber, 1.0f, quelle, 5.0f, -1, f.aussen, f.innen, 0.0f, 1.5707964f);
        // Away from the source over its squared distance, and the amount over the distance.
        EXPECT_NEAR(m.Furcht.z, f.faktor / 2.0f, 1e-3f);
        EXPECT_NEAR(m.Furcht.x, f.faktor * std::cos(f.winkel) / 2.0f, 1e-3f);
        EXPECT_NEAR(m.Furcht.y, f.faktor * std::sin(f.winkel) / 2.0f, 1e-3f);
    }
}

TEST(Angst, PlayersTheSkippedTheOneAtTheSourceAndThoseBehindAWallGetNone)
{
    TestWelt w;
    w.Wand(5, 0, 1, 4);
    const TVektor quelle(4, 5, 0);
    TestKreatur spieler(&w.welt, TVektor(4, 6, 0));
    spieler.team = 0;
    TestKreatur darauf(&w.welt, quelle);
    TestKreatur ausgelassen(&w.welt, TVektor(3, 5, 0));
    TestKreatur hinterWand(&w.welt, TVektor(7, 2, 0));
    TestKreatur sichtbar(&w.welt, TVektor(7, 5, 0));
    TestKreatur tot(&w.welt, TVektor(4, 4, 0));
    tot.Gesundheit = 0.0f;
    TZeit zeitgeber;
    const float pi = 3.14159265f;
    VerbreiteAngst(&w.welt, zeitgeber, 30.0f, quelle, 6.0f, ausgelassen.GetId(), pi, pi, 0.0f, 0.0f);
    for (const TestKreatur* ohne : {&spieler, &darauf, &ausgelassen, &hinterWand, &tot})
        EXPECT_EQ(ohne->Furcht, TVektor(0, 0, 0)) << ohne->GetPosition().x << "," << ohne->GetPosition().y;
    EXPECT_NEAR(sichtbar.Furcht.x, 30.0f / 3.0f, 1e-4f);
    EXPECT_EQ(sichtbar.Furcht.z, 1.0f); // capped per call
    EXPECT_FALSE(std::isnan(darauf.Furcht.x));

    // Once per 0.15 to 0.25 s: a second call in the same frame and one 0.1 s later spread nothing.
    EXPECT_GE(zeitgeber, w.welt.zeit.jetzt + TZeit::AusSekunden(0.15f));
    EXPECT_LE(zeitgeber, w.welt.zeit.jetzt + TZeit::AusSekunden(0.25f));
    VerbreiteAngst(&w.welt, zeitgeber, 30.0f, quelle, 6.0f, -1, pi, pi, 0.0f, 0.0f);
    w.Schritt(0.1f);
    VerbreiteAngst(&w.welt, zeitgeber, 30.0f, quelle, 6.0f, -1, pi, pi, 0.0f, 0.0f);
    EXPECT_NEAR(sichtbar.Furcht.x, 10.0f, 1e-4f);
    w.Schritt(0.2f);
    VerbreiteAngst(&w.welt, zeitgeber, 30.0f, quelle, 6.0f, -1, pi, pi, 0.0f, 0.0f);
    EXPECT_NEAR(sichtbar.Furcht.x, 20.0f, 1e-4f);
}
}
