// Logik.h -- the logic layer: its start-up and shutdown, the shared fonts, and where data, translations and
// the splash picture are found.
#pragma once

#include <functional>
#include <memory>
#include <string>

class Quarn_Font3D;

namespace Logik
{
// The application folder followed by "Daten/"; every data file of the game lies below it. Set at the
// logic layer's start-up; tests point it at their own fixtures.
extern std::string gDatenVerzeichnis;

// Set when the audio output came up at start-up; without it the game runs silent.
extern bool audioBereit;

// The shared GUI fonts: text at 20, 28 and 128 pixels, the display font at 32. Re-made by ErstelleFonts.
extern std::shared_ptr<Quarn_Font3D> gSchriftKlein;
extern std::shared_ptr<Quarn_Font3D> gSchriftMittel;
extern std::shared_ptr<Quarn_Font3D> gSchriftGross;
extern std::shared_ptr<Quarn_Font3D> gPartikelSchrift;

// Brings up every global service of the logic layer behind a splash picture. Needs the screen. Throws
// Quarn_Ausnahme; what was created before a throw stays, since the process ends then. `erstesBild` is called once the
// splash is on the screen, before anything else is loaded.
void Init(const std::function<void()>& erstesBild = {});
// The splash picture as one whole frame, cleared, drawn and presented at once, for a wait that blocks the loop (a
// save game being read): the window shows it instead of black until the next frame. False, and nothing drawn,
// without a draw context.
bool ZeigeLadebild();
// The caches a first start built go to disk on a thread of their own, once the first frame is on the screen; and,
// every frame, what that thread has written is handed over (never waits; true in the frame it did). Nothing before
// Init or after Schluss.
void SchreibeCaches();
bool PruefeCaches();
// The debug reload: every picture effect, then tiles, graphics and particle definitions from their XML files,
// then the renderer's resources; nothing before Init.
void LadeInhalteNeu();
// The graphics options take effect: the renderer's resources made anew for the stored shadow and light
// qualities, then every picture effect for the picture-effect switch; nothing before Init.
void LadeGrafikNeu();
// Takes the services down again in reverse order; tolerates services that were never created. Every
// global of the layer is null afterwards.
void Schluss();
// The four shared fonts for the current language's character set. Throws "No font - no writing on screen"
// or "No particle font" when the collection hands out a font without glyphs; fonts replaced before that
// keep their new values.
void ErstelleFonts();
// Lets go of the four fonts and every face the collection holds, as at shutdown.
void GibFontsFrei();

std::string GetDatenVerzeichnis();
std::string GetSprachVerzeichnis();
std::string GetSplashDatei();
}
