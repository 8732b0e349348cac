// ImpObjektBewegung.cpp -- the imp's update: idle paths and search, fleeing, and the fight at a distance.
#include <algorithm>
#include <cmath>

#include "Geschosse/FeuerballSchussObjekt.h"
#include "Kern/Zufall.h"
#include "Kreaturen/ImpObjekt.h"
#include "Kreaturen/KreaturHilfe.h"
#include "Objekte/DefWerte.h"
#include "Objekte/ObjektDef.h"
#include "Welt/Welt.h"

namespace Logik
{
using namespace Kreatur;

// Runs one update of the imp: the base update first, then sound and fear, then one method for the
// current state, and last the movement. The state methods do not move the imp; they turn it and
// add to Tempo, which Bewege then damps, passes through the collision step and applies to the
// position. Idle finds an enemy and switches to ANGRIFF, Greife falls back to IDLE when the enemy
// is gone or dead, and strong fear interrupts both. The path in weg is shared by idle walking and
// by the chase of an unseen enemy.
bool ImpObjekt::Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht)
{
    if (!MonsterObjekt::Bewege(delta, ansicht))
        return false;
    if (zustand == TOT)
        return false;
    const float s = delta.Sekunden();
    const TZeit jetzt = Jetzt(welt);
    if (jetzt > naechsterIdleSound)
    {
        // The pause is 7 to 13 seconds; a roll of 0.5 gives 10.
        naechsterIdleSound = jetzt + TZeit::AusSekunden(7.0f + 6.0f * ZufallXY(0.0f, 1.0f));
        SpieleSound("imp_idle1.ogg", 2, 1.0f);
    }
    // Flight starts above 1 but ends in Fliehe only below 0.5, so the state does not flicker
    // around one limit. Without new fear, the decay below takes about 0.58 seconds to get from 1
    // to 0.5.
    if (zustand != FLUCHT && Furcht.z > 1.0f)
    {
        zustand = FLUCHT;
        SpieleSound("imp_treffer.ogg", 1, 1.0f);
    }
    WirkeTileEffekte(false);
    // This must run before the state methods, since FolgeWeg and Greife read abstand.schub.
    abstand.Bewege();
    switch (zustand)
    {
    case IDLE: Idle(s, jetzt); break;
    case FLUCHT: Fliehe(s); break;
    case ANGRIFF: Greife(s, jetzt); break;
    default: break;
    }
    if (zustand == TOT)
        return false;
    // The exponent holds the time step, so the damping does not depend on the frame rate: 0.1
    // seconds halve the speed, and so do two steps of 0.05.
    Tempo *= std::pow(0.5f, 10.0f * s);
    Furcht *= std::pow(0.3f, s);
    BewegeMitKollision(delta, false, false);
    SetPosition(position + Tempo * s);
    Aktivitaet = std::max(Aktivitaet, 0.4f * Laenge(Tempo));
    anim.Bewege(delta);
    PruefeEndlich(*this);
    return true;
}

void ImpObjekt::Vorwaerts(float tempo, float s)
{
    // The push follows the facing and not the target, which is why callers test the angle first. A
    // negative tempo walks backwards without turning, as Greife does when too close.
    Tempo.x += s * tempo * std::cos(winkel);
    Tempo.y += s * tempo * std::sin(winkel);
}

bool ImpObjekt::FolgeWeg(float s)
{
    bool gelaufen = false;
    if (weg.IstGueltig())
    {
        // The path is stored in reverse: back() is the next point and front() the destination, so
        // a reached point is simply popped off the end.
        const TVektor zu = weg.punkte.back() - position;
        // The crowd push is scaled by the distance so that it bends the way by the same angle near
        // and far: a schub of (0, 0.5) turns (4, 0) into (4, 2) and (8, 0) into (8, 4).
        const TVektor lenk = zu + abstand.schub * Laenge(zu);
        if (Laenge(lenk) > 0.5f)
        {
            const float r = DreheZu(std::atan2(lenk.y, lenk.x), Wert(def, "rotTempo"), s);
            // Beyond 0.5 radians, about 29 degrees, the imp turns on the spot instead of walking
            // off in the wrong direction.
            if (std::fabs(r) < 0.5f)
            {
                Vorwaerts(Wert(def, "laufTempo"), s);
                gelaufen = true;
            }
        }
        else
            weg.punkte.pop_back();
    }
    anim.SpieleDanach(Sequenz(def, gelaufen ? "laufen" : "stehen"));
    return gelaufen;
}

void ImpObjekt::Idle(float s, TZeit jetzt)
{
    if (idleZentrum.x < 0.0f)
        idleZentrum = position;
    if (jetzt > naechsteWanderung)
    {
        naechsteWanderung = jetzt + TZeit::AusSekunden(4.0f + 3.0f * ZufallXY(0.0f, 1.0f));
        const float r = Wert(def, "idleRadius");
        const float u = ZufallM11();
        const float v = ZufallM11();
        if (welt)
            weg = welt->wegenetz.FindeWeg(
                position, TVektor(idleZentrum.x + r * u, idleZentrum.y + r * v, idleZentrum.z), LaufKollRadius, false);
    }
    FolgeWeg(s);
    // With AufFeindsuche off, the time is not moved on, so once it has passed, the search runs on
    // the first idle update after the flag is set.
    if (!(jetzt > suchOderSichtZeit) || !AufFeindsuche)
        return;
    suchOderSichtZeit = jetzt + ZufallsDauer(0.7f, 1.3f);
    Suche suche;
    suche.radius = Wert(def, "suchRadius");
    suche.gewicht = [this](const MonsterObjekt&, const TVektor& d) { return Drehgewicht(winkel, d, 0.5f); };
    if (MonsterObjekt* gefunden = SucheFeind(*this, suche))
    {
        feind.Setze(gefunden);
        zustand = ANGRIFF;
        // The first sight test runs at once.
        suchOderSichtZeit = TZeit();
        SpieleSound("imp_idle1.ogg", 2, 1.0f);
    }
}

void ImpObjekt::Fliehe(float s)
{
    const float r = DreheZu(std::atan2(Furcht.y, Furcht.x), Wert(def, "rotTempo"), s);
    if (std::fabs(r) < 0.5f)
        Vorwaerts(1.5f * Wert(def, "laufTempo"), s);
    anim.SpieleDanach(Sequenz(def, "laufen"));
    if (Furcht.z < 0.5f)
    {
        zustand = feind.IstGesetzt() ? ANGRIFF : IDLE;
        // The old path began somewhere else. With no points left, Greife plans a new one when it
        // needs it, and Idle waits for its next wandering.
        weg = Weg();
        weg.zustand = 1;
    }
}

void ImpObjekt::Greife(float s, TZeit jetzt)
{
    MonsterObjekt* f = feind.HoleMonster(welt);
    if (!f || f->Gesundheit <= 0.0f)
    {
        zustand = IDLE;
        suchOderSichtZeit = jetzt + TZeit::AusSekunden(0.5f * ZufallXY(0.0f, 1.0f));
        return;
    }
    if (jetzt >= suchOderSichtZeit)
    {
        // Sight is tested only every 0.2 to 0.3 seconds; siehtFeind carries the answer through the
        // updates in between.
        suchOderSichtZeit = jetzt + ZufallsDauer(0.2f, 0.3f);
        siehtFeind = FreieSicht(*welt, position, f->GetPosition(), team, f->GetId(), id);
    }
    rudel.Bewege(unsigned(f->GetId()));
    if (!siehtFeind)
    {
        const TVektor& ziel = f->GetPosition();
        // A new path is planned only when the enemy is more than 1 unit from the old destination.
        // An offset of (0.6, 0.7) gives 0.85 and keeps the path, (0.8, 0.8) gives 1.28 and
        // replaces it.
        if (weg.punkte.empty() || (weg.punkte.front() - ziel).LaengeQuad() > 1.0f)
            weg = welt->wegenetz.FindeWeg(position, ziel, LaufKollRadius, false);
        FolgeWeg(s);
        return;
    }
    const TVektor zu = f->GetPosition() - position;
    const TVektor lenk = zu + abstand.schub * Laenge(zu);
    const float r = DreheZu(std::atan2(lenk.y, lenk.x), Wert(def, "rotTempo"), s);
    bool gelaufen = false;
    if (std::fabs(r) < 0.5f)
    {
        const float l = Laenge(lenk);
        // Between rueckAbstand and haltAbstand the imp stands still; without that band it would
        // step back and forth around one distance.
        if (l > Wert(def, "haltAbstand"))
        {
            Vorwaerts(Wert(def, "laufTempo"), s);
            gelaufen = true;
        }
        else if (l < Wert(def, "rueckAbstand"))
        {
            Vorwaerts(-Wert(def, "rueckTempo"), s);
            gelaufen = true;
        }
    }
    // Shooting needs a closer aim than walking, 0.2 instead of 0.5 radians, because the shot
    // leaves along winkel and not toward the enemy.
    if (std::fabs(r) < 0.2f && jetzt - letzterSchuss > Dauer(def, "schussAbstand"))
    {
        letzterSchuss = jetzt;
        const float k = ZufallXY(0.9f, 1.1f);
        const float streuung = Wert(def, "schussStreu") * ZufallM11();
        const float a = winkel + streuung;
        new FeuerballSchussObjekt(welt, position, TVektor(std::cos(a), std::sin(a), 0.0f) * (k * Wert(def, "schussTempo")),
                                  10.0f);
        SpieleSoundEffekt(21);
        MachAktivitaet(10.0f);
        SpieleEinmal(anim, Sequenz(def, "schuss"));
    }
    anim.SpieleDanach(Sequenz(def, gelaufen ? "laufen" : "stehen"));
}
}
