// RaketeObjekt.cpp -- the rocket's flight, steering, explosion, light, drawing and record.
#include "Geschosse/RaketeObjekt.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "Geschosse/GeschossHilfe.h"
#include "Kern/Geometrie.h"
#include "Objekte/DefWerte.h"
#include "Objekte/MonsterObjekt.h"
#include "Objekte/ObjektDef.h"
#include "Objekte/PartikelKomponente.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"
#include "Welt/Welt.h"
#include "Zeichnen/ZeichenDurchgang.h"

namespace Logik
{
namespace
{
// Accelerates a rocket along its heading, steers it if its definition allows, and blows it up on
// contact or when its time is over. Bewege does this in a fixed order: accelerate, turn through
// Steuere, test the path, then either move or explode and return false. The flight values are
// copied from the definition into fields, which are also what the record holds. Heading and
// velocity are separate but are turned together.
constexpr uint32_t RKTE = SegmentKennung("RKTE");
constexpr float Pi = std::numbers::pi_v<float>;
}

RaketeObjekt::RaketeObjekt(Welt* welt) : BasisObjekt(welt, 0) {}

RaketeObjekt::RaketeObjekt(Welt* welt, uint32_t neueStufe, const TVektor& start, const TVektor& v,
                           MonsterObjekt* schuetze)
    : BasisObjekt(welt, 0), stufe(neueStufe), tempo(v)
{
    SetPosition(start);
    SetSubWinkel(std::atan2(v.y, v.x));
    // The shooter is kept as an id, not a pointer, because he may be gone before the rocket
    // explodes. Without one the team is -1, which switches the steering off.
    schuetzeId = schuetze ? schuetze->GetId() : -1;
    team = schuetze ? int32_t(schuetze->team) : -1;
    punkteZielSpieler = schuetze ? schuetze->GetPunkteZielSpieler() : -1;
    def = ObjektDefNachName(StufenName("raketenwerfer_", stufe));
    schaden = DefZahl(def, "schaden");
    radius = DefZahl(def, "radius");
    beschleunigung = DefZahl(def, "beschleunigung");
    drehTempo = DefZahl(def, "zielTempo");
    // A point in world time, not a countdown: made at 10 with a "flugDauer" of 3 seconds, the
    // rocket explodes in the first update after 13.
    endZeit = (welt ? welt->zeit.jetzt : TZeit()) + def->GetZeit("flugDauer");
    anim.SetAnim(def->GetSequenz("rakete"), AnimZustand::SCHLEIFE);

    // The exhaust: emitted 0.24 tiles behind the rocket, backwards, with 15 tiles per second of its own.
    auto* abgas = new PartikelKomponente;
    abgas->effekt = "rakete_triebstrahl";
    abgas->relPosition = TVektor(-0.24f, 0.0f, 0.0f);
    abgas->relRichtung = Pi;
    abgas->bonusStarttempo = 15.0f;
    AddKomponente(abgas, 0);
    abgas->Bewege(TZeit(), ZeichenDurchgang(1.0f, ZeichenDurchgang::FARBE, TVektor(0, 0, 0)));
}

bool RaketeObjekt::Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht)
{
    if (!BasisObjekt::Bewege(delta, ansicht))
        return false;
    if (!welt)
        return true;
    const float dt = delta.Sekunden();
    // The thrust follows the heading, not the velocity; a rocket whose two directions differ is
    // pulled towards its heading bit by bit.
    tempo.x += std::cos(winkel) * dt * beschleunigung;
    tempo.y += std::sin(winkel) * dt * beschleunigung;
    if (drehTempo > 0.0f)
        Steuere(dt);

    // Taken only after thrust and steering, so the path tested is exactly the path flown.
    const TVektor schritt = tempo * dt;
    Treffer t;
    welt->TesteStrecke(t, position, schritt, Schuss, unsigned(team), -1, -1);
    // Flies on only with a free path and time left; either reason alone leads to the explosion
    // below.
    if (t.anteil >= 1.0f && !(welt->zeit.jetzt > endZeit))
    {
        SetPosition(position + schritt);
        PruefePosition(*this);
        anim.Bewege(delta);
        return true;
    }
    // On a hit the explosion sits at the contact: a step of 0.5 tiles and a fraction of 0.4 put it
    // 0.2 tiles ahead. When only the time is over, it sits at the end of the full step.
    const TVektor p = position + schritt * std::min(t.anteil, 1.0f);
    BasisObjekt* schuetze = welt->GetObjekt(schuetzeId);
    // A shooter gone by now (a player waiting to come back) still scores through his number.
    welt->zerstoerung.MachExplosion(p, radius, schaden, 10.0f, unsigned(team),
                                    schuetze ? schuetze->AlsMonster() : nullptr, {}, punkteZielSpieler);
    return false;
}

void RaketeObjekt::Steuere(float dt)
{
    // A rocket of no team (fired without a shooter) has no enemies to steer at.
    if (team < 0 || team >= Welt::AnzahlTeams)
        return;
    std::vector<MonsterObjekt*> kandidaten;
    // The circle lies ahead of the rocket and grows with its speed: at 8 tiles per second the
    // centre is 4 tiles ahead and the radius 8, so it reaches 12 tiles forwards and 4 back.
    welt->SammleMonsterImKreis(tempo.Laenge(), kandidaten, position + tempo * 0.5f, unsigned(team), Objekt_IstLebendig);
    const uint32_t feinde = welt->feindschaft[size_t(team)];
    MonsterObjekt* ziel = nullptr;
    // 10 is more than any angle between two directions, so the first enemy is always accepted.
    // After that the smallest turn wins, not the shortest distance.
    float beste = 10.0f, d = 0.0f;
    for (MonsterObjekt* m : kandidaten)
    {
        // One bit per team: a mask of 5 makes teams 0 and 2 enemies. The remainder keeps the shift
        // within the 32 bits.
        if (!(feinde >> (m->team % 32) & 1u))
            continue;
        const TVektor r = m->GetPosition() - position;
        const float dm = WinkelDiff(winkel, std::atan2(r.y, r.x));
        if (std::fabs(dm) < beste)
        {
            beste = std::fabs(dm);
            ziel = m;
            d = dm;
        }
    }
    if (!ziel)
        return;
    const float erlaubt = dt * drehTempo;
    // Turns by what is needed but no more than allowed. At 2 radians per second and 0.02 seconds
    // the limit is 0.04: a target 0.5 off gets 0.04, one 0.01 off gets 0.01, so the rocket does
    // not swing past it.
    const float drehung = float(Vorzeichen(d)) * std::min(std::fabs(d), erlaubt);
    SetWinkel(winkel + drehung);
    const float c = std::cos(drehung), s = std::sin(drehung);
    // Rotates the velocity by the same angle as the heading; the speed and the vertical part stay
    // as they are.
    tempo = TVektor(tempo.x * c - tempo.y * s, tempo.y * c + tempo.x * s, tempo.z);
}

void RaketeObjekt::Zeichne(ZeichenDurchgang& d)
{
    // A rocket made by class name has no definition to draw with.
    if (!def || !ImSichtfeld(d, position, 2.0f))
        return;
    if (d.art == ZeichenDurchgang::LICHTER)
    {
        const TVektor o = def->GetVektor("lichtPos");
        const TAlphaFarbe c = def->GetFarbe("lichtFarbe");
        const float cw = std::cos(winkel), sw = std::sin(winkel);
        // The offset from the definition is turned with the rocket, so the light keeps its place
        // on the hull. It shines backwards, opposite to the heading.
        d.AddLicht(TVektor(position.x + o.x * cw - o.y * sw, position.y + o.y * cw + o.x * sw, 0.6f),
                   TVektor(std::cos(winkel + Pi), std::sin(winkel + Pi), 0.0f), TVektor(c.r, c.g, c.b),
                   TVektor(c.a, 1.4f, 2.2f), 0, TVektor(0.0f, 0.0f, 0.2f));
        return;
    }
    anim.Zeichne(d, position, def->GetFarbe("grafikFarbe", TAlphaFarbe(1, 1, 1, 1)), winkel,
                 DefZahl(def, "grafikGroesse"), 1.0f);
}

void RaketeObjekt::Speichere(TSpeicher& speicher, bool mitZustand) const
{
    TSegmentSchreiber schreiber(speicher, RKTE, Version);
    BasisObjekt::Speichere(speicher, mitZustand);
    if (mitZustand)
    {
        // The level is not among these fields; the values taken from its definition are, so a
        // loaded rocket flies on with the numbers it was fired with.
        schreiber << schuetzeId << team << tempo << schaden << radius << endZeit << beschleunigung << drehTempo;
        anim.Speichere(speicher);
    }
    schreiber.Ende();
}

void RaketeObjekt::Lade(TSpeicher& speicher, bool mitZustand)
{
    TSegmentLeser leser(speicher);
    leser.Init(RKTE, Version);
    BasisObjekt::Lade(speicher, mitZustand);
    PruefeRecordPose(*this, "Logik::RaketeObjekt::Lade");
    if (mitZustand)
    {
        // The order must be that of Speichere, with the animation last; a field added to one has
        // to be added to the other at the same place.
        leser >> schuetzeId >> team >> tempo >> schaden >> radius >> endZeit >> beschleunigung >> drehTempo;
        PruefeRecordZahlen({tempo.x, tempo.y, tempo.z, schaden, radius, beschleunigung, drehTempo},
                           "Logik::RaketeObjekt::Lade");
        anim.Lade(speicher);
    }
    leser.Ende();
}
}
