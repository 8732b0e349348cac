// AnwendungDienste.cpp -- where the application calls services of the logic layer, the menus and the online
// layer. Each one is called from this file only, so it joins in one place when it exists.
#include "Anwendung.h"

#include "Konsole/Quarn_Konsole.h"
#include "Konsole/Quarn_KonsolenVariable.h"
#include "Logik.h"
#include "Menus/HauptMenu.h"
#include "OnlineDienst.h"
#include "PlattformSystem.h"
#include "Schrift/Quarn_Font3D.h"
#include "Ton/SoundUntermalung.h"

namespace Spiel
{
void Anwendung::StarteLogik()
{
    // How long a player waits for the first picture, loading and linking of the program included, and how much of it
    // this thread worked: the measure of a slow start on a machine we do not have.
    Logik::Init([] {
        const double rechenzeit =
            double(PlattformSystem::Rechenzeit()) * 1000.0 / double(PlattformSystem::ZaehlerFrequenz);
        if (const std::optional<int64_t> alter = PlattformSystem::ProzessAlterMs())
            gKonsole.Print("erstes Bild nach %lld ms, %.0f ms Rechenzeit", static_cast<long long>(*alter), rechenzeit);
    });
}

void Anwendung::BeendeLogik() { Logik::Schluss(); }

void Anwendung::ZeigeHauptMenu() { ZeigeMenu(new HauptMenu()); }

void Anwendung::LadeInhalteNeu() { Logik::LadeInhalteNeu(); }

void Anwendung::ArbeiteSoundUntermalung()
{
    if (Logik::audioBereit)
        Logik::gSoundUntermalung.Arbeiten();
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
