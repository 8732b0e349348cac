// SpeicherTestHilfe.h -- what a test reads back out of a serialisation buffer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Speicher/SegmentKennung.h"
#include "Speicher/TSpeicher.h"

// Short for the segment tags the tests write by hand.
inline constexpr auto K = SegmentKennung;

// Every byte written so far.
inline std::vector<uint8_t> BytesAus(const TSpeicher& s)
{
    return std::vector<uint8_t>(s.GetDaten(), s.GetDaten() + s.GetGroesse());
}

// The same bytes as a string: a failed comparison prints the text that differs.
inline std::string TextAus(const TSpeicher& s)
{
    return std::string(reinterpret_cast<const char*>(s.GetDaten()), s.GetGroesse());
}
