// GuiBild.cpp -- the picture element's atlas and sizes.
#include "GuiBild.h"

#include "Bild/Quarn_Bild.h"
#include "Grafik/Quarn_TexturAtlas.h"
#include "GuiBildQuelle.h"
#include "GuiRenderer.h"

namespace Gui
{
// Owns an atlas holding the picture as graphic 0. A freshly loaded picture sets the element's size
// to its full pixel size, while GetGroesse reports half of it.
Bild::Bild(const std::filesystem::path& datei) : atlas(BildQuelle::LadeAtlas(datei))
{
    if (atlas)
        SetGroesse(TVektor(float(atlas->GetGrafikBreite(0)), float(atlas->GetGrafikHoehe(0)), 0.0f), false);
}

Bild::~Bild() { delete atlas; }

void Bild::Zeichne(Renderer& renderer) { renderer.ZeichneBild(*this); }

TVektor Bild::GetGroesse()
{
    if (!atlas)
        return TVektor(5.0f, 5.0f, 0.0f);
    return TVektor(0.5f * float(atlas->GetGrafikBreite(0)), 0.5f * float(atlas->GetGrafikHoehe(0)), 0.0f);
}

void Bild::SetBild(const TBereich& bild)
{
    delete atlas;
    // The destructor deletes atlas too, so it must not keep the old pointer when the region is
    // empty.
    atlas = nullptr;
    if (bild.breite > 0 && bild.hoehe > 0)
        atlas = BildQuelle::ErzeugeAtlas(bild);
}
}
