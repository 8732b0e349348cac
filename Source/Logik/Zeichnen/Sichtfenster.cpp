// Sichtfenster.cpp -- sizes of targets and textures, and the back end's pixel-centre convention.
#include "Zeichnen/Sichtfenster.h"

#include <cstring>

#include "Grafik/Quarn_Renderziel.h"
#include "Grafik/Quarn_Screen3D.h"
#include "Grafik/Quarn_Textur.h"
#include "Grafik/Quarn_WuerfelTextur.h"
#include "Grafik/Quarn_ZeichenKontext.h"
#include "Grafik/ZeichenKontextZugang.h"
#include "Shading/Quarn_ShaderDialekt.h"

namespace Logik
{
// The texture is made first because the target's description points to it. The caller owns both
// and hands them back through VernichteZielTextur. A draw context must exist.
ZielTextur ErzeugeZielTextur(int32_t breite, int32_t hoehe, int32_t format)
{
    Quarn_ZeichenKontext& k = *GetZeichenKontext();
    ZielTextur p;
    p.textur =
        k.ErzeugeTextur(unsigned(breite), unsigned(hoehe), 1,
                        unsigned(format) | Quarn_BasisObjekt::FLAG_RENDERZIEL | Quarn_BasisObjekt::FLAG_FLUECHTIG, {});
    Quarn_RenderzielBeschreibung b;
    b.farbAnzahl = 1;
    b.farbe[0] = p.textur;
    // The context takes a target's size from here, not from its texture.
    b.breite = unsigned(breite);
    b.hoehe = unsigned(hoehe);
    p.ziel = k.ErzeugeRenderziel(b);
    return p;
}

void VernichteZielTextur(ZielTextur& p)
{
    if (Quarn_ZeichenKontext* k = GetZeichenKontext())
    {
        // The target goes before the texture it refers to.
        k->VernichteObjekt(p.ziel);
        k->VernichteObjekt(p.textur);
    }
    p = {};
}

// A target whose description lacks either side gets the screen's size for both, so the two values
// come from the same source.
void ZielGroesse(const Quarn_Renderziel* ziel, int32_t& breite, int32_t& hoehe)
{
    breite = gScreen.modus.breite;
    hoehe = gScreen.modus.hoehe;
    if (ziel && ziel->beschreibung.breite && ziel->beschreibung.hoehe)
    {
        breite = int32_t(ziel->beschreibung.breite);
        hoehe = int32_t(ziel->beschreibung.hoehe);
    }
}

void TexturGroesse(const Quarn_TexturBasis* textur, int32_t& breite, int32_t& hoehe)
{
    breite = hoehe = 0;
    // A dynamic_cast of null gives null, so null and any other kind of texture both end at 0 x 0.
    if (const auto* t = dynamic_cast<const Quarn_Textur*>(textur))
    {
        breite = int32_t(t->breite);
        hoehe = int32_t(t->hoehe);
    }
    else if (const auto* w = dynamic_cast<const Quarn_WuerfelTextur*>(textur))
        breite = hoehe = int32_t(w->kante);
}

// Worked out once, on the first call. The 22 characters compared are just the length of the
// prefix, so whatever follows it on that line does not matter.
float HalbpixelVersatz()
{
    // The prelude's first line names the back end every shader is compiled for.
    static const bool direct3D = std::strncmp(kShaderPrelude, "#define GRAFIK_DIRECTX", 22) == 0;
    return direct3D ? 0.5f : 0.0f;
}
}
