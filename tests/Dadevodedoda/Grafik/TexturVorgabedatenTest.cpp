// TexturVorgabedatenTest.cpp -- texture initial data from images: shared levels, taken levels, cube faces.
#include <gtest/gtest.h>

#include <cstring>

#include "AtlasTestHilfe.h"
#include "Grafik/Quarn_Textur.h"
#include "Grafik/Quarn_WuerfelTextur.h"
#include "GrafikTestHilfe.h"

namespace
{
// AusBild stores pointers into the image rather than copies, so the image has to stay alive and
// unresized for as long as the initial data is used.
TEST(TexturVorgabedaten, AusBildTeiltJedeStufe)
{
    Quarn_Bild bild = MusterBild(8, 4, 1);
    // With 0 the 8 by 4 image ends up with three levels, 8x4, 4x2 and 2x1.
    bild.SetMipMapAnzahl(0);
    const Quarn_TexturVorgabedaten v = Quarn_TexturVorgabedaten::AusBild(bild, 2);
    EXPECT_EQ(v.datenModus, 2);
    ASSERT_EQ(bild.GetMipMapAnzahl(), 3u);
    for (uint32_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(v.stufe[i].pixel, bild.GetMipMap(i)->pixel) << i;
        EXPECT_EQ(v.stufe[i].breite, bild.GetMipMap(i)->breite) << i;
    }
    // Slots behind the last level stay null with width 0.
    EXPECT_EQ(v.stufe[3].pixel, nullptr);
    EXPECT_EQ(v.stufe[3].breite, 0u);
}

TEST(TexturVorgabedaten, WuerfelSeitenInIhrenFaechern)
{
    Quarn_Bild wuerfel;
    wuerfel.SetCubeMapGroesse(4, PXFMT_A8R8G8B8, 2);
    const Quarn_WuerfelTexturVorgabedaten v = Quarn_WuerfelTexturVorgabedaten::AusBildern(wuerfel);
    EXPECT_EQ(v.datenModus, 0);
    for (int s = 0; s < 6; ++s)
    {
        EXPECT_EQ(v.seite[s][0].pixel, wuerfel.GetSeite(s)->pixel) << s;
        EXPECT_EQ(v.seite[s][1].breite, 2u) << s;
        // An edge of 4 with two levels gives 4 and 2, so the third slot of each face stays empty.
        EXPECT_EQ(v.seite[s][2].pixel, nullptr) << s;
    }
}

TEST_F(NullKontextTest, UebernimmBildGibtDieStufenAnDieTextur)
{
    Quarn_Bild bild = MusterBild(4, 4, 7);
    const Quarn_TexturVorgabedaten v = Quarn_TexturVorgabedaten::UebernimmBild(bild);
    EXPECT_EQ(v.datenModus, 1);
    // Taking the image empties it, so the block has one holder.
    EXPECT_EQ(bild.pixel, nullptr);
    EXPECT_EQ(bild.breite, 0u);
    EXPECT_EQ(bild.pitch, 0u);
    ASSERT_NE(v.stufe[0].pixel, nullptr);
    // The texture takes the block (its CPU copy) and uploads it.
    Quarn_Textur* t = kontext->ErzeugeTextur(4, 4, 1, 0, v);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->kopie[0], v.stufe[0].pixel);
    uint32_t p;
    // Row 2 of 16 bytes plus column 3 of 4 bytes is byte 44; the pixel carries the 7, the row and
    // the column.
    std::memcpy(&p, t->kopie[0] + 2 * 16 + 3 * 4, 4);
    EXPECT_EQ(p, 0xFF070203u);
    kontext->VernichteObjekt(t);
}
} // namespace
