// TileCacheTest.cpp -- "Tiles.defs" and the tile atlas files: byte-exact records, chosen by file times, a broken
// cache falls back to the XML, and a round trip gives the same definitions, masks and atlas pixels.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <map>

#include "Grafik/Quarn_ZeichenAtlas.h"
#include "Inhalte/InhalteLader.h"
#include "Konsole/Quarn_KonsolenVariable.h"
#include "LogMitschnitt.h"
#include "Speicher/TSpeicher.h"
#include "SpeicherTestHilfe.h"
#include "TestDatei.h"
#include "TileCacheTestHilfe.h"
#include "TileTestUmgebung.h"

using namespace Logik;
using namespace std::chrono_literals;

namespace
{
// The tests here write definition records to memory, or cache files to a temporary folder, load
// them into a tile manager and check what it then holds. Record tests call SchreibeDefs and
// LiesDefs directly and compare text. File tests go through LadeTiles and need to know which
// source answered: the tile indices tell the two XML texts apart, and quellBilder stays empty when
// no picture was read, which marks a load from the cache. As a load from the XML overwrites the
// cache, a test that runs several cases has to restore the files before each one.
const char* const kCacheDateien[] = {"Tiles.defs", "Tiles.bgfx", "Tiles_nm.bgfx", "Tiles_rl.bgfx"};

// A second "Tiles.xml" that cannot be mistaken for kTestTiles: tile 7 only.
const char* const kAndereTiles = R"(<t><tile id="7"><grafik bild="t.png" x="2" y="0"/><kannBrennen/></tile></t>)";

// Tile 3 stands for kTestTiles and tile 7 for kAndereTiles. Both are checked, so a manager that
// mixes the two sets counts as neither.
bool AusKTestTiles(const TileVerwaltung& tv) { return tv.tiles.IstBelegt(3) && !tv.tiles.IstBelegt(7); }
bool AusKAnderenTiles(const TileVerwaltung& tv) { return tv.tiles.IstBelegt(7) && !tv.tiles.IstBelegt(3); }

// A manager loaded from kTestTiles (which wrote its cache A), the cache files kept aside, and "Tiles.xml"
// replaced by kAndereTiles, so each load shows where it came from.
struct ZweiStaende
{
    TileTestUmgebung u;
    // The same manager serves each load of a test, so a load must also clear away what the one
    // before it left.
    TileVerwaltung* tv = nullptr;
    std::map<std::string, std::string> cacheA;

    ZweiStaende()
    {
        tv = &u.Lade(kTestTiles);
        // The bytes are taken now because the next load from the XML would overwrite them.
        for (const char* datei : kCacheDateien)
            cacheA[datei] = LiesTestDatei(u.ordner.pfad / datei);
        u.SchreibeXml(kAndereTiles);
    }
    // Cache A back in place, its "Tiles.defs" `abstand` away from the time of "Tiles.xml".
    void StelleCacheAWieder(std::chrono::seconds abstand)
    {
        // All four files are put back, since an earlier load may have rewritten them and a test
        // may have damaged or removed one.
        for (const auto& [datei, inhalt] : cacheA)
            SchreibeTestDatei(u.ordner.pfad / datei, inhalt);
        // The time is set relative to the XML's own time, not to the clock, so that distances such
        // as 0s and -1s are exact however fast the test runs. This needs "Tiles.xml" to exist:
        // last_write_time throws without it.
        const auto xml = std::filesystem::last_write_time(u.ordner.pfad / "Tiles.xml");
        std::filesystem::last_write_time(u.ordner.pfad / "Tiles.defs", xml + abstand);
    }
};

TEST(TileCache, SatzIstByteGenauUndLiestSichWieder)
{
    TileTestUmgebung u;
    TileVerwaltung& tv = u.Lade(kTestTiles);
    // The loaded definitions are dropped so that the record holds the sample entries and nothing
    // else.
    tv.tiles = TSlotVektor<TileDaten>();
    tv.masken = TSlotVektor<PixelMaske>();
    tv.flecken = TSlotVektor<FleckDaten>();
    tv.tiles.SetzeAn(5, TileCacheTest::BeispielTile());
    // The mask takes the same index as the tile, because the reader refuses a tile without one.
    tv.masken.SetzeAn(5, TileCacheTest::BeispielMaske());
    tv.flecken.SetzeAn(2, TileCacheTest::BeispielFleck());
    tv.boeden = {TileCacheTest::BeispielBoden()};

    TSpeicher s;
    tv.SchreibeDefs(s);
    const std::string erwartet = TileCacheTest::BeispielSatz();
    ASSERT_EQ(TextAus(s), erwartet);

    // Read into a cleared manager, the record writes itself again byte for byte.
    tv.tiles = TSlotVektor<TileDaten>();
    // With every container emptied, whatever is found after the read must have come from the
    // record.
    tv.masken = TSlotVektor<PixelMaske>();
    tv.flecken = TSlotVektor<FleckDaten>();
    tv.boeden.clear();
    s.Zurueckspulen();
    tv.LiesDefs(s);
    // A rest of zero shows that the reader consumed exactly what the writer produced.
    EXPECT_EQ(s.GetRest(), 0u);
    TSpeicher wieder;
    tv.SchreibeDefs(wieder);
    EXPECT_EQ(TextAus(wieder), erwartet);
    EXPECT_EQ(tv.tiles[5].zerstoerSkript, "Zerbrich();\n  Rauch();");
    EXPECT_EQ(tv.tiles[5].animDauer.ticks, 7500000);
    // -0.25 has an exact binary form, so the float can be compared without a tolerance.
    EXPECT_EQ(tv.tiles[5].hervorhebung.a, -0.25f);
    // Arguments are column, then row, and each row is one 64-bit word. Columns 0, 32 and 63 touch
    // both halves and the top bit, so swapped halves or a 32-bit shift would show up; (7, 63) does
    // the same for the last row.
    EXPECT_TRUE(tv.masken[5].IstGesetzt(0, 0));
    EXPECT_TRUE(tv.masken[5].IstGesetzt(32, 0));
    EXPECT_TRUE(tv.masken[5].IstGesetzt(63, 0));
    EXPECT_FALSE(tv.masken[5].IstGesetzt(1, 0));
    EXPECT_TRUE(tv.masken[5].IstGesetzt(7, 63));
    EXPECT_EQ(tv.GetFleckDaten(2)->grafik, 9u);
    EXPECT_EQ(tv.boeden[0].schadenArt, 3);
}

// Older 'TILE' versions and a slot block with gaps: indices are kept, version 256 derives kannBrennen
// from zerstoerbar, versions before 258 have no animation.
TEST(TileCache, AeltereTileVersionenUndLueckenImSlotBlock)
{
    TileTestUmgebung u;
    TileVerwaltung& tv = u.Lade(kTestTiles);
    using TileCacheTest::TileSatz;
    // Each entry covers one rule. Tile 0 has zerstoerbar and must gain kannBrennen; tile 5 has
    // kannBrennen without zerstoerbar and must lose it; tile 70 is version 257, whose flags stay
    // as stored; tile 100 is version 258 and brings an animation.
    const std::map<uint32_t, std::string> tiles = {
        {0, TileSatz(256, zerstoerbar | blockiertLauf)},
        {5, TileSatz(256, kannBrennen | blockiertSicht)},
        {70, TileSatz(257, zerstoerbar)},
        {100, TileSatz(258, zerstoerbar)},
    };
    const std::string satz = TileCacheTest::DefsMitTiles(128, tiles);
    TSpeicher s;
    s.SchreibeDaten(satz.data(), uint32_t(satz.size()));
    s.Zurueckspulen();
    tv.LiesDefs(s);

    // The iterator visits occupied slots only, so comparing the whole list finds surplus tiles as
    // well as shifted ones.
    std::vector<uint32_t> belegt;
    for (auto it = tv.tiles.begin(); it != tv.tiles.end(); ++it)
        belegt.push_back(it.GetIndex());
    EXPECT_EQ(belegt, (std::vector<uint32_t>{0, 5, 70, 100}));
    EXPECT_EQ(tv.tiles[0].flags, uint32_t(zerstoerbar | blockiertLauf | kannBrennen));
    EXPECT_EQ(tv.tiles[5].flags, uint32_t(blockiertSicht));
    EXPECT_EQ(tv.tiles[70].flags, uint32_t(zerstoerbar));
    EXPECT_EQ(tv.tiles[70].animAnzahl, 0);
    EXPECT_EQ(tv.tiles[70].animDauer.ticks, 0);
    EXPECT_EQ(tv.tiles[100].animAnzahl, 2);
    EXPECT_EQ(tv.tiles[100].animDauer.ticks, 5000000);
    // The record has no decal kinds or grounds, so those loaded from kTestTiles must be gone: a
    // read replaces, it does not merge.
    EXPECT_TRUE(tv.flecken.begin() == tv.flecken.end());
    EXPECT_TRUE(tv.boeden.empty());
}

// Records the reader must refuse, and refuse before it changes anything.
TEST(TileCache, KaputteSaetzeAendernNichts)
{
    TileTestUmgebung u;
    TileVerwaltung& tv = u.Lade(kTestTiles);
    // The state is kept as a written record, which lets one text comparison cover all definitions.
    TSpeicher vorher;
    tv.SchreibeDefs(vorher);
    const std::string mitMaske = TileCacheTest::DefsMitTiles(64, {{3, TileCacheTest::TileSatz(258, 0)}});
    std::string ohneMaske = TileCacheTest::DefsMitTiles(64, {{3, TileCacheTest::TileSatz(258, 0)}}, false);
    // The new count is big-endian: 00 00 00 00 00 01 00 01 is 65536 + 1 = 65537. The string needs
    // its explicit length of 8, as the literal starts with a zero byte and would otherwise be
    // empty.
    std::string zuVieleSlots = mitMaske;
    // The tile block's count sits right behind the segment head and the "MNGE" marker.
    zuVieleSlots.replace(20, 8, std::string("\0\0\0\0\0\1\0\1", 8));
    std::string kennung2 = mitMaske;
    // The count fills bytes 20 to 27, so byte 28 is the marker of slot 0.
    kennung2[28] = 2;
    std::string version255 = mitMaske;
    // Bytes 6 and 7 are the low end of the big-endian version. 0x00 and 0xFF give 255; byte 6 is
    // cleared because a 1 left there would add 256.
    version255[7] = char(0xFF);
    version255[6] = 0;
    const struct
    {
        const char* name;
        std::string satz;
        // The exact text proves that the intended check refused the record and not some other one.
        const char* meldung;
    } faelle[] = {
        {"ohne Maske", ohneMaske, "TileDefs: Tile 3 ohne Pixelmaske"},
        {"zu viele Slots", zuVieleSlots, "TileDefs: 65537 Slots nicht erlaubt"},
        {"Kennung 2", kennung2, "TileDefs: Slot 0 mit Kennung 2"},
        {"Version 255", version255, "TileDefs: TIDE Version 255 nicht lesbar"},
    };
    for (const auto& f : faelle)
    {
        TSpeicher s;
        s.SchreibeDaten(f.satz.data(), uint32_t(f.satz.size()));
        s.Zurueckspulen();
        try
        {
            tv.LiesDefs(s);
            ADD_FAILURE() << f.name;
        }
        catch (const Quarn_Ausnahme& a)
        {
            EXPECT_EQ(a.meldung, f.meldung) << f.name;
        }
        // The manager is written out again after each refusal. As no case may change it, all of
        // them can share one manager and one expected text.
        TSpeicher nachher;
        tv.SchreibeDefs(nachher);
        EXPECT_EQ(TextAus(nachher), TextAus(vorher)) << f.name;
    }
}

TEST(TileCache, CacheNurWennNichtAelterAlsDieXml)
{
    ZweiStaende z;
    const struct
    {
        std::chrono::seconds abstand;
        // ausCache is the expected source. An equal time still counts as fresh, one second older
        // does not, and either switch forces the XML even when the cache is an hour newer.
        bool erzwinge, immer, ausCache;
    } faelle[] = {
        {0s, false, false, true}, {1s, false, false, true}, {-1s, false, false, false},
        {0s, true, false, false}, {0s, false, true, false}, {3600s, true, true, false},
    };
    for (const auto& f : faelle)
    {
        z.StelleCacheAWieder(f.abstand);
        // This setting is global, so it is switched off again right after the load, before the
        // checks and the next case.
        immer_neuladen.SetBool(f.immer);
        InhalteLader::LadeTiles(*z.tv, f.erzwinge);
        immer_neuladen.SetBool(false);
        EXPECT_EQ(AusKTestTiles(*z.tv), f.ausCache) << f.abstand.count() << f.erzwinge << f.immer;
        EXPECT_EQ(AusKAnderenTiles(*z.tv), !f.ausCache) << f.abstand.count() << f.erzwinge << f.immer;
        // Only a load from the XML reads pictures.
        EXPECT_EQ(z.tv->quellBilder.empty(), f.ausCache);
    }
    // Without "Tiles.xml" the cache is all there is.
    z.StelleCacheAWieder(0s);
    // The XML goes only after the restore, which reads its time.
    std::filesystem::remove(z.u.ordner.pfad / "Tiles.xml");
    InhalteLader::LadeTiles(*z.tv, false);
    EXPECT_TRUE(AusKTestTiles(*z.tv));
}

TEST(TileCache, XmlLadenSchreibtDenCacheNeu)
{
    ZweiStaende z;
    // One second older than the XML is enough to have the cache passed over.
    z.StelleCacheAWieder(-1s);
    InhalteLader::LadeTiles(*z.tv, false);
    ASSERT_TRUE(AusKAnderenTiles(*z.tv));
    // The cache now holds the new definitions and is chosen by the next load.
    EXPECT_GE(std::filesystem::last_write_time(z.u.ordner.pfad / "Tiles.defs"),
              std::filesystem::last_write_time(z.u.ordner.pfad / "Tiles.xml"));
    InhalteLader::LadeTiles(*z.tv, false);
    EXPECT_TRUE(AusKAnderenTiles(*z.tv));
    // XML and cache now hold the same tiles, so only the absence of source pictures proves that
    // the second load used the cache.
    EXPECT_TRUE(z.tv->quellBilder.empty());
}

TEST(TileCache, KaputterCacheFaelltAufXmlZurueck)
{
    ZweiStaende z;
    const std::string defs = z.cacheA["Tiles.defs"];
    // Flipped bytes that keep every length: the atlas still reads, only its check tells the damage.
    std::string gekippt = z.cacheA["Tiles.bgfx"];
    // Flipping starts a fifth into the file and hits every seventh byte, at most 200 of them. With
    // 1000 bytes it would start at 200 and flip 115. The complement differs from any byte, so each
    // hit is real damage.
    for (size_t i = gekippt.size() / 5, n = 0; i < gekippt.size() && n < 200; i += 7, ++n)
        gekippt[i] = char(~gekippt[i]);
    std::string defsGekippt = defs;
    defsGekippt[defs.size() / 2] = char(~defsGekippt[defs.size() / 2]);
    const std::string pfad = z.u.ordner.pfad.string() + "/";
    const struct
    {
        const char* datei;
        std::string inhalt; // "" removes the file
        std::string meldung;
    } faelle[] = {
        {"Tiles.bgfx", "kaputt", "\"" + pfad + "Tiles.bgfx\" beschädigt"},
        {"Tiles.bgfx", gekippt, "\"" + pfad + "Tiles.bgfx\" beschädigt"},
        {"Tiles_nm.bgfx", "", "\"" + pfad + "Tiles_nm.bgfx\" fehlt oder ist nicht lesbar"},
        {"Tiles_rl.bgfx", "BLKG", "\"" + pfad + "Tiles_rl.bgfx\" beschädigt"},
        {"Tiles.defs", defs.substr(0, defs.size() / 2), "\"" + pfad + "Tiles.defs\" beschädigt"},
        {"Tiles.defs", defs.substr(0, 20), "\"" + pfad + "Tiles.defs\" beschädigt"},
        {"Tiles.defs", defsGekippt, "\"" + pfad + "Tiles.defs\" beschädigt"},
    };
    for (const auto& f : faelle)
    {
        // Every case starts from an intact cache with a valid time, so the one damaged file is the
        // sole reason to reject it.
        z.StelleCacheAWieder(0s);
        const auto zeit = std::filesystem::last_write_time(z.u.ordner.pfad / "Tiles.defs");
        if (f.inhalt.empty())
            std::filesystem::remove(z.u.ordner.pfad / f.datei);
        else
            SchreibeTestDatei(z.u.ordner.pfad / f.datei, f.inhalt);
        // Rewriting gives the file a new time; the old one is put back so that the choice by time
        // is the same in all cases. The name is wrapped in a string because comparing two char
        // pointers would compare addresses.
        if (std::string(f.datei) == "Tiles.defs")
            std::filesystem::last_write_time(z.u.ordner.pfad / f.datei, zeit);
        // A fresh log per case keeps a message of an earlier case from satisfying this one.
        LogMitschnitt log;
        InhalteLader::LadeTiles(*z.tv, false);
        // This also requires tile 3 to be absent: with a broken atlas, the definitions from the
        // intact "Tiles.defs" must not survive either.
        EXPECT_TRUE(AusKAnderenTiles(*z.tv)) << f.datei;
        const std::string anfang = "!TileVerwaltung::Laden(): Zwischenspeicher unbrauchbar (";
        EXPECT_TRUE(log.Enthaelt(anfang + f.meldung + "), lese \"Tiles.xml\".")) << ::testing::PrintToString(log.zeilen);
        // The XML load mended the cache.
        InhalteLader::LadeTiles(*z.tv, false);
        EXPECT_TRUE(AusKAnderenTiles(*z.tv)) << f.datei;
        EXPECT_TRUE(z.tv->quellBilder.empty()) << f.datei;
    }

    // Neither cache nor XML: the cache's failure is logged, the XML's is thrown.
    for (const char* datei : kCacheDateien)
        std::filesystem::remove(z.u.ordner.pfad / datei);
    std::filesystem::remove(z.u.ordner.pfad / "Tiles.xml");
    LogMitschnitt log;
    try
    {
        InhalteLader::LadeTiles(*z.tv, false);
        ADD_FAILURE();
    }
    catch (const Quarn_Ausnahme& a)
    {
        // Only the start is compared, as the path and the parser's reason follow it.
        EXPECT_EQ(a.meldung.rfind("Failed to open Tile settings in", 0), 0u) << a.meldung;
    }
    EXPECT_TRUE(log.Enthaelt("!TileVerwaltung::Laden(): Zwischenspeicher unbrauchbar (Laden der TileDefs "
                             "gescheitert), lese \"Tiles.xml\"."));
}

// What the cache gives back is what the XML gave: definitions, masks, decal kinds, ground types and the
// pixels of every graphic in all three atlases.
TEST(TileCache, RundreiseXmlCacheLaden)
{
    TileTestUmgebung u;
    TileVerwaltung& ausXml = u.Lade(R"(<t>
  <tile id="0"><grafik bild="t.png" x="0" y="0"/></tile>
  <tile id="3"><grafik bild="t.png" x="2" y="0"/><blockiertLauf/><zerstoerbar durchMonster="1">  return SchadenReaktion_Holz;
</zerstoerbar><hervorhebung r="1" g="0.5" b="0.25" a="0.75"/><anim anzahl="3" dauer="0.6"/><schattenSkal skal="1.5"/></tile>
  <tile><grafik bild="m.png" x="0" y="0"/><sammelbar>Nimm();</sammelbar><boden index="1"/></tile>
  <tile id="9"><grafik bild="t.png" x="1" y="0"/><blockiertPraesenz/></tile>
  <fleck index="4"><grafik bild="f.png" x="8" y="2" br="12" ho="10"/><boden index="1"/></fleck>
  <fleck index="1"><grafik bild="f.png" x="0" y="0" br="32" ho="16"/></fleck>
  <boden><name text="gras"/><schritt sound="schritt" anzahl="3" abstand="0.8"/><schaden menge="2.5" art="1"/><skript>return 1.0;</skript></boden>
  <boden><name text="sand"/></boden>
</t>)");
    ASSERT_FALSE(ausXml.quellBilder.empty());
    // A second manager shares nothing with the first except the files, so its content can only
    // come from them.
    TileVerwaltung ausCache;
    InhalteLader::LadeTiles(ausCache, false);
    ASSERT_TRUE(ausCache.quellBilder.empty());

    TSpeicher a, b;
    ausXml.SchreibeDefs(a);
    ausCache.SchreibeDefs(b);
    EXPECT_EQ(TextAus(b), TextAus(a));
    EXPECT_EQ(ausCache.tiles[3].zerstoerSkript, "  return SchadenReaktion_Holz;\n");
    EXPECT_EQ(ausCache.tiles[3].flags, uint32_t(blockiertLauf | zerstoerbar | durchMonster));
    // 0.6 has no exact binary form, so the ticks are compared with those of the XML load instead
    // of a written number.
    EXPECT_EQ(ausCache.tiles[3].animDauer.ticks, ausXml.tiles[3].animDauer.ticks);
    EXPECT_EQ(ausCache.tiles[4].sammelSkript, "Nimm();");
    EXPECT_EQ(ausCache.boeden[0].skript, "return 1.0;");
    // Graphic ids of decal kinds continue after the last tile, 9, in document order: the kind with
    // index 4 comes first and gets 10, whatever its own index.
    EXPECT_EQ(ausCache.GetFleckDaten(4)->grafik, 10u);
    for (uint32_t i : {0u, 3u, 4u, 9u})
        for (unsigned r = 0; r < 64; ++r)
            EXPECT_EQ(ausCache.masken[i].zeilen[r], ausXml.masken[i].zeilen[r]) << i << " " << r;

    // Pass 2 is left out because it has no atlas.
    for (int pass : {0, 1, 3})
    {
        Quarn_ZeichenAtlas& x = *ausXml.GetAtlas(pass);
        Quarn_ZeichenAtlas& c = *ausCache.GetAtlas(pass);
        EXPECT_EQ(c.flags, x.flags);
        unsigned grafiken = 0;
        for (auto it = x.grafiken.begin(); it != x.grafiken.end(); ++it, ++grafiken)
        {
            const uint32_t id = it.GetIndex();
            ASSERT_TRUE(c.IstGrafik(id)) << pass << " " << id;
            // Graphics are looked up by id and compared by their pixels, so their place inside the
            // atlas does not matter.
            const TBereich px = x.GetGrafikdaten(id), pc = c.GetGrafikdaten(id);
            ASSERT_EQ(pc.breite, px.breite);
            ASSERT_EQ(pc.hoehe, px.hoehe);
            // Rows are compared one by one because pitch, the byte step between rows, can exceed
            // the graphic's own width. At 4 bytes a pixel, the decal 12 pixels wide compares 48
            // bytes per row.
            for (uint32_t y = 0; y < px.hoehe; ++y)
                EXPECT_EQ(std::memcmp(pc.pixel + size_t(y) * pc.pitch, px.pixel + size_t(y) * px.pitch, px.breite * 4),
                          0)
                    << pass << " " << id << " " << y;
        }
        EXPECT_EQ(grafiken, 6u); // four tiles, two decal kinds
    }
}
}
