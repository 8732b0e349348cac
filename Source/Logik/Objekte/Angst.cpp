// Angst.cpp -- the fear cone, its falloff and the sight test toward the source.
#include "Objekte/Angst.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Kern/Zufall.h"
#include "Objekte/MonsterObjekt.h"
#include "Welt/Welt.h"

namespace Logik
{
// Spreads fear by passing the creatures around the source through ever costlier tests: distance,
// then cone, then a traced line of sight. The timer moves on before the search, so a call that
// finds nobody still uses up its interval. What remains reaches the creature through AddFurcht.
void VerbreiteAngst(Welt* welt, TZeit& zeitgeber, float menge, const TVektor& quelle, float radius, int32_t skipId,
                    float aussenWinkel, float innenWinkel, float azimut, float neigung)
{
    if (!welt || !(zeitgeber < welt->zeit.jetzt))
        return;
    zeitgeber = welt->zeit.jetzt + TZeit::AusSekunden(0.15f + 0.1f * ZufallXY(0.0f, 1.0f));

    const TVektor achse(std::sin(neigung) * std::cos(azimut), std::sin(neigung) * std::sin(azimut), -std::cos(neigung));
    const float c1 = std::cos(aussenWinkel), c2 = std::cos(innenWinkel);
    // The lower bound avoids dividing by zero when both angles are equal; the cone then has a
    // nearly hard edge.
    const float q = 1.0f / std::max(c2 - c1, 0.0001f);

    std::vector<MonsterObjekt*> monster;
    welt->SammleMonsterImKreis(radius, monster, quelle, 0, Objekt_IstLebendig);
    for (MonsterObjekt* m : monster)
    {
        const TVektor d = m->GetPosition() - quelle;
        const float l2 = d.LaengeQuad();
        // A creature on the source has no direction away from it.
        if (l2 <= 1e-7f || m->GetId() == skipId)
            continue;
        const float l = std::sqrt(l2);
        const TVektor n = d * (1.0f / l);
        const float u = std::clamp((n * achse - c1) * q, 0.0f, 1.0f) * menge;
        if (u == 0.0f)
            continue;

        const TVektor start = quelle + n * 0.3f;
        TVektor w = m->GetPosition() - start;
        float grenze = 20.0f;
        // Limits the ray, which starts at the creature: source height 2 and distance 10 test only
        // the nearest 5 units.
        if (quelle.z > 0.0f)
            grenze = std::min(l / quelle.z, 20.0f);
        const float wl = w.Laenge();
        if (wl > grenze)
            w *= grenze / wl;
        Treffer treffer;
        welt->TesteStrecke(treffer, m->GetPosition(), w * -1.0f, Sicht, 0xFFFFFFFFu, m->GetId(), skipId);
        if (treffer.anteil < 1.0f)
            continue;
        // The third component is the capped amount: u = 1 gives 0.25 at distance 4.
        m->AddFurcht(TVektor(d.x * u / l2, d.y * u / l2, std::min(u / l, 1.0f)));
    }
}
}
