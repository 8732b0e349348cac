// Quarn_BildDatei.cpp -- loading an image file: PNG or DDS, told apart by the first bytes.
#include <cstring>

#include "Bild/Quarn_Bild.h"
#include "Konsole/Quarn_Konsole.h"
#include "Speicher/TSpeicher.h"

bool Quarn_Bild::LadeBildAusDatei(const std::filesystem::path& pfad)
{
    TSpeicher speicher(1000000);
    if (!speicher.LadeDatei(pfad, 0))
    {
        gKonsole.Print("!Quarn_Bild::LadeBildAusDatei( \"%s\"):  Datei konnte nicht geladen werden.", pfad.c_str());
        return false;
    }
    const uint8_t* daten = speicher.GetDaten();
    static const uint8_t png[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
    bool geladen = false;
    if (speicher.GetGroesse() >= 8 && std::memcmp(daten, png, 8) == 0)
        geladen = LadePNG(speicher);
    else if (speicher.GetGroesse() >= 4 && (std::memcmp(daten, "DDS ", 4) == 0 || std::memcmp(daten, "MJLP", 4) == 0))
        geladen = LadeDDS(speicher);
    else
        gKonsole.Print("!Quarn_Bild::LadeBildAusDatei():  Dateiformat nicht erkennbar.");
    // The readers' own lines say what is wrong but not with which file.
    if (!geladen)
        gKonsole.Print("!Quarn_Bild::LadeBildAusDatei( \"%s\"):  Datei ist kein ladbares Bild.", pfad.c_str());
    return geladen;
}
