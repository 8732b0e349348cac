// HauptMenuTest.cpp -- the main menu's tree, focus by save games, its buttons and deferred actions, pending
// achievements, the once-per-run update check, and the feedback page over it.
#include <algorithm>
#include <functional>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <linux/input-event-codes.h>

#include "Bild/Quarn_Bild.h"
#include "GlfwEreignis.h"
#include "Grafik/Quarn_Screen3D.h"
#include "GuiBild.h"
#include "GuiHinweis.h"
#include "Kern/Quarn_System.h"
#include "Kern/Quarn_Zeit.h"
#include "Konsole/Quarn_KonsolenVariable.h"
#include "LogMitschnitt.h"
#include "MenuTestHilfe.h"
#include "Menus/FeedbackMenu.h"
#include "Menus/HauptMenu.h"
#include "Menus/KonfigMenu.h"
#include "Menus/StoryStartMenu.h"
#include "Profil/Errungenschaft.h"
#include "Profil/ProfilVerwaltung.h"
#include "OrvixProtokoll.h"
#include "Steuerung.h"
#include "TastenUebersetzer.h"
#include "Tastennamen.h"

using namespace Spiel;

namespace
{
const std::vector<std::string> Knoepfe = {"TXT_MENU_STORY_WEITER", "TXT_MENU_STORY_LADEN", "TXT_MENU_STORY_ANFANG",
                                          "TXT_MENU_SPASS_MODUS",  "TXT_MENU_MULTI_MODUS", "TXT_MENU_OPTIONEN",
                                          "TXT_MENU_FEEDBACK",     "TXT_MENU_SCHLUSS"};

class HauptMenuTest : public MenuTest
{
protected:
    void TearDown() override
    {
        gSystem.beenden = false;
        Logik::gErrungenschaftsZiel = nullptr;
        MenuTest::TearDown();
    }
    HauptMenu* ZeigeHauptMenu()
    {
        auto* seite = new HauptMenu();
        Zeige(seite);
        Frame();
        return seite;
    }
    Gui::Button* Knopf(HauptMenu* seite, const char* schluessel) { return FindeKnopf(*seite, T(schluessel)); }
};

TEST_F(HauptMenuTest, BaumAusDemKatalogOhneSpielstand)
{
    HauptMenu* seite = ZeigeHauptMenu();
    EXPECT_EQ(seite->aussehen, BasisMenu::AussehenHauptmenu);
    // Captions and tooltips come from the catalogue, in the order of the column.
    std::vector<std::string> beschriftungen;
    for (Gui::Button* b : Finde<Gui::Button>(*seite->knopfSpalte))
    {
        beschriftungen.push_back(b->beschriftung);
        EXPECT_FALSE(b->hinweisText.empty());
        EXPECT_EQ(b->hinweisText.rfind("TXT_", 0), std::string::npos) << b->hinweisText;
    }
    std::vector<std::string> erwartet;
    for (const std::string& k : Knoepfe)
        erwartet.push_back(T(k));
    EXPECT_EQ(beschriftungen, erwartet);
    EXPECT_EQ(beschriftungen.front(), "Continue story");
    const auto bilder = Finde<Gui::Bild>(*seite);
    ASSERT_EQ(bilder.size(), 1u);
    EXPECT_NE(bilder[0]->atlas, nullptr);
    // The logo is the name alone: its visible rows make one band, with no bar left over under it.
    Quarn_Bild logo;
    ASSERT_TRUE(logo.LadeBildAusDatei(Logik::gDatenVerzeichnis + "tellwick_logo.png"));
    Quarn_Bild rgba(logo.breite, logo.hoehe, PXFMT_A8R8G8B8, 1);
    logo.Kopiere(rgba);
    int baender = 0;
    bool vorher = false;
    for (uint32_t y = 0; y < rgba.hoehe; ++y)
    {
        const auto* zeile = reinterpret_cast<const uint32_t*>(rgba.pixel + size_t(y) * rgba.pitch);
        const bool sichtbar = std::any_of(zeile, zeile + rgba.breite, [](uint32_t p) { return (p >> 24) > 8u; });
        baender += sichtbar && !vorher;
        vorher = sichtbar;
    }
    EXPECT_EQ(baender, 1);

    // A new profile has no save game: continue and load are off, the new story has the focus.
    EXPECT_FALSE(Knopf(seite, "TXT_MENU_STORY_WEITER")->aktiv);
    EXPECT_FALSE(Knopf(seite, "TXT_MENU_STORY_LADEN")->aktiv);
    EXPECT_EQ(Ober().fokusElement, Knopf(seite, "TXT_MENU_STORY_ANFANG"));
    EXPECT_TRUE(gSteuerung.IstMenuZeiger());
    EXPECT_EQ(gSteuerung.GetSpielerAnzahl(), 1);
}

TEST_F(HauptMenuTest, MitSpielstandWeiterMitFokusUndAufgeschoben)
{
    ASSERT_TRUE(profile.Schreibe("a.save", "KSPT-irgendwas"));
    int neueModi = 0;
    Dienste().storyWeiter = [&] {
        ++neueModi;
        return new LeererModus();
    };
    HauptMenu* seite = ZeigeHauptMenu();
    Gui::Button* weiter = Knopf(seite, "TXT_MENU_STORY_WEITER");
    EXPECT_TRUE(weiter->aktiv);
    EXPECT_TRUE(Knopf(seite, "TXT_MENU_STORY_LADEN")->aktiv);
    EXPECT_EQ(Ober().fokusElement, weiter);
    // Enter clicks the focused button; the mode is made only after the page has faded out.
    Tippe(Orvix::Taste::Return);
    EXPECT_EQ(seite->aktion, HauptMenu::AktionStoryWeiter);
    EXPECT_EQ(neueModi, 0);
    Warte(1.0f);
    EXPECT_EQ(neueModi, 1);
    EXPECT_EQ(besitzer->modusWechsel, 1);
    EXPECT_TRUE(Seiten().empty());
}

TEST_F(HauptMenuTest, EscapeBeendetNachDemAusblenden)
{
    ZeigeHauptMenu();
    Tippe(Orvix::Taste::Escape);
    EXPECT_FALSE(gSystem.beenden);
    Warte(1.0f);
    EXPECT_TRUE(gSystem.beenden);
}

// Left Alt+Return switches between window and full screen; its Return must not also press the focused button, here
// "Quit". The keys come as the platform's back ends hand them on: GLFW's key events by X key code, and the evdev
// codes that the XInput2 and evdev back ends translate. Whichever key is let go first, and while the held Return
// repeats after Alt is up, nothing is pressed; the next Return alone presses the button.
TEST_F(HauptMenuTest, AltEnterDruecktDenFokussiertenKnopfNicht)
{
    GlfwVerteiler glfw;
    TastenUebersetzer uebersetzer(nullptr, {});
    struct Weg
    {
        const char* name;
        std::function<void(int evdevCode, bool runter)> sende;
    } const wege[] = {
        {"glfw",
         [&](int code, bool runter) {
             GlfwEreignis e{GlfwEreignis::Taste};
             e.scancode = code + 8;
             e.aktion = runter ? GLFW_PRESS : GLFW_RELEASE;
             glfw.Verteile({e}, tastatur, maus);
         }},
        {"evdev/xi2", [&](int code, bool runter) { tastatur->VerarbeiteBericht(uebersetzer.Uebersetze(code, runter)); }},
    };
    // The keys in order: code, down; 0 holds what is down for a second of frames, past the key repeat's delay.
    const std::vector<std::pair<int, bool>> folgen[] = {
        {{KEY_LEFTALT, true}, {KEY_ENTER, true}, {KEY_ENTER, false}, {KEY_LEFTALT, false}},
        {{KEY_LEFTALT, true}, {KEY_ENTER, true}, {KEY_LEFTALT, false}, {KEY_ENTER, false}},
        {{KEY_LEFTALT, true}, {KEY_ENTER, true}, {KEY_LEFTALT, false}, {0, true}, {KEY_ENTER, false}},
    };
    for (const Weg& weg : wege)
    {
        HauptMenu* seite = ZeigeHauptMenu();
        Gui::Button* schluss = Knopf(seite, "TXT_MENU_SCHLUSS");
        schluss->Fokussiere();
        ASSERT_EQ(Ober().fokusElement, schluss);
        int folge = 0;
        for (const auto& tasten : folgen)
        {
            SCOPED_TRACE(std::string(weg.name) + ", key order " + std::to_string(folge++));
            for (const auto& [code, runter] : tasten)
            {
                if (code != 0)
                {
                    Frame([&, code = code, runter = runter] { weg.sende(code, runter); });
                    continue;
                }
                for (int i = 0; i < 10; ++i)
                {
                    gTestUhr += 100;
                    Frame();
                }
            }
            Warte(1.0f);
            EXPECT_EQ(seite->aktion, HauptMenu::AktionKeine);
            EXPECT_EQ(Oberste(), seite);
            EXPECT_EQ(Ober().fokusElement, schluss);
        }
        EXPECT_FALSE(gSystem.beenden);
        // Return alone is still the menu's.
        SCOPED_TRACE(weg.name);
        Frame([&] { weg.sende(KEY_ENTER, true); });
        Frame([&] { weg.sende(KEY_ENTER, false); });
        EXPECT_EQ(seite->aktion, HauptMenu::AktionBeenden);
        Warte(1.0f);
        EXPECT_TRUE(gSystem.beenden);
        gSystem.beenden = false;
        for (BasisMenu* s : Seiten())
            s->Schliessen();
        Warte(1.0f);
    }
}

TEST_F(HauptMenuTest, KnoepfeOeffnenIhreSeiten)
{
    HauptMenu* seite = ZeigeHauptMenu();
    // Feedback lies over the main menu, which stays beneath.
    Klicke(*Knopf(seite, "TXT_MENU_FEEDBACK"));
    ASSERT_EQ(Seiten().size(), 2u);
    EXPECT_NE(dynamic_cast<FeedbackMenu*>(Oberste()), nullptr);
    EXPECT_TRUE(seite->sichtbar);
    // Back on the feedback page makes the main menu operable again without rebuilding it.
    Tippe(Orvix::Taste::Escape);
    Warte(1.0f);
    ASSERT_EQ(Seiten().size(), 1u);
    EXPECT_EQ(Oberste(), seite);
    // The options replace the main menu.
    Klicke(*Knopf(seite, "TXT_MENU_OPTIONEN"));
    Warte(1.0f);
    ASSERT_EQ(Seiten().size(), 1u);
    auto* optionen = dynamic_cast<KonfigMenu*>(Oberste());
    ASSERT_NE(optionen, nullptr);
    EXPECT_EQ(optionen->rueckkehr, KonfigMenu::Hauptmenu);
    EXPECT_EQ(optionen->stapel->gezeigt, optionen->seiteSpiel);
}

TEST_F(HauptMenuTest, SeitenAndererTeileSpaeterSonstInert)
{
    LogMitschnitt log;
    // Parts whose pages are missing (as in a build without them).
    Dienste().spassStart = nullptr;
    Dienste().mehrspielerStart = nullptr;
    HauptMenu* seite = ZeigeHauptMenu();
    for (const char* k : {"TXT_MENU_SPASS_MODUS", "TXT_MENU_MULTI_MODUS"})
        Klicke(*Knopf(seite, k));
    // Pages that do not exist yet open nothing and close nothing; each click is logged.
    EXPECT_EQ(Seiten().size(), 1u);
    EXPECT_TRUE(seite->sichtbar);
    EXPECT_EQ(seite->aktion, HauptMenu::AktionKeine);
    EXPECT_EQ(std::count_if(log.zeilen.begin(), log.zeilen.end(),
                            [](const std::string& z) { return z.rfind("?Spiel::HauptMenu::", 0) == 0; }),
              2);

    // A part that provides its page: the story's start replaces the main menu.
    Klicke(*Knopf(seite, "TXT_MENU_STORY_ANFANG"));
    EXPECT_FALSE(seite->sichtbar);
    Warte(1.0f);
    ASSERT_EQ(Seiten().size(), 1u);
    EXPECT_NE(dynamic_cast<StoryStartMenu*>(Oberste()), nullptr);
}

TEST_F(HauptMenuTest, OffeneErrungenschaftenWerdenErneutGemeldet)
{
    TEigenschaften& werte = Logik::AktuellesProfil()->GetWerte();
    werte.Set<float>("achie.skill01", 2.0f);
    werte.Set<float>("achie.skill02", 1.0f);
    werte.Set<float>("achie.skill03", 2.0f);
    std::vector<std::string> gemeldet;
    Logik::gErrungenschaftsZiel = [&](const std::string& id) { gemeldet.push_back(id); };
    ZeigeHauptMenu();
    EXPECT_EQ(gemeldet, (std::vector<std::string>{"skill01", "skill03"}));
}

TEST_F(HauptMenuTest, UpdatePruefungEinmalJeLaufUndNurOnline)
{
    HauptMenu* erstes = ZeigeHauptMenu();
    EXPECT_TRUE(erstes->updateGestartet);
    // The check has no source: it reports nothing and adds no row.
    Warte(0.3f);
    EXPECT_EQ(erstes->GetKinder().size(), 1u);
    // The polling timer is gone with the page.
    erstes->Schliessen();
    Warte(1.0f);
    EXPECT_EQ(gGlobaleZeit.AnzahlTimer(), 0u);

    // Only the first main menu of a run checks, and never while offline.
    HauptMenu* zweites = ZeigeHauptMenu();
    EXPECT_FALSE(zweites->updateGestartet);
    HauptMenu::SetzeUpdateTestZurueck();
    online.SetBool(false);
    HauptMenu offline;
    EXPECT_FALSE(offline.updateGestartet);

    // The update question: yes opens the download page and quits.
    zweites->OeffneUpdateDialog("Neue Version?");
    Frame();
    ASSERT_EQ(Seiten().size(), 2u);
    EXPECT_NEAR(Oberste()->groesse.x, 864.0f, 0.01f);
    EXPECT_NEAR(Oberste()->groesse.y, 540.0f, 0.01f);
    Tippe(Orvix::Taste::Return);
    EXPECT_EQ(geoeffnet, (std::vector<std::string>{Adressen::Download}));
    EXPECT_TRUE(gSystem.beenden);
}

// A button's tooltip goes with the page the button opens, though the mouse stays where it was.
TEST_F(HauptMenuTest, HinweisGehtMitDerSeiteDieSeinKnopfOeffnet)
{
    HauptMenu* seite = ZeigeHauptMenu();
    Gui::Button* knopf = Knopf(seite, "TXT_MENU_FEEDBACK");
    ASSERT_NE(knopf, nullptr);
    auto sichtbareHinweise = [this] {
        int n = 0;
        for (Gui::Hinweis* h : Finde<Gui::Hinweis>(Ober()))
            n += h->IstSichtbar();
        return n;
    };
    const TVektor mitte = knopf->GetAbsolutePosition() + knopf->groesse * 0.5f;
    sys->cursorX = mitte.x;
    sys->cursorY = mitte.y;
    Warte(2.0f);
    ASSERT_EQ(sichtbareHinweise(), 1);
    Klicke(*knopf);
    Warte(0.5f);
    EXPECT_NE(dynamic_cast<FeedbackMenu*>(Oberste()), nullptr);
    EXPECT_EQ(sichtbareHinweise(), 0);
}

TEST_F(HauptMenuTest, FeedbackLinksBleibenOffen)
{
    gScreen.modus = {1280, 720, 0, 0};
    auto* feedback = new FeedbackMenu();
    EXPECT_EQ(feedback->groesse, TVektor(800.0f, 720.0f, 0.0f));
    Zeige(feedback);
    Frame();
    const char* knoepfe[] = {"TXT_FEEDBACK_WEBBUTTON", "TXT_FEEDBACK_MAILBUTTON", "TXT_FEEDBACK_FACEBOOKBUTTON",
                             "TXT_FEEDBACK_GPLUSBUTTON"};
    EXPECT_EQ(Ober().fokusElement, FindeKnopf(*feedback, T(knoepfe[2])));
    for (const char* k : knoepfe)
    {
        Gui::Button* b = FindeKnopf(*feedback, T(k));
        ASSERT_NE(b, nullptr) << k;
        EXPECT_FALSE(b->bild.IstLeer()) << k;
        Klicke(*b);
    }
    EXPECT_EQ(geoeffnet,
              (std::vector<std::string>{Adressen::Homepage, Adressen::Mail, Adressen::Facebook, Adressen::GooglePlus}));
    EXPECT_TRUE(feedback->sichtbar);
    gScreen.modus = {1920, 1200, 0, 0};
    FeedbackMenu gross;
    EXPECT_EQ(gross.groesse, TVektor(1152.0f, 720.0f, 0.0f));
}
}
