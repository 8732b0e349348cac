// TSpeicherDatei.cpp -- loading files into the serialisation buffer (plain and the encoded level form) and saving it.
#include <cstdio>
#include <system_error>

#include "Kern/Quarn_SystemDienste.h"
#include "Konsole/Quarn_Konsole.h"
#include "Speicher/TSpeicher.h"

namespace
{
// Zero bytes kept behind every loaded content, so text readers always find a terminator.
constexpr uint32_t Nachlauf = 64;
constexpr char KodiertMagie[8] = {'c', '0', 'D', 'e', 'T', 'e', 'X', '1'};
constexpr size_t FensterGroesse = 1024;

// White space as the C locale knows it.
bool IstLeer(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The symbol table of the encoded level form: the base-64 alphabet of RFC 4648 (A-Z, a-z, 0-9, '+', '/').
// Every other byte maps to 64, which ends the load as invalid.
struct SymbolTabelle
{
    uint32_t wert[256];
    constexpr SymbolTabelle() : wert()
    {
        for (uint32_t& w : wert)
            w = 64;
        for (uint32_t i = 0; i < 26; ++i)
        {
            wert['A' + i] = i;
            wert['a' + i] = 26 + i;
        }
        for (uint32_t i = 0; i < 10; ++i)
            wert['0' + i] = 52 + i;
        wert[uint8_t('+')] = 62;
        wert[uint8_t('/')] = 63;
    }
};
constexpr SymbolTabelle Symbole;
}

void TSpeicher::NulleRest()
{
    HalteGroesseFest();
    std::memset(daten + groesse, 0, std::min<uint32_t>(kapazitaet - groesse, Nachlauf));
}

bool TSpeicher::LadeDatei(const std::filesystem::path& pfad, int modus)
{
    std::FILE* datei = std::fopen(pfad.c_str(), modus == 1 ? "r" : "rb");
    if (!datei)
        return false;
    std::error_code fehler;
    const uint64_t dateiGroesse = std::filesystem::file_size(pfad, fehler);
    if (fehler || dateiGroesse > UINT32_MAX - 2 * Nachlauf)
    {
        std::fclose(datei);
        return false;
    }
    zeiger = daten;
    groesse = 0;
    if (modus == 2)
    {
        char magie[8];
        if (std::fread(magie, 1, 8, datei) != 8)
        {
            std::fclose(datei);
            return false;
        }
        if (std::memcmp(magie, KodiertMagie, 8) == 0)
        {
            const bool ok = LadeKodiert(datei, dateiGroesse);
            std::fclose(datei);
            NulleRest();
            return ok;
        }
        std::fseek(datei, 0, SEEK_SET);
    }
    const uint64_t bedarf = (dateiGroesse + 63) / 64 * 64 + Nachlauf;
    if (kapazitaet < bedarf)
        SetKapazitaet(uint32_t(bedarf));
    groesse = uint32_t(std::fread(daten, 1, dateiGroesse, datei));
    const bool lesefehler = std::ferror(datei) != 0;
    std::fclose(datei);
    NulleRest();
    return !lesefehler;
}

bool TSpeicher::LadeKodiert(std::FILE* datei, uint64_t dateiGroesse)
{
    const uint64_t bedarf = 4 * dateiGroesse / 6 + 8 + Nachlauf;
    if (kapazitaet < bedarf)
        SetKapazitaet(uint32_t(bedarf));

    char fenster[FensterGroesse];
    size_t anzahl = 0, pos = 0;
    bool dateiEnde = false;
    auto fuelle = [&] {
        std::memmove(fenster, fenster + pos, anzahl - pos);
        anzahl -= pos;
        pos = 0;
        const size_t neu = std::fread(fenster + anzahl, 1, FensterGroesse - anzahl, datei);
        anzahl += neu;
        dateiEnde = neu == 0;
    };
    for (;;)
    {
        for (;;)
        {
            while (pos < anzahl && IstLeer(uint8_t(fenster[pos])))
                ++pos;
            if (pos < anzahl || dateiEnde)
                break;
            fuelle();
        }
        while (anzahl - pos < 6 && !dateiEnde)
            fuelle();
        if (anzahl - pos < 6)
            return std::ferror(datei) == 0; // a last group of fewer than six symbols is ignored
        uint32_t wort = 0;
        for (int i = 0; i < 6; ++i)
        {
            const uint32_t wert = Symbole.wert[uint8_t(fenster[pos + i])];
            if (wert >= 64)
                return false;
            wort = wort * 64 + wert; // modulo 2^32: only the two low bits of the first symbol survive
        }
        pos += 6;
        if (kapazitaet - groesse < 4 + Nachlauf)
            return false;
        const uint8_t bytes[4] = {uint8_t(wort), uint8_t(wort >> 8), uint8_t(wort >> 16), uint8_t(wort >> 24)};
        std::memcpy(daten + groesse, bytes, 4);
        groesse += 4;
    }
}

bool TSpeicher::SpeichereDatei(const std::filesystem::path& pfad, int /*modus*/) const
{
    std::string fehler;
    if (SystemDienste().SchreibeSicher(pfad, daten, GetGroesse(), &fehler))
        return true;
    gKonsole.Print("!Datei \"%s\" nicht geschrieben: %s", pfad.string().c_str(), fehler.c_str());
    return false;
}
