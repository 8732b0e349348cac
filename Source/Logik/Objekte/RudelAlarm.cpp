// RudelAlarm.cpp -- waking the pack members that see their hostile comrade.
#include "Objekte/RudelAlarm.h"

#include <cstring>
#include <vector>

#include "Kern/Zufall.h"
#include "Objekte/MonsterObjekt.h"
#include "Objekte/ObjekteHelfer.h"
#include "Welt/Welt.h"

namespace Logik
{
bool IstBoss(const MonsterObjekt* monster)
{
    const char* klasse = ObjekteHelfer::GetKlassenName(monster);
    return klasse && std::strncmp(klasse, "Boss", 4) == 0;
}

void RudelAlarm::Bewege(unsigned feindId)
{
    Welt* welt = besitzer->GetWelt();
    if (!welt || feindId == 0xFFFFFFFFu)
        return;
    const TZeit jetzt = welt->zeit.jetzt;
    if (naechsterLauf.ticks == 0)
        naechsterLauf = jetzt + TZeit::AusSekunden(0.4f + 0.4f * ZufallXY(0.0f, 1.0f));
    if (jetzt < naechsterLauf)
        return;
    naechsterLauf = jetzt + TZeit::AusSekunden(0.25f + 0.5f * ZufallXY(0.0f, 1.0f));
    std::vector<MonsterObjekt*> rudel;
    const TVektor& p = besitzer->GetPosition();
    welt->SammleMonsterImKreis(besitzer->LaufKollRadius + 2.0f, rudel, p, 0xFFFFFFFFu, Objekt_IstLebendig);
    for (MonsterObjekt* m : rudel)
    {
        if (m == besitzer || m->team != besitzer->team || m->IstAggressiv() || IstBoss(m))
            continue;
        Treffer treffer;
        welt->TesteStrecke(treffer, p, m->GetPosition() - p, Sicht, besitzer->team, besitzer->GetId(), m->GetId());
        // An earlier wake-up may have changed the world; the member is asked again only while it is calm.
        if (treffer.anteil >= 1.0f)
            m->SetAggressiv(feindId);
    }
}
}
