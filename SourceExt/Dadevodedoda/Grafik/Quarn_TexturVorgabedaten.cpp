// Quarn_TexturVorgabedaten.cpp -- initial texture data built from images, level by level.
#include "Bild/Quarn_Bild.h"
#include "Grafik/Quarn_Textur.h"
#include "Grafik/Quarn_WuerfelTextur.h"

namespace
{
// Turns the levels of an image, or of the six faces of a cube image, into the region tables that
// the texture constructors read. Levels the image does not have leave their table entry as an
// empty region. The data mode set here decides who frees the pixels afterwards: mode 1 hands the
// blocks to the texture.
constexpr uint32_t MaxStufen = 16;
}

Quarn_TexturVorgabedaten Quarn_TexturVorgabedaten::AusBild(const Quarn_Bild& bild, int datenModus)
{
    Quarn_TexturVorgabedaten v;
    for (uint32_t i = 0; i < MaxStufen; ++i)
        if (const Quarn_Bild* stufe = bild.GetMipMap(i))
            v.stufe[i] = *stufe;
    v.datenModus = datenModus;
    return v;
}

// Moves ownership out of the image: each level's region is copied into the table first and only
// then emptied in the image, so the block has one owner.
Quarn_TexturVorgabedaten Quarn_TexturVorgabedaten::UebernimmBild(Quarn_Bild& bild)
{
    Quarn_TexturVorgabedaten v;
    for (uint32_t i = 0; i < MaxStufen; ++i)
        if (Quarn_Bild* stufe = bild.GetMipMap(i))
        {
            v.stufe[i] = *stufe;
            // The texture frees the block now; the level stays as an empty region.
            static_cast<TBereich&>(*stufe) = TBereich();
        }
    v.datenModus = 1;
    return v;
}

Quarn_WuerfelTexturVorgabedaten Quarn_WuerfelTexturVorgabedaten::AusBildern(const Quarn_Bild& wuerfel)
{
    Quarn_WuerfelTexturVorgabedaten v;
    for (int s = 0; s < 6; ++s)
        if (const Quarn_Bild* seite = wuerfel.GetSeite(s))
            for (uint32_t i = 0; i < MaxStufen; ++i)
                if (const Quarn_Bild* stufe = seite->GetMipMap(i))
                    v.seite[s][i] = *stufe;
    v.datenModus = 0;
    return v;
}
