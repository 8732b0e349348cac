// Boss1Objekt.cpp -- the first boss's walking, salvos, jumps, fear, damage, drawing and record.
#include "Bosse/Boss1Objekt.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Geschosse/FeuerballSchussObjekt.h"
#include "Geschosse/LichtGranateObjekt.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Kern/Zufall.h"
#include "Kreaturen/KreaturHilfe.h"
#include "Objekte/DefWerte.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"
#include "Welt/Welt.h"
#include "Welt/Zerstoerung.h"

namespace Logik
{
using namespace Kreatur;

namespace
{
// Runs the boss as a state machine that Bewege advances once per step. The field phase holds the
// time at which the current state ends, while schuss serves as the time of the next fireball in a
// salvo and as the start time of a jump. A round goes from WACH through LAUFEN to ZIELEN and SALVE
// and back to WACH, or from LAUFEN through SPRUNG and LANDUNG to ZIELEN. Strong Furcht breaks into
// WACH to SALVE and leads through ANGST and AUFSTEHEN back to ZIELEN. NimmSchaden ends it all in
// TOT, and Zeichne reads the same two times to size the jump.
constexpr uint32_t BSS1 = SegmentKennung("BSS1");
constexpr const char* Funktion = "Logik::Boss1Objekt::Lade";
constexpr int MetallSound = 21;

TVektor ArenaPunkt()
{
    // y is drawn in a statement of its own because C++ leaves the order of evaluating arguments
    // open; two draws inside one call could swap which random number goes to x and which to y.
    const float y = ZufallXY(Boss1Objekt::ArenaY0, Boss1Objekt::ArenaY1);
    return TVektor(ZufallXY(Boss1Objekt::ArenaX0, Boss1Objekt::ArenaX1), y, 0.0f);
}

// Turns v in the plane by w radians and leaves z alone. With w at a quarter turn, (0.8, 0.5)
// becomes (-0.5, 0.8).
TVektor Dreh(const TVektor& v, float w)
{
    return TVektor(v.x * std::cos(w) - v.y * std::sin(w), v.x * std::sin(w) + v.y * std::cos(w), v.z);
}
}

Boss1Objekt::Boss1Objekt(Welt* welt) : MonsterObjekt(welt, 0)
{
    def = ObjektDefNachName("boss_lvl1");
    MaxGesundheit = Gesundheit = Wert(def, "gesundheit");
    // The same radius forms the collision circle and the contact test during a jump, so both
    // change together with the definition.
    LaufKollRadius = Wert(def, "kollRadius");
    form.SetzeKreis(LaufKollRadius);
    team = 1;
    Spiele("stehen", AnimZustand::SCHLEIFE);
}

void Boss1Objekt::Spiele(const char* name, uint32_t modus) { anim.SetAnim(Sequenz(def, name), modus); }

// The base part is copied from whatever the source is; the boss's own fields follow only if the
// source is a Boss1Objekt too, otherwise they keep their values.
void Boss1Objekt::KopiereVon(const BasisObjekt& quelle)
{
    MonsterObjekt::KopiereVon(quelle);
    const auto* b = dynamic_cast<const Boss1Objekt*>(&quelle);
    if (!b)
        return;
    zustand = b->zustand;
    ziel = b->ziel;
    phase = b->phase;
    schuss = b->schuss;
    letzterSchmerz = b->letzterSchmerz;
    letztesBlut = b->letztesBlut;
    anim = b->anim;
}

// Sets the state but not phase. If phase has already passed, the next Bewege goes straight on from
// WACH to LAUFEN.
void Boss1Objekt::SetAggressiv(unsigned)
{
    if (zustand != TOT)
        zustand = WACH;
}

void Boss1Objekt::SetFriedlich() { zustand = SCHLAEFT; }

bool Boss1Objekt::IstAggressiv() const { return zustand != SCHLAEFT; }

float Boss1Objekt::DreheZuPunkt(const TVektor& p, float s)
{
    return DreheZu(std::atan2(p.y - position.y, p.x - position.x), Wert(def, "rotTempo"), s);
}

bool Boss1Objekt::Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht)
{
    if (!BasisObjekt::Bewege(delta, ansicht))
        return false;
    // Two step lengths are in use: ds comes from the caller's delta and moves the position, s is
    // the world's last step and drives turning, acceleration and damping. Without a world both are
    // equal.
    const float ds = delta.Sekunden();
    const float s = welt ? welt->zeit.letzterSchritt.Sekunden() : ds;
    const TZeit jetzt = Jetzt(welt);
    Aktivitaet *= std::pow(0.2f, ds);
    if (Gesundheit > 0.0f)
        WirkeTileEffekte(true);
    anim.Bewege(delta);
    // The range test relies on the order of the enumerators: WACH to SALVE are 1 to 4. A jump, a
    // landing and a fear already running have higher numbers and are not interrupted.
    if (Furcht.z > 1.0f && zustand >= WACH && zustand <= SALVE)
    {
        zustand = ANGST;
        phase = jetzt + Dauer(def, "angstDauer");
        Spiele("angst", AnimZustand::HALTEN);
    }
    BasisObjekt* p1 = welt ? welt->spieler[0] : nullptr;
    MonsterObjekt* spieler = p1 ? p1->AlsMonster() : nullptr;
    switch (zustand)
    {
    case WACH:
        // Returns to standing once the boss has almost slid to a halt. A running pain sequence is
        // left to play, and so is the standing one, which would otherwise restart on every step.
        if (Laenge(Tempo) < 0.3f && anim.sequenz != Sequenz(def, "stehen") && anim.sequenz != Sequenz(def, "schmerz"))
            Spiele("stehen", AnimZustand::SCHLEIFE);
        break;
    case LAUFEN: Laufen(jetzt, s, spieler); break;
    case ZIELEN: Zielen(jetzt, s, spieler, true); break;
    case SALVE: Zielen(jetzt, s, spieler, false); break;
    case SPRUNG: Springen(jetzt, spieler); break;
    case LANDUNG:
        if (jetzt >= phase)
        {
            // Picks a target a short step from the landing spot toward a random arena point, so
            // the boss moves off that spot while it aims.
            ziel = position + Einheit2(ArenaPunkt() - position);
            zustand = ZIELEN;
            Spiele("stehen", AnimZustand::SCHLEIFE);
        }
        break;
    case ANGST:
        if (jetzt >= phase)
            Aufstehen(jetzt);
        break;
    case AUFSTEHEN:
        if (jetzt >= phase)
        {
            // Cleared a second time, after Aufstehen already did it: fear gathered while getting
            // up would otherwise send the boss back into ANGST on the next step.
            Furcht = TVektor(0.0f, 0.0f, 0.0f);
            zustand = ZIELEN;
            Spiele("stehen", AnimZustand::SCHLEIFE);
        }
        break;
    default: break;
    }
    if (zustand == WACH && jetzt >= phase)
    {
        zustand = LAUFEN;
        const float y = 32.5f + 5.0f * float(Zufall()) / 32767.0f;
        ziel = TVektor(13.0f + 5.5f * float(Zufall()) / 32767.0f, y, 0.0f);
    }
    // A power of the step length makes the damping independent of the frame rate. After 0.1
    // seconds 0.6 of the velocity is left, whether that time was one step or ten; of Furcht 0.3 is
    // left after a whole second.
    Tempo *= std::pow(0.6f, 10.0f * s);
    Furcht *= std::pow(0.3f, s);
    BewegeMitKollision(delta, true, false);
    SetPosition(position + Tempo * ds);
    PruefeEndlich(*this);
    return true;
}

// Walks until ziel is within 0.3 units, then draws a new target and chooses what comes next:
// ZIELEN in three of four cases, a jump in the fourth.
void Boss1Objekt::Laufen(TZeit jetzt, float s, MonsterObjekt* spieler)
{
    const TVektor d = ziel - position;
    if (Laenge(d) > 0.3f)
    {
        // Thrust is added only when the boss roughly faces the target, within 0.5 radians before
        // this step's turn; until then it turns without gaining speed.
        if (std::fabs(DreheZuPunkt(ziel, s)) < 0.5f)
            Tempo += TVektor(std::cos(winkel), std::sin(winkel), 0.0f) * (Wert(def, "laufTempo") * s);
        if (Laenge(Tempo) > 0.1f && anim.sequenz != Sequenz(def, "laufen") && anim.sequenz != Sequenz(def, "schmerz"))
            Spiele("laufen", AnimZustand::SCHLEIFE);
        return;
    }
    ziel = ArenaPunkt();
    if (Zufall() % 4 != 0)
    {
        zustand = ZIELEN;
        return;
    }
    zustand = SPRUNG;
    Spiele("sprung", AnimZustand::HALTEN);
    // The jump goes to the spot nearest to the player among bosssprung1 to bosssprung8. The random
    // arena point drawn above starts as the best candidate, so it remains the target if no spot
    // exists or none is nearer. Without a player, distances are taken from the boss itself.
    const TVektor p = spieler ? spieler->GetPosition() : position;
    for (int n = 1; n <= 8; ++n)
    {
        const BasisObjekt* punkt = welt ? welt->FindeObjekt("bosssprung" + std::to_string(n)) : nullptr;
        if (punkt && Laenge(punkt->GetPosition() - p) < Laenge(ziel - p))
            ziel = punkt->GetPosition();
    }
    // The end of the jump is fixed in advance as distance divided by speed: 6 units at a
    // sprungTempo of 3 give 2 seconds. Zeichne needs schuss as the start to know how far the jump
    // has got.
    phase = jetzt + TZeit::AusSekunden(Teile(Laenge(ziel - position), Wert(def, "sprungTempo")));
    schuss = jetzt;
}

// Shared by ZIELEN, which passes mitAnim as true, and SALVE, which passes false. Both keep
// drifting to ziel and turning toward the player; mitAnim decides whether a salvo may begin or
// fireballs are fired.
void Boss1Objekt::Zielen(TZeit jetzt, float s, MonsterObjekt* spieler, bool mitAnim)
{
    if (Laenge(ziel - position) > 0.3f)
        Tempo += Einheit2(ziel - position) * (Wert(def, "laufTempo") * s);
    if (mitAnim && Laenge(Tempo) > 0.1f)
        anim.SpieleDanach(Sequenz(def, "laufen"));
    if (spieler)
    {
        const float r = DreheZuPunkt(spieler->GetPosition(), s);
        const float abstand = Laenge(spieler->GetPosition() - position);
        // The allowed error shrinks with distance, which keeps the miss at about half a unit
        // beside the player: at distance 5 the boss must face him within 0.1 radians, at distance
        // 1 within 0.5.
        if (mitAnim && std::fabs(r) < Teile(0.5f, abstand))
        {
            zustand = SALVE;
            Spiele("schuss", AnimZustand::HALTEN);
            phase = jetzt + Dauer(def, "salveDauer");
            schuss = jetzt;
        }
    }
    if (mitAnim || !spieler)
        return;
    if (jetzt >= schuss)
    {
        const float a = winkel + 0.3f * ZufallM11();
        // The offset is given in the boss's own frame, 0.8 ahead and 0.5 to the side, and turned
        // with it, so the fireball leaves from the same place on the body at any angle. The flight
        // direction a strays from that angle, the starting point does not.
        new FeuerballSchussObjekt(welt, position + Dreh(TVektor(0.8f, 0.5f, 0.0f), winkel),
                                  TVektor(std::cos(a), std::sin(a), 0.0f) * Wert(def, "schussFlugTempo"), 20.0f);
        SpieleSoundEffekt(MetallSound);
        // Counted from now and not from the planned time, so a long frame delays the salvo instead
        // of releasing several fireballs to catch up.
        schuss = jetzt + Dauer(def, "schussAbstand");
    }
    if (jetzt >= phase)
    {
        zustand = WACH;
        phase = jetzt + ZufallsDauer(1.2f, 2.3f);
    }
}

void Boss1Objekt::Springen(TZeit jetzt, MonsterObjekt* spieler)
{
    const TVektor d = ziel - position;
    // The velocity is set anew on each step and aims at the target from wherever the boss is.
    // Closer than 0.01 units there is no usable direction, so it stops and waits for phase, which
    // alone ends the jump.
    if (d.LaengeQuad() > 0.0001f)
    {
        Tempo = Einheit2(d) * Wert(def, "sprungTempo");
        SetWinkel(std::atan2(d.y, d.x));
    }
    else
        Tempo = TVektor(0.0f, 0.0f, 0.0f);
    if (spieler)
    {
        const TVektor zu = spieler->GetPosition() - position;
        // Tested on each step of the jump, so contact counts along the whole path and not just at
        // the landing.
        if (Laenge(zu) < spieler->form.GetRadius() + LaufKollRadius)
            spieler->NimmSchaden(this, position + zu * 0.9f,
                                 ZufallXY(Wert(def, "sprungMinSchaden"), Wert(def, "sprungMaxSchaden")), Einheit2(zu),
                                 Schaden_Explosion, true);
    }
    if (jetzt >= phase)
    {
        zustand = LANDUNG;
        phase = jetzt + Dauer(def, "aufkommDauer");
        Spiele("aufstehen", AnimZustand::HALTEN);
        if (welt)
            welt->zerstoerung.MachExplosion(position, Wert(def, "aufkommRadius"), Wert(def, "aufkommSchaden"), 10.0f,
                                            team, nullptr);
    }
}

void Boss1Objekt::Aufstehen(TZeit jetzt)
{
    StarteEffekt(welt, "druckwelle", 1, position, 0.0f, TVektor(0.0f, 0.0f, 0.0f));
    SpieleSoundEffekt(MetallSound);
    if (welt)
    {
        // The loop runs over a copy, because detaching objects must not disturb the list being
        // walked.
        std::vector<BasisObjekt*> alle;
        for (BasisObjekt* o : welt->GetObjekte())
            alle.push_back(o);
        for (BasisObjekt* o : alle)
        {
            auto* fackel = dynamic_cast<LichtGranateObjekt*>(o);
            const TVektor weg = o->GetPosition() - position;
            const float q = weg.x * weg.x + weg.y * weg.y;
            // Squared distances save a root for objects that are skipped: 36 is a reach of 6
            // units, and below 0.01 units no direction can be formed.
            if (!fackel || q < 0.0001f || q > 36.0f)
                continue;
            fackel->SetVater(nullptr);
            // The push fades with distance and reaches zero at the rim: 11 at 1 unit, 2.2 at 5
            // units. It is added to the motion the object already has, after it was detached from
            // its parent.
            fackel->SetTempo(fackel->GetTempo() + Einheit2(weg) * (2.2f * (6.0f - std::sqrt(q))));
        }
    }
    Spiele("aufstehen", AnimZustand::EINMAL);
    Furcht = TVektor(0.0f, 0.0f, 0.0f);
    zustand = AUFSTEHEN;
    // AUFSTEHEN lasts exactly as long as its animation, so a change to the sequence changes the
    // time the boss needs.
    phase = jetzt + Gesamtdauer(Sequenz(def, "aufstehen"));
}

SchadenReaktion Boss1Objekt::NimmSchaden(BasisObjekt* taeter, const TVektor&, float menge, const TVektor& richtung,
                                         unsigned, bool mitBluten)
{
    // Hits on a sleeping or dead boss end here, so the death branch below is not entered again for
    // further hits on the body.
    if (zustand == SCHLAEFT || zustand == TOT)
        return SchadenReaktion_Stein;
    const TZeit jetzt = Jetzt(welt);
    const float k = Trefferfaktor(winkel, richtung);
    Gesundheit -= k * menge;
    // At most one pain reaction in 0.8 seconds. The time is noted even when the state forbids the
    // animation, so salvo, jump and getting up keep their own sequence.
    if (jetzt - letzterSchmerz > TZeit::AusSekunden(0.8f))
    {
        letzterSchmerz = jetzt;
        if (zustand != SALVE && zustand != SPRUNG && zustand != AUFSTEHEN)
            SpieleEinmal(anim, Sequenz(def, "schmerz"));
    }
    // The factor k scales the push as well as the damage: with k at 1, a hit of 20 adds 0.2 times
    // richtung to the velocity.
    Tempo += richtung * (0.01f * k * menge);
    if (Gesundheit <= 0.0f)
    {
        zustand = TOT;
        Spiele("sterben", AnimZustand::HALTEN);
        MeldeTod(taeter);
    }
    const int n = k > 1.4f ? 2 : 1;
    if (mitBluten && jetzt - letztesBlut > TZeit::AusSekunden(0.2f))
    {
        letztesBlut = jetzt;
        for (int i = 0; i < n; ++i)
        {
            const float u1 = float(Zufall()) / 32767.0f, u2 = float(Zufall()) / 32767.0f;
            StarteEffekt(welt, "schmBlut1", 3, position, 0.0f,
                         TVektor(richtung.x * (0.5f + u1), richtung.y * (0.5f + u2), richtung.z) * 0.2f);
        }
    }
    return SchadenReaktion_Blut;
}

void Boss1Objekt::Zeichne(ZeichenDurchgang& d)
{
    if (!IstImBild(*this, d))
        return;
    float groesse = 1.0f;
    if (zustand == SPRUNG)
    {
        const float dauer = (phase - schuss).Sekunden();
        // A half sine wave over the flight time: a quarter of the way through the jump the size is
        // about 1.35, and it is back at 1 on landing.
        groesse += 0.5f * std::sin(3.1415927f * Teile((Jetzt(welt) - schuss).Sekunden(), dauer));
    }
    anim.Zeichne(d, position, TAlphaFarbe(1.0f, 1.0f, 1.0f, 1.0f), winkel, groesse, 1.0f);
}

void Boss1Objekt::Speichere(TSpeicher& speicher, bool mitZustand) const
{
    TSegmentSchreiber schreiber(speicher, BSS1, Version);
    // The base record is nested inside the own segment. Lade must read in this same order and with
    // the same mitZustand.
    MonsterObjekt::Speichere(speicher, mitZustand);
    if (mitZustand)
    {
        schreiber << zustand << ziel << phase << schuss << letzterSchmerz << letztesBlut;
        anim.Speichere(speicher);
    }
    schreiber.Ende();
}

void Boss1Objekt::Lade(TSpeicher& speicher, bool mitZustand)
{
    TSegmentLeser leser(speicher);
    leser.Init(BSS1, Version);
    MonsterObjekt::Lade(speicher, mitZustand);
    PruefeKreaturRecord(*this, Funktion);
    if (mitZustand)
    {
        // The state is read into a local first, so a number beyond TOT raises the exception before
        // it can reach zustand.
        uint32_t neuZustand = 0;
        leser >> neuZustand >> ziel >> phase >> schuss >> letzterSchmerz >> letztesBlut;
        if (neuZustand > TOT)
            QUARN_MELDE_UND_WIRF("Kreatur - ungültiger Zustand im Record.", Funktion);
        PruefeRecordVektoren({ziel}, Funktion);
        zustand = neuZustand;
        anim.Lade(speicher);
    }
    leser.Ende();
}
}
