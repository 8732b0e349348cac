// TSpeicherPacken.cpp -- zlib packing and unpacking of serialisation buffers.
#include "Speicher/TSpeicherPacken.h"

#include <algorithm>
#include <zlib.h>

#include "Konsole/Quarn_Konsole.h"
#include "Speicher/TSpeicher.h"

namespace
{
// Compresses buffer content into zlib streams, restores it, and computes CRC-32 sums. Packing
// needs a single deflate call because the target is first grown to the worst case; unpacking
// cannot know the final length, so it alternates between enlarging the target and inflating. Both
// then move the buffers' positions to what zlib consumed and wrote, even when the stream fails
// part-way.
constexpr uint32_t MindestFrei = 10000;
}

bool ZLib_Packen(TSpeicher& quelle, TSpeicher& ziel)
{
    // Zeroed, so zlib finds null allocator hooks and uses its own.
    z_stream strom{};
    if (deflateInit2(&strom, 9, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    {
        gKonsole.Print("!ZLib_Packen(...): Failed to initialise deflate.");
        return false;
    }
    // Sized by deflateBound, so data that does not shrink still fits and a save is never lost to it.
    const uint32_t start = ziel.GetPosition();
    // Added in 64 bits, so a sum beyond the 32-bit capacity is caught below instead of wrapping to
    // a small buffer.
    const uint64_t kapazitaet = uint64_t(start) + deflateBound(&strom, quelle.GetGroesse());
    if (kapazitaet > UINT32_MAX)
    {
        deflateEnd(&strom);
        gKonsole.Print("!ZLib_Packen(...): Failed to deflate data.");
        return false;
    }
    ziel.SetKapazitaet(uint32_t(kapazitaet));
    // Pointers are fetched only after the capacity change, which may move the target's memory.
    strom.next_in = quelle.GetDaten();
    strom.avail_in = quelle.GetGroesse();
    strom.next_out = ziel.GetDaten() + start;
    strom.avail_out = ziel.GetKapazitaet() - start;
    const int ergebnis = deflate(&strom, Z_FINISH);
    quelle.SetPosition(uint32_t(std::min<uLong>(quelle.GetGroesse(), strom.total_in)));
    ziel.SetGroesse(start + uint32_t(strom.total_out));
    ziel.SetPosition(start + uint32_t(strom.total_out));
    if (ergebnis != Z_STREAM_END)
    {
        deflateEnd(&strom);
        gKonsole.Print("!ZLib_Packen(...): Failed to deflate data.");
        return false;
    }
    if (deflateEnd(&strom) != Z_OK)
    {
        gKonsole.Print("!ZLib_Packen(...): Failed to finish deflating.");
        return false;
    }
    return true;
}

bool ZLib_Entpacken(TSpeicher& quelle, TSpeicher& ziel, uint32_t maxGroesse)
{
    const uint32_t start = quelle.GetPosition();
    z_stream strom{};
    strom.next_in = quelle.GetDaten() + start;
    strom.avail_in = quelle.GetRest();
    if (inflateInit2(&strom, 15) != Z_OK)
    {
        gKonsole.Print("!ZLib_Entpacken(...): Failed to initialise inflate.");
        return false;
    }
    // Resets the length only; the loop below relies on the capacity, not the size, for its room.
    ziel.SetGroesse(0);
    int ergebnis = Z_OK;
    bool zuGross = false;
    do
    {
        const uint32_t ausgabe = uint32_t(strom.total_out);
        // Keeps at least MindestFrei bytes free per round by doubling: with capacity 65536 and
        // 60000 bytes written, 5536 are left, so it grows to 131072. Once maxGroesse prevents
        // further growth, the stream counts as too large.
        if (ziel.GetKapazitaet() - ausgabe < MindestFrei)
        {
            const uint32_t neu = uint32_t(std::min<uint64_t>(2ull * ziel.GetKapazitaet(), maxGroesse));
            if (neu <= ziel.GetKapazitaet())
            {
                zuGross = true;
                break;
            }
            ziel.SetKapazitaet(neu);
        }
        // Recomputed each round, since growing may have moved the buffer.
        strom.next_out = ziel.GetDaten() + ausgabe;
        strom.avail_out = ziel.GetKapazitaet() - ausgabe;
        ergebnis = inflate(&strom, Z_NO_FLUSH);
        ziel.SetGroesse(uint32_t(strom.total_out));
        ziel.SetPosition(uint32_t(strom.total_out));
        // Output that did not fit may still be pending inside zlib even when all input is consumed.
    } while (ergebnis == Z_OK && (strom.avail_in > 0 || strom.avail_out == 0));
    quelle.SetPosition(start + uint32_t(strom.total_in));
    // Reached from the break as well, so zlib's state is freed before any of the returns below.
    const int ende = inflateEnd(&strom);
    // Z_OK here means the input ran out before the stream's end, which is a failure too.
    if (zuGross || ergebnis != Z_STREAM_END)
    {
        gKonsole.Print("!ZLib_Entpacken(...): Failed to inflate data.");
        return false;
    }
    if (ende != Z_OK)
    {
        gKonsole.Print("!ZLib_Entpacken(...): Failed to finish inflating.");
        return false;
    }
    return true;
}

uint32_t ZLib_Pruefsumme(const void* daten, size_t laenge, uint32_t bisher)
{
    // With length 0 the loop is skipped and bisher comes back unchanged, even for a null pointer.
    uLong summe = bisher;
    const auto* zeiger = static_cast<const Bytef*>(daten);
    // zlib counts in uInt: large buffers go in pieces.
    while (laenge > 0)
    {
        const uInt stueck = uInt(std::min<size_t>(laenge, 1u << 30));
        summe = crc32(summe, zeiger, stueck);
        zeiger += stueck;
        laenge -= stueck;
    }
    return uint32_t(summe);
}
