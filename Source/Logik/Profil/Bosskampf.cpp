// Bosskampf.cpp -- a boss fight watched for honour: player 1's ammunition marks and the two awards at its end.
#include "Profil/Bosskampf.h"

#include "Objekte/SpielerObjekt.h"
#include "Profil/BosskampfEhre.h"
#include "Profil/Errungenschaft.h"
#include "Waffen/BasisWaffe.h"
#include "Welt/Welt.h"

namespace Logik
{
namespace
{
// The ammunition of player 1's weapon in that slot; null player or weapon: none.
const SpielerObjekt* Spieler1(const Welt& welt) { return dynamic_cast<const SpielerObjekt*>(welt.spieler[0]); }

uint32_t Munition(const SpielerObjekt& spieler, unsigned waffe)
{
    const BasisWaffe* w = spieler.GetWaffe(waffe);
    return w ? w->Muni : 0;
}
}

void SetBosskampfModus(Welt& welt, bool an)
{
    BosskampfEhre& ehre = welt.ehre;
    if (an == ehre.aktiv)
        return;
    ehre.aktiv = an;
    const SpielerObjekt* spieler = Spieler1(welt);
    if (!spieler)
    {
        // Whatever player 1 does later, a fight he did not start with awards nothing.
        if (an)
            ehre.munitionsMarke.fill(BosskampfEhre::Gesunken);
        return;
    }
    if (an)
    {
        ehre.start = welt.zeit.jetzt;
        for (unsigned i = 0; i < ehre.munitionsMarke.size(); ++i)
            ehre.munitionsMarke[i] = Munition(*spieler, i);
        return;
    }
    if (welt.GetPunkteZaehler(0).letzterSchaden.ticks < ehre.start.ticks)
        GibErrungenschaft("skill02");
    bool nichtsVerschossen = true;
    for (unsigned i = 0; i < ehre.munitionsMarke.size(); ++i)
        nichtsVerschossen = nichtsVerschossen && Munition(*spieler, i) >= ehre.munitionsMarke[i];
    if (nichtsVerschossen)
        GibErrungenschaft("skill03");
}

void BewegeBosskampfEhre(Welt& welt)
{
    BosskampfEhre& ehre = welt.ehre;
    const SpielerObjekt* spieler = ehre.aktiv ? Spieler1(welt) : nullptr;
    if (!spieler)
        return;
    for (unsigned i = 0; i < ehre.munitionsMarke.size(); ++i)
    {
        const uint32_t a = Munition(*spieler, i);
        ehre.munitionsMarke[i] = a < ehre.munitionsMarke[i] ? BosskampfEhre::Gesunken : a;
    }
}

}
