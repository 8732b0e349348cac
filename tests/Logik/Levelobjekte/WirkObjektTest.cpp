// WirkObjektTest.cpp -- the area effect's damage pulses with their budget, whom it spares, its end and its tile.
#include <gtest/gtest.h>

#include "LevelobjektTestHilfe.h"
#include "Levelobjekte/WirkObjekt.h"

using namespace Logik;
using namespace levelobjekttest;

namespace
{
class WirkTest : public Levelstand
{
protected:
    // Placed as in the editor: for ever, an interval of 0.5 s.
    WirkObjekt* Wirkung(float radius, float menge, unsigned art = Schaden_Gift)
    {
        auto* w = new WirkObjekt(&this->w.welt);
        w->SetPosition(TVektor(10, 10, 0));
        w->Wirkradius = radius;
        w->Schadensmenge = menge;
        w->Schadensart = art;
        return w;
    }
    static float Summe(const TestKreatur& k)
    {
        float s = 0.0f;
        for (const auto& schaden : k.schaeden)
            s += schaden.menge;
        return s;
    }
};

TEST_F(WirkTest, APulseHurtsTheNearestFirstWithinFiveTimesItsAmount)
{
    WirkObjekt* wirkung = Wirkung(5.0f, 10.0f);
    // Six healthy creatures at growing distances, listed out of order; one nearly dead at 0.5.
    std::vector<TestKreatur*> k;
    for (float d : {3.0f, 1.0f, 2.5f, 0.75f, 1.5f, 2.0f})
        k.push_back(Ziel(TVektor(10 + d, 10, 0), 0.2f));
    TestKreatur* schwach = Ziel(TVektor(10.5f, 10, 0), 0.2f);
    schwach->Gesundheit = 3.0f;
    Lauf(0.01f);
    // The weak one takes 3, the five nearest healthy ones 10 each until 50 are spent: 3 + 4 x 10 + 7.
    EXPECT_EQ(Summe(*schwach), 3.0f);
    EXPECT_EQ(Summe(*k[3]), 10.0f); // 0.75
    EXPECT_EQ(Summe(*k[1]), 10.0f); // 1
    EXPECT_EQ(Summe(*k[4]), 10.0f); // 1.5
    EXPECT_EQ(Summe(*k[5]), 10.0f); // 2
    EXPECT_EQ(Summe(*k[2]), 7.0f);  // 2.5
    EXPECT_EQ(Summe(*k[0]), 0.0f);  // 3
    ASSERT_EQ(k[3]->schaeden.size(), 1u);
    EXPECT_EQ(k[3]->schaeden[0].taeter, wirkung);
    EXPECT_EQ(k[3]->schaeden[0].art, unsigned(Schaden_Gift));
    EXPECT_TRUE(k[3]->schaeden[0].mitBluten);
    EXPECT_EQ(k[3]->schaeden[0].wo, TVektor(10.5f, 10, 0));
    // Nothing more until the interval has passed.
    Lauf(0.3f);
    EXPECT_EQ(k[0]->schaeden.size(), 0u);
    Lauf(0.3f);
    EXPECT_EQ(Summe(*k[3]), 20.0f);
}

TEST_F(WirkTest, AnAmountOfZeroTouchesTheNearestOnlyAndAnIntervalOfZeroPulsesEveryUpdate)
{
    WirkObjekt* wirkung = Wirkung(5.0f, 0.0f);
    wirkung->Zeitabstand = TZeit();
    TestKreatur* mitte = Ziel(TVektor(10, 10, 0));
    TestKreatur* daneben = Ziel(TVektor(11, 10, 0));
    for (int i = 0; i < 3; ++i)
        Lauf(0.01f);
    ASSERT_EQ(mitte->schaeden.size(), 3u);
    EXPECT_EQ(mitte->schaeden[0].menge, 0.0f);
    // On the centre it is pushed along +x.
    EXPECT_EQ(mitte->schaeden[0].wo, TVektor(10.5f, 10, 0));
    EXPECT_TRUE(daneben->schaeden.empty());
}

TEST_F(WirkTest, AFireSparesItsCausersTeam)
{
    TestKreatur* spieler = Schuetze(TVektor(2, 2, 0));
    spieler->SetPunkteZielSpieler(0);
    // A fire of the player's creature and one of a player's projectile (no creature): both spare team 0.
    for (BasisObjekt* verursacher : {static_cast<BasisObjekt*>(spieler), new BasisObjekt(&w.welt)})
    {
        verursacher->SetPunkteZielSpieler(0);
        auto* feuer = new WirkObjekt(&w.welt, TVektor(20, 20, 0), TZeit(), TZeit::AusSekunden(0.5f), 3.0f);
        feuer->SetVerursacher(verursacher, 5.0f);
        EXPECT_EQ(feuer->verschontesTeam, 0);
    }
    TestKreatur* freund = Schuetze(TVektor(20, 20, 0));
    TestKreatur* feind = Ziel(TVektor(21, 20, 0));
    Lauf(0.01f);
    EXPECT_TRUE(freund->schaeden.empty());
    ASSERT_EQ(feind->schaeden.size(), 2u);
    EXPECT_EQ(feind->schaeden[0].art, unsigned(Schaden_Feuer));
}

TEST_F(WirkTest, AFireEndsAfterItsDurationAndBurnsItsTileOnce)
{
    w.Fuelle(12, 12, 1, 1, 2, kreaturtest::BRENNBAR);
    auto* feuer =
        new WirkObjekt(&w.welt, TVektor(12.5f, 12.5f, 0), TZeit::AusSekunden(1.0f), TZeit::AusSekunden(0.5f), 1.0f);
    feuer->SetTileZiel(12, 12, TZeit::AusSekunden(0.3f));
    auto* licht = new BasisObjekt(&w.welt);
    licht->SetVater(feuer);
    const int feuerId = feuer->GetId(), lichtId = licht->GetId();
    Lauf(0.2f);
    EXPECT_EQ(feuer->tileX, 12u);
    Lauf(0.2f);
    EXPECT_EQ(feuer->tileX, 0xFFFFFFFFu);
    Lauf(0.5f);
    EXPECT_EQ(w.welt.GetObjekt(feuerId), feuer);
    Lauf(0.2f);
    // Gone, with what it carried.
    EXPECT_EQ(w.welt.GetObjekt(feuerId), nullptr);
    EXPECT_EQ(w.welt.GetObjekt(lichtId), nullptr);

    // Made with a duration of 0 or placed in the editor, it never ends; a target off the map stays armed.
    auto* ewig = new WirkObjekt(&w.welt, TVektor(5, 5, 0), TZeit(), TZeit::AusSekunden(0.5f), 1.0f);
    ewig->SetTileZiel(100, 5, TZeit());
    WirkObjekt* platziert = Wirkung(1.0f, 1.0f);
    for (int i = 0; i < 50; ++i)
        Lauf(0.5f);
    EXPECT_EQ(w.welt.GetObjekt(ewig->GetId()), ewig);
    EXPECT_EQ(w.welt.GetObjekt(platziert->GetId()), platziert);
    EXPECT_EQ(ewig->tileX, 100u);
}
}
