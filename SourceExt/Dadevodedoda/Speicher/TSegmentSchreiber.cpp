// TSegmentSchreiber.cpp -- writes one tagged, versioned segment into a serialisation buffer.
#include "Speicher/TSegmentSchreiber.h"

#include <algorithm>

#include "Kern/Quarn_Ausnahme.h"

// Writes the frame of tagged segments into a TSpeicher. Start puts down id, version and an empty
// length, the content then goes straight into the buffer, and Ende appends the end mark and fills
// in the length. The length is measured from the buffer position, so nested segments must be ended
// before the one around them.
TSegmentSchreiber::TSegmentSchreiber(TSpeicher& speicher) : speicher(speicher) {}

TSegmentSchreiber::TSegmentSchreiber(TSpeicher& speicher, uint32_t id, uint32_t version) : speicher(speicher)
{
    Start(id, version);
}

TSegmentSchreiber::~TSegmentSchreiber()
{
    // While an exception unwinds, the record is abandoned anyway; writing into it could only throw again.
    if (!gestartet || beendet || std::uncaught_exceptions() > ausnahmen)
        return;
    // An exception leaving a destructor would terminate the process, so a failure to finish the
    // segment is only reported.
    try
    {
        Ende();
    }
    catch (const Quarn_Ausnahme& a)
    {
        MeldeInternenFehler(a.meldung, "TSegmentSchreiber::~TSegmentSchreiber", a.datei, a.zeile);
    }
    catch (const std::bad_alloc&)
    {
        MeldeInternenFehler("Kein Speicher für das Segmentende", "TSegmentSchreiber::~TSegmentSchreiber", __FILE__,
                            __LINE__);
    }
}

void TSegmentSchreiber::Start(uint32_t neueId, uint32_t version)
{
    id = neueId;
    speicher.Reserviere(16);
    speicher.SchreibeUInt(id);
    // Bit 31 tells the reader that a length follows the version word.
    speicher.SchreibeUInt(version | 0x80000000u);
    laengenPosition = speicher.GetPosition();
    // Holds the place until Ende knows the size.
    speicher.SchreibeUInt64(0);
    gestartet = true;
    beendet = false;
}

void TSegmentSchreiber::Ende()
{
    if (!gestartet || beendet)
        return;
    // Written before measuring, because the length includes the mark.
    speicher.SchreibeUInt(SegmentEndmarke(id));
    const uint32_t ende = speicher.GetPosition();
    speicher.SetPosition(std::min(speicher.GetGroesse(), laengenPosition));
    // Counts from the length field itself: 20 bytes of content give 8 + 20 + 4 = 32.
    speicher.SchreibeUInt64(uint64_t(ende - laengenPosition));
    // Returns behind the mark, so the next write does not land in the content.
    speicher.SetPosition(std::min(speicher.GetGroesse(), ende));
    beendet = true;
}

TSegmentSchreiber& TSegmentSchreiber::operator<<(const TVektor& wert) { return SchreibeVektor(*this, wert); }

TSegmentSchreiber& TSegmentSchreiber::operator<<(const TAlphaFarbe& wert) { return SchreibeAlphaFarbe(*this, wert); }

TSegmentSchreiber& SchreibeVektor(TSegmentSchreiber& schreiber, const TVektor& wert)
{
    TSpeicher& s = schreiber.GetSpeicher();
    s.Reserviere(12);
    s.SchreibeFloat(wert.x);
    s.SchreibeFloat(wert.y);
    s.SchreibeFloat(wert.z);
    return schreiber;
}

TSegmentSchreiber& SchreibeAlphaFarbe(TSegmentSchreiber& schreiber, const TAlphaFarbe& wert)
{
    TSpeicher& s = schreiber.GetSpeicher();
    s.Reserviere(16);
    s.SchreibeFloat(wert.r);
    s.SchreibeFloat(wert.g);
    s.SchreibeFloat(wert.b);
    s.SchreibeFloat(wert.a);
    return schreiber;
}
