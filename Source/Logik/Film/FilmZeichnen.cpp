// FilmZeichnen.cpp -- atlas sources and centred sprites of the film elements.
#include "Film/FilmZeichnen.h"

#include "Grafik/Quarn_ZeichenAtlas.h"
#include "Inhalte/GrafikVerwaltung.h"

namespace Logik
{
std::shared_ptr<Quarn_ZeichenAtlas> FarbAtlas()
{
    if (!gGrafikVerwaltung || !gGrafikVerwaltung->farbAtlas)
        return nullptr;
    // Aliasing an empty owner: the graphics manager keeps the atlas.
    return std::shared_ptr<Quarn_ZeichenAtlas>(std::shared_ptr<void>(), gGrafikVerwaltung->farbAtlas.get());
}

void ZeichneZentriert(Quarn_ZeichenAtlas& atlas, uint32_t id, const TVektor& pixel, const TAlphaFarbe& farbe,
                      float breite, float hoehe, float winkel)
{
    const bool zentriert = atlas.liste.zentriert;
    atlas.liste.zentriert = true;
    atlas.ZeichneGrafik(id, pixel, farbe, breite, hoehe, winkel);
    atlas.liste.zentriert = zentriert;
}

void ZeichneBildGrafik(Quarn_ZeichenAtlas& atlas, const TVektor& pixel, const TAlphaFarbe& farbe, float skalierungX,
                       float flaechenBreite, float winkel)
{
    const float gb = float(atlas.GetGrafikBreite(0)), gh = float(atlas.GetGrafikHoehe(0));
    const float breite = skalierungX * flaechenBreite;
    const float hoehe = gb > 0.0f ? breite * gh / gb : 0.0f;
    // A size of exactly 0 would make the sprite list take the graphic's own size.
    if (breite == 0.0f || hoehe == 0.0f)
        return;
    ZeichneZentriert(atlas, 0, pixel, farbe, breite, hoehe, winkel);
    atlas.Zeichne();
}
}
