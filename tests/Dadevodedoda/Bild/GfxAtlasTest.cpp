// GfxAtlasTest.cpp -- placing, growing, tidying, and the atlas file in all its versions.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "AtlasTestHilfe.h"
#include "Bild/Quarn_GfxAtlas.h"
#include "LogMitschnitt.h"
#include "Speicher/TSpeicher.h"

namespace
{
using A = Quarn_GfxAtlas;

void Add(A& atlas, uint32_t id, uint32_t w, uint32_t h)
{
    const Quarn_Bild b = MusterBild(w, h, id);
    atlas.AddGrafik(id, b, 0, 0, w, h);
}

TEST(GfxAtlas, ErsteGrafikMachtQuadratVon512UndZuBreiteWachsenWeiter)
{
    A a;
    EXPECT_EQ(a.bild.breite, 0u);
    Add(a, 3, 10, 10);
    EXPECT_EQ(a.bild.breite, 512u);
    EXPECT_EQ(a.bild.hoehe, 512u);
    A b;
    Add(b, 0, 600, 10);
    EXPECT_EQ(b.bild.breite, 1024u);
    EXPECT_EQ(b.bild.hoehe, 1024u);
    EXPECT_EQ(b.GetGrafikBreite(0), 600u);
    A c(100);
    EXPECT_EQ(c.bild.breite, 100u);
    Add(c, 0, 100, 5);
    EXPECT_EQ(c.bild.breite, 100u);
    Add(c, 1, 101, 5);
    EXPECT_EQ(c.bild.breite, 128u);
}

TEST(GfxAtlas, WachstumBehaeltIdsPixelUndGroessen)
{
    A a;
    // Five 300 x 200 graphics: three rows of 200 do not fit into 512, so the atlas grows once.
    for (uint32_t id = 0; id < 5; ++id)
        Add(a, id * 7, 300, 200);
    ASSERT_EQ(a.bild.breite, 1024u);
    for (uint32_t id = 0; id < 5; ++id)
    {
        const A::Eintrag* e = a.GetEintrag(id * 7);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->breite, 300u);
        EXPECT_EQ(e->hoehe, 200u);
        EXPECT_FLOAT_EQ(e->u, float(e->x) / 1024.0f);
        EXPECT_FLOAT_EQ(e->dv, 200.0f / 1024.0f);
        EXPECT_TRUE(HatMuster(a.GetGrafikdaten(id * 7), id * 7)) << id;
    }
    // Graphics never overlap.
    for (uint32_t i = 0; i < 5; ++i)
        for (uint32_t j = i + 1; j < 5; ++j)
        {
            const auto &p = *a.GetEintrag(i * 7), &q = *a.GetEintrag(j * 7);
            EXPECT_FALSE(p.x < q.x + q.breite && q.x < p.x + p.breite && p.y < q.y + q.hoehe && q.y < p.y + p.hoehe);
        }
}

// The atlas file holds the pixels between the graphics as well: they must be 0, never what the memory held before,
// or the same graphics would give different caches. Images of the atlas sizes are filled and freed first (twice,
// so that the allocator keeps such blocks rather than handing them back to the system) to leave dirty memory for
// the atlases to get.
TEST(GfxAtlas, FlaecheZwischenGrafikenIstLeerAuchUeberGebrauchtemSpeicher)
{
    for (int runde = 0; runde < 2; ++runde)
        for (uint32_t seite : {512u, 1024u})
        {
            Quarn_Bild alt(seite, seite, PXFMT_A8R8G8B8, 1);
            std::memset(alt.pixel, 0xAB, size_t(alt.pitch) * alt.hoehe);
        }
    A gewachsen;
    for (uint32_t id = 0; id < 5; ++id)
        Add(gewachsen, id, 300, 200);
    A vorgegeben(1024);
    Add(vorgegeben, 0, 10, 10);
    for (const A* a : {&gewachsen, &vorgegeben})
    {
        ASSERT_EQ(a->bild.breite, 1024u);
        uint32_t schmutzig = 0;
        for (uint32_t y = 0; y < a->bild.hoehe; ++y)
            for (uint32_t x = 0; x < a->bild.breite; ++x)
            {
                bool inGrafik = false;
                for (const A::Eintrag& e : a->grafiken)
                    inGrafik = inGrafik || (x >= e.x && x < e.x + e.breite && y >= e.y && y < e.y + e.hoehe);
                uint32_t pixel;
                std::memcpy(&pixel, a->bild.pixel + size_t(y) * a->bild.pitch + size_t(x) * 4, 4);
                schmutzig += !inGrafik && pixel != 0;
            }
        EXPECT_EQ(schmutzig, 0u);
    }
}

TEST(GfxAtlas, GleicheIdZweimalReserviertBeide)
{
    A a;
    Add(a, 1, 100, 50);
    Add(a, 1, 30, 30);
    EXPECT_EQ(a.packer.benutzt.size(), 2u);
    EXPECT_EQ(a.GetGrafikBreite(1), 30u);
    EXPECT_EQ(a.GetGrafikX(1), 100u);
    EXPECT_TRUE(HatMuster(a.GetGrafikdaten(1), 1));
}

TEST(GfxAtlas, UnbekannteIdsUndZuGrosseGrafik)
{
    LogMitschnitt log;
    A a;
    Add(a, 2, 4, 4);
    EXPECT_EQ(a.GetGrafikX(99999), 0u);
    EXPECT_EQ(a.GetGrafikY(uint32_t(-1)), 0u);
    EXPECT_EQ(a.GetGrafikHoehe(1), 0u);
    const TBereich leer = a.GetGrafikdaten(5);
    EXPECT_EQ(leer.pixel, nullptr);
    EXPECT_EQ(leer.breite, 0u);
    EXPECT_TRUE(log.Enthaelt("!Quarn_GfxAtlas::GetGrafikdaten( 5): Keine Grafik mit dieser ID definiert."));
    // Beyond the largest side: refused and logged, the atlas stays as it was.
    const Quarn_Bild eins = MusterBild(1, 1, 0);
    a.AddGrafik(3, eins, 0, 0, A::MaxSeite + 1, 1);
    EXPECT_FALSE(a.IstGrafik(3));
    EXPECT_EQ(a.bild.breite, 512u);
}

TEST(GfxAtlas, GrafikAusDatei)
{
    LogMitschnitt log;
    A a;
    EXPECT_FALSE(a.AddGrafikAusDatei(4, log.ordner.pfad / "fehlt.png"));
    EXPECT_TRUE(a.IstGrafik(4));
    EXPECT_EQ(a.GetGrafikBreite(4), 0u);
    EXPECT_TRUE(log.Enthaelt("Quarn_GfxAtlas::AddGrafikAusDatei( \"" + (log.ordner.pfad / "fehlt.png").string() +
                             "\"): Datei konnte nicht gelesen werden."));
    const Quarn_Bild b = MusterBild(20, 10, 9);
    b.SpeicherePNG(log.ordner.pfad / "g.png");
    EXPECT_TRUE(a.AddGrafikAusDatei(5, log.ordner.pfad / "g.png"));
    EXPECT_TRUE(HatMuster(a.GetGrafikdaten(5), 9));
}

TEST(GfxAtlas, AufraeumenPacktNeuUndBehaeltPixel)
{
    A a;
    Add(a, 0, 300, 10);
    Add(a, 1, 100, 100);
    Add(a, 0, 50, 50); // the 300 x 10 rectangle is now dead space
    a.Aufraeumen();
    EXPECT_EQ(a.packer.benutzt.size(), 2u);
    EXPECT_TRUE(HatMuster(a.GetGrafikdaten(0), 0));
    EXPECT_TRUE(HatMuster(a.GetGrafikdaten(1), 1));
    EXPECT_EQ(a.GetGrafikX(0), 0u);
    EXPECT_EQ(a.GetGrafikY(0), 0u);

    LogMitschnitt log;
    A v(0, A::FLAG_VIDEORAM);
    Add(v, 0, 8, 8);
    v.Aufraeumen();
    EXPECT_TRUE(log.Enthaelt("!Ausnahme \"Kein Zugriff auf Bildinhalt, weil nur im VideoRAM\""));
}

// Ids that share a graphic's place take its room once, also when the atlas grows and when it packs anew: two
// 300 x 300 graphics with five ids each fit 1024 a side, where ten copies would need 2048.
TEST(GfxAtlas, AliaseTeilenDenPlatzAuchBeimWachsenUndAufraeumen)
{
    A a;
    Add(a, 1, 300, 300);
    for (uint32_t id : {10u, 11u, 12u, 13u})
        EXPECT_TRUE(a.AddAlias(id, 1));
    EXPECT_FALSE(a.AddAlias(20, 2));
    EXPECT_FALSE(a.IstGrafik(20));
    // The second makes the atlas grow from 512, and a tidy packs everything anew.
    Add(a, 2, 300, 300);
    for (uint32_t id : {20u, 21u, 22u, 23u})
        EXPECT_TRUE(a.AddAlias(id, 2));
    const auto Pruefe = [&](const char* wann, uint32_t seite) {
        SCOPED_TRACE(wann);
        EXPECT_EQ(a.bild.breite, seite);
        for (uint32_t erste : {1u, 2u})
            for (uint32_t id = erste * 10; id < erste * 10 + 4; ++id)
            {
                ASSERT_TRUE(a.IstGrafik(id)) << id;
                EXPECT_EQ(a.GetGrafikX(id), a.GetGrafikX(erste)) << id;
                EXPECT_EQ(a.GetGrafikY(id), a.GetGrafikY(erste)) << id;
                EXPECT_EQ(a.GetEintrag(id)->u, a.GetEintrag(erste)->u) << id;
                EXPECT_TRUE(HatMuster(a.GetGrafikdaten(id), erste)) << id;
            }
        EXPECT_NE(a.GetGrafikX(1) + 1000 * a.GetGrafikY(1), a.GetGrafikX(2) + 1000 * a.GetGrafikY(2));
    };
    Pruefe("gewachsen", 1024);
    a.Aufraeumen();
    EXPECT_EQ(a.packer.benutzt.size(), 2u);
    Pruefe("aufgeraeumt", 1024);
    Add(a, 3, 1024, 800);
    Pruefe("noch einmal gewachsen", 2048);
    EXPECT_EQ(a.packer.benutzt.size(), 3u);
}

std::vector<uint8_t> Bytes(const TSpeicher& s)
{
    return std::vector<uint8_t>(s.GetDaten(), s.GetDaten() + s.GetGroesse());
}

TEST(GfxAtlasDatei, GetrimmteHoeheUndRundreise)
{
    A a(1024);
    Add(a, 0, 1020, 290);
    Add(a, 70, 10, 10);
    ASSERT_EQ(a.bild.breite, 1024u);
    ASSERT_EQ(a.GetGrafikY(70) + 10, 300u);
    TSpeicher s;
    a.Speichern(s);
    s.Zurueckspulen();
    A b;
    ASSERT_TRUE(b.Laden(s));
    EXPECT_EQ(s.GetPosition(), s.GetGroesse());
    EXPECT_EQ(b.bild.breite, 1024u);
    EXPECT_EQ(b.bild.hoehe, 304u);
    EXPECT_EQ(b.packer.flaechenBreite, 1024u);
    EXPECT_EQ(b.packer.flaechenHoehe, 304u);
    EXPECT_EQ(b.grafiken.GetKapazitaet(), 128u);
    for (uint32_t id : {0u, 70u})
    {
        const A::Eintrag &e = *a.GetEintrag(id), &f = *b.GetEintrag(id);
        EXPECT_EQ(std::memcmp(&e, &f, sizeof e), 0);
        EXPECT_TRUE(HatMuster(b.GetGrafikdaten(id), id));
    }
    EXPECT_EQ(b.packer.benutzt, a.packer.benutzt);
    EXPECT_EQ(b.packer.frei, a.packer.frei);
    // The size of the body: header, 128 slots (two used), packer segment, rows.
    const uint32_t packer = 20 + 8 + 4 + 2 * 16 + 4 + uint32_t(a.packer.frei.size()) * 16;
    EXPECT_EQ(s.GetGroesse(), 24u + 128 + 2 * 32 + packer + 12 + 1024u * 304 * 4);
    // Writing the read atlas gives the same bytes again, apart from the packer's trimmed area.
    TSpeicher t;
    b.Speichern(t);
    std::vector<uint8_t> erwartet = Bytes(s);
    const size_t flaeche = 24 + 128 + 2 * 32 + 16 + 4; // the area's height word in the packer segment
    erwartet[flaeche] = 0, erwartet[flaeche + 1] = 0, erwartet[flaeche + 2] = 0x01, erwartet[flaeche + 3] = 0x30;
    EXPECT_EQ(Bytes(t), erwartet);
}

TEST(GfxAtlasDatei, KopfUndPixelBytes)
{
    A a;
    const Quarn_Bild b = MusterBild(2, 1, 0x33);
    a.AddGrafik(0, b, 0, 0, 2, 1);
    TSpeicher s;
    a.Speichern(s);
    const std::vector<uint8_t> d = Bytes(s);
    const uint8_t kopf[] = {'B', 'L', 'K', 'G', 'F', 'X', '3', 'D', 0, 0, 1,  6, 0,
                            0,   0,   0,   'I', 'N', 'F', 'O', 0,   0, 0, 64, 1};
    ASSERT_GE(d.size(), sizeof kopf);
    EXPECT_EQ(std::vector<uint8_t>(d.begin(), d.begin() + sizeof kopf), std::vector<uint8_t>(kopf, kopf + sizeof kopf));
    // 512 wide, 16 rows; the first pixel 0xFF330000 as A, R, G, B.
    const size_t pixel = d.size() - 512 * 16 * 4;
    EXPECT_EQ(std::vector<uint8_t>(d.begin() + pixel - 12, d.begin() + pixel + 8),
              (std::vector<uint8_t>{'G', 'R', 'F', 'K', 0, 0, 2, 0, 0, 0, 0, 16, 0xFF, 0x33, 0, 0, 0xFF, 0x33, 0, 1}));
}

TEST(GfxAtlasDatei, VideoRamAtlasOhnePixel)
{
    A a(0, A::FLAG_VIDEORAM);
    Add(a, 0, 20, 20);
    TSpeicher s;
    a.Speichern(s);
    s.Zurueckspulen();
    A b;
    ASSERT_TRUE(b.Laden(s));
    EXPECT_EQ(b.flags, uint32_t(A::FLAG_VIDEORAM));
    EXPECT_EQ(b.bild.breite, 512u);
    EXPECT_EQ(b.bild.hoehe, 0u);
    EXPECT_EQ(b.GetGrafikBreite(0), 20u);
    EXPECT_EQ(b.GetGrafikdaten(0).pixel, nullptr);
}

// An older body built by hand: version, obsolete bytes, optional flags and height, the old packer form.
TSpeicher AlterKoerper(uint32_t version, uint32_t breite)
{
    TSpeicher s;
    s.SchreibeDaten("BLKGFX3D", 8);
    s.SchreibeUInt(version);
    const uint8_t muell[13] = {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9};
    s.SchreibeDaten(muell, version < 261 ? 13 : version == 261 ? 5 : 0);
    if (version >= 258)
        s.SchreibeUInt(1);
    s.SchreibeDaten("INFO", 4);
    s.SchreibeUInt(1);
    s.SchreibeByte(1);
    for (uint32_t w : {1u, 0u, 2u, 2u})
        s.SchreibeUInt(w);
    for (float f : {0.25f, 0.0f, 0.5f, 0.5f})
        s.SchreibeFloat(f);
    s.SchreibeDaten("XXXX", 4);
    s.SchreibeUInt(1);
    for (uint32_t w : {3u, 0u, 1u, 4u})
        s.SchreibeUInt(w);
    s.SchreibeDaten("GRFK", 4);
    s.SchreibeUInt(breite);
    if (version >= 259)
        s.SchreibeUInt(2);
    const uint32_t hoehe = version >= 259 ? 2 : breite;
    for (uint32_t i = 0; i < breite * hoehe; ++i)
        s.SchreibeUInt(0x11000000u + i);
    s.Zurueckspulen();
    return s;
}

TEST(GfxAtlasDatei, AlteVersionen)
{
    struct Fall
    {
        uint32_t version;
        uint32_t flags, hoehe;
    } faelle[] = {{257, 0, 4}, {258, 1, 4}, {259, 1, 2}, {261, 1, 2}, {262, 1, 2}};
    for (const Fall& f : faelle)
    {
        TSpeicher s = AlterKoerper(f.version, 4);
        A a;
        ASSERT_TRUE(a.Laden(s)) << f.version;
        EXPECT_EQ(s.GetPosition(), s.GetGroesse()) << f.version;
        EXPECT_EQ(a.flags, f.flags) << f.version;
        EXPECT_EQ(a.bild.breite, 4u);
        EXPECT_EQ(a.bild.hoehe, f.hoehe) << f.version;
        EXPECT_EQ(a.packer.flaechenHoehe, f.hoehe);
        EXPECT_TRUE(a.packer.benutzt.empty());
        EXPECT_EQ(a.packer.frei, (std::vector<Quarn_RechteckPacker::Rechteck>{{3, 0, 1, 4}}));
        EXPECT_EQ(a.GetGrafikX(0), 1u);
        EXPECT_EQ(Pixel(a.GetGrafikdaten(0), 1, 1), 0x11000000u + 4 + 2);
    }
}

TEST(GfxAtlasDatei, FalscheMagieLaesstAtlasUnveraendert)
{
    A a;
    Add(a, 1, 5, 5);
    for (const char* magie : {"BLKGFX3E", "XLKGFX3D"})
    {
        TSpeicher s = AlterKoerper(262, 4);
        std::memcpy(s.GetDaten(), magie, 8);
        EXPECT_FALSE(a.Laden(s));
        EXPECT_EQ(s.GetPosition(), 0u);
        EXPECT_EQ(a.bild.breite, 512u);
        EXPECT_TRUE(HatMuster(a.GetGrafikdaten(1), 1));
    }
    LogMitschnitt log;
    EXPECT_FALSE(a.Laden(log.ordner.pfad / "fehlt.bgfx"));
    EXPECT_TRUE(log.Enthaelt("!Quarn_GfxAtlas::Laden( \"" + (log.ordner.pfad / "fehlt.bgfx").string() +
                             "\"): Datei konnte nicht geladen werden."));
}

TEST(GfxAtlasDatei, DateiRundreise)
{
    TestOrdner ordner;
    A a;
    Add(a, 2, 33, 17);
    ASSERT_TRUE(a.Speichern(ordner.pfad / "a.bgfx"));
    A b;
    ASSERT_TRUE(b.Laden(ordner.pfad / "a.bgfx"));
    EXPECT_TRUE(HatMuster(b.GetGrafikdaten(2), 2));
}

// A loaded atlas leaves its pixels in the file until something needs them: a graphic's pixels, a change, a
// write. Each reads the same pixels the file holds.
TEST(GfxAtlasDatei, PixelBleibenInDerDateiBisSieGebrauchtWerden)
{
    TestOrdner ordner;
    A a;
    Add(a, 2, 33, 17);
    Add(a, 5, 8, 8);
    const auto pfad = ordner.pfad / "a.bgfx";
    ASSERT_TRUE(a.Speichern(pfad));

    A b;
    ASSERT_TRUE(b.Laden(pfad));
    EXPECT_TRUE(b.PixelInDatei());
    EXPECT_EQ(b.bild.pixel, nullptr);
    EXPECT_EQ(b.bild.breite, a.bild.breite);
    EXPECT_EQ(b.GetGrafikBreite(2), 33u);
    EXPECT_TRUE(HatMuster(b.GetGrafikdaten(2), 2));
    EXPECT_FALSE(b.PixelInDatei());

    // A new graphic keeps the loaded ones' pixels; the atlas is no longer the file's.
    A c;
    ASSERT_TRUE(c.Laden(pfad));
    Add(c, 9, 20, 20);
    EXPECT_FALSE(c.PixelInDatei());
    for (uint32_t id : {2u, 5u, 9u})
        EXPECT_TRUE(HatMuster(c.GetGrafikdaten(id), id)) << id;

    // Written without ever reading its pixels: the same bytes as after reading them.
    A d, gelesen;
    ASSERT_TRUE(d.Laden(pfad));
    ASSERT_TRUE(gelesen.Laden(pfad));
    ASSERT_TRUE(gelesen.HolePixel());
    TSpeicher geschrieben, erwartet;
    d.Speichern(geschrieben);
    gelesen.Speichern(erwartet);
    EXPECT_TRUE(d.PixelInDatei());
    EXPECT_EQ(Bytes(geschrieben), Bytes(erwartet));

    // Emptied for reuse: the file's pixels are not read into the new graphics' image.
    A e;
    ASSERT_TRUE(e.Laden(pfad));
    e.Leeren();
    Add(e, 1, 4, 4);
    EXPECT_TRUE(HatMuster(e.GetGrafikdaten(1), 1));
    EXPECT_FALSE(e.PixelInDatei());
}

TEST(GfxAtlasDatei, GeaenderteOderFehlendeDateiLaesstGrafikenLeer)
{
    for (const bool loeschen : {false, true})
    {
        LogMitschnitt log;
        const auto pfad = log.ordner.pfad / "a.bgfx";
        A a;
        Add(a, 2, 33, 17);
        ASSERT_TRUE(a.Speichern(pfad));
        A b;
        ASSERT_TRUE(b.Laden(pfad));
        if (loeschen)
            std::filesystem::remove(pfad);
        else
        {
            A anders;
            Add(anders, 2, 300, 200);
            ASSERT_TRUE(anders.Speichern(pfad));
        }
        EXPECT_FALSE(b.HolePixel()) << loeschen;
        EXPECT_TRUE(log.Enthaelt("!Quarn_GfxAtlas::HolePixel( \"" + pfad.string() + "\")")) << loeschen;
        // The graphics keep their places and read as transparent.
        const TBereich daten = b.GetGrafikdaten(2);
        ASSERT_NE(daten.pixel, nullptr);
        EXPECT_EQ(daten.breite, 33u);
        EXPECT_EQ(daten.GetPixel(3, 3).a, 0.0f);
        EXPECT_FALSE(b.PixelInDatei());
    }
}

TEST(GfxAtlasDatei, KaputteKoerperWerdenAbgelehnt)
{
    LogMitschnitt log; // the buffer reports what it refuses; keep it off the terminal
    A quelle;
    Add(quelle, 1, 20, 3);
    Add(quelle, 65, 4, 4);
    TSpeicher s;
    quelle.Speichern(s);
    const std::vector<uint8_t> gut = Bytes(s);
    auto lies = [](const std::vector<uint8_t>& d) {
        TSpeicher t;
        t.SchreibeDaten(d.data(), uint32_t(d.size()));
        t.Zurueckspulen();
        A a;
        Add(a, 7, 2, 2);
        const bool ok = a.Laden(t);
        if (!ok)
        {
            // A refused body changes nothing.
            EXPECT_TRUE(HatMuster(a.GetGrafikdaten(7), 7));
            EXPECT_EQ(t.GetPosition(), 0u);
        }
        else
            EXPECT_LE(t.GetPosition(), t.GetGroesse());
        return ok;
    };
    for (size_t n = 0; n < gut.size(); n += (n < 400 ? 1 : 997))
        EXPECT_FALSE(lies(std::vector<uint8_t>(gut.begin(), gut.begin() + n))) << n;
    for (size_t i = 8; i < 400; ++i)
        for (uint8_t maske : {0x01, 0x80, 0xFF})
        {
            std::vector<uint8_t> d = gut;
            d[i] ^= maske;
            lies(d);
        }
    // Huge counts and sizes: slot count, packer counts, width and height.
    for (size_t stelle : {size_t(20), gut.size() - 512 * 16 * 4 - 8, gut.size() - 512 * 16 * 4 - 4})
    {
        std::vector<uint8_t> d = gut;
        d[stelle] = d[stelle + 1] = d[stelle + 2] = d[stelle + 3] = 0xFF;
        EXPECT_FALSE(lies(d)) << stelle;
    }
}

// The game loads its atlases by their path and reads their pixels back from the file when it draws them; the same
// bytes read from memory are the plain twin. Damaged files (cut, flipped, huge numbers, in the head, the graphics
// and the packer before the pixels and at the pixels' ends): both ways give the same answer, and what loads has the
// same graphics and, read back, the same pixels. The pixel bytes between are data both ways read alike.
TEST(GfxAtlasDatei, DateiGleichtDemSpeicherAuchBeschaedigt)
{
    LogMitschnitt log;
    TestOrdner ordner;
    A quelle;
    Add(quelle, 1, 20, 3);
    Add(quelle, 65, 4, 4);
    TSpeicher s;
    quelle.Speichern(s);
    const std::vector<uint8_t> gut = Bytes(s);
    const size_t pixel = size_t(quelle.bild.breite) * 16 * 4, kopf = gut.size() - pixel;
    ASSERT_GT(kopf, 100u);
    std::vector<std::pair<std::vector<uint8_t>, size_t>> faelle;
    for (size_t n = 0; n < kopf + 8; ++n)
        faelle.emplace_back(gut, n);
    for (size_t n : {kopf + 4096, gut.size() - 4, gut.size() - 1})
        faelle.emplace_back(gut, n);
    for (size_t i = 0; i < gut.size(); i = i + 1 == kopf + 8 ? gut.size() - 8 : i + 1)
        for (uint8_t maske : {uint8_t(0x01), uint8_t(0x80), uint8_t(0xFF)})
        {
            faelle.emplace_back(gut, gut.size());
            faelle.back().first[i] ^= maske;
        }
    for (size_t i = 0; i + 4 <= kopf + 4; ++i)
        for (uint32_t wert : {0xFFFFFFFFu, 0x80000000u, 0x00000200u})
        {
            faelle.emplace_back(gut, gut.size());
            const uint32_t be = __builtin_bswap32(wert);
            std::memcpy(&faelle.back().first[i], &be, 4);
        }
    const auto pfad = ordner.pfad / "m.bgfx";
    size_t geladen = 0;
    for (size_t fall = 0; fall < faelle.size(); ++fall)
    {
        const auto& [d, n] = faelle[fall];
        std::ofstream(pfad, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(d.data()), std::streamsize(n));
        A ausDatei;
        const bool dateiOk = ausDatei.Laden(pfad);
        TSpeicher t;
        t.SchreibeDaten(d.data(), uint32_t(n));
        t.Zurueckspulen();
        A ausSpeicher;
        ASSERT_EQ(dateiOk, ausSpeicher.Laden(t)) << n << " bytes, case " << fall;
        if (!dateiOk)
            continue;
        ++geladen;
        EXPECT_EQ(ausDatei.PixelInDatei(), ausDatei.bild.hoehe > 0) << fall;
        ASSERT_TRUE(ausDatei.HolePixel()) << fall;
        ASSERT_EQ(ausDatei.bild.breite, ausSpeicher.bild.breite) << fall;
        ASSERT_EQ(ausDatei.bild.hoehe, ausSpeicher.bild.hoehe) << fall;
        if (ausDatei.bild.breite > 0 && ausDatei.bild.hoehe > 0)
        {
            EXPECT_EQ(std::memcmp(ausDatei.bild.pixel, ausSpeicher.bild.pixel,
                                  size_t(ausDatei.bild.pitch) * ausDatei.bild.hoehe),
                      0)
                << fall;
        }
        for (uint32_t id = 0; id < ausSpeicher.grafiken.GetKapazitaet(); ++id)
        {
            EXPECT_EQ(ausDatei.IstGrafik(id), ausSpeicher.IstGrafik(id)) << fall;
            EXPECT_EQ(ausDatei.GetGrafikX(id), ausSpeicher.GetGrafikX(id)) << fall;
            EXPECT_EQ(ausDatei.GetGrafikY(id), ausSpeicher.GetGrafikY(id)) << fall;
            EXPECT_EQ(ausDatei.GetGrafikBreite(id), ausSpeicher.GetGrafikBreite(id)) << fall;
        }
    }
    // Both sides were seen: the whole file and many a damaged one load, the cut ones do not.
    EXPECT_GT(geladen, 100u);
    EXPECT_LT(geladen, faelle.size() - kopf);
}
} // namespace
