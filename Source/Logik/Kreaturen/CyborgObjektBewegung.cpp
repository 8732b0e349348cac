// CyborgObjektBewegung.cpp -- the cyborg's update: the eye, guarding, following and chasing, bursts of plasma,
// grenades, and being dazzled.
#include <algorithm>
#include <cmath>

#include "Geschosse/GranatenwerferSchussObjekt.h"
#include "Geschosse/PlasmaSchussObjekt.h"
#include "Kern/Geometrie.h"
#include "Kern/Zufall.h"
#include "Kreaturen/CyborgObjekt.h"
#include "Kreaturen/KreaturHilfe.h"
#include "Objekte/DefWerte.h"
#include "Objekte/ObjektDef.h"
#include "Welt/VektorDrehung.h"
#include "Welt/Welt.h"

namespace Logik
{
using namespace Kreatur;

namespace
{
// A duration between the two keys' values.
TZeit Zwischen(const ObjektDef* def, const char* min, const char* max)
{
    // The draw runs from 0 to 1 between the two values: 1 s and 3 s with a draw of 0.25 give 1.5
    // s.
    const TZeit a = Dauer(def, min);
    return a + Mal(Dauer(def, max) - a, ZufallXY(0.0f, 1.0f));
}

// A point given in pixels of the sprite, turned with the facing.
TVektor Versatz(const ObjektDef* def, const char* name, float winkel)
{
    // 64 pixels make one world unit, so (32, 0) lies half a unit ahead along the facing.
    return DreheVektor(def->GetVektor(name) * (1.0f / 64.0f), winkel);
}

// The sequence each state shows on entry; null for the states without one.
const char* EintrittsAnim(uint32_t zustand)
{
    switch (zustand)
    {
    case CyborgObjekt::ANLEGEN: return "schussAnfang";
    case CyborgObjekt::ABSETZEN: return "schussEnde";
    case CyborgObjekt::GRANATE_HEBEN: return "granatAnfang";
    case CyborgObjekt::GRANATE_SENKEN: return "granatEnde";
    case CyborgObjekt::GEBLENDET_ANFANG: return "blendAnfang";
    case CyborgObjekt::ERHOLEN: return "blendEnde";
    // FEUERN, WERFEN and GEBLENDET set no sequence of their own, so the one from the state before
    // stays in place.
    default: return nullptr;
    }
}
}

void CyborgObjekt::Wechsle(uint32_t neu, TZeit jetzt)
{
    zustand = neu;
    // A state without an entry sequence leaves zustandsZeit untouched; whoever enters such a state
    // has to set the timer if the state reads it.
    if (const char* name = EintrittsAnim(neu))
    {
        const AnimSequenz* s = Sequenz(def, name);
        anim.SetAnim(s, AnimZustand::HALTEN);
        zustandsZeit = jetzt + Gesamtdauer(s);
    }
}

// The usual round is WACHE, FOLGEN, ANLEGEN, FEUERN, ABSETZEN and back to FOLGEN. If the enemy is
// out of sight after a burst, GRANATE_HEBEN, WERFEN and GRANATE_SENKEN follow and end in JAGEN.
// Fear above 1 leads to GEBLENDET_ANFANG, but only from the chase, ABSETZEN and GRANATE_SENKEN;
// the way back goes through ERHOLEN to FOLGEN.
bool CyborgObjekt::Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht)
{
    if (!MonsterObjekt::Bewege(delta, ansicht))
        return false;
    if (Gesundheit <= 0.0f)
        return false;
    const float s = delta.Sekunden();
    const TZeit jetzt = Jetzt(welt);
    WirkeTileEffekte(false);
    abstand.Bewege();
    // The eye goes first because the states below decide by the feindSichtbar and zuletztGesehen
    // it sets for this update.
    BewegeAuge(s, jetzt);
    // Only Wache and Verfolge set a walking speed again, so the cyborg does not walk while it
    // aims, fires, throws or is dazzled.
    Tempo = TVektor(0, 0, 0);
    const float furcht = Furcht.z;
    switch (zustand)
    {
    case WACHE: Wache(s, jetzt); break;
    case FOLGEN:
    case JAGEN: Verfolge(s, jetzt); break;
    case ANLEGEN:
        DreheNach(zuletztGesehen - position, s);
        if (jetzt >= zustandsZeit)
        {
            zustand = FEUERN;
            zustandsZeit = jetzt + Zwischen(def, "schussMinDauer", "schussMaxDauer");
        }
        break;
    case FEUERN:
        DreheNach(zuletztGesehen - position, s);
        // schussZeit is shared by plasma and grenades and is not reset on entering FEUERN, so the
        // first shot leaves at once if the last interval has run out. One update fires one shot at
        // the most.
        if (jetzt >= schussZeit)
            Plasma(jetzt, false);
        if (jetzt >= zustandsZeit)
        {
            // Often another burst while it still sees its enemy whole and is not afraid.
            if (feindSichtbar && ZufallXY(0.0f, 1.0f) < 0.4f && furcht < 1.0f)
            {
                // The state is set without Wechsle, so the raising animation does not play again
                // and only the random pause passes before the next burst.
                zustand = ANLEGEN;
                zustandsZeit = jetzt + Zwischen(def, "minPauseNachSchuss", "maxPauseNachSchuss");
            }
            else
                Wechsle(ABSETZEN, jetzt);
        }
        break;
    case ABSETZEN:
        if (jetzt >= zustandsZeit)
        {
            if (furcht > 1.0f)
                Wechsle(GEBLENDET_ANFANG, jetzt);
            else if (feindSichtbar)
            {
                // Back in FOLGEN this timer holds the next burst off, even with the enemy in full
                // view.
                zustand = FOLGEN;
                zustandsZeit = jetzt + Zwischen(def, "minPauseNachSchuss", "maxPauseNachSchuss");
            }
            else
                Wechsle(GRANATE_HEBEN, jetzt);
        }
        break;
    case GRANATE_HEBEN:
        DreheNach(zuletztGesehen - position, s);
        if (jetzt >= zustandsZeit)
        {
            zustand = WERFEN;
            zustandsZeit = jetzt + Dauer(def, "granatDauer");
        }
        break;
    case WERFEN:
        DreheNach(zuletztGesehen - position, s);
        // Throws repeat while the state lasts: with granatDauer 1 s and granatAbstand 0.4 s they
        // come at about 0, 0.4 and 0.8 s.
        if (jetzt >= schussZeit)
            Granate(jetzt);
        if (jetzt >= zustandsZeit)
            Wechsle(GRANATE_SENKEN, jetzt);
        break;
    case GRANATE_SENKEN:
        if (jetzt >= zustandsZeit)
        {
            // JAGEN rather than FOLGEN matters here: FOLGEN raises the next grenade as soon as the
            // enemy is out of sight, while JAGEN walks on until it sees the enemy whole.
            if (furcht > 1.0f)
                Wechsle(GEBLENDET_ANFANG, jetzt);
            else
                zustand = JAGEN;
        }
        break;
    case GEBLENDET_ANFANG:
        if (jetzt >= zustandsZeit)
        {
            zustand = GEBLENDET;
            zustandsZeit = jetzt + ZufallsDauer(1.0f, 2.0f);
            // The first blind shot comes 0.5 to 1 s into a swing of 1 to 2 s.
            schussZeit = jetzt + ZufallsDauer(0.5f, 1.0f);
        }
        break;
    case GEBLENDET: Geblendet(s, jetzt); break;
    case ERHOLEN:
        if (jetzt >= zustandsZeit)
            zustand = FOLGEN;
        break;
    default: break;
    }
    // Fear shrinks to 30 percent per second whatever the frame length: 2.0 becomes 0.6 after one
    // second. It runs after the switch, so the states judge the value before this update's decay.
    Furcht *= std::pow(0.3f, s);
    BewegeMitKollision(delta, true, false);
    SetPosition(position + Tempo * s);
    // The larger value stays, so slow walking cannot lower activity raised elsewhere; a speed of 2
    // counts as 10.
    Aktivitaet = std::max(Aktivitaet, 5.0f * Laenge(Tempo));
    anim.Bewege(delta);
    PruefeEndlich(*this);
    return true;
}

void CyborgObjekt::BewegeAuge(float s, TZeit jetzt)
{
    if (jetzt > scanZeit)
    {
        scanZeit = jetzt + Zwischen(def, "scanMinAbstand", "scanMaxAbstand");
        // The new target is a world angle, drawn within scanWinkel to either side of the present
        // facing.
        augeZielWinkel = winkel + ZufallM11() * Wert(def, "scanWinkel");
    }
    // The eye covers a share of the remaining angle, so it slows as it arrives: 1 rad off, with s
    // 0.02 and scanRotTempo 5, it turns 0.1 rad. The world target is made relative to the facing
    // first, as augeWinkel is.
    augeWinkel += WinkelDiff(augeWinkel, augeZielWinkel - winkel) * s * Wert(def, "scanRotTempo");
    augePosition = position + Versatz(def, "augeStartPos", winkel);
    const float a = winkel + augeWinkel;
    augeStrahl = TVektor(std::cos(a), std::sin(a), 0.0f) * Wert(def, "augeReichweite");
    MonsterObjekt* f = feind.HoleMonster(welt);
    if (welt)
    {
        Treffer t;
        welt->TesteStrecke(t, augePosition, augeStrahl, Sicht, KeinTeam, id, f ? f->GetId() : -1);
        // The ray starts at full reach and is cut to the part travelled before a hit: a reach of
        // 10 with anteil 0.4 leaves 4.
        augeStrahl *= std::clamp(t.anteil, 0.0f, 1.0f);
    }
    feindSichtbar = false;
    // Without an enemy the sight flag is already false, and zuletztGesehen keeps its old value.
    if (!f || !welt)
        return;
    const TVektor d = f->GetPosition() - position;
    // The sideways direction to the line between the two: for d = (3, 4) it is (-0.8, 0.6).
    const TVektor p = Einheit2(TVektor(-d.y, d.x, 0.0f));
    const TVektor eigen = p * (0.8f * LaufKollRadius), fremd = p * (0.8f * f->LaufKollRadius);
    const int a1 = id, a2 = f->GetId();
    const bool mitte = FreieSicht(*welt, position, f->GetPosition(), KeinTeam, a1, a2);
    // Seen whole means three free lines: centre to centre, and one along each side at 80 percent
    // of the walking radii. An enemy half behind a corner passes the first and fails one of the
    // others, so it is not fired at.
    feindSichtbar = mitte && FreieSicht(*welt, position + eigen, f->GetPosition() + fremd, KeinTeam, a1, a2) &&
                    FreieSicht(*welt, position - eigen, f->GetPosition() - fremd, KeinTeam, a1, a2);
    // The last seen position moves only with full sight, so aiming and grenades keep to the old
    // spot once the enemy takes cover.
    if (feindSichtbar)
        zuletztGesehen = f->GetPosition();
    // A free centre line is enough for the eye to lock on, unless fear is 1 or more. Pushing
    // scanZeit ahead by 0.1 s keeps the random scan from stealing the target while the lock lasts.
    if (mitte && Furcht.z < 1.0f)
    {
        const TVektor zumFeind = f->GetPosition() - augePosition;
        augeZielWinkel = std::atan2(zumFeind.y, zumFeind.x);
        scanZeit = jetzt + TZeit::AusSekunden(0.1f);
        if (std::fabs(WinkelDiff(winkel + augeWinkel, augeZielWinkel)) < 0.03f)
            augeStrahl = d;
    }
}

float CyborgObjekt::DreheNach(const TVektor& richtung, float s)
{
    return DreheZu(std::atan2(richtung.y, richtung.x), Wert(def, "rotTempo"), s);
}

void CyborgObjekt::Schritt(TZeit jetzt)
{
    if (jetzt < schrittZeit)
        return;
    schrittZeit = jetzt + TZeit::AusSekunden(0.5f);
    // The half of the current second picks the sound: 12.3 s plays the second one, 12.8 s the
    // first. With steps half a second apart the two alternate.
    const double sekunden = double(jetzt.ticks) / double(gZeitFrequenz);
    SpieleSound(sekunden - std::floor(sekunden) < 0.5 ? "cyborg_schritt2.ogg" : "cyborg_schritt1.ogg", 1, 1.0f);
}

void CyborgObjekt::Wache(float s, TZeit jetzt)
{
    // A cyborg that was never given a point guards the spot where it stands at its first watch.
    if (zielPunkt.x < 0.0f)
        zielPunkt = position;
    if (AufFeindsuche && jetzt > suchZeit)
    {
        suchZeit = jetzt + ZufallsDauer(0.7f, 1.3f);
        Suche suche;
        suche.radius = Wert(def, "feindSuchRadius");
        suche.grenze = 10000000.0f;
        suche.gewicht = [this](const MonsterObjekt&, const TVektor& d) {
            // The weight grows with distance and with the turn needed: an enemy 4 units straight
            // ahead weighs 4, one 2 units directly behind about 8.3.
            return (std::fabs(WinkelDiff(winkel, std::atan2(d.y, d.x))) + 1.0f) * Laenge(d);
        };
        if (MonsterObjekt* gefunden = SucheFeind(*this, suche))
        {
            feind.Setze(gefunden);
            zustand = FOLGEN;
            // Gives the grenade and the aim a target even if the enemy is never seen whole after
            // this.
            zuletztGesehen = gefunden->GetPosition();
            zustandsZeit = jetzt + Zwischen(def, "folgeMinDauer", "folgeMaxDauer");
        }
    }
    // Home, in the same update whatever the search found. A path given up (a new point, the end of a chase) is
    // asked for again; one the grid could not find is not.
    if (Laenge(zielPunkt - position) <= 1.0f)
    {
        anim.SpieleDanach(Sequenz(def, "stehen"));
        return;
    }
    if (weg.zustand == 0 || weg.zustand == 1)
        weg = welt ? welt->wegenetz.FindeWeg(position, zielPunkt, LaufKollRadius, true) : Weg();
    const AnimSequenz* folge = Sequenz(def, "stehen");
    if (weg.IstGueltig())
    {
        // Paths are used up from the back: back() is the next point, front() the goal.
        const TVektor d = weg.punkte.back() - position;
        // The push away from others is scaled by the distance, so it bends the course by the same
        // angle near and far: d = (2, 0) with schub (0, 0.5) steers toward (2, 1).
        const TVektor lenk = d + abstand.schub * Laenge(d);
        if (Laenge(lenk) > 0.5f)
        {
            if (std::fabs(DreheNach(lenk, s)) < 0.5f)
            {
                // Speed follows the facing, not the wanted direction, so the cyborg walks in
                // curves and only once it is within 0.5 rad of its course.
                Tempo = TVektor(std::cos(winkel), std::sin(winkel), 0.0f) * Wert(def, "laufTempo");
                folge = Sequenz(def, "gehen");
            }
        }
        else
            weg.punkte.pop_back();
    }
    anim.SpieleDanach(folge);
}

void CyborgObjekt::Verfolge(float s, TZeit jetzt)
{
    MonsterObjekt* f = feind.HoleMonster(welt);
    // With the enemy gone it returns to guarding, and path state 1 makes Wache plan the way home.
    if (!f)
    {
        zustand = WACHE;
        weg = Weg();
        weg.zustand = 1;
        return;
    }
    rudel.Bewege(unsigned(f->GetId()));
    // A new path is asked for when there is none or when the enemy has moved more than 1 unit from
    // the old path's goal, not in each update.
    if (!weg.IstGueltig() || Laenge(weg.punkte.front() - f->GetPosition()) > 1.0f)
        weg = welt->wegenetz.FindeWeg(position, f->GetPosition(), LaufKollRadius, true);
    const AnimSequenz* folge = Sequenz(def, "stehen");
    if (weg.IstGueltig())
    {
        TVektor d = weg.punkte.back() - position;
        float halt = 0.2f;
        // On the last leg it steers at the enemy itself, which may have moved since planning, and
        // stops at minZielDistanz instead of 0.2.
        if (weg.punkte.size() == 1)
        {
            d = f->GetPosition() - position;
            halt = Wert(def, "minZielDistanz");
        }
        const TVektor lenk = d + abstand.schub * Laenge(d);
        const float r = DreheNach(lenk, s);
        if (Laenge(lenk) > halt)
        {
            if (std::fabs(r) < 0.5f)
            {
                Tempo = TVektor(std::cos(winkel), std::sin(winkel), 0.0f) * Wert(def, "laufTempo");
                folge = Sequenz(def, "gehen");
                Schritt(jetzt);
            }
        }
        else
            weg.punkte.pop_back();
    }
    anim.SpieleDanach(folge);

    // JAGEN raises the weapon at first full sight, while FOLGEN waits for its timer. FOLGEN also
    // goes over to a grenade when sight is lost, without waiting for the timer.
    if (feindSichtbar && (zustand == JAGEN || jetzt > zustandsZeit))
    {
        Wechsle(ANLEGEN, jetzt);
        // Wechsle has just set the timer to the animation's end, so the pause is added to it: 0.5
        // s of animation and 0.3 s of pause fire after 0.8 s.
        zustandsZeit = zustandsZeit + Dauer(def, "pauseNachAnlegen");
    }
    else if (zustand == FOLGEN && !feindSichtbar)
        Wechsle(GRANATE_HEBEN, jetzt);
    // Checked last so that being dazzled overrides a weapon or grenade raised just above.
    if (Furcht.z > 1.0f)
        Wechsle(GEBLENDET_ANFANG, jetzt);
}

void CyborgObjekt::Geblendet(float s, TZeit jetzt)
{
    // It swings to and fro, biased toward its enemy.
    float diff = 0.0f;
    if (MonsterObjekt* f = feind.HoleMonster(welt))
    {
        const TVektor d = f->GetPosition() - position;
        diff = WinkelDiff(winkel, std::atan2(d.y, d.x));
    }
    // p is the share of each 1.7 s cycle spent turning the positive way. With no enemy or one dead
    // ahead it is 0.5 and the swing is even; an enemy 1 rad to the positive side gives 0.75, about
    // 1.28 s one way and 0.43 s back. Beyond 2 rad it turns toward the enemy without swinging.
    const float p = 0.5f + 0.25f * diff;
    const double t = double(jetzt.ticks) / double(gZeitFrequenz) / 1.7;
    const float phase = float(t - std::floor(t));
    SetWinkel(winkel + Wert(def, "rotTempo") * s * (p > phase ? 1.0f : -1.0f));
    if (jetzt >= schussZeit)
        Plasma(jetzt, true);
    if (jetzt > zustandsZeit)
    {
        // While fear stays above 1 another blind round starts; otherwise it recovers.
        if (Furcht.z > 1.0f)
        {
            zustandsZeit = jetzt + ZufallsDauer(1.0f, 2.0f);
            schussZeit = jetzt + ZufallsDauer(0.5f, 1.0f);
        }
        else
            Wechsle(ERHOLEN, jetzt);
    }
}

float CyborgObjekt::Zielwinkel(const TVektor& von) const
{
    const TVektor d = zuletztGesehen - von;
    // The weapon bends the shot by 0.1 rad at most: a target 0.5 rad aside is still missed until
    // DreheNach has turned the body.
    return winkel + std::clamp(WinkelDiff(winkel, std::atan2(d.y, d.x)), -0.1f, 0.1f);
}

void CyborgObjekt::Plasma(TZeit jetzt, bool blind)
{
    schussZeit = jetzt + Dauer(def, "schussAbstand");
    const TVektor muendung = position + Versatz(def, "schussOffset", winkel);
    const float streuung = Wert(def, "schussStreuung");
    // Blind shots scatter twice as wide and around the facing: with schussStreuung 0.1 they lie
    // within 0.2 rad of it, aimed ones within 0.1 rad of the aim.
    const float a = blind ? winkel + 2.0f * ZufallM11() * streuung : Zielwinkel(muendung) + ZufallM11() * streuung;
    new PlasmaSchussObjekt(welt, "plasmaSchuss", muendung,
                           TVektor(std::cos(a), std::sin(a), 0.0f) * Wert(def, "schussTempo"), team);
    SpieleSound("plasma_schuss.ogg", 1, 1.0f);
}

void CyborgObjekt::Granate(TZeit jetzt)
{
    schussZeit = jetzt + Dauer(def, "granatAbstand");
    const TVektor start = position + Versatz(def, "granatOffset", winkel);
    const float a = Zielwinkel(start) + ZufallM11() * Wert(def, "granatStreuung");
    // The throwing speed grows with the distance, so near targets get a weak throw: 5 units give
    // between 7.65 and 9.35.
    const float weite = 1.7f * Laenge(zuletztGesehen - position) * ZufallXY(0.9f, 1.1f);
    new GranatenwerferSchussObjekt(welt, this, "cyborgGranate", start, TVektor(std::cos(a), std::sin(a), 0.0f) * weite);
    SpieleSound("granate.ogg", 1, 1.0f);
}
}
