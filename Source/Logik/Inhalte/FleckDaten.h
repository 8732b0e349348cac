// FleckDaten.h -- one decal kind: its rectangle in a picture, its graphic id and its ground type.
#pragma once

#include <cstdint>
#include <string>

namespace Logik
{
struct FleckDaten
{
    std::string bild;
    uint32_t x = 0;
    uint32_t y = 0;
    uint32_t br = 32;
    uint32_t ho = 32;
    // Id in the three tile atlases; the ids follow those of the tiles.
    uint32_t grafik = 0xFFFFFFFFu;
    int32_t boden = 0; // 0: the decal does not change the ground
};
}
