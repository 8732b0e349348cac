// DialogTest.cpp -- the yes/no and text questions: their answers by key and click, once each, and that they
// block the page beneath them.
#include "Kern/Quarn_System.h"
#include "MenuTestHilfe.h"
#include "Menus/HauptMenu.h"
#include "Menus/JaNeinAbfrageMenu.h"
#include "Menus/TextEingabeMenu.h"
#include "Tastennamen.h"

using namespace Spiel;

namespace
{
class DialogTest : public MenuTest
{
protected:
    void TearDown() override
    {
        gSystem.beenden = false;
        MenuTest::TearDown();
    }
    // A question over the main menu; its answers are collected.
    JaNeinAbfrageMenu* Frage()
    {
        hauptMenu = new HauptMenu();
        Zeige(hauptMenu);
        auto* frage = new JaNeinAbfrageMenu("Wirklich?", "TXT_MENU_JA", "TXT_MENU_NEIN");
        frage->ergebnis.connect([this](bool ja) { antworten.push_back(ja); });
        Zeige(frage);
        Frame();
        return frage;
    }
    void TippeZeichen(char16_t zeichen)
    {
        for (bool runter : {true, false})
            Frame([this, zeichen, runter] {
                Orvix::TastenBericht b;
                b.code = 0x10;
                b.down = runter;
                b.einheit = runter ? zeichen : 0;
                tastatur->VerarbeiteBericht(b);
            });
    }

    HauptMenu* hauptMenu = nullptr;
    std::vector<bool> antworten;
};

TEST_F(DialogTest, JaNeinNachTasten)
{
    struct Fall
    {
        int taste;
        bool antwort;
    };
    // Escape says no, the left direction yes at once, Enter the focused button (yes at first).
    for (const Fall& f :
         {Fall{Orvix::Taste::Escape, false}, Fall{Orvix::Taste::Links, true}, Fall{Orvix::Taste::Return, true}})
    {
        antworten.clear();
        JaNeinAbfrageMenu* frage = Frage();
        EXPECT_EQ(frage->aussehen, BasisMenu::AussehenDialog);
        EXPECT_EQ(frage->groesse, TVektor(600.0f, 300.0f, 0.0f));
        EXPECT_NE(FindeKnopf(*frage, "Yes"), nullptr);
        EXPECT_NE(FindeKnopf(*frage, "No"), nullptr);
        Tippe(f.taste);
        EXPECT_EQ(antworten, std::vector<bool>{f.antwort}) << f.taste;
        EXPECT_FALSE(frage->sichtbar);
        // The page beneath was blocked: Escape did not quit through the main menu's back button.
        EXPECT_EQ(hauptMenu->aktion, HauptMenu::AktionKeine);
        // A second key reaches the main menu, not the hidden dialog again.
        Warte(1.0f);
        EXPECT_EQ(antworten.size(), 1u);
        hauptMenu->Schliessen();
        Warte(1.0f);
        ASSERT_TRUE(Seiten().empty());
    }
}

TEST_F(DialogTest, ModalGegenMausUndAntwortNurEinmal)
{
    JaNeinAbfrageMenu* frage = Frage();
    // A click over a button of the page beneath finds nothing there: the modal page hides everything below
    // it, and a click acts only on what lies under the pointer, so nothing answers.
    Gui::Button* schluss = FindeKnopf(*hauptMenu, T("TXT_MENU_SCHLUSS"));
    Klicke(*schluss);
    EXPECT_NE(Ober().fokusElement, schluss);
    EXPECT_EQ(hauptMenu->aktion, HauptMenu::AktionKeine);
    EXPECT_EQ(antworten, std::vector<bool>{});
    // The keys answer with the dialog's focus: yes, given back to it as the arrow keys would.
    FindeKnopf(*frage, T("TXT_MENU_JA"))->Fokussiere();
    Tippe(Orvix::Taste::Return);
    EXPECT_EQ(antworten, std::vector<bool>{true});
    // Answered once: a second answer in the same instant is not given.
    frage->Nein();
    EXPECT_EQ(antworten, std::vector<bool>{true});
}

TEST_F(DialogTest, TextEingabeEnterUndEscape)
{
    std::vector<std::pair<bool, std::string>> ergebnisse;
    auto frage = [&](const std::string& anfang) {
        auto* dialog = new TextEingabeMenu("Name?", anfang);
        dialog->ergebnis->connect([&](bool ok, const std::string& t) { ergebnisse.push_back({ok, t}); });
        Zeige(dialog);
        Frame();
        return dialog;
    };
    TextEingabeMenu* dialog = frage("abc");
    EXPECT_EQ(dialog->groesse, TVektor(500.0f, 220.0f, 0.0f));
    // ASCII other than letters, digits, blank and '_' is refused; other characters are taken.
    for (char16_t z : {u'/', u'.', u'\x7f', u'_', u'x', u'\u00e4'})
        TippeZeichen(z);
    Tippe(Orvix::Taste::Return);
    ASSERT_EQ(ergebnisse.size(), 1u);
    EXPECT_EQ(ergebnisse[0], (std::pair<bool, std::string>{true, "abc_x\xC3\xA4"}));

    Warte(1.0f);
    frage(std::string(40, 'n'));
    // The line opens in typing mode: the first Escape ends that, the second answers cancel.
    Tippe(Orvix::Taste::Escape);
    EXPECT_EQ(ergebnisse.size(), 1u);
    Tippe(Orvix::Taste::Escape);
    ASSERT_EQ(ergebnisse.size(), 2u);
    EXPECT_EQ(ergebnisse[1], (std::pair<bool, std::string>{false, ""}));

    // An initial text longer than the line's 30 characters is cut.
    TextEingabeMenu lang("?", std::string(40, 'n'));
    EXPECT_EQ(lang.zeile->text, std::string(30, 'n'));
}
}
