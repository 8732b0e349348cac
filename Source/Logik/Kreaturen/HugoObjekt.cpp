// HugoObjekt.cpp -- Hugo's construction, update, damage, walls, drawing and record.
#include "Kreaturen/HugoObjekt.h"

#include <algorithm>
#include <cmath>

#include "Kern/Quarn_Ausnahme.h"
#include "Kern/Zufall.h"
#include "Kreaturen/KreaturHilfe.h"
#include "Objekte/DefWerte.h"
#include "Objekte/ObjektDef.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"
#include "Welt/Welt.h"

namespace Logik
{
using namespace Kreatur;

namespace
{
constexpr uint32_t HUGO = SegmentKennung("HUGO");
constexpr const char* Funktion = "Logik::HugoObjekt::Lade";
}

// One random factor goes into both the drawing scale and the collision radius, so a larger Hugo
// also collides larger. With "skalZufall" at 0.1 and a draw of 0.5 both grow by 5 percent.
HugoObjekt::HugoObjekt(Welt* welt) : MonsterObjekt(welt, 0), abstand(this), rudel(this), blut(this)
{
    def = ObjektDefNachName("hugo");
    farbe = ZufallsFarbe(def);
    const float s = 1.0f + ZufallM11() * Wert(def, "skalZufall");
    skalierung = Wert(def, "skalierung") * s;
    MaxGesundheit = Gesundheit = Wert(def, "gesundheit");
    LaufKollRadius = Wert(def, "kollRadius") * s;
    form.SetzeKreis(LaufKollRadius);
    team = 1;
    // Waits 1 to 3 s before the first enemy search, so Hugos created together do not all search in
    // the same frame.
    if (welt)
        naechsteSuche = welt->zeit.jetzt + ZufallsDauer(1.0f, 3.0f);
    anim.SetAnim(Sequenz(def, "stehen"), AnimZustand::SCHLEIFE);
}

void HugoObjekt::KopiereVon(const BasisObjekt& quelle)
{
    MonsterObjekt::KopiereVon(quelle);
    const auto* h = dynamic_cast<const HugoObjekt*>(&quelle);
    if (!h)
        return;
    // The helpers abstand, rudel and blut are left out here; they were built with this object as
    // their owner.
    zustand = h->zustand;
    feind = h->feind;
    naechsteSuche = h->naechsteSuche;
    naechsteWanderung = h->naechsteWanderung;
    idleZentrum = h->idleZentrum;
    laufPunkt = h->laufPunkt;
    skalierung = h->skalierung;
    farbe = h->farbe;
}

// The state methods do not move Hugo; they steer by adding to Tempo, which is damped and applied
// afterwards. A Hugo without health leaves at the top, so one that dies in Greife finishes that
// update and returns false in the next.
bool HugoObjekt::Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht)
{
    if (!MonsterObjekt::Bewege(delta, ansicht))
        return false;
    if (Gesundheit <= 0.0f)
        return false;
    const float s = delta.Sekunden();
    const TZeit jetzt = Jetzt(welt);
    WirkeTileEffekte(false);
    // Flight begins above 1 but ends in Fliehe below 0.5. The gap keeps Hugo from flickering
    // between two states when the fear hovers around one limit.
    if (zustand != FLUCHT && Furcht.z > 1.0f)
        zustand = FLUCHT;
    // Has to run before the states, because LaufeZu steers with the schub of this helper.
    abstand.Bewege();
    switch (zustand)
    {
    case IDLE: Idle(s, jetzt); break;
    case ANGRIFF: Greife(s, jetzt); break;
    case FLUCHT: Fliehe(s); break;
    default: break;
    }
    // Even a Hugo that just burst moves through the rest of this update.
    Tempo *= std::pow(0.6f, 10.0f * s);
    // Fear fades to 30 percent per second without changing direction. Falling from 2 to 0.5, where
    // flight ends, takes about 1.15 s.
    Furcht *= std::pow(0.3f, s);
    BewegeMitKollision(delta, true, false);
    SetPosition(position + Tempo * s);
    // Fast running raises the activity: a speed of 10 gives at least 3. This is the value a
    // firefly compares with its limits when it looks for disturbers.
    Aktivitaet = std::max(Aktivitaet, 0.3f * Laenge(Tempo));
    anim.Bewege(delta);
    PruefeEndlich(*this);
    return true;
}

// Accelerates toward a target, bent aside by abstand.schub, and returns the bent vector so that
// Greife can judge the distance by it.
TVektor HugoObjekt::LaufeZu(const TVektor& ziel, float schwelle, float s)
{
    const TVektor zu = ziel - position;
    // The push is scaled by the distance, so it bends the path by the same angle near and far: (3,
    // 0) with a push of (0, 0.5) becomes (3, 1.5).
    const TVektor lenk = zu + abstand.schub * Laenge(zu);
    const float l = Laenge(lenk);
    // The threshold also guards the division by l below. Within it Hugo gets no new thrust and
    // coasts to a stop through the damping in Bewege.
    if (l > schwelle)
    {
        SetWinkel(std::atan2(lenk.y, lenk.x));
        Tempo += lenk * (s * Wert(def, "laufTempo") / l);
        anim.SpieleDanach(Sequenz(def, "gehen"));
    }
    else
        anim.SpieleDanach(Sequenz(def, "stehen"));
    return lenk;
}

void HugoObjekt::Idle(float s, TZeit jetzt)
{
    // A negative x marks a centre that is not set yet; the first idle update takes the current
    // place.
    if (idleZentrum.x < 0.0f)
        idleZentrum = position;
    if (jetzt > naechsteWanderung)
    {
        naechsteWanderung = jetzt + Mal(Dauer(def, "idleAbstand"), 0.7f + 0.6f * ZufallXY(0.0f, 1.0f));
        // The point lies on the rim of the idle circle, not inside it; the factor maps a draw of
        // 32767 to a full turn.
        const float phi = float(Zufall()) * (2.0f * Pi / 32767.0f);
        const float r = Wert(def, "idleRadius");
        laufPunkt = TVektor(idleZentrum.x + r * std::cos(phi), idleZentrum.y + r * std::sin(phi), idleZentrum.z);
    }
    LaufeZu(laufPunkt, 0.5f, s);
    if (!(jetzt > naechsteSuche) || !AufFeindsuche)
        return;
    // Set before the search, so a search that finds nothing also waits 0.7 to 1.3 s for the next
    // one.
    naechsteSuche = jetzt + TZeit::AusSekunden(0.7f + 0.6f * ZufallXY(0.0f, 1.0f));
    Suche suche;
    suche.radius = gHugoSuchRadius.Hole(def, "suchRadius");
    suche.sichtOhneTeam = team;
    // The squared distance orders candidates just as the distance would and saves the root: an
    // offset of (3, 4, 0) weighs 25.
    suche.gewicht = [](const MonsterObjekt&, const TVektor& d) { return d.x * d.x + d.y * d.y + d.z * d.z; };
    if (MonsterObjekt* gefunden = SucheFeind(*this, suche))
    {
        feind.Setze(gefunden);
        zustand = ANGRIFF;
    }
}

// Chases the enemy and, once close enough, spends itself in one poisonous blow.
void HugoObjekt::Greife(float s, TZeit jetzt)
{
    MonsterObjekt* f = feind.HoleMonster(welt);
    if (!f || f->Gesundheit <= 0.0f)
    {
        zustand = IDLE;
        // The next search follows within half a second, so a Hugo whose enemy is gone soon finds
        // another.
        naechsteSuche = jetzt + TZeit::AusSekunden(0.5f * ZufallXY(0.0f, 1.0f));
        return;
    }
    rudel.Bewege(unsigned(f->GetId()));
    const TVektor lenk = LaufeZu(f->GetPosition(), 0.7f, s);
    if (!(Laenge(lenk) < Wert(def, "schadenAbstand")))
        return;
    const float menge = ZufallXY(Wert(def, "schadenMin"), Wert(def, "schadenMax"));
    // Poison does nothing to another Hugo, whose NimmSchaden turns it away. For the same reason
    // the blow against itself below must be of another kind; its amount is the whole health, which
    // brings it to 0.
    f->NimmSchaden(this, position, menge, TVektor(std::cos(winkel), std::sin(winkel), 0.0f) * 0.7f, Schaden_Gift, true);
    // Its own blow: fire, from nobody, so nobody scores.
    NimmSchaden(nullptr, position, Gesundheit, Tempo * 0.5f, Schaden_Feuer, true);
}

void HugoObjekt::Fliehe(float s)
{
    SetWinkel(std::atan2(Furcht.y, Furcht.x));
    // Thrust is 1.5 times "laufTempo" divided by the scale, so larger Hugos flee more slowly: at
    // scale 2 the factor is 0.75.
    const float a = s * 1.5f * Teile(Wert(def, "laufTempo"), skalierung);
    Tempo.x += a * std::cos(winkel);
    Tempo.y += a * std::sin(winkel);
    anim.SpieleDanach(Sequenz(def, "gehen"));
    // A remembered enemy is attacked again after the fright. If it has died or vanished meanwhile,
    // the next Greife falls back to IDLE.
    if (Furcht.z < 0.5f)
        zustand = feind.IstGesetzt() ? ANGRIFF : IDLE;
}

SchadenReaktion HugoObjekt::NimmSchaden(BasisObjekt* taeter, const TVektor&, float menge, const TVektor& richtung,
                                        unsigned art, bool mitBluten)
{
    // The second test keeps a Hugo whose death is already reported from dying and showing its
    // effects again.
    if (art == Schaden_Gift || IstTotGemeldet())
        return SchadenReaktion_Stein;
    // Kept before the push, because "hugoSpratz" flies on with the speed before the hit while
    // "schmHugo" takes the pushed one.
    const TVektor vorher = Tempo;
    Gesundheit -= menge;
    Schubse(Tempo, richtung, menge, 0.2f);
    blut.NimmSchaden(richtung, art, mitBluten, menge);
    if (Gesundheit <= 0.0f)
    {
        Sterbe(*this, taeter, 20);
        // blut has already handled this hit, so its todesZustand tells whether Hugo burst; then
        // the sound and both effects are skipped.
        if (blut.todesZustand != BlutHelfer::GEPLATZT)
        {
            SpieleSound("kaefer_stirbt.ogg", 1, 1.0f);
            StarteEffekt(welt, "hugoSpratz", 1, position, winkel, vorher);
            SkaliereEffekt(StarteEffekt(welt, "schmHugo", 1, position, winkel, Tempo), skalierung, farbe);
        }
    }
    return SchadenReaktion_Blut;
}

// Also overrides a flight, but while Furcht.z is above 1 the next Bewege returns to FLUCHT before
// an attack runs.
void HugoObjekt::SetAggressiv(unsigned feindId)
{
    feind.Setze(welt, feindId);
    zustand = ANGRIFF;
}

void HugoObjekt::SetFriedlich()
{
    // Clearing the state alone would not do: IstAggressiv and the end of Fliehe go by the stored
    // enemy.
    feind.Leere();
    zustand = IDLE;
}

bool HugoObjekt::IstAggressiv() const { return feind.IstGesetzt(); }

// Moves the centre of the idle circle. The current laufPunkt stays until the next wandering time.
void HugoObjekt::SetZiel(const TVektor& laufZielPos) { idleZentrum = laufZielPos; }

bool HugoObjekt::StoesstAn(const TVektor& punkt)
{
    // Only walls end a fight: pressing against a creature does not.
    if (zustand == IDLE || !IstWand(welt, punkt))
        return true;
    // This ends a flight as well as an attack; strong fear starts the flight again in the next
    // Bewege.
    zustand = IDLE;
    GibKampfAuf(*this, Jetzt(welt), {naechsteSuche, naechsteWanderung, laufPunkt, idleZentrum}, Wert(def, "idleRadius"));
    return true;
}

void HugoObjekt::Zeichne(ZeichenDurchgang& d)
{
    if (IstImBild(*this, d))
        anim.Zeichne(d, position, farbe, winkel, skalierung, skalierung);
}

void HugoObjekt::Speichere(TSpeicher& speicher, bool mitZustand) const
{
    TSegmentSchreiber schreiber(speicher, HUGO, Version);
    MonsterObjekt::Speichere(speicher, mitZustand);
    if (mitZustand)
    {
        schreiber << zustand << feind.GetRecordId() << naechsteSuche << naechsteWanderung << idleZentrum << laufPunkt
                  << skalierung << farbe;
        blut.Speichere(speicher, true);
    }
    schreiber.Ende();
}

void HugoObjekt::Lade(TSpeicher& speicher, bool mitZustand)
{
    TSegmentLeser leser(speicher);
    const uint32_t version = leser.Init(HUGO, Version);
    MonsterObjekt::Lade(speicher, mitZustand);
    PruefeKreaturRecord(*this, Funktion);
    if (mitZustand)
    {
        uint32_t neuZustand = 0, feindId = 0;
        leser >> neuZustand >> feindId >> naechsteSuche >> naechsteWanderung >> idleZentrum >> laufPunkt >>
            skalierung >> farbe;
        // Records up to 256 hold no blood data; reading it there would take bytes that belong to
        // something else.
        if (version > 256)
            blut.Lade(speicher, true);
        if (neuZustand > FLUCHT)
            QUARN_MELDE_UND_WIRF("Kreatur - ungültiger Zustand im Record.", Funktion);
        PruefeRecordVektoren({idleZentrum, laufPunkt, TVektor(skalierung, 0, 0)}, Funktion);
        zustand = neuZustand;
        // The record holds just the enemy's id; Greife looks the creature up in the world when it
        // needs it.
        feind.SetzeId(int32_t(feindId));
    }
    leser.Ende();
}
}
