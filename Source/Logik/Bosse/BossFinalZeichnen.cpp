// BossFinalZeichnen.cpp -- the final boss drawn by its presence: solid, shimmering or as a distortion, with its arm.
#include <algorithm>
#include <cmath>

#include "Bosse/BossFinalObjekt.h"
#include "Grafik/Quarn_ZeichenAtlas.h"
#include "Inhalte/GrafikVerwaltung.h"
#include "Kreaturen/KreaturHilfe.h"
#include "Objekte/ObjektDef.h"
#include "Welt/Welt.h"
#include "Zeichnen/ZeichenDurchgang.h"

namespace Logik
{
// Draws the boss once per render pass with an opacity derived from praesenz, then lays the weapon
// arm over it. High presence shows it in the colour pass, low presence in the effect pass, and
// between them only normals and relief give it away. A pass in which the body has no opacity draws
// no arm either.
void BossFinalObjekt::Zeichne(ZeichenDurchgang& d)
{
    if (!Kreatur::IstImBild(*this, d) || !gGrafikVerwaltung || d.art < 0 || d.art > ZeichenDurchgang::EFFEKT)
        return;
    const float p = praesenz;
    float a = 1.0f;
    // Colour begins above a presence of 2/3, normals run from 0.2 to 0.7, relief is full from 0.5,
    // and the effect pass works below 1/3. At 0.5 this gives 0 for colour, 0.6 for normals and
    // nothing for the effect.
    switch (d.art)
    {
    case ZeichenDurchgang::FARBE: a = std::clamp(3.0f * p - 2.0f, 0.0f, 1.0f); break;
    case ZeichenDurchgang::NORMALE: a = std::clamp(2.0f * p - 0.4f, 0.0f, 1.0f); break;
    case ZeichenDurchgang::RELIEF: a = std::min(2.0f * p, 1.0f) * d.schattenFaktor; break;
    case ZeichenDurchgang::EFFEKT: a = 1.0f - 3.0f * p; break;
    default: break;
    }
    Quarn_ZeichenAtlas* atlas = d.art == ZeichenDurchgang::EFFEKT
                                    ? gGrafikVerwaltung->normalAtlas.get()
                                    : gGrafikVerwaltung->atlasNachDurchgang[size_t(d.art)];
    if (!atlas || a <= 0.0f)
        return;
    const int32_t g = koerper.GetGrafik();
    // Zero at both ends of the presence and 0.5 in the middle; there the three copies at a third
    // of the opacity stray furthest, by up to 0.25.
    const float h = 0.5f - std::fabs(p - 0.5f);
    if (h > 0.0f)
    {
        const float zeit = welt ? float(std::fmod(0.3 * double(welt->zeit.jetzt.Sekunden()), 6.283185307179586)) : 0.0f;
        for (int i = 0; i < 3; ++i)
        {
            const float phi = 1.972f * float(i) + 1.381f * float(d.art) + zeit;
            d.ZeichneGrafik(position.x + 0.5f * h * std::sin(5.626f * position.x + phi),
                            position.y + 0.5f * h * std::sin(7.394f * position.y + phi), *atlas, uint32_t(g),
                            TAlphaFarbe(1.0f, 1.0f, 1.0f, 0.333f * a), 0.0f, 0.0f, winkel);
        }
    }
    else
        d.ZeichneGrafik(position.x, position.y, *atlas, uint32_t(g), TAlphaFarbe(1.0f, 1.0f, 1.0f, a), 0.0f, 0.0f,
                        winkel);

    const float e = waffenAuszug;
    if (e <= 0.0f)
        return;
    const TVektor rel = def->GetVektor("waffe_relpos");
    TVektor arm(position.x + rel.x * std::cos(winkel) - rel.y * std::sin(winkel),
                position.y + rel.x * std::sin(winkel) + rel.y * std::cos(winkel), position.z + rel.z);
    if (zustand == DREHFEUER)
    {
        const float D = Kreatur::Dauer(def, "schussAbstand").Sekunden();
        float r = std::max((schuss - Kreatur::Jetzt(welt)).Sekunden(), 0.0f);
        if (r > D)
            r = 0.0f;
        // Recoil from the time left to the next shot: largest just after firing, then easing out
        // by the square. Halfway through the interval a quarter of "waffeSchussOff" remains.
        const float q = Kreatur::Teile(r, D);
        arm -= TVektor(std::cos(winkel), std::sin(winkel), 0.0f) * (Kreatur::Wert(def, "waffeSchussOff") * q * q);
    }
    waffe.Zeichne(d, arm, TAlphaFarbe(1.0f, 1.0f, 1.0f, e), winkel,
                  1.0f - (1.0f - e) * Kreatur::Wert(def, "waffe_anfskal"), e);
}
}
