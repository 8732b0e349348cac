// StoryEndeMenu.cpp -- the story-end page: texts, the campaign statistics from the profile, and its buttons.
#include "Menus/StoryEndeMenu.h"

#include <algorithm>
#include <cstdio>

#include "Grafik/Quarn_Screen3D.h"
#include "GuiLayout.h"
#include "Konsole/Quarn_Konsole.h"
#include "Menus/FeedbackMenu.h"
#include "Menus/HauptMenu.h"
#include "Menus/MenuDienste.h"
#include "Modi/KampagneModus.h"
#include "Modi/KampagneStatistik.h"
#include "Skript/SkriptHelfer.h"
#include "Steuerung.h"
#include "TextFormat.h"
#include "Ton/SoundUntermalung.h"

namespace Spiel
{
namespace
{
// Builds the closing page of the story and composes its statistics. The constructor sets a block
// of labels beside the block from StatistikWerte, so the order of the value lines has to match the
// order of the labels in the translated text. StatistikWerte combines counters from LiesStatistik
// with money and weapon levels from the script helper. Survival and Hauptmenu show the next page
// and then close this one, while Feedback leaves it open.
uint32_t Stat(const char* schluessel) { return LiesStatistik(schluessel); }
}

std::string StoryEndeMenu::StatistikWerte()
{
    const uint32_t s = Stat("stats.zeit");
    // Money earned is the money in hand plus the value of the weapon levels, less the starting
    // money: 500 in hand, levels worth 1500 and a start of 200 give 1800. The sum is signed
    // because it can fall below zero.
    int64_t verdient = Logik::SkriptHelfer::GetGeld();
    for (uint32_t w = 0; w < KampagneModus::AnzahlWaffen; ++w)
        verdient += WaffenstufenWert(Logik::SkriptHelfer::GetWaffenstufe(w));
    verdient -= int32_t(Stat("stats.geldstart"));
    char text[512];
    // 7325 seconds print as 2:02:05, and a distance counter of 2000 as 3.00 before the unit text
    // (2000 * 0.0015).
    std::snprintf(text, sizeof text, "%u:%02u:%02u\n%d\n%d\n%s%s\n%d\n%d\n%d\n%lld$\n%d$\n", s / 3600, (s / 60) % 60,
                  s % 60, int32_t(Stat("stats.punkte")), int32_t(Stat("stats.kills")),
                  Dezimalzahl(double(float(Stat("stats.lauf")) * 0.0015f), 2).c_str(),
                  Text("TXT_STORYENDE_STAT_KM").c_str(), int32_t(Stat("stats.tode")), int32_t(Stat("stats.speich")),
                  int32_t(Stat("stats.laden")), static_cast<long long>(verdient), int32_t(Stat("stats.geldnoe")));
    return text;
}

StoryEndeMenu::StoryEndeMenu()
{
    // Six tenths of the screen, but at least 1024 by 720: a screen 1920 wide gives 1152, one 1280
    // wide gives 1024.
    const float breite = std::max(0.6f * float(gScreen.modus.breite), 1024.0f);
    SetzeFesteGroesse(breite, std::max(0.6f * float(gScreen.modus.hoehe), 720.0f));
    Logik::gSoundUntermalung.SpieleSound("MenuTrack.ogg", Logik::SoundUntermalung::Musik, 1.0f, false);
    gSteuerung.SetMausModus(true, 1);
    SetzeLayout(Gui::Layout::VERTIKAL);

    AddKind(NeuerAbstand(0.0f, 0.5f, true));
    Gui::Text* start = NeuerText("TXT_STORYENDE_STARTTEXT", 0);
    start->dehnung = TVektor(1.0f, 0.6f, 0.0f);
    AddKind(start);

    Gui::Seite* statistik = NeueZeile(Gui::Layout::HORIZONTAL);
    statistik->thema.Set<float>("elmAbstand.y", 0.0f);
    AddKind(statistik);
    Gui::Text* namen = NeuerText("TXT_STORYENDE_STATLINKS", 0);
    werte = new Gui::Text(StatistikWerte(), 0);
    for (Gui::Text* t : {namen, werte})
    {
        // Both blocks get the same fixed size, and their opposite alignment below makes label and
        // value meet in the middle.
        t->SetGroesse(TVektor(0.45f * breite, 288.0f, 0.0f), false);
        t->dehnung = TVektor(1.0f, 0.0f, 0.0f);
        t->thema.Set<float>("richt_horiz", t == namen ? 1.0f : 0.0f);
        statistik->AddKind(t);
    }
    AddKind(NeuerText("TXT_STORYENDE_WEITERTEXT", 0));

    Gui::Seite* knoepfe = NeueZeile(Gui::Layout::HORIZONTAL);
    knoepfe->thema.Set<float>("elmAbstand.y", 0.0f);
    AddKind(knoepfe);
    Gui::Button* feedback = NeuerKnopf("TXT_MENU_FEEDBACK", [this] { Feedback(); });
    knoepfe->AddKind(feedback);
    knoepfe->AddKind(NeuerKnopf("TXT_MEHRSPIELER_MODUS_SURVIVAL", [this] { Survival(); }));
    knoepfe->AddKind(NeuerKnopf("TXT_MENU_ZURUECKZUMHAUPTMENU", [this] { Hauptmenu(); }));
    feedback->Fokussiere();
    AddKind(NeuerAbstand(0.0f, 0.5f, true));
}

void StoryEndeMenu::Feedback() { ZeigeMenu(new FeedbackMenu()); }

void StoryEndeMenu::Survival()
{
    // The service may be unset or may return no page; either way the console gets a message and
    // this page stays open.
    const auto& hole = Dienste().arcadeSurvivalStart;
    BasisMenu* seite = hole ? hole() : nullptr;
    if (!seite)
    {
        gKonsole.Print("?Spiel::StoryEndeMenu::Survival(): diese Seite gibt es noch nicht.");
        return;
    }
    ZeigeMenu(seite);
    Schliessen();
}

void StoryEndeMenu::Hauptmenu()
{
    // A second click while the page is closing must not open a second main menu.
    if (IstGeschlossen())
        return;
    ZeigeMenu(new HauptMenu());
    Schliessen();
}
}
