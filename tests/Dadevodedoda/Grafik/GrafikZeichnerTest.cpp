// GrafikZeichnerTest.cpp -- sprite queueing, the drawer's buffers and shared objects, and texture rebuilds
// over the recording null device, and a generated font's glyphs rendered again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <vector>

#include "AtlasTestHilfe.h"
#include "Grafik/Quarn_AlphaZustand.h"
#include "Grafik/Quarn_GrafikInstanz.h"
#include "Grafik/Quarn_GrafikListe.h"
#include "Grafik/Quarn_GrafikZeichner.h"
#include "Grafik/Quarn_Sampler.h"
#include "Grafik/Quarn_Textur.h"
#include "Grafik/Quarn_VertexBuffer.h"
#include "Grafik/Quarn_VertexEingabe.h"
#include "Grafik/Quarn_ZeichenAtlas.h"
#include "Grafik/ZeichenKontextZugang.h"
#include "GrafikTestHilfe.h"
#include "LogMitschnitt.h"
#include "Schrift/Quarn_Font3D.h"
#include "Schrift/Quarn_FontGenerator.h"
#include "Speicher/TSpeicher.h"
#include "TestOrdner.h"

namespace
{
class SpriteTest : public GlobalerNullKontextTest
{
protected:
    size_t Lebende() const
    {
        size_t n = 0;
        for (const auto* o : kontext->Objekte())
            n += o != nullptr;
        return n;
    }
    // The pixel (x, y) of level 0 of the atlas's texture as the device holds it; 0 when it holds none there.
    uint32_t TexturPixel(const Quarn_ZeichenAtlas& atlas, uint32_t x, uint32_t y) const
    {
        const auto* t = atlas.textur ? geraet->Finde(atlas.textur->geraetTextur) : nullptr;
        if (!t)
            return 0;
        const auto stufe = t->stufen.find(0);
        const size_t versatz = (size_t(y) * atlas.textur->breite + x) * 4;
        if (stufe == t->stufen.end() || stufe->second.size() < versatz + 4)
            return 0;
        uint32_t p;
        std::memcpy(&p, stufe->second.data() + versatz, 4);
        return p;
    }
    // Draws graphic 0 of an atlas holding the pattern of MusterBild(.., 3), in round 1 after the device lost its
    // textures: the texture shows the pattern, and the atlas keeps no copy of its pixels.
    void ZeichneMusterOhneKopie(Quarn_ZeichenAtlas& atlas, int runde)
    {
        if (runde == 1)
            kontext->Zuruecksetzen();
        atlas.ZeichneGrafik(0, TVektor(0, 0, 0), TAlphaFarbe(1, 1, 1, 1), 0, 0, 0);
        atlas.Zeichne();
        ASSERT_NE(atlas.textur, nullptr) << runde;
        EXPECT_EQ(TexturPixel(atlas, 2, 3), 0xFF030302u) << runde;
        EXPECT_EQ(atlas.bild.pixel, nullptr) << runde;
    }
};

TEST(GrafikListe, ReihtEinMitEigenerGroesseUndDrehpunkt)
{
    Quarn_TexturAtlas atlas;
    const Quarn_Bild b = MusterBild(32, 16, 1);
    atlas.AddGrafik(4, b, 0, 0, 32, 16);
    atlas.AddGrafik(5, b, 0, 0, 8, 8);
    Quarn_GrafikListe liste(&atlas, 10);
    EXPECT_GE(liste.instanzen.capacity(), 10u);
    liste.AddGrafik(5, TVektor(10, 20, 0.5f), TAlphaFarbe(1, 2, 3, -0.5f), 0, 0, 0.25f);
    liste.zentriert = true;
    liste.AddGrafik(4, TVektor(1, 2, 3), TAlphaFarbe(1, 1, 1, 1), -32, 7, 0);
    liste.AddGrafik(77, TVektor(0, 0, 0), TAlphaFarbe(1, 1, 1, 1), 0, 5, 0);
    ASSERT_EQ(liste.instanzen.size(), 3u);
    const Quarn_GrafikInstanz& a = liste.instanzen[0];
    const float erwartetA[15] = {10, 20, 0.5f, 8, 8, 32, 0, 8, 8, 1, 2, 3, -0.5f, 0.25f, 0};
    EXPECT_EQ(std::memcmp(&a, erwartetA, 60), 0);
    const Quarn_GrafikInstanz& b2 = liste.instanzen[1];
    EXPECT_EQ(b2.breite, -32.0f);
    EXPECT_EQ(b2.hoehe, 7.0f);
    EXPECT_EQ(b2.quelleBreite, 32.0f);
    EXPECT_EQ(b2.drehpunkt, 0.5f);
    const Quarn_GrafikInstanz& c = liste.instanzen[2];
    EXPECT_EQ(c.breite, 0.0f);
    EXPECT_EQ(c.hoehe, 5.0f);
    EXPECT_EQ(c.quelleX, 0.0f);
    EXPECT_EQ(c.quelleBreite, 0.0f);
}

// A list made without reserve grows while queueing; every record must survive the moves.
TEST(GrafikListe, WaechstOhneReserveUndBehaeltJedenSprite)
{
    Quarn_TexturAtlas atlas;
    atlas.AddGrafik(2, MusterBild(8, 4, 1), 0, 0, 8, 4);
    Quarn_GrafikListe liste(&atlas);
    for (int i = 0; i < 1000; ++i)
        liste.AddGrafik(i % 2 ? 2 : 9, TVektor(float(i), 1, 0), TAlphaFarbe(1, 1, 1, float(i)), 0, 0, 0);
    ASSERT_EQ(liste.instanzen.size(), 1000u);
    for (int i = 0; i < 1000; ++i)
    {
        const Quarn_GrafikInstanz& s = liste.instanzen[size_t(i)];
        ASSERT_EQ(s.zielX, float(i)) << i;
        ASSERT_EQ(s.a, float(i)) << i;
        ASSERT_EQ(s.breite, i % 2 ? 8.0f : 0.0f) << i;
        ASSERT_EQ(s.quelleHoehe, i % 2 ? 4.0f : 0.0f) << i;
    }
}

TEST_F(SpriteTest, GemeinsameObjekteEinmalUndMitDemLetztenZeichnerWeg)
{
    const size_t vorher = Lebende();
    {
        Quarn_GrafikZeichner a;
        EXPECT_EQ(Lebende(), vorher + 12);
        const auto& g = Quarn_GrafikZeichner::GetGemeinsam();
        EXPECT_EQ(g.referenzen, 1u);
        EXPECT_EQ(g.eingabe->kanalAnzahl, 6u);
        EXPECT_EQ(g.quadVertices->groesse, 32u);
        EXPECT_TRUE(g.alphaZustand->beschreibung.eintrag[0].an);
        EXPECT_EQ(g.alphaZustand->beschreibung.eintrag[0].ziel, 4);
        EXPECT_EQ(g.sampler->beschreibung.adresse, 21u);
        EXPECT_EQ(g.sampler->beschreibung.filter, 0x40u);
        EXPECT_EQ(g.isotropSampler->beschreibung.adresse, 21u);
        EXPECT_EQ(g.isotropSampler->beschreibung.filter, 0x15u);
        // The built-in sources compiled: both programs know their constants and their sampler.
        for (const auto* p : {&g.normal, &g.normalkarte})
        {
            EXPECT_NE(p->quellGroesse & 0xFFFu, 0xFFFu);
            EXPECT_NE(p->zielGroesse & 0xFFFu, 0xFFFu);
            EXPECT_NE(p->quellGroesse, p->zielGroesse);
            EXPECT_NE(p->textur & 0xFFu, 0xFFu);
        }
        {
            Quarn_GrafikZeichner b(3);
            EXPECT_EQ(Lebende(), vorher + 13); // only b's instance buffer
            EXPECT_EQ(b.instanzBuffer->groesse, 180u);
            EXPECT_EQ(b.instanzBuffer->flags & 0x300u, 0x300u);
        }
        EXPECT_EQ(Lebende(), vorher + 12);
    }
    EXPECT_EQ(Lebende(), vorher);
    EXPECT_EQ(Quarn_GrafikZeichner::GetGemeinsam().eingabe, nullptr);
    Quarn_GrafikZeichner c;
    EXPECT_EQ(Lebende(), vorher + 12);
}

TEST_F(SpriteTest, EineListeEinHochladenEinAufruf)
{
    Quarn_ZeichenAtlas atlas(0, 2u, 0u);
    const Quarn_Bild b = MusterBild(16, 16, 3);
    atlas.AddGrafik(0, b, 0, 0, 16, 16);
    EXPECT_TRUE(atlas.dirty);
    for (int i = 0; i < 5; ++i)
        atlas.ZeichneGrafik(0, TVektor(float(i), 0, 0.5f), TAlphaFarbe(1, 1, 1, 1), 0, 0, 0);
    const std::vector<Quarn_GrafikInstanz> kopie = atlas.liste.instanzen;
    geraet->Vergiss();
    atlas.Zeichne();
    EXPECT_TRUE(atlas.liste.instanzen.empty());
    EXPECT_FALSE(atlas.dirty);
    ASSERT_NE(atlas.textur, nullptr);
    EXPECT_EQ(atlas.textur->breite, 512u);
    // The buffer grew to exactly the list and holds it byte for byte.
    ASSERT_NE(atlas.zeichner.instanzBuffer, nullptr);
    EXPECT_EQ(atlas.zeichner.instanzBuffer->groesse, 5u * 60);
    const auto* objekt = geraet->Finde(atlas.zeichner.instanzBuffer->geraetBuffer);
    ASSERT_NE(objekt, nullptr);
    ASSERT_GE(objekt->inhalt.size(), 300u);
    EXPECT_EQ(std::memcmp(objekt->inhalt.data(), kopie.data(), 300), 0);
    EXPECT_EQ(geraet->Anzahl(Op::SchreibeBuffer), 1u);
    EXPECT_EQ(geraet->Anzahl(Op::ZeichneIndiziert), 1u);
    EXPECT_EQ(kontext->statistik[Quarn_ZeichenKontext::ST_INSTANZ_ZEICHNEN], 1u);

    // An empty list is not even prepared.
    geraet->Vergiss();
    atlas.Zeichne();
    EXPECT_TRUE(geraet->aufrufe.empty());
}

// Sprites whose footprint is not stretched filter trilinearly, where anisotropic filtering gives the same; a list
// stays one upload, drawn in runs of equal filtering from where each run lies in the buffer. Where the context
// asks for anisotropic filtering everywhere, the whole list goes in one draw.
TEST_F(SpriteTest, GestreckteSpritesAnisotropDieAnderenTrilinear)
{
    struct Fall
    {
        float breite, hoehe;
        bool anisotrop;
    };
    // Graphic 0 is 16 x 8 texture pixels.
    const Fall faelle[] = {
        {16, 8, false},      // as it is
        {8, 4, false},       // halved along both axes
        {64, 8, false},      // magnified along one axis only
        {8, 8, true},        // halved along x only
        {-4, 2, false},      // mirrored, a quarter along both axes
        {4, 1, true},        // a quarter along x, an eighth along y
        {0.0f, 0.0f, false}, // its own size
    };
    for (const Fall& f : faelle)
    {
        Quarn_GrafikInstanz i{};
        i.breite = f.breite == 0.0f ? 16.0f : f.breite;
        i.hoehe = f.hoehe == 0.0f ? 8.0f : f.hoehe;
        i.quelleBreite = 16.0f;
        i.quelleHoehe = 8.0f;
        EXPECT_EQ(Quarn_GrafikZeichner::BrauchtAnisotropie(i), f.anisotrop) << f.breite << " x " << f.hoehe;
    }

    Quarn_ZeichenAtlas atlas(0, 8u, 0u);
    atlas.AddGrafik(0, MusterBild(16, 8, 3), 0, 0, 16, 8);
    const auto queue = [&] {
        for (const Fall& f : faelle)
            atlas.ZeichneGrafik(0, TVektor(0, 0, 0.5f), TAlphaFarbe(1, 1, 1, 1), f.breite, f.hoehe, 0);
    };
    const auto& g = Quarn_GrafikZeichner::GetGemeinsam();
    queue();
    atlas.Zeichne();
    geraet->Vergiss();
    queue();
    atlas.Zeichne();
    // Runs: 3 trilinear, 1 anisotropic, 1 trilinear, 1 anisotropic, 1 trilinear.
    const auto zeichnen = geraet->Alle(Op::ZeichneIndiziert);
    EXPECT_EQ(zeichnen.size(), 5u);
    EXPECT_EQ(geraet->Anzahl(Op::SchreibeBuffer), 1u);
    std::vector<uint32_t> versaetze, instanzen;
    for (const auto& a : geraet->Alle(Op::SetStreamQuelle))
        if (a.a == 1)
            versaetze.push_back(a.d);
    EXPECT_EQ(versaetze, (std::vector<uint32_t>{0, 3 * 60, 4 * 60, 5 * 60, 6 * 60}));
    // The filter of each run follows its sampler: anisotropic minification or linear. The first run's trilinear
    // sampler is still bound from the last run of the list before.
    std::vector<uint32_t> minFilter;
    for (const auto& a : geraet->Alle(Op::SetSamplerZustand))
        if (a.b == uint32_t(GeraetSamplerZustand::MinFilter))
            minFilter.push_back(a.c);
    const uint32_t an = uint32_t(GeraetFilter::Anisotrop), lin = uint32_t(GeraetFilter::Linear);
    EXPECT_EQ(minFilter, (std::vector<uint32_t>{an, lin, an, lin}));
    EXPECT_NE(g.isotropSampler, nullptr);

    kontext->anisotropNurGestreckt = false;
    geraet->Vergiss();
    queue();
    atlas.Zeichne();
    EXPECT_EQ(geraet->Anzahl(Op::ZeichneIndiziert), 1u);
    kontext->anisotropNurGestreckt = true;
}

TEST_F(SpriteTest, VerloreneTexturWirdVorDemZeichnenNeuGebaut)
{
    for (uint32_t flags : {0u, uint32_t(Quarn_GfxAtlas::FLAG_VIDEORAM)})
    {
        Quarn_ZeichenAtlas atlas(0, 0u, flags);
        const Quarn_Bild b = MusterBild(16, 16, 3);
        atlas.AddGrafik(0, b, 0, 0, 16, 16);
        atlas.ErzeugeTextur();
        ASSERT_NE(atlas.textur, nullptr);
        EXPECT_EQ(atlas.textur->flags & 0xFFFFu, 0x200u | (flags ? 0x800u : 0u));
        kontext->Zuruecksetzen();
        EXPECT_NE(atlas.textur->zustand, Quarn_BasisObjekt::AufGeraet);
        EXPECT_TRUE(atlas.BrauchtNeueTextur());
        atlas.ZeichneGrafik(0, TVektor(0, 0, 0), TAlphaFarbe(1, 1, 1, 1), 0, 0, 0);
        atlas.Zeichne();
        ASSERT_NE(atlas.textur, nullptr);
        EXPECT_FALSE(atlas.BrauchtNeueTextur());
        // The rebuilt texture carries the atlas pixels in level 0.
        EXPECT_EQ(TexturPixel(atlas, 2, 3), 0xFF030302u);
    }
}

TEST_F(SpriteTest, GeladenerAtlasBautSeineTexturErstBeimZeichnen)
{
    Quarn_ZeichenAtlas quelle(0, 0u, 0u);
    quelle.AddGrafik(0, MusterBild(16, 16, 3), 0, 0, 16, 16);
    TSpeicher datei(1u << 20);
    quelle.Speichern(datei);
    datei.SetPosition(0);

    // The atlas had a texture of its own before: loading drops it, and makes none until a draw needs one.
    Quarn_ZeichenAtlas atlas(0, 0u, 0u);
    atlas.AddGrafik(0, MusterBild(4, 4, 1), 0, 0, 4, 4);
    atlas.ErzeugeTextur();
    ASSERT_NE(atlas.textur, nullptr);
    geraet->Vergiss();
    ASSERT_TRUE(atlas.Laden(datei));
    EXPECT_EQ(atlas.textur, nullptr);
    EXPECT_EQ(geraet->Anzahl(Op::Freigeben), 1u);
    EXPECT_EQ(geraet->Anzahl(Op::ErzeugeTextur), 0u);
    EXPECT_TRUE(atlas.BrauchtNeueTextur());

    atlas.ZeichneGrafik(0, TVektor(0, 0, 0), TAlphaFarbe(1, 1, 1, 1), 0, 0, 0);
    atlas.Zeichne();
    ASSERT_NE(atlas.textur, nullptr);
    EXPECT_EQ(geraet->Anzahl(Op::ErzeugeTextur), 1u);
    EXPECT_EQ(geraet->Anzahl(Op::ZeichneIndiziert), 1u);
    EXPECT_EQ(TexturPixel(atlas, 2, 3), 0xFF030302u);
}

// A picture drawn at its own size only (the splash before the first frame) has one level: the device is not asked
// to make smaller ones, which it would do by drawing before the picture could be shown. Every other atlas keeps its
// full chain.
TEST_F(SpriteTest, AtlasMitEinerStufeMachtKeineKleinerenStufen)
{
    struct Fall
    {
        uint32_t flags;
        unsigned stufen;
        size_t mipAufrufe;
    };
    for (const Fall f : {Fall{0u, 10u, 1u}, Fall{Quarn_GfxAtlas::FLAG_EINE_STUFE, 1u, 0u}})
    {
        SCOPED_TRACE(f.flags);
        geraet->Vergiss();
        Quarn_ZeichenAtlas atlas(0, 0u, f.flags);
        atlas.AddGrafik(0, MusterBild(40, 20, 3), 0, 0, 40, 20);
        atlas.ZeichneGrafik(0, TVektor(0, 0, 0), TAlphaFarbe(1, 1, 1, 1), 0, 0, 0);
        atlas.Zeichne();
        ASSERT_NE(atlas.textur, nullptr);
        EXPECT_EQ(atlas.textur->mipStufen, f.stufen);
        EXPECT_EQ(geraet->Anzahl(Op::ErzeugeMipStufen), f.mipAufrufe);
        EXPECT_EQ(geraet->Anzahl(Op::ZeichneIndiziert), 1u);
        EXPECT_EQ(TexturPixel(atlas, 2, 3), 0xFF030302u);
    }
}

// Once uploaded, a loaded atlas's pixels live in its texture and its file only; a lost texture is rebuilt from
// the file.
TEST_F(SpriteTest, GeladenerAtlasHaeltSeinePixelNurInTexturUndDatei)
{
    TestOrdner ordner;
    Quarn_ZeichenAtlas quelle(0, 0u, 0u);
    quelle.AddGrafik(0, MusterBild(16, 16, 3), 0, 0, 16, 16);
    ASSERT_TRUE(quelle.Speichern(ordner.pfad / "a.bgfx"));

    Quarn_ZeichenAtlas atlas(0, 0u, 0u);
    ASSERT_TRUE(atlas.Laden(ordner.pfad / "a.bgfx"));
    for (int runde = 0; runde < 2; ++runde)
    {
        ZeichneMusterOhneKopie(atlas, runde);
        EXPECT_TRUE(atlas.PixelInDatei()) << runde;
    }
    // A reader of pixels gets them from the file.
    EXPECT_TRUE(HatMuster(atlas.GetGrafikdaten(0), 3));
}

// A built atlas that can draw its pixels again lets them go once uploaded; a lost texture, a reader and a change
// have them drawn again, and a change forgets the redraw. A redraw that fails leaves the atlas transparent.
TEST_F(SpriteTest, GebauterAtlasMitNeuaufbauHaeltSeinePixelNurInDerTextur)
{
    const Quarn_Bild muster = MusterBild(16, 16, 3);
    int neuGezeichnet = 0;
    bool gelingt = true;
    const auto zeichneNeu = [&](Quarn_Bild& bild) {
        ++neuGezeichnet;
        TBereich ziel;
        bild.LockSubBereich(ziel, 0, 0, 16, 16);
        muster.Kopiere(ziel);
        return gelingt;
    };
    Quarn_ZeichenAtlas atlas(0, 0u, 0u);
    atlas.AddGrafik(0, muster, 0, 0, 16, 16);
    atlas.SetNeuaufbau(zeichneNeu);
    for (int runde = 0; runde < 2; ++runde)
    {
        ZeichneMusterOhneKopie(atlas, runde);
        EXPECT_EQ(neuGezeichnet, runde) << "the first upload takes the pixels the atlas was built with";
    }
    EXPECT_TRUE(HatMuster(atlas.GetGrafikdaten(0), 3));
    EXPECT_EQ(neuGezeichnet, 2);

    // A change draws the pixels once more and then keeps them: nothing could draw the changed atlas again.
    atlas.ErzeugeTextur();
    atlas.AddGrafik(1, muster, 0, 0, 4, 4);
    EXPECT_EQ(neuGezeichnet, 3);
    atlas.ErzeugeTextur();
    ASSERT_NE(atlas.bild.pixel, nullptr);
    EXPECT_TRUE(HatMuster(atlas.GetGrafikdaten(0), 3));
    EXPECT_EQ(neuGezeichnet, 3);

    // A failed redraw clears what it drew.
    Quarn_ZeichenAtlas kaputt(0, 0u, 0u);
    kaputt.AddGrafik(0, muster, 0, 0, 16, 16);
    kaputt.SetNeuaufbau(zeichneNeu);
    kaputt.ErzeugeTextur();
    EXPECT_EQ(kaputt.bild.pixel, nullptr);
    gelingt = false;
    const TBereich leer = kaputt.GetGrafikdaten(0);
    ASSERT_NE(leer.pixel, nullptr);
    EXPECT_EQ(neuGezeichnet, 4);
    EXPECT_EQ(reinterpret_cast<const uint32_t*>(leer.pixel)[0], 0u);
}

// A generated font holds no pixels until it is drawn: its glyphs are rendered for its first texture, and again
// into the same places when the device loses the texture.
TEST_F(SpriteTest, GenerierteSchriftRendertIhreZeichenNachVerlorenerTexturNeu)
{
    TestOrdner ordner;
    std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", ordner.pfad / "s.ttf");
    alignas(Quarn_Font3D) unsigned char speicher[sizeof(Quarn_Font3D)];
    Quarn_Font3D* font = Quarn_FontGenerator::ErzeugeSchriftart(ordner.pfad / "s.ttf", speicher, 24);
    EXPECT_EQ(font->atlas.bild.pixel, nullptr);
    const Quarn_GfxAtlas::Eintrag a = *font->atlas.GetEintrag('A');
    std::vector<uint32_t> vorher;
    for (int runde = 0; runde < 2; ++runde)
    {
        if (runde == 1)
            kontext->Zuruecksetzen();
        font->SchreibeText(0, 0, "A");
        font->Zeichne();
        EXPECT_EQ(font->atlas.bild.pixel, nullptr) << runde;
        std::vector<uint32_t> glyphe;
        for (uint32_t y = a.y; y < a.y + a.hoehe; ++y)
            for (uint32_t x = a.x; x < a.x + a.breite; ++x)
                glyphe.push_back(TexturPixel(font->atlas, x, y));
        if (runde == 0)
            vorher = glyphe;
        else
            EXPECT_EQ(glyphe, vorher);
    }
    EXPECT_TRUE(std::any_of(vorher.begin(), vorher.end(), [](uint32_t p) { return p >> 24 == 0xFF; }));

    // A file that is gone leaves the glyphs transparent, and says so.
    LogMitschnitt log;
    std::filesystem::remove(ordner.pfad / "s.ttf");
    kontext->Zuruecksetzen();
    font->SchreibeText(0, 0, "A");
    font->Zeichne();
    EXPECT_EQ(TexturPixel(font->atlas, a.x + a.breite / 2, a.y + a.hoehe / 2), 0u);
    EXPECT_TRUE(log.Enthaelt("s.ttf"));
    font->~Quarn_Font3D();
}

TEST_F(SpriteTest, EigenerAlphaZustandUndLeererAtlas)
{
    Quarn_AlphaZustandBeschreibung additiv;
    additiv.SetzeMischung(0, 1);
    Quarn_AlphaZustand* eigener = kontext->ErzeugeAlphaZustand(additiv);
    {
        Quarn_ZeichenAtlas atlas(0, 0u, 0u);
        atlas.zeichner.alphaZustand = eigener;
        const Quarn_Bild b = MusterBild(4, 4, 1);
        atlas.AddGrafik(0, b, 0, 0, 4, 4);
        atlas.ZeichneGrafik(0, TVektor(0, 0, 0), TAlphaFarbe(1, 1, 1, 1), 0, 0, 0);
        geraet->Vergiss();
        atlas.Zeichne();
        EXPECT_EQ(geraet->Anzahl(Op::ZeichneIndiziert), 1u);
        // Drawn with the drawer's own blend: source one, destination one.
        bool additivGesetzt = false;
        for (const auto& a : geraet->Alle(Op::SetZustand))
            additivGesetzt |= a.a == uint32_t(GeraetZustand::ZielFaktor) && a.b == uint32_t(GeraetMischFaktor::Eins);
        EXPECT_TRUE(additivGesetzt);

        // An atlas without any graphic has no texture: nothing is drawn.
        Quarn_ZeichenAtlas leer(0, 0u, 0u);
        leer.ZeichneGrafik(3, TVektor(0, 0, 0), TAlphaFarbe(1, 1, 1, 1), 5, 5, 0);
        geraet->Vergiss();
        leer.Zeichne();
        EXPECT_EQ(geraet->Anzahl(Op::ZeichneIndiziert), 0u);
        EXPECT_TRUE(leer.liste.instanzen.empty());
    }
    kontext->VernichteObjekt(eigener);
}
} // namespace
