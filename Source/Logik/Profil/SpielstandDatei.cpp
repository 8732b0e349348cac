// SpielstandDatei.cpp -- packing, unpacking and the background write of save-game files.
#include "Profil/SpielstandDatei.h"

#include <algorithm>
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

bool PackeSpielstand(TSpeicher& inhalt, TSpeicher& datei, uint64_t nummer)
{
    datei = TSpeicher();
    datei.SchreibeUInt(SpielstandMarke);
    datei.SchreibeUInt(SpielstandVersion);
    datei.SchreibeUInt64(nummer);
    return ZLib_Packen(inhalt, datei);
}

uint64_t SpielstandNummer(const uint8_t* kopf, size_t groesse)
{
    TSpeicher k;
    k.SchreibeDaten(kopf, uint32_t(std::min(groesse, SpielstandKopfGroesse)));
    k.Zurueckspulen();
    if (k.GetGroesse() < SpielstandKopfGroesse || k.LiesUInt() != SpielstandMarke)
        return 0;
    // A version the reader refuses is a damaged head, whose bytes must not pass for a number.
    const uint32_t version = k.LiesUInt();
    return version >= 257 && version <= SpielstandVersion ? k.LiesUInt64() : 0;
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
    const uint32_t version = datei.LiesUInt();
    if (version > SpielstandVersion)
        QUARN_WIRF("Invalid compressed savegame", "Logik::Profil::LadeSpielstand");
    if (version >= 257)
    {
        // The write number matters to the list only.
        if (datei.GetGroesse() < SpielstandKopfGroesse)
            Unlesbar(dateiName);
        datei.LiesUInt64();
    }
    TSpeicher entpackt;
    if (!ZLib_Entpacken(datei, entpackt))
        // A partly unpacked save must never be loaded as if it were whole.
        QUARN_WIRF("Invalid compressed savegame", "Logik::Profil::LadeSpielstand");
    entpackt.Zurueckspulen();
    ziel = std::move(entpackt);
}

void SchreibeSpielstandDatei(TSpeicher inhalt, std::string /*pfad*/, std::string dateiName, uint64_t nummer)
{
    // Runs on a worker: nothing may escape into the waiting main thread.
    bool ok = false;
    try
    {
        TSpeicher datei;
        if (PackeSpielstand(inhalt, datei, nummer))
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
