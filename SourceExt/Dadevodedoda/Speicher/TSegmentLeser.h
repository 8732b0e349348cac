// TSegmentLeser.h -- reads one tagged, versioned segment from a serialisation buffer.
#pragma once

#include <cstdint>
#include <exception>
#include <string>

#include "Kern/TAlphaFarbe.h"
#include "Kern/TVektor.h"
#include "Kern/TZeit.h"
#include "Speicher/TSpeicher.h"

// Short-lived, on the stack of a load operation. Init reads the head and returns the stored version, so
// the caller can read older forms of its record; Ende checks the end mark and, when the reader stopped
// short, continues exactly behind the segment. A reader that overran its segment stays where it stopped:
// going back would hand bytes already read to the next reader, and crafted lengths could then make a load
// read the same bytes over and over. A started segment that is not ended explicitly is ended by the
// destructor, unless an exception is passing through.
//
// A wrong id, a version above the highest accepted one or a length that does not fit the buffer, or that
// reaches past the end mark of the segment it is nested in, is reported as an internal error and then thrown
// as Quarn_Ausnahme. Segments of the older form (version word without bit 31, no length) are accepted;
// their end is unknown, and segments inside them are held to the enclosing known end.
class TSegmentLeser
{
public:
    static constexpr uint32_t EndeUnbekannt = 0xFFFFFFFFu;

    explicit TSegmentLeser(TSpeicher& speicher);
    // Constructs and reads the head at once.
    TSegmentLeser(TSpeicher& speicher, uint32_t id, uint32_t hoechsteVersion);
    ~TSegmentLeser();
    TSegmentLeser(const TSegmentLeser&) = delete;
    TSegmentLeser& operator=(const TSegmentLeser&) = delete;

    uint32_t Init(uint32_t id, uint32_t hoechsteVersion);
    void Ende();
    // Leaves the rest of the content unread and ends the segment: for records of a newer build or of a
    // module that does not read them yet. A segment of the older form without a length cannot be skipped.
    void Ueberspringe();

    uint32_t GetVersion() const { return version; }
    // Buffer position behind the end mark; EndeUnbekannt for the older form.
    uint32_t GetEnde() const { return ende; }
    TSpeicher& GetSpeicher() { return speicher; }

    void LiesMarkierung(uint32_t erwartet) { speicher.LiesMarkierung(erwartet); }

    TSegmentLeser& operator>>(uint32_t& wert)
    {
        wert = speicher.LiesUInt();
        return *this;
    }
    TSegmentLeser& operator>>(int32_t& wert)
    {
        wert = int32_t(speicher.LiesUInt());
        return *this;
    }
    TSegmentLeser& operator>>(float& wert)
    {
        wert = speicher.LiesFloat();
        return *this;
    }
    TSegmentLeser& operator>>(uint8_t& wert)
    {
        wert = speicher.LiesByte();
        return *this;
    }
    // One byte; any value but 0 is true.
    TSegmentLeser& operator>>(bool& wert)
    {
        wert = speicher.LiesByte() != 0;
        return *this;
    }
    TSegmentLeser& operator>>(TZeit& wert)
    {
        wert = speicher.LiesZeit();
        return *this;
    }
    TSegmentLeser& operator>>(std::string& wert)
    {
        speicher.LiesString(wert);
        return *this;
    }
    TSegmentLeser& operator>>(TVektor& wert);
    TSegmentLeser& operator>>(TAlphaFarbe& wert);

private:
    TSpeicher& speicher;
    uint32_t id = 0;
    uint32_t version = 0;
    uint32_t ende = EndeUnbekannt;
    // The buffer's segment bound before Init, given back when the segment ends.
    uint32_t elternGrenze = EndeUnbekannt;
    bool gestartet = false;
    bool beendet = false;
    int ausnahmen = std::uncaught_exceptions();
};

// r, g, b, a.
TSegmentLeser& LiesAlphaFarbe(TSegmentLeser& leser, TAlphaFarbe& wert);
