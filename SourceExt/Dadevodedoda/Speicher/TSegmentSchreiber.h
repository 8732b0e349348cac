// TSegmentSchreiber.h -- writes one tagged, versioned segment into a serialisation buffer.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <type_traits>

#include "Kern/TAlphaFarbe.h"
#include "Kern/TVektor.h"
#include "Kern/TZeit.h"
#include "Speicher/TSpeicher.h"

// A segment is: id (4 characters, first in the most significant byte), version | 0x80000000, a 64-bit length
// (12 + content bytes: from the length field to the end of the end mark), the content, and the end mark (the
// id with its last three characters in lower case, 'EIGN' -> 'Eign'). Segments nest freely.
inline constexpr uint32_t SegmentEndmarke(uint32_t id)
{
    uint32_t marke = id & 0xFF000000u;
    for (int verschiebung = 16; verschiebung >= 0; verschiebung -= 8)
    {
        uint32_t c = (id >> verschiebung) & 0xFFu;
        if (c >= 'A' && c <= 'Z')
            c += 'a' - 'A';
        marke |= c << verschiebung;
    }
    return marke;
}

// Short-lived, on the stack of a save operation. A started segment that is not ended explicitly is ended by
// the destructor, unless an exception is passing through.
class TSegmentSchreiber
{
public:
    explicit TSegmentSchreiber(TSpeicher& speicher);
    // Constructs and starts at once.
    TSegmentSchreiber(TSpeicher& speicher, uint32_t id, uint32_t version);
    ~TSegmentSchreiber();
    TSegmentSchreiber(const TSegmentSchreiber&) = delete;
    TSegmentSchreiber& operator=(const TSegmentSchreiber&) = delete;

    // Writes id, version | 0x80000000 and a zero length to be filled in by Ende.
    void Start(uint32_t id, uint32_t version);
    // Writes the end mark and the length; the position ends behind the end mark.
    void Ende();

    TSegmentSchreiber& SchreibeUInt(uint32_t wert)
    {
        speicher.SchreibeUInt(wert);
        return *this;
    }
    TSegmentSchreiber& operator<<(uint32_t wert) { return SchreibeUInt(wert); }
    TSegmentSchreiber& operator<<(int32_t wert) { return SchreibeUInt(uint32_t(wert)); }
    TSegmentSchreiber& operator<<(float wert)
    {
        speicher.SchreibeFloat(wert);
        return *this;
    }
    // One byte, 0 or 1.
    TSegmentSchreiber& operator<<(bool wert)
    {
        speicher.SchreibeByte(wert ? 1 : 0);
        return *this;
    }
    // One byte, as the reader's operator>>(uint8_t&) takes it.
    TSegmentSchreiber& operator<<(uint8_t wert)
    {
        speicher.SchreibeByte(wert);
        return *this;
    }
    TSegmentSchreiber& operator<<(TZeit wert)
    {
        speicher.SchreibeZeit(wert);
        return *this;
    }
    // A "TEXT" string, as the reader's operator>>(std::string&) takes it.
    TSegmentSchreiber& operator<<(const std::string& wert)
    {
        speicher.SchreibeString(wert);
        return *this;
    }
    TSegmentSchreiber& operator<<(const TVektor& wert);
    TSegmentSchreiber& operator<<(const TAlphaFarbe& wert);
    // Every other number or pointer would silently convert to one of the above and be written in a width no
    // reader takes back (a text literal as the bool 1, a char as four bytes): convert explicitly instead.
    template <class T>
    requires(std::is_arithmetic_v<T> || std::is_pointer_v<T> || std::is_null_pointer_v<T>) TSegmentSchreiber&
    operator<<(T wert) = delete;

    // Strings, bytes and 64-bit numbers go through the buffer itself.
    TSpeicher& GetSpeicher() { return speicher; }

private:
    TSpeicher& speicher;
    uint32_t id = 0;
    uint32_t laengenPosition = 0;
    bool gestartet = false;
    bool beendet = false;
    int ausnahmen = std::uncaught_exceptions();
};

// x, y, z as three floats.
TSegmentSchreiber& SchreibeVektor(TSegmentSchreiber& schreiber, const TVektor& wert);
// r, g, b, a as four floats.
TSegmentSchreiber& SchreibeAlphaFarbe(TSegmentSchreiber& schreiber, const TAlphaFarbe& wert);
