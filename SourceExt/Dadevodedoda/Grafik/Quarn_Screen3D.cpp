// Quarn_Screen3D.cpp -- opening the window, display modes and changes, window events, the display commands.
#include "Grafik/Quarn_Screen3D.h"

#include <algorithm>
#include <cstdlib>

#include "Grafik/Quarn_ZeichenKontext.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Kern/Quarn_System.h"
#include "Konsole/Quarn_Konsole.h"
#include "Konsole/Quarn_KonsolenBefehl.h"
#include "Konsole/Quarn_KonsolenVariable.h"

// Opens the game window, picks its display mode and owns the draw context built on it. Init
// settles a mode, creates the window, then the device, then the context; Schliessen undoes this in
// reverse. Later changes, from the console command or a resize by the user, go through
// AendereDarstellung, which updates the window, console variables and context together and then
// emits a signal. The flags, modus and vollbildAktiv members are the shared state and are meant to
// agree with the window.
Quarn_Screen3D gScreen;

namespace
{
void BefehlReinitvideo(const std::string&)
{
    if (!gScreen.eigenesFenster)
    {
        gKonsole.PrintDebug("Geht nicht, ist kein selbsterstelltes Fenster.");
        return;
    }
    gKonsole.PrintDebug("Darstellung wird geändert auf %dx%d, %s.", displaywidth.intWert, displayheight.intWert,
                        fullscreen.boolWert ? "Vollbild" : "Fenster");
    // Colour depth and refresh rate have no part in this command, so the current ones are carried
    // over.
    gScreen.AendereDarstellung({displaywidth.intWert, displayheight.intWert, gScreen.modus.farbtiefe,
                                gScreen.modus.bildfrequenz},
                               fullscreen.boolWert, vsync.boolWert);
}

void BefehlVideoram(const std::string&)
{
    // The command can be typed before Init or after Schliessen, when there is no context.
    if (gScreen.kontext)
        gScreen.kontext->GibStatistikAus();
}
} // namespace

Quarn_KonsolenBefehl Konsolenbefehl_reinitvideo("reinitvideo", BefehlReinitvideo);
Quarn_KonsolenBefehl Konsolenbefehl_videoram("videoram", BefehlVideoram);

Quarn_Screen3D::~Quarn_Screen3D()
{
    if (initialisiert)
        Schliessen();
}

// Safe to call repeatedly: the mode queries call it too, so they work before Init. A failed start
// sets no flag, and the next call tries again.
bool Quarn_Screen3D::StarteFensterbibliothek()
{
    if (fensterbibliothekGestartet)
        return true;
    if (!fensterSystem || !fensterSystem->Starte())
        return false;
    Quarn_FensterSystem* system = fensterSystem;
    // The lambda holds the window system's pointer rather than the screen, so a later
    // SetFensterSystem does not redirect the pump.
    gSystem.EreignisPumpe = [system] { system->PumpeEreignisse(); };
    fensterbibliothekGestartet = true;
    // Records that the screen started the library itself; Schliessen ends it only in that case.
    selbstGestartet = true;
    return true;
}

bool Quarn_Screen3D::Init(const char* titel, Quarn_Darstellungsmodus m, int f)
{
    gKonsole.PrintDebug("Screen wird initialisiert.");
    // A failed start does not return here. The mode is still worked out, and the window creation
    // below reports the failure.
    const bool gestartet = StarteFensterbibliothek();
    modus = m;
    flags = f;
    Quarn_MonitorModus monitor;
    bool monitorBekannt = false;
    // A size no mode of the monitor comes near (a damaged or hand-edited settings file) has the window system
    // refuse the window or end the process at every start; the desktop's size stands in for it, as for none.
    if (modus.breite != 0 && modus.hoehe != 0 && !PasstZumMonitor(modus, gestartet))
    {
        gKonsole.Print("?Quarn_Screen3D::Init(...): Darstellung %dx%d passt zu keinem Modus des Monitors, nehme die "
                       "des Desktops.",
                       modus.breite, modus.hoehe);
        modus.breite = modus.hoehe = 0;
    }
    // One missing side replaces both, so 1920x0 becomes the desktop's size rather than a mixture.
    if (modus.breite == 0 || modus.hoehe == 0)
    {
        if (gestartet && fensterSystem->HatMonitor() && fensterSystem->AktuellerModus(monitor))
        {
            modus.breite = monitor.breite;
            modus.hoehe = monitor.hoehe;
            monitorBekannt = true;
        }
        else
            gKonsole.Print("!No monitor found. What the heck is going on here? Starting up windowed.");
        // Still empty means the monitor gave no usable size. Full screen needs a monitor mode, so
        // its flag is dropped along with the fallback size.
        if (modus.breite == 0 || modus.hoehe == 0)
        {
            modus.breite = 1600;
            modus.hoehe = 900;
            flags &= ~FLAG_VOLLBILD;
        }
    }
    Quarn_FensterWunsch wunsch;
    if (flags & FLAG_VOLLBILD)
    {
        // Full screen can only use a mode the monitor lists, so the wish is replaced by the
        // nearest one before the window is requested.
        modus = FindeNaechstenModus(modus);
        vollbildAktiv = true;
        fullscreen.SetBool(true);
        wunsch.vollbild = true;
        wunsch.bildfrequenz = modus.bildfrequenz;
    }
    else
    {
        vollbildAktiv = false;
        // The desktop's depth is adopted only when its size was: 5+6+5 = 16 bits gives 1, 8+8+8 =
        // 24 gives 0. Otherwise the caller's depth stands.
        if (monitorBekannt)
            modus.farbtiefe = monitor.rotBits + monitor.gruenBits + monitor.blauBits <= 16 ? 1 : 0;
        fullscreen.SetBool(false);
        wunsch.rahmen = !(flags & FLAG_RAHMENLOS);
    }
    wunsch.breite = modus.breite;
    wunsch.hoehe = modus.hoehe;
    wunsch.titel = titel ? titel : "";
    wunsch.bit16 = modus.farbtiefe == 1;
    // Testing gestartet first keeps a null fensterSystem from being used. Passing this makes the
    // screen the receiver of the window's events.
    if (!gestartet || !fensterSystem->ErzeugeFenster(wunsch, this))
    {
        gKonsole.Print("!Quarn_Screen3D::Init(...): Couldn't create window.");
        QUARN_INTERNER_FEHLER("Failed to create window", "Quarn_Screen3D::Init");
        vollbildAktiv = false;
        return false;
    }
    if (vollbildAktiv && !fensterSystem->AufMonitor())
        fensterSystem->SetPosition(0, 0);
    nativesFenster = fensterSystem->NativesFenster();

    GeraetModus gm;
    gm.breite = uint32_t(modus.breite);
    gm.hoehe = uint32_t(modus.hoehe);
    gm.bit16 = modus.farbtiefe == 1;
    gm.vollbild = vollbildAktiv;
    gm.vsync = (flags & FLAG_VSYNC) != 0;
    // The device is made from the window system after its window exists, with the size and depth
    // settled above.
    std::unique_ptr<Quarn_GrafikGeraet> geraet = fensterSystem->ErzeugeGeraet(gm);
    if (!geraet)
    {
        // Without a device nothing can be drawn: the screen does not pretend to be open.
        gKonsole.Print("!Quarn_Screen3D::Init(...): Couldn't create graphics device.");
        QUARN_INTERNER_FEHLER("Graphics device creation failed.", "Quarn_Screen3D::Init");
        fensterSystem->ZerstoereFenster();
        nativesFenster = nullptr;
        vollbildAktiv = false;
        return false;
    }
    // The context takes over the device. Only now is initialisiert set, so a failed Init leaves
    // nothing for the destructor to close.
    kontext = new Quarn_ZeichenKontext(std::move(geraet), modus, flags);
    initialisiert = true;
    return true;
}

bool Quarn_Screen3D::PasstZumMonitor(const Quarn_Darstellungsmodus& m, bool gestartet)
{
    if (m.breite < 0 || m.hoehe < 0)
        return false;
    // Without a monitor to ask only the sign can be judged.
    if (!gestartet || !fensterSystem->HatMonitor())
        return true;
    // Largest width and largest height are collected separately and may come from different modes.
    // An empty mode list leaves both at 0, which accepts the size.
    int breite = 0, hoehe = 0;
    for (const Quarn_MonitorModus& mm : fensterSystem->Modi())
    {
        breite = std::max(breite, mm.breite);
        hoehe = std::max(hoehe, mm.hoehe);
    }
    return breite <= 0 || hoehe <= 0 || (m.breite <= breite && m.hoehe <= hoehe);
}

// The order matters: context, then window, then library. Pointers and flags are reset along the
// way so that Init can be called again.
void Quarn_Screen3D::Schliessen()
{
    gKonsole.PrintDebug("Screen wird geschlossen.");
    if (fensterSystem)
        fensterSystem->GibMauszeigerFrei();
    // The context's objects hold device objects of the window's context: they go first.
    delete kontext;
    kontext = nullptr;
    if (fensterSystem)
        fensterSystem->ZerstoereFenster();
    nativesFenster = nullptr;
    initialisiert = false;
    vollbildAktiv = false;
    if (selbstGestartet && fensterSystem)
    {
        // Cleared with it, so a later Init starts the library again instead of failing on a dead one.
        fensterSystem->Beende();
        selbstGestartet = false;
        fensterbibliothekGestartet = false;
    }
}

std::vector<Quarn_Darstellungsmodus> Quarn_Screen3D::GetBildschirmModi(int farbtiefe, unsigned minBreite)
{
    std::vector<Quarn_Darstellungsmodus> liste;
    if (!StarteFensterbibliothek() || !fensterSystem->HatMonitor())
    {
        gKonsole.Print("!No monitor found. What the heck is going on here?");
        return liste;
    }
    // Depth 1 asks for 16 bits and any other value for 24. The match is exact, so a 10+10+10 mode
    // is left out.
    const int bits = farbtiefe == 1 ? 16 : 24;
    for (const Quarn_MonitorModus& m : fensterSystem->Modi())
        if (m.breite >= 0 && unsigned(m.breite) >= minBreite && m.rotBits + m.gruenBits + m.blauBits == bits)
            liste.push_back({m.breite, m.hoehe, farbtiefe, m.bildfrequenz});
    return liste;
}

Quarn_Darstellungsmodus Quarn_Screen3D::GetDesktopModus()
{
    Quarn_MonitorModus m;
    if (!StarteFensterbibliothek() || !fensterSystem->HatMonitor() || !fensterSystem->AktuellerModus(m))
        return {};
    return {m.breite, m.hoehe, m.rotBits + m.gruenBits + m.blauBits <= 16 ? 1 : 0, m.bildfrequenz};
}

// Picks the listed mode of the same colour depth with the smallest sum of differences. For a wish
// of 1280x720 at 60, a mode of 1280x800 at 75 scores 0 + 80 + 15 = 95.
Quarn_Darstellungsmodus Quarn_Screen3D::FindeNaechstenModus(const Quarn_Darstellungsmodus& w)
{
    auto abstand = [&w](const Quarn_Darstellungsmodus& m) {
        long d = std::labs(long(m.breite) - w.breite) + std::labs(long(m.hoehe) - w.hoehe);
        if (w.bildfrequenz != 0)
            d += std::labs(long(m.bildfrequenz) - w.bildfrequenz);
        return d;
    };
    Quarn_Darstellungsmodus bester;
    // With <= a later mode wins a tie, so the order of the monitor's list decides between equals.
    for (const Quarn_Darstellungsmodus& m : GetBildschirmModi(w.farbtiefe, 0))
        if (abstand(m) <= abstand(bester))
            bester = m;
    // A wish without a refresh rate gets none back, leaving the choice open instead of fixing the
    // rate of whichever mode matched.
    if (w.bildfrequenz == 0)
        bester.bildfrequenz = 0;
    return bester;
}

void Quarn_Screen3D::AendereDarstellung(Quarn_Darstellungsmodus m, bool vollbild, bool mitVsync)
{
    if (vollbild)
        m = FindeNaechstenModus(m);
    // An empty mode cannot become a back buffer: the change is refused before anything moves.
    if (m.breite <= 0 || m.hoehe <= 0)
    {
        gKonsole.Print("!Quarn_Screen3D::AendereDarstellung(%d, %d, %d): Kein passender Darstellungsmodus, Darstellung "
                       "bleibt.",
                       m.breite, m.hoehe, int(vollbild));
        return;
    }
    // Resizing the window below may report back through FensterGroesse; this flag makes it return
    // instead of starting a nested change.
    modusWechsel = true;
    modus = m;
    if (eigenesFenster && fensterSystem && initialisiert)
    {
        // The variables take the mode really used, which for full screen may differ from the one
        // requested.
        displaywidth.SetInt(m.breite);
        displayheight.SetInt(m.hoehe);
        vsync.SetBool(mitVsync);
        // Only these two bits are replaced; the others survive. Flags 25 (1 + 8 + 16) become 16
        // for a window without vsync.
        flags = (flags & ~(FLAG_VOLLBILD | FLAG_VSYNC)) | (vollbild ? FLAG_VOLLBILD : 0) | (mitVsync ? FLAG_VSYNC : 0);
        if (vollbildAktiv && !vollbild)
            fensterSystem->SetMonitor(false, m.breite, m.hoehe, m.bildfrequenz);
        else if (!vollbildAktiv && vollbild)
            fensterSystem->SetMonitor(true, m.breite, m.hoehe, m.bildfrequenz);
        else
        {
            // Full screen state is unchanged here, so only the size can differ, and an equal size
            // is not set again.
            int b = 0, h = 0;
            fensterSystem->GetGroesse(b, h);
            if (b != m.breite || h != m.hoehe)
                fensterSystem->SetGroesse(m.breite, m.hoehe);
        }
        vollbildAktiv = vollbild;
        fullscreen.SetBool(vollbild);
    }
    if (kontext)
    {
        // The context must know the new mode before the reset, which rebuilds the device with it.
        kontext->SetDarstellung(modus, flags);
        kontext->Zuruecksetzen();
    }
    modusWechsel = false;
    // Emitted last, after the flag is cleared, so receivers see the finished mode and a reset
    // context.
    darstellungGeaendert();
}

void Quarn_Screen3D::SetMauszeigerModus(unsigned char m)
{
    if (initialisiert && fensterSystem)
        fensterSystem->SetMauszeiger(m);
}

void Quarn_Screen3D::FensterGroesse(int breite, int hoehe)
{
    // Sizes below 1 cannot become a back buffer, and in full screen the size is governed by the
    // mode, not by the window.
    if (breite < 1 || hoehe < 1 || (flags & FLAG_VOLLBILD) || modusWechsel)
        return;
    // X11 reports a size the screen set itself after the change is over; the mode has it already.
    if (breite == modus.breite && hoehe == modus.hoehe)
        return;
    AendereDarstellung({breite, hoehe, modus.farbtiefe, modus.bildfrequenz}, fullscreen.boolWert, vsync.boolWert);
}

void Quarn_Screen3D::FensterFokus(bool fokus)
{
    gSystem.SetFokus(fokus);
    // An empty std::function throws when called, so it is tested while no input system exists.
    if (eingabeFokus)
        eingabeFokus(fokus);
}

void Quarn_Screen3D::FensterMinimiert(bool minimiert)
{
    gSystem.SetMinimiert(minimiert);
    // Minimising counts as losing the input focus and restoring as gaining it, hence the negation.
    if (eingabeFokus)
        eingabeFokus(!minimiert);
}

// Only requests the end; the window stays open until Schliessen runs.
void Quarn_Screen3D::FensterSchliessen() { gSystem.beenden = true; }
