// SoundTestHilfe.h -- the 'SOUN' record written by hand, byte for byte, for the sound table's tests.
#pragma once

#include <cstdint>
#include <string>

#include "Speicher/TSpeicher.h"
#include "SpeicherTestHilfe.h"

namespace soundtest
{
inline void Wort(std::string& s, uint32_t w)
{
    for (int i = 24; i >= 0; i -= 8)
        s += static_cast<char>((w >> i) & 0xFF);
}

// 'SOUN', version 256 | bit 31, the 64-bit length (from the length field to the end of the end mark),
// the name as 'TEXT' + 64-bit length + bytes, the position when the name is not empty, and 'Soun'.
inline std::string SounRecord(const std::string& name, uint32_t position, uint64_t laengeOverride = 0)
{
    std::string inhalt;
    Wort(inhalt, 0x54455854);
    Wort(inhalt, 0);
    Wort(inhalt, static_cast<uint32_t>(name.size()));
    inhalt += name;
    if (!name.empty())
        Wort(inhalt, position);
    std::string s;
    Wort(s, 0x534F554E);
    Wort(s, 0x80000100);
    const uint64_t laenge = laengeOverride ? laengeOverride : 12 + inhalt.size();
    Wort(s, static_cast<uint32_t>(laenge >> 32));
    Wort(s, static_cast<uint32_t>(laenge));
    s += inhalt;
    Wort(s, 0x536F756E);
    return s;
}

inline TSpeicher Speicher(const std::string& bytes)
{
    TSpeicher s;
    s.SchreibeDaten(bytes.data(), static_cast<uint32_t>(bytes.size()));
    s.Zurueckspulen();
    return s;
}
}
