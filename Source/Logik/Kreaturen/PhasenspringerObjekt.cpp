// PhasenspringerObjekt.cpp -- the phase jumper's update, jumps, choice of target, damage, drawing and record.
#include "Kreaturen/PhasenspringerObjekt.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Geschosse/GeschossHilfe.h"
#include "Geschosse/LichtGranateObjekt.h"
#include "Kern/Geometrie.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Kern/Zufall.h"
#include "Kreaturen/KreaturHilfe.h"
#include "Objekte/DefWerte.h"
#include "Objekte/ObjektDef.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"
#include "Welt/Welt.h"
#include "Zeichnen/ZeichenDurchgang.h"

namespace Logik
{
using namespace Kreatur;

namespace
{
constexpr uint32_t PHSP = SegmentKennung("PHSP");
// Tag of the word list inside the record, which Lade reads by hand: tag, 64-bit count, then the
// words.
constexpr uint32_t VCTR = SegmentKennung("VCTR");
constexpr const char* Funktion = "Logik::PhasenspringerObjekt::Lade";

// A random number from 0 to 1, scaled and shifted by the callers: 4 + 5 * Q() lies between 4 and
// 9.
float Q() { return ZufallXY(0.0f, 1.0f); }
}

PhasenspringerObjekt::PhasenspringerObjekt(Welt* welt) : MonsterObjekt(welt, 0), rudel(this), blut(this)
{
    def = ObjektDefNachName("phaser");
    MaxGesundheit = Gesundheit = Wert(def, "gesundheit");
    team = 1;
    LaufKollRadius = Wert(def, "kollRadius");
    form.SetzeKreis(LaufKollRadius);
    anim.SetAnim(Sequenz(def, "stehen"), AnimZustand::SCHLEIFE);
    idleSoundZeit = TZeit::AusSekunden(1.0f + 9.0f * Q());
}

float PhasenspringerObjekt::AngstSkalierung() const { return std::min(Wert(def, "angstFaktor"), Furcht.z + 1.0f); }

// The id is not used: WaehleSprungZiel looks for the nearest enemy itself and falls back to IDLE
// if it finds none.
void PhasenspringerObjekt::SetAggressiv(unsigned)
{
    SpieleSound("phaserwach1.ogg", 2, 1.0f);
    WaehleSprungZiel();
}

void PhasenspringerObjekt::SetFriedlich() { zustand = IDLE; }

bool PhasenspringerObjekt::IstAggressiv() const { return zustand != IDLE; }

// IDLE looks for enemies, WARTEN lets a pause run out, SPRUNG moves along the jump. A finished
// jump leads back to WARTEN, and from there WaehleSprungZiel decides whether to wait, turn, jump
// or go idle.
bool PhasenspringerObjekt::Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht)
{
    if (Gesundheit <= 0.0f)
        return false;
    // Its timed script and components run like every object's.
    if (!MonsterObjekt::Bewege(delta, ansicht))
        return false;
    const float s = delta.Sekunden();
    const TZeit jetzt = Jetzt(welt);
    WirkeTileEffekte(false);
    switch (zustand)
    {
    case IDLE:
        if (jetzt > idleSoundZeit)
        {
            idleSoundZeit = jetzt + TZeit::AusSekunden(4.0f + 5.0f * Q());
            SpieleSound("phaseridle1.ogg", 3, 1.0f);
        }
        if (AufFeindsuche && jetzt > entscheidungsZeit && welt)
        {
            // Set before the search, so the costly tests of sight run once in 0.7 to 1.3 s rather
            // than on every update.
            entscheidungsZeit = jetzt + TZeit::AusSekunden(0.7f + 0.6f * Q());
            std::vector<MonsterObjekt*> nahe;
            welt->SammleMonsterImKreis(Wert(def, "suchRadius"), nahe, position, team, Objekt_IstLebendig);
            // The first hostile creature in sight is enough to wake it, since the real target is
            // chosen afterwards; hence the break.
            for (MonsterObjekt* m : nahe)
                if (welt->IstVerfeindet(team, m->team) &&
                    FreieSicht(*welt, position, m->GetPosition(), team, id, m->GetId()))
                {
                    SetAggressiv(unsigned(m->GetId()));
                    break;
                }
        }
        break;
    case WARTEN:
        if (jetzt >= entscheidungsZeit)
        {
            // A zero vector stands for "no target chosen". The first pause to run out therefore
            // chooses a target, and the next one starts the jump toward it.
            if (sprungZiel != TVektor(0, 0, 0))
                StarteSprung(sprungZiel);
            else
                WaehleSprungZiel();
        }
        StarteEffekt(welt, "phaserWabber", 1, position, winkel, TVektor(0, 0, 0));
        StarteEffekt(welt, "phaserWabber2", 1, position, winkel, TVektor(0, 0, 0));
        break;
    case SPRUNG: Springe(s, jetzt); break;
    default: break;
    }
    // Fear fades to 30 % within a second and to 9 % within two, whatever the step length.
    Furcht *= std::pow(0.3f, s);
    anim.Bewege(delta);
    PruefeEndlich(*this);
    return true;
}

// One step of the jump. Nothing on the way is tested for walls: the target was already cut short
// at obstacles, or is a point of a found path.
void PhasenspringerObjekt::Springe(float s, TZeit jetzt)
{
    const TVektor d = sprungZiel - position;
    // Compares squares, so the jump counts as finished within 0.01 of its target.
    if (d.LaengeQuad() <= 0.0001f)
    {
        // Clearing the target makes the end of the pause choose a new one instead of repeating
        // this jump.
        sprungZiel = TVektor(0, 0, 0);
        zustand = WARTEN;
        const float pause = ZufallXY(Wert(def, "pauseNachSprungMin"), Wert(def, "pauseNachSprungMax"));
        entscheidungsZeit = jetzt + TZeit::AusSekunden(pause * AngstSkalierung());
        // Gives back the form that StarteSprung had shrunk to nothing.
        form.SetzeKreis(LaufKollRadius);
        return;
    }
    SetWinkel(std::atan2(d.y, d.x));
    // Never goes beyond the target: a "beamTempo" of 20 over 0.05 s makes a step of 1, but with
    // 0.3 left the step is 0.3. Without this limit it would swing to and fro around the target.
    const float schritt = std::min(Wert(def, "beamTempo") * s, Laenge(d));
    SetPosition(position + TVektor(std::cos(winkel), std::sin(winkel), 0.0f) * schritt);
    StarteEffekt(welt, "phaserBeamFlupp", 1, position, winkel, TVektor(0, 0, 0));
    StarteEffekt(welt, "phaserWabber", 1, position, winkel, TVektor(0, 0, 0));
    StarteEffekt(welt, "phaserWabber2", 1, position, winkel, TVektor(0, 0, 0));
    if (!welt)
        return;
    const float r = 2.0f * LaufKollRadius;
    std::vector<MonsterObjekt*> nahe;
    // The mask has all bits set, so this search, unlike those for an enemy, does not insist on
    // Objekt_IstLebendig.
    welt->SammleMonsterImKreis(r, nahe, position, team, 0xFFFFFFFFu);
    for (MonsterObjekt* m : nahe)
    {
        const uint32_t mid = uint32_t(m->GetId());
        // A jump lasts several updates and can touch the same creature in each of them. The list
        // of ids lets it hurt each one at most once per jump.
        if (std::find(getroffen.begin(), getroffen.end(), mid) != getroffen.end() ||
            !m->TesteKreis(position, r).IstKontakt())
            continue;
        getroffen.push_back(mid);
        const float min = Wert(def, "minSchaden");
        // Evenly spread between the two limits: with 10 and 20, a random 0.5 gives 15.
        const float menge = min + Q() * (Wert(def, "maxSchaden") - min);
        m->NimmSchaden(this, position, menge, Einheit2(m->GetPosition() - position), Schaden_Explosion, true);
    }
}

// Expects an end point, not a direction. It resets what belongs to a single jump: the list of
// those hit and the form, which has radius 0 until Springe arrives.
void PhasenspringerObjekt::StarteSprung(const TVektor& ziel)
{
    sprungZiel = ziel;
    zustand = SPRUNG;
    form.SetzeKreis(0.0f);
    getroffen.clear();
    SpieleSound(Furcht.z > 0.5f ? "phaserangst1.ogg" : "phaserwach1.ogg", 2, 1.0f);
    // Works on a copy of the list, because SetVater(nullptr) takes the children off this object
    // while the loop runs.
    const std::vector<BasisObjekt*> kinder = GetKinder();
    for (BasisObjekt* kind : kinder)
    {
        // Every child is let go, but only the light grenades are also thrown.
        kind->SetVater(nullptr);
        auto* fackel = dynamic_cast<LichtGranateObjekt*>(kind);
        if (!fackel)
            continue;
        // Flung off toward the jump's target.
        const TVektor u = Einheit(ziel - fackel->GetPosition());
        const float r1 = Q();
        const float r2 = Q();
        // The unit direction plus up to 0.5 either way in x and y. The same vector, times 3, is
        // the speed and also the offset from the jumper at which the grenade starts.
        const TVektor v(r1 - 0.5f + u.x, r2 - 0.5f + u.y, u.z);
        fackel->SetTempo(v * 3.0f);
        fackel->SetPosition(position + v);
    }
}

// Turns by up to 1.5 rad either way and waits. While sprungZiel is zero, the end of this pause
// leads to a new choice and not to a jump.
void PhasenspringerObjekt::ZufallsDrehung(TZeit jetzt)
{
    SetWinkel(winkel + 3.0f * Q() - 1.5f);
    zustand = WARTEN;
    entscheidungsZeit = jetzt + Mal(Dauer(def, "beamZielPause"), AngstSkalierung());
}

// Takes the nearest hostile creature, seen or not. One in sight gets a jump at its expected place,
// prepared now and started by Bewege after a pause; to one out of sight it jumps at once, point by
// point along a path.
void PhasenspringerObjekt::WaehleSprungZiel()
{
    const TZeit jetzt = Jetzt(welt);
    MonsterObjekt* feind = nullptr;
    float beste = 0.0f;
    if (welt)
    {
        std::vector<MonsterObjekt*> nahe;
        welt->SammleMonsterImKreis(Wert(def, "suchRadius"), nahe, position, team, Objekt_IstLebendig);
        for (MonsterObjekt* m : nahe)
        {
            const float d2 = (m->GetPosition() - position).LaengeQuad();
            // The first hostile one is taken without comparison, so beste needs no large start
            // value.
            if (welt->IstVerfeindet(team, m->team) && (!feind || d2 < beste))
            {
                feind = m;
                beste = d2;
            }
        }
    }
    // Also the way out when there is no world, so the code below may use welt without a test. The
    // next search is put off by one second.
    if (!feind)
    {
        zustand = IDLE;
        entscheidungsZeit = jetzt + TZeit::AusSekunden(1.0f);
        return;
    }
    const bool sichtbar = FreieSicht(*welt, position, feind->GetPosition(), team, id, feind->GetId());
    rudel.Bewege(unsigned(feind->GetId()));
    if (sichtbar)
    {
        // With a "beamChance" of 0.7 it prepares a jump in about 7 of 10 cases and otherwise just
        // turns and waits.
        if (!(Q() < Wert(def, "beamChance")))
        {
            ZufallsDrehung(jetzt);
            return;
        }
        zustand = WARTEN;
        entscheidungsZeit = jetzt + Mal(Dauer(def, "beamZielPause"), AngstSkalierung());
        // Where the enemy will be when the jump arrives.
        const TVektor zuFeind = feind->GetPosition() - position;
        const TVektor p = feind->GetPosition() + feind->Tempo * Teile(Laenge(zuFeind), Wert(def, "beamTempo"));
        const TVektor zuP = p - position;
        const float a1 = std::atan2(zuFeind.y, zuFeind.x);
        // The lead may turn the jump by at most 0.5 rad, about 29 degrees, away from the enemy's
        // present direction, however fast the enemy runs.
        const float ziel = a1 + std::clamp(WinkelDiff(a1, std::atan2(zuP.y, zuP.x)), -0.5f, 0.5f);
        // Aims 2 to 4 beyond the expected place, so the jump passes through the enemy instead of
        // stopping at it.
        const float laenge = Laenge(zuP) + 2.0f + 2.0f * Q();
        const TVektor b = TVektor(std::cos(ziel), std::sin(ziel), 0.0f) * laenge;
        Treffer t;
        welt->TesteStrecke(t, position, b, Sicht, KeinTeam, id, feind->GetId());
        // The share of the line that is free. With a length of 10, a hit at 0.6 and a radius of
        // 0.5 it becomes 0.55, so the jump ends 5.5 away, one radius before the obstacle.
        float f = std::min(t.anteil, 1.0f);
        if (t.anteil < 1.0f)
            f -= Teile(LaufKollRadius, laenge);
        sprungZiel = position + b * f;
        // This scatter of up to 0.2 rad shows only during the pause; Springe turns it exactly
        // toward the target.
        SetWinkel(ziel + 0.4f * Q() - 0.2f);
        return;
    }
    // The points are taken from the back, so the front is the path's end. A new path is sought
    // only when none is left or the enemy has moved more than 1 away from that end.
    if (!weg.IstGueltig() || Laenge(weg.punkte.front() - feind->GetPosition()) > 1.0f)
        weg = welt->wegenetz.FindeWeg(position, feind->GetPosition(), 0.1f, true);
    if (weg.IstGueltig())
    {
        const TVektor naechster = weg.punkte.back();
        weg.punkte.pop_back();
        StarteSprung(naechster);
    }
    else
        ZufallsDrehung(jetzt);
}

// Sound and pain animation depend on the time since the last hit, not since the last sound. Hits
// that follow each other faster than every 0.5 s therefore stay silent after the first.
SchadenReaktion PhasenspringerObjekt::NimmSchaden(BasisObjekt* taeter, const TVektor&, float menge,
                                                  const TVektor& richtung, unsigned art, bool mitBluten)
{
    if (IstTotGemeldet())
        return SchadenReaktion_Stein;
    const TZeit jetzt = Jetzt(welt);
    if (jetzt - letzterTreffer > TZeit::AusSekunden(0.5f))
        SpieleSound("phaserhit1.ogg", 2, 1.0f);
    if (jetzt - letzterTreffer > TZeit::AusSekunden(1.0f))
        SpieleEinmal(anim, Sequenz(def, "schmerz"));
    Gesundheit -= menge;
    // Must come after both comparisons, which need the time of the previous hit.
    letzterTreffer = jetzt;
    blut.NimmSchaden(richtung, art, mitBluten, menge);
    if (Gesundheit <= 0.0f)
    {
        // Turns it against its direction of motion. When it hardly moves, that direction says
        // nothing and the angle stays.
        if (Tempo.LaengeQuad() > 0.00001f)
            SetWinkel(std::atan2(Tempo.y, Tempo.x) + Pi);
        SpieleSound("phasertod1.ogg", 2, 1.0f);
        Sterbe(*this, taeter, 100);
    }
    return SchadenReaktion_Blut;
}

void PhasenspringerObjekt::Zeichne(ZeichenDurchgang& d)
{
    if (!ImSichtfeld(d, position, 2.0f))
        return;
    const TZeit jetzt = Jetzt(welt);
    if (d.art == ZeichenDurchgang::NORMALE)
    {
        // A shimmer: seven copies along a line that turns once every 3 s and breathes.
        const double sekunden = double(jetzt.ticks) / double(gZeitFrequenz) * 1.028;
        // The spacing swings between 0.4/30 and 1.2/30, so the outermost copies lie about 0.04 to
        // 0.12 from the middle. Only the fraction of the seconds is turned into a float, as a long
        // world time would lose its fine steps there.
        const float k = (0.8f + 0.4f * std::sin(2.0f * Pi * float(sekunden - std::floor(sekunden)))) / 30.0f;
        const int64_t f = gZeitFrequenz;
        // The remainder is taken in whole ticks before the conversion to float, for the same
        // precision.
        const float a = 2.0f * Pi * float((jetzt.ticks / 3) % f) / float(f);
        for (int i = 0; i < 7; ++i)
        {
            const float o = float(i - 3) * k;
            anim.Zeichne(d, position + TVektor(o * std::cos(a), o * std::sin(a), 0.0f), TAlphaFarbe(1, 1, 1, 0.2f),
                         winkel, 1.0f, 1.0f);
        }
    }
    else if (d.art == ZeichenDurchgang::FARBE || d.art == ZeichenDurchgang::RELIEF)
    {
        // Only fear shows in these passes: without it nothing is drawn, and above 1 it darkens no
        // further.
        const float f = std::min(Furcht.z, 1.0f);
        if (!(f > 0.0f))
            return;
        // The second remainder keeps the value within 0 to 36 for negative ticks too.
        const float m = float(((jetzt.ticks % 37) + 37) % 37);
        // The factor is 1 / 37^20, so alpha is f * (m / 37)^20: about 0.58 f at m = 36, but only
        // 0.015 f at m = 30. The dark copy thus flashes up briefly and is almost invisible in
        // between.
        const float alpha = f * 4.324796e-32f * std::pow(m, 20.0f);
        anim.Zeichne(d, position, TAlphaFarbe(0, 0, 0, alpha), winkel, 1.0f, 1.0f);
    }
}

void PhasenspringerObjekt::Speichere(TSpeicher& speicher, bool mitZustand) const
{
    TSegmentSchreiber schreiber(speicher, PHSP, Version);
    MonsterObjekt::Speichere(speicher, mitZustand);
    if (mitZustand)
    {
        // The path is not written; WaehleSprungZiel finds one when it needs it.
        schreiber << zustand << sprungZiel;
        SchreibeWortListe(speicher, getroffen);
        schreiber << idleSoundZeit << entscheidungsZeit << letzterTreffer << reserviert;
        blut.Speichere(speicher, true);
    }
    schreiber.Ende();
}

void PhasenspringerObjekt::Lade(TSpeicher& speicher, bool mitZustand)
{
    TSegmentLeser leser(speicher);
    const uint32_t version = leser.Init(PHSP, Version);
    MonsterObjekt::Lade(speicher, mitZustand);
    PruefeKreaturRecord(*this, Funktion);
    if (mitZustand)
    {
        uint32_t neuZustand = 0;
        TVektor ziel;
        leser >> neuZustand >> ziel;
        speicher.LiesMarkierung(VCTR);
        const uint64_t anzahl = speicher.LiesUInt64();
        // The count is checked, at 4 bytes a word, before the list is sized by it; otherwise a
        // damaged record could ask for any amount of memory.
        PruefeAnzahl(speicher, anzahl, 4);
        std::vector<uint32_t> liste(anzahl);
        for (uint32_t& g : liste)
            leser >> g;
        leser >> idleSoundZeit >> entscheidungsZeit >> letzterTreffer >> reserviert;
        // Records before 257 hold no blood state, so the present one stays.
        if (version >= 257)
            blut.Lade(speicher, true);
        if (neuZustand > SPRUNG)
            QUARN_MELDE_UND_WIRF("Kreatur - ungültiger Zustand im Record.", Funktion);
        PruefeRecordVektoren({ziel}, Funktion);
        // State, target and hit list are taken over only after the checks, so a rejected record
        // leaves these three as they were.
        zustand = neuZustand;
        sprungZiel = ziel;
        getroffen = std::move(liste);
    }
    leser.Ende();
}
}
