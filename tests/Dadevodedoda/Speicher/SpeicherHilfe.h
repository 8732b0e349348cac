// SpeicherHilfe.h -- what the serialisation tests read back out of a buffer.
#pragma once

#include <cstdint>
#include <vector>

#include "Speicher/TSpeicher.h"

// 'EIGN': the segment a property tree is written in.
inline constexpr uint32_t EIGN = 0x4549474E;

// Every byte written so far.
inline std::vector<uint8_t> Inhalt(const TSpeicher& s)
{
    return std::vector<uint8_t>(s.GetDaten(), s.GetDaten() + s.GetGroesse());
}
