// AnwendungSchleife.cpp -- the main loop: one pump step and one turn per presented frame, no sleep.
#include "Anwendung.h"

#include <malloc.h>

#include "Datenlader.h"
#include "Hud/HudHilfe.h"
#include "Grafik/Quarn_Screen3D.h"
#include "Grafik/Quarn_ZeichenKontext.h"
#include "InputSystem.h"
#include "Kern/Quarn_System.h"
#include "Kern/Quarn_Zeit.h"
#include "Keyboard.h"
#include "Klang/Quarn_Audio.h"
#include "Konsole/Quarn_Konsole.h"
#include "Konsole/Quarn_KonsoleStandardAnzeige.h"
#include "Konsole/Quarn_KonsolenVariable.h"
#include "Logik.h"
#include "ModusZustand.h"
#include "PlattformSystem.h"
#include "Schrift/Quarn_Font3D.h"
#include "SpielModus.h"
#include "Spieler/SpielerEingabe.h"
#include "Steuerung.h"
#include "Zeichnen/Renderer.h"
#include "Zeichnen/Sichtfenster.h"

namespace Spiel
{
namespace
{
// Scan codes of the first keyboard.
constexpr int TasteEnter = 0x1C;
constexpr int TasteAltLinks = 0x38;
constexpr int TasteF6 = 0x40;
constexpr int TasteF11 = 0x57;

Orvix::Keyboard* ErsteTastatur()
{
    Orvix::InputSystem* system = Orvix::InputSystem::GetInstance();
    return system ? system->GetFirstKeyboard() : nullptr;
}
}

void Anwendung::Laufe()
{
    gKonsole.Print("Loading game graphics");
    Datenlader::LiesGrafikenEin();
    Aktualisiere();
    ZeigeHauptMenu();
    Aktualisiere();
    bool ersteRunde = true;
    while (!gSystem.beenden)
    {
        LaufeRunde();
        if (ersteRunde)
        {
            // Loading and the first textures freed far more than the menu keeps, spread through the heap; the
            // allocator hands only its top back on its own, the free pages below stay resident until asked. What is
            // left then is the process without a level, from which every level is measured.
            modusZustand->wache.NimmBasis();
            ersteRunde = false;
        }
    }
}

void Anwendung::LaufeRunde()
{
    MerkeFenstergroesse();
    Aktualisiere();
    BereiteRenderer();
    // The last page has removed itself: the mode underneath becomes active again before its update.
    if (IstMenuModulAktiv() && !HatMenuSeiten())
    {
        SetMenuModulAktiv(false);
        modusZustand->SetAktiv(true);
    }
    modusZustand->Bewege();
    BewegeMenuModul();
    modusZustand->Zeichne();
    ZeichneGui();

    ZeigeFPS();
    gSteuerung.ZeichneZeiger();
    konsole->Zeichne();
    if (Logik::gSpielerEingabe[0].IstRunter(Logik::SPIELER_SCREENSHOT))
        SpeichereScreenshot();
    if (heldVorlanModus.boolWert)
        Entwicklertasten();

    gScreen.kontext->Praesentiere();
    AltEnter();
    // Repeated every turn: a mode resumed while the window is still in the background pauses again.
    SpielModus* modus = modusZustand->modus;
    if (gSystem.praesenz != Quarn_System::Vorne && pauseBeiFokusVerlust && modus && !modus->pausiert)
        modusZustand->Pausiere();
}

void Anwendung::Aktualisiere()
{
    // The back buffer is bound before it is cleared: a render target left bound by the last frame's drawing
    // would otherwise take the clear, and the back buffer would keep the old frame.
    Quarn_ZeichenKontext* kontext = gScreen.kontext;
    kontext->SetRenderZiel(nullptr);
    kontext->Leeren(1, TAlphaFarbe(0.0f, 0.0f, 0.0f, 1.0f));

    // The controls go first, so the clocks' timed callbacks see this frame's input records.
    gSteuerung.Aktualisiere();
    if (gSystem.EreignisPumpe)
        gSystem.EreignisPumpe();
    if (PlattformSystem::BeendenVerlangt())
        gSystem.beenden = true;
    gGlobaleZeit.Aktualisiere();
    gSpielZeit.Aktualisiere();
    gKonsole.LeereWarteschlange();
    ArbeiteSoundUntermalung();
    gAudio.Arbeiten();
    PumpeOnlineDienste();
    // The caches' bytes and the atlases' built pixels are gone now, as after the first frame (see Laufe).
    if (Logik::PruefeCaches())
        malloc_trim(0);
}

void Anwendung::BereiteRenderer()
{
    int32_t breite, hoehe;
    Logik::ZielGroesse(nullptr, breite, hoehe);
    if (!Logik::gRenderer || (int(breite) == bereitBreite && int(hoehe) == bereitHoehe))
        return;
    bereitBreite = breite;
    bereitHoehe = hoehe;
    modusZustand->BereiteRenderer();
}

void Anwendung::AltEnter()
{
    // Read from the frame's key events: at a low frame rate Alt and Return can both go down and up again between
    // two frames, and the state at the frame's end shows neither. Each press switches once.
    const Orvix::Keyboard* tastatur = ErsteTastatur();
    const int wechsel = tastatur ? tastatur->GetPressesWhileHeld(TasteEnter, TasteAltLinks) : 0;
    for (int i = 0; i < wechsel; ++i)
        WechsleVollbild();
}

void Anwendung::MerkeFenstergroesse()
{
    if (gScreen.flags & Quarn_Screen3D::FLAG_VOLLBILD)
        return;
    fensterBreite = gScreen.modus.breite;
    fensterHoehe = gScreen.modus.hoehe;
}

void Anwendung::WechsleVollbild()
{
    const bool vollbild = (gScreen.flags & Quarn_Screen3D::FLAG_VOLLBILD) != 0;
    const bool mitVsync = (gScreen.flags & Quarn_Screen3D::FLAG_VSYNC) != 0;
    // Full screen takes the monitor's mode nearest to the window; the window that comes back has its own size
    // again, not that mode's, and so does the settings file.
    MerkeFenstergroesse();
    Quarn_Darstellungsmodus ziel = gScreen.modus;
    if (vollbild && fensterBreite > 0 && fensterHoehe > 0)
    {
        ziel.breite = fensterBreite;
        ziel.hoehe = fensterHoehe;
    }
    gScreen.AendereDarstellung(ziel, !vollbild, mitVsync);
}

void Anwendung::Entwicklertasten()
{
    const Orvix::Keyboard* tastatur = ErsteTastatur();
    if (!tastatur)
        return;
    if (tastatur->WasKeyPressed(TasteF6))
        LadeInhalteNeu();
    if (tastatur->WasKeyPressed(TasteF11))
        WechsleKonsolenFokus();
}

void Anwendung::WechsleKonsolenFokus()
{
    Orvix::InputSystem* system = Orvix::InputSystem::GetInstance();
    if (konsole->aktiv)
    {
        if (system)
            system->handler = &gSteuerung;
        konsole->sichtbar = false;
        konsole->aktiv = false;
        if (HatMenuSeiten())
            SetMenuModulAktiv(true);
        else
            modusZustand->SetAktiv(true);
        return;
    }
    if (IstMenuModulAktiv())
        SetMenuModulAktiv(false);
    if (modusZustand->aktiv)
        modusZustand->SetAktiv(false);
    konsole->sichtbar = true;
    konsole->aktiv = true;
    // Keys and characters now go to the console's input line. What the game held is let go: a movement key
    // held on would walk the player on while the console takes the letters typed.
    if (system)
    {
        system->handler = konsole;
        system->ResetChannels();
    }
    gSteuerung.SetzeEingabenZurueck();
}

void Anwendung::ZeichneFPS(Quarn_Font3D& schrift)
{
    schrift.farbe = TAlphaFarbe(1.0f, 1.0f, 1.0f, 1.0f);
    schrift.groesse = schrift.zeilenhoehe;
    schrift.skalierung = 1.0f;
    schrift.ausrichtungH = Quarn_Font3D::MITTE_H;
    schrift.ausrichtungV = Quarn_Font3D::OBEN;
    schrift.winkel = 0.0f;
    // The real interval, not the clock's step: the step is capped, so a slow machine would still read 10.
    const double intervall = double(gGlobaleZeit.letztesIntervall.ticks) * gZeitFrequenzRezD;
    // At the top in the middle, above the margin every page keeps: the bottom left holds the maker's logo and the
    // left buttons of the pages that fill a small window, the top corners the score and a film's hint.
    schrift.SchreibeFormatiert(0.5f * float(gScreen.modus.breite), ZaehlerOben, "%.2f",
                               intervall > 0.0 ? 1.0 / intervall : 0.0);
    schrift.Zeichne();
}
}
