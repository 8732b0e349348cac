// PartikelRechnung.cpp -- which particles a pass draws, as the particle pass's bill lets them.
#include <algorithm>
#include <cmath>

#include "Grafik/Quarn_ZeichenAtlas.h"
#include "Inhalte/PartikelVerwaltung.h"
#include "Partikel/PartikelRechnung.h"
#include "Partikel/PartikelWelt.h"
#include "Zeichnen/BildRechnung.h"
#include "Zeichnen/ZeichenDurchgang.h"

namespace Logik
{
// Works in two passes: the first collects the candidates and bills each one, the second closes the
// gaps where the bill struck one out. The pointers lead into the world's particle store, so they
// hold only until that store changes.
void ZuZeichnendePartikel(PartikelWelt& welt, const ZeichenDurchgang& d, const Quarn_ZeichenAtlas* atlas,
                          std::vector<const Partikel*>& aus)
{
    constexpr float Px = ZeichenDurchgang::PixelProTile;
    aus.clear();
    const bool verzerrung = d.art == ZeichenDurchgang::EFFEKT;
    const TSlotVektor<Partikeleffektdefinition>& store = PartikelVerwaltung::GetStore();
    // The own definitions of the effects a script changed: their particles name them.
    std::vector<uint32_t> geaendert;
    for (const Partikeleffekt& e : welt.GetEffekte())
        if (e.vomSkriptGeaendert && e.unikatId >= 0)
            geaendert.push_back(uint32_t(e.unikatId));
    // Sorted for the binary search made per particle below.
    std::sort(geaendert.begin(), geaendert.end());
    BildRechnung::Rechnung rechnung(BildRechnung::PARTIKEL);
    for (const Partikel& p : welt.GetPartikel())
    {
        if (!store.IstBelegt(p.definitionId))
            continue;
        const Partikeleffektdefinition& def = store[p.definitionId];
        if (def.mIstVerzerrung != verzerrung)
            continue;
        float anteil = 0.0f;
        // A text particle keeps the share 0: it is listed and billed, but weighs nothing by area.
        if (def.mPartikelText.empty())
        {
            float winkel = p.position.z, laenge = p.groesse.y;
            if (def.mIstStreifen)
            {
                // A streak lies along its flight, whatever its own rotation. A tempo of (3, 4) is
                // speed 5; with mStreifenLaenge 2 and a height of 8 it is 80 pixels long.
                winkel = std::atan2(p.tempo.y, p.tempo.x);
                laenge = std::hypot(p.tempo.x, p.tempo.y) * def.mStreifenLaenge * p.groesse.y;
            }
            // A width or height of 0 is the graphic's own, as the draw takes it.
            const uint32_t bild = uint32_t(p.bild);
            const float b =
                std::abs(p.groesse.x != 0.0f ? p.groesse.x : atlas ? float(atlas->GetGrafikBreite(bild)) : 0.0f);
            const float h = std::abs(laenge != 0.0f ? laenge : atlas ? float(atlas->GetGrafikHoehe(bild)) : 0.0f);
            const float c = std::abs(std::cos(winkel)), s = std::abs(std::sin(winkel));
            // Half the sides, in tiles, of the upright box around the turned rectangle. 64 x 64
            // pixels at 45 degrees give a box of about 90.5 x 90.5.
            const float hx = (b * c + h * s) * 0.5f / Px, hy = (b * s + h * c) * 0.5f / Px;
            const float box = 4.0f * hx * hy * Px * Px;
            // The part of that box the graphic really covers: 4096 of about 8192 pixels is 0.5 in
            // the same example. An empty box takes 1 rather than dividing by 0.
            const float fuellt = box > 0.0f ? std::min(b * h / box, 1.0f) : 1.0f;
            anteil = BildRechnung::Anteil(p.position.x - hx, p.position.y - hy, p.position.x + hx, p.position.y + hy,
                                          d) *
                     fuellt;
        }
        aus.push_back(&p);
        const bool vomSkript = std::binary_search(geaendert.begin(), geaendert.end(), p.definitionId);
        // One entry in the bill per entry in the list, in the same order: weg is read by the
        // list's index below.
        rechnung.Nimm(anteil, vomSkript, BildRechnung::Abstand2(p.position.x, p.position.y, d));
    }
    const std::vector<uint8_t>& weg = rechnung.Begrenze();
    if (!rechnung.Gekuerzt())
        return;
    // Closes up in place and keeps the drawing order: A, B, C with B struck out becomes A, C.
    size_t ziel = 0;
    for (size_t k = 0; k < aus.size(); ++k)
        if (!weg[k])
            aus[ziel++] = aus[k];
    aus.resize(ziel);
    if (const Welt* level = welt.GetWelt())
        BildRechnung::Melde(*level, BildRechnung::PARTIKEL);
}
}
