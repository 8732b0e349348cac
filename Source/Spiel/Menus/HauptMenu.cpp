// HauptMenu.cpp -- the main menu: its buttons, music, pending achievements, update check and deferred actions.
#include "Menus/HauptMenu.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "Grafik/Quarn_Screen3D.h"
#include "Grafik/Quarn_TexturAtlas.h"
#include "GuiBild.h"
#include "GuiLayout.h"
#include "Kern/Quarn_System.h"
#include "Kern/Quarn_Zeit.h"
#include "Konsole/Quarn_Konsole.h"
#include "Konsole/Quarn_KonsolenVariable.h"
#include "Logik.h"
#include "Menus/FeedbackMenu.h"
#include "Menus/FunkyGuiZeichner.h"
#include "Menus/JaNeinAbfrageMenu.h"
#include "Menus/KonfigMenu.h"
#include "Menus/MenuDienste.h"
#include "Menus/SpielstandFehlerMenu.h"
#include "Profil/Errungenschaft.h"
#include "Profil/ProfilVerwaltung.h"
#include "Schrift/Quarn_Font3D.h"
#include "SpielModus.h"
#include "Steuerung.h"
#include "Ton/SoundUntermalung.h"

namespace Spiel
{
namespace
{
// The update check runs in the first main menu of a run only.
bool gUpdateTestOffen = true;

// The logo at its picture's size on the screen the menus are made for (1440 x 900), and smaller with the GUI's scale
// as every button is: held at the picture's own size it ran out of a smaller window and pushed the buttons out of
// it. Its automatic size follows the scale after a change of the window.
class Logo : public Gui::Bild
{
public:
    // The picture made its size fixed; the layout places it from its natural size instead.
    explicit Logo(const std::filesystem::path& datei) : Gui::Bild(datei) { groesseAutomatisch = true; }
    TVektor GetGroesse() override
    {
        if (!atlas)
            return Gui::Bild::GetGroesse();
        const float s = GetSkalierung();
        return TVektor(s * float(atlas->GetGrafikBreite(0)), s * float(atlas->GetGrafikHoehe(0)), 0.0f);
    }
};

// The column of buttons, at least as wide as its longest caption needs to be written at the menus' full size: all
// captions share the size the longest one fits at, and a German caption ("Geschichte fortsetzen") in a column made
// for the theme's button width wrote every button of the page two thirds as large. The logo beside gives way.
class KnopfSpalte : public Gui::Seite
{
public:
    KnopfSpalte() : Gui::Seite(Gui::Layout::VERTIKAL, TVektor(1.0f, 1.0f, 0.0f)) {}
    TVektor GetGroesse() override
    {
        TVektor groesse = Gui::Seite::GetGroesse();
        Quarn_Font3D* schrift = Logik::gSchriftKlein.get();
        if (!schrift)
            return groesse;
        const float s = GetSkalierung();
        const float rand = 2.0f * GetThemaWert("elmAbstand.x", 0.0f) * s;
        for (Gui::Basis* kind : GetKinder())
            if (const auto* knopf = dynamic_cast<const Gui::Button*>(kind); knopf && !knopf->beschriftung.empty())
                groesse.x = std::max(groesse.x, rand + FunkyGuiZeichner::KnopfBreiteFuer(*schrift, knopf->beschriftung,
                                                                                         schrift->zeilenhoehe * s));
        return groesse;
    }
};

// A page of another part of the game, or null (logged) while that part does not exist yet.
BasisMenu* HoleSeite(const std::function<BasisMenu*()>& hole, const char* wer)
{
    BasisMenu* seite = hole ? hole() : nullptr;
    if (!seite)
        gKonsole.Print("?Spiel::HauptMenu::%s(): diese Seite gibt es noch nicht.", wer);
    return seite;
}
}

HauptMenu::HauptMenu()
{
    Logik::SendeOffeneErrungenschaften();
    SetzeLayout(Gui::Layout::VERTIKAL);
    aussehen = AussehenHauptmenu;

    Gui::Seite* zeile = NeueZeile(Gui::Layout::HORIZONTAL);
    zeile->thema.SetVektor("elmAbstand", TVektor());
    AddKind(zeile);
    zeile->AddKind(NeuerAbstand(0.0f, 1.0f, false));
    Gui::Seite* logoSpalte = NeueZeile(Gui::Layout::VERTIKAL, TVektor(2.0f, 1.0f, 0.0f));
    zeile->AddKind(logoSpalte);
    logoSpalte->AddKind(new Logo(Logik::gDatenVerzeichnis + "tellwick_logo.png"));
    zeile->AddKind(NeuerAbstand(0.0f, 1.0f, false));
    knopfSpalte = new KnopfSpalte();
    zeile->AddKind(knopfSpalte);
    zeile->AddKind(NeuerAbstand(0.0f, 1.0f, false));

    Logik::Profil* profil = Logik::AktuellesProfil();
    const bool hatSpielstand = profil && !profil->ListeSpielstaende().empty();
    Gui::Seite* s = knopfSpalte;
    s->AddKind(NeuerAbstand(0.0f, 1.0f, true));
    Gui::Button* weiter = NeuerKnopf("TXT_MENU_STORY_WEITER", [this] { StoryWeiter(); });
    s->AddKind(weiter);
    Gui::Button* laden = NeuerKnopf("TXT_MENU_STORY_LADEN", [this] { StoryLaden(); });
    s->AddKind(laden);
    Gui::Button* anfang = NeuerKnopf("TXT_MENU_STORY_ANFANG", [this] { StoryAnfang(); });
    s->AddKind(anfang);
    s->AddKind(NeuerKnopf("TXT_MENU_SPASS_MODUS", [this] { SpassModus(); }));
    s->AddKind(NeuerKnopf("TXT_MENU_MULTI_MODUS", [this] { Mehrspieler(); }));
    s->AddKind(NeuerAbstand(0.0f, 1.0f, true));
    s->AddKind(NeuerKnopf("TXT_MENU_OPTIONEN", [this] { Optionen(); }));
    s->AddKind(NeuerKnopf("TXT_MENU_FEEDBACK", [this] { Feedback(); }));
    s->AddKind(NeuerKnopf(
        "TXT_MENU_SCHLUSS", [this] { Beenden(); }, Gui::TASTE_ZURUECK));
    s->AddKind(NeuerAbstand(0.0f, 1.0f, true));
    // Every button as wide as the column, which is as wide as the longest caption needs.
    for (Gui::Basis* kind : s->GetKinder())
        if (dynamic_cast<Gui::Button*>(kind))
            kind->dehnung.x = 1.0f;
    if (hatSpielstand)
        weiter->Fokussiere();
    else
    {
        weiter->SetAktiv(false);
        laden->SetAktiv(false);
        anfang->Fokussiere();
    }

    Logik::gSoundUntermalung.SpieleSound("MenuTrack.ogg", Logik::SoundUntermalung::Musik, 1.0f, false);
    gSteuerung.SetMausModus(true, 1);

    if (gUpdateTestOffen)
    {
        gUpdateTestOffen = false;
        if (online.boolWert)
        {
            updateGestartet = true;
            update = std::async(std::launch::async, Online::TesteAufUpdate);
            PruefeUpdate();
        }
    }
}

HauptMenu::~HauptMenu()
{
    gSteuerung.padAktivitaet.disconnect_all_slots();
    if (pruefTimer != -1)
        gGlobaleZeit.StoppeTimer(pruefTimer);
    if (zweiterTimer != -1)
        gGlobaleZeit.StoppeTimer(zweiterTimer);
    if (AktionenErlaubt())
        switch (aktion)
        {
        case AktionBeenden: gSystem.beenden = true; break;
        case AktionStoryWeiter:
            if (SpielModus* modus = Dienste().storyWeiter ? Dienste().storyWeiter() : nullptr)
                SetzeModus(modus);
            else
                // The newest save game could not be read (logged): the player hears of it and is offered the next
                // one that loads.
                ZeigeMenu(SpielstandFehlerMenu::FuerNeuesten());
            break;
        case AktionMehrspieler:
            if (BasisMenu* seite = HoleSeite(Dienste().mehrspielerStart, "Mehrspieler"))
                ZeigeMenu(seite);
            break;
        default: break;
        }
    // A check still running is waited for here: the future's release blocks until its task is done.
}

void HauptMenu::SetzeUpdateTestZurueck() { gUpdateTestOffen = true; }

void HauptMenu::StoryWeiter()
{
    if (!Dienste().storyWeiter)
    {
        gKonsole.Print("?Spiel::HauptMenu::StoryWeiter(): die Kampagne gibt es noch nicht.");
        return;
    }
    aktion = AktionStoryWeiter;
    Logik::gSoundUntermalung.StoppeMusik();
    Schliessen();
}

void HauptMenu::StoryLaden()
{
    if (BasisMenu* seite = HoleSeite(Dienste().ladenAusHauptmenu, "StoryLaden"))
    {
        ZeigeMenu(seite);
        Schliessen();
    }
}

void HauptMenu::StoryAnfang()
{
    if (BasisMenu* seite = HoleSeite(Dienste().storyStart, "StoryAnfang"))
    {
        ZeigeMenu(seite);
        Schliessen();
    }
}

void HauptMenu::SpassModus()
{
    if (BasisMenu* seite = HoleSeite(Dienste().spassStart, "SpassModus"))
    {
        ZeigeMenu(seite);
        Schliessen();
    }
}

void HauptMenu::Mehrspieler()
{
    if (!Dienste().mehrspielerStart)
    {
        gKonsole.Print("?Spiel::HauptMenu::Mehrspieler(): diese Seite gibt es noch nicht.");
        return;
    }
    aktion = AktionMehrspieler;
    Schliessen();
}

void HauptMenu::Optionen()
{
    ZeigeMenu(new KonfigMenu(KonfigMenu::Hauptmenu, 0));
    Schliessen();
}

void HauptMenu::Feedback() { ZeigeMenu(new FeedbackMenu()); }

void HauptMenu::Beenden()
{
    Schliessen();
    Logik::gSoundUntermalung.StoppeMusik();
    aktion = AktionBeenden;
}

void HauptMenu::PruefeUpdate()
{
    pruefTimer = -1;
    if (!update.valid())
        return;
    if (update.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
    {
        pruefTimer = gGlobaleZeit.StarteTimer(TZeit::AusSekunden(0.1f), [this] { PruefeUpdate(); });
        return;
    }
    const Online::UpdateTestErgebnis ergebnis = update.get();
    if (!ergebnis.verfuegbar)
        return;
    Gui::Seite* zeile = NeueZeile(Gui::Layout::HORIZONTAL);
    AddKind(zeile);
    auto* hinweis = new Gui::Text(ergebnis.hinweis, Gui::Text::FESTE_HOEHE);
    hinweis->thema.Set<float>("text.rueck", 1.0f);
    zeile->AddKind(hinweis);
    const std::string frage = ergebnis.frage;
    zeile->AddKind(NeuerKnopf("TXT_MENU_UPDATE_ANSCHAUEN", [this, frage] { OeffneUpdateDialog(frage); }));
}

void HauptMenu::OeffneUpdateDialog(const std::string& frage)
{
    auto* dialog = new JaNeinAbfrageMenu(frage, "TXT_MENU_UPDATE_LOSGEHTS", "TXT_MENU_UPDATE_DOCHNICHT");
    dialog->ergebnis.connect([](bool ja) {
        if (!ja)
            return;
        Dienste().oeffneMitShell(Adressen::Download);
        gSystem.beenden = true;
    });
    dialog->SetGroesse(TVektor(std::max(0.6f * float(gScreen.modus.breite), 800.0f),
                               std::max(0.6f * float(gScreen.modus.hoehe), 400.0f), 0.0f),
                       false);
    ZeigeMenu(dialog);
}
}
