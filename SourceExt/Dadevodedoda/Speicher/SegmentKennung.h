// SegmentKennung.h -- four-character tags of segments and binary files, written as the text they spell.
#pragma once

#include <cstdint>

// The first character is the most significant byte, so a tag written big-endian reads as its text in a hex
// dump ("KART" is 0x4B415254).
constexpr uint32_t SegmentKennung(const char (&kennung)[5])
{
    return uint32_t(uint8_t(kennung[0])) << 24 | uint32_t(uint8_t(kennung[1])) << 16 |
           uint32_t(uint8_t(kennung[2])) << 8 | uint32_t(uint8_t(kennung[3]));
}

static_assert(SegmentKennung("KART") == 0x4B415254u);
