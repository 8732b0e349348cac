// SpielstandEintrag.h -- one row of the save-game list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Logik
{
struct SpielstandEintrag
{
    enum Art : int32_t
    {
        Benannt = 0,
        Automatisch = 1,
        Schnell = 2
    };

    // The file name without ".save".
    std::string name;
    int32_t art = Benannt;
    // The file's timestamp in remote storage; a smaller value is older.
    int64_t zeit = 0;
    // The write number in the file, counting the profile's saves; 0 for a file written before the numbers.
    uint64_t nummer = 0;
    // The file is empty or its head is damaged: it cannot be loaded, and whether it was the newest is unknown.
    bool kaputt = false;
};

// Whether a was written after b: by the write number, and for equal numbers (files from before the numbers,
// which all came earlier) by the timestamp as an unsigned 64-bit number. A damaged entry counts as newer than
// every whole one: it may have been the newest, so whoever takes the newest meets it and names it.
bool IstNeuer(const SpielstandEintrag& a, const SpielstandEintrag& b);

// The order every list of save games is shown and chosen in: newest first (IstNeuer); entries that tie keep
// their storage order.
void SortiereNeuesteZuerst(std::vector<SpielstandEintrag>& liste);
}
