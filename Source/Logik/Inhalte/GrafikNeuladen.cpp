// GrafikNeuladen.cpp -- the debug reload of graphics and particle definitions.
#include "Inhalte/GrafikNeuladen.h"

#include <filesystem>
#include <system_error>

#include "Inhalte/GrafikVerwaltung.h"
#include "Inhalte/PartikelVerwaltung.h"
#include "Logik.h"

namespace Logik
{
// Reloads the graphics and then the particle definitions, after ending the running effects.
void LadeGrafikNeu(GrafikVerwaltung& verwaltung)
{
    // Without a registered callback the reload simply goes on.
    if (PartikelVerwaltung::beendeLaufendeEffekte)
        PartikelVerwaltung::beendeLaufendeEffekte();
    // The error code is not looked at, so an absent file does not stop the reload.
    std::error_code fehler;
    std::filesystem::remove(gDatenVerzeichnis + "Grafik.defs", fehler);
    verwaltung.Laden(true);
    PartikelVerwaltung::Laden();
}
}
