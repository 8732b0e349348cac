// MenschObjektBewegung.cpp -- the human's update: the running order and the planner of modes 1 and 2.
#include <algorithm>
#include <cmath>
#include <vector>

#include "Inhalte/AnimSequenz.h"
#include "Kern/Zufall.h"
#include "Kreaturen/KreaturHilfe.h"
#include "Kreaturen/MenschObjekt.h"
#include "Objekte/DefWerte.h"
#include "Objekte/ObjektDef.h"
#include "Welt/Welt.h"

namespace Logik
{
using namespace Kreatur;

namespace
{
// Starts the sequence looping unless it already plays.
void Zeige(AnimZustand& anim, const AnimSequenz* sequenz)
{
    // Called on every update, so the check keeps a loop that already runs from being set again.
    if (anim.sequenz != sequenz)
        anim.SetAnim(sequenz, AnimZustand::SCHLEIFE);
}
}

// The running order comes before the planner, so an order that ends in this update can be followed
// by a new one at once. The order comes before the damping and the move as well, so what it adds
// to Tempo already counts in this step.
bool MenschObjekt::Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht)
{
    if (!MonsterObjekt::Bewege(delta, ansicht))
        return false;
    if (Gesundheit <= 0.0f)
        return false;
    const float s = delta.Sekunden();
    const TZeit jetzt = Jetzt(welt);
    WirkeTileEffekte(true);
    anim.Bewege(delta);
    switch (aktion)
    {
    case IDLE:
        if (Laenge(Tempo) < 0.3f)
            Zeige(anim, Sequenz(def, "stehen"));
        break;
    case ANIMATION: SpieleAnimation(); break;
    case GEHEN: Gehe(s); break;
    case ZIELEN: Ziele(s, jetzt); break;
    case FEUERN: Feuere(s, jetzt); break;
    default: break;
    }
    // Animation, aiming and firing run to their end undisturbed. A walk may be replaced once
    // befehlsZeit has passed, which lets the human follow a leader who keeps moving.
    if (modus != FERNGESTEUERT && (aktion == IDLE || (aktion == GEHEN && jetzt > befehlsZeit)))
        Plane(jetzt);
    // The power makes the damping independent of the step length: 60 % of the speed is left after
    // 0.1 s, whether that was one step or two of 0.05 s.
    Tempo *= std::pow(0.6f, 10.0f * s);
    Aktivitaet = std::max(Aktivitaet, Laenge(Tempo));
    BewegeMitKollision(delta, true, false);
    SetPosition(position + Tempo * s);
    PruefeEndlich(*this);
    return true;
}

void MenschObjekt::SpieleAnimation()
{
    // Still playing; a sequence without frames has ended at once.
    if (anim.sequenz && !anim.sequenz->frames.empty())
        return;
    // With wiederholungen at 2 when the running play ends, the sequence is started twice more. The
    // end after that leads to the standing loop and closes the order.
    if (wiederholungen > 0)
    {
        anim.SetAnim(skriptAnim, AnimZustand::EINMAL);
        --wiederholungen;
        return;
    }
    anim.SetAnim(Sequenz(def, "stehen"), AnimZustand::SCHLEIFE);
    BeendeBefehl();
}

// The path is used up from the back: the last element is the next point, and it is removed once it
// lies within LaufKollRadius. Removing the final one ends the order.
void MenschObjekt::Gehe(float s)
{
    if (!weg.IstGueltig())
        return;
    const TVektor d = weg.punkte.back() - position;
    if (Laenge(d) > LaufKollRadius)
    {
        // Pushes along the direction it faces, and only while the angle DreheZu returns is under
        // 0.5 rad, about 29 degrees. At a larger one it just turns while its speed fades.
        if (std::fabs(DreheZu(std::atan2(d.y, d.x), Wert(def, "rotTempo"), s)) < 0.5f)
            Tempo += TVektor(std::cos(winkel), std::sin(winkel), 0.0f) * (Wert(def, "laufTempo") * s);
        Zeige(anim, Sequenz(def, Laenge(Tempo) > 0.1f ? "laufen" : "stehen"));
        return;
    }
    weg.punkte.pop_back();
    if (!weg.punkte.empty())
        return;
    anim.SpieleDanach(Sequenz(def, "stehen"));
    BeendeBefehl();
}

// Unlike Gehe, this pushes straight toward the point whatever the facing, so the human can walk
// sideways while it aims. Using up the path does not end the order.
void MenschObjekt::FolgeWeg(float abstand, float s)
{
    if (!weg.IstGueltig())
        return;
    const TVektor d = weg.punkte.back() - position;
    if (Laenge(d) > abstand)
        Tempo += Einheit2(d) * (Wert(def, "laufTempo") * s);
    else
        weg.punkte.pop_back();
}

void MenschObjekt::Ziele(float s, TZeit jetzt)
{
    FolgeWeg(0.3f, s);
    anim.SpieleDanach(Sequenz(def, Laenge(Tempo) > 0.1f ? "laufen_waffe" : "stehen_waffe"));
    const TVektor zuZiel = zielPunkt - position;
    const float r = DreheZu(std::atan2(zuZiel.y, zuZiel.x), Wert(def, "rotTempo"), s);
    // The nearer the target, the coarser the aim may be.
    const float abstand = Laenge(zuZiel);
    // At distance 5 the angle must be under 0.1 rad, at distance 1 under 0.5 rad. Distance 0 skips
    // the test and with it the division; an angle that is not a number keeps it aiming.
    if (abstand > 0.0f && !(std::fabs(r) < 0.5f / abstand))
        return;
    aktion = FEUERN;
    // Gedrueckt is passed just here, once per order; Feuere goes on with Gehalten alone. The
    // weapon must exist by now.
    waffe->Bewege(this, &zuZiel, BasisWaffe::Gedrueckt | BasisWaffe::Gehalten);
    anim.SetAnim(Sequenz(def, "schuss"), AnimZustand::HALTEN);
    // From here on befehlsZeit is the end of the firing, drawn anew for each order.
    befehlsZeit = jetzt + TZeit::AusSekunden(ZufallXY(Wert(def, "minSchussAbstand"), Wert(def, "maxSchussAbstand")));
}

void MenschObjekt::Feuere(float s, TZeit jetzt)
{
    FolgeWeg(LaufKollRadius, s);
    const TVektor zuZiel = zielPunkt - position;
    DreheZu(std::atan2(zuZiel.y, zuZiel.x), Wert(def, "rotTempo"), s);
    waffe->Bewege(this, &zuZiel, BasisWaffe::Gehalten);
    if (jetzt >= befehlsZeit)
        BeendeBefehl();
}

void MenschObjekt::Plane(TZeit jetzt)
{
    if (!welt)
        return;
    TVektor versatz(0, 0, 0);
    // Ids above the range of int, KeinChef among them, count as no leader.
    const BasisObjekt* chef = chefId <= 0x7FFFFFFFu ? welt->GetObjekt(int(chefId)) : nullptr;
    if (chef)
    {
        const TVektor zumChef = chef->GetPosition() - position;
        const float l = Laenge(zumChef);
        const float folgen = Wert(def, "folgeAbstand", 1.0f);
        // With the leader 5 away and a following distance of 1, versatz becomes 4/5 of the way,
        // which ends 1 short of the leader.
        if (l > folgen)
            versatz = zumChef * ((l - folgen) / l);
    }
    std::vector<MonsterObjekt*> nahe;
    // Searches around the place it wants to reach, not around itself, and for friend and foe
    // alike, because both can push the goal away.
    welt->SammleMonsterImKreis(6.0f, nahe, position + versatz, KeinTeam, Objekt_IstLebendig);
    const MonsterObjekt* ziel = nullptr;
    float naechster = 100000.0f;
    for (const MonsterObjekt* m : nahe)
    {
        if (m == this || uint32_t(m->GetId()) == chefId)
            continue;
        // The distance serves both the choice of the nearest enemy and the push. At r = 0.3 the
        // factor is -1/3, which shifts the goal by 0.1, half of the missing 0.2.
        const TVektor d = m->GetPosition() - position;
        const float r = Laenge(d);
        if (welt->IstVerfeindet(team, m->team))
        {
            // A hostile creature out of sight is passed over altogether, for the push too.
            if (!FreieSicht(*welt, position, m->GetPosition(), team, id, m->GetId()))
                continue;
            if (r < naechster)
            {
                ziel = m;
                naechster = r;
            }
        }
        // Moves the goal away from what stands too close, by half the overlap.
        if (r < 0.5f && r > 0.0f)
            versatz += d * ((r - 0.5f) * 0.5f / r);
    }
    // A target takes precedence, and versatz goes along as the way to walk, so it keeps following
    // while it shoots. Without a target, a way of 0.3 or less is not worth an order.
    if (modus == MITKAEMPFEND && ziel)
        SchiesseAuf(ziel->GetPosition(), versatz, "");
    else if (Laenge(versatz) > 0.3f)
    {
        GeheZu(position + versatz, "");
        // Gives the walk one second before Bewege lets the planner replace it.
        befehlsZeit = jetzt + TZeit::AusSekunden(1.0f);
    }
}
}
