// GuiSchieberTest.cpp -- slider limits, steps and dragging; scroll areas and their sliders.
#include "GuiHSchieber.h"
#include "GuiMausBewegungEreignis.h"
#include "GuiScrollBereich.h"
#include "GuiSeite.h"
#include "GuiTestHilfe.h"
#include "GuiVSchieber.h"

using namespace Gui;

TEST_F(GuiTest, SchieberBleibtImBereich)
{
    HSchieber s(100, 20);
    std::vector<float> werte;
    s.wertSignal.connect([&](float v) { werte.push_back(v); });
    s.SetWert(95);
    EXPECT_EQ(s.wert, 80);
    s.SetWert(-5);
    EXPECT_EQ(s.wert, 0);
    s.SetWert(0);
    EXPECT_EQ(werte, (std::vector<float>{80, 0}));
    EXPECT_EQ(s.dehnung, TVektor(1, 0, 0));
    EXPECT_EQ(VSchieber(1, 0).dehnung, TVektor(0, 1, 0));

    VSchieber winzig(1000, 1);
    winzig.SetGroesse(TVektor(30, 400, 0), false);
    EXPECT_FLOAT_EQ(winzig.GetGriffLaenge(), 20); // 5 % of 400
}

// The handle, however long it is drawn, starts with the slider at the lowest value and ends with it at the highest.
TEST_F(GuiTest, GriffBleibtAufSeinerLeiste)
{
    struct Fall
    {
        float maximum, griffGroesse, wert, griffLaenge, anfang;
    };
    const Fall faelle[] = {
        {1, 0, 0, 32, 0},       {1, 0, 0.5f, 32, 84},  {1, 0, 1, 32, 168},     // a value slider's knob
        {100, 20, 0, 40, 0},    {100, 20, 40, 40, 80}, {100, 20, 80, 40, 160}, // a scroll bar's handle
        {100, 20, 80, 60, 140},                                                // drawn longer than its share
    };
    for (const Fall& f : faelle)
    {
        HSchieber s(f.maximum, f.griffGroesse);
        s.SetGroesse(TVektor(200, 30, 0), false);
        s.SetWert(f.wert);
        EXPECT_FLOAT_EQ(s.GetGriffAnfang(f.griffLaenge), f.anfang)
            << f.maximum << " " << f.wert << " " << f.griffLaenge;
    }
}

TEST_F(GuiTest, SchieberKlickBlaettertOderGreiftUndZiehtDenGriff)
{
    auto* seite = Setze(new Seite(), 0, 0, 800, 600);
    ober->AddKind(seite);
    auto* s = Setze(new HSchieber(100, 20), 100, 50, 200, 30);
    seite->AddKind(s);
    ober->SetFokus(s);
    // Handle: 40 px long at 0..40 for value 0.
    ober->mausPosition = TVektor(250, 60, 0);
    Klick(256);
    EXPECT_EQ(s->wert, 20); // after the handle: one handle size on
    ober->mausPosition = TVektor(101, 60, 0);
    Klick(256);
    EXPECT_EQ(s->wert, 0);
    Klick(257);
    EXPECT_EQ(s->wert, 0);

    ober->mausPosition = TVektor(120, 60, 0);
    ober->VerarbeiteTaste(256, 1); // on the handle: grabbed, no change
    EXPECT_TRUE(s->ziehen);
    EXPECT_EQ(s->wert, 0);
    ober->VerarbeiteMausBewegung(TVektor(170, 60, 0)); // 50 px of 200 = 25 units
    EXPECT_FLOAT_EQ(s->wert, 25);
    EXPECT_EQ(ober->fokusElement, s);
    ober->VerarbeiteTaste(256, 4);
    EXPECT_FALSE(s->ziehen);

    HSchieber ohneGriff(50, 0);
    ohneGriff.SetGroesse(TVektor(100, 30, 0), false);
    TasteEreignis zurueck(257, 1, false);
    ohneGriff.SetWert(30);
    ohneGriff.Taste(zurueck);
    EXPECT_FLOAT_EQ(ohneGriff.wert, 25); // a tenth of the range
}

class ScrollTest : public GuiTest
{
protected:
    ScrollBereich* Bereich(float inhaltB, float inhaltH)
    {
        seite = Setze(new Seite(), 0, 0, 800, 600);
        ober->AddKind(seite);
        bereich = Setze(new ScrollBereich(), 0, 0, 400, 300);
        seite->AddKind(bereich);
        inhalt = Setze(new Sonde("inhalt", nullptr), 0, 0, inhaltB, inhaltH);
        bereich->AddKind(inhalt);
        Tick();
        return bereich;
    }
    Seite* seite = nullptr;
    ScrollBereich* bereich = nullptr;
    Sonde* inhalt = nullptr;
};

TEST_F(ScrollTest, HoherInhaltBekommtNurDenRechtenSchieber)
{
    Bereich(400, 1000);
    ASSERT_NE(bereich->schieberRechts, nullptr);
    EXPECT_EQ(bereich->schieberUnten, nullptr);
    EXPECT_EQ(bereich->schieberRechts->groesse, TVektor(30, 300, 0));
    EXPECT_EQ(bereich->schieberRechts->position, TVektor(370, 0, 0));
    EXPECT_EQ(bereich->schieberRechts->maximum, 1000);
    EXPECT_EQ(bereich->schieberRechts->griffGroesse, 300);
    ober->SetFokus(inhalt);
    float erwartet = 0;
    for (int i = 0; i < 9; ++i)
    {
        Klick(260);
        erwartet = std::min(erwartet + 100, 700.0f);
        EXPECT_EQ(bereich->scrollVersatz.y, erwartet);
    }
    EXPECT_EQ(inhalt->position, TVektor(0, -700, 0));
    EXPECT_EQ(bereich->schieberRechts->wert, 700);
    Klick(259);
    EXPECT_EQ(bereich->scrollVersatz.y, 600);
}

TEST_F(ScrollTest, BreiterUndHoherInhaltBekommtBeideSchieber)
{
    Bereich(600, 1000);
    ASSERT_NE(bereich->schieberRechts, nullptr);
    ASSERT_NE(bereich->schieberUnten, nullptr);
    EXPECT_EQ(bereich->sichtGroesse, TVektor(370, 270, 0));
    EXPECT_EQ(bereich->schieberRechts->groesse, TVektor(30, 270, 0));
    EXPECT_EQ(bereich->schieberUnten->groesse, TVektor(370, 30, 0));
    EXPECT_EQ(bereich->schieberUnten->position, TVektor(0, 270, 0));
    bereich->SetzeScroll(TVektor(1000, 1000, 0));
    EXPECT_EQ(bereich->scrollVersatz, TVektor(230, 730, 0));
    // The slider drives the offset back.
    bereich->schieberUnten->SetWert(100);
    EXPECT_EQ(bereich->scrollVersatz.x, 100);
    EXPECT_EQ(inhalt->position, TVektor(-100, -730, 0));
    // Dragging with the third button moves the content along.
    ober->SetFokus(inhalt);
    ober->mausPosition = TVektor(50, 50, 0);
    ober->VerarbeiteTaste(258, 1);
    ober->VerarbeiteMausBewegung(TVektor(60, 70, 0));
    EXPECT_EQ(bereich->scrollVersatz, TVektor(90, 710, 0));
}

TEST_F(ScrollTest, KleinerInhaltBrauchtKeineSchieber)
{
    Bereich(300, 200);
    EXPECT_EQ(bereich->GetKinder().size(), 1u);
    EXPECT_EQ(bereich->scrollVersatz, TVektor());
    bereich->SetGroesse(TVektor(100, 100, 0), false); // now it does
    EXPECT_NE(bereich->schieberRechts, nullptr);
    EXPECT_NE(bereich->schieberUnten, nullptr);
    EXPECT_EQ(bereich->GetKinder().size(), 3u);
}

// The owner takes the content away (removed or deleted) and later adds a new one or resizes the area: the
// sliders of the old content must not be taken for content, and the new content gets its own.
TEST_F(ScrollTest, NeuerInhaltNachEntferntemOderGeloeschtemBekommtSchieber)
{
    for (const bool loeschen : {false, true})
    {
        SCOPED_TRACE(loeschen ? "geloescht" : "entfernt");
        Bereich(600, 1000);
        ASSERT_NE(bereich->schieberRechts, nullptr);
        if (loeschen)
            delete inhalt;
        else
        {
            bereich->EntferneKind(inhalt);
            delete inhalt;
        }
        inhalt = nullptr;
        bereich->SetGroesse(TVektor(420, 320, 0), false);
        EXPECT_EQ(bereich->GetInhalt(), nullptr);

        auto* neu = Setze(new Sonde("neu", nullptr), 0, 0, 300, 900);
        bereich->AddKind(neu);
        EXPECT_EQ(bereich->GetInhalt(), neu);
        ASSERT_NE(bereich->schieberRechts, nullptr);
        EXPECT_EQ(bereich->schieberUnten, nullptr);
        EXPECT_EQ(bereich->schieberRechts->maximum, 900);
        EXPECT_EQ(bereich->GetKinder().size(), 2u);
        bereich->SetzeScroll(TVektor(0, 2000, 0));
        EXPECT_EQ(neu->position, TVektor(0, -580, 0));
        delete seite;
    }
}
