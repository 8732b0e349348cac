// FilmBild.cpp -- the picture element: where its atlas comes from, drawing with clipping, and the segment 'FBLD'.
#include "Film/FilmBild.h"

#include <algorithm>
#include <cmath>

#include "DatenNamen.h"
#include "Film/FilmRessourcen.h"
#include "Film/FilmZeichnen.h"
#include "Grafik/Quarn_ZeichenAtlas.h"
#include "Grafik/Quarn_ZeichenKontext.h"
#include "Grafik/ZeichenKontextZugang.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"
#include "Welt/Welt.h"

namespace Logik
{
FilmBild::FilmBild(FilmBasis* vater) : FilmBasis("", vater) {}

FilmBild::FilmBild(const std::string& name, FilmBasis* vater, const std::string& datei) : FilmBasis(name, vater)
{
    ErzeugeStandardParameter();
    SetBild(datei);
}

void FilmBild::SetBild(const std::string& neu)
{
    // The name is kept as given even when the door refuses it below, so Speichere writes back the
    // same text that was read.
    datei = neu;
    // Everything derived from the old name goes first. A return further down thus leaves no stale
    // atlas behind, and a refused name is not tried again by Bewege, since "wartet" is off.
    kanonisch.clear();
    atlas.reset();
    eigenerAtlas = false;
    wartet = false;
    if (datei.empty())
    {
        atlas = FarbAtlas();
        return;
    }
    const std::optional<std::string> name = DatenNamen::Pruefe(DatenOrdner::Daten, datei, aktuelleWelt);
    if (!name)
        return;
    kanonisch = *name;
    // Compared are the door's names, not the spellings in the film. A parent that has no atlas
    // yet, perhaps because it is still waiting itself, does not count, and the search goes on with
    // the cache.
    const auto* elternBild = dynamic_cast<const FilmBild*>(vater);
    if (elternBild && elternBild->kanonisch == kanonisch && elternBild->atlas)
        atlas = elternBild->atlas;
    else if (gFilmRessourcen && (atlas = gFilmRessourcen->Finde(kanonisch)))
        ;
    else
    {
        atlas = FilmRessourcen::HoleFuerLevel(kanonisch, aktuelleWelt, wartet);
        // Only this branch can set the flag; the plain block, the parent's atlas and the cached
        // one leave it false.
        eigenerAtlas = atlas != nullptr;
    }
}

void FilmBild::Bewege()
{
    // The copy keeps the argument independent of the member that SetBild assigns to.
    if (wartet)
        SetBild(std::string(datei));
}

void FilmBild::Zeichne(const TVektor& position, float rotation, const TVektor& skalierung)
{
    FilmZeichenLage lage;
    // Without an atlas, or when the preparation fails, the children are skipped together with the
    // picture.
    if (!atlas || !BereiteZeichnenVor(position, rotation, skalierung, true, lage))
        return;
    Quarn_ZeichenKontext* kontext = lage.kontext;
    const FilmPlatzierung& p = lage.platz;
    const float w = lage.breite, h = lage.hoehe;
    const TVektor pixel = FilmRaumZuPixel(p.position, w, h);
    ZeichneBildGrafik(*atlas, pixel, lage.farbe, p.skalierung.x, w, p.rotation);

    // Clipping the children to the picture's rectangle works only unrotated.
    const bool begrenzt = p.rotation == 0.0f && LiesFloat("grenze", 0.0f) > 0.0f;
    // Taken before the area is narrowed, because the end of the method has to put exactly this one
    // back.
    const Quarn_ZeichenKontext::Bereich vorher = kontext->viewport;
    if (begrenzt)
    {
        // The height follows from the graphic's aspect: a 200 x 100 graphic at x scale 0.5 on a
        // target 1920 wide gives bw = 960 and bh = 480. A graphic without width gives height 0
        // instead of a division by zero.
        const float gb = float(atlas->GetGrafikBreite(0)), gh = float(atlas->GetGrafikHoehe(0));
        const float bw = p.skalierung.x * w, bh = gb > 0.0f ? bw * gh / gb : 0.0f;
        // In whole pixels; the bounds are tested as floats so that no cast meets a value out of range.
        const float links = std::floor(std::max(pixel.x - bw / 2, 0.0f));
        const float oben = std::floor(std::max(pixel.y - bh / 2, 0.0f));
        // Adding 0.99 before rounding down keeps a pixel that is only partly covered. With pixel.x
        // = 100.25 and bw = 50 the left bound is 75 and the right one 126.
        const float rechts = std::floor(std::min(pixel.x + bw / 2 + 0.99f, w));
        const float unten = std::floor(std::min(pixel.y + bh / 2 + 0.99f, h));
        if (links < w && oben < h && rechts >= 1.0f && unten >= 1.0f && rechts > links && unten > oben)
            kontext->SetRenderBereich(unsigned(links), unsigned(oben), unsigned(rechts - links),
                                      unsigned(unten - oben));
    }
    ZeichneKinder(p.position, p.rotation, p.skalierung);
    // Elements drawn after this one need the whole area again; it is also set when the bounds test
    // above changed nothing.
    if (begrenzt)
        kontext->SetRenderBereich(unsigned(vorher.x), unsigned(vorher.y), unsigned(vorher.breite),
                                  unsigned(vorher.hoehe));
}

void FilmBild::Lade(TSpeicher& speicher)
{
    TSegmentLeser leser(speicher);
    const uint32_t version = leser.Init(SegmentKennung("FBLD"), Version);
    // The base part comes before the own fields, in the order in which Speichere writes them.
    FilmBasis::Lade(speicher);
    std::string neu;
    leser >> neu;
    // Versions before 257 have no such byte. It is read only to move past it, as SetBild works the
    // flag out anew.
    if (version >= 257)
        speicher.LiesByte();
    SetBild(neu);
    leser.Ende();
}

void FilmBild::Speichere(TSpeicher& speicher) const
{
    TSegmentSchreiber schreiber(speicher, SegmentKennung("FBLD"), Version);
    FilmBasis::Speichere(speicher);
    schreiber << datei << uint8_t(eigenerAtlas ? 1 : 0);
    schreiber.Ende();
}
}
