// PartikelWeltZeichnenTest.cpp -- particles and smudges as sprites: which atlas in which pass, placed, sized, turned
// and coloured; streaks; smudges culled and drawn oldest first.
#include <gtest/gtest.h>

#include <cmath>

#include "Inhalte/PartikelVerwaltung.h"
#include "Logik.h"
#include "Partikel/PartikelWelt.h"
#include "Schrift/Quarn_Font3D.h"
#include "Welt/Welt.h"
#include "ZeichnenTestHilfe.h"

using namespace Logik;

namespace
{
class PartikelZeichnenTest : public ZeichnenTest
{
protected:
    PartikelWelt welt;
    Quarn_Zeit uhr;

    void SetUp() override
    {
        ZeichnenTest::SetUp();
        welt.SetUhr(&uhr);
        Quarn_Bild bild(16, 16, PXFMT_A8R8G8B8, 1);
        grafik->normalAtlas->AddGrafik(34, bild, 0, 0, 6, 6);
        grafik->reliefAtlas->AddGrafik(34, bild, 0, 0, 12, 10);
    }
    void TearDown() override
    {
        welt.Leere();
        PartikelVerwaltung::Leere();
        ZeichnenTest::TearDown();
    }
    static uint32_t Definition(const std::string& name, bool verzerrung = false, bool schmotter = false)
    {
        Partikeleffektdefinition d;
        d.mIstVerzerrung = verzerrung;
        d.mIstSchmotter = schmotter;
        return PartikelVerwaltung::AddDefinition(name, d);
    }
    static Partikel Teil(uint32_t d, float x, float y)
    {
        Partikel p;
        p.definitionId = d;
        p.position = TVektor(x, y, 0.5f);
        p.bild = 34;
        p.groesse = TVektor(2, 3, 0);
        p.farbe = TAlphaFarbe(1, 0.5f, 0.25f, 0.75f);
        p.lebenszeit = TZeit::AusSekunden(10.0f);
        return p;
    }
    // The sprites of the atlas after one pass of the kind over (0, 0) .. (20, 10), at zoom 2.
    std::vector<Quarn_GrafikInstanz> Pass(int art, Quarn_ZeichenAtlas& atlas, bool flecken = false)
    {
        geraet->uploads.clear();
        const ZeichenDurchgang d = Durchgang(art, 0, 0, 20, 10, 2.0f);
        if (flecken)
            welt.ZeichneFlecken(d);
        else
        {
            welt.ZeichnePartikel(d);
            atlas.Zeichne();
        }
        return EineListe(*geraet, atlas);
    }
};

TEST_F(PartikelZeichnenTest, PartikelNachDurchgangUndArt)
{
    const uint32_t normal = Definition("normal"), verzerrt = Definition("verzerrt", true);
    welt.AddPartikel(Teil(normal, 3, 4));
    welt.AddPartikel(Teil(verzerrt, 5, 6));
    Partikel ohneGroesse = Teil(normal, 7, 8);
    ohneGroesse.groesse = TVektor(0, 0, 0);
    welt.AddPartikel(ohneGroesse);

    // Colour and overlay atlas in pass 4: the two normal ones.
    const auto farbe = Pass(ZeichenDurchgang::UEBERLAGE, *grafik->farbAtlas);
    ASSERT_EQ(farbe.size(), 2u);
    EXPECT_EQ(farbe[0].zielX, 3 * 64 * 2.0f);
    EXPECT_EQ(farbe[0].zielY, 4 * 64 * 2.0f);
    EXPECT_EQ(farbe[0].zielZ, 0.5f);
    EXPECT_EQ(farbe[0].breite, 4.0f);
    EXPECT_EQ(farbe[0].hoehe, 6.0f);
    EXPECT_EQ(farbe[0].winkel, 0.5f);
    EXPECT_EQ(farbe[0].drehpunkt, 0.5f);
    EXPECT_EQ(farbe[0].a, 0.75f);
    EXPECT_EQ(farbe[0].g, 0.5f);
    // A size of 0 takes the graphic's own, times the zoom.
    EXPECT_EQ(farbe[1].breite, 24.0f);
    EXPECT_EQ(farbe[1].hoehe, 20.0f);

    // Distortion pass: the normal atlas, the distorting one only.
    const auto verz = Pass(ZeichenDurchgang::EFFEKT, *grafik->normalAtlas);
    ASSERT_EQ(verz.size(), 1u);
    EXPECT_EQ(verz[0].zielX, 5 * 128.0f);

    // Other passes draw no particles.
    for (int art : {0, 1, 2, 3})
        EXPECT_TRUE(Pass(art, *grafik->farbAtlas).empty()) << art;
}

TEST_F(PartikelZeichnenTest, StreifenLiegenInFlugrichtung)
{
    Partikeleffektdefinition d;
    d.mIstStreifen = true;
    d.mStreifenLaenge = 0.5f;
    const uint32_t s = PartikelVerwaltung::AddDefinition("streifen", d);
    Partikel p = Teil(s, 1, 1);
    p.tempo = TVektor(0, 4, 0);
    welt.AddPartikel(p);
    const auto l = Pass(ZeichenDurchgang::UEBERLAGE, *grafik->farbAtlas);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_NEAR(l[0].winkel, 3.14159265f / 2, 1e-6f);
    // |v| x length x height x zoom = 4 x 0.5 x 3 x 2.
    EXPECT_EQ(l[0].hoehe, 12.0f);
}

TEST_F(PartikelZeichnenTest, FleckeJeDurchgangBeschnittenUndAeltesteZuerst)
{
    const uint32_t s = Definition("schmier", false, true);
    // The last of 5001 replaces the first: drawing starts at the oldest remaining one.
    for (int i = 0; i <= 5000; ++i)
        welt.AddPartikel(Teil(s, 1.0f + float(i % 3), 1.0f));
    welt.GetFlecken()[1].position = TVektor(-1.6f, 1, 0);     // beyond the widened area
    welt.GetFlecken()[2].position = TVektor(21.5f, 11.5f, 0); // on its edge
    // The long way: the pass would leave out sprites wholly off its view, the one on the edge too.
    kontext->SetSparsam(false);
    const auto farbe = Pass(ZeichenDurchgang::FARBE, *grafik->farbAtlas, true);
    ASSERT_EQ(farbe.size(), 4999u);
    EXPECT_EQ(farbe.front().zielX, 21.5f * 128.0f);
    // The newest, in ring position 0, comes last.
    EXPECT_EQ(farbe.back().zielX, (1.0f + float(5000 % 3)) * 128.0f);
    // Graphic size times the smudge's size times the zoom; its own colour in the colour pass.
    EXPECT_EQ(farbe.back().breite, 12 * 2 * 2.0f);
    EXPECT_EQ(farbe.back().hoehe, 10 * 3 * 2.0f);
    EXPECT_EQ(farbe.back().r, 1.0f);
    EXPECT_EQ(farbe.back().g, 0.5f);
    // White in the normal and relief passes; nothing where the pass has no atlas.
    const auto normal = Pass(ZeichenDurchgang::NORMALE, *grafik->normalAtlas, true);
    ASSERT_EQ(normal.size(), 4999u);
    EXPECT_EQ(normal[0].g, 1.0f);
    EXPECT_EQ(normal[0].a, 1.0f);
    EXPECT_EQ(Pass(ZeichenDurchgang::RELIEF, *grafik->reliefAtlas, true).size(), 4999u);
    geraet->uploads.clear();
    welt.ZeichneFlecken(Durchgang(ZeichenDurchgang::LICHTER, 0, 0, 20, 10));
    welt.ZeichneFlecken(Durchgang(ZeichenDurchgang::UEBERLAGE, 0, 0, 20, 10));
    EXPECT_TRUE(geraet->uploads.empty());
    kontext->SetSparsam(true);
}

TEST_F(PartikelZeichnenTest, DieWeltZeichnetIhrePartikelImDurchgang)
{
    Welt w;
    w.karte.SetGroesse(4, 4);
    const uint32_t normal = Definition("normal"), s = Definition("schmier", false, true);
    w.partikelWelt.AddPartikel(Teil(normal, 1, 1));
    w.partikelWelt.AddPartikel(Teil(s, 2, 2));
    // The overlay pass holds the particle (beside the border darkness), the colour pass the smudge.
    const auto teile = [&](int art) {
        geraet->uploads.clear();
        ZeichenDurchgang d = Durchgang(art, 0, 0, 20, 10);
        w.Zeichne(d, 0xFFFFFFFFu);
        std::vector<float> x;
        for (const Quarn_GrafikInstanz& i : EineListe(*geraet, *grafik->farbAtlas))
            if (GrafikId(*grafik->farbAtlas, i) == 34)
                x.push_back(i.zielX);
        return x;
    };
    EXPECT_EQ(teile(ZeichenDurchgang::UEBERLAGE), std::vector<float>{64.0f});
    EXPECT_EQ(teile(ZeichenDurchgang::FARBE), std::vector<float>{128.0f});
    w.partikelWelt.Leere();
}

// A text rising beside a player whom the camera no longer follows (it stops at the map's border) is read whole: of a
// text the view shows a part, all is moved in, half a line from the edge; one in the middle stays where it is, one
// wholly outside is not drawn into the view. View 960 x 540 at zoom 1; the text is 100 x 20 pixels.
TEST_F(PartikelZeichnenTest, EinTextStehtGanzImBild)
{
    auto schrift = std::make_shared<Quarn_Font3D>();
    Quarn_Bild bild(16, 20, PXFMT_A8R8G8B8, 1);
    for (uint32_t c = 'a'; c <= 'e'; ++c)
        schrift->AddBuchstabe(c, bild, 0, 0, 16, 20, 1, 0, 18, 20);
    ASSERT_FLOAT_EQ(schrift->GetTextBreite("abcde"), 100.0f);
    Partikeleffektdefinition d;
    d.mPartikelText = "abcde";
    const uint32_t text = PartikelVerwaltung::AddDefinition("text", d);
    struct Schrift
    {
        std::shared_ptr<Quarn_Font3D> vorher = gPartikelSchrift;
        ~Schrift() { gPartikelSchrift = vorher; }
    } zurueck;
    gPartikelSchrift = schrift;
    struct Fall
    {
        const char* wo;
        float x, y;
        // The text's left and top edge in pixels (the font's pen starts 4 pixels above its line); NAN where it is not
        // in the view.
        float links, oben;
    } const faelle[] = {{"middle", 7.5f, 4.0f, 430.0f, 242.0f},       {"left edge", 0.2f, 4.0f, 10.0f, 242.0f},
                        {"right edge", 14.9f, 4.0f, 850.0f, 242.0f},  {"top edge", 7.5f, 0.05f, 430.0f, 10.0f},
                        {"bottom corner", 0.1f, 8.4f, 10.0f, 510.0f}, {"beyond the left", -1.0f, 4.0f, NAN, NAN}};
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.wo);
        welt.Leere();
        welt.AddPartikel(Teil(text, f.x, f.y));
        geraet->uploads.clear();
        welt.ZeichnePartikel(Durchgang(ZeichenDurchgang::UEBERLAGE, 0, 0, 15, 8.4375f));
        schrift->Zeichne();
        const std::vector<Quarn_GrafikInstanz> glyphen = EineListe(*geraet, schrift->atlas);
        if (std::isnan(f.links))
        {
            for (const Quarn_GrafikInstanz& g : glyphen)
                EXPECT_LE(g.zielX + g.breite, 0.0f);
            continue;
        }
        ASSERT_EQ(glyphen.size(), 5u);
        float links = 1e9f, rechts = -1e9f, oben = 1e9f, unten = -1e9f;
        for (const Quarn_GrafikInstanz& g : glyphen)
        {
            links = std::min(links, g.zielX - 1.0f);
            rechts = std::max(rechts, g.zielX + g.breite);
            oben = std::min(oben, g.zielY);
            unten = std::max(unten, g.zielY + g.hoehe);
        }
        EXPECT_FLOAT_EQ(links, f.links);
        EXPECT_FLOAT_EQ(oben, f.oben);
        EXPECT_LE(rechts, 960.0f);
        EXPECT_LE(unten, 540.0f);
    }
    welt.Leere();
}
}
