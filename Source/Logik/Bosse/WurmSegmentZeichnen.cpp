// WurmSegmentZeichnen.cpp -- a chain segment drawn as two textured quads that blend into its neighbours.
#include <cmath>

#include "Bosse/WurmSegmentObjekt.h"
#include "Grafik/Quarn_ZeichenAtlas.h"
#include "Inhalte/GrafikVerwaltung.h"
#include "Kern/Geometrie.h"
#include "Zeichnen/WurmRenderer.h"
#include "Zeichnen/ZeichenDurchgang.h"

namespace Logik
{
namespace
{
// Draws a segment as two quads that meet at its centre, the rear one with the left half of the
// graphic and the front one with the right half. Zeichne works out a Gelenk for each end, from the
// segment's own pose or averaged with a linked neighbour, turns angle and half width into edge
// offsets and hands the corners to the shared wurmRenderer. Two boxed neighbours average the same
// pair of ends, so the strip runs on from one to the other.
struct Gelenk
{
    TVektor position;
    float winkel;
    float halbeBreite;
    TAlphaFarbe farbe;
    float relief;
};

TAlphaFarbe Mitte(const TAlphaFarbe& a, const TAlphaFarbe& b)
{
    return TAlphaFarbe((a.r + b.r) * 0.5f, (a.g + b.g) * 0.5f, (a.b + b.b) * 0.5f, (a.a + b.a) * 0.5f);
}

// 1.5707964 is a quarter turn, so the offset stands across the given direction: angle 0 and half
// width 0.25 give (0, 0.25). Adding and subtracting it yields the two corners of an edge.
TVektor Seite(float winkel, float halbeBreite)
{
    return TVektor(std::cos(winkel + 1.5707964f), std::sin(winkel + 1.5707964f), 0.0f) * halbeBreite;
}

WurmSegment::Ecke Ecke(const TVektor& p, float z, const TAlphaFarbe& farbe, float relief)
{
    return {TVektor(p.x, p.y, z), farbe, relief};
}
}

void WurmSegmentObjekt::Zeichne(ZeichenDurchgang& d)
{
    const float r = form.GetRadius();
    // The margin of two radii is needed because the strip can reach beyond the hit shape: breit
    // doubles its width, and the ends are drawn towards the neighbours.
    if (position.x < d.linksOben.x - 2.0f * r || position.y < d.linksOben.y - 2.0f * r ||
        position.x > d.rechtsUnten.x + 2.0f * r || position.y > d.rechtsUnten.y + 2.0f * r)
        return;
    // Only the colour, normal and relief passes draw segments; the pass then picks its atlas by
    // index.
    if (!gGrafikVerwaltung || !gGrafikVerwaltung->wurmRenderer ||
        (d.art != ZeichenDurchgang::FARBE && d.art != ZeichenDurchgang::NORMALE && d.art != ZeichenDurchgang::RELIEF))
        return;
    Quarn_ZeichenAtlas* atlas = gGrafikVerwaltung->atlasNachDurchgang[size_t(d.art)];
    if (!atlas)
        return;
    const int32_t g = anim.GetGrafik();
    const uint32_t id = uint32_t(g);
    const float gx = float(atlas->GetGrafikX(id)), gy = float(atlas->GetGrafikY(id));
    const float gw = float(atlas->GetGrafikBreite(id)), gh = float(atlas->GetGrafikHoehe(id));

    // Half the width: a segment 0.5 wide gets 0.25, or 0.5 while breit is set. The hit box is not
    // affected.
    const float hw = 0.5f * groesse.y * (breit ? 2.0f : 1.0f);
    Gelenk vorn{VorderEnde(), winkel, hw, farbe, relief};
    if (const WurmSegmentObjekt* q = vorgaenger)
    {
        vorn.farbe = Mitte(farbe, q->farbe);
        vorn.relief = 0.5f * (relief + q->relief);
        // Half the difference is added instead of averaging the angles, as 170 and -170 degrees
        // would average to 0 rather than 180.
        vorn.winkel = winkel + 0.5f * WinkelDiff(winkel, q->winkel);
        // A predecessor without form entries is a bare circle and has no rear edge to meet, so the
        // joint then stays at this segment's own front end with its own width.
        if (q->form.GetAnzahl() > 0)
        {
            // The mean of both half widths: with 0.4 in front and 0.3 here, 0.1 + 0.075 = 0.175.
            vorn.halbeBreite = 0.25f * q->groesse.y + 0.5f * hw;
            vorn.position = (VorderEnde() + q->HinterEnde()) * 0.5f;
            vorn.position.z = 0.5f * (position.z + q->position.z);
        }
        else
        {
            const TVektor v = VorderEnde();
            vorn.winkel = std::atan2(q->position.y - v.y, q->position.x - v.x);
        }
    }
    Gelenk hinten{HinterEnde(), winkel, hw, farbe, relief};
    // Only the first follower shapes the rear end. Further followers still blend their own front
    // ends with this segment.
    if (const WurmSegmentObjekt* f = GetNachfolger())
    {
        hinten.farbe = Mitte(farbe, f->farbe);
        hinten.relief = 0.5f * (relief + f->relief);
        hinten.winkel = winkel + 0.5f * WinkelDiff(winkel, f->winkel);
        hinten.halbeBreite = 0.25f * f->groesse.y + 0.5f * hw;
        hinten.position = (HinterEnde() + f->VorderEnde()) * 0.5f;
        hinten.position.z = 0.5f * (position.z + f->position.z);
    }
    const TVektor sv = Seite(vorn.winkel, vorn.halbeBreite);
    const TVektor sh = Seite(hinten.winkel, hinten.halbeBreite);
    const TVektor sm = Seite(winkel, hw);

    // Both quads use the same corner order, the even corners on the rear edge and the odd ones on
    // the front edge; a change to one has to be made in the other.
    WurmSegment hinterQuad;
    hinterQuad.ecken[0] = Ecke(hinten.position - sh, hinten.position.z, hinten.farbe, hinten.relief);
    hinterQuad.ecken[1] = Ecke(position - sm, position.z, farbe, relief);
    hinterQuad.ecken[2] = Ecke(hinten.position + sh, hinten.position.z, hinten.farbe, hinten.relief);
    hinterQuad.ecken[3] = Ecke(position + sm, position.z, farbe, relief);
    const float hinterRechteck[4] = {gx, gy, 0.5f * gw, gh};
    gGrafikVerwaltung->wurmRenderer->AddSegment(d, atlas, hinterRechteck, hinterQuad);

    WurmSegment vorderQuad;
    // The same centre edge as in the rear quad, with equal position, colour and relief, so no seam
    // shows between the halves.
    vorderQuad.ecken[0] = Ecke(position - sm, position.z, farbe, relief);
    vorderQuad.ecken[1] = Ecke(vorn.position - sv, vorn.position.z, vorn.farbe, vorn.relief);
    vorderQuad.ecken[2] = Ecke(position + sm, position.z, farbe, relief);
    vorderQuad.ecken[3] = Ecke(vorn.position + sv, vorn.position.z, vorn.farbe, vorn.relief);
    // Starts where the rear quad's part of the graphic ends: a graphic 64 wide is split into 0 to
    // 32 and 32 to 64.
    const float vorderRechteck[4] = {gx + 0.5f * gw, gy, 0.5f * gw, gh};
    gGrafikVerwaltung->wurmRenderer->AddSegment(d, atlas, vorderRechteck, vorderQuad);
}
}
