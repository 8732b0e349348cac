// TSegmentLeser.cpp -- reads one tagged, versioned segment from a serialisation buffer.
#include "Speicher/TSegmentLeser.h"

#include <algorithm>

#include "Kern/FormatiereMeldung.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Konsole/Quarn_Konsole.h"
#include "Speicher/TSegmentSchreiber.h"

namespace
{
// Reads the frame of tagged segments that lie nested in a TSpeicher. Init checks id, version and
// length and narrows the buffer's segment bound to the new segment; Ende, called directly, through
// Ueberspringe or by the destructor, gives the old bound back. That bound is shared by all readers
// on the buffer, so inner readers must end before outer ones. Zeichen supplies the letters of an
// id for the messages, highest byte first: 0x41424344 gives 'A' for 0 and 'D' for 3.
char Zeichen(uint32_t id, int nr) { return char(id >> (24 - 8 * nr)); }
}

// Only binds the buffer; until Init succeeds, Ende, Ueberspringe and the destructor do nothing.
TSegmentLeser::TSegmentLeser(TSpeicher& speicher) : speicher(speicher) {}

TSegmentLeser::TSegmentLeser(TSpeicher& speicher, uint32_t id, uint32_t hoechsteVersion) : speicher(speicher)
{
    Init(id, hoechsteVersion);
}

// Compares with the exception count at construction, so a reader created while another exception
// was already unwinding still ends normally. When abandoned, it only restores the bound.
TSegmentLeser::~TSegmentLeser()
{
    if (!gestartet || beendet)
        return;
    // While an exception unwinds, the load is abandoned; moving the position would only hide where it broke.
    if (std::uncaught_exceptions() <= ausnahmen)
        Ende();
    else
        speicher.SetSegmentGrenze(elternGrenze);
}

uint32_t TSegmentLeser::Init(uint32_t erwartet, uint32_t hoechsteVersion)
{
    // Reusing a reader with an open segment must restore the outer bound first, or the old
    // segment's own end would be taken for the parent's below.
    if (gestartet && !beendet)
        speicher.SetSegmentGrenze(elternGrenze);
    id = erwartet;
    beendet = false;
    // Cleared before anything can throw, so after a failed Init the destructor leaves the buffer's
    // bound alone.
    gestartet = false;
    ende = EndeUnbekannt;
    const uint32_t kopf = speicher.GetPosition();
    // The whole head must be there before anything of it is taken.
    speicher.PruefeRest(8);
    // The version word is stored high byte first, so its bit 31 sits in the byte at kopf + 4. With
    // it set the head is 16 bytes (id, version, 64-bit length), otherwise 8.
    speicher.PruefeRest((speicher.GetDaten()[kopf + 4] & 0x80u) ? 16 : 8);
    const uint32_t gelesen = speicher.LiesUInt();
    const uint32_t versionsWort = speicher.LiesUInt();
    uint64_t laenge = 0;
    uint32_t laengenPosition = 0;
    const bool mitLaenge = (versionsWort & 0x80000000u) != 0;
    // Bit 31 is a flag, not part of the number: 0x80000100 is version 256 with a length.
    version = versionsWort & 0x7FFFFFFFu;
    if (mitLaenge)
    {
        laengenPosition = speicher.GetPosition();
        laenge = speicher.LiesUInt64();
    }
    if (gelesen != id)
    {
        // Back to the head, so a caller that catches the exception finds the position where it
        // was.
        speicher.SetPosition(kopf);
        gKonsole.PrintDebug("!TSegmentLeser - Startkennung '%c%c%c%c' nicht gefunden.", Zeichen(id, 0), Zeichen(id, 1),
                            Zeichen(id, 2), Zeichen(id, 3));
        QUARN_MELDE_UND_WIRF(FormatiereMeldung("TSegmentLeser - Startmarkierung '%c%c%c%c' erwartet.", Zeichen(id, 0),
                                               Zeichen(id, 1), Zeichen(id, 2), Zeichen(id, 3)),
                             "TSegmentLeser::Init");
    }
    if (version > hoechsteVersion)
    {
        speicher.SetPosition(kopf);
        QUARN_MELDE_UND_WIRF(FormatiereMeldung("TSegmentLeser - Segment '%c%c%c%c' hat ungültige Version %d.",
                                               Zeichen(id, 0), Zeichen(id, 1), Zeichen(id, 2), Zeichen(id, 3),
                                               int(version)),
                             "TSegmentLeser::Init");
    }
    const uint32_t eltern = speicher.GetSegmentGrenze();
    if (mitLaenge)
    {
        // The length must cover itself and the end mark and stay inside the content and before the end mark
        // of the segment this one is nested in; a wrapped or short end would send Ende backwards and make
        // loaders read records twice.
        const uint64_t grenze =
            eltern == EndeUnbekannt ? speicher.GetGroesse() : std::min<uint64_t>(speicher.GetGroesse(), eltern - 4);
        // 12 is the length field itself plus the end mark. The position is compared before it is
        // subtracted, so the difference cannot wrap; with grenze 100 and the field at 40, lengths
        // 12 to 60 pass.
        if (laenge < 12 || laengenPosition > grenze || laenge > grenze - laengenPosition)
        {
            speicher.SetPosition(kopf);
            QUARN_MELDE_UND_WIRF(FormatiereMeldung("TSegmentLeser - Segment '%c%c%c%c' hat ungültige Länge %llu.",
                                                   Zeichen(id, 0), Zeichen(id, 1), Zeichen(id, 2), Zeichen(id, 3),
                                                   static_cast<unsigned long long>(laenge)),
                                 "TSegmentLeser::Init");
        }
        // The length counts from its own field: 20 at position 40 ends at 60. The narrowing loses
        // nothing, as the check above keeps the sum within the content.
        ende = laengenPosition + uint32_t(laenge);
        speicher.SetSegmentGrenze(ende);
    }
    elternGrenze = eltern;
    gestartet = true;
    return version;
}

void TSegmentLeser::Ende()
{
    if (!gestartet || beendet)
        return;
    // Set first, so a second call or the destructor does not consume another mark.
    beendet = true;
    speicher.SetSegmentGrenze(elternGrenze);
    const uint32_t marke = SegmentEndmarke(id);
    const uint32_t position = speicher.GetPosition();
    bool richtig = false;
    if (speicher.GetRest() >= 4)
    {
        const uint8_t* b = speicher.GetDaten() + position;
        // Assembled byte by byte, high byte first, which makes the comparison independent of the
        // host's byte order.
        richtig = ((uint32_t(b[0]) << 24) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 8) | b[3]) == marke;
        speicher.Springe(4);
    }
    // With a known end of 120, a reader that stopped at 80 is moved on to 120. One that ran to 130
    // and found no mark there is put back to 130, undoing the 4 bytes just skipped.
    if (!richtig || (ende != EndeUnbekannt && speicher.GetPosition() != ende))
    {
        gKonsole.PrintDebug("!TSegmentLeser - Segment '%c%c%c%c' nicht korrekt beendet.", Zeichen(id, 0),
                            Zeichen(id, 1), Zeichen(id, 2), Zeichen(id, 3));
        // Forward to the end, never back behind where the reader stopped (or behind a mark found there).
        if (ende == EndeUnbekannt || ende >= position)
            speicher.SetPosition(ende);
        else if (!richtig)
            speicher.SetPosition(position);
    }
}

void TSegmentLeser::Ueberspringe()
{
    if (!gestartet || beendet)
        return;
    if (ende == EndeUnbekannt)
        QUARN_MELDE_UND_WIRF(FormatiereMeldung("TSegmentLeser - Segment '%c%c%c%c' ohne Länge kann nicht übersprungen "
                                               "werden.",
                                               Zeichen(id, 0), Zeichen(id, 1), Zeichen(id, 2), Zeichen(id, 3)),
                             "TSegmentLeser::Ueberspringe");
    // Stops on the end mark rather than behind it, so Ende can check the mark and restore the
    // bound as usual.
    speicher.SetPosition(ende - 4);
    Ende();
}

TSegmentLeser& TSegmentLeser::operator>>(TVektor& wert)
{
    // Checked for all three floats at once, so a short buffer fails before wert is partly
    // overwritten.
    speicher.PruefeRest(12);
    wert.x = speicher.LiesFloat();
    wert.y = speicher.LiesFloat();
    wert.z = speicher.LiesFloat();
    return *this;
}

TSegmentLeser& TSegmentLeser::operator>>(TAlphaFarbe& wert) { return LiesAlphaFarbe(*this, wert); }

TSegmentLeser& LiesAlphaFarbe(TSegmentLeser& leser, TAlphaFarbe& wert)
{
    TSpeicher& s = leser.GetSpeicher();
    s.PruefeRest(16);
    wert.r = s.LiesFloat();
    wert.g = s.LiesFloat();
    wert.b = s.LiesFloat();
    wert.a = s.LiesFloat();
    return leser;
}
