// WaffeSchrotflinte.cpp -- the shotgun's shells: the pellet fan, penetration and the shell's timing.
#include "Waffen/WaffeSchrotflinte.h"

#include <cmath>

#include "Kern/Zufall.h"
#include "Objekte/DefWerte.h"
#include "Objekte/EffektNachName.h"
#include "Objekte/MonsterObjekt.h"
#include "Waffen/SchiesseStrahl.h"
#include "Welt/Welt.h"

namespace Logik
{
namespace
{
// Sound-table slot of "shotgun.ogg".
constexpr int ShotgunSlot = 4;
}

// Fires a fan of hitscan pellets per shell. Bewege checks readiness and trigger, has Feuere shoot,
// then sets both shell times and takes one round. Feuere spreads the pellets around the aim and
// rolls angle, reach and damage for each; one that hits a creature may be traced a second time
// from beyond the hit, weakened by "durchdringung".
void WaffeSchrotflinte::Bewege(MonsterObjekt* traeger, const TVektor* ziel, uint32_t flags)
{
    BasisWaffe::Bewege(traeger, ziel, flags);
    if (!traeger || !KannSchiessen(traeger))
        return;
    if (!DrueckenOderHalten(traeger, flags, naechsteHuelse, naechsteHalteHuelse))
        return;
    const TZeit jetzt = Jetzt(traeger);
    Feuere(traeger, ziel);
    traeger->SpieleSoundEffekt(ShotgunSlot);
    const TZeit abstand = Zeit("schussAbstand");
    naechsteHuelse = jetzt + abstand;
    naechsteHalteHuelse = HalteZeit(jetzt, abstand);
    --Muni;
    traeger->MachAktivitaet(15.0f);
}

void WaffeSchrotflinte::Feuere(MonsterObjekt* traeger, const TVektor* ziel)
{
    Welt* welt = traeger->GetWelt();
    if (!welt)
        return;
    const TVektor m = GetMuendung(traeger);
    const float ziel0 = BegrenzeZielWinkel(traeger, ziel, m);
    StarteEffektNachName(welt->partikelWelt, "muendungsfeuer3", 1, m.x, m.y, traeger->GetWinkel(), traeger->GetTempo());
    StarteMuendungsLicht(2.0f, traeger, TFarbe(0.8f, 0.65f, 0.45f), 0.15f);

    SchusswegStil stil = StilAusDef(def);
    stil.effektIndex = 0;
    const float durch = Zahl("durchdringung");
    // Copied after effektIndex is set, so both parts of a pellet's path share it.
    SchusswegStil durchStil = stil;
    if (durch > 0.0f)
    {
        durchStil.schussFarbe.a *= durch;
        durchStil.zerrFarbe.a *= durch;
        // Opacity falls with the factor, size only with its root: 0.25 leaves a quarter of the
        // alpha but half the size.
        durchStil.schussGroesse *= std::sqrt(durch);
        durchStil.zerrGroesse *= std::sqrt(durch);
    }
    const float streuung = Zahl("streuung"), schubs = Zahl("schubsStaerke");
    const float schadenMin = Zahl("schadenMin"), schadenMax = Zahl("schadenMax");
    const uint32_t n = DefAnzahl(Zahl("anzSchuesse"));
    for (uint32_t i = 0; i < n; ++i)
    {
        // Each pellet has its own slot, with a roll that reaches half a slot into its neighbours.
        // For 5 pellets the first gets u from -0.1 to 0.3, so the fan can reach 1.2 times the
        // spread. A count of 0 never enters the loop and so never divides.
        const float u = (float(i) + 2.0f * ZufallXY(0.0f, 1.0f) - 0.5f) / float(n);
        const float winkel = ziel0 + (2.0f * u - 1.0f) * streuung;
        const float reichweite = 8.0f + 2.0f * ZufallXY(0.0f, 1.0f);
        const TVektor v(reichweite * std::cos(winkel), reichweite * std::sin(winkel), 0.0f);
        const float schaden = schadenMin + (schadenMax - schadenMin) * ZufallXY(0.0f, 1.0f);
        const Treffer r = SchiesseStrahl(traeger, m, v, schaden, schubs, -1, stil);
        MonsterObjekt* getroffen = r.anteil < 1.0f && r.objekt ? r.objekt->AlsMonster() : nullptr;
        if (!getroffen || !(durch > 0.0f))
            continue;
        // Once through the creature, leaving it out: a second creature behind it stops the pellet.
        TVektor s2 = m + v * r.anteil + v * (0.6f * getroffen->GetKollisionsRadius() / reichweite);
        s2.z = m.z;
        // The second trace starts 0.6 of the creature's radius past the hit and covers the reach
        // left over. With a reach of 10, a hit at 0.4 and a radius of 0.5 it starts 4.3 units from
        // the muzzle and runs 6 more.
        SchiesseStrahl(traeger, s2, v * (1.0f - r.anteil), schaden * durch, schubs * durch, getroffen->GetId(),
                       durchStil);
    }
}
}
