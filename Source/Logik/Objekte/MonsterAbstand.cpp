// MonsterAbstand.cpp -- the crowd-separation push and its random refresh times.
#include "Objekte/MonsterAbstand.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Kern/Zufall.h"
#include "Objekte/MonsterObjekt.h"
#include "Welt/Welt.h"

namespace Logik
{
// Keeps a push that Bewege rebuilds from zero at each refresh, out of the living creatures of the
// same team nearby, and leaves unchanged in between. The constructor sets the first refresh, and
// each run sets the next.
MonsterAbstand::MonsterAbstand(MonsterObjekt* besitzer) : besitzer(besitzer)
{
    if (Welt* welt = besitzer->GetWelt())
        naechsterLauf = welt->zeit.jetzt + TZeit::AusSekunden(0.14f + 0.12f * ZufallXY(0.0f, 1.0f));
}

void MonsterAbstand::Bewege()
{
    Welt* welt = besitzer->GetWelt();
    if (!welt || welt->zeit.jetzt < naechsterLauf)
        return;
    naechsterLauf = welt->zeit.jetzt + TZeit::AusSekunden(0.1f + 0.2f * ZufallXY(0.0f, 1.0f));
    schub = TVektor(0.0f, 0.0f, 0.0f);
    std::vector<MonsterObjekt*> nachbarn;
    welt->SammleMonsterImKreis(2.0f, nachbarn, besitzer->GetPosition(), 0xFFFFFFFFu, Objekt_IstLebendig);
    for (const MonsterObjekt* m : nachbarn)
    {
        if (m == besitzer || m->team != besitzer->team)
            continue;
        const TVektor d = m->GetPosition() - besitzer->GetPosition();
        const float r = m->LaufKollRadius + besitzer->LaufKollRadius;
        const float d2 = d.LaengeQuad();
        // Creatures at almost the same spot give no direction, and the lower bound keeps the
        // division below away from zero.
        if (d2 <= r * r && d2 > 0.0001f)
        {
            const float laenge = std::sqrt(d2);
            // With r 1 and a neighbour 0.6 away along x, the factor 0.4 / 0.6 makes the push 0.4
            // long.
            schub -= d * (std::max(r - laenge, 0.0f) / laenge);
        }
    }
}
}
