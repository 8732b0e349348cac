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

uint32_t LiesUInt(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

// What the head of a file says, judged alike for the list and for the reader.
struct Kopf
{
    enum Art
    {
        // No tag: the whole file is an unpacked save game.
        Ungepackt,
        // Too short for the head it begins.
        Kurz,
        Kaputt,
        Ganz
    } art = Kurz;
    uint64_t nummer = 0;
    // Where the zlib stream begins.
    uint32_t laenge = 0;
};

Kopf LiesKopf(const uint8_t* d, size_t n)
{
    if (n < 4)
        return {};
    if (LiesUInt(d) != SpielstandMarke)
        return {Kopf::Ungepackt};
    if (n < 8)
        return {};
    const uint32_t version = LiesUInt(d + 4);
    if (version > SpielstandVersion)
        return {Kopf::Kaputt};
    Kopf k{Kopf::Ganz, 0, version >= 258 ? 20u : version == 257 ? 16u : 8u};
    if (n < k.laenge)
        return {};
    if (version >= 257)
        k.nummer = uint64_t(LiesUInt(d + 8)) << 32 | LiesUInt(d + 12);
    if (version >= 258 && ZLib_Pruefsumme(d, 16) != LiesUInt(d + 16))
        return {Kopf::Kaputt};
    if (version == 257 && k.nummer > SpielstandNummerUngeprueftMax)
        return {Kopf::Kaputt};
    // A version damaged into an older one moves the stream's start onto other bytes of the head; a zlib stream
    // opens with a method byte and a check of its own.
    const uint8_t* strom = d + k.laenge;
    if (n < k.laenge + 2u || (strom[0] & 0x0F) != 8 || (strom[0] >> 4) > 7 || (strom[0] << 8 | strom[1]) % 31 != 0)
        return {Kopf::Kaputt};
    return k;
}
}

bool PackeSpielstand(TSpeicher& inhalt, TSpeicher& datei, uint64_t nummer)
{
    datei = TSpeicher();
    datei.SchreibeUInt(SpielstandMarke);
    datei.SchreibeUInt(SpielstandVersion);
    datei.SchreibeUInt64(nummer);
    datei.SchreibeUInt(ZLib_Pruefsumme(datei.GetDaten(), 16));
    return ZLib_Packen(inhalt, datei);
}

std::optional<uint64_t> SpielstandNummer(const uint8_t* kopf, size_t groesse)
{
    const Kopf k = LiesKopf(kopf, groesse);
    if (k.art == Kopf::Kurz || k.art == Kopf::Kaputt)
        return std::nullopt;
    return k.nummer;
}

void EntpackeSpielstand(TSpeicher& datei, TSpeicher& ziel, const std::string& dateiName)
{
    datei.Zurueckspulen();
    const Kopf k = LiesKopf(datei.GetDaten(), datei.GetGroesse());
    if (k.art == Kopf::Kurz)
        Unlesbar(dateiName);
    if (k.art == Kopf::Ungepackt)
    {
        ziel = std::move(datei);
        return;
    }
    if (k.art == Kopf::Kaputt)
        QUARN_WIRF("Invalid compressed savegame", "Logik::Profil::LadeSpielstand");
    datei.SetPosition(k.laenge);
    TSpeicher entpackt;
    if (!ZLib_Entpacken(datei, entpackt))
        // A partly unpacked save must never be loaded as if it were whole.
        QUARN_WIRF("Invalid compressed savegame", "Logik::Profil::LadeSpielstand");
    entpackt.Zurueckspulen();
    ziel = std::move(entpackt);
}

bool SpielstandLesbar(uint64_t groesse) { return groesse <= ZLib_MaxEntpackt; }

void SchreibeSpielstandDatei(TSpeicher inhalt, std::string /*pfad*/, std::string dateiName, uint64_t nummer)
{
    // Runs on a worker: nothing may escape into the waiting main thread.
    bool ok = false;
    // What the reader would refuse to unpack is not written: the slot keeps the save it held.
    if (!SpielstandLesbar(inhalt.GetGroesse()))
    {
        gKonsole.Print("!Spielstand \"%s\" nicht geschrieben: %u Bytes, gelesen werden höchstens %u.", dateiName.c_str(),
                       inhalt.GetGroesse(), ZLib_MaxEntpackt);
        return;
    }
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
