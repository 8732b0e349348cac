// SeesternTest.cpp -- the starfish grows five tentacles of six segments once, in fixed directions, and keeps them
// across its record.
#include <gtest/gtest.h>

#include <cmath>

#include "Bosse/SeesternObjekt.h"
#include "BosseTestHilfe.h"
#include "Objekte/ObjekteHelfer.h"

using namespace Logik;
using namespace bossetest;

namespace
{
class SeesternTest : public Arena
{
protected:
    void SetUp() override
    {
        Arena::SetUp();
        // The collision radius of 1.0 fixes the numbers below: the form's radius, and each
        // tentacle's base, which sits 1.0 from the starfish's centre.
        KreaturDef("seestern", {"normal"}).SetFloat("kollRadius", 1.0f);
    }
};

TEST_F(SeesternTest, ItGrowsThirtySegmentsOnceWhateverItsOwnAngle)
{
    auto* stern = static_cast<SeesternObjekt*>(ObjekteHelfer::ErstelleObjekt("SeesternObjekt", &w.welt));
    stern->SetPosition(TVektor(10, 10, 0));
    stern->SetWinkel(1.0f);
    EXPECT_EQ(stern->form.GetAnzahl(), 0u);
    EXPECT_EQ(stern->form.GetRadius(), 1.0f);
    Lauf(1.0f / 60.0f);
    // 5 tentacles of 6 segments make 30; the starfish is itself a WurmSegmentObjekt and is counted
    // too, hence 31.
    ASSERT_EQ(Alle<WurmSegmentObjekt>().size(), 31u);
    ASSERT_EQ(stern->GetKetten().size(), 5u);
    Lauf(1.0f / 60.0f);
    EXPECT_EQ(Alle<WurmSegmentObjekt>().size(), 31u);

    const WurmSegmentObjekt* basis0 = stern->GetKetten()[0].erstes;
    // Tentacle 0 points along -pi whatever the starfish's own angle of 1.0, so its base lies at
    // (10 - 1, 10).
    EXPECT_NEAR(basis0->GetPosition().x, 9.0f, 1e-5f);
    EXPECT_NEAR(basis0->GetPosition().y, 10.0f, 1e-5f);
    // Pi and -pi are the same direction, so only the magnitude is compared.
    EXPECT_NEAR(std::fabs(basis0->GetWinkel()), 3.1415927f, 1e-5f);
    EXPECT_NEAR(basis0->GetNachfolger()->GetPosition().x, 8.6f, 1e-5f);
    const WurmSegmentObjekt* basis1 = stern->GetKetten()[1].erstes;
    // Neighbouring tentacles are a fifth of a turn apart, 2 pi / 5 = 1.2566371.
    const float a1 = -3.1415927f + 1.2566371f;
    EXPECT_NEAR(basis1->GetPosition().x, 10 + std::cos(a1), 1e-5f);
    EXPECT_NEAR(basis1->GetPosition().y, 10 + std::sin(a1), 1e-5f);

    const WurmSegmentObjekt* spitze = basis0;
    // Five steps from the base reach the sixth and last segment, index 5.
    for (int i = 0; i < 5; ++i)
        spitze = spitze->GetNachfolger();
    EXPECT_EQ(spitze->GetNachfolger(), nullptr);
    EXPECT_EQ(spitze->GetDef(), grafik.grafik->GetObjektDef("tentakel_spitze"));
    EXPECT_EQ(basis0->GetNachfolger()->GetDef(), grafik.grafik->GetObjektDef("tentakel_2"));
    // The width shrinks by 0.2 * i / 6 from 0.4, which leaves about 0.2333 at index 5.
    EXPECT_NEAR(spitze->Breite(), 0.4f - 0.2f * 5.0f / 6.0f, 1e-5f);
    EXPECT_NEAR(spitze->farbe.r, 0.2167f, 1e-4f);
    EXPECT_NEAR(spitze->farbe.g, 0.3167f, 1e-4f);
    EXPECT_NEAR(spitze->farbe.b, 0.25f, 1e-4f);
    EXPECT_NEAR(spitze->relief, 0.5333f, 1e-4f);
    EXPECT_FALSE(spitze->weiterleiten);
}

TEST_F(SeesternTest, ALoadedStarfishGrowsNoMoreAndItsRecordRoundTrips)
{
    auto* stern = new SeesternObjekt(&w.welt);
    stern->SetPosition(TVektor(10, 10, 0));
    PruefeRundreise<SeesternObjekt>(
        *stern, false, [&] { return new SeesternObjekt(&w.welt); },
        [](const SeesternObjekt& s) { EXPECT_TRUE(s.bauen); });
    // The starfish has not been updated yet, so bauen is still set and this update grows the
    // chains read below.
    Lauf(1.0f / 60.0f);
    // Destroyed, it leaves its tentacles as loose chains.
    const WurmSegmentObjekt* basis = stern->GetKetten()[0].erstes;
    // Only the link to the starfish is cut; the segments stay linked to one another.
    delete stern;
    EXPECT_EQ(basis->GetVorgaenger(), nullptr);
    EXPECT_NE(basis->GetNachfolger(), nullptr);
    auto* gewachsen = new SeesternObjekt(&w.welt);
    // Clearing the flag by hand stands for a starfish that has already grown, without adding
    // segments.
    gewachsen->bauen = false;
    for (bool mitZustand : {false, true})
        PruefeRundreise<SeesternObjekt>(
            *gewachsen, mitZustand, [&] { return new SeesternObjekt(&w.welt); },
            [](const SeesternObjekt& s) { EXPECT_FALSE(s.bauen); });
    // The loose tentacles are still in the world, so the count is compared before and after
    // instead of with a fixed number.
    const size_t segmente = Alle<WurmSegmentObjekt>().size();
    Lauf(1.0f / 60.0f);
    EXPECT_EQ(Alle<WurmSegmentObjekt>().size(), segmente);
}
}
