// MenuAnimation.cpp -- focus flicker, strip tiling, page visibility, GUI opacity and the idle glow.
#include "Menus/MenuAnimation.h"

#include <algorithm>
#include <cmath>

#include "GuiOberflaeche.h"

namespace Spiel::MenuAnimation
{
namespace
{
constexpr float Pi = 3.14159265f;
constexpr float StandardWechselDauer = 0.2f;

// The elapsed share of dauer, held within 0 to 1, so a time still ahead counts as 0. dauer must be
// greater than 0.
float Anteil(TZeit jetzt, TZeit seit, float dauer) { return std::clamp((jetzt - seit).Sekunden() / dauer, 0.0f, 1.0f); }
}

float Hervorhebung(TZeit jetzt, TZeit gewonnen, TZeit verloren, bool an, float dauer)
{
    const float l = Anteil(jetzt, gewonnen, dauer);
    // The cosine term dips ever less as l grows: s is 0 at the start, 1 at l = 0.125, 0.25 at l =
    // 0.25, 0.5 at l = 0.5, and stays 1 from l = 1.
    const float s = 1.0f - (1.0f - l) * std::abs(std::cos(4.0f * Pi * l));
    if (an)
        return s;
    const float u = Anteil(jetzt, verloren, dauer);
    // At the moment of loss u is 0 and both factors are 1, so the fade starts from the strength
    // reached and does not jump.
    return s * std::abs(std::cos(4.0f * Pi * u)) * (1.0f - u);
}

float SanfteHervorhebung(TZeit jetzt, TZeit gewonnen, TZeit verloren, bool an)
{
    const float l = Anteil(jetzt, gewonnen, 0.3f);
    return an ? l : l * (1.0f - Anteil(jetzt, verloren, 0.3f));
}

Teilung TeileLeiste(float laenge, float a, float m, float e)
{
    Teilung t;
    // Adding 0.5 rounds to the nearest count. With laenge 100, caps of 10 and a middle of 30, 80 /
    // 30 + 0.5 gives 3 pieces; their natural 110 is then squeezed by 0.909. Below one piece only
    // the caps are stretched.
    const float rest = m > 0.0f ? (laenge - a - e) / m + 0.5f : 0.0f;
    t.mitte = rest >= 1.0f ? int(rest) : 0;
    const float natuerlich = a + float(t.mitte) * m + e;
    t.faktor = natuerlich > 0.0f ? laenge / natuerlich : 0.0f;
    return t;
}

float WechselDauer(const Gui::Basis& element) { return element.GetThemaWert("wechselDauer", StandardWechselDauer); }

float Sichtbarkeit(const Gui::Basis& element, TZeit jetzt)
{
    const float d = WechselDauer(element);
    TZeit gezeigt = element.zeigZeit;
    // The nearest hidden element on the way up decides at once; if none is hidden, the latest show
    // time of the whole chain counts.
    for (const Gui::Basis* e = &element; e; e = e->vater)
    {
        if (!e->sichtbar)
        {
            const bool langeGenugGezeigt = (e->versteckZeit - e->zeigZeit).Sekunden() >= d;
            return langeGenugGezeigt && (jetzt - e->versteckZeit).Sekunden() < d ? 1.0f : 0.0f;
        }
        gezeigt = std::max(gezeigt, e->zeigZeit);
    }
    return (jetzt - gezeigt).Sekunden() >= d ? 1.0f : 0.0f;
}

float Deckkraft(const Gui::Oberflaeche& oberflaeche, TZeit jetzt)
{
    const float d = WechselDauer(oberflaeche);
    // -1 marks that no page of that kind was seen. With d = 0.2, a page shown 0.3 s ago gives ein
    // 0.5, since the first 0.2 s are left to the fade-out.
    float ein = -1.0f, aus = -1.0f;
    for (const Gui::Basis* seite : oberflaeche.GetKinder())
    {
        if (seite->sichtbar)
            ein = std::max(ein, std::clamp(((jetzt - seite->zeigZeit).Sekunden() - d) / d, 0.0f, 1.0f));
        else
            aus = std::max(aus, Anteil(jetzt, seite->versteckZeit, d));
    }
    return std::max(std::max(ein, 0.0f), aus >= 0.0f ? 1.0f - aus : 0.0f);
}

float GlanzStaerke(float g)
{
    // Both g = 1.5 and g = 3.25 give half strength, 10; from 3.5 on the strength is 0.
    const float e = g < 3.0f ? g / 3.0f : 1.0f - 2.0f * (g - 3.0f);
    return 20.0f * std::max(e, 0.0f);
}

GlanzParameter Glanz(float g, float t, float m)
{
    g = std::max(g, 0.0f);
    const float k = GlanzStaerke(g);
    const float phi = std::fmod(2.0f * t, 2.0f * Pi);
    GlanzParameter p;
    p.x = (0.2f * std::sin(phi) + 1.0f) * k;
    p.y = 0.3f * k * std::sin(phi + Pi / 4.0f);
    // beta runs from 0 at g = 2.7 to Pi at g = 3.9, so the opacity dips to about 0.8 m at g = 3.3.
    // The small addend keeps the root's argument positive where the sine of the rounded Pi falls
    // just below 0.
    const float beta = std::clamp(g * 5.0f * Pi / 6.0f - 9.0f * Pi / 4.0f, 0.0f, Pi);
    p.deckkraft = (1.0f - 0.2f * std::sqrt(std::sin(beta) + 0.00001f)) * m;
    return p;
}

TZeit NaechsterGlanz(TZeit ab, uint32_t zufall)
{
    return ab + TZeit::AusSekunden(13.0f + 9.0f * float(zufall) / 32767.0f);
}
}
