// GuiHinweisTest.cpp -- tooltip timing, size and placement.
#include "GuiHinweis.h"
#include "GuiSeite.h"
#include "GuiTestHilfe.h"

using namespace Gui;

class HinweisTest : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        seite = Setze(new Seite(), 0, 0, 800, 600);
        links = Setze(new Sonde("links", nullptr), 100, 100, 100, 40);
        links->hinweisText = std::string(25, 'x');
        rechts = Setze(new Sonde("rechts", nullptr), 0, 560, 700, 40);
        rechts->hinweisText = "kurz";
        seite->AddKind(links);
        seite->AddKind(rechts);
        ober->AddKind(seite);
        Tick();
    }
    Seite* seite = nullptr;
    Sonde* links = nullptr;
    Sonde* rechts = nullptr;
};

TEST_F(HinweisTest, ErscheintNachEinerHalbenSekundeRuheUndGehtBeimWechsel)
{
    ober->VerarbeiteMausBewegung(TVektor(110, 110, 0));
    Tick(0.3f);
    ober->VerarbeiteMausBewegung(TVektor(120, 110, 0)); // movement while pending restarts the timer
    Tick(0.3f);
    EXPECT_EQ(ober->hinweisElement, nullptr);
    Tick(0.25f);
    ASSERT_NE(ober->hinweisElement, nullptr);
    Hinweis* h = ober->hinweisElement;
    EXPECT_EQ(ober->GetKinder().back(), h);
    EXPECT_EQ(h->text, links->hinweisText);
    EXPECT_EQ(h->groesse, TVektor(300, 140, 0)); // 25 bytes: factor 2
    // Left half: to the right of the target, 0.6 of its width from its centre.
    EXPECT_EQ(h->position, TVektor(150 + 60, 120 + 24, 0));

    ober->VerarbeiteMausBewegung(TVektor(130, 115, 0)); // within the target: stays
    EXPECT_EQ(ober->hinweisElement, h);
    ober->VerarbeiteMausBewegung(TVektor(600, 570, 0));
    EXPECT_EQ(ober->hinweisElement, nullptr);
    EXPECT_FALSE(h->sichtbar);
    EXPECT_EQ(ober->hinweisZustand, Oberflaeche::HINWEIS_WARTET); // the new target's timer
    Tick(0.45f);
    EXPECT_EQ(ober->GetKinder().size(), 2u); // the old one fades
    Tick(0.1f);
    // The old tooltip is gone, the new one shows, pushed back inside the screen.
    ASSERT_EQ(ober->GetKinder().size(), 2u);
    h = ober->hinweisElement;
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(ober->GetKinder().back(), h);
    const float f = 1.0f + std::sqrt(0.04f * 4);
    EXPECT_FLOAT_EQ(h->groesse.x, 150 * f);
    EXPECT_FLOAT_EQ(h->position.x, 800 - 150 * f);     // 350 + 420 would leave the screen
    EXPECT_FLOAT_EQ(h->position.y, 580 - 70 * f - 24); // lower half: above the target
}

TEST_F(HinweisTest, OhneTextKeinHinweisUndEntfernterZielStopptDenTimer)
{
    auto* still = Setze(new Sonde("still", nullptr), 300, 300, 50, 50);
    seite->AddKind(still);
    ober->VerarbeiteMausBewegung(TVektor(310, 310, 0));
    EXPECT_EQ(ober->hinweisZustand, Oberflaeche::HINWEIS_RUHT);

    ober->VerarbeiteMausBewegung(TVektor(110, 110, 0));
    Tick(0.6f);
    ASSERT_NE(ober->hinweisElement, nullptr);
    seite->EntferneKind(links); // detaching the target deletes its shown tooltip
    EXPECT_EQ(ober->hinweisElement, nullptr);
    EXPECT_EQ(ober->GetKinder().size(), 1u);
    delete links;
}

// A control where the tooltip would stand beside its target: the tooltip moves to where it hides none (here above
// the target, pushed inside the screen); a plain element there does not count.
TEST_F(HinweisTest, VerdecktKeinAnderesBedienelement)
{
    auto* text = Setze(new Sonde("text", nullptr, false), 250, 150, 100, 40);
    seite->AddKind(text);
    ober->VerarbeiteMausBewegung(TVektor(110, 110, 0));
    Tick(0.6f);
    ASSERT_NE(ober->hinweisElement, nullptr);
    EXPECT_EQ(ober->hinweisElement->position, TVektor(150 + 60, 120 + 24, 0));

    ober->VerarbeiteMausBewegung(TVektor(600, 570, 0));
    Tick(0.6f);
    auto* wahl = Setze(new Sonde("wahl", nullptr), 250, 150, 100, 40);
    seite->AddKind(wahl);
    ober->VerarbeiteMausBewegung(TVektor(110, 110, 0));
    Tick(0.6f);
    Hinweis* h = ober->hinweisElement;
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->ziel, links);
    EXPECT_EQ(h->position, TVektor(0, 0, 0));
    const TVektor w = wahl->GetAbsolutePosition();
    EXPECT_FALSE(h->position.x < w.x + wahl->groesse.x && w.x < h->position.x + h->groesse.x &&
                 h->position.y < w.y + wahl->groesse.y && w.y < h->position.y + h->groesse.y);
}
