// Strahl.cpp -- beams drawn as a row of sprites from a three-frame sequence.
#include "Waffen/Strahl.h"

#include <algorithm>
#include <cmath>

#include "Grafik/Quarn_ZeichenAtlas.h"
#include "Inhalte/GrafikVerwaltung.h"
#include "Zeichnen/ZeichenDurchgang.h"

namespace Logik
{
// Lays a beam out as equally long sprites in a row, all turned to the beam's angle. The number of
// middle pieces is rounded to a whole one and their length adjusted to fit the vector, and the two
// caps are added outside its ends.
void ZeichneStrahl(ZeichenDurchgang& durchgang, Quarn_ZeichenAtlas* atlas, const std::string& sequenzName,
                   const TVektor& start, const TVektor& vektor, const TAlphaFarbe& farbe, float breitenFaktor)
{
    if (!atlas || !gGrafikVerwaltung)
        return;
    const AnimSequenz* sequenz = gGrafikVerwaltung->FindeSequenz(sequenzName);
    if (!sequenz)
        sequenz = &gGrafikVerwaltung->GetStandardSequenz();
    const float laenge = vektor.Laenge();
    // This applies to the default sequence as well, and it protects the three frame accesses and
    // the divisions by laenge below.
    if (sequenz->frames.size() != 3 || !(vektor.LaengeQuad() >= 0.0001f) || !std::isfinite(laenge))
        return;

    const uint32_t anfang = uint32_t(sequenz->frames[0].grafik), mitte = uint32_t(sequenz->frames[1].grafik);
    const uint32_t ende = uint32_t(sequenz->frames[2].grafik);
    // Measured in the manager's colour atlas but drawn from the atlas passed in, so the graphic
    // indices have to fit both.
    const float w = float(gGrafikVerwaltung->farbAtlas->GetGrafikBreite(mitte));
    const float h = float(gGrafikVerwaltung->farbAtlas->GetGrafikHoehe(mitte));
    const float hoehe = h * breitenFaktor;
    // A middle piece without width (or a width factor of 0) leaves nothing to repeat: one piece spans the beam.
    const float stueckBreite = w * breitenFaktor;
    // Adding 0.5 rounds to the nearest count: length 2.7 with pieces 32 wide gives 5.9, so 5
    // pieces, each stretched to 34.56.
    const float m0 = stueckBreite > 0.0f ? 64.0f * laenge / stueckBreite + 0.5f : 1.0f;
    const uint32_t m = uint32_t(std::clamp(m0, 1.0f, 4096.0f));
    const float stueck = 64.0f * laenge / float(m);
    const TVektor schritt = vektor * (stueck / 64.0f / laenge);
    const float winkel = std::atan2(vektor.y, vektor.x);

    // Centred half a step before start, so the cap ends where the first middle piece begins.
    const TVektor kappe = start - schritt * 0.5f;
    durchgang.ZeichneGrafik(kappe.x, kappe.y, *atlas, anfang, farbe, stueck, hoehe, winkel);
    // Runs to m inclusive: the extra round draws the end cap, centred half a step past the
    // vector's end.
    for (uint32_t j = 0; j <= m; ++j)
    {
        const TVektor c = start + schritt * (float(j) + 0.5f);
        durchgang.ZeichneGrafik(c.x, c.y, *atlas, j < m ? mitte : ende, farbe, stueck, hoehe, winkel);
    }
}
}
