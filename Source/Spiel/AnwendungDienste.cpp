// AnwendungDienste.cpp -- where the application calls services of the logic layer, the menus and the online
// layer. Each one is called from this file only, so it joins in one place when it exists.
#include "Anwendung.h"

#include "Logik.h"
#include "OnlineDienst.h"
#include "Quarn_Font3D.h"
#include "Quarn_KonsolenVariable.h"

namespace Spiel
{
void Anwendung::StarteLogik()
{
    Logik::Init();
}

void Anwendung::BeendeLogik()
{
    Logik::Schluss();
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
    // Call results reach their targets on this thread only.
    OnlineDienst::RunCallbacks();
}

void Anwendung::ZeigeFPS()
{
    if (!zeigefps.boolWert || !Logik::gSchriftKlein)
        return;
    ZeichneFPS(*Logik::gSchriftKlein);
}
}
