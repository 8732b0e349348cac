// KonfigSteuerungTest.cpp -- the options menu's controls page: rows per player and device kind, capture
// through the dialog, Delete on a slot, the live input test, and the movement question's radio pair.
#include <algorithm>

#include "GuiButton.h"
#include "GuiCheckbox.h"
#include "GuiTabelle.h"
#include "GuiText.h"
#include "Kern/Quarn_Zeit.h"
#include "MenuTestHilfe.h"
#include "Menus/EingabeKonfigDialog.h"
#include "Menus/KonfigMenu.h"
#include "Menus/LaufSteuerungFrageMenu.h"
#include "Profil/ProfilOptionen.h"
#include "Profil/ProfilVerwaltung.h"
#include "Sprache/Quarn_Lokalisierung.h"
#include "Steuerung.h"
#include "Tastennamen.h"

using namespace Spiel;

namespace
{
class KonfigSteuerungTest : public MenuTest
{
protected:
    KonfigMenu* Oeffne()
    {
        menu = new KonfigMenu(KonfigMenu::Mehrspieler, KonfigMenu::SeiteSteuerung);
        Zeige(menu);
        Frame();
        return menu;
    }
    Gui::Tabelle& Tabelle() { return *menu->belegung; }
    std::string Zelle(int spalte, int zeile) { return Tabelle().GetZelle(spalte, zeile)->text; }
    // Selects a slot cell with the focus on the table, as the mouse would.
    void Waehle(int spalte, int zeile)
    {
        Ober().SetFokus(&Tabelle());
        Tabelle().gewaehlteSpalte = spalte;
        Tabelle().gewaehlteZeile = zeile;
    }

    KonfigMenu* menu = nullptr;
};

TEST_F(KonfigSteuerungTest, ZeilenJeSpielerUndGeraet)
{
    Oeffne();
    EXPECT_EQ(menu->stapel->gezeigt, menu->seiteSteuerung);
    // 16 mouse-and-keyboard rows and the 4 general ones for the first player, each with its action's name.
    ASSERT_EQ(Tabelle().GetZeilenAnzahl(), 21);
    EXPECT_EQ(Zelle(0, 0), "Action");
    EXPECT_EQ(Zelle(0, 1), "Move left");
    EXPECT_EQ(Zelle(1, 1), "A");
    EXPECT_EQ(Zelle(2, 1), "Left");
    EXPECT_EQ(Zelle(0, 20), "Screenshot");
    EXPECT_FALSE(Tabelle().zeilen[0].auswaehlbar);
    EXPECT_FALSE(Tabelle().spalten[0].auswaehlbar);
    EXPECT_TRUE(Tabelle().zeilen[20].auswaehlbar);

    // The second player uses a pad: 17 rows; switched to mouse and keyboard: 16.
    menu->spielerWahl->SetAuswahl(1);
    EXPECT_EQ(menu->geraeteWahl->GetAuswahl(), 1u);
    EXPECT_EQ(Tabelle().GetZeilenAnzahl(), 18);
    EXPECT_EQ(Zelle(0, 5), "Aim horizontally");
    menu->geraeteWahl->SetAuswahl(0);
    EXPECT_EQ(gSteuerung.GetGeraeteArt(1), ART_MAUS_TASTATUR);
    EXPECT_EQ(Tabelle().GetZeilenAnzahl(), 17);
    // The first player's device kind stayed; the change is in the profile at once.
    EXPECT_EQ(gSteuerung.GetGeraeteArt(0), ART_MAUS_TASTATUR);
    EXPECT_EQ(Logik::AktuellesProfil()->GetUInt("steuerung_B.art", 9), 0u);
    // The first player on a pad: 17 + 4 rows.
    menu->spielerWahl->SetAuswahl(0);
    menu->geraeteWahl->SetAuswahl(1);
    EXPECT_EQ(Tabelle().GetZeilenAnzahl(), 22);
}

TEST_F(KonfigSteuerungTest, LaufartUndAutofeuerJeSpieler)
{
    Oeffne();
    menu->spielerWahl->SetAuswahl(2);
    menu->laufWahl->SetAuswahl(1);
    menu->autofeuerBox->SetWert(false);
    EXPECT_TRUE(gSteuerung.GetNachBlick(2));
    EXPECT_FALSE(gSteuerung.GetNachBlick(0));
    EXPECT_FALSE(Logik::GetKonfigAutofeuer(2));
    EXPECT_TRUE(Logik::GetKonfigAutofeuer(0));
    EXPECT_EQ(Logik::AktuellesProfil()->GetUInt("steuerung_C.nachBlick", 9), 1u);
    // Showing another player shows his values.
    menu->spielerWahl->SetAuswahl(0);
    EXPECT_EQ(menu->laufWahl->GetAuswahl(), 0u);
    EXPECT_TRUE(menu->autofeuerBox->GetWert());
}

TEST_F(KonfigSteuerungTest, ErfassungUeberDenDialog)
{
    Oeffne();
    // Enter on the fire row's second slot opens the question; the key that opened it is not taken.
    Waehle(2, 6);
    Taste(Orvix::Taste::Return, true);
    auto* dialog = dynamic_cast<EingabeKonfigDialog*>(Oberste());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Finde<Gui::Text>(*dialog)[0]->text, "Press the key or button for \"Fire\".");
    Taste(Orvix::Taste::Return, false);
    Tippe(0x2D);
    EXPECT_EQ(Oberste(), dialog);
    Warte(0.3f);
    Tippe(0x2D);
    EXPECT_FALSE(dialog->sichtbar);
    EXPECT_EQ(Zelle(2, 6), "X");
    EXPECT_EQ(Logik::AktuellesProfil()->GetUInt("steuerung_A.maus_F2.taste", 0), 0x2Du);
    Warte(1.0f);
    EXPECT_EQ(Oberste(), menu);

    // Escape cancels: the binding and the table stay as they were.
    Waehle(1, 6);
    Tippe(Orvix::Taste::Return);
    dialog = dynamic_cast<EingabeKonfigDialog*>(Oberste());
    ASSERT_NE(dialog, nullptr);
    Warte(0.3f);
    Tippe(Orvix::Taste::Escape);
    EXPECT_FALSE(dialog->sichtbar);
    EXPECT_FALSE(gSteuerung.IstErfassungAktiv());
    EXPECT_EQ(Zelle(1, 6), "Left mouse button");

    // The aim row asks for a stick or the mouse; activating the action column or the header opens nothing.
    Warte(1.0f);
    menu->ZelleGewaehlt(1, 5);
    EXPECT_EQ(Finde<Gui::Text>(*Oberste())[0]->text, "Move the mouse or stick for \"Aim\".");
    dynamic_cast<EingabeKonfigDialog*>(Oberste())->Abbrechen();
    Warte(1.0f);
    menu->ZelleGewaehlt(0, 6);
    menu->ZelleGewaehlt(1, 0);
    menu->ZelleGewaehlt(1, 21);
    EXPECT_EQ(Oberste(), menu);

    // With a second keyboard attached the page names the keyboard before each key.
    sys->NeueTastatur();
    Frame();
    menu->AktualisiereSteuerung();
    EXPECT_EQ(Zelle(1, 1), "Keyboard1 A");
    EXPECT_EQ(Zelle(2, 6), "Keyboard1 X");
    EXPECT_EQ(Zelle(1, 6), "Left mouse button");
}

TEST_F(KonfigSteuerungTest, EntfLeertDenGewaehltenSlot)
{
    Oeffne();
    // The last general row of the first player: its general binding goes, not a device binding.
    Waehle(1, 20);
    Tippe(Orvix::Taste::Entfernen);
    EXPECT_EQ(Zelle(1, 20), "");
    EXPECT_TRUE(gSteuerung.GetAllgemeineBelegung()[3][0].IstLeer());
    EXPECT_FALSE(gSteuerung.GetKonfigurationen()[0].mausBelegung.back()[0].IstLeer());
    // Column 0 and the header are left alone.
    Waehle(0, 1);
    Tippe(Orvix::Taste::Entfernen);
    Waehle(1, 0);
    Tippe(Orvix::Taste::Entfernen);
    EXPECT_EQ(Zelle(1, 1), "A");
    EXPECT_EQ(Zelle(1, 0), "Input");
}

TEST_F(KonfigSteuerungTest, GedrueckteEingabenLeuchten)
{
    Oeffne();
    const float vorher = gGlobaleZeit.jetzt.Sekunden();
    Frame([this] {
        Orvix::MausBericht b;
        b.runter = 1u;
        maus->VerarbeiteBericht(b);
    });
    Frame();
    // Fire is the first player's sixth row; its row lights, the others do not.
    EXPECT_GE(Tabelle().zeilen[6].werte.Get<float>("hebzeit", -1.0f), vorher);
    EXPECT_LT(Tabelle().zeilen[7].werte.Get<float>("hebzeit", -1.0f), 0.0f);
}

TEST_F(KonfigSteuerungTest, LaufFrageAlsRadioPaar)
{
    auto* frage = new LaufSteuerungFrageMenu();
    Zeige(frage);
    Frame();
    EXPECT_TRUE(frage->bildBox->GetWert());
    EXPECT_FALSE(frage->blickBox->GetWert());
    // The checked box stays checked when clicked; the other one swaps the pair.
    Klicke(*frage->bildBox);
    EXPECT_TRUE(frage->bildBox->GetWert());
    EXPECT_FALSE(gSteuerung.GetNachBlick(0));
    Klicke(*frage->blickBox);
    EXPECT_FALSE(frage->bildBox->GetWert());
    EXPECT_TRUE(frage->blickBox->GetWert());
    EXPECT_TRUE(gSteuerung.GetNachBlick(0));
    EXPECT_EQ(Logik::AktuellesProfil()->GetUInt("steuerung_A.nachBlick", 9), 1u);
    // The left direction is the done button's key.
    Tippe(Orvix::Taste::Links);
    EXPECT_FALSE(frage->sichtbar);
}

// The question and its answers come in the player's language.
TEST_F(KonfigSteuerungTest, LaufFrageInDerSpracheDesSpielers)
{
    const std::pair<std::string, std::vector<std::string>> faelle[] =
        {{"en_US",
          {"How should the direction keys move the character?", "Relative to the screen", "Relative to the view",
           "Done"}},
         {"de_DE",
          {"Wie sollen die Richtungstasten den Spielcharakter bewegen?", "Relativ zum Bildschirm",
           "Relativ zur Blickrichtung", "Fertig"}}};
    for (const auto& [code, erwartet] : faelle)
    {
        int index = -1;
        for (int i = 0; i < Quarn_Lokalisierung::AnzahlSprachen; ++i)
            if (code == Quarn_Lokalisierung::GetCode(i))
                index = i;
        ASSERT_GE(index, 0) << code;
        Quarn_Lokalisierung::Wechsle(index);
        auto* frage = new LaufSteuerungFrageMenu();
        Zeige(frage);
        Frame();
        std::vector<std::string> texte;
        for (Gui::Text* t : Finde<Gui::Text>(*frage))
            texte.push_back(t->text);
        for (Gui::Checkbox* b : Finde<Gui::Checkbox>(*frage))
            texte.push_back(b->beschriftung);
        for (Gui::Button* b : Finde<Gui::Button>(*frage))
            texte.push_back(b->beschriftung);
        std::sort(texte.begin(), texte.end());
        std::vector<std::string> sortiert = erwartet;
        std::sort(sortiert.begin(), sortiert.end());
        EXPECT_EQ(texte, sortiert) << code;
        frage->Schliessen();
        Frame();
    }
    Quarn_Lokalisierung::Wechsle(0);
}
}
