// ObjektRecordHilfe.h -- object and component records written by hand, byte for byte, for the record tests.
#pragma once

#include <bit>
#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "Kern/TZeit.h"
#include "Objekte/BasisObjekt.h"
#include "Speicher/TSpeicher.h"

namespace recordtest
{
using Bytes = std::vector<uint8_t>;

// Ticks of the game clock per second: records keep their times in them.
inline constexpr uint64_t F = uint64_t(gZeitFrequenz);
// 'ENDE': what follows a record in the stream.
inline constexpr uint32_t Ende = 0x454E4445;

struct Bauer
{
    Bytes b;

    Bauer& Wort(uint32_t w)
    {
        for (int i = 24; i >= 0; i -= 8)
            b.push_back(uint8_t(w >> i));
        return *this;
    }
    Bauer& Wort64(uint64_t w)
    {
        Wort(uint32_t(w >> 32));
        return Wort(uint32_t(w));
    }
    Bauer& Zahl(int32_t i) { return Wort(uint32_t(i)); }
    Bauer& Byte(uint8_t x)
    {
        b.push_back(x);
        return *this;
    }
    Bauer& Float(float f) { return Wort(std::bit_cast<uint32_t>(f)); }
    Bauer& Kennung(const char (&k)[5])
    {
        return Wort(uint32_t(k[0]) << 24 | uint32_t(k[1]) << 16 | uint32_t(k[2]) << 8 | uint32_t(k[3]));
    }
    Bauer& Text(const std::string& s)
    {
        Kennung("TEXT").Wort64(s.size());
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    // A TZeit as the writer stores it: the counter frequency, then the ticks.
    Bauer& Zeit(uint64_t frequenz, int64_t ticks) { return Wort64(frequenz).Wort64(uint64_t(ticks)); }
    Bauer& Daten(const Bytes& d)
    {
        b.insert(b.end(), d.begin(), d.end());
        return *this;
    }
};

// Head, version | bit 31, the 64-bit length (12 + content), the content and the end mark (the last three
// characters in lower case).
inline Bytes Segment(const char (&k)[5], uint32_t version, const Bytes& inhalt)
{
    Bauer s;
    s.Kennung(k).Wort(version | 0x80000000u).Wort64(12 + inhalt.size()).Daten(inhalt);
    char ende[5] = {k[0], char(std::tolower(k[1])), char(std::tolower(k[2])), char(std::tolower(k[3])), 0};
    s.Wort(uint32_t(uint8_t(ende[0])) << 24 | uint32_t(uint8_t(ende[1])) << 16 | uint32_t(uint8_t(ende[2])) << 8 |
           uint32_t(uint8_t(ende[3])));
    return s.b;
}

// The component base record; a component a level's script added carries the mark in the newer form.
inline Bytes Bkmp(bool vomSkript = false) { return vomSkript ? Segment("BKMP", 257, {1}) : Segment("BKMP", 256, {}); }

// The object a record was read into, as the class the record was of.
template <class T> T& Als(Logik::BasisObjekt& o) { return dynamic_cast<T&>(o); }

inline Bytes Von(const TSpeicher& s) { return Bytes(s.GetDaten(), s.GetDaten() + s.GetGroesse()); }

inline TSpeicher Speicher(const Bytes& bytes, size_t laenge)
{
    TSpeicher s;
    s.SchreibeDaten(bytes.data(), uint32_t(laenge));
    s.Zurueckspulen();
    return s;
}
inline TSpeicher Speicher(const Bytes& bytes) { return Speicher(bytes, bytes.size()); }
}
