// KampagneSeitenTest.cpp -- the campaign's pages on their widget trees: story start, pause, game over, story end,
// level end and the weapon upgrades, with the values each reads and writes.
#include "KampagneMenuTestHilfe.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <future>
#include <thread>

#include "Bild/TBereich.h"
#include "Grafik/Quarn_Screen3D.h"
#include "Kern/Quarn_NullProbelauf.h"
#include "Konsole/Quarn_KonsolenVariable.h"
#include "Logik.h"
#include "Menus/FeedbackMenu.h"
#include "Menus/HauptMenu.h"
#include "Menus/KonfigMenu.h"
#include "Menus/LadenMenu.h"
#include "Menus/LaufSteuerungFrageMenu.h"
#include "Menus/LevelAbschlussDialog.h"
#include "Menus/SkriptGestopptMenu.h"
#include "Menus/SpeichernMenu.h"
#include "Menus/SpielPauseMenu.h"
#include "Menus/SpielVorbeiMenu.h"
#include "Menus/StoryEndeMenu.h"
#include "Menus/StoryStartMenu.h"
#include "Menus/WaffenAusbauDialog.h"
#include "Modi/KampagneStatistik.h"
#include "OnlineAufrufe.h"
#include "OnlineDienst.h"
#include "Profil/ProfilVerwaltung.h"
#include "Skript/SkriptHelfer.h"
#include "Sprache/Quarn_Lokalisierung.h"
#include "Steuerung.h"
#include "Tastennamen.h"
#include "TextFormat.h"
#include "Welt/PunkteZaehler.h"

namespace
{
using Spiel::BasisMenu;
using SH = Logik::SkriptHelfer;

class KampagneSeiten : public KampagneMenuTest
{
protected:
    template <class Seite> Seite* Oben() { return dynamic_cast<Seite*>(Oberste()); }
    Logik::Profil& Profil() { return *Logik::AktuellesProfil(); }
    std::vector<std::string> Beschriftungen(Gui::Basis& seite)
    {
        std::vector<std::string> texte;
        for (Gui::Button* b : Finde<Gui::Button>(seite))
            texte.push_back(b->beschriftung);
        return texte;
    }
};

// --- the campaign asks for its pages through the menu services ---

TEST_F(KampagneSeiten, KampagneZeigtDieEchtenSeiten)
{
    NimmMenuBilder();
    struct Fall
    {
        const char* name;
        std::function<void(Spiel::KampagneModus&)> ausloeser;
        std::function<bool(BasisMenu*)> erwartet;
    } const faelle[] = {
        {"pause", [](Spiel::KampagneModus& k) { k.SetPausiert(true); },
         [](BasisMenu* s) { return dynamic_cast<Spiel::SpielPauseMenu*>(s) != nullptr; }},
        {"waffen", [](Spiel::KampagneModus& k) { k.OeffneDialog("waffen"); },
         [](BasisMenu* s) { return dynamic_cast<Spiel::WaffenAusbauDialog*>(s) != nullptr; }},
        {"abschluss", [](Spiel::KampagneModus& k) { k.OeffneDialog("abschluss"); },
         [](BasisMenu* s) { return dynamic_cast<Spiel::LevelAbschlussDialog*>(s) != nullptr; }},
        {"spielvorbei",
         [this](Spiel::KampagneModus& k) {
             Spieler()->SetGesundheit(0.0f);
             k.Bewege();
             Warte(2.5f);
             k.Bewege();
         },
         [](BasisMenu* s) { return dynamic_cast<Spiel::SpielVorbeiMenu*>(s) != nullptr; }},
        {"storyende", [](Spiel::KampagneModus& k) { k.StarteLevel(7, false); },
         [](BasisMenu* s) { return dynamic_cast<Spiel::StoryEndeMenu*>(s) != nullptr; }},
        {"skriptgestoppt", [](Spiel::KampagneModus& k) { k.GetWelt()->signale.DauerSkriptGestoppt(); },
         [](BasisMenu* s) { return dynamic_cast<Spiel::SkriptGestopptMenu*>(s) != nullptr; }},
    };
    for (const Fall& f : faelle)
    {
        Spiel::KampagneModus& k = StarteKampagne();
        f.ausloeser(k);
        Frame();
        EXPECT_TRUE(f.erwartet(Oberste())) << f.name;
        for (BasisMenu* s : Seiten())
            s->Schliessen();
        Warte(1.0f);
    }
}

// --- story start ---

// The end of a story level as the shipped levels make it: the level-end page, the shop over it and the movement
// question on top. The pages close from the top, and the world waits until the last one is gone.
TEST_F(KampagneSeiten, LevelEndeMitLadenUndLaufFrage)
{
    Spiel::KampagneModus& k = StarteKampagne();
    k.WechsleWelt(1, false);
    k.OeffneDialog("waffen");
    k.OeffneDialog("steuerabfrage");
    Frame();
    const std::vector<BasisMenu*> seiten = Seiten();
    ASSERT_EQ(seiten.size(), 3u);
    EXPECT_NE(dynamic_cast<Spiel::LevelAbschlussDialog*>(seiten[0]), nullptr);
    EXPECT_NE(dynamic_cast<Spiel::WaffenAusbauDialog*>(seiten[1]), nullptr);
    EXPECT_NE(dynamic_cast<Spiel::LaufSteuerungFrageMenu*>(seiten[2]), nullptr);
    for (size_t offen = 3; offen > 1; --offen)
    {
        Oberste()->Schliessen();
        Warte(1.0f);
        EXPECT_EQ(Seiten().size(), offen - 1);
        EXPECT_TRUE(k.GetWelt()->IstPausiert()) << offen - 1 << " pages open";
    }
    EXPECT_NE(Oben<Spiel::LevelAbschlussDialog>(), nullptr);
}

// The movement question answers the back key as its done button, also with the focus nowhere (the pointer rested
// beside every control); the choice made stays.
TEST_F(KampagneSeiten, LaufFrageSchliesstMitEscape)
{
    for (const bool fokusWeg : {false, true})
    {
        Spiel::KampagneModus& k = StarteKampagne();
        k.OeffneDialog("steuerabfrage");
        auto* frage = Oben<Spiel::LaufSteuerungFrageMenu>();
        ASSERT_NE(frage, nullptr);
        frage->Gewaehlt(1);
        ASSERT_TRUE(gSteuerung.GetNachBlick(0));
        if (fokusWeg)
            Ober().SetFokus(nullptr);
        Tippe(Orvix::Taste::Escape);
        EXPECT_TRUE(frage->IstGeschlossen()) << fokusWeg;
        EXPECT_TRUE(gSteuerung.GetNachBlick(0)) << fokusWeg;
        gSteuerung.SetNachBlick(0, false);
        Warte(1.0f);
        EXPECT_TRUE(Seiten().empty()) << fokusWeg;
    }
}

// Every level-end page offers the main menu. A level that ended itself at once (before a second had passed), into
// itself, would end so again on retry or continue: its page offers neither, and its back key leads out. One that ended
// at once into another level still goes on; a level played a while, or loaded from a save game, has the page as ever.
TEST_F(KampagneSeiten, LevelEndeFuehrtInsHauptmenu)
{
    struct Fall
    {
        const char* name;
        float gespielt;
        uint32_t ziel;
        bool spielstand, nochmal, weiter, zurueckFuehrtHinaus;
    } const faelle[] = {{"played", 1.5f, 1, false, true, true, false},
                        {"at once into itself", 0.0f, 0, false, false, false, true},
                        {"at once into the next", 0.0f, 1, false, false, true, true},
                        // A retry starts the level from its beginning, not where the save game stood.
                        {"at once from a save game", 0.0f, 0, true, true, true, false}};
    for (const Fall& f : faelle)
    {
        Spiel::KampagneModus& k = StarteKampagne();
        if (f.spielstand)
        {
            Warte(1.5f);
            Speichere("am Ausgang");
            ASSERT_TRUE(k.LadeSpielstand("am Ausgang")) << f.name;
        }
        Warte(f.gespielt);
        k.WechsleWelt(f.ziel, false);
        auto* ende = Oben<Spiel::LevelAbschlussDialog>();
        ASSERT_NE(ende, nullptr) << f.name;
        EXPECT_EQ(k.SofortBeendet(), f.zurueckFuehrtHinaus) << f.name;
        EXPECT_EQ(ende->nochmalKnopf->IstAktiv(), f.nochmal) << f.name;
        EXPECT_EQ(ende->weiterKnopf->IstAktiv(), f.weiter) << f.name;
        EXPECT_EQ(ende->weiterKnopf->GetTaste(), f.weiter ? Gui::TASTE_MAUS1 : Gui::TASTE_KEINE) << f.name;
        EXPECT_EQ(Ober().fokusElement, f.weiter ? ende->weiterKnopf : ende->hauptmenuKnopf) << f.name;
        EXPECT_EQ(Beschriftungen(*ende),
                  (std::vector<std::string>{T("TXT_DEATHMATCHPAUSE_NOCHMAL"), T("TXT_MENU_ZURUECKZUMHAUPTMENU"),
                                            T("TXT_MENU_WEITER")}))
            << f.name;
        // A disabled button's click, from a stray hotkey or elsewhere, does nothing.
        if (!f.nochmal)
            ende->Nochmal();
        if (!f.weiter)
            ende->Weiter();
        EXPECT_FALSE(ende->IstGeschlossen()) << f.name;
        // The back key leads out of a level that ended at once; elsewhere the button does.
        Tippe(Orvix::Taste::Escape);
        EXPECT_EQ(ende->IstGeschlossen(), f.zurueckFuehrtHinaus) << f.name;
        if (!ende->IstGeschlossen())
            Klicke(*ende->hauptmenuKnopf);
        EXPECT_TRUE(ende->IstGeschlossen()) << f.name;
        EXPECT_EQ(besitzer->modus, nullptr) << f.name;
        EXPECT_NE(Oben<Spiel::HauptMenu>(), nullptr) << f.name;
        for (BasisMenu* s : Seiten())
            s->Schliessen();
        Warte(1.0f);
    }
}

TEST_F(KampagneSeiten, StoryStartZeigtSchwierigkeitenUndSperrtDieLetzteOhneFertigeStory)
{
    for (float fertig : {0.0f, 1.0f})
    {
        Profil().GetWerte().Set<float>("hatStoryFertig", fertig);
        Zeige(new Spiel::StoryStartMenu());
        auto* seite = Oben<Spiel::StoryStartMenu>();
        EXPECT_EQ(Beschriftungen(*seite),
                  (std::vector<std::string>{T("TXT_STORYSTART_SCHWER1_NAME"), T("TXT_STORYSTART_SCHWER2_NAME"),
                                            T("TXT_STORYSTART_SCHWER3_NAME"), T("TXT_STORYSTART_SCHWER4_NAME"),
                                            T("TXT_MENU_ZURUECK")}));
        EXPECT_EQ(seite->knoepfe[3]->IstAktiv(), fertig > 0.0f);
        EXPECT_EQ(Ober().fokusElement, seite->knoepfe[1]);
        EXPECT_EQ(seite->beschreibung->text, T("TXT_STORYSTART_SCHWER2_TEXT"));
        // A disabled difficulty cannot start.
        if (fertig == 0.0f)
        {
            seite->Starte(3);
            EXPECT_EQ(seite->schwierigkeit, -1);
        }
        seite->Zurueck();
        Warte(1.0f);
        ASSERT_TRUE(Oben<Spiel::HauptMenu>());
        Oberste()->Schliessen();
        Warte(1.0f);
    }
    EXPECT_FALSE(besitzer->modus);
}

TEST_F(KampagneSeiten, StoryStartSpeichertWahlUndStartetNachDemAusblenden)
{
    Profil().GetWerte().Set<float>("schwierigkeit", 0.0f);
    Zeige(new Spiel::StoryStartMenu());
    auto* seite = Oben<Spiel::StoryStartMenu>();
    EXPECT_TRUE(seite->tutorialBox->GetWert());
    seite->tutorialBox->SetWert(false);
    seite->Starte(2);
    EXPECT_FALSE(besitzer->modus);
    EXPECT_EQ(Profil().GetFloat("konfig.tut", 1.0f), 1.0f) << "stored only after the fade";
    Warte(1.0f);
    ASSERT_TRUE(Kampagne());
    EXPECT_TRUE(Spieler());
    EXPECT_EQ(SH::GetSchwierigkeit(), 2u);
    EXPECT_EQ(Profil().GetFloat("konfig.tut", 1.0f), 0.0f);
}

TEST_F(KampagneSeiten, StoryStartZurueckLaesstProfilUnberuehrt)
{
    Profil().GetWerte().Set<float>("schwierigkeit", 1.0f);
    Zeige(new Spiel::StoryStartMenu());
    auto* seite = Oben<Spiel::StoryStartMenu>();
    seite->tutorialBox->SetWert(false);
    seite->Zurueck();
    Warte(1.0f);
    EXPECT_EQ(SH::GetSchwierigkeit(), 1u);
    EXPECT_EQ(Profil().GetFloat("konfig.tut", 7.0f), 7.0f);
    EXPECT_FALSE(besitzer->modus);
}

// --- pause ---

TEST_F(KampagneSeiten, PauseKnoepfeUndSpeichernNurMitLebendemSpieler)
{
    StarteKampagne();
    for (float gesundheit : {10.0f, 0.0f})
    {
        Spieler()->SetGesundheit(gesundheit);
        Zeige(new Spiel::SpielPauseMenu(Kampagne()));
        auto* seite = Oben<Spiel::SpielPauseMenu>();
        EXPECT_EQ(Beschriftungen(*seite),
                  (std::vector<std::string>{T("TXT_MENU_WEITER"), T("TXT_MENU_SPEICHERN"), T("TXT_MENU_LADEN"),
                                            T("TXT_MENU_OPTIONEN"), T("TXT_MENU_FEEDBACK"),
                                            T("TXT_MENU_ZURUECKZUMHAUPTMENU")}));
        EXPECT_EQ(seite->speichernKnopf->IstAktiv(), gesundheit > 0.0f) << gesundheit;
        seite->Speichern();
        EXPECT_EQ(Oberste() != seite, gesundheit > 0.0f) << gesundheit;
        Oberste()->Schliessen();
        seite->Schliessen();
        Warte(1.0f);
    }
}

TEST_F(KampagneSeiten, PauseFuehrtZuDenSeitenUndZurueck)
{
    StarteKampagne();
    struct Fall
    {
        void (Spiel::SpielPauseMenu::*knopf)();
        bool bleibt;
        std::function<bool(BasisMenu*)> erwartet;
    } const faelle[] = {
        {&Spiel::SpielPauseMenu::Speichern, false, [](BasisMenu* s) { return dynamic_cast<Spiel::SpeichernMenu*>(s); }},
        {&Spiel::SpielPauseMenu::Laden, false,
         [](BasisMenu* s) {
             auto* l = dynamic_cast<Spiel::LadenMenu*>(s);
             return l && l->herkunft == Spiel::LadenMenu::AusPause;
         }},
        {&Spiel::SpielPauseMenu::Optionen, false, [](BasisMenu* s) { return dynamic_cast<Spiel::KonfigMenu*>(s); }},
        {&Spiel::SpielPauseMenu::Feedback, true, [](BasisMenu* s) { return dynamic_cast<Spiel::FeedbackMenu*>(s); }},
    };
    for (const Fall& f : faelle)
    {
        Zeige(new Spiel::SpielPauseMenu(Kampagne()));
        auto* pause = Oben<Spiel::SpielPauseMenu>();
        (pause->*f.knopf)();
        EXPECT_TRUE(f.erwartet(Oberste()));
        EXPECT_EQ(pause->IstGeschlossen(), !f.bleibt);
        // Every way back leads to a pause page for the same campaign again.
        if (auto* s = dynamic_cast<Spiel::SpeichernMenu*>(Oberste()))
            s->Zurueck();
        else if (auto* l = dynamic_cast<Spiel::LadenMenu*>(Oberste()))
            l->Zurueck();
        else if (auto* k = dynamic_cast<Spiel::KonfigMenu*>(Oberste()))
        {
            Spiel::Dienste().spielPause = [](Spiel::SpielModus* m) -> BasisMenu* {
                return new Spiel::SpielPauseMenu(dynamic_cast<Spiel::KampagneModus*>(m));
            };
            k->Zurueck();
        }
        else
            Oberste()->Schliessen();
        Warte(1.0f);
        auto* wieder = Oben<Spiel::SpielPauseMenu>();
        ASSERT_TRUE(wieder);
        EXPECT_EQ(wieder->modus, Kampagne());
        EXPECT_EQ(wieder == pause, f.bleibt);
        wieder->Schliessen();
        Warte(1.0f);
    }
}

TEST_F(KampagneSeiten, PauseWeiterHebtPauseAufHauptmenuBeendetOhneSpeichern)
{
    Spiel::KampagneModus& k = StarteKampagne();
    k.SetAktiv(false);
    k.SetPausiert(true);
    Zeige(new Spiel::SpielPauseMenu(&k));
    Oben<Spiel::SpielPauseMenu>()->Weiter();
    EXPECT_FALSE(k.pausiert);

    Zeige(new Spiel::SpielPauseMenu(Kampagne()));
    Oben<Spiel::SpielPauseMenu>()->Hauptmenu();
    EXPECT_FALSE(besitzer->modus);
    EXPECT_TRUE(Oben<Spiel::HauptMenu>());
    EXPECT_TRUE(Profil().ListeSpielstaende().empty());
}

// --- a stopped level script ---

// The page names the level and says why it may not end; the player plays on in the same level, or leaves it.
TEST_F(KampagneSeiten, GestopptesSkriptWeiterOderHauptmenu)
{
    Spiel::KampagneModus& k = StarteKampagne();
    const Logik::Welt* welt = k.GetWelt();
    welt->signale.DauerSkriptGestoppt();
    auto* seite = Oben<Spiel::SkriptGestopptMenu>();
    ASSERT_TRUE(seite);
    const auto texte = Finde<Gui::Text>(*seite);
    ASSERT_FALSE(texte.empty());
    EXPECT_EQ(texte[0]->text, Spiel::FormatiereUebersetzt("TXT_SKRIPTGESTOPPT_TEXT", "story_00.lvl"));
    EXPECT_EQ(Beschriftungen(*seite),
              (std::vector<std::string>{T("TXT_MENU_WEITER"), T("TXT_MENU_ZURUECKZUMHAUPTMENU")}));
    EXPECT_TRUE(welt->IstPausiert());
    seite->Weiter();
    Warte(1.0f);
    EXPECT_FALSE(Oben<Spiel::SkriptGestopptMenu>());
    EXPECT_EQ(k.GetWelt(), welt);
    // The application makes the mode active again once the last page is gone, and the world runs on.
    k.SetAktiv(true);
    EXPECT_FALSE(welt->IstPausiert());
    // Once per level: a second stopped script in it shows nothing new.
    welt->signale.DauerSkriptGestoppt();
    EXPECT_FALSE(Oben<Spiel::SkriptGestopptMenu>());

    Zeige(new Spiel::SkriptGestopptMenu("story_00.lvl"));
    Oben<Spiel::SkriptGestopptMenu>()->Hauptmenu();
    EXPECT_FALSE(besitzer->modus);
    EXPECT_TRUE(Oben<Spiel::HauptMenu>());
}

// Scripts built with no copy to try them first: the same page, saying that the level's scripts run unguarded.
TEST_F(KampagneSeiten, UngepruefteSkripteZeigenDieSeite)
{
    Spiel::KampagneModus& k = StarteKampagne();
    Quarn_NullProbelauf ohne;
    ohne.antwort.emplace().ende = Quarn_Probelauf::Ende::NichtGestartet;
    Quarn_Probelauf& echt = Probelauf();
    SetProbelauf(&ohne);
    (new Logik::BasisObjekt(k.GetWelt(), Logik::Objekt_IstAllzeitAktiv))->SetDauerSkript("return 0.25f;");
    SetProbelauf(&echt);
    ASSERT_GE(ohne.laeufe, 2);
    k.Bewege();
    auto* seite = Oben<Spiel::SkriptGestopptMenu>();
    ASSERT_TRUE(seite);
    const auto texte = Finde<Gui::Text>(*seite);
    ASSERT_FALSE(texte.empty());
    EXPECT_EQ(texte[0]->text, Spiel::FormatiereUebersetzt("TXT_SKRIPTUNGEPRUEFT_TEXT", "story_00.lvl"));
    EXPECT_TRUE(k.GetWelt()->IstPausiert());
}

// --- game over ---

TEST_F(KampagneSeiten, SpielVorbeiTippsWechselnReihum)
{
    StarteKampagne();
    Spiel::SpielVorbeiMenu::tippNummer = 0;
    const int tipps[] = {1, 2, 3, 4, 5, 1};
    for (int tipp : tipps)
    {
        Zeige(new Spiel::SpielVorbeiMenu(Kampagne()));
        auto* seite = Oben<Spiel::SpielVorbeiMenu>();
        const auto texte = Finde<Gui::Text>(*seite);
        ASSERT_FALSE(texte.empty());
        EXPECT_EQ(texte[0]->text,
                  T("TXT_SPIELVORBEI_GAMEOVER") + "\n\n" + T("TXT_SPIELVORBEI_TIPP" + std::to_string(tipp)));
        // Through the load page and back: a new page, the next tip.
        seite->ManuellLaden();
        Oben<Spiel::LadenMenu>()->Zurueck();
        Warte(1.0f);
        Oberste()->Schliessen();
        Warte(1.0f);
        Spiel::SpielVorbeiMenu::tippNummer = unsigned(tipp) % 5;
    }
}

TEST_F(KampagneSeiten, SpielVorbeiLaedtDenNeuestenOhneSpielstandGesperrt)
{
    StarteKampagne();
    Zeige(new Spiel::SpielVorbeiMenu(Kampagne()));
    auto* ohne = Oben<Spiel::SpielVorbeiMenu>();
    EXPECT_FALSE(ohne->autoLadenKnopf->IstAktiv());
    EXPECT_EQ(ohne->autoLadenKnopf->GetTaste(), Gui::TASTE_LINKS);
    ohne->AutoLaden();
    EXPECT_FALSE(ohne->IstGeschlossen());
    ohne->Schliessen();
    Warte(1.0f);

    Spieler()->SetPosition(TVektor(3, 3, 0));
    Speichere("alt");
    Spieler()->SetPosition(TVektor(9, 9, 0));
    Speichere("_quicksave1");
    Spieler()->SetPosition(TVektor(1, 1, 0));
    Zeige(new Spiel::SpielVorbeiMenu(Kampagne()));
    auto* seite = Oben<Spiel::SpielVorbeiMenu>();
    EXPECT_TRUE(seite->autoLadenKnopf->IstAktiv());
    EXPECT_EQ(Ober().fokusElement, seite->autoLadenKnopf);
    seite->AutoLaden();
    EXPECT_TRUE(seite->IstGeschlossen());
    EXPECT_EQ(Spieler()->GetPosition(), TVektor(9, 9, 0));
    Warte(1.0f);

    Zeige(new Spiel::SpielVorbeiMenu(Kampagne()));
    Oben<Spiel::SpielVorbeiMenu>()->Hauptmenu();
    EXPECT_FALSE(besitzer->modus);
    EXPECT_TRUE(Oben<Spiel::HauptMenu>());
}

// --- story end ---

TEST_F(KampagneSeiten, StoryEndeStatistik)
{
    struct Fall
    {
        uint32_t zeit, lauf, stufe, geld, geldstart;
        const char *zeitText, *laufText, *verdient;
    } const faelle[] = {{3725, 1000, 4, 100, 125, "1:02:05", "1.50", "17825$"},
                        {90061, 0, 0, 40, 0, "25:01:01", "0.00", "40$"}};
    for (const Fall& f : faelle)
    {
        Spiel::SetzeStatistik("stats.zeit", f.zeit);
        Spiel::SetzeStatistik("stats.lauf", f.lauf);
        Spiel::SetzeStatistik("stats.geldstart", f.geldstart);
        Spiel::SetzeStatistik("stats.tode", 3);
        Spiel::SetzeStatistik("stats.geldnoe", 77);
        for (uint32_t w = 0; w < 7; ++w)
            SH::SetWaffenstufe(w, f.stufe);
        SH::SetGeld(f.geld);
        const std::string km = T("TXT_STORYENDE_STAT_KM");
        EXPECT_EQ(Spiel::StoryEndeMenu::StatistikWerte(),
                  std::string(f.zeitText) + "\n0\n0\n" + f.laufText + km + "\n3\n0\n0\n" + f.verdient + "\n77$\n");
    }
    // German writes its decimal comma.
    Spiel::SetzeStatistik("stats.lauf", 73);
    Quarn_Lokalisierung::Wechsle(1);
    const std::string werte = Spiel::StoryEndeMenu::StatistikWerte();
    Quarn_Lokalisierung::Wechsle(0);
    EXPECT_NE(werte.find("\n0,11 km\n"), std::string::npos) << werte;
}

TEST_F(KampagneSeiten, StoryEndeGroesseKnoepfeUndOhneStatistik)
{
    gScreen.modus = {1280, 720, 0, 0};
    SH::SetGeld(0);
    for (uint32_t w = 0; w < 7; ++w)
        SH::SetWaffenstufe(w, 0);
    Zeige(new Spiel::StoryEndeMenu());
    auto* seite = Oben<Spiel::StoryEndeMenu>();
    EXPECT_EQ(seite->groesse, TVektor(1024, 720, 0));
    EXPECT_FLOAT_EQ(seite->werte->groesse.x, 460.8f);
    EXPECT_FLOAT_EQ(seite->werte->groesse.y, 288.0f);
    const std::string km = T("TXT_STORYENDE_STAT_KM");
    EXPECT_EQ(seite->werte->text, "0:00:00\n0\n0\n0.00" + km + "\n0\n0\n0\n0$\n0$\n");
    EXPECT_EQ(Beschriftungen(*seite),
              (std::vector<std::string>{T("TXT_MENU_FEEDBACK"), T("TXT_MEHRSPIELER_MODUS_SURVIVAL"),
                                        T("TXT_MENU_ZURUECKZUMHAUPTMENU")}));
    seite->Feedback();
    EXPECT_TRUE(Oben<Spiel::FeedbackMenu>());
    EXPECT_FALSE(seite->IstGeschlossen());
    Oberste()->Schliessen();
    Warte(1.0f);
    seite->Hauptmenu();
    EXPECT_TRUE(Oben<Spiel::HauptMenu>());
    EXPECT_FALSE(besitzer->modus);
}

// --- level end ---

TEST(LevelAbschluss, LevelSchluesselUndAnzeigeName)
{
    using D = Spiel::LevelAbschlussDialog;
    EXPECT_EQ(D::LevelSchluessel("TXT_LEVEL_KIRCHE_NAME"), "level_kirche");
    EXPECT_EQ(D::LevelSchluessel("Story_Zwei"), "story_zwei");
    EXPECT_EQ(D::LevelSchluessel("txt_a_name_b"), "txt_a");
    EXPECT_EQ(D::LevelSchluessel("TXT_"), "");
    EXPECT_EQ(D::AnzeigeName("(3.1)  Die Kirche"), "Die Kirche");
    EXPECT_EQ(D::AnzeigeName("Ohne Nummer"), "Ohne Nummer");
    EXPECT_EQ(D::AnzeigeName("("), "");
}

TEST_F(KampagneSeiten, LevelAbschlussRekordStatistikUndBestenliste)
{
    online.SetBool(true);
    // What the task saw; shared, as the task runs on a thread of its own.
    struct Aufruf
    {
        std::string brett;
        int64_t punkte = -1;
    };
    auto aufruf = std::make_shared<Aufruf>();
    Spiel::Dienste().levelBestenliste = [aufruf](const std::string& b, int64_t punkte, unsigned anzahl) {
        aufruf->brett = b;
        aufruf->punkte = punkte;
        EXPECT_EQ(anzahl, 10u);
        const std::string ich = Logik::AktuellesProfil()->GetName();
        return std::vector<Spiel::BestenlistenEintrag>{{1, "a", 900},
                                                       {2, "b", 800},
                                                       {3, "c", 700},
                                                       {57, ich, 10},
                                                       {58, "e", 9}};
    };
    Spiel::KampagneModus& k = StarteKampagne();
    Logik::Welt* welt = k.GetWelt();
    welt->karte.GetZelle(1, 1).tile[0] = 559;
    welt->karte.GetZelle(1, 1).tile[3] = 560;
    welt->karte.GetZelle(4, 2).tile[7] = 561;
    Logik::PunkteZaehler& z = welt->punkteZaehler[0];
    z.punkte = 250;
    z.abschuesse = 4;
    Profil().GetWerte().Set<unsigned int>("story.level_story_00", 200);
    SH::SetSchwierigkeit(2);
    Spiel::SetzeStatistik(Spiel::LevelZeitSchluessel(0), 3725);

    Zeige(new Spiel::LevelAbschlussDialog(&k, welt));
    auto* d = Oben<Spiel::LevelAbschlussDialog>();
    EXPECT_EQ(d->groesse, TVektor(991, 503, 0));
    // Continue has the focus and takes every primary click that the focused element leaves.
    Gui::Button* weiter = FindeKnopf(*d, T("TXT_MENU_WEITER"));
    ASSERT_TRUE(weiter);
    EXPECT_EQ(weiter->GetTaste(), Gui::TASTE_MAUS1);
    EXPECT_EQ(Ober().fokusElement, weiter);
    EXPECT_EQ(Profil().GetUInt("story.level_story_00", 0), 250u);
    // Under its label "Previous record" the line shows the record this play beat, not the points just made.
    EXPECT_EQ(d->rekord, 200u);
    std::vector<std::string> werte;
    for (Gui::Text* t : d->werte)
        werte.push_back(t->text);
    EXPECT_EQ(werte, (std::vector<std::string>{T("TXT_STORYSTART_SCHWER3_NAME"), "62:05", "250", "200", "x0", "4/4",
                                               "0$/75$", "-", "-", "-"}));
    // The poll takes the result on the engine clock once the task is done: within its interval of 0.1 s, which the
    // sixth frame of 0.02 s passes (a task done before the page's first poll was taken by that poll).
    if (d->bestenliste.valid())
        d->bestenliste.wait();
    for (int i = 0; i < 6 && d->bestenliste.valid(); ++i)
        Frame();
    EXPECT_FALSE(d->bestenliste.valid()) << "the poll did not take the finished task's result";
    EXPECT_EQ(aufruf->brett, "level_story_00");
    EXPECT_EQ(aufruf->punkte, 250);
    std::vector<std::string> raenge;
    for (int r = 1; r < d->tabelle->GetZeilenAnzahl(); ++r)
        raenge.push_back(d->tabelle->GetZelle(0, r)->text);
    EXPECT_EQ(raenge, (std::vector<std::string>{"1", "2", "3", "", "57", "58"}));
    EXPECT_FLOAT_EQ(d->tabelle->zeilen[4].nennGroesse, 12.0f);
    TAlphaFarbe eigene, fremde;
    eigene = d->tabelle->zeilen[5].werte.Get<TAlphaFarbe>("farbe", TAlphaFarbe());
    fremde = d->tabelle->zeilen[6].werte.Get<TAlphaFarbe>("farbe", TAlphaFarbe());
    EXPECT_EQ(eigene, TAlphaFarbe(1.5f, 1.5f, 1.0f, 1.0f));
    EXPECT_EQ(fremde, TAlphaFarbe(1.0f, 1.0f, 1.0f, 1.0f));

    // Equal points leave the record; continue asks the mode for the next level at once.
    d->Weiter();
    EXPECT_TRUE(k.levelWechsel);
    Warte(1.0f);
    Profil().GetWerte().Set<unsigned int>("story.level_story_00", 250);
    online.SetBool(false);
    Zeige(new Spiel::LevelAbschlussDialog(&k, welt));
    d = Oben<Spiel::LevelAbschlussDialog>();
    EXPECT_EQ(d->werte[3]->text, "250") << "an equalled record";
    EXPECT_EQ(d->tabelle->GetZelle(1, 1)->text, T("TXT_ARCADESURVIVAL_ONLINE_AUS"));
    EXPECT_EQ(d->tabelle->GetZeilenAnzahl(), 2);
    Logik::SkriptHelfer::SetGeld(50);
    k.startGeld = 10;
    d->Nochmal();
    EXPECT_EQ(SH::GetGeld(), 10u) << "the retry gives the level's start money back";
}

TEST_F(KampagneSeiten, LevelAbschlussWartetBeimSchliessenMitLaufenderPumpe)
{
    // A leaderboard request whose answer comes through the online services' pump on the main thread, as the
    // service's call results do.
    // Whether the answer came, or the request gave up waiting for it: a pump that stood still shows as the latter,
    // on a machine of any speed.
    auto beantwortet = std::make_shared<std::atomic<int>>(-1);
    online.SetBool(true);
    Spiel::Dienste().levelBestenliste = [beantwortet](const std::string&, int64_t, unsigned) {
        auto antwort = std::make_shared<std::promise<void>>();
        OnlineAufrufe* aufrufe = OnlineDienst::Aufrufe();
        const OnlineAufrufNummer nr = aufrufe->Starte([] { return OnlineAufrufErgebnis{}; });
        aufrufe->Registriere(nr, [antwort](const OnlineAufrufErgebnis&) { antwort->set_value(); });
        *beantwortet = antwort->get_future().wait_for(std::chrono::seconds(60)) == std::future_status::ready;
        return std::vector<Spiel::BestenlistenEintrag>{};
    };
    Spiel::KampagneModus& k = StarteKampagne();
    Zeige(new Spiel::LevelAbschlussDialog(&k, k.GetWelt()));
    // Closed before the poll ever ran: the destructor waits for the task, pumping, so the task gets its answer.
    Oberste()->Schliessen();
    Warte(1.0f);
    EXPECT_TRUE(Seiten().empty());
    EXPECT_EQ(beantwortet->load(), 1);
}

// --- weapon upgrades ---

class WaffenAusbau : public KampagneSeiten
{
protected:
    void SetUp() override
    {
        KampagneSeiten::SetUp();
        NimmMenuBilder();
        StarteKampagne();
        marke.LadeBildAusDatei(Logik::gDatenVerzeichnis + "waff_plusklein.png");
        markeGross.LadeBildAusDatei(Logik::gDatenVerzeichnis + "waff_plusgross.png");
    }
    Spiel::WaffenAusbauDialog* Oeffne()
    {
        Zeige(new Spiel::WaffenAusbauDialog(Spieler()));
        return Oben<Spiel::WaffenAusbauDialog>();
    }
    // The number of level marks in a weapon's icon: mark m covers x = 95 - m mw .. 95 - (m-1) mw - 1.
    int Marken(const Quarn_Bild& symbol)
    {
        TBereich b;
        symbol.LockBereich(b);
        int n = 0;
        for (int m = 1; m <= 4; ++m)
        {
            const int x = 95 - m * int(marke.breite) + int(marke.breite) / 2;
            const int y = 51 - int(marke.hoehe) / 2;
            n += b.GetPixel(x, y).a > 0.5f;
        }
        return n;
    }
    // The same for the large picture: marks from 20 pixels left of its right border, 15 above its bottom.
    int GrossMarken(const Quarn_Bild& bild)
    {
        TBereich b;
        bild.LockBereich(b);
        const int w = int(markeGross.breite), h = int(markeGross.hoehe);
        int n = 0;
        for (int m = 1; m <= 4; ++m)
        {
            const TAlphaFarbe f = b.GetPixel(int(bild.breite) - m * w - 20 + w / 2, int(bild.hoehe) - h - 15 + h / 2);
            n += f.r > 0.9f && f.g > 0.7f && f.b < 0.4f;
        }
        return n;
    }
    Quarn_Bild marke, markeGross;
};

TEST_F(WaffenAusbau, AusbauKostetGeldUndGibtEineMarkeMehr)
{
    SH::SetGeld(1000);
    SH::SetWaffenstufe(1, 0);
    auto* d = Oeffne();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->gewaehlt, 1) << "the current weapon is selected first";
    EXPECT_EQ(d->groesse, TVektor(991, 503, 0));
    EXPECT_EQ(d->kostenText->text, Spiel::FormatiereUebersetzt("TXT_WAFFENAUSBAU_KOSTEN", 300));
    EXPECT_EQ(d->geldText->text, Spiel::FormatiereUebersetzt("TXT_WAFFENAUSBAU_GELD", 1000));
    EXPECT_EQ(d->aktuellText->text, T("TXT_SPIEL_WAFFE2_STUFE1"));
    EXPECT_EQ(d->naechstText->text, T("TXT_SPIEL_WAFFE2_STUFE2"));
    // Only the weapons the player carries can be chosen.
    for (unsigned i = 0; i < 7; ++i)
        EXPECT_EQ(d->waffenKnoepfe[i]->IstAktiv(), i < 2) << i;
    EXPECT_EQ(Marken(d->symbole[1]), 0);
    EXPECT_EQ(GrossMarken(d->grossBildDaten), 0);
    EXPECT_FALSE(d->waffenKnoepfe[1]->bild.IstLeer());

    d->Ausbauen();
    EXPECT_EQ(SH::GetGeld(), 700u);
    EXPECT_EQ(SH::GetWaffenstufe(1), 1u);
    EXPECT_EQ(Marken(d->symbole[1]), 1);
    EXPECT_EQ(GrossMarken(d->grossBildDaten), 1);
    EXPECT_EQ(klaenge, std::vector<std::string>{"waffenausbau.ogg"});
    EXPECT_EQ(d->kostenText->text, Spiel::FormatiereUebersetzt("TXT_WAFFENAUSBAU_KOSTEN", 500));
    d->Ausbauen();
    EXPECT_EQ(SH::GetGeld(), 200u);
    EXPECT_EQ(Marken(d->symbole[1]), 2);
    // Too little money: disabled, and a click arriving anyway does nothing.
    EXPECT_FALSE(d->ausbauKnopf->IstAktiv());
    d->Ausbauen();
    EXPECT_EQ(SH::GetGeld(), 200u);
    EXPECT_EQ(klaenge.size(), 2u);
}

TEST_F(WaffenAusbau, VolleStufeGenauesGeldUndGoldenePistole)
{
    SH::SetWaffenstufe(1, 4);
    SH::SetWaffenstufe(0, 3);
    SH::SetGeld(1000);
    auto* d = Oeffne();
    EXPECT_EQ(d->naechstText->text, T("TXT_WAFFENAUSBAU_AUSBAUMAX"));
    EXPECT_EQ(d->kostenText->text, T("TXT_WAFFENAUSBAU_KOSTENMAX"));
    EXPECT_FALSE(d->ausbauKnopf->IstAktiv());
    EXPECT_EQ(Marken(d->symbole[1]), 4);
    d->WaehleWaffe(0);
    EXPECT_TRUE(d->ausbauKnopf->IstAktiv());
    d->Ausbauen();
    EXPECT_EQ(SH::GetGeld(), 0u);
    EXPECT_EQ(SH::GetWaffenstufe(0), 4u);
    d->WaehleWaffe(9);
    EXPECT_EQ(d->gewaehlt, 0);

    struct Fall
    {
        unsigned waffe, k;
        const char* datei;
    } const faelle[] = {{1, 1, "waff_gross1.png"},
                        {1, 2, "waff_gross1b.png"},
                        {2, 3, "waff_gross2d.png"},
                        {0, 5, "waff_gross0gold.png"},
                        {3, 2, "waff_gross3.png"}};
    for (const Fall& f : faelle)
    {
        EXPECT_EQ(Spiel::WaffenAusbauDialog::GrossBildDatei(f.waffe, f.k), f.datei);
        EXPECT_TRUE(std::filesystem::exists(Logik::gDatenVerzeichnis + f.datei)) << f.datei;
    }
    // Every part of the golden gun: the pistol's icon comes from the golden picture.
    d->Schliessen();
    Warte(1.0f);
    SH::SetPistoleGolden(0xFF);
    auto* gold = Oeffne();
    Quarn_Bild bild;
    ASSERT_TRUE(bild.LadeBildAusDatei(Logik::gDatenVerzeichnis + "waff_bild0gold.png"));
    ASSERT_TRUE(gold->waffenBilder[0].pixel);
    EXPECT_EQ(std::memcmp(gold->waffenBilder[0].pixel, bild.pixel, size_t(bild.pitch) * bild.hoehe), 0);
}
}
