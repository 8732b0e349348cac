// KarteSegment.cpp -- reading and writing the tile map as the segment 'KART'.
#include <algorithm>
#include <utility>

#include "Inhalte/TileVerwaltung.h"
#include "Kern/FormatiereMeldung.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"
#include "Welt/Karte.h"

namespace Logik
{
namespace
{
// Stores and restores a tile map as one versioned segment: size, name and umlicht first, then the
// tile layers, then the decal slots. Both directions follow the same field order, so a change to
// one needs the same change in the other, plus a version test for older data. Loading resolves
// each decal's kind through the global tile administration, which must therefore exist beforehand
// or the decals are lost.
constexpr uint32_t KART = SegmentKennung("KART"), PROP = SegmentKennung("PROP"), ALAY = SegmentKennung("ALAY"),
                   LAYR = SegmentKennung("LAYR"), alay = SegmentKennung("alay");
// sorte, px, py, rot, br, ho and the four colour words.
constexpr uint32_t FleckBytes = 10 * 4;
}

// Resets every cell to a default Zelle, so old tiles do not survive a resize; name, umlicht and
// decals stay. The product is formed in size_t rather than uint32_t.
void Karte::SetGroesse(uint32_t neueBreite, uint32_t neueHoehe)
{
    breite = neueBreite;
    hoehe = neueHoehe;
    zellen.assign(size_t(neueBreite) * neueHoehe, Zelle());
}

void Karte::Lade(TSpeicher& speicher)
{
    TSegmentLeser leser(speicher);
    const uint32_t version = leser.Init(KART, Version);
    // Everything is read into a new map first, so a broken segment leaves this one as it was.
    Karte neu;
    speicher.LiesMarkierung(PROP);
    const uint32_t b = speicher.LiesUInt(), h = speicher.LiesUInt();
    // The product is taken in 64 bits, so two large sides cannot wrap around to a small cell
    // count.
    if (b > MaxSeite || h > MaxSeite || uint64_t(b) * h > MaxZellen)
        QUARN_MELDE_UND_WIRF(FormatiereMeldung("Karte - Größe %u x %u nicht erlaubt.", b, h), "Logik::Karte::Lade");
    speicher.LiesString(neu.name);
    // Before version 257 a further string and a 64-bit value stand here; both are read and
    // discarded to reach umlicht.
    if (version < 257)
    {
        std::string alt;
        speicher.LiesString(alt);
        speicher.LiesUInt64();
    }
    neu.umlicht.r = speicher.LiesFloat();
    neu.umlicht.g = speicher.LiesFloat();
    neu.umlicht.b = speicher.LiesFloat();

    speicher.LiesMarkierung(ALAY);
    const uint32_t ebenen = speicher.LiesUInt();
    // A layer is its 4-byte mark plus 4 bytes per cell: 100 x 50 cells give 4 + 20000 = 20004
    // bytes.
    const uint64_t ebeneBytes = 4 + uint64_t(b) * h * 4;
    // The cells are only allocated once the buffer is known to hold the layers that fill them.
    speicher.PruefeRest(std::min(ebenen, EbenenAnzahl) * ebeneBytes);
    neu.SetGroesse(b, h);
    // Layers that the data lacks keep the default tiles from SetGroesse.
    for (uint32_t e = 0; e < std::min(ebenen, EbenenAnzahl); ++e)
    {
        speicher.LiesMarkierung(LAYR);
        for (Zelle& z : neu.zellen)
            z.tile[e] = speicher.LiesUInt();
    }
    speicher.LiesMarkierung(alay);

    // Data older than 257 has no decal list; the decals this map already holds then stay.
    const bool mitFlecken = version >= 257;
    if (mitFlecken)
    {
        const uint32_t slots = speicher.LiesUInt();
        speicher.PruefeRest(slots); // one present byte per slot at least
        neu.flecken.Reserviere(slots, false);
        for (uint32_t i = 0; i < slots; ++i)
        {
            if (speicher.LiesByte() == 0)
                continue;
            speicher.PruefeRest(FleckBytes);
            Fleck f;
            f.sorte = speicher.LiesUInt();
            f.px = speicher.LiesFloat();
            f.py = speicher.LiesFloat();
            f.rot = speicher.LiesFloat();
            f.br = speicher.LiesFloat();
            f.ho = speicher.LiesFloat();
            f.farbe.r = speicher.LiesFloat();
            f.farbe.g = speicher.LiesFloat();
            f.farbe.b = speicher.LiesFloat();
            f.farbe.a = speicher.LiesFloat();
            // The version test comes first, so no byte is consumed where the field does not exist.
            f.obendrauf = version >= 258 && speicher.LiesByte() != 0;
            // A decal whose kind is gone is dropped.
            const FleckDaten* sorte = gTileVerwaltung ? gTileVerwaltung->GetFleckDaten(f.sorte) : nullptr;
            // Skipped only after all fields are read, which leaves the reader at the next slot.
            if (!sorte)
                continue;
            f.grafik = sorte->grafik;
            // Stored under its old slot number, so gaps and decal indices survive saving and
            // loading.
            neu.flecken.SetzeAn(i, f);
        }
    }
    leser.Ende();

    breite = neu.breite;
    hoehe = neu.hoehe;
    zellen = std::move(neu.zellen);
    name = std::move(neu.name);
    umlicht = neu.umlicht;
    if (mitFlecken)
        flecken = std::move(neu.flecken);
}

void Karte::Speichere(TSpeicher& speicher) const
{
    TSegmentSchreiber schreiber(speicher, KART, Version);
    speicher.SchreibeUInt(PROP);
    speicher.SchreibeUInt(breite);
    speicher.SchreibeUInt(hoehe);
    speicher.SchreibeString(name);
    speicher.SchreibeFloat(umlicht.r);
    speicher.SchreibeFloat(umlicht.g);
    speicher.SchreibeFloat(umlicht.b);
    speicher.SchreibeUInt(ALAY);
    speicher.SchreibeUInt(EbenenAnzahl);
    for (uint32_t e = 0; e < EbenenAnzahl; ++e)
    {
        speicher.SchreibeUInt(LAYR);
        for (const Zelle& z : zellen)
            speicher.SchreibeUInt(z.tile[e]);
    }
    speicher.SchreibeUInt(alay);
    // The capacity, not the count: an empty slot is written too, as a single 0 byte.
    speicher.SchreibeUInt(flecken.GetKapazitaet());
    for (uint32_t i = 0; i < flecken.GetKapazitaet(); ++i)
    {
        const bool belegt = flecken.IstBelegt(i);
        speicher.SchreibeByte(belegt ? 1 : 0);
        if (!belegt)
            continue;
        const Fleck& f = flecken[i];
        speicher.SchreibeUInt(f.sorte);
        // With sorte these nine floats make up the 40 bytes of FleckBytes, in the order Lade reads
        // them.
        for (float w : {f.px, f.py, f.rot, f.br, f.ho, f.farbe.r, f.farbe.g, f.farbe.b, f.farbe.a})
            speicher.SchreibeFloat(w);
        speicher.SchreibeByte(f.obendrauf ? 1 : 0);
    }
    schreiber.Ende();
}
}
