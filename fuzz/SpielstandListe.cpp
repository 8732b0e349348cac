// SpielstandListe.cpp -- fuzzes the save-game list's head reader: a save file's level name and time are read or
// refused with the engine's exception, never past the content and never into an unbounded name.
#include <cstddef>
#include <cstdint>

#include "Menus/SpielstandZeile.h"
#include "SpielstandFuzzHilfe.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    TSpeicher inhalt;
    if (!EntpackeFuzzSpielstand(daten, groesse, inhalt))
        return 0;
    Spiel::SpielstandZeile zeile;
    try
    {
        Spiel::LiesSpielstandKopf(inhalt, zeile);
    }
    catch (const Quarn_Ausnahme&)
    {
        return 0;
    }
    // No catalogue is open: the name is the stored one, which came out of the content.
    if (zeile.levelName.size() > inhalt.GetGroesse() && zeile.levelName != "unbekannt")
        __builtin_trap();
    if (inhalt.GetPosition() > inhalt.GetGroesse())
        __builtin_trap();
    (void)Spiel::SpielstandZeitText(zeile);
    return 0;
}
