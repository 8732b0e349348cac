// WurmInstanz.h -- one queued worm segment, laid out exactly as the per-instance vertex record.
#pragma once

#include <cstddef>

namespace Logik
{
// 28 floats, uploaded unchanged (stream 1, stride 112) and read as seven float4.
struct WurmInstanz
{
    float ecken[4][2];  // target pixels, corners 0 to 3
    float grafik[4];    // the atlas rectangle as the caller gave it: x, y, width, height in atlas pixels
    float farben[4][4]; // RGBA per corner, not premultiplied
};

static_assert(sizeof(WurmInstanz) == 112);
static_assert(offsetof(WurmInstanz, grafik) == 32 && offsetof(WurmInstanz, farben) == 48);
}
