// SpielerAnzeigeBogen.cpp -- ring pieces of the health arcs, queued on the worm renderer in screen pixels.
#include <cmath>

#include "Grafik/Quarn_ZeichenAtlas.h"
#include "Hud/SpielerAnzeige.h"
#include "Inhalte/GrafikVerwaltung.h"
#include "SpielAtlas.h"
#include "Zeichnen/WurmRenderer.h"
#include "Zeichnen/WurmSegment.h"
#include "Zeichnen/ZeichenDurchgang.h"

namespace Spiel
{
void SpielerAnzeige::ZeichneBogen(const TVektor& zentrum, const TVektor& skalierung, uint32_t grafik,
                                  const TAlphaFarbe& farbe, float radius, float dicke, float start, float breite,
                                  float anteil)
{
    const Quarn_GfxAtlas::Eintrag* e = SpielAtlas ? SpielAtlas->GetEintrag(grafik) : nullptr;
    Logik::WurmRenderer* renderer = Logik::gGrafikVerwaltung ? Logik::gGrafikVerwaltung->wurmRenderer.get() : nullptr;
    if (!e || !renderer)
        return;
    // A pass whose world units are screen pixels: zoom 1/64 with the view's corner at the screen's.
    Logik::ZeichenDurchgang d(1.0f / Logik::ZeichenDurchgang::PixelProTile, Logik::ZeichenDurchgang::FARBE,
                              TVektor(0.0f, 0.0f, 0.0f));
    d.linksOben = TVektor(0.0f, 0.0f, 0.0f);
    auto Punkt = [&](float winkel, float r) {
        return TVektor(zentrum.x + std::cos(winkel) * r * skalierung.x, zentrum.y + std::sin(winkel) * r * skalierung.y,
                       0.0f);
    };
    constexpr int Stuecke = 40;
    for (int i = 0; i < Stuecke; ++i)
    {
        const float f0 = float(i) / float(Stuecke);
        if (!(f0 < anteil))
            break;
        const float f1 = std::min(float(i + 1) / float(Stuecke), anteil);
        const float a0 = start + breite * f0, a1 = start + breite * f1;
        // Corners 0 and 1 along the inner edge (the picture's width), 2 and 3 along the outer one.
        Logik::WurmSegment s;
        s.ecken[0].position = Punkt(a0, radius);
        s.ecken[1].position = Punkt(a1, radius);
        s.ecken[2].position = Punkt(a0, radius + dicke);
        s.ecken[3].position = Punkt(a1, radius + dicke);
        for (Logik::WurmSegment::Ecke& ecke : s.ecken)
            ecke.farbe = farbe;
        const float quelle[4] = {float(e->x) + float(e->breite) * f0, float(e->y), float(e->breite) * (f1 - f0),
                                 float(e->hoehe)};
        renderer->AddSegment(d, SpielAtlas, quelle, s);
    }
}
}
