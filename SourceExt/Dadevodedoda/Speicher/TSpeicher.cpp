// TSpeicher.cpp -- storage, growth, positions and the typed reads and writes of the serialisation buffer.
#include "Speicher/TSpeicher.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>

#include "Kern/FormatiereMeldung.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Speicher/SegmentKennung.h"

namespace
{
// Copies n bytes (a multiple of 4) swapping the bytes of every 32-bit word, 16 bytes per step in vector
// registers; the scalar tail uses the compiler's byte swap.
void KopiereGetauscht(uint8_t* ziel, const uint8_t* quelle, uint32_t n)
{
    typedef uint32_t Vier __attribute__((vector_size(16)));
    uint32_t i = 0;
    // The subtraction cannot wrap because i never passes n, whereas i + 16 could overflow near the
    // 32-bit limit. For n = 20, one vector step handles 16 bytes and the loop below handles the
    // last word.
    for (; n - i >= 16; i += 16)
    {
        Vier w;
        // Going through memcpy allows any alignment: single bytes and strings leave the buffer
        // position at odd addresses.
        std::memcpy(&w, quelle + i, 16);
        // Works on four words at once. In each, 0x11223344 yields 0x44000000, 0x00330000,
        // 0x00002200 and 0x00000011, which combine to 0x44332211.
        w = (w << 24) | ((w << 8) & 0x00FF0000u) | ((w >> 8) & 0x0000FF00u) | (w >> 24);
        std::memcpy(ziel + i, &w, 16);
    }
    for (; i < n; i += 4)
    {
        uint32_t w;
        std::memcpy(&w, quelle + i, 4);
        w = __builtin_bswap32(w);
        std::memcpy(ziel + i, &w, 4);
    }
}

constexpr uint32_t ErsterHeapBlock = 10000;
constexpr uint32_t FormatPuffer = 10000;
constexpr uint32_t TextKennung = SegmentKennung("TEXT");
}

TSpeicher::TSpeicher(uint32_t anfangsKapazitaet)
{
    // Must come first: the storage pointers have no initialisers, and SetKapazitaet compares daten
    // with intern.
    Leeren();
    if (anfangsKapazitaet != 0)
        SetKapazitaet(anfangsKapazitaet);
}

TSpeicher::TSpeicher(TSpeicher&& quelle) noexcept
{
    Leeren();
    Uebernimm(quelle);
}

TSpeicher& TSpeicher::operator=(TSpeicher&& quelle) noexcept
{
    // Without this test a self-move would free the heap block and then take it over again.
    if (this == &quelle)
        return *this;
    // Uebernimm overwrites daten without releasing it, so an own heap block has to go first.
    if (daten != intern)
        delete[] daten;
    Uebernimm(quelle);
    return *this;
}

void TSpeicher::Uebernimm(TSpeicher& quelle) noexcept
{
    segmentGrenze = 0xFFFFFFFFu;
    const uint32_t position = quelle.GetPosition();
    // GetGroesse rather than the field, because plain writes leave quelle.groesse behind the
    // position.
    groesse = quelle.GetGroesse();
    if (quelle.daten == quelle.intern)
    {
        // Inline bytes live inside the source object, so they must be copied; a heap block only
        // changes hands.
        std::memcpy(intern, quelle.intern, groesse);
        SetzeBlock(intern, InlineKapazitaet);
    }
    else
        SetzeBlock(quelle.daten, quelle.kapazitaet);
    SetzeZeiger(position);
    quelle.daten = quelle.intern;
    // Resets fields and frees nothing, so the heap block just taken over stays alive.
    quelle.Leeren();
}

TSpeicher::~TSpeicher()
{
    if (daten != intern)
        delete[] daten;
}

// Releases no memory: a heap block must have been freed or handed over before this call, or it
// leaks.
void TSpeicher::Leeren() noexcept
{
    SetzeBlock(intern, InlineKapazitaet);
    zeiger = intern;
    groesse = 0;
    segmentGrenze = 0xFFFFFFFFu;
}

void TSpeicher::Verlagere(uint32_t neueKapazitaet)
{
    // Allocates before any field changes, so a failed allocation leaves the buffer as it was.
    uint8_t* neu = neueKapazitaet <= InlineKapazitaet ? intern : new uint8_t[neueKapazitaet];
    // Size and position are both measured against daten, so they are taken before the block is
    // exchanged.
    groesse = std::min(GetGroesse(), neueKapazitaet);
    const uint32_t position = std::min(GetPosition(), neueKapazitaet);
    if (neu != daten)
    {
        std::memcpy(neu, daten, groesse);
        if (daten != intern)
            delete[] daten;
    }
    // The inline storage counts with its full 512 bytes even if fewer were asked for; only the
    // content is cut to the request.
    SetzeBlock(neu, neu == intern ? InlineKapazitaet : neueKapazitaet);
    SetzeZeiger(position);
}

void TSpeicher::SetzeBlock(uint8_t* block, uint32_t bytes) noexcept
{
    daten = block;
    kapazitaet = bytes;
    // With 512 bytes this is offset 504. A 4-byte write at offset 506 takes the slow path, where
    // Reserviere finds 6 bytes free and does not grow.
    zahlGrenze = block + bytes - sizeof(uint64_t);
}

void TSpeicher::SetKapazitaet(uint32_t n)
{
    // An inline buffer stays as it is, content included, even when n is below its size. A heap
    // buffer moves back inline and is cut to n.
    if (n <= InlineKapazitaet && daten == intern)
        return;
    Verlagere(n);
}

void TSpeicher::Wachse(uint32_t n)
{
    // Added in 64 bits, so a sum beyond the 32-bit range is caught below instead of wrapping to a
    // small one.
    const uint64_t bedarf = uint64_t(GetPosition()) + n;
    if (bedarf > UINT32_MAX)
        QUARN_MELDE_UND_WIRF(FormatiereMeldung("Speicher - Puffer kann nicht auf %llu Bytes wachsen.",
                                               static_cast<unsigned long long>(bedarf)),
                             "TSpeicher::Reserviere");
    // The steps of the growth rule, taken at once: one allocation however large n is.
    uint64_t neu = kapazitaet;
    // From the inline storage, a need of 25000 bytes goes 512, 10000, 20000, 40000.
    while (neu < bedarf)
        neu = neu <= InlineKapazitaet ? ErsterHeapBlock : 2 * neu;
    // Doubling may pass the 32-bit range; the cap still covers bedarf, which was checked above.
    Verlagere(uint32_t(std::min<uint64_t>(neu, UINT32_MAX)));
}

void TSpeicher::SetGroesse(uint32_t n)
{
    if (n > kapazitaet)
    {
        QUARN_INTERNER_FEHLER("Neue Inhaltgröße übersteigt die Puffergröße", "TSpeicher::SetGroesse");
        return;
    }
    // The position has to be pulled back too, since GetGroesse returns the larger of both and
    // would otherwise keep the old size. Enlarging does not clear the bytes it adds.
    const uint32_t position = std::min(GetPosition(), n);
    groesse = n;
    SetzeZeiger(position);
}

int64_t TSpeicher::Zurueckspulen()
{
    // After writing 100 bytes groesse may still be 0; without this step the rewind would lose that
    // content.
    HalteGroesseFest();
    const int64_t alt = GetPosition();
    zeiger = daten;
    return -alt;
}

int64_t TSpeicher::Springe(int32_t distanz)
{
    HalteGroesseFest();
    // Computed in 64 bits so that a move before the start turns negative and is clamped: position
    // 10 with distance -25 ends at 0 and returns -10.
    const int64_t ziel = std::clamp<int64_t>(int64_t(GetPosition()) + distanz, 0, groesse);
    const int64_t bewegt = ziel - GetPosition();
    SetzeZeiger(uint32_t(ziel));
    return bewegt;
}

int64_t TSpeicher::SetPosition(uint32_t p)
{
    HalteGroesseFest();
    const uint32_t ziel = std::min(p, groesse);
    const int64_t bewegt = int64_t(ziel) - int64_t(GetPosition());
    SetzeZeiger(ziel);
    return bewegt;
}

void TSpeicher::MeldeZuGross(uint64_t n)
{
    QUARN_MELDE_UND_WIRF(FormatiereMeldung("Speicher - Puffer kann nicht auf %llu Bytes wachsen.",
                                           static_cast<unsigned long long>(n)),
                         "TSpeicher::Reserviere");
}

void TSpeicher::SchreibLauf::MeldeZuKurz()
{
    QUARN_MELDE_UND_WIRF("Speicher - Mehr Werte geschrieben als der Lauf angekündigt hat.", "TSpeicher::SchreibLauf");
}

void TSpeicher::LeseLauf::MeldeZuKurz()
{
    QUARN_MELDE_UND_WIRF("Speicher - Mehr Werte gelesen als der Lauf angekündigt hat.", "TSpeicher::LeseLauf");
}

void TSpeicher::MeldeUeberlauf(uint64_t n) const
{
    QUARN_MELDE_UND_WIRF(FormatiereMeldung("Speicher - %llu Bytes ab Position %u liegen hinter dem Inhaltsende %u.",
                                           static_cast<unsigned long long>(n), GetPosition(), GetGroesse()),
                         "TSpeicher::Lies");
}

void TSpeicher::SchreibeString(const std::string& text)
{
    if (text.size() > UINT32_MAX - 12)
        QUARN_MELDE_UND_WIRF("Speicher - String zu lang.", "TSpeicher::SchreibeString");
    // Covers tag, length and bytes together, so the three writes below cause at most one
    // reallocation.
    Reserviere(uint32_t(12 + text.size()));
    SchreibeUInt(TextKennung);
    SchreibeUInt64(text.size());
    SchreibeDaten(text.data(), uint32_t(text.size()));
}

void TSpeicher::SchreibeString(const char* text)
{
    // A null pointer gets length 0, and SchreibeDaten then returns before touching it; only the 12
    // header bytes are written.
    const size_t laenge = text ? std::strlen(text) : 0;
    if (laenge > UINT32_MAX - 12)
        QUARN_MELDE_UND_WIRF("Speicher - String zu lang.", "TSpeicher::SchreibeString");
    Reserviere(uint32_t(12 + laenge));
    SchreibeUInt(TextKennung);
    SchreibeUInt64(laenge);
    SchreibeDaten(text, uint32_t(laenge));
}

void TSpeicher::SchreibeZeit(TZeit zeit)
{
    Reserviere(16);
    SchreibeUInt64(uint64_t(gZeitFrequenz));
    SchreibeUInt64(uint64_t(zeit.ticks));
}

void TSpeicher::SchreibeFormatText(const char* format, ...)
{
    // Formatting goes straight into the buffer, so the full bound is reserved however short the
    // text turns out.
    Reserviere(FormatPuffer);
    va_list argumente;
    va_start(argumente, format);
    // Returns the length the complete text would have, so 10000 or more means it was cut. The
    // terminator lands behind the position and the next write overwrites it.
    const int laenge = std::vsnprintf(reinterpret_cast<char*>(zeiger), FormatPuffer, format, argumente);
    va_end(argumente);
    if (laenge < 0 || laenge >= int(FormatPuffer))
        QUARN_INTERNER_FEHLER("Formatierter String zu groß für den internen Puffer", "TSpeicher::SchreibeFormatText");
    // A text that did not fit keeps its first 9999 characters; a formatting error writes nothing.
    if (laenge > 0)
        zeiger += std::min<uint32_t>(uint32_t(laenge), FormatPuffer - 1);
}

void TSpeicher::SchreibeMemEndianKorrekt(const void* quelle, uint32_t n)
{
    if (n % 4 != 0)
        QUARN_INTERNER_FEHLER("Größe eines endiankorrigierten Speicherblocks muss durch vier teilbar sein.",
                              "TSpeicher::SchreibeMemEndianKorrekt");
    // Rounds down to whole words, as the copy moves four bytes at a time: n = 10 writes 8 bytes.
    const uint32_t woerter = n / 4;
    Reserviere(woerter * 4);
    KopiereGetauscht(zeiger, static_cast<const uint8_t*>(quelle), woerter * 4);
    zeiger += woerter * 4;
}

void TSpeicher::LiesMemEndianKorrekt(void* ziel, uint32_t n)
{
    if (n % 4 != 0)
        QUARN_MELDE_UND_WIRF("Größe eines endiankorrigierten Speicherblocks muss durch vier teilbar sein.",
                             "TSpeicher::LiesMemEndianKorrekt");
    // Comes before the copy, so content that is too short changes neither ziel nor the position.
    PruefeRest(n);
    KopiereGetauscht(static_cast<uint8_t*>(ziel), zeiger, n);
    zeiger += n;
}

uint32_t TSpeicher::LiesString(std::string& text)
{
    const uint32_t start = GetPosition();
    // The rest is tested first, so a truncated tag gets the string message instead of the general
    // one from LiesUInt.
    if (GetRest() < 4 || LiesUInt() != TextKennung)
    {
        SetzeZeiger(start);
        QUARN_MELDE_UND_WIRF(FormatiereMeldung("Stringheader 'TEXT' erwartet bei Position %d", int(start)),
                             "TSpeicher::LiesString");
    }
    if (GetRest() < 8)
    {
        // Back at the start, the report counts the whole 12-byte header from where the string
        // begins.
        SetzeZeiger(start);
        MeldeUeberlauf(12);
    }
    const uint64_t laenge = LiesUInt64();
    // All 64 bits count: a length beyond the content can never wrap into a plausible one.
    if (laenge > GetRest())
    {
        SetzeZeiger(start);
        QUARN_MELDE_UND_WIRF(FormatiereMeldung("String bei Position %d hat invalide Länge %llu", int(start),
                                               static_cast<unsigned long long>(laenge)),
                             "TSpeicher::LiesString");
    }
    // The explicit length keeps zero bytes inside the text.
    text.assign(reinterpret_cast<const char*>(zeiger), size_t(laenge));
    zeiger += uint32_t(laenge);
    return uint32_t(laenge);
}

std::string TSpeicher::LiesStringWert()
{
    std::string text;
    LiesString(text);
    return text;
}

TZeit TSpeicher::LiesZeit()
{
    const uint32_t start = GetPosition();
    // Checks both numbers at once, so a truncated time throws with the position still at its
    // start.
    PruefeRest(16);
    const uint64_t frequenz = LiesUInt64();
    const int64_t ticks = int64_t(LiesUInt64());
    // Equal frequencies bypass the floating-point path, which would round tick counts above 2^53.
    if (frequenz == uint64_t(gZeitFrequenz))
        return TZeit(ticks);
    if (frequenz == 0)
    {
        SetzeZeiger(start);
        QUARN_MELDE_UND_WIRF(FormatiereMeldung("Speicher - Zeit bei Position %u hat die Frequenz 0.", start),
                             "TSpeicher::LiesZeit");
    }
    // Keeps the length in seconds; values beyond the 64-bit range saturate.
    const double umgerechnet = std::trunc(double(ticks) / double(frequenz) * gZeitFrequenzD);
    // The bound is 2^63, one above INT64_MAX. Converting such a double to int64_t is undefined, so
    // both range tests precede the cast.
    if (umgerechnet >= 9.2233720368547758e18)
        return TZeit(INT64_MAX);
    if (umgerechnet <= -9.2233720368547758e18)
        return TZeit(INT64_MIN);
    return TZeit(int64_t(umgerechnet));
}

void TSpeicher::LiesMarkierung(uint32_t erwartet)
{
    // With fewer than four bytes left, LiesUInt itself throws and the position does not move.
    if (LiesUInt() != erwartet)
        QUARN_MELDE_UND_WIRF(FormatiereMeldung("Speicher - Markierung '%c%c%c%c' erwartet.", char(erwartet >> 24),
                                               char(erwartet >> 16), char(erwartet >> 8), char(erwartet)),
                             "TSpeicher::LiesMarkierung");
}
