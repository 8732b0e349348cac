// StoryStartMenu.cpp -- building the story-start page and starting the campaign after its fade.
#include "Menus/StoryStartMenu.h"

#include <algorithm>

#include "Grafik/Quarn_Screen3D.h"
#include "GuiLayout.h"
#include "Menus/HauptMenu.h"
#include "Menus/MenuDienste.h"
#include "Modi/KampagneModus.h"
#include "Profil/ProfilVerwaltung.h"
#include "Skript/SkriptHelfer.h"
#include "TextFormat.h"
#include "Ton/SoundUntermalung.h"

namespace Spiel
{
namespace
{
// Starts a new campaign at a chosen difficulty, with the start itself put off until the page is
// destroyed. Starte only records the index in schwierigkeit and closes the page; the destructor
// finds it there, stores the choices and creates the mode. Leaving through Zurueck keeps
// schwierigkeit at -1, and the destructor then does nothing. The names, the descriptions and
// knoepfe share one index, which is also the value stored as the difficulty.
constexpr const char* Namen[StoryStartMenu::AnzahlSchwierigkeiten] = {"TXT_STORYSTART_SCHWER1_NAME",
                                                                      "TXT_STORYSTART_SCHWER2_NAME",
                                                                      "TXT_STORYSTART_SCHWER3_NAME",
                                                                      "TXT_STORYSTART_SCHWER4_NAME"};
constexpr const char* Beschreibungen[StoryStartMenu::AnzahlSchwierigkeiten] = {"TXT_STORYSTART_SCHWER1_TEXT",
                                                                               "TXT_STORYSTART_SCHWER2_TEXT",
                                                                               "TXT_STORYSTART_SCHWER3_TEXT",
                                                                               "TXT_STORYSTART_SCHWER4_TEXT"};

// Without a profile the default counts, so the last difficulty stays locked and the tutorial box
// starts ticked.
float ProfilFloat(const char* pfad, float standard)
{
    const Logik::Profil* profil = Logik::AktuellesProfil();
    return profil ? profil->GetFloat(pfad, standard) : standard;
}
}

StoryStartMenu::StoryStartMenu()
{
    SetzeLayout(Gui::Layout::VERTIKAL);
    aussehen = AussehenHauptmenu;
    Gui::Seite* innen = NeueZeile(Gui::Layout::VERTIKAL);
    // The inner page holds all elements and grows no higher than 900, even when the page itself is
    // taller.
    innen->SetGroesse(TVektor(groesse.x, std::min(groesse.y, 900.0f), 0.0f), false);
    AddKind(innen);

    innen->AddKind(NeuerAbstand(0.0f, 0.5f, true));
    const bool fertig = ProfilFloat("hatStoryFertig", 0.0f) > 0.0f;
    for (unsigned i = 0; i < AnzahlSchwierigkeiten; ++i)
    {
        Gui::Button* knopf = NeuerKnopf(Namen[i], [this, i] { Starte(i); });
        // The signal's flag is ignored, and the button's own index is captured by value, since i
        // is gone when the signal fires.
        knopf->fokusSignal.connect([this, i](bool) { ZeigeBeschreibung(i); });
        innen->AddKind(knopf);
        knoepfe[i] = knopf;
    }
    // Index 3 is the last difficulty; it is enabled only when the profile's value is above zero,
    // and a missing value reads as 0.
    knoepfe[3]->SetAktiv(fertig);
    innen->AddKind(NeuerAbstand(0.0f, 0.2f, true));

    Gui::Seite* zeile = NeueZeile(Gui::Layout::HORIZONTAL);
    innen->AddKind(zeile);
    zeile->AddKind(NeuerAbstand(0.0f, 0.66f, false));
    beschreibung = NeuerText("TXT_STORYSTART_EINLEITUNG", 0);
    beschreibung->thema.Set<float>("text.rueck", 1.0f);
    zeile->AddKind(beschreibung);
    zeile->AddKind(NeuerAbstand(0.0f, 0.66f, false));
    innen->AddKind(NeuerAbstand(0.0f, 0.2f, true));

    zeile = NeueZeile(Gui::Layout::HORIZONTAL);
    innen->AddKind(zeile);
    zeile->AddKind(NeuerAbstand(0.0f, 1.0f, false));
    tutorialBox = new Gui::Checkbox(Text("TXT_STORYSTART_TUTORIAL"), ProfilFloat("konfig.tut", 1.0f) > 0.0f);
    zeile->AddKind(tutorialBox);
    zeile->AddKind(NeuerAbstand(0.0f, 1.0f, false));
    innen->AddKind(NeuerAbstand(0.0f, 0.2f, true));
    innen->AddKind(NeuerKnopf(
        "TXT_MENU_ZURUECK", [this] { Zurueck(); }, Gui::TASTE_ZURUECK));
    innen->AddKind(NeuerAbstand(0.0f, 0.5f, true));
    // The focus change shows the second difficulty's description at once.
    knoepfe[1]->Fokussiere();
}

StoryStartMenu::~StoryStartMenu()
{
    // The base class is destroyed after this body, so besitzer and the checkbox can still be read
    // here.
    if (schwierigkeit < 0 || !AktionenErlaubt() || !besitzer)
        return;
    // Difficulty and tutorial choice are written before LadeLevel, so they already hold while the
    // first level loads.
    Logik::SkriptHelfer::SetSchwierigkeit(uint32_t(schwierigkeit));
    if (Logik::Profil* profil = Logik::AktuellesProfil())
        profil->GetWerte().Set<float>("konfig.tut", tutorialBox->GetWert() ? 1.0f : 0.0f);
    auto* modus = new KampagneModus();
    modus->LadeLevel(0, true);
    // The mode is handed over only once its level has been loaded.
    SetzeModus(modus);
}

void StoryStartMenu::ZeigeBeschreibung(unsigned index)
{
    if (index < AnzahlSchwierigkeiten)
        beschreibung->text = Text(Beschreibungen[index]);
}

void StoryStartMenu::Starte(unsigned index)
{
    // A disabled button's click cannot arrive through the focus; the check keeps a hotkey or a test out too.
    if (index >= AnzahlSchwierigkeiten || !knoepfe[index]->IstAktiv() || IstGeschlossen())
        return;
    // Set before closing, because the destructor decides by this value whether a campaign starts.
    schwierigkeit = int(index);
    Schliessen();
    Logik::gSoundUntermalung.StoppeMusik();
}

void StoryStartMenu::Zurueck()
{
    ZeigeMenu(new HauptMenu());
    Schliessen();
}
}
