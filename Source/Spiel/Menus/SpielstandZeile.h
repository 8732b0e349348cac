// SpielstandZeile.h -- the save-game list of the save and load pages: one row per save game of the current profile.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Kern/TZeit.h"

class TSpeicher;

namespace Spiel
{
struct SpielstandZeile
{
    // The save game's name in the profile's storage: the key for loading, overwriting and deleting.
    std::string name;
    // The translated level name it holds; "unbekannt" for saves older than the level name; the translated
    // damaged text when it could not be read.
    std::string levelName;
    // The time played in its level up to the save, as the level-end page counts it; none in saves older than that
    // count in their head.
    TZeit spielzeit;
    bool mitSpielzeit = false;
    // The file's time stamp in the storage.
    uint64_t zeitstempel = 0;
    // The save's write number, which orders the list before the time stamp (Logik::IstNeuer).
    uint64_t nummer = 0;
    // Empty or a damaged head: it sorts first (Logik::IstNeuer).
    bool kaputt = false;
    // Its start could not be read: it gives no level and no time.
    bool unlesbar = false;
};

// Appends one row per save game of the current profile, reading only the start of each, and sorts the whole
// vector newest first. A save game that cannot be read still gets its row, marked unreadable, with the translated
// damaged text as its level name.
void LiesSpielstaende(std::vector<SpielstandZeile>& zeilen);

// Level name and time from the start of a save game's unpacked content ('SPST'), which need not be read to its
// end. Throws Quarn_Ausnahme for content that does not begin with a readable head.
void LiesSpielstandKopf(TSpeicher& inhalt, SpielstandZeile& zeile);

// The second column: level name, minutes (not wrapped at 60) and seconds of the time played in the level, the
// level name alone for a save that does not hold that time; for an unreadable save game only its damaged text.
std::string SpielstandZeitText(const SpielstandZeile& zeile);
// The name a row shows: a quick or automatic save slot by its kind and number, any other save by its name.
std::string SpielstandAnzeigeName(const std::string& name);
}
