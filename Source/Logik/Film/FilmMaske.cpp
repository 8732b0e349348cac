// FilmMaske.cpp -- the mask element: its screen-sized texture, the alpha-only blend and the segment 'FMSK'.
#include "Film/FilmMaske.h"

#include "Bild/Quarn_Pixelformat.h"
#include "DatenNamen.h"
#include "Film/FilmRessourcen.h"
#include "Film/FilmZeichnen.h"
#include "Grafik/Quarn_AlphaZustand.h"
#include "Grafik/Quarn_Screen3D.h"
#include "Grafik/Quarn_Textur.h"
#include "Grafik/Quarn_ZeichenAtlas.h"
#include "Grafik/Quarn_ZeichenKontext.h"
#include "Grafik/ZeichenKontextZugang.h"
#include "Logik.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"
#include "Welt/Welt.h"
#include "Zeichnen/BildEffektVerwaltung.h"

namespace Logik
{
FilmMaske::FilmMaske(FilmBasis* vater) : FilmBasis("", vater) {}

FilmMaske::FilmMaske(const std::string& name, FilmBasis* vater, const std::string& datei) : FilmBasis(name, vater)
{
    ErzeugeStandardParameter();
    SetMaske(datei);
}

FilmMaske::~FilmMaske() { GibGpuFrei(); }

// Texture and blend state belong to the same context and are given up together. They are destroyed
// only if that context is still current; the pointers are cleared in any case, so a second call
// does nothing.
void FilmMaske::GibGpuFrei()
{
    if (gpuKontext && gpuKontext == GetZeichenKontext())
    {
        VernichteZielTextur(ziel);
        gpuKontext->VernichteObjekt(nurAlpha);
    }
    ziel = {};
    nurAlpha = nullptr;
    gpuKontext = nullptr;
}

void FilmMaske::SetMaske(const std::string& neu)
{
    // Looked up before any of the returns below, so a mask with the plain block or a refused name
    // has its copy effect as well.
    kopieIndex = gBildEffektVerwaltung ? gBildEffektVerwaltung->GetEffektIndex(gDatenVerzeichnis + "Kopie.effekt") : -1;
    datei = neu;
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
    // A cached picture is borrowed, so the own-atlas flag stays false.
    if (gFilmRessourcen && (atlas = gFilmRessourcen->Finde(*name)))
        return;
    atlas = FilmRessourcen::HoleFuerLevel(*name, aktuelleWelt, wartet);
    eigenerAtlas = atlas != nullptr;
}

void FilmMaske::Bewege()
{
    // Tried again on each update until the picture no longer has to wait. Until then there is no
    // atlas and Zeichne returns early.
    if (wartet)
        SetMaske(std::string(datei));
    Quarn_ZeichenKontext* kontext = GetZeichenKontext();
    if (!kontext)
        return;
    // The size is the screen mode's, not that of the current viewport. A change of size or context
    // frees the texture here, and the next block makes the new one in the same update.
    const int32_t w = gScreen.modus.breite, h = gScreen.modus.hoehe;
    if (gpuKontext != kontext ||
        (ziel.textur && (int32_t(ziel.textur->breite) != w || int32_t(ziel.textur->hoehe) != h)))
        GibGpuFrei();
    // A screen without area gets no texture, which Zeichne tests for.
    if (!ziel.textur && w > 0 && h > 0)
    {
        ziel = ErzeugeZielTextur(w, h, PXFMT_A8R8G8B8);
        gpuKontext = kontext;
    }
}

void FilmMaske::Zeichne(const TVektor& position, float rotation, const TVektor& skalierung)
{
    Quarn_ZeichenKontext* kontext = GetZeichenKontext();
    const TAlphaFarbe farbe = LiesFarbe("farbe", TAlphaFarbe(1, 1, 1, 1));
    // The texture is made in Bewege, so nothing is drawn before the first update, nor after a
    // change of context until the next one.
    if (!kontext || kontext != gpuKontext || farbe.a <= 0.0f || !ziel.textur || !atlas)
        return;
    // Made on the first draw and kept until GibGpuFrei.
    if (!nurAlpha)
    {
        Quarn_AlphaZustandBeschreibung b;
        b.eintrag[0].maske = 8;
        nurAlpha = kontext->ErzeugeAlphaZustand(b);
    }
    Quarn_Renderziel* vorher = kontext->GetRenderZiel();
    kontext->SetRenderZiel(ziel.ziel);
    kontext->Leeren(1, TAlphaFarbe(0.0f, 0.0f, 0.0f, 0.0f));
    // The children take the mask's own placement, not the parent's.
    ZeichneKinder(LiesVektor("pos", TVektor(0, 0, 0)), LiesFloat("rot", 0.0f), LiesVektor("gr", TVektor(1, 1, 1)));

    // The mask picture has to follow the children, as it overwrites the alpha they left: a child
    // pixel with alpha 1 under a mask alpha of 0.25 ends at 0.25 and keeps its colour. Unlike the
    // children, the picture is placed together with the parent's values.
    const FilmPlatzierung p = Platziere(position, rotation, skalierung);
    const float w = float(kontext->viewport.breite), h = float(kontext->viewport.hoehe);
    // The atlas can be shared with other elements through the cache or as the plain block. The
    // state is therefore set for this one draw only; left in place, it would make their pictures
    // write nothing but alpha.
    atlas->zeichner.alphaZustand = nurAlpha;
    ZeichneBildGrafik(*atlas, FilmRaumZuPixel(p.position, w, h), farbe, p.skalierung.x, w, p.rotation);
    atlas->zeichner.alphaZustand = nullptr;

    // The earlier target is bound again before the copy, which reads the texture and therefore
    // must not have it as its target.
    kontext->SetRenderZiel(vorher);
    if (gBildEffektVerwaltung)
        gBildEffektVerwaltung->WendeAn(kopieIndex, {ziel.textur}, Sichtfenster{vorher, 0, 0, 0, 0}, {});
}

void FilmMaske::Lade(TSpeicher& speicher)
{
    TSegmentLeser leser(speicher, SegmentKennung("FMSK"), Version);
    FilmBasis::Lade(speicher);
    std::string neu;
    leser >> neu;
    // SetMaske also looks up the copy effect, which an element from the factory's constructor does
    // not have until now.
    SetMaske(neu);
    leser.Ende();
}

void FilmMaske::Speichere(TSpeicher& speicher) const
{
    TSegmentSchreiber schreiber(speicher, SegmentKennung("FMSK"), Version);
    FilmBasis::Speichere(speicher);
    // The name as it was given, not the door's form; atlas and texture are built anew after
    // loading.
    schreiber << datei;
    schreiber.Ende();
}
}
