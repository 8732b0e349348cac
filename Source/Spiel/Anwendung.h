// Anwendung.h -- the application object: builds the running game, runs its loop and switches modules.
#pragma once

#include "ModulSteuerung.h"

class Quarn_Font3D;
class Quarn_KonsoleStandardAnzeige;

namespace Spiel
{
class MenuModul;
class ModusZustand;

class Anwendung;
// The running application, set by its constructor and cleared by its destructor; console commands reach it here.
extern Anwendung* gAnwendung;

// While set, a window without the focus pauses the running mode every frame. Set by the application's
// constructor and never cleared.
extern bool pauseBeiFokusVerlust;

// Exists once, on the stack of the process entry. Everything it starts besides the mode state, the GUI
// host and the on-screen console is a global singleton of its own.
class Anwendung : public ModulSteuerung
{
public:
    // Opens the screen from the display variables, starts the controls, the console display and the
    // sprite atlas, and runs one pump step. Throws Quarn_Ausnahme ("Screen initialisation failed." and
    // whatever the services it starts throw); what was built before the throw is not torn down.
    Anwendung();
    // Tears everything down in reverse order and closes the screen.
    ~Anwendung() override;
    Anwendung(const Anwendung&) = delete;
    Anwendung& operator=(const Anwendung&) = delete;

    // Loads the application sprites, shows the main menu and runs turns until the quit flag is set.
    void Laufe();
    // One turn of the loop: pump, mode and GUI update and drawing, overlays, present, Alt+Enter, focus.
    void LaufeRunde();
    // One pump step: clear, controls, window events, clocks, queued log lines, audio, online callbacks.
    void Aktualisiere();
    // The frame rate at the top in the middle while `zeigefps` is set.
    void ZeigeFPS();
    // Writes the back buffer to the next free "screenshot%04d.png" in the user folder's "screenshots".
    void SpeichereScreenshot();

    void ZeigeMenu(BasisMenu* seite) override;
    void SetzeModus(SpielModus* modus) override;
    SpielModus* GetModus() override;

    // Closes every menu page with its fade (their deferred actions run as usual); the console's "story" closes
    // the main menu this way before its mode starts.
    void SchliesseMenus() override;
    void LoescheMenus() override;

    const ModusZustand& GetModusZustand() const { return *modusZustand; }
    // The GUI host with the pages shown, or null before it is made and after it is gone.
    MenuModul* GetMenuModul() const { return menuModul; }
    Quarn_KonsoleStandardAnzeige* GetKonsole() const { return konsole; }

    // Writes the real frame rate "%.2f" (not limited by the clock's cap) with the font, white and unscaled,
    // centred at the top edge of the screen, and draws it.
    static void ZeichneFPS(Quarn_Font3D& schrift);

private:
    // The developer keys F6 (reload content) and F11 (console focus).
    void Entwicklertasten();
    void WechsleKonsolenFokus();
    void AltEnter();
    // Between full screen and a window; the window keeps the size it had before full screen.
    void WechsleVollbild();
    // Taken at the start of every turn and before Alt+Enter, so full screen reached any way (the Graphics page,
    // the console) leaves the window's size for Alt+Enter to bring back.
    void MerkeFenstergroesse();
    // Whenever the back buffer changes size: what every level's view needs is made again at its size while a level
    // runs, and counted with the watch's base.
    void BereiteRenderer();

    // Services of other parts of the game, each called from here only (AnwendungDienste.cpp).
    void StarteLogik();
    void BeendeLogik();
    void ZeigeHauptMenu();
    void LadeInhalteNeu();
    void ArbeiteSoundUntermalung();
    void PumpeOnlineDienste();

    // The GUI host (AnwendungMenuModul.cpp).
    void ErzeugeMenuModul();
    void LoescheMenuModul();
    void ZeigeSeite(BasisMenu* seite);
    void SetMenuModulAktiv(bool aktiv);
    bool IstMenuModulAktiv() const;
    bool HatMenuSeiten() const;
    void BewegeMenuModul();
    void ZeichneGui();

    ModusZustand* modusZustand = nullptr;
    MenuModul* menuModul = nullptr;
    Quarn_KonsoleStandardAnzeige* konsole = nullptr;
    // The window's size before full screen; 0 while the game has not been in a window.
    int fensterBreite = 0, fensterHoehe = 0;
    // The back buffer's size the renderer was last prepared for.
    int bereitBreite = 0, bereitHoehe = 0;
};
}
