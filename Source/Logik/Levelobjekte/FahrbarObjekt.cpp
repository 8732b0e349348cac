// FahrbarObjekt.cpp -- the harvester's definition, its modes, driving, mowing, wall hits, damage and drawing.
#include "Levelobjekte/FahrbarObjekt.h"

#include <algorithm>
#include <cmath>

#include "Geschosse/GeschossHilfe.h"
#include "Levelobjekte/LevelobjektHilfe.h"
#include "Objekte/DefWerte.h"
#include "Objekte/ObjektDef.h"
#include "Profil/Errungenschaft.h"
#include "Spieler/SpielerEingabe.h"
#include "Welt/Wegenetz.h"
#include "Welt/Welt.h"

namespace Logik
{
// A heavy machine that stands, is driven by the player or hunts him as a boss. In each update
// Steuerung turns the mode into throttle and steering, Fahre turns these into speed and heading,
// then come braking, collision, movement and the damage to whatever it touches. StoesstAn feeds
// back into the next updates: a wall hit in boss mode sets a time until which Jage drives
// backwards. Speed, heading and that time are the state these steps share. The constructor applies
// the definition at once, since the update reads its driving values from there.
FahrbarObjekt::FahrbarObjekt(Welt* welt)
    : MonsterObjekt(welt,
                    Objekt_IstLebendig | Objekt_KollidiertMitSchuss | Objekt_BlockiertSicht | Objekt_HaftetFackeln)
{
    SetObjektDef("maehdrescher");
    team = 0;
}

void FahrbarObjekt::SetObjektDef(const std::string& name)
{
    objektDefName = name;
    def = ObjektDefNachName(name);
    SpieleSchleife(anim, def->GetSequenz("anim"));
    const float maximum = DefZahl(def, "gesundheit");
    // The share of health stays; without a maximum before there is no share, and the health is full.
    if (maximum != MaxGesundheit)
    {
        // 50 of 100 becomes 100 of 200.
        const float anteil = MaxGesundheit != 0.0f ? Gesundheit / MaxGesundheit : 1.0f;
        MaxGesundheit = maximum;
        Gesundheit = maximum * anteil;
    }
    LaufKollRadius = DefZahl(def, "kollRadius");
    const float b = DefZahl(def, "kollBreite"), h = DefZahl(def, "kollHoehe");
    form = KollisionsForm();
    // The definition's values are half sides here: a width of 2 reaches from -2 to 2 along the
    // heading.
    form.AddRechteck(-b, -h, b, h);
}

void FahrbarObjekt::KopiereVon(const BasisObjekt& quelle)
{
    MonsterObjekt::KopiereVon(quelle);
    const auto* f = dynamic_cast<const FahrbarObjekt*>(&quelle);
    if (!f)
        return;
    anim = f->anim;
    SetObjektDef(f->objektDefName);
    modus = f->modus;
    kollisionsFilm = f->kollisionsFilm;
    altFeuerFilm = f->altFeuerFilm;
}

bool FahrbarObjekt::Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht)
{
    if (!MonsterObjekt::Bewege(delta, ansicht))
        return false;
    // A wreck no longer drives or mows, but returning true keeps it in place.
    if (Gesundheit <= 0.0f || !welt)
        return true;
    const float s = welt->zeit.letzterSchritt.Sekunden();
    float gas = 0.0f, lenkung = 0.0f;
    if (Steuerung(welt->zeit.jetzt, gas, lenkung))
        Fahre(gas, lenkung, s);
    // Without "bremse" the machine stops in every frame with a step.
    Tempo *= std::pow(DefZahl(def, "bremse"), s);
    // The power of the step makes the decay independent of the frame rate: after one second 30
    // percent is left, whether in one step or many.
    Furcht *= std::pow(0.3f, s);
    BewegeMitKollision(delta, true, false);
    SetPosition(position + Tempo * s);
    // Measured after the collision, so activity, animation and engine sound follow the speed that
    // is left.
    const float tempo = Tempo.Laenge();
    MachAktivitaet(2.0f * tempo);
    anim.geschwindigkeit = DefZahl(def, "animTempo") * tempo;
    anim.Bewege(delta);
    if (DefZahl(def, "tempoSchaden") > 0.0f || DefZahl(def, "basisSchaden") > 0.0f)
        Maehe(s);
    StelleMotorklang(*this, tempo);
    return true;
}

// The result tells Bewege whether to call Fahre; on false the machine only rolls on and brakes.
bool FahrbarObjekt::Steuerung(TZeit jetzt, float& gas, float& lenkung)
{
    if (modus == GEFAHREN)
    {
        const SpielerEingabe& eingabe = gSpielerEingabe[0];
        gas = -eingabe.bewegung.y;
        lenkung = eingabe.bewegung.x;
        if (eingabe.IstRunter(SPIELER_WURF) && !altFeuerFilm.empty())
            welt->StarteFilm(altFeuerFilm, false, 0);
        return gas != 0.0f || lenkung != 0.0f;
    }
    if (modus != BOSSKAMPF)
        return false;
    const BasisObjekt* spieler = welt->spieler[0];
    if (!spieler)
    {
        // Nobody to hunt: the machine stands for good.
        modus = STEHEN;
        return false;
    }
    if (Furcht.z > 0.3f)
    {
        // Frightened it runs straight ahead, unless it is backing off, which the fear prolongs.
        if (jetzt < rueckBis)
        {
            // Set anew in each frame while the fear lasts, so the full time still runs once it has
            // faded.
            rueckBis = jetzt + def->GetZeit("rueckdauer");
            return false;
        }
        gas = 1.0f;
        lenkung = 0.0f;
        return true;
    }
    Jage(*spieler, jetzt, gas, lenkung);
    return true;
}

// Adds up a wish vector: a pull of length 3 towards the player minus a push from each blocked
// cell. Its part across the heading becomes steering, its part along it throttle.
void FahrbarObjekt::Jage(const BasisObjekt& spieler, TZeit jetzt, float& gas, float& lenkung) const
{
    const float cw = std::cos(winkel), sw = std::sin(winkel);
    const TVektor zumSpieler = spieler.GetPosition() - position;
    const float abstand = zumSpieler.Laenge();
    TVektor wunsch = abstand > 0.0f ? zumSpieler * (3.0f / abstand) : TVektor(0.0f, 0.0f, 0.0f);
    // Solid obstacles within five tiles push the wish away, those ahead more.
    const Wegenetz& netz = welt->wegenetz;
    // Limits the value before the cast, as converting a negative or too large float to an unsigned
    // integer is undefined.
    const auto Zelle = [](float v) { return v <= 0.0f ? 0u : v >= 1.0e9f ? 1000000000u : uint32_t(v); };
    const uint32_t x0 = Zelle(2.0f * std::max(position.x - 5.0f, 0.0f)),
                   y0 = Zelle(2.0f * std::max(position.y - 5.0f, 0.0f));
    // Cells are half a tile wide and the upper bound is exclusive: at position 10 the loop runs
    // from 10 to 29, which is tiles 5 to 15.
    const uint32_t x1 = std::min(Zelle(2.0f * position.x + 10.5f), netz.GetBreite());
    const uint32_t y1 = std::min(Zelle(2.0f * position.y + 10.5f), netz.GetHoehe());
    for (uint32_t cy = y0; cy < y1; ++cy)
        for (uint32_t cx = x0; cx < x1; ++cx)
        {
            if (Wegenetz::Zustand(netz.GetZelle(cx, cy)) != Wegenetz::Blockiert)
                continue;
            const TVektor c(float(cx) * 0.5f + 0.25f - position.x, float(cy) * 0.5f + 0.25f - position.y, -position.z);
            const float l = c.Laenge();
            if (l <= 0.0f)
                continue;
            // Weight by direction: 1 straight ahead, 0.6 at the side, 0 behind.
            const float k = std::clamp((c.x * cw + c.y * sw) / l + 0.6f, 0.0f, 1.0f);
            // Dividing by the cube leaves a push of k over the squared distance: 0.25 for a cell 2
            // tiles ahead, but 4 at half a tile, more than the pull of the player.
            wunsch -= c * (k / (l * l * l));
        }
    lenkung = 4.0f * (wunsch.x * -sw + wunsch.y * cw);
    if (std::fabs(lenkung) > 1.0f)
        lenkung = lenkung > 0.0f ? 1.0f : -1.0f;
    const float laenge = wunsch.Laenge();
    // Ranges from 0.8, when the wish points backwards, to 1: the machine slows a little to turn
    // but does not stop.
    gas = laenge > 0.0f ? std::min(1.0f + 0.2f * (wunsch.x * cw + wunsch.y * sw) / laenge, 1.0f) : 1.0f;
    if (jetzt < rueckBis)
    {
        gas = -1.0f;
        // Fahre reverses the turn while rolling backwards; the two reversals cancel, so the nose
        // still swings towards the wish.
        lenkung = -lenkung;
    }
}

void FahrbarObjekt::Fahre(float gas, float lenkung, float s)
{
    const float cw = std::cos(winkel), sw = std::sin(winkel);
    const bool rueckwaerts = Tempo.x * cw + Tempo.y * sw < 0.0f;
    float beschleunigung = DefZahl(def, "beschleunigung") * gas;
    if (rueckwaerts)
        beschleunigung *= DefZahl(def, "rueckLangsam", 1.0f);
    Tempo += TVektor(cw, sw, 0.0f) * (beschleunigung * s);
    // The base part lets it turn on the spot, the other part grows with speed.
    float drehung = (DefZahl(def, "basisLenkung") + Tempo.Laenge() * DefZahl(def, "fahrLenkung")) * lenkung * s;
    if (rueckwaerts)
        drehung = -drehung;
    SetWinkel(winkel + drehung);
    // The speed is turned by the same angle as the machine, otherwise it would slide on in the old
    // direction.
    const float c = std::cos(drehung), d = std::sin(drehung);
    Tempo = TVektor(Tempo.x * c - Tempo.y * d, Tempo.x * d + Tempo.y * c, Tempo.z);
}

void FahrbarObjekt::Maehe(float s)
{
    const float cw = std::cos(winkel), sw = std::sin(winkel);
    // With a half length of 2, contacts more than 1.2 tiles ahead count as hit by the front.
    const float front = 0.6f * DefZahl(def, "kollBreite");
    FuerJedenKontakt(*this, team, [&](MonsterObjekt& opfer, const TVektor& d) {
        // Damage per second times the step: a relative speed of 4 with factors 5 and 10 makes 30
        // per second, so 3 in 0.1 s.
        float menge =
            ((opfer.Tempo - Tempo).Laenge() * DefZahl(def, "tempoSchaden") + DefZahl(def, "basisSchaden")) * s;
        if (d.x * cw + d.y * sw > front)
            menge *= DefZahl(def, "schadenFrontSkal");
        opfer.NimmSchaden(this, position, menge, d * (1.0f / d.Laenge()), Schaden_Explosion, true);
        if (opfer.Gesundheit <= 0.0f && modus == GEFAHREN && DefZahl(def, "erringt") > 0.0f &&
            ++abschuesse == ErrungenschaftsAbschuesse)
            GibErrungenschaft("story08_dresch");
    });
}

bool FahrbarObjekt::StoesstAn(const TVektor& punkt)
{
    // An obstacle that gives way does not count as a hit, so the boss does not back off from it.
    if (BrichtDurch(*this, punkt, 50.0f))
        return false;
    const TZeit jetzt = welt ? welt->zeit.jetzt : TZeit();
    // Half a second must pass after the last backing before a new one starts; contacts in between
    // neither prolong it nor start the film again.
    if (welt && modus == BOSSKAMPF && rueckBis + TZeit::AusSekunden(0.5f) < jetzt)
    {
        rueckBis = jetzt + def->GetZeit("rueckdauer");
        if (!kollisionsFilm.empty())
            welt->StarteFilm(kollisionsFilm, false, 0);
    }
    return true;
}

SchadenReaktion FahrbarObjekt::NimmSchaden(BasisObjekt* taeter, const TVektor&, float menge, const TVektor&, unsigned,
                                           bool)
{
    // As a boss it loses no health to hits; in the other modes they count in full.
    if (modus == BOSSKAMPF)
        return SchadenReaktion_Stein;
    Gesundheit -= menge;
    MeldeTodBeiNull(*this, taeter);
    return SchadenReaktion_Glas;
}

void FahrbarObjekt::Zeichne(ZeichenDurchgang& d)
{
    if (ImSichtfeld(d, position, 2.0f * form.GetRadius()))
        anim.Zeichne(d, position, TAlphaFarbe(1.0f, 1.0f, 1.0f, 1.0f), winkel, 1.0f, 1.0f);
}
}
