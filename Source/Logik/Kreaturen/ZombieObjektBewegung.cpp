// ZombieObjektBewegung.cpp -- the zombie's update: groans, fear, and its states idle, afraid, hunting, leaping,
// slamming and recovering.
#include <algorithm>
#include <cmath>
#include <vector>

#include "Kern/Zufall.h"
#include "Kreaturen/KreaturHilfe.h"
#include "Kreaturen/ZombieObjekt.h"
#include "Objekte/DefWerte.h"
#include "Objekte/ObjektDef.h"
#include "Welt/Welt.h"

namespace Logik
{
using namespace Kreatur;

// Runs one update of a zombie and holds its state machine. Bewege does the shared work first
// (groans, the switch to fear, ground effects), then hands over to the method of the current
// state, and ends with a common tail that damps, moves and animates. The states talk to that tail
// through Tempo and to each other through zustand, ziel, weg and aktionsZeit. Idle finds a target
// and starts the hunt, Jage starts a leap or a slam, and these lead back to the hunt, the slam by
// way of ERHOLEN. Fear can interrupt any living state.
bool ZombieObjekt::Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht)
{
    if (!MonsterObjekt::Bewege(delta, ansicht))
        return false;
    if (zustand == TOT)
        return false;
    const float s = delta.Sekunden();
    const TZeit jetzt = Jetzt(welt);
    if (jetzt > naechsterIdleSound)
    {
        naechsterIdleSound = jetzt + ZufallsDauer(7.0f, 13.0f);
        SpieleSoundEffekt(SlotIdle + int(Zufall() % 3));
    }
    // Fear starts above 1.0 and Angst ends it below 0.5, so a value near one limit can't flip the
    // state in every update. The test for ANGST makes the cry and the animation start once per
    // fright.
    if (zustand != ANGST && Furcht.z > 1.0f)
    {
        zustand = ANGST;
        SpieleSoundEffekt(SlotAngst + int(Zufall() % 3));
        SpieleEinmal(anim, Sequenz(def, "schmerz1"));
    }
    WirkeTileEffekte(false);
    // Comes before the switch because Steuere, Idle and Jage read abstand.schub in the same
    // update.
    abstand.Bewege();
    // The ground may have killed it.
    if (zustand == TOT)
        return false;

    switch (zustand)
    {
    case IDLE: Idle(s, jetzt); break;
    case ANGST: Angst(s); break;
    case JAGD: Jage(s, jetzt); break;
    case SPRUNG: Springe(jetzt); break;
    case KLOPPEN: Kloppe(jetzt); break;
    // aktionsZeit changes its meaning with the state: in JAGD the earliest time of the next leap
    // or slam, in SPRUNG and KLOPPEN the start of the action, in ERHOLEN the end of the rest. Each
    // change of state here must therefore set it to suit the next one.
    case ERHOLEN:
        if (jetzt >= aktionsZeit)
        {
            zustand = JAGD;
            anim.SetAnim(Sequenz(def, "schlurfen"), AnimZustand::SCHLEIFE);
            aktionsZeit = jetzt + Mal(Dauer(def, "aktionAbstand"), ZufallXY(1.2f, 1.5f));
        }
        break;
    default: break;
    }
    // Tested again after the state's own calls, so that a zombie found dead here is neither moved
    // nor animated.
    if (zustand == TOT)
        return false;

    // The exponent holds the elapsed time, so the damping doesn't depend on the step length: after
    // 0.1 s a factor of 0.6 is left, whether that was one step or ten.
    Tempo *= std::pow(0.6f, 10.0f * s);
    // After one second 30 percent of the fear is left; falling from 1.0 to 0.5 takes about 0.58 s.
    Furcht *= std::pow(0.3f, s);
    BewegeMitKollision(delta, true, false);
    SetPosition(position + Tempo * s);
    Aktivitaet = std::max(Aktivitaet, Laenge(Tempo));
    anim.Bewege(delta);
    PruefeEndlich(*this);
    return true;
}

// Bends the wanted direction by the push of abstand, scaled to the length of v so that it weighs
// the same at any distance, and turns towards the result. It accelerates along the facing, not
// along v, and only while the angle from DreheZu is below 0.5 rad (about 29 degrees); otherwise
// the zombie turns without gaining speed. The angle is returned because Jage needs a stricter
// limit for its attacks.
float ZombieObjekt::Steuere(const TVektor& v, float beschleunigung, float sekunden, bool& beschleunigt)
{
    const TVektor lenk = v + abstand.schub * Laenge(v);
    const float diff = DreheZu(std::atan2(lenk.y, lenk.x), Wert(def, "rotTempo"), sekunden);
    beschleunigt = std::fabs(diff) < 0.5f;
    if (beschleunigt)
        Tempo += TVektor(std::cos(winkel), std::sin(winkel), 0.0f) * (beschleunigung * sekunden);
    return diff;
}

void ZombieObjekt::Idle(float s, TZeit jetzt)
{
    // A negative x marks a home not yet set; the first idle update takes the current place. Later
    // walks are drawn around this point, so the zombie doesn't drift away step by step.
    if (heim.x < 0.0f)
        heim = position;
    if (jetzt > naechsteIdleEntscheidung)
    {
        naechsteIdleEntscheidung = jetzt + ZufallsDauer(4.0f, 7.0f);
        const float r = Wert(def, "idleRadius");
        // Drawn into locals one after the other, since C++ leaves the order of evaluating call
        // arguments open.
        const float dx = ZufallM11() * r;
        const float dy = ZufallM11() * r;
        if (welt)
            weg = welt->wegenetz.FindeWeg(position, heim + TVektor(dx, dy, 0.0f), LaufKollRadius, false);
    }
    const AnimSequenz* folge = Sequenz(def, "stehen");
    // Paths are stored backwards: back() is the next waypoint and is popped when reached, front()
    // is the destination.
    if (weg.IstGueltig())
    {
        const TVektor v = weg.punkte.back() - position;
        if (Laenge(v + abstand.schub * Laenge(v)) > 0.5f)
        {
            bool beschleunigt = false;
            Steuere(v, Wert(def, "laufTempo"), s, beschleunigt);
            if (beschleunigt)
                folge = Sequenz(def, "laufen");
        }
        else
            weg.punkte.pop_back();
    }
    anim.SpieleDanach(folge);

    // The timer isn't renewed while AufFeindsuche is off, so an overdue search runs in the first
    // idle update after it is switched on.
    if (!(jetzt > naechsteSuche) || !AufFeindsuche)
        return;
    naechsteSuche = jetzt + ZufallsDauer(0.7f, 1.3f);
    Suche suche;
    suche.radius = gZombieSuchRadius.Hole(def, "suchRadius");
    suche.gewicht = [this](const MonsterObjekt&, const TVektor& d) { return Drehgewicht(winkel, d, 0.5f); };
    MonsterObjekt* feind = SucheFeind(*this, suche);
    if (!feind)
        return;
    ziel.Setze(feind);
    zustand = JAGD;
    SpieleSoundEffekt(SlotGefunden + int(Zufall() % 3));
    // Delays the first leap or slam of a hunt. Without either ability the time is left alone, as
    // Jage then has no use for it.
    if (Wert(def, "kannSpringen") > 0.0f || Wert(def, "kannKloppen") > 0.0f)
        aktionsZeit = jetzt + Mal(Dauer(def, "aktionAbstand"), ZufallXY(0.8f, 1.2f));
}

// Turns to the direction of Furcht and runs that way at one and a half times the attack
// acceleration. Furcht is only read here; the tail of Bewege lets it fade.
void ZombieObjekt::Angst(float s)
{
    const float diff = DreheZu(std::atan2(Furcht.y, Furcht.x), Wert(def, "rotTempo"), s);
    const AnimSequenz* folge = Sequenz(def, "stehen");
    if (std::fabs(diff) < 0.5f)
    {
        Tempo += TVektor(std::cos(winkel), std::sin(winkel), 0.0f) *
                 (Teile(Wert(def, "angriffTempo") * 1.5f, skalierung) * s);
        folge = Sequenz(def, "schlurfen");
    }
    anim.SpieleDanach(folge);
    if (Furcht.z < 0.5f)
    {
        // Goes back to the hunt if a target is still noted; Jage checks whether it is still alive.
        // The old path is dropped because the flight has led away from it.
        zustand = ziel.IstGesetzt() ? JAGD : IDLE;
        weg = Weg();
    }
}

void ZombieObjekt::Jage(float s, TZeit jetzt)
{
    MonsterObjekt* feind = ziel.HoleMonster(welt);
    if (!feind || feind->Gesundheit <= 0.0f)
    {
        // A lost target ends the hunt for this update; the common tail still runs.
        zustand = IDLE;
        naechsteSuche = jetzt + ZufallsDauer(0.0f, 0.5f);
        return;
    }
    rudel.Bewege(unsigned(feind->GetId()));
    const TVektor d = feind->GetPosition() - position;
    const bool inReichweite = feind->TesteKreis(position, Wert(def, "schadenAbstand")).IstKontakt();
    const AnimSequenz* folge = Sequenz(def, "stehen");
    // Within 0.7 or in striking range the zombie stops steering and only strikes.
    if (Laenge(d) > 0.7f && !inReichweite)
    {
        // A new path is sought only when there is none or the target has moved more than 1.0 from
        // the old destination, which spares a search in every update.
        if (weg.punkte.empty() || Laenge(weg.punkte.front() - feind->GetPosition()) > 1.0f)
            weg = welt->wegenetz.FindeWeg(position, feind->GetPosition(), LaufKollRadius, true);
        if (weg.IstGueltig())
        {
            TVektor v = weg.punkte.back() - position;
            const bool direkt = weg.punkte.size() == 1;
            if (direkt)
            {
                // Lead the target: by its id each zombie aims from 0.375 behind to 1.0 ahead of its path.
                TVektor u = feind->Tempo;
                // A target carried by another creature moves with it, so the carrier's speed is
                // added.
                if (const BasisObjekt* vater = feind->GetVater(); vater && vater->AlsMonster())
                    u += vater->AlsMonster()->Tempo;
                const TVektor eu = Einheit2(u), ev = Einheit2(v);
                // c is 0 when the target moves along the line of sight, where leading is
                // pointless, and 1 when it crosses at a right angle.
                const float c = 1.0f - std::fabs(eu.x * ev.x + eu.y * ev.y + eu.z * ev.z);
                const float vorhalt = float((id % 12) - 3) / 8.0f;
                // The lead time is distance over own speed, which counts as at least 1 to avoid a
                // division by nearly zero. With distance 4, speed 2, c = 1 and vorhalt 0.5 the aim
                // moves by one second of u.
                v += u * (Laenge(v) * c / std::max(Laenge(Tempo), 1.0f) * vorhalt);
            }
            bool beschleunigt = false;
            const float diff = Steuere(v, Teile(Wert(def, "angriffTempo"), skalierung), s, beschleunigt);
            // Leaps and slams need a facing within 0.3 rad and the last leg of the path, so they
            // don't start towards a mere corner.
            if (std::fabs(diff) < 0.3f && jetzt > aktionsZeit && direkt)
            {
                if (Wert(def, "kannSpringen") > 0.0f)
                {
                    zustand = SPRUNG;
                    aktionsZeit = jetzt;
                    anim.SetAnim(Sequenz(def, "sprung"), AnimZustand::HALTEN);
                    // Emptied for each leap, since Springe uses the list to hit a victim only once
                    // per leap.
                    getroffen.clear();
                    SpieleSound("zombie_attack1.wav", 2, 1.0f);
                }
                else if (Wert(def, "kannKloppen") > 0.0f)
                {
                    zustand = KLOPPEN;
                    aktionsZeit = jetzt;
                    anim.SetAnim(Sequenz(def, "kloppe"), AnimZustand::HALTEN);
                }
            }
            if (Laenge(v + abstand.schub * Laenge(v)) < LaufKollRadius && !weg.punkte.empty())
                weg.punkte.pop_back();
            if (beschleunigt)
                folge = Sequenz(def, "schlurfen");
        }
    }
    anim.SpieleDanach(folge);
    if (zustand == JAGD && inReichweite && jetzt - letzterSchlag > Dauer(def, "schadenZeit"))
    {
        letzterSchlag = jetzt;
        const float menge = ZufallXY(Wert(def, "schadenMin"), Wert(def, "schadenMax"));
        feind->NimmSchaden(this, (position + feind->GetPosition()) * 0.5f, menge,
                           TVektor(std::cos(winkel), std::sin(winkel), 0.0f), Schaden_Schuss, true);
        SpieleSound("zombie_attack1.wav", 2, 1.0f);
        SpieleEinmal(anim, Sequenz(def, Zufall() % 2 ? "angriff2" : "angriff1"));
    }
}

void ZombieObjekt::Springe(TZeit jetzt)
{
    // Set anew in each update, so the damping in Bewege can't slow the leap. There is no steering
    // here; the leap keeps its heading.
    Tempo = TVektor(std::cos(winkel), std::sin(winkel), 0.0f) * Wert(def, "sprungTempo");
    std::vector<MonsterObjekt*> opfer;
    welt->SammleMonsterImKreis(form.GetRadius(), opfer, position, team, Objekt_IstLebendig);
    for (MonsterObjekt* m : opfer)
    {
        const uint32_t mid = uint32_t(m->GetId());
        // Ids are kept instead of pointers, because the list outlives the update and is also
        // saved.
        if (std::find(getroffen.begin(), getroffen.end(), mid) != getroffen.end())
            continue;
        const float min = Wert(def, "schadenMin");
        const float menge = min + float(Zufall()) / 32767.0f * (Wert(def, "schadenMax") - min);
        m->NimmSchaden(this, (position + m->GetPosition()) * 0.5f, menge, Tempo, Schaden_Schuss, true);
        getroffen.push_back(mid);
    }
    if (jetzt >= aktionsZeit + Dauer(def, "sprungDauer"))
    {
        zustand = JAGD;
        anim.SetAnim(Sequenz(def, "schlurfen"), AnimZustand::SCHLEIFE);
        aktionsZeit = jetzt + Mal(Dauer(def, "aktionAbstand"), ZufallXY(1.2f, 1.5f));
    }
}

void ZombieObjekt::Kloppe(TZeit jetzt)
{
    // The wind-up: until it is over nothing happens here, and the zombie doesn't turn, so a target
    // can step out of the cone.
    if (jetzt < aktionsZeit + Dauer(def, "dauerBisKloppe"))
        return;
    const TVektor c = position + TVektor(std::cos(winkel), std::sin(winkel), 0.0f) * 0.5f;
    const float w = Wert(def, "kloppBreite");
    welt->zerstoerung.ErstelleExplosion(c, Wert(def, "kloppWeite"), Wert(def, "kloppSchaden"), Wert(def, "kloppSchubs"),
                                        team, this, ExplosionsKegel{winkel, 0.7f * w, w});
    const uint32_t n = DefAnzahl(10.0f * w + 0.5f);
    for (uint32_t i = 0; i < n; ++i)
    {
        // Puts each wave in the middle of one of n equal slices of the arc from -w to +w. For w =
        // 0.8 and n = 8 they start at -0.7 and end at +0.7, 0.2 apart. With n = 0 the loop doesn't
        // run, so there is no division by zero.
        const float a = winkel + (float(2 * i + 1) / float(n) - 1.0f) * w;
        const float tempo = Wert(def, "kloppWelleTempo") * ZufallXY(0.9f, 1.1f);
        StarteEffekt(welt, "welle_frickel", 1, c, a, TVektor(std::cos(a), std::sin(a), 0.0f) * tempo);
    }
    SpieleSound("zombie_klopf.ogg", 1, 1.0f);
    zustand = ERHOLEN;
    aktionsZeit = jetzt + Dauer(def, "dauerNachKloppe");
}
}
