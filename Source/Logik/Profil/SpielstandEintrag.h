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
};

// The order every list of save games is shown and chosen in: newest first, by the timestamp as an unsigned
// 64-bit number; entries with equal timestamps keep their storage order.
void SortiereNeuesteZuerst(std::vector<SpielstandEintrag>& liste);
}
