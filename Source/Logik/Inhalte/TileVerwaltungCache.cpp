// TileVerwaltungCache.cpp -- the tile manager's binary cache: three atlas files and "Tiles.defs".
#include "Inhalte/TileVerwaltung.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "Grafik/Quarn_ZeichenAtlas.h"
#include "Inhalte/CacheSchreiber.h"
#include "Inhalte/CacheSiegel.h"
#include "Kern/FormatiereMeldung.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Konsole/Quarn_Konsole.h"
#include "Logik.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"
#include "Speicher/TSpeicher.h"

namespace Logik
{
namespace
{
// The atlas files the cache record vouches for, in the order they are written.
std::vector<std::string> AtlasDateien()
{
    return {gDatenVerzeichnis + "Tiles.bgfx", gDatenVerzeichnis + "Tiles_nm.bgfx", gDatenVerzeichnis + "Tiles_rl.bgfx"};
}

constexpr uint32_t TIDE = SegmentKennung("TIDE"), TILE = SegmentKennung("TILE"), BLDN = SegmentKennung("BLDN"),
                   MNGE = SegmentKennung("MNGE"), VCTR = SegmentKennung("VCTR");
constexpr uint32_t DefsVersion = 256, TileVersion = 258, BodenVersion = 256;
constexpr uint32_t SpeicherReserve = 100000;
constexpr const char* kLadeBinaer = "Logik::TileVerwaltung::LadeBinaer";
// The smallest 'BLDN' segment: head, three empty strings, four numbers, end mark.
constexpr uint64_t MinBodenBytes = 16 + 3 * 12 + 4 * 4 + 4;

// Versions below the first one this game wrote are no tile records at all.
void PruefeVersion(const TSegmentLeser& segment, uint32_t erste, const char* art)
{
    if (segment.GetVersion() < erste)
        QUARN_MELDE_UND_WIRF(FormatiereMeldung("TileDefs: %s Version %u nicht lesbar", art, segment.GetVersion()),
                             kLadeBinaer);
}

// A slot block: "MNGE", the capacity, then per slot a present byte and, when it is 1, the element.
template <class T, class F> void SchreibeSlots(TSpeicher& s, const TSlotVektor<T>& slots, F schreibe)
{
    s.SchreibeUInt(MNGE);
    s.SchreibeUInt64(slots.GetKapazitaet());
    for (uint32_t i = 0; i < slots.GetKapazitaet(); ++i)
    {
        const bool belegt = slots.IstBelegt(i);
        s.SchreibeByte(belegt ? 1 : 0);
        if (belegt)
            schreibe(s, slots[i]);
    }
}

// Every slot takes at least its present byte, and no index of the definitions reaches MaxIndex, so the
// count is checked against both before the container is made that large.
template <class T, class F> void LiesSlots(TSpeicher& s, TSlotVektor<T>& slots, F lies)
{
    s.LiesMarkierung(MNGE);
    const uint64_t anzahl = s.LiesUInt64();
    if (anzahl > TileVerwaltung::MaxIndex || anzahl > s.GetRest())
        QUARN_MELDE_UND_WIRF(FormatiereMeldung("TileDefs: %llu Slots nicht erlaubt", (unsigned long long)anzahl),
                             kLadeBinaer);
    slots.Reserviere(uint32_t(anzahl), false);
    for (uint32_t i = 0; i < uint32_t(anzahl); ++i)
    {
        const uint8_t belegt = s.LiesByte();
        if (belegt > 1)
            QUARN_MELDE_UND_WIRF(FormatiereMeldung("TileDefs: Slot %u mit Kennung %u", i, unsigned(belegt)),
                                 kLadeBinaer);
        if (belegt)
        {
            T wert;
            lies(s, wert);
            slots.SetzeAn(i, wert);
        }
    }
}

void SchreibeTileDaten(TSpeicher& s, const TileDaten& t)
{
    TSegmentSchreiber segment(s, TILE, TileVersion);
    s.SchreibeString(t.bild);
    segment << t.x << t.y;
    s.SchreibeUInt64(t.flags);
    segment << t.schattenSkal;
    SchreibeAlphaFarbe(segment, t.hervorhebung);
    segment << t.boden;
    s.SchreibeString(t.zerstoerSkript);
    s.SchreibeString(t.sammelSkript);
    segment << t.animAnzahl << t.animDauer;
    segment.Ende();
}

void LiesTileDaten(TSpeicher& s, TileDaten& t)
{
    TSegmentLeser segment(s, TILE, TileVersion);
    PruefeVersion(segment, 256, "TILE");
    segment >> t.bild >> t.x >> t.y;
    // Written as 64 bits; no flag lives in the upper half.
    t.flags = uint32_t(s.LiesUInt64());
    segment >> t.schattenSkal;
    LiesAlphaFarbe(segment, t.hervorhebung);
    segment >> t.boden >> t.zerstoerSkript >> t.sammelSkript;
    if (segment.GetVersion() >= 258)
        segment >> t.animAnzahl >> t.animDauer;
    // The first records knew no burning: whatever could be destroyed could burn.
    if (segment.GetVersion() == 256)
        t.flags = (t.flags & ~uint32_t(kannBrennen)) | ((t.flags & zerstoerbar) ? uint32_t(kannBrennen) : 0u);
    segment.Ende();
}

// 512 bytes, row 0 first; each row is columns 0-31 and then 32-63 as little-endian 32-bit words, which is
// how the mask lies in memory on the machines the cache was made for.
void SchreibeMaske(TSpeicher& s, const PixelMaske& m)
{
    uint8_t roh[512];
    for (unsigned r = 0; r < 64; ++r)
        for (unsigned b = 0; b < 8; ++b)
            roh[r * 8 + b] = uint8_t(m.zeilen[r] >> (8 * b));
    s.SchreibeDaten(roh, sizeof roh);
}

void LiesMaske(TSpeicher& s, PixelMaske& m)
{
    uint8_t roh[512];
    s.LiesDaten(roh, sizeof roh);
    for (unsigned r = 0; r < 64; ++r)
    {
        uint64_t zeile = 0;
        for (unsigned b = 0; b < 8; ++b)
            zeile |= uint64_t(roh[r * 8 + b]) << (8 * b);
        m.zeilen[r] = zeile;
    }
}

void SchreibeFleckDaten(TSpeicher& s, const FleckDaten& f)
{
    s.SchreibeString(f.bild);
    s.SchreibeUInt(f.grafik);
    s.SchreibeUInt(uint32_t(f.boden));
    s.SchreibeUInt(f.x);
    s.SchreibeUInt(f.y);
    s.SchreibeUInt(f.br);
    s.SchreibeUInt(f.ho);
}

void LiesFleckDaten(TSpeicher& s, FleckDaten& f)
{
    s.LiesString(f.bild);
    f.grafik = s.LiesUInt();
    f.boden = int32_t(s.LiesUInt());
    f.x = s.LiesUInt();
    f.y = s.LiesUInt();
    f.br = s.LiesUInt();
    f.ho = s.LiesUInt();
}

void SchreibeBodenDaten(TSpeicher& s, const BodenDaten& b)
{
    TSegmentSchreiber segment(s, BLDN, BodenVersion);
    s.SchreibeString(b.name);
    s.SchreibeString(b.schrittSound);
    segment << b.schrittAnzahl << b.schrittAbstand << b.schadenMenge;
    s.SchreibeString(b.skript);
    segment << b.schadenArt;
    segment.Ende();
}

void LiesBodenDaten(TSpeicher& s, BodenDaten& b)
{
    TSegmentLeser segment(s, BLDN, BodenVersion);
    PruefeVersion(segment, 256, "BLDN");
    segment >> b.name >> b.schrittSound >> b.schrittAnzahl >> b.schrittAbstand >> b.schadenMenge >> b.skript >>
        b.schadenArt;
    segment.Ende();
}
}

void TileVerwaltung::SpeichereBinaer() const
{
    if (!NimmCache().Schreibe())
    {
        gKonsole.Print("?TileVerwaltung::SpeichereBinaer(): Zwischenspeicher \"%s\" nicht geschrieben.",
                       (gDatenVerzeichnis + "Tiles.defs").c_str());
        return;
    }
    LiesAtlantenAusDateien();
}

CacheSatz TileVerwaltung::NimmCache() const
{
    TSpeicher speicher(SpeicherReserve);
    SchreibeDefs(speicher);
    return CacheSatz::Nimm(gDatenVerzeichnis + "Tiles.defs", std::move(speicher), AtlasDateien(),
                           {farbAtlas.get(), normalAtlas.get(), reliefAtlas.get()},
                           {quellDateien.begin(), quellDateien.end()});
}

void TileVerwaltung::LiesAtlantenAusDateien() const
{
    const std::vector<std::string> dateien = AtlasDateien();
    Quarn_GfxAtlas* const atlanten[] = {farbAtlas.get(), normalAtlas.get(), reliefAtlas.get()};
    for (size_t i = 0; i < dateien.size(); ++i)
        atlanten[i]->Laden(dateien[i]);
}

void TileVerwaltung::LadeBinaer()
{
    // The atlases read whatever pixels they find: only the seal tells a damaged file from a whole one.
    TSpeicher speicher(SpeicherReserve);
    if (!speicher.LadeDatei(gDatenVerzeichnis + "Tiles.defs", 0))
        QUARN_WIRF("Laden der TileDefs gescheitert", kLadeBinaer);
    CacheSiegel::Pruefe(speicher, gDatenVerzeichnis + "Tiles.defs", AtlasDateien());
    if (!farbAtlas->Laden(gDatenVerzeichnis + "Tiles.bgfx"))
        QUARN_WIRF("Laden der Farbgrafiken gescheitert", kLadeBinaer);
    if (!normalAtlas->Laden(gDatenVerzeichnis + "Tiles_nm.bgfx"))
        QUARN_WIRF("Laden der Normal-Grafiken gescheitert", kLadeBinaer);
    if (!reliefAtlas->Laden(gDatenVerzeichnis + "Tiles_rl.bgfx"))
        QUARN_WIRF("Laden der Extra-Grafiken gescheitert", kLadeBinaer);
    LiesDefs(speicher);
    KompiliereSkripte();
}

void TileVerwaltung::SchreibeDefs(TSpeicher& s) const
{
    TSegmentSchreiber segment(s, TIDE, DefsVersion);
    SchreibeSlots(s, tiles, SchreibeTileDaten);
    SchreibeSlots(s, masken, SchreibeMaske);
    SchreibeSlots(s, flecken, SchreibeFleckDaten);
    s.SchreibeUInt(VCTR);
    s.SchreibeUInt64(boeden.size());
    for (const BodenDaten& b : boeden)
        SchreibeBodenDaten(s, b);
    segment.Ende();
}

void TileVerwaltung::LiesDefs(TSpeicher& s)
{
    TSegmentLeser segment(s, TIDE, DefsVersion);
    PruefeVersion(segment, 256, "TIDE");
    TSlotVektor<TileDaten> neueTiles;
    TSlotVektor<PixelMaske> neueMasken;
    TSlotVektor<FleckDaten> neueFlecken;
    LiesSlots(s, neueTiles, LiesTileDaten);
    LiesSlots(s, neueMasken, LiesMaske);
    LiesSlots(s, neueFlecken, LiesFleckDaten);
    s.LiesMarkierung(VCTR);
    const uint64_t anzahl = s.LiesUInt64();
    if (anzahl > s.GetRest() / MinBodenBytes)
        QUARN_MELDE_UND_WIRF(FormatiereMeldung("TileDefs: %llu Bodentypen passen nicht in die Datei",
                                               (unsigned long long)anzahl),
                             kLadeBinaer);
    std::vector<BodenDaten> neueBoeden(anzahl);
    for (BodenDaten& b : neueBoeden)
        LiesBodenDaten(s, b);
    segment.Ende();

    // The collision queries read a tile's mask without asking: a tile without one is a broken record.
    for (auto it = neueTiles.begin(); it != neueTiles.end(); ++it)
        if (!neueMasken.IstBelegt(it.GetIndex()))
            QUARN_MELDE_UND_WIRF(FormatiereMeldung("TileDefs: Tile %u ohne Pixelmaske", it.GetIndex()), kLadeBinaer);

    // The script texts arrive as data; LadeBinaer compiles them.
    tiles = std::move(neueTiles);
    masken = std::move(neueMasken);
    flecken = std::move(neueFlecken);
    boeden = std::move(neueBoeden);
}
}
