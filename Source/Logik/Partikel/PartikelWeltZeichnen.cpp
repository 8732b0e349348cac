// PartikelWeltZeichnen.cpp -- particles and smudges queued on the graphics manager's atlases in the world's passes.
#include <cmath>

#include "Grafik/Quarn_ZeichenAtlas.h"
#include "Inhalte/GrafikVerwaltung.h"
#include "Inhalte/PartikelVerwaltung.h"
#include "Logik.h"
#include "Partikel/PartikelWelt.h"
#include "Schrift/Quarn_Font3D.h"
#include "Zeichnen/ZeichenDurchgang.h"

namespace Logik
{
// Queues the world's particles and smudges on atlases, one call per drawing pass. Particles go out
// in the overlay pass or, when their definition is a distortion, in the effect pass on the normal
// atlas; smudges use whatever atlas the pass number selects. Both methods switch the atlas list to
// centred placement and put the old setting back before they return. ZeichneFlecken then calls the
// atlas's Zeichne itself, while ZeichnePartikel does not.
void PartikelWelt::ZeichnePartikel(const ZeichenDurchgang& durchgang, Quarn_ZeichenAtlas* farbAtlas)
{
    const bool verzerrung = durchgang.art == ZeichenDurchgang::EFFEKT;
    GrafikVerwaltung* grafik = gGrafikVerwaltung;
    if ((durchgang.art != ZeichenDurchgang::UEBERLAGE && !verzerrung) || !grafik)
        return;
    Quarn_ZeichenAtlas* atlas = verzerrung ? grafik->normalAtlas.get() : grafik->farbAtlas.get();
    if (!verzerrung && farbAtlas)
        atlas = farbAtlas;
    if (!atlas)
        return;
    const TSlotVektor<Partikeleffektdefinition>& store = PartikelVerwaltung::GetStore();
    Quarn_Font3D* schrift = gPartikelSchrift.get();
    const bool warZentriert = atlas->liste.zentriert;
    atlas->liste.zentriert = true;
    for (const Partikel& p : partikel)
    {
        if (!store.IstBelegt(p.definitionId))
            continue;
        const Partikeleffektdefinition& d = store[p.definitionId];
        if (d.mIstVerzerrung != verzerrung)
            continue;
        float winkel = p.position.z, laenge = p.groesse.y;
        if (d.mIstStreifen)
        {
            // A streak points along its velocity and its length grows with speed: tempo (3, 4),
            // mStreifenLaenge 0.5 and groesse.y 2 give 5 * 0.5 * 2 = 5.
            winkel = std::atan2(p.tempo.y, p.tempo.x);
            laenge = std::hypot(p.tempo.x, p.tempo.y) * d.mStreifenLaenge * p.groesse.y;
        }
        if (!d.mPartikelText.empty())
        {
            if (schrift)
                durchgang.ZeichneText(p.position.x, p.position.y, *schrift, d.mPartikelText.c_str(), p.farbe);
            continue;
        }
        durchgang.ZeichneGrafik(p.position.x, p.position.y, *atlas, uint32_t(p.bild), p.farbe, p.groesse.x, laenge,
                                winkel);
    }
    atlas->liste.zentriert = warZentriert;
}

void PartikelWelt::ZeichneFlecken(const ZeichenDurchgang& durchgang)
{
    GrafikVerwaltung* grafik = gGrafikVerwaltung;
    if (!grafik || durchgang.art < 0 || size_t(durchgang.art) >= grafik->atlasNachDurchgang.size())
        return;
    Quarn_ZeichenAtlas* atlas = grafik->atlasNachDurchgang[size_t(durchgang.art)];
    if (!atlas)
        return;
    // The test below looks at the smudge's centre alone, so the margin keeps one that lies just
    // outside the view but whose edge reaches in.
    constexpr float Rand = 1.5f;
    const float x0 = durchgang.linksOben.x - Rand, y0 = durchgang.linksOben.y - Rand;
    const float x1 = durchgang.rechtsUnten.x + Rand, y1 = durchgang.rechtsUnten.y + Rand;
    const bool farbig = durchgang.art == ZeichenDurchgang::FARBE;
    const TAlphaFarbe weiss(1.0f, 1.0f, 1.0f, 1.0f);
    const bool warZentriert = atlas->liste.zentriert;
    atlas->liste.zentriert = true;
    // The oldest smudge first, so that newer ones lie on top.
    for (uint32_t k = 0; k < FleckRingGroesse; ++k)
    {
        // With 4 places and fleckPosition 2 the order is 2, 3, 0, 1.
        const uint32_t i = (fleckPosition + k) % FleckRingGroesse;
        if (!flecken.IstBelegt(i))
            continue;
        const Partikel& f = flecken[i];
        const float x = f.position.x, y = f.position.y;
        // Written as a negated conjunction so that a NaN coordinate, which fails every comparison,
        // is skipped too.
        if (!(x >= x0 && x <= x1 && y >= y0 && y <= y1))
            continue;
        const uint32_t bild = uint32_t(f.bild);
        // groesse is a factor on the image's own size here: 32 wide with groesse.x 0.5 gives 16.
        // Outside the colour pass, white keeps the smudge's tint out of the other atlases.
        durchgang.ZeichneGrafik(x, y, *atlas, bild, farbig ? f.farbe : weiss,
                                float(atlas->GetGrafikBreite(bild)) * f.groesse.x,
                                float(atlas->GetGrafikHoehe(bild)) * f.groesse.y, f.position.z);
    }
    atlas->liste.zentriert = warZentriert;
    atlas->Zeichne();
}
}
