// Einstieg.cpp -- the process entry: log, configuration, run, configuration.
#include "Einstieg.h"

#include <cstdio>

#include "Absturz/AbsturzFilter.h"
#include "Anwendung.h"
#include "AudioSystemGeraet.h"
#include "GlslangUebersetzer.h"
#include "Grafik/Quarn_Screen3D.h"
#include "Hud/HudHilfe.h"
#include "InputSystem.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Kern/Quarn_System.h"
#include "Klang/Quarn_Audio.h"
#include "Konsole/Quarn_Konsole.h"
#include "Modi/KampagneBefehle.h"
#include "PlattformAbsturzDienste.h"
#include "PlattformProbelauf.h"
#include "PlattformSystem.h"
#include "PlattformSystemDienste.h"
#include "Profil/ProfilBefehle.h"
#include "Quarn_GlfwFensterSystem.h"
#include "ShaderUebersetzer.h"
#include "Skript/SkriptVerwaltung.h"
#include "SystemEingabe.h"

namespace Spiel
{
void RegistriereStart()
{
    Logik::RegistriereProfilBefehle();
    RegistriereKampagnenBefehle();
    VerbindeHudMitFilmen();
}

namespace
{
// The platform layers under the engine. The engine's static objects were built before this, without them:
// the folders and the audio output wait for them, unless a test program plugged them in earlier.
void SteckePlattformEin()
{
    SetSystemDienste(&gPlattformSystemDienste);
    SetAbsturzDienste(&gPlattformAbsturzDienste);
    // Script text from levels and save games is built in a throwaway copy first: of a small helper made now, while
    // the game has no threads and little memory, so that a copy of it costs little and holds no lock.
    SetProbelauf(&gPlattformProbelauf);
    Logik::SkriptVerwaltung::StarteProbebauHelfer();
    SetShaderUebersetzer(&gGlslangUebersetzer);
    // While the window opens: the splash's shaders are the first picture's longest wait after it.
    ShaderUebersetzer::WaermeVor();
    Quarn_Audio::SetGeraeteQuelle(&ErzeugeAudioSystemGeraet);
    if (gSystem.anwendungsOrdner.empty())
        gSystem.FindeOrdner();
    if (!gAudio.GetGeraet())
        gAudio.Oeffne();
}
}

int Einstieg()
{
    SteckePlattformEin();
    // The helper ends with the game however the game ends; on the way out it is also waited for.
    struct HelferEnde
    {
        ~HelferEnde() { Probelauf().BeendeDienst(); }
    } helferEnde;
    RegistriereStart();
    gKonsole.StarteLog(gSystem.benutzerOrdner, "spiel.log");
    InstalliereAbsturzFilter(gSystem.benutzerOrdner);
    // Ctrl+C in the terminal and the desktop's logout end the game as quit does, settings saved.
    PlattformSystem::FangeBeendenSignale();
    gKonsole.LadeKonfig(gSystem.benutzerOrdner, "spiel.cfg");
    // The platform's window library and input back end.
    gScreen.SetFensterSystem(&gGlfwFensterSystem);
    Orvix::InputSystem::SetBackEnd(ErzeugeSystemEingabe);
    try
    {
        // A throw from the loop destroys the application on the way out, before the report.
        Anwendung anwendung;
        anwendung.Laufe();
    }
    catch (const Quarn_Ausnahme& ausnahme)
    {
        const std::string text = ausnahme.Text();
        gKonsole.Print("Exception thrown: %s", text.c_str());
        // Where the user sees it even without a window: the terminal or the desktop's session log.
        std::fprintf(stderr, "%s\n", text.c_str());
        return -1;
    }
    gKonsole.SpeichereKonfig();
    return 0;
}
}
