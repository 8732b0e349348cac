// Quarn_BildDatei.cpp -- loading an image file: PNG or DDS, told apart by the first bytes.
#include <cstdio>
#include <cstring>
#include <memory>

#include "Bild/Quarn_Bild.h"
#include "Bild/Quarn_BildPNGDatei.h"
#include "Konsole/Quarn_Konsole.h"
#include "Speicher/TSpeicher.h"

bool Quarn_Bild::LadeBildAusDatei(const std::filesystem::path& pfad)
{
    static const uint8_t png[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
    bool geladen = false;
    // A PNG is decoded as it is read; every other file is read whole first.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> datei(std::fopen(pfad.c_str(), "rb"), std::fclose);
    uint8_t kopf[8];
    if (datei && std::fread(kopf, 1, 8, datei.get()) == 8 && std::memcmp(kopf, png, 8) == 0 &&
        std::fseek(datei.get(), 0, SEEK_SET) == 0)
    {
        // The decoder reads in pieces larger than the stream's own buffer, which would only add a copy.
        std::setvbuf(datei.get(), nullptr, _IONBF, 0);
        geladen = LadePNGAusDatei(*this, datei.get());
    }
    else
    {
        TSpeicher speicher(1000000);
        if (!speicher.LadeDatei(pfad, 0))
        {
            gKonsole.Print("!Quarn_Bild::LadeBildAusDatei( \"%s\"):  Datei konnte nicht geladen werden.", pfad.c_str());
            return false;
        }
        const uint8_t* daten = speicher.GetDaten();
        if (speicher.GetGroesse() >= 8 && std::memcmp(daten, png, 8) == 0)
            geladen = LadePNG(speicher);
        else if (speicher.GetGroesse() >= 4 &&
                 (std::memcmp(daten, "DDS ", 4) == 0 || std::memcmp(daten, "MJLP", 4) == 0))
            geladen = LadeDDS(speicher);
        else
            gKonsole.Print("!Quarn_Bild::LadeBildAusDatei():  Dateiformat nicht erkennbar.");
    }
    // The readers' own lines say what is wrong but not with which file.
    if (!geladen)
        gKonsole.Print("!Quarn_Bild::LadeBildAusDatei( \"%s\"):  Datei ist kein ladbares Bild.", pfad.c_str());
    return geladen;
}
