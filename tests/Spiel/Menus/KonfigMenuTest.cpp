// KonfigMenuTest.cpp -- the options menu's game, graphics and sound pages: every setting reaches its console
// variable or profile value and survives a restart, the graphics are applied together and once and renew the
// renderer at once, the resolution list, the way back, and the language switch.
#include <algorithm>

#include "AufgenommenerRenderer.h"
#include "Grafik/Quarn_NullGeraet.h"
#include "Grafik/Quarn_ZeichenKontext.h"
#include "Grafik/ZeichenKontextZugang.h"
#include "GuiAuswahl.h"
#include "GuiCheckbox.h"
#include "GuiHSchieber.h"
#include "GuiText.h"
#include "Kern/Quarn_Zeit.h"
#include "Konsole/Quarn_Konsole.h"
#include "Konsole/Quarn_KonsolenVariable.h"
#include "LogMitschnitt.h"
#include "MenuTestHilfe.h"
#include "Menus/FeedbackMenu.h"
#include "Menus/HauptMenu.h"
#include "Menus/KonfigMenu.h"
#include "Profil/ProfilOptionen.h"
#include "Profil/ProfilVerwaltung.h"
#include "Sprache/Quarn_Lokalisierung.h"
#include "Steuerung.h"
#include "Tastennamen.h"
#include "TestDatei.h"
#include "Ton/SoundUntermalung.h"
#include "Zeichnen/BildEffektVerwaltung.h"
#include "Zeichnen/Renderer.h"

using namespace Spiel;

namespace
{
class KonfigMenuTest : public MenuTest
{
protected:
    void SetUp() override
    {
        modiVomMonitor = {{1920, 1080, 0, 60}, {1280, 720, 0, 60}, {1920, 1080, 0, 50}, {1440, 900, 0, 60}};
        MenuTest::SetUp();
        Logik::gSoundUntermalung.AktualisiereLautstaerken();
    }
    KonfigMenu* Oeffne(KonfigMenu::Rueckkehr rueckkehr = KonfigMenu::Hauptmenu, unsigned seite = 0)
    {
        auto* menu = new KonfigMenu(rueckkehr, seite);
        Zeige(menu);
        Frame();
        return menu;
    }
    // The control in the labelled row of a page.
    template <class W> W* Element(Gui::Seite* seite, const char* label)
    {
        for (Gui::Basis* zeile : seite->GetKinder())
            if (Gui::VaterBasis* v = zeile->AlsVater(); v && v->GetKinder().size() == 2)
                if (auto* text = dynamic_cast<Gui::Text*>(v->GetKinder()[0]); text && text->text == T(label))
                    if (auto* element = dynamic_cast<W*>(v->GetKinder()[1]))
                        return element;
        ADD_FAILURE() << "no row " << label;
        return nullptr;
    }
    // The game ends and starts again: the configuration file and the profile are written and read back.
    void Neustart()
    {
        gKonsole.SpeichereKonfig();
        online.SetBool(true);
        gKonsole.LadeKonfig(konfigOrdner.pfad, "spiel.cfg");
        profile.StarteVerwaltung();
    }
    float ProfilWert(const char* pfad) { return Logik::AktuellesProfil()->GetFloat(pfad, -1.0f); }

    TestOrdner konfigOrdner;
};

TEST_F(KonfigMenuTest, SpielSeiteAusDemKatalog)
{
    Logik::AktuellesProfil()->GetWerte().Set<float>("schwierigkeit", 3.0f);
    KonfigMenu* menu = Oeffne();
    EXPECT_EQ(menu->stapel->gezeigt, menu->seiteSpiel);
    EXPECT_EQ(dynamic_cast<Gui::Text*>(menu->seiteSpiel->GetKinder()[0])->text, "Game");
    // Without the story finished three difficulties; the stored 3 shows the last one.
    auto* schwer = Element<Gui::Auswahl>(menu->seiteSpiel, "TXT_KONFIG_SPIEL_SCHWIERIGKEIT");
    ASSERT_NE(schwer, nullptr);
    ASSERT_EQ(schwer->optionen.size(), 3u);
    EXPECT_EQ(schwer->optionen[2].text, "Hard");
    EXPECT_EQ(schwer->GetAuswahl(), 2u);
    // Building the page changed nothing.
    EXPECT_EQ(ProfilWert("schwierigkeit"), 3.0f);
    auto* sprachen = Element<Gui::Auswahl>(menu->seiteSpiel, "TXT_KONFIG_SPIEL_SPRACHE");
    // Only the languages with a catalogue: the others would show English under their own names.
    ASSERT_EQ(sprachen->optionen.size(), 2u);
    EXPECT_EQ(sprachen->optionen[0].text, "English");
    EXPECT_EQ(sprachen->optionen[1].text, "Deutsch");
    auto* pfeil = Element<Gui::Auswahl>(menu->seiteSpiel, "TXT_KONFIG_SPIEL_RPFEIL");
    EXPECT_EQ(pfeil->optionen[0].text, "Never");
    EXPECT_EQ(pfeil->GetAuswahl(), 1u);
    EXPECT_EQ(Element<Gui::Checkbox>(menu->seiteSpiel, "TXT_KONFIG_SPIEL_ONLINE")->hinweisText,
              T("TXT_KONFIG_SPIEL_ONLINE_HINWEIS"));

    menu->Schliessen();
    Warte(1.0f);
    Logik::AktuellesProfil()->GetWerte().Set<float>("hatStoryFertig", 1.0f);
    menu = Oeffne();
    EXPECT_EQ(Element<Gui::Auswahl>(menu->seiteSpiel, "TXT_KONFIG_SPIEL_SCHWIERIGKEIT")->optionen.size(), 4u);
}

// Every check box stands beside the label that names it, on each page: a caption of its own would say it twice.
TEST_F(KonfigMenuTest, KaestchenWiederholenIhrLabelNicht)
{
    KonfigMenu* menu = Oeffne();
    const std::vector<Gui::Checkbox*> boxen = Finde<Gui::Checkbox>(*menu);
    EXPECT_GE(boxen.size(), 8u);
    for (const Gui::Checkbox* box : boxen)
        EXPECT_EQ(box->beschriftung, "");
    EXPECT_NE(Element<Gui::Checkbox>(menu->seiteGrafik, "TXT_KONFIG_GRAFIK_VSYNC"), nullptr);
}

TEST_F(KonfigMenuTest, JedeEinstellungUeberlebtDenNeustart)
{
    std::filesystem::create_directories(konfigOrdner.pfad);
    SchreibeTestDatei(konfigOrdner.pfad / "spiel.cfg", "<config />\n");
    gKonsole.LadeKonfig(konfigOrdner.pfad, "spiel.cfg");
    KonfigMenu* menu = Oeffne();
    Gui::Seite* spiel = menu->seiteSpiel;
    Gui::Seite* grafik = menu->seiteGrafik;
    Gui::Seite* ton = menu->seiteSound;
    Element<Gui::Auswahl>(spiel, "TXT_KONFIG_SPIEL_SCHWIERIGKEIT")->SetAuswahl(1);
    Element<Gui::Checkbox>(spiel, "TXT_STORYSTART_TUTORIAL")->SetWert(false);
    Element<Gui::Checkbox>(spiel, "TXT_KONFIG_SPIEL_ONLINE")->SetWert(false);
    Element<Gui::Auswahl>(spiel, "TXT_KONFIG_SPIEL_RPFEIL")->SetAuswahl(2);
    Element<Gui::Checkbox>(grafik, "TXT_KONFIG_GRAFIK_SCHUETTEL")->SetWert(false);
    Element<Gui::HSchieber>(ton, "TXT_KONFIG_SOUND_LAUT_SPRACHE")->SetWert(0.6f);
    Element<Gui::HSchieber>(ton, "TXT_KONFIG_SOUND_LAUT_KRACH")->SetWert(1.0f);
    Element<Gui::HSchieber>(ton, "TXT_KONFIG_SOUND_LAUT_MUSIK")->SetWert(0.6f);
    Element<Gui::Checkbox>(ton, "TXT_KONFIG_SOUND_UNTERTITEL")->SetWert(false);
    // These act at once, apply button or not.
    EXPECT_FALSE(menu->uebernehmenKnopf->aktiv);
    EXPECT_FALSE(online.boolWert);
    EXPECT_EQ(Logik::GetKonfigRuetteln(), 0.0f);
    EXPECT_FLOAT_EQ(Logik::gSoundUntermalung.GetLautstaerke(Logik::SoundUntermalung::Hintergrund), 0.5f);

    // Back writes the profile file.
    Klicke(*FindeKnopf(*menu, T("TXT_MENU_ZURUECK")));
    Warte(1.0f);
    ASSERT_NE(dynamic_cast<HauptMenu*>(Oberste()), nullptr);
    Neustart();
    struct Soll
    {
        const char* pfad;
        float wert;
    } const soll[] = {{"schwierigkeit", 1.0f},
                      {"konfig.tut", 0.0f},
                      {"konfig.pfeil", 2.0f},
                      {"konfig.ruettel", 0.0f},
                      {"konfig.lautstaerkeSprache", 0.6f},
                      {"konfig.lautstaerkeKrach", 0.5f},
                      {"konfig.lautstaerkeHintergrund", 0.5f},
                      {"konfig.lautstaerkeMusik", 0.3f},
                      {"konfig.utitel", 0.0f}};
    for (const Soll& s : soll)
        EXPECT_FLOAT_EQ(ProfilWert(s.pfad), s.wert) << s.pfad;
    EXPECT_FALSE(online.boolWert);
}

TEST_F(KonfigMenuTest, GrafikGesammeltUndEinmalAngewandt)
{
    KonfigMenu* menu = Oeffne(KonfigMenu::Hauptmenu, KonfigMenu::SeiteGrafik);
    EXPECT_EQ(menu->stapel->gezeigt, menu->seiteGrafik);
    // Each size once, in the monitor's order, the current one chosen; the pattern comes from the catalogue.
    std::vector<std::string> texte;
    for (const auto& o : menu->aufloesungWahl->optionen)
        texte.push_back(o.text);
    EXPECT_EQ(texte, (std::vector<std::string>{"1920 x 1080", "1280 x 720", "1440 x 900"}));
    EXPECT_EQ(menu->aufloesungWahl->GetAuswahl(), 2u);
    EXPECT_TRUE(menu->aufloesungWahl->aktiv);

    auto* vsyncBox = Element<Gui::Checkbox>(menu->seiteGrafik, "TXT_KONFIG_GRAFIK_VSYNC");
    auto* vollbildBox = Element<Gui::Checkbox>(menu->seiteGrafik, "TXT_KONFIG_GRAFIK_VOLLBILD");
    auto* schatten = Element<Gui::Auswahl>(menu->seiteGrafik, "TXT_KONFIG_GRAFIK_SCHATTEN");
    auto* licht = Element<Gui::Auswahl>(menu->seiteGrafik, "TXT_KONFIG_GRAFIK_LEUCHT");
    auto* effekt = Element<Gui::Checkbox>(menu->seiteGrafik, "TXT_KONFIG_GRAFIK_POSTFX");
    EXPECT_EQ(schatten->GetAuswahl(), 2u);
    EXPECT_EQ(licht->GetAuswahl(), 2u);
    EXPECT_TRUE(effekt->GetWert());
    EXPECT_FALSE(menu->uebernehmenKnopf->aktiv);
    // Another size and back again still asks for the apply; so does vsync toggled twice.
    menu->aufloesungWahl->SetAuswahl(0);
    menu->aufloesungWahl->SetAuswahl(2);
    EXPECT_TRUE(menu->uebernehmenKnopf->aktiv);
    EXPECT_EQ(menu->gewaehlterModus.breite, 1440);
    menu->aufloesungWahl->SetAuswahl(1);
    vollbildBox->SetWert(!vollbildBox->GetWert());
    schatten->SetAuswahl(0);
    licht->SetAuswahl(1);
    effekt->SetWert(false);
    // Nothing is applied before the apply button, and then only after the fade.
    EXPECT_TRUE(darstellungen.empty());
    EXPECT_EQ(Logik::GetKonfigSchatten(), 2u);
    Klicke(*menu->uebernehmenKnopf);
    EXPECT_TRUE(darstellungen.empty());
    Warte(1.0f);
    ASSERT_EQ(darstellungen.size(), 1u);
    EXPECT_EQ(darstellungen[0].modus, (Quarn_Darstellungsmodus{1280, 720, 0, 0}));
    EXPECT_EQ(darstellungen[0].vollbild, !fullscreen.boolWert);
    EXPECT_EQ(darstellungen[0].vsync, vsync.boolWert);
    EXPECT_EQ(grafikNeu, 1);
    EXPECT_EQ(Logik::GetKonfigSchatten(), 0u);
    EXPECT_EQ(Logik::GetKonfigLicht(), 1u);
    EXPECT_FALSE(Logik::GetKonfigBildeffekt());
    // A fresh options menu on the graphics page follows.
    auto* neu = dynamic_cast<KonfigMenu*>(Oberste());
    ASSERT_NE(neu, nullptr);
    EXPECT_NE(neu, menu);
    EXPECT_EQ(neu->stapel->gezeigt, neu->seiteGrafik);

    // vsync toggled twice: applying changes no display, yet renews the renderer and reopens the page.
    vsyncBox = Element<Gui::Checkbox>(neu->seiteGrafik, "TXT_KONFIG_GRAFIK_VSYNC");
    vsyncBox->SetWert(!vsyncBox->GetWert());
    vsyncBox->SetWert(!vsyncBox->GetWert());
    EXPECT_TRUE(neu->uebernehmenKnopf->aktiv);
    neu->Uebernehmen();
    Warte(1.0f);
    EXPECT_EQ(darstellungen.size(), 1u);
    EXPECT_EQ(grafikNeu, 2);
}

// A window is offered every size from the smallest the pages are made for up to the desktop's, with the window's
// own size among them (also one set by hand) and chosen; full screen offers the monitor's modes instead.
TEST_F(KonfigMenuTest, FensterGroessenBisZumDesktop)
{
    fullscreen.SetBool(false);
    desktopModus = {1280, 720, 0, 60};
    modiVomMonitor = {{1280, 720, 0, 60}, {1024, 768, 0, 60}, {800, 600, 0, 60}, {1176, 664, 0, 60}};
    const auto Texte = [](const Gui::Auswahl& wahl) {
        std::vector<std::string> texte;
        for (const auto& o : wahl.optionen)
            texte.push_back(o.text);
        return texte;
    };
    struct Fall
    {
        Quarn_Darstellungsmodus fenster;
        std::vector<std::string> liste;
        unsigned gewaehlt;
    } const faelle[] = {
        {{960, 540, 0, 0}, {"960 x 540", "1024 x 576", "1152 x 648", "1176 x 664", "1280 x 720"}, 0},
        {{1000, 600, 0, 0}, {"960 x 540", "1000 x 600", "1024 x 576", "1152 x 648", "1176 x 664", "1280 x 720"}, 1},
        {{1280, 720, 0, 0}, {"960 x 540", "1024 x 576", "1152 x 648", "1176 x 664", "1280 x 720"}, 4},
    };
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.fenster.breite);
        gScreen.modus = f.fenster;
        KonfigMenu* menu = Oeffne(KonfigMenu::Hauptmenu, KonfigMenu::SeiteGrafik);
        EXPECT_EQ(Texte(*menu->aufloesungWahl), f.liste);
        EXPECT_EQ(menu->aufloesungWahl->GetAuswahl(), f.gewaehlt);
        EXPECT_TRUE(menu->aufloesungWahl->aktiv);
        EXPECT_FALSE(menu->uebernehmenKnopf->aktiv);
        menu->Schliessen();
        Warte(1.0f);
    }

    // 960 x 540 chosen in a 1280 x 720 window: applied and written at once.
    KonfigMenu* menu = Oeffne(KonfigMenu::Hauptmenu, KonfigMenu::SeiteGrafik);
    menu->aufloesungWahl->SetAuswahl(0);
    EXPECT_TRUE(menu->uebernehmenKnopf->aktiv);
    Klicke(*menu->uebernehmenKnopf);
    Warte(1.0f);
    ASSERT_EQ(darstellungen.size(), 1u);
    EXPECT_EQ(darstellungen[0].modus, (Quarn_Darstellungsmodus{960, 540, 0, 0}));
    EXPECT_FALSE(darstellungen[0].vollbild);
    EXPECT_EQ(einstellungenGeschrieben, 1);

    // Full screen ticked: the monitor's modes, and the chosen size becomes the nearest of them.
    menu = dynamic_cast<KonfigMenu*>(Oberste());
    ASSERT_NE(menu, nullptr);
    gScreen.modus = {960, 540, 0, 0};
    menu->aufloesungWahl->SetAuswahl(0);
    Element<Gui::Checkbox>(menu->seiteGrafik, "TXT_KONFIG_GRAFIK_VOLLBILD")->SetWert(true);
    EXPECT_EQ(Texte(*menu->aufloesungWahl), (std::vector<std::string>{"1280 x 720", "1024 x 768", "1176 x 664"}));
    EXPECT_EQ(menu->aufloesungWahl->GetAuswahl(), 1u);
    EXPECT_EQ(menu->gewaehlterModus, (Quarn_Darstellungsmodus{1024, 768, 0, 0}));
    // And back: the window list again, at the window size nearest to that.
    Element<Gui::Checkbox>(menu->seiteGrafik, "TXT_KONFIG_GRAFIK_VOLLBILD")->SetWert(false);
    EXPECT_EQ(menu->aufloesungWahl->optionen.size(), 5u);
    EXPECT_EQ(menu->aufloesungWahl->optionen[menu->aufloesungWahl->GetAuswahl()].text, "1024 x 576");
    EXPECT_EQ(menu->gewaehlterModus, (Quarn_Darstellungsmodus{1024, 576, 0, 0}));
}

TEST_F(KonfigMenuTest, UebernehmenBautDenRendererSofortNeu)
{
    // The game's own apply service, and what the logic's start-up makes for it: the picture-effect manager and
    // the renderer, here on the recording device.
    Dienste().grafikNeuLaden = vorherDienste.grafikNeuLaden;
    AufgenommenerRenderer grafik(Quarn_Darstellungsmodus{1440, 900, 0, 0});
    const Logik::Renderer& r = *Logik::gRenderer;
    const auto lichtDatei = [&r] {
        return Logik::gBildEffektVerwaltung->GetEintraege().at(size_t(r.lichtEffekt)).pfad.filename().string();
    };
    ASSERT_EQ(r.schattenStufe, 2);
    ASSERT_EQ(lichtDatei(), "Beleuchtung_Indirekt.effekt");

    struct Fall
    {
        unsigned schatten, licht;
        int32_t stufe, karte;
        bool schattenAtlas;
        const char* lichtEffekt;
    } const faelle[] = {
        {0, 0, 0, 1024, false, "Beleuchtung_Minimal.effekt"},
        {3, 1, 3, 2048, true, "Beleuchtung.effekt"},
    };
    KonfigMenu* menu = Oeffne(KonfigMenu::Hauptmenu, KonfigMenu::SeiteGrafik);
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.schatten);
        Element<Gui::Auswahl>(menu->seiteGrafik, "TXT_KONFIG_GRAFIK_SCHATTEN")->SetAuswahl(f.schatten);
        Element<Gui::Auswahl>(menu->seiteGrafik, "TXT_KONFIG_GRAFIK_LEUCHT")->SetAuswahl(f.licht);
        // The pointer comes onto the button from elsewhere, as it does after the choices.
        sys->cursorX = sys->cursorY = 5.0f;
        Frame();
        Klicke(*menu->uebernehmenKnopf);
        Warte(1.0f);
        EXPECT_EQ(r.schattenStufe, f.stufe);
        EXPECT_EQ(r.schattenKarte, f.karte);
        // The menus hold none; a level makes them with the settings.
        EXPECT_EQ(r.schattenAtlas[0].textur, nullptr);
        Logik::gRenderer->BereiteLevel();
        EXPECT_EQ(r.schattenAtlas[0].textur != nullptr, f.schattenAtlas);
        Logik::gRenderer->GibLevelZustandFrei();
        EXPECT_EQ(r.lichtQualitaet, int32_t(f.licht));
        EXPECT_EQ(lichtDatei(), f.lichtEffekt);
        // The options open again on the graphics page; it takes clicks once it has faded in.
        menu = dynamic_cast<KonfigMenu*>(Oberste());
        ASSERT_NE(menu, nullptr);
        Warte(1.0f);
    }
}

TEST_F(KonfigMenuTest, AbbauDerGuiWendetNichtsAn)
{
    // The game ends while the applied options still fade out: nothing is applied during the teardown.
    KonfigMenu* menu = Oeffne(KonfigMenu::Hauptmenu, KonfigMenu::SeiteGrafik);
    menu->aufloesungWahl->SetAuswahl(0);
    menu->Uebernehmen();
    host.reset();
    EXPECT_TRUE(darstellungen.empty());
    EXPECT_EQ(grafikNeu, 0);
    EXPECT_EQ(gGlobaleZeit.AnzahlTimer(), 0u);
}

TEST_F(KonfigMenuTest, ZurueckVerwirftUndOhneMonitorKeineAufloesung)
{
    modiVomMonitor.clear();
    desktopModus = {};
    KonfigMenu* menu = Oeffne(KonfigMenu::Hauptmenu, KonfigMenu::SeiteGrafik);
    EXPECT_TRUE(menu->aufloesungWahl->optionen.empty());
    EXPECT_FALSE(menu->aufloesungWahl->aktiv);
    Element<Gui::Checkbox>(menu->seiteGrafik, "TXT_KONFIG_GRAFIK_POSTFX")->SetWert(false);
    EXPECT_TRUE(menu->uebernehmenKnopf->aktiv);
    Tippe(Orvix::Taste::Escape);
    Warte(1.0f);
    EXPECT_TRUE(darstellungen.empty());
    EXPECT_EQ(grafikNeu, 0);
    EXPECT_TRUE(Logik::GetKonfigBildeffekt());
    EXPECT_NE(dynamic_cast<HauptMenu*>(Oberste()), nullptr);
}

TEST_F(KonfigMenuTest, RueckkehrZiele)
{
    LogMitschnitt log;
    // Without the multiplayer page, back leads to the main menu.
    Dienste().mehrspielerStart = nullptr;
    Oeffne(KonfigMenu::Mehrspieler, KonfigMenu::SeiteSteuerung);
    Tippe(Orvix::Taste::Escape);
    Warte(1.0f);
    EXPECT_NE(dynamic_cast<HauptMenu*>(Oberste()), nullptr);
    EXPECT_NE(std::find_if(log.zeilen.begin(), log.zeilen.end(),
                           [](const std::string& z) { return z.rfind("?Spiel::KonfigMenu::Zurueck()", 0) == 0; }),
              log.zeilen.end());
    Oberste()->Schliessen();
    Warte(1.0f);

    // With it, back leads there; the player count that page sets stays after the options page has gone.
    Dienste().mehrspielerStart = [] {
        gSteuerung.SetMausModus(true, 3);
        return new FeedbackMenu();
    };
    KonfigMenu* menu = Oeffne(KonfigMenu::Mehrspieler, KonfigMenu::SeiteSteuerung);
    EXPECT_EQ(menu->stapel->gezeigt, menu->seiteSteuerung);
    EXPECT_EQ(gSteuerung.GetSpielerAnzahl(), 4);
    menu->Zurueck();
    Warte(1.0f);
    ASSERT_EQ(Seiten().size(), 1u);
    EXPECT_NE(dynamic_cast<FeedbackMenu*>(Oberste()), nullptr);
    EXPECT_EQ(gSteuerung.GetSpielerAnzahl(), 3);

    // From the pause page: back builds a new pause page for the running mode.
    Oberste()->Schliessen();
    Warte(1.0f);
    besitzer->SetzeModus(new LeererModus());
    SpielModus* gesehen = nullptr;
    Dienste().spielPause = [&](SpielModus* modus) {
        gesehen = modus;
        return new HauptMenu();
    };
    Oeffne(KonfigMenu::SpielPause)->Zurueck();
    EXPECT_EQ(gesehen, besitzer->modus);
}

TEST_F(KonfigMenuTest, TesttonHoechstensAlleSechsSekunden)
{
    KonfigMenu* menu = Oeffne(KonfigMenu::Hauptmenu, KonfigMenu::SeiteSound);
    auto* krach = Element<Gui::HSchieber>(menu->seiteSound, "TXT_KONFIG_SOUND_LAUT_KRACH");
    krach->SetWert(0.2f);
    const TZeit erster = menu->naechsterTestton;
    EXPECT_GT(erster, gGlobaleZeit.jetzt);
    for (int i = 0; i < 50; ++i)
    {
        krach->SetWert(0.2f + 0.01f * float(i + 1));
        Frame({}, 0.1f);
    }
    // Moved for five seconds: the test sound was not due again; later it is.
    EXPECT_EQ(menu->naechsterTestton, erster);
    Warte(1.5f);
    krach->SetWert(0.9f);
    EXPECT_GT(menu->naechsterTestton, erster);
    EXPECT_FLOAT_EQ(Logik::gSoundUntermalung.GetLautstaerke(Logik::SoundUntermalung::Krach), 0.45f);
}

TEST_F(KonfigMenuTest, SpracheOhneKatalogBleibtWaehlbarWennSieGilt)
{
    // Spanish has no catalogue: chosen before, it stays in the list behind the two with texts; the entries
    // switch to the languages they name.
    Quarn_Lokalisierung::Wechsle(2);
    KonfigMenu* menu = Oeffne();
    auto* sprachen = Element<Gui::Auswahl>(menu->seiteSpiel, "TXT_KONFIG_SPIEL_SPRACHE");
    ASSERT_EQ(sprachen->optionen.size(), 3u);
    EXPECT_EQ(sprachen->optionen[2].text, "Español");
    EXPECT_EQ(sprachen->GetAuswahl(), 2u);
    sprachen->SetAuswahl(1);
    EXPECT_EQ(Quarn_Lokalisierung::GetIndex(), 1);
    Quarn_Lokalisierung::Wechsle(0);
}

TEST_F(KonfigMenuTest, SprachwechselBautNeuAuf)
{
    KonfigMenu* menu = Oeffne();
    Element<Gui::Auswahl>(menu->seiteSpiel, "TXT_KONFIG_SPIEL_SPRACHE")->SetAuswahl(1);
    EXPECT_EQ(Quarn_Lokalisierung::GetIndex(), 1);
    EXPECT_EQ(sprache.intWert, 1);
    EXPECT_EQ(fontsNeu, 1);
    EXPECT_FALSE(menu->sichtbar);
    auto* neu = dynamic_cast<KonfigMenu*>(Oberste());
    ASSERT_NE(neu, menu);
    ASSERT_NE(neu, nullptr);
    EXPECT_EQ(neu->stapel->gezeigt, neu->seiteSpiel);
    EXPECT_EQ(dynamic_cast<Gui::Text*>(neu->seiteSpiel->GetKinder()[0])->text, "Spiel");
    EXPECT_NE(FindeKnopf(*neu, "Zurück"), nullptr);
}
}
