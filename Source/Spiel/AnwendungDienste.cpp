// AnwendungDienste.cpp -- where the application calls services of the logic layer, the menus and the online
// layer. Each one is called from this file only, so it joins in one place when it exists.
#include "Anwendung.h"

#include "Quarn_Font3D.h"
#include "Quarn_KonsolenVariable.h"

namespace Spiel
{
void Anwendung::StarteLogik()
{
    // Joins when Logik::Init exists: game clock cap, splash, catalogues, data folder, online services,
    // profiles, audio, fonts, scripts, tiles, graphics, films, picture effects and the renderer.
}

void Anwendung::BeendeLogik()
{
    // Joins when Logik::Schluss exists.
}

void Anwendung::ZeigeHauptMenu()
{
    // Joins when Spiel::HauptMenu exists: ZeigeMenu(new HauptMenu()).
}

void Anwendung::LadeInhalteNeu()
{
    // Joins when the content managers and the renderer exist: BildEffektVerwaltung::LadeAlleNeu,
    // TileVerwaltung::Laden(true), GrafikVerwaltung::Laden(true), PartikelVerwaltung::Laden, then
    // Renderer::Schluss and Renderer::Init.
}

void Anwendung::ArbeiteSoundUntermalung()
{
    // Joins when Logik::SoundUntermalung exists: its one-second fades of the channel groups and the music.
}

void Anwendung::PumpeOnlineDienste()
{
    // Joins when the online services exist: SteamAPI_RunCallbacks, which delivers call results on this thread.
}

void Anwendung::ZeigeFPS()
{
    if (!zeigefps.boolWert)
        return;
    // Joins when the shared font Logik::gSchriftKlein exists: ZeichneFPS(*Logik::gSchriftKlein).
}
}
