// Spielstand.cpp -- fuzzes the save-game container reader and its write-number head: refusal by exception, never a
// half-read buffer.
#include <cstdint>
#include <cstring>
#include <optional>

#include "Speicher/TSpeicher.h"
#include "SpielstandFuzzHilfe.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    // The save-game list reads the write number from the head of any file, whole or not.
    const std::optional<uint64_t> nummer = Logik::SpielstandNummer(daten, groesse);
    TSpeicher inhalt;
    if (!EntpackeFuzzSpielstand(daten, groesse, inhalt))
        return 0;
    // A head the list calls damaged is never read as a save.
    if (!nummer)
        __builtin_trap();
    if (inhalt.GetPosition() != 0)
        __builtin_trap();
    // Whatever was read packs and reads back to the same bytes, and the number to the same number.
    TSpeicher neu;
    if (!Logik::PackeSpielstand(inhalt, neu, *nummer))
        return 0;
    if (Logik::SpielstandNummer(neu.GetDaten(), neu.GetGroesse()) != nummer)
        __builtin_trap();
    TSpeicher wieder;
    Logik::EntpackeSpielstand(neu, wieder, "fuzz.save");
    if (wieder.GetGroesse() != inhalt.GetGroesse() ||
        (inhalt.GetGroesse() && std::memcmp(wieder.GetDaten(), inhalt.GetDaten(), inhalt.GetGroesse())))
        __builtin_trap();
    return 0;
}
