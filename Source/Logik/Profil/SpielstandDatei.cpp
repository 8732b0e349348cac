// SpielstandDatei.cpp -- packing, unpacking and the background write of save-game files.
#include "Profil/SpielstandDatei.h"

#include <exception>

#include "Kern/Quarn_Ausnahme.h"
#include "Konsole/Quarn_Konsole.h"
#include "OnlineDienst.h"
#include "OnlineSpeicher.h"
#include "Speicher/TSpeicher.h"
#include "Speicher/TSpeicherPacken.h"

namespace Logik
{
namespace
{
[[noreturn]] void Unlesbar(const std::string& dateiName)
{
    gKonsole.Print("?Unable to read savegame \"%s\".", dateiName.c_str());
    QUARN_WIRF("Unable to read savegame.", "Logik::Profil::LadeSpielstand");
}
}

bool PackeSpielstand(TSpeicher& inhalt, TSpeicher& datei)
{
    datei = TSpeicher();
    datei.SchreibeUInt(SpielstandMarke);
    datei.SchreibeUInt(SpielstandVersion);
    return ZLib_Packen(inhalt, datei);
}

void EntpackeSpielstand(TSpeicher& datei, TSpeicher& ziel, const std::string& dateiName)
{
    datei.Zurueckspulen();
    if (datei.GetGroesse() < 4)
        Unlesbar(dateiName);
    if (datei.LiesUInt() != SpielstandMarke)
    {
        datei.Zurueckspulen();
        ziel = std::move(datei);
        return;
    }
    if (datei.GetGroesse() < 8)
        Unlesbar(dateiName);
    if (datei.LiesUInt() > SpielstandVersion)
        QUARN_WIRF("Invalid compressed savegame", "Logik::Profil::LadeSpielstand");
    TSpeicher entpackt;
    if (!ZLib_Entpacken(datei, entpackt))
        // A partly unpacked save must never be loaded as if it were whole.
        QUARN_WIRF("Invalid compressed savegame", "Logik::Profil::LadeSpielstand");
    entpackt.Zurueckspulen();
    ziel = std::move(entpackt);
}

void SchreibeSpielstandDatei(TSpeicher inhalt, std::string /*pfad*/, std::string dateiName)
{
    // Runs on a worker: nothing may escape into the waiting main thread.
    bool ok = false;
    try
    {
        TSpeicher datei;
        if (PackeSpielstand(inhalt, datei))
        {
            OnlineSpeicher* speicher = OnlineDienst::Speicher();
            if (!speicher)
                return;
            ok = speicher->FileWrite(dateiName, datei.GetDaten(), int32_t(datei.GetGroesse()));
        }
    }
    catch (const Quarn_Ausnahme&)
    {
    }
    catch (const std::exception&)
    {
    }
    if (!ok)
        gKonsole.Print("!Schreiben des Spielstands \"%s\" gescheitert.", dateiName.c_str());
}
}
