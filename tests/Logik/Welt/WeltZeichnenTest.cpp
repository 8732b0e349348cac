// WeltZeichnenTest.cpp -- one render pass of the world: the order of its steps, players on top, flushed queues, border
// strips.
#include <gtest/gtest.h>

#include <numbers>

#include "Logik.h"
#include "Schrift/Quarn_Font3D.h"
#include "Welt/Welt.h"
#include "WeltTestHilfe.h"
#include "Zeichnen/WurmRenderer.h"
#include "ZeichnenTestHilfe.h"

using namespace Logik;
using Art = ZeichenDurchgang::Art;
using WeltTest::Protokoll;

namespace
{
// Queues one sprite on the graphics manager's colour atlas whenever it is drawn.
class ZeichnendesObjekt : public WeltTest::ProtokollObjekt
{
public:
    using ProtokollObjekt::ProtokollObjekt;
    // Logs the call first and then queues one sprite, so the atlas list gains exactly one instance
    // per call, and an object drawn twice in a pass shows up twice in both the log and the sprite
    // count.
    void Zeichne(ZeichenDurchgang& d) override
    {
        protokoll->push_back(name + ":zeichne");
        d.ZeichneGrafik(1, 1, *gGrafikVerwaltung->farbAtlas, 34, TAlphaFarbe(1, 1, 1, 1), 0, 0, 0);
        if (mehr)
            mehr(d);
    }
    // Optional extra work run inside the object's own draw call, which lets a test queue things in
    // the middle of a world pass. Empty unless a test sets it.
    std::function<void(ZeichenDurchgang&)> mehr;
};

// Gives each test a 20 x 10 world whose draw steps, objects and buffer uploads all write into one
// shared log, so their relative order can be compared as a plain list of names.
class WeltZeichnenTest : public ZeichnenTest
{
protected:
    void SetUp() override
    {
        ZeichnenTest::SetUp();
        tiles.Lade(kTestTiles);
        welt = std::make_unique<Welt>();
        welt->karte.SetGroesse(20, 10);
        // One tile in layer 0 and one in layer 4: the map is drawn in two groups, below and above
        // the decals, and each group needs content to cause an upload of its own.
        welt->karte.GetZelle(1, 1).tile[0] = 1;
        welt->karte.GetZelle(1, 2).tile[4] = 2;
        // Neither object is passed to the world again for ordinary drawing; the constructor
        // argument is enough for both to appear in the pass. Only p also takes a player slot,
        // which makes it draw a second time on top.
        a = new ZeichnendesObjekt(welt.get(), &protokoll, "a");
        p = new ZeichnendesObjekt(welt.get(), &protokoll, "p");
        welt->spieler[0] = p;
        auto Schritt = [this](const char* name) {
            return [this, name](ZeichenDurchgang&) { protokoll.push_back(name); };
        };
        // These replace the world's own decals, particles, path grid and markers with log entries.
        // The initialisers are positional, so their order must follow the members of the struct.
        welt->zeichenSchritte = {Schritt("flecken"), Schritt("partikel"), Schritt("wegenetz"), Schritt("ziele")};
        // An upload of an atlas's instance buffer marks the moment its queued sprites are flushed,
        // not when they were queued. Uploads to other buffers are left out of the log.
        geraet->beimUpload = [this](GeraetHandle h) {
            if (Puffer(*tiles.verwaltung->farbAtlas) == h)
                protokoll.push_back("kacheln");
            else if (Puffer(*grafik->farbAtlas) == h)
                protokoll.push_back("grafik");
        };
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it is removed before the world and the base fixture
        // are torn down.
        geraet->beimUpload = nullptr;
        welt->spieler[0] = nullptr;
        welt.reset();
        ZeichnenTest::TearDown();
    }
    // The instance buffer pointer may be null; 0 is returned then, so the upload hook can compare
    // handles without dereferencing it.
    static GeraetHandle Puffer(const Quarn_ZeichenAtlas& atlas)
    {
        return atlas.zeichner.instanzBuffer ? atlas.zeichner.instanzBuffer->geraetBuffer : 0;
    }
    // Draws one pass with the whole map in view and returns a copy of the log. Clearing it first
    // keeps consecutive calls within a test independent.
    Protokoll Zeichne(int art, uint32_t maske)
    {
        protokoll.clear();
        auto d = Durchgang(art, 0, 0, 20, 10);
        welt->Zeichne(d, maske);
        return protokoll;
    }

    Protokoll protokoll;
    std::unique_ptr<Welt> welt;
    ZeichnendesObjekt* a = nullptr;
    ZeichnendesObjekt* p = nullptr;
};

TEST_F(WeltZeichnenTest, ReihenfolgeDerSchritte)
{
    EXPECT_EQ(Zeichne(Art::FARBE, ~0u), (Protokoll{"kacheln", "flecken", "kacheln", "a:zeichne", "p:zeichne",
                                                   "p:zeichne", "partikel", "wegenetz", "ziele", "grafik"}));
    // The objects queued three sprites; the shared list is drawn once at the end.
    const auto listen = Gezeichnet(*geraet, *grafik->farbAtlas);
    // Only the last draw of the atlas is checked: a once and p twice make the three sprites.
    ASSERT_FALSE(listen.empty());
    EXPECT_EQ(listen.back().size(), 3u);
    // A light-collection pass gets the players' lights once, and the map has nothing to draw there.
    EXPECT_EQ(Zeichne(Art::LICHTER, ~0u),
              (Protokoll{"flecken", "a:zeichne", "p:zeichne", "partikel", "wegenetz", "ziele", "grafik"}));
    // Mask 0xFF: map, decals and particles but no objects; 0x100: objects but no map layers.
    EXPECT_EQ(Zeichne(Art::FARBE, 0xFFu),
              (Protokoll{"kacheln", "flecken", "kacheln", "partikel", "wegenetz", "ziele"}));
    // The four steps run whatever the mask says; it only switches map layers and objects. The
    // players' second draw happens in the normal pass as it does in the colour pass.
    EXPECT_EQ(Zeichne(Art::NORMALE, 0x100u),
              (Protokoll{"flecken", "a:zeichne", "p:zeichne", "p:zeichne", "partikel", "wegenetz", "ziele", "grafik"}));
    // Only the lower layers enabled: one map draw.
    EXPECT_EQ(Zeichne(Art::FARBE, 0x1u), (Protokoll{"kacheln", "flecken", "partikel", "wegenetz", "ziele"}));
    // A player slot left empty is skipped.
    welt->spieler[0] = nullptr;
    // With a in slot 2 the repeated draw moves from p to a, while p is still drawn once as an
    // ordinary object.
    welt->spieler[2] = a;
    EXPECT_EQ(Zeichne(Art::FARBE, 0x100u),
              (Protokoll{"flecken", "a:zeichne", "p:zeichne", "a:zeichne", "partikel", "wegenetz", "ziele", "grafik"}));
    // TearDown empties slot 0 only, so this one is cleared here.
    welt->spieler[2] = nullptr;
    // Without the later parts' steps the world draws its own.
    welt->zeichenSchritte = {};
    EXPECT_EQ(Zeichne(Art::FARBE, ~0u), (Protokoll{"kacheln", "kacheln", "a:zeichne", "p:zeichne", "grafik"}));
}

// Fills every shared list from within one object's draw call, then checks that a single pass has
// emptied each of them and drawn it.
TEST_F(WeltZeichnenTest, AlleGeteiltenListenSindDanachLeer)
{
    // The fonts are globals shared with other tests; these copies keep the previous ones alive
    // until they are put back at the end.
    const std::shared_ptr<Quarn_Font3D> alt[3] = {gSchriftKlein, gSchriftMittel, gPartikelSchrift};
    std::shared_ptr<Quarn_Font3D>* fonts[3] = {&gSchriftKlein, &gSchriftMittel, &gPartikelSchrift};
    for (auto* f : fonts)
    {
        *f = std::make_shared<Quarn_Font3D>();
        ASSERT_TRUE((*f)->Laden(std::string(TELLWICK_QUELLE) + "/Daten/font16.fnt"));
    }
    // Captures locals by reference, so it may only run while this test is on the stack.
    a->mehr = [&](ZeichenDurchgang& d) {
        d.ZeichneGrafik(2, 2, *grafik->normalAtlas, 34, TAlphaFarbe(1, 1, 1, 1), 0, 0, 0);
        d.ZeichneGrafik(2, 2, *grafik->reliefAtlas, 34, TAlphaFarbe(1, 1, 1, 1), 0, 0, 0);
        for (auto* f : fonts)
            d.ZeichneText(3, 3, **f, "Hallo", TAlphaFarbe(1, 1, 1, 1));
        const float ecken[8] = {0, 0, 1, 0, 0, 1, 1, 1};
        const float quelle[4] = {0, 0, 8, 8};
        grafik->wurmRenderer->AddSegment(d, grafik->farbAtlas.get(), quelle, Segment(ecken, TAlphaFarbe(1, 1, 1, 1)));
    };
    grafik->normalAtlas->AddGrafik(34, Quarn_Bild(4, 4, PXFMT_A8R8G8B8, 1), 0, 0, 4, 4);
    grafik->reliefAtlas->AddGrafik(34, Quarn_Bild(4, 4, PXFMT_A8R8G8B8, 1), 0, 0, 4, 4);
    Zeichne(Art::FARBE, ~0u);

    for (Quarn_ZeichenAtlas* atlas : {grafik->farbAtlas.get(), grafik->normalAtlas.get(), grafik->reliefAtlas.get(),
                                      &gSchriftKlein->atlas, &gSchriftMittel->atlas, &gPartikelSchrift->atlas})
    {
        EXPECT_TRUE(atlas->liste.instanzen.empty());
        // This counts draw calls, not sprites: the three sprites of the colour atlas, or all the
        // letters of a text, go out in one draw.
        EXPECT_EQ(Gezeichnet(*geraet, *atlas).size(), 1u);
    }
    EXPECT_TRUE(grafik->wurmRenderer->GetWarteschlange().empty());
    EXPECT_TRUE(tiles.verwaltung->farbAtlas->liste.instanzen.empty());
    for (int i = 0; i < 3; ++i)
    {
        // The centring flag of the list has to be back to false as well, not just the list empty.
        EXPECT_FALSE(fonts[i]->get()->atlas.liste.zentriert);
        *fonts[i] = alt[i];
    }
}

// Calls the border drawing directly and reads the queued sprites from the atlas list, without a
// full pass or a flush.
TEST_F(WeltZeichnenTest, GrenzDunkelStreifen)
{
    const float pi = std::numbers::pi_v<float>;
    struct Streifen
    {
        float x, y, breite, hoehe, winkel; // centre in tiles, size in pixels at zoom 1
    };
    struct Fall
    {
        const char* was;
        int art;
        float x0, y0, x1, y1, zoom;
        // Border widths in tiles; the first is the left border, the second the right.
        std::array<float, 4> grenze;
        std::vector<Streifen> streifen;
    };
    const std::array<float, 4> standard{1.5f, 1.5f, 1.5f, 1.5f};
    // A strip is as long as the visible side plus 2 pixels and as thick as the border, centred on
    // both. In the first case the view is 5 tiles high, so 5 * 64 + 2 = 322 long, 1.5 * 64 = 96
    // thick, at x = 1.5 / 2 = 0.75 and y = (2 + 7) / 2 = 4.5. On the right the centre is 20 - 0.75
    // = 19.25. A view that merely touches a border, starting at x = 1.5 or ending at y = 8.5, gets
    // no strip.
    const Fall faelle[] = {
        {"left border in view", Art::UEBERLAGE, 0.5f, 2, 10.5f, 7, 1, standard, {{0.75f, 4.5f, 322, 96, -pi / 2}}},
        {"view inside the map", Art::UEBERLAGE, 3, 3, 10, 6, 1, standard, {}},
        {"right and bottom",
         Art::UEBERLAGE,
         15,
         8,
         25,
         12,
         1,
         standard,
         {{19.25f, 10, 258, 96, pi / 2}, {20, 9.25f, 642, 96, pi}}},
        {"top", Art::UEBERLAGE, 5, -1, 9, 1, 1, standard, {{7, 0.75f, 258, 96, 0}}},
        {"a border of width 0", Art::UEBERLAGE, -1, 3, 4, 6, 1, {0, 1.5f, 1.5f, 1.5f}, {}},
        {"view just at the border's edge", Art::UEBERLAGE, 1.5f, 3, 6, 8.5f, 1, standard, {}},
        {"wider right border",
         Art::UEBERLAGE,
         16,
         3,
         17.5f,
         6,
         1,
         {1.5f, 3, 1.5f, 1.5f},
         {{18.5f, 4.5f, 194, 192, pi / 2}}},
        {"zoom 2", Art::UEBERLAGE, 0.5f, 2, 5.5f, 4.5f, 2, standard, {{0.75f, 3.25f, 162, 96, -pi / 2}}},
        {"colour pass", Art::FARBE, 0.5f, 2, 10.5f, 7, 1, standard, {}},
        {"relief pass", Art::RELIEF, -5, -5, 25, 15, 1, standard, {}},
    };
    Quarn_ZeichenAtlas& atlas = *grafik->farbAtlas;
    const Quarn_GfxAtlas::Eintrag* grafik40 = atlas.GetEintrag(40);
    ASSERT_NE(grafik40, nullptr);
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.was);
        welt->grenzBreite = f.grenze;
        // Nothing flushes the list between cases, so sprites of the previous one would otherwise
        // be counted again.
        atlas.liste.instanzen.clear();
        atlas.liste.zentriert = false;
        auto d = Durchgang(f.art, f.x0, f.y0, f.x1, f.y1, f.zoom);
        welt->ZeichneGrenzDunkel(d);
        const auto& s = atlas.liste.instanzen;
        ASSERT_EQ(s.size(), f.streifen.size());
        for (size_t i = 0; i < s.size(); ++i)
        {
            const Streifen& e = f.streifen[i];
            // Tiles become screen pixels relative to the view's corner: at zoom 2 the left strip
            // lies at (0.75 - 0.5) * 64 * 2 = 32.
            EXPECT_FLOAT_EQ(s[i].zielX, (e.x - f.x0) * 64 * f.zoom);
            EXPECT_FLOAT_EQ(s[i].zielY, (e.y - f.y0) * 64 * f.zoom);
            EXPECT_FLOAT_EQ(s[i].breite, e.breite * f.zoom);
            EXPECT_FLOAT_EQ(s[i].hoehe, e.hoehe * f.zoom);
            EXPECT_FLOAT_EQ(s[i].winkel, e.winkel);
            EXPECT_FLOAT_EQ(s[i].drehpunkt, 0.5f);
            // One check for opaque white: four channels at 1 add up to 4.
            EXPECT_FLOAT_EQ(s[i].r + s[i].g + s[i].b + s[i].a, 4);
            EXPECT_EQ(GrafikId(atlas, s[i]), 40);
        }
    }
    atlas.liste.instanzen.clear();
}
}
