// Einstieg.cpp -- the process entry: log, configuration, run, configuration.
#include "Einstieg.h"

#include "AbsturzFilter.h"
#include "Quarn_Ausnahme.h"
#include "Quarn_Konsole.h"
#include "Quarn_System.h"

namespace Spiel
{
int Einstieg()
{
    gKonsole.StarteLog(gSystem.benutzerOrdner, "spiel.log");
    InstalliereAbsturzFilter(gSystem.benutzerOrdner);
    gKonsole.LadeKonfig(gSystem.benutzerOrdner, "spiel.cfg");
    try
    {
        // The application object joins here once the screen and the modes exist.
    }
    catch (const Quarn_Ausnahme& ausnahme)
    {
        gKonsole.Print("Exception thrown: %s", ausnahme.Text().c_str());
        return -1;
    }
    gKonsole.SpeichereKonfig();
    return 0;
}
}
