// Spielstand.cpp -- fuzzes the save-game container reader: refusal by exception, never a half-read buffer.
#include <cstdint>
#include <cstring>

#include "FuzzEingabe.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Profil/SpielstandDatei.h"
#include "Speicher/TSpeicher.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    TSpeicher datei;
    if (!LadeFuzzEingabe(datei, daten, groesse, 1u << 20))
        return 0;
    TSpeicher inhalt;
    try
    {
        Logik::EntpackeSpielstand(datei, inhalt, "fuzz.save");
    }
    catch (const Quarn_Ausnahme&)
    {
        return 0;
    }
    if (inhalt.GetPosition() != 0)
        __builtin_trap();
    // Whatever was read packs and reads back to the same bytes.
    TSpeicher neu;
    if (!Logik::PackeSpielstand(inhalt, neu))
        return 0;
    TSpeicher wieder;
    Logik::EntpackeSpielstand(neu, wieder, "fuzz.save");
    if (wieder.GetGroesse() != inhalt.GetGroesse() ||
        (inhalt.GetGroesse() && std::memcmp(wieder.GetDaten(), inhalt.GetDaten(), inhalt.GetGroesse())))
        __builtin_trap();
    return 0;
}
