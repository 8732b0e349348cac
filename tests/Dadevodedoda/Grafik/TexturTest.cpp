// TexturTest.cpp -- texture and cube-texture creation rules, CPU copies, writes and render targets.
#include "GrafikTestHilfe.h"

#include <cstdlib>
#include <cstring>

#include "Bild/Quarn_Bild.h"
#include "Grafik/Quarn_Renderziel.h"
#include "Grafik/Quarn_Textur.h"
#include "Grafik/Quarn_WuerfelTextur.h"

namespace
{
// An image region of w x h pixels in a format, every byte b.
struct Bild
{
    // bereich points into this vector's memory, so a Bild must live until the creation or write
    // call has read it. Moving a Bild keeps that address valid; a copy's bereich would still point
    // into the original.
    std::vector<uint8_t> pixel;
    TBereich bereich;
    Bild(unsigned format, uint32_t w, uint32_t h, uint8_t b)
    {
        pixel.assign(size_t(Quarn_Bild::GetDatenGroesse(Quarn_Pixelformat(format), w, h)), b);
        bereich = Quarn::Ansicht(pixel.data(), Quarn_Pixelformat(format), w, h);
    }
};

// A block the texture takes over (data mode 1).
TBereich Geliehen(unsigned format, uint32_t w, uint32_t h, uint8_t b)
{
    // The size comes from the format, since compressed formats store whole blocks and not single
    // pixels. The block is allocated with malloc and not released here, because the texture
    // becomes its owner.
    const size_t n = size_t(Quarn_Bild::GetDatenGroesse(Quarn_Pixelformat(format), w, h));
    auto* p = static_cast<uint8_t*>(std::malloc(n));
    std::memset(p, b, n);
    return Quarn::Ansicht(p, Quarn_Pixelformat(format), w, h);
}
} // namespace

TEST_F(NullKontextTest, TexturAusBildMitAutomatischenMipMaps)
{
    Bild bild(0, 256, 128, 0x42);
    Quarn_TexturVorgabedaten d;
    d.stufe[0] = bild.bereich;
    // Width, height and level count of 0 are taken from the image. The longer edge of 256 halves
    // eight times down to 1, which makes 9 levels.
    Quarn_Textur* t = kontext->ErzeugeTextur(0, 0, 0, 0, d);
    EXPECT_EQ(256u, t->breite);
    EXPECT_EQ(128u, t->hoehe);
    EXPECT_EQ(9u, t->mipStufen);
    const auto e = geraet->Alle(Op::ErzeugeTextur);
    ASSERT_EQ(1u, e.size());
    EXPECT_EQ(0u, e[0].c);      // the full chain, generated
    EXPECT_EQ(8u, e[0].e & 8u); // automatic mip maps
    EXPECT_EQ(1u, geraet->Anzahl(Op::ErzeugeMipStufen));
    ASSERT_TRUE(t->kopie[0]);
    // Only the supplied level is kept on the CPU side; the others are generated on the device.
    EXPECT_EQ(nullptr, t->kopie[1]);
    EXPECT_EQ(0x42, t->kopie[0][256 * 128 * 4 - 1]);
    // A static texture is written through a staging copy.
    const auto s = geraet->Alle(Op::SchreibeTextur);
    ASSERT_EQ(1u, s.size());
    EXPECT_EQ(0u, s[0].e);
    EXPECT_EQ(256u * 128 * 4, geraet->Finde(t->geraetTextur)->stufen.at(0).size());
    // The nine levels hold 43691 pixels of 4 bytes each: 32768 + 8192 + 2048 + 512 + 128 + 32 + 8
    // + 2 + 1. Once the height reaches 1 it stays there while the width goes on halving.
    EXPECT_EQ(174764u, t->GetGroesse()); // levels 256 x 128 down to 1 x 1
}

TEST_F(NullKontextTest, ZuvieleMipStufen)
{
    Quarn_TexturVorgabedaten leer;
    // An edge of 64 allows 7 levels, 64 down to 1, so the requested 10 are cut and a line is
    // logged.
    Quarn_Textur* t = kontext->ErzeugeTextur(64, 64, 10, 0x100, leer);
    EXPECT_EQ(7u, t->mipStufen);
    EXPECT_EQ(1u, Zeilen("Zuviele MipMap-Stufen angegeben."));
    Quarn_WuerfelTexturVorgabedaten wleer;
    Quarn_WuerfelTextur* w = kontext->ErzeugeWuerfelTextur(64, 10, 0x100, wleer);
    EXPECT_EQ(7u, w->mipStufen);
    // The count runs over the whole test: one line from the texture and one from the cube.
    EXPECT_EQ(2u, Zeilen("Zuviele MipMap-Stufen angegeben."));
    // The longer edge decides the full chain. 256 gives 9 levels, although the height of 100 is no
    // power of two.
    EXPECT_EQ(9u, kontext->ErzeugeTextur(256, 100, 0, 0x100, leer)->mipStufen);
    EXPECT_EQ(1u, kontext->ErzeugeTextur(1, 1, 0, 0x100, leer)->mipStufen);
}

TEST_F(NullKontextTest, DxtBrauchtManuelleMipMaps)
{
    // 6 x 6 pixels round up to 2 x 2 blocks of 4 x 4 pixels, at 8 bytes each.
    EXPECT_EQ(32u, Quarn_Bild::GetDatenGroesse(PXFMT_DXT1, 6, 6));
    Quarn_TexturVorgabedaten d;
    std::vector<Bild> stufen;
    for (unsigned i = 0; i < 4; ++i)
        stufen.emplace_back(13, 8u >> i ? 8u >> i : 1, 8u >> i ? 8u >> i : 1, uint8_t(i + 1));
    for (unsigned i = 0; i < 4; ++i)
        d.stufe[i] = stufen[i].bereich;
    Quarn_Textur* t = kontext->ErzeugeTextur(0, 0, 0, 13, d);
    EXPECT_EQ(1u, Zeilen("Keine automatischen MipMaps für komprimierte Texturformate. Ich vermute manuelle "
                         "MipMaps."));
    EXPECT_TRUE(t->flags & Quarn_BasisObjekt::FLAG_MANUELLE_MIPMAPS);
    EXPECT_EQ(4u, t->mipStufen);
    // All four levels are uploaded as given and none is generated, which is what switching to
    // manual mip maps has to achieve.
    EXPECT_EQ(4u, geraet->Anzahl(Op::SchreibeTextur));
    EXPECT_EQ(0u, geraet->Anzahl(Op::ErzeugeMipStufen));
    for (unsigned i = 0; i < 4; ++i)
    {
        ASSERT_TRUE(t->kopie[i]) << i;
        EXPECT_EQ(i + 1, t->kopie[i][0]);
    }
    // Every level is 16 bytes: one DXT5 block, also for the 2 x 2 and 1 x 1 levels.
    EXPECT_EQ(64u + 16 + 16 + 16, t->GetGroesse());
    // A missing level is reported and nothing is uploaded from it.
    Quarn_TexturVorgabedaten halb;
    halb.stufe[0] = stufen[0].bereich;
    kontext->ErzeugeTextur(0, 0, 0, 13, halb);
    EXPECT_EQ(1u, Zeilen("Vorgabegrafik für Mip-Stufe 1 ist ungültig"));
    // Levels 1, 2 and 3 are missing, and each one raises the error.
    EXPECT_EQ(3u, Fehler("Ungültige Vorgabedaten"));
}

TEST_F(NullKontextTest, RenderzielTexturIstFluechtigUndKommtNachResetWieder)
{
    Quarn_TexturVorgabedaten leer;
    // The texture is asked for without the volatile flag. It must be added with a log line, and no
    // CPU copy is kept.
    Quarn_Textur* t = kontext->ErzeugeTextur(128, 64, 1, 0x800, leer);
    EXPECT_EQ(1u, Zeilen("Renderziel-Texturen sind immer flüchtig."));
    EXPECT_TRUE(t->flags & Quarn_BasisObjekt::FLAG_FLUECHTIG);
    EXPECT_EQ(nullptr, t->kopie[0]);
    Quarn_RenderzielBeschreibung rb;
    rb.farbAnzahl = 1;
    rb.farbe[0] = t;
    Quarn_Renderziel* z = kontext->ErzeugeRenderziel(rb);
    // Remembered to show that the reset really creates a new device texture, and that the target's
    // surface then refers to the new handle and not to this one.
    const GeraetHandle vorher = t->geraetTextur;
    kontext->Zuruecksetzen();
    EXPECT_EQ(Quarn_BasisObjekt::AufGeraet, t->zustand);
    EXPECT_NE(vorher, t->geraetTextur);
    EXPECT_EQ(t->geraetTextur, z->farbFlaeche[0].textur);
    // Evicting the texture alone: the target notices the new device texture on its next bind.
    Sekunden(100);
    kontext->SetRenderZiel(nullptr);
    t->Rauswerfen();
    // The texture was evicted while the target was unbound. Binding has to bring it back first and
    // then renew the surface, or the device would be given a stale handle.
    kontext->SetRenderZiel(z);
    EXPECT_NE(0u, t->geraetTextur);
    EXPECT_EQ(t->geraetTextur, z->farbFlaeche[0].textur);
    EXPECT_EQ(t->geraetTextur, geraet->Alle(Op::SetRenderZiel).back().b);
}

TEST_F(NullKontextTest, TexturOhneDatenWirdDynamisch)
{
    Quarn_TexturVorgabedaten leer;
    // A size but neither data nor flags: the texture is made dynamic, with a log line, and gets a
    // copy filled with zeros.
    Quarn_Textur* t = kontext->ErzeugeTextur(128, 128, 1, 0, leer);
    EXPECT_EQ(1u, Zeilen("!Quarn_Textur::QuarnTextur( 128, 128, ...): Textur ohne Initialinhalt muss dynamisch "
                         "sein"));
    EXPECT_TRUE(t->flags & Quarn_BasisObjekt::FLAG_DYNAMISCH);
    ASSERT_TRUE(t->kopie[0]);
    EXPECT_EQ(0, t->kopie[0][128 * 128 * 4 - 1]);

    Bild klein(0, 100, 50, 7), ganz(0, 128, 128, 8);
    geraet->Vergiss();
    t->InternSchreibeInhalt(0, klein.bereich);
    t->InternSchreibeInhalt(0, ganz.bereich);
    const auto s = geraet->Alle(Op::SchreibeTextur);
    ASSERT_EQ(2u, s.size());
    EXPECT_EQ((std::vector<uint32_t>{100, 50, 1, 0}), (std::vector<uint32_t>{s[0].c, s[0].d, s[0].e, s[0].f}));
    // Only a write that covers the whole 128 x 128 level may have 1 as its last value. The 100 x
    // 50 write has 0, since the rest of the level must be kept.
    EXPECT_EQ((std::vector<uint32_t>{128, 128, 1, 1}), (std::vector<uint32_t>{s[1].c, s[1].d, s[1].e, s[1].f}));
}

TEST_F(NullKontextTest, DatenModusEinsUebernimmtOderGibtFrei)
{
    Quarn_TexturVorgabedaten d;
    d.stufe[0] = Geliehen(0, 16, 16, 1);
    d.stufe[1] = Geliehen(0, 8, 8, 2); // not a supplied level without manual mip maps: freed
    d.datenModus = 1;
    Quarn_Textur* t = kontext->ErzeugeTextur(0, 0, 0, 0, d);
    // The very same pointer: the block was adopted and not copied, so the test must not free it.
    EXPECT_EQ(d.stufe[0].pixel, t->kopie[0]);
    // A block with padded rows is copied, not adopted, so re-uploads read the packed layout.
    Quarn_TexturVorgabedaten p;
    p.stufe[0] = Geliehen(0, 4, 4, 3);
    // The rows are still 4 pixels, or 16 bytes, apart, but only 3 pixels count. Packed, the level
    // takes 3 * 4 * 4 = 48 bytes, the size checked both in the copy and on the device.
    p.stufe[0].breite = 3;
    p.datenModus = 1;
    Quarn_Textur* u = kontext->ErzeugeTextur(0, 0, 1, 0, p);
    EXPECT_NE(p.stufe[0].pixel, u->kopie[0]);
    EXPECT_EQ(3, u->kopie[0][3 * 4 * 4 - 1]);
    // Evicted and bound again: the kept level comes back.
    u->Rauswerfen();
    u->Benutzen();
    EXPECT_EQ(std::vector<uint8_t>(48, 3), geraet->Finde(u->geraetTextur)->stufen.at(0));
}

TEST_F(NullKontextTest, UngueltigeTexturGroessenUndFormate)
{
    Quarn_TexturVorgabedaten leer;
    // An edge of 8192 is refused, yet an object comes back. It has no device texture, and using it
    // must not try to create one.
    Quarn_Textur* gross = kontext->ErzeugeTextur(8192, 16, 1, 0x100, leer);
    EXPECT_EQ(1u, Fehler("Ungültige Texturgröße."));
    EXPECT_EQ(0u, gross->geraetTextur);
    gross->Benutzen();
    EXPECT_EQ(0u, geraet->Anzahl(Op::ErzeugeTextur));
    // The added 0x20 makes the format invalid. The error is reported and the texture falls back to
    // A8R8G8B8, as the conversion of 15 does below.
    Quarn_Textur* f = kontext->ErzeugeTextur(16, 16, 1, 0x120, leer);
    EXPECT_EQ(1u, Fehler("Ungültiges Texturformat"));
    EXPECT_EQ(PXFMT_A8R8G8B8, f->pixelformat);
    EXPECT_EQ(GeraetFormat::A8R8G8B8, Quarn::GetD3DPixelFormat(15));
    EXPECT_EQ(1u, Fehler("Invalides Pixelformat"));
    EXPECT_EQ(GeraetFormat::G16R16F, Quarn::GetD3DPixelFormat(4));
}

TEST_F(NullKontextTest, WuerfelSeitenInDerReihenfolgeDerEngine)
{
    using S = GeraetWuerfelSeite;
    // Indexed by the engine's face number: the Y faces come first there. The device order differs,
    // so every upload has to go through this mapping.
    const S erwartet[] = {S::PosY, S::NegY, S::PosX, S::NegX, S::PosZ, S::NegZ};
    for (unsigned i = 0; i < 6; ++i)
        EXPECT_EQ(erwartet[i], Quarn::GetD3DSeite(i));
    // Faces run from 0 to 5. A 6 is logged and reported, and PosX is returned in its place.
    EXPECT_EQ(S::PosX, Quarn::GetD3DSeite(6));
    EXPECT_EQ(1u, Zeilen("!Quarn_WuerfelTextur::GetD3DSeite( 6): Ungültige CubeMap-Seite."));
    EXPECT_EQ(1u, Fehler("Ungültige CubeMap-Seite."));

    Quarn_WuerfelTexturVorgabedaten d;
    std::vector<Bild> seiten;
    for (unsigned s = 0; s < 6; ++s)
        seiten.emplace_back(0, 4, 4, uint8_t(10 + s));
    for (unsigned s = 0; s < 6; ++s)
        d.seite[s][0] = seiten[s].bereich;
    Quarn_WuerfelTextur* w = kontext->ErzeugeWuerfelTextur(0, 1, 0, d);
    EXPECT_EQ(4u, w->kante);
    const auto* o = geraet->Finde(w->geraetTextur);
    ASSERT_TRUE(o);
    for (unsigned s = 0; s < 6; ++s)
        EXPECT_EQ(10 + s, o->stufen.at(unsigned(erwartet[s]) << 8)[0]) << s;
    EXPECT_EQ(6u * 64, w->GetGroesse());
    // After eviction every face comes back from the copy.
    w->Rauswerfen();
    w->Benutzen();
    // Looked up again, because eviction and reuse replace the device texture and the old pointer
    // no longer belongs to it.
    o = geraet->Finde(w->geraetTextur);
    // NegZ is engine face 5 and so holds 10 + 5. Byte 63 is the last of its 4 x 4 pixels.
    EXPECT_EQ(15, o->stufen.at(unsigned(S::NegZ) << 8)[63]);
}

TEST_F(NullKontextTest, DatenModusEinsNimmtEinenBlockNurEinmal)
{
    // One block handed for all six faces: one face owns it, the others get copies, nothing is freed twice
    // (the sanitizer build checks the last part).
    Quarn_WuerfelTexturVorgabedaten d;
    const TBereich block = Geliehen(0, 4, 4, 9);
    for (unsigned s = 0; s < 6; ++s)
        d.seite[s][0] = block;
    d.datenModus = 1;
    Quarn_WuerfelTextur* w = kontext->ErzeugeWuerfelTextur(0, 1, 0, d);
    unsigned eigene = 0;
    for (unsigned s = 0; s < 6; ++s)
    {
        // Adds 1 for each face that holds the original block. The sum must be exactly 1: with 0
        // nobody would own it, with more it would be freed repeatedly.
        eigene += w->kopie[s][0] == block.pixel;
        EXPECT_EQ(9, w->kopie[s][0][63]) << s;
    }
    EXPECT_EQ(1u, eigene);

    // Destroying the cube releases all six copies within the test, so a block with two owners
    // would be caught here.
    kontext->VernichteObjekt(w);
}
