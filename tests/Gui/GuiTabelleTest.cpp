// GuiTabelleTest.cpp -- line layout, growth, row removal and selection.
#include "GuiTabelle.h"
#include "GuiMausBewegungEreignis.h"
#include "GuiSeite.h"
#include "GuiTestHilfe.h"

using namespace Gui;

namespace
{
// Pulls the sizes out of rows or columns, which share the Linie type, so that one exact comparison
// covers a whole layout.
std::vector<float> Groessen(const std::vector<Tabelle::Linie>& linien)
{
    std::vector<float> g;
    for (const Tabelle::Linie& l : linien)
        g.push_back(l.groesse);
    return g;
}
}

TEST_F(GuiTest, TabellenZeilenTeilenDieHoehe)
{
    Tabelle t(1, 3);
    t.SetGroesse(TVektor(100, 300, 0), false);
    // Three equal rows share the height of 300, 100 each, so row 2 starts at 200.
    EXPECT_EQ(Groessen(t.zeilen), (std::vector<float>{100, 100, 100}));
    EXPECT_EQ(t.zeilen[2].position, 200);
    for (int i = 0; i < 2; ++i)
        t.SetZeilenHoehe(30, i, true);
    t.zeilen[2].dehnung = 2;
    // The fixed rows 0 and 1 take 60 of the 300, and row 2 gets the remaining 240.
    t.BerechneLayout();
    EXPECT_EQ(Groessen(t.zeilen), (std::vector<float>{30, 30, 240}));

    Tabelle w(3, 5);
    w.SetGroesse(TVektor(300, 100, 0), false);
    // Five rows of 30 need 150, more than the 100 asked for, so the table grows; the width of 300
    // holds and gives each column 100.
    EXPECT_EQ(w.groesse, TVektor(300, 150, 0));
    EXPECT_TRUE(w.groesseAutomatisch);
    EXPECT_EQ(Groessen(w.zeilen), (std::vector<float>{30, 30, 30, 30, 30}));
    EXPECT_EQ(Groessen(w.spalten), (std::vector<float>{100, 100, 100}));
}

TEST_F(GuiTest, TabelleEntferntZeilenNachDemKopf)
{
    Tabelle t(2, 5);
    for (int z = 0; z < 5; ++z)
        t.SetText(1, z, "z" + std::to_string(z));
    t.SetText(9, 9, "ausserhalb"); // ignored
    t.zeilen[4].werte.Set<float>("hebzeit", 3.0f);
    // Removal starts right behind row 0: z1 and z2 go, z3 and z4 move up to rows 1 and 2.
    t.EntferneZeilen(2);
    // A wrong count ends the case here, before the cells of those rows are dereferenced.
    ASSERT_EQ(t.zeilenAnzahl, 3);
    EXPECT_EQ(t.GetZelle(1, 0)->text, "z0");
    EXPECT_EQ(t.GetZelle(1, 1)->text, "z3");
    EXPECT_EQ(t.GetZelle(1, 2)->text, "z4");
    t.AddZeilen(1);
    EXPECT_EQ(t.zeilen[3].werte.Get<float>("hebzeit", 0.0f), 3.0f); // copied from the last record
    // The new row takes over the values of the last record but not its cell texts.
    EXPECT_EQ(t.GetZelle(1, 3)->text, "");
    t.AddSpalten(1);
    EXPECT_EQ(t.GetZelle(1, 2)->text, "z4");
    t.EntferneZeilen(10); // more than there are: the header stays
    EXPECT_EQ(t.zeilenAnzahl, 1);
}

TEST_F(GuiTest, TabelleAuswahlMitTastenUndMaus)
{
    auto* seite = Setze(new Seite(), 0, 0, 800, 600);
    ober->AddKind(seite);
    auto* t = Setze(new Tabelle(2, 4), 100, 100, 200, 120);
    seite->AddKind(t);
    // The header's 30 of 120 leaves 30 for each of the other three rows; the mouse coordinates
    // below rely on this.
    t->SetZeilenHoehe(30, 0, false); // header
    t->SetAuswahlModus(Tabelle::MODUS_ZEILEN);
    std::vector<std::pair<int, int>> auswahl, aktiv, doppelt;
    t->auswahlSignal.connect([&](int s, int z) { auswahl.emplace_back(s, z); });
    t->aktivierSignal.connect([&](int s, int z) { aktiv.emplace_back(s, z); });
    t->doppelklickSignal.connect([&](int s, int z) { doppelt.emplace_back(s, z); });
    ober->SetFokus(t);

    ober->VerarbeiteTaste(262, 1);
    EXPECT_EQ(t->gewaehlteZeile, 1); // header skipped
    ober->VerarbeiteTaste(262, 1);
    ober->VerarbeiteTaste(262, 1);
    EXPECT_EQ(t->gewaehlteZeile, 3);
    EXPECT_TRUE(t->zeilen[3].ausgewaehlt);
    EXPECT_FALSE(t->zeilen[2].ausgewaehlt);
    Klick(265);
    // With rows alone selectable, the column is reported as -1.
    EXPECT_EQ(aktiv, (std::vector<std::pair<int, int>>{{-1, 3}}));
    ober->VerarbeiteTaste(262, 1); // past the end: cleared, and the focus moves on
    EXPECT_EQ(t->gewaehlteZeile, -1);
    EXPECT_EQ(auswahl.back(), std::make_pair(-1, -1));

    ober->SetFokus(t);
    t->SetAuswahlModus(Tabelle::MODUS_ZEILEN | Tabelle::MODUS_SPALTEN);
    auswahl.clear();
    // Column 1 (x 100..200) and row 2 (y 60..90) under the mouse.
    MausBewegungEreignis e(TVektor(250, 170, 0), TVektor(1, 0, 0));
    // The event goes straight to the table; column and row change together and yield a single
    // signal.
    t->MausBewegung(e);
    EXPECT_EQ(t->gewaehlteSpalte, 1);
    EXPECT_EQ(t->gewaehlteZeile, 2);
    EXPECT_EQ(auswahl, (std::vector<std::pair<int, int>>{{1, 2}}));
    MausBewegungEreignis kopf(TVektor(250, 110, 0), TVektor(0, -1, 0));
    t->MausBewegung(kopf); // the header cannot be selected
    EXPECT_EQ(t->gewaehlteZeile, 2);
    // The direct call above bypassed the surface, so its mouse position is set by hand before the
    // presses go through it.
    ober->mausPosition = TVektor(250, 170, 0);
    ober->VerarbeiteTaste(256, 1);
    // The clock does not advance between the two presses, so they count as a double click.
    ober->VerarbeiteTaste(256, 1);
    EXPECT_EQ(doppelt, (std::vector<std::pair<int, int>>{{1, 2}}));

    auswahl.clear();
    t->SetAuswahlModus(Tabelle::MODUS_SPALTEN);
    // Dropping the row mode clears the selected row and reports the change once.
    EXPECT_EQ(t->gewaehlteZeile, -1);
    EXPECT_EQ(auswahl, (std::vector<std::pair<int, int>>{{-1, -1}}));
    auswahl.clear();
    // Losing the focus signals (-1, -1) again, although the mode change already reported that
    // pair.
    ober->SetFokus(nullptr);
    EXPECT_EQ(t->gewaehlteSpalte, -1);
    EXPECT_EQ(auswahl, (std::vector<std::pair<int, int>>{{-1, -1}}));
}
