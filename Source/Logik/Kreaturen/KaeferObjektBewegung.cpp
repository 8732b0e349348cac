// KaeferObjektBewegung.cpp -- the beetle's update: idle wandering and search, biting, circling and spitting.
#include <algorithm>
#include <cmath>

#include "Geschosse/FlammenwerferSchussObjekt.h"
#include "Kern/Zufall.h"
#include "Kreaturen/KaeferObjekt.h"
#include "Kreaturen/KreaturHilfe.h"
#include "Objekte/DefWerte.h"
#include "Objekte/ObjektDef.h"
#include "Welt/Welt.h"

namespace Logik
{
using namespace Kreatur;

// Runs one update of the beetle: base update, idle sound and tile effects, then the method for the
// current state, then damping, collision and the move. Idle, Beisse and Spucke only steer by
// adding to Tempo and turning, and Bewege applies the result once at the end. Idle leads into one
// of the two fights, and both fetch their enemy through HoleFeind, which also ends the fight. The
// field angriffsZeit changes meaning with the state: Beisse keeps the last bite in it, Spucke the
// next spit.
bool KaeferObjekt::Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht)
{
    if (!MonsterObjekt::Bewege(delta, ansicht))
        return false;
    if (zustand == TOT)
        return false;
    const float s = delta.Sekunden();
    const TZeit jetzt = Jetzt(welt);
    if (jetzt > naechsterIdleSound)
    {
        naechsterIdleSound = jetzt + TZeit::AusSekunden(7.0f + 6.0f * ZufallXY(0.0f, 1.0f));
        SpieleSound("kaefer_idle1.ogg", 2, 1.0f);
    }
    WirkeTileEffekte(false);
    switch (zustand)
    {
    case IDLE: Idle(s, jetzt); break;
    case BEISSEN: Beisse(s, jetzt); break;
    case SPUCKEN: Spucke(s, jetzt); break;
    default: break;
    }
    if (zustand == TOT)
        return false;
    // About 55 percent of the speed is left after each 0.1 seconds, however the time is split into
    // updates.
    Tempo *= std::pow(0.55f, 10.0f * s);
    Furcht *= std::pow(0.3f, s);
    BewegeMitKollision(delta, true, false);
    SetPosition(position + Tempo * s);
    Aktivitaet = std::max(Aktivitaet, 0.4f * Laenge(Tempo));
    anim.Bewege(delta);
    PruefeEndlich(*this);
    return true;
}

float KaeferObjekt::DreheNach(const TVektor& richtung, float s)
{
    return DreheZu(std::atan2(richtung.y, richtung.x), Wert(def, "rotTempo"), s);
}

// The push goes along richtung and not along the facing, so a beetle can walk one way while it
// looks another. Only the direction counts: a far point gives no stronger push than a near one.
void KaeferObjekt::Laufe(const TVektor& richtung, float s) { Tempo += Einheit2(richtung) * (s * Wert(def, "laufTempo")); }

MonsterObjekt* KaeferObjekt::HoleFeind(TZeit jetzt)
{
    MonsterObjekt* f = feind.HoleMonster(welt);
    // A dead enemy may still be found in the world, so its health is tested as well as the
    // reference.
    if (f && f->Gesundheit > 0.0f)
        return f;
    zustand = IDLE;
    naechsteSuche = jetzt + TZeit::AusSekunden(0.5f * ZufallXY(0.0f, 1.0f));
    return nullptr;
}

void KaeferObjekt::Idle(float s, TZeit jetzt)
{
    if (idleZentrum.x < 0.0f)
        idleZentrum = position;
    if (jetzt > naechsteWanderung)
    {
        naechsteWanderung = jetzt + TZeit::AusSekunden(4.0f + 3.0f * ZufallXY(0.0f, 1.0f));
        const float r = Wert(def, "idleRadius");
        const float u = ZufallM11();
        const float v = ZufallM11();
        // Each axis has its own roll, so the points fill a square around the centre: r 3 with
        // rolls 0.5 and -1 gives an offset of (1.5, -3).
        laufPunkt = TVektor(idleZentrum.x + r * u, idleZentrum.y + r * v, idleZentrum.z);
    }
    const TVektor zumPunkt = laufPunkt - position;
    // Within half a unit the point counts as reached; without this margin the beetle would keep
    // turning about on top of it.
    if (Laenge(zumPunkt) > 0.5f)
    {
        DreheNach(zumPunkt, s);
        Laufe(zumPunkt, s);
        anim.SpieleDanach(Sequenz(def, "gehen"));
    }
    else
        anim.SpieleDanach(Sequenz(def, "stehen"));

    if (!(jetzt > naechsteSuche) || !AufFeindsuche)
        return;
    naechsteSuche = jetzt + TZeit::AusSekunden(0.7f + 0.6f * ZufallXY(0.0f, 1.0f));
    Suche suche;
    suche.radius = gKaeferSuchRadius.Hole(def, "suchRadius");
    // The search leaves out the sight test, so a wall does not hide a moving creature.
    suche.mitSicht = false;
    const float suchTempo = Wert(def, "suchTempo");
    // Only what moves enough is noticed.
    suche.gewicht = [suchTempo](const MonsterObjekt& k, const TVektor& d) {
        // The squared distance ranks candidates like the distance itself but needs no root: an
        // offset of (3, 4, 0) weighs 25.
        return k.Aktivitaet < suchTempo ? SuchGrenze : d.x * d.x + d.y * d.y + d.z * d.z;
    };
    MonsterObjekt* gefunden = SucheFeind(*this, suche);
    if (!gefunden)
        return;
    feind.Setze(gefunden);
    SpieleSound("kaefer_angriff.ogg", 1, 1.0f);
    if (Wert(def, "kannSpucken") > 0.0f)
        StarteSpucken(jetzt, 0.5f, 1.0f);
    else
        zustand = BEISSEN;
}

void KaeferObjekt::Beisse(float s, TZeit jetzt)
{
    MonsterObjekt* f = HoleFeind(jetzt);
    if (!f)
        return;
    abstand.Bewege();
    rudel.Bewege(unsigned(f->GetId()));
    const TVektor zu = f->GetPosition() - position;
    const TVektor lenk = zu + abstand.schub * Laenge(zu);
    const float l = Laenge(lenk);
    // The beetle stops pushing at 0.7 but can still bite, since the bite below has its own
    // distance and does not depend on walking.
    if (l > 0.7f)
    {
        DreheNach(lenk, s);
        Laufe(lenk, s);
        anim.SpieleDanach(Sequenz(def, "gehen"));
    }
    else
        anim.SpieleDanach(Sequenz(def, "stehen"));
    if (l < Wert(def, "schadenAbstand") && jetzt - angriffsZeit > Dauer(def, "schadenZeit"))
    {
        angriffsZeit = jetzt;
        const float menge = ZufallXY(Wert(def, "schadenMin"), Wert(def, "schadenMax"));
        // The hit lands halfway along the steered way, while its direction follows the facing with
        // a length of 0.7, so the victim is pushed where the beetle looks.
        f->NimmSchaden(this, position + lenk * 0.5f, menge, TVektor(std::cos(winkel), std::sin(winkel), 0.0f) * 0.7f,
                       Schaden_Gift, true);
        SpieleSound("kaefer_angriff.ogg", 1, 1.0f);
        SpieleEinmal(anim, Sequenz(def, "angriff"));
    }
}

void KaeferObjekt::Spucke(float s, TZeit jetzt)
{
    MonsterObjekt* f = HoleFeind(jetzt);
    if (!f)
        return;
    const TVektor zuFeind = f->GetPosition() - position;
    // Turning uses the enemy and walking uses laufPunkt, which makes the beetle circle sideways
    // with its mouth on the target.
    if (Laenge(zuFeind) > 0.5f)
        DreheNach(zuFeind, s);
    const TVektor zumPunkt = laufPunkt - position;
    if (Laenge(zumPunkt) > 0.5f)
    {
        Laufe(zumPunkt, s);
        anim.SpieleDanach(Sequenz(def, "gehen"));
    }
    else
    {
        // The next spot on a ring around the enemy, on the beetle's side of it.
        const float phi = std::atan2(-zuFeind.y, -zuFeind.x) + 0.7f * ZufallM11();
        // The angle is measured from the enemy toward the beetle. With the enemy at (10, 0), the
        // beetle at (4, 0), no random offset and r 5, the spot is (5, 0), so the beetle need not
        // cross its enemy to reach it.
        const float r = Wert(def, "spuckAbstand") * ZufallXY(0.8f, 1.25f);
        laufPunkt = TVektor(f->GetPosition().x + r * std::cos(phi), f->GetPosition().y + r * std::sin(phi),
                            f->GetPosition().z);
    }
    if (jetzt < angriffsZeit)
        return;
    // The time is set before the range test, so an enemy out of reach costs the whole turn and the
    // next try waits a full interval.
    angriffsZeit = jetzt + Mal(Dauer(def, "spuckZeit"), ZufallXY(0.8f, 1.25f));
    const TVektor blick(std::cos(winkel), std::sin(winkel), 0.0f);
    // Shots start at the edge of the body, and the range is measured from there, not from the
    // centre.
    const TVektor muendung = position + blick * LaufKollRadius;
    if (!(Laenge(f->GetPosition() - muendung) < Wert(def, "spuckEntf")))
        return;
    SpieleSoundEffekt(21);
    SpieleEinmal(anim, Sequenz(def, "angriff"));
    const uint32_t n = DefAnzahl(Wert(def, "spuckAnzahl"));
    for (uint32_t i = 0; i < n; ++i)
    {
        const float streuung = ZufallXY(0.0f, 1.0f) * Wert(def, "spuckStreuung");
        // The largest step, 32767, gives 6.28, nearly a full turn, so the spread can point to any
        // side.
        const float a = float(Zufall()) * 6.28f / 32767.0f;
        // All shots of a burst share the forward speed and differ only in this small extra, which
        // opens them into a cloud.
        const TVektor v = blick * Wert(def, "spuckTempo") + TVektor(std::cos(a), std::sin(a), 0.0f) * streuung;
        new FlammenwerferSchussObjekt(welt, 0, muendung, v, this);
    }
}
}
