// FilmAnim.cpp -- the animation element: its sequence, update, drawing and the segment 'FANM'.
#include "Film/FilmAnim.h"

#include "Film/FilmModul.h"
#include "Film/FilmZeichnen.h"
#include "Grafik/Quarn_ZeichenAtlas.h"
#include "Grafik/Quarn_ZeichenKontext.h"
#include "Grafik/ZeichenKontextZugang.h"
#include "Inhalte/GrafikVerwaltung.h"
#include "Kern/Quarn_Zeit.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"

namespace Logik
{
// Plays one looping sprite sequence as a node of the film tree. The constructor that takes an
// animation name binds the sequence, Bewege moves the animation state on, and Zeichne turns its
// current graphic into one sprite before passing the combined placement to the children. Placement
// and colour are read from the parameters at each draw. The constructor that takes only the parent
// leaves name and sequence open for Lade.
FilmAnim::FilmAnim(FilmBasis* vater) : FilmBasis("", vater) {}

FilmAnim::FilmAnim(const std::string& name, FilmBasis* vater, const std::string& animName) : FilmBasis(name, vater)
{
    ErzeugeStandardParameter();
    if (gGrafikVerwaltung)
        anim.SetAnim(&gGrafikVerwaltung->GetSequenz(animName), AnimZustand::SCHLEIFE);
}

void FilmAnim::Bewege()
{
    if (modul)
        anim.Bewege(modul->GetUhr().letzterSchritt);
}

void FilmAnim::Zeichne(const TVektor& position, float rotation, const TVektor& skalierung)
{
    FilmZeichenLage lage;
    // Leaving here skips the children too, so an alpha of 0 hides the whole subtree.
    if (!BereiteZeichnenVor(position, rotation, skalierung, false, lage))
        return;
    const FilmPlatzierung& p = lage.platz;
    const TAlphaFarbe& farbe = lage.farbe;
    const float w = lage.breite, h = lage.hoehe;
    const std::shared_ptr<Quarn_ZeichenAtlas> atlas = FarbAtlas();
    const int32_t grafik = anim.GetGrafik();
    if (atlas && grafik >= 0 && atlas->IstGrafik(uint32_t(grafik)))
    {
        // Both sides take the x factor, so the proportions hold: 64 by 32 pixels at scale (2, 3)
        // become 128 by 64.
        const float gw = p.skalierung.x * float(atlas->GetGrafikBreite(uint32_t(grafik)));
        const float gh = p.skalierung.x * float(atlas->GetGrafikHoehe(uint32_t(grafik)));
        // A size of exactly 0 would make the sprite list take the graphic's own size.
        if (gw != 0.0f && gh != 0.0f)
        {
            ZeichneZentriert(*atlas, uint32_t(grafik), FilmRaumZuPixel(p.position, w, h), farbe, gw, gh, p.rotation);
            atlas->Zeichne();
        }
    }
    // Reached without a usable graphic as well; only the element's own sprite is dropped then.
    ZeichneKinder(p.position, p.rotation, p.skalierung);
}

void FilmAnim::Lade(TSpeicher& speicher)
{
    TSegmentLeser leser(speicher, SegmentKennung("FANM"), Version);
    FilmBasis::Lade(speicher);
    anim.Lade(speicher);
    leser.Ende();
}

void FilmAnim::Speichere(TSpeicher& speicher) const
{
    TSegmentSchreiber schreiber(speicher, SegmentKennung("FANM"), Version);
    FilmBasis::Speichere(speicher);
    anim.Speichere(speicher);
    schreiber.Ende();
}
}
