// BossKaeferObjekt.cpp -- the beetle boss's update, state machine, snap scan, damage and record.
#include "Bosse/BossKaeferObjekt.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Geschosse/FlammenwerferSchussObjekt.h"
#include "Geschosse/GranatenwerferSchussObjekt.h"
#include "Geschosse/LichtGranateObjekt.h"
#include "Kern/Geometrie.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Kern/Zufall.h"
#include "Kreaturen/FilmAnbindung.h"
#include "Kreaturen/KaeferObjekt.h"
#include "Kreaturen/KreaturHilfe.h"
#include "Objekte/DefWerte.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"
#include "Ton/SoundUntermalung.h"
#include "Welt/Welt.h"

namespace Logik
{
using namespace Kreatur;

namespace
{
// Drives a boss tied to a home spot: Bewege steps the state machine and then rebuilds the position
// from heim, the snap offset and the recoil. Awake, it picks a target and, when phase expires,
// hides, breathes fire or spawns beetles; a separate scan can interrupt waiting or hiding to snap
// at something near. phase is the one timer of the states, so whoever changes state must also see
// to it. While hidden the collision form is empty, and it must be rebuilt before the boss can be
// hit again.
constexpr uint32_t BSSK = SegmentKennung("BSSK");
constexpr const char* Funktion = "Logik::BossKaeferObjekt::Lade";
}

BossKaeferObjekt::BossKaeferObjekt(Welt* welt) : MonsterObjekt(welt, Objekt_IstLebendig | Objekt_KollidiertMitSchuss)
{
    def = ObjektDefNachName("boss_kaefer");
    MaxGesundheit = Gesundheit = Wert(def, "gesundheit");
    BaueKollisionsForm();
    team = 1;
    anim.SetAnim(Sequenz(def, "stehen"), AnimZustand::SCHLEIFE);
}

// The flame sound loops, so it must be stopped here if the boss is removed in mid-breath.
BossKaeferObjekt::~BossKaeferObjekt() { StoppeFlammen(); }

void BossKaeferObjekt::StoppeFlammen()
{
    if (flammenSound.IstAktiv())
        flammenSound.Stopp();
}

void BossKaeferObjekt::BaueKollisionsForm()
{
    // The middle circle once and the rear one twice, as the beetle has always been built.
    for (float x : {-0.7f, 0.0f, -0.7f})
        form.AddKreis(x, 0.0f, 0.7f, true);
    form.BerechneRadius();
}

void BossKaeferObjekt::SetAggressiv(unsigned)
{
    if (zustand == TOT)
        return;
    // Hidden, or put to sleep while hidden, it has no body to hit; coming out is the only other place that gives it
    // back, and a boss woken between 0.7 and 0.95 of its health would never hide and come out again.
    if (form.GetAnzahl() == 0)
    {
        BaueKollisionsForm();
        Stehen();
    }
    zustand = WACH;
    // The first action comes 5 to 7 seconds after waking.
    phase = Jetzt(welt) + TZeit::AusSekunden(5.0f + 2.0f * float(Zufall()) / 32767.0f);
}

void BossKaeferObjekt::SetFriedlich() { zustand = SCHLAEFT; }

bool BossKaeferObjekt::IstAggressiv() const { return zustand != SCHLAEFT; }

void BossKaeferObjekt::Stehen() { anim.SetAnim(Sequenz(def, "stehen"), AnimZustand::SCHLEIFE); }

void BossKaeferObjekt::DreheZuZiel(const TVektor& d, float s, float zusatz)
{
    DreheZu(std::atan2(d.y, d.x) + zusatz, Wert(def, "rotTempo"), s);
}

bool BossKaeferObjekt::Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht)
{
    if (!BasisObjekt::Bewege(delta, ansicht))
        return false;
    const float ds = delta.Sekunden();
    const float s = welt ? welt->zeit.letzterSchritt.Sekunden() : ds;
    const TZeit jetzt = Jetzt(welt);
    Aktivitaet *= std::pow(0.2f, ds);
    // A negative heim.x marks a home not yet set; the first update takes it from the current
    // position. From then on the boss is placed relative to heim, and moving it from outside lasts
    // only until its next update.
    if (heim.x < 0.0f)
        heim = position;
    anim.Bewege(delta);
    // Only 1 percent of the recoil is left after a second, so the boss slides back home between
    // hits.
    rueckstoss *= std::pow(0.01f, ds);
    switch (zustand)
    {
    case WACH: Wach(jetzt, s); break;
    case ANLAUF: Anlauf(jetzt, s); break;
    case FEUER: Feuer(jetzt, s); break;
    case FEUERENDE:
        if (jetzt >= phase)
        {
            zustand = WACH;
            // Dropping the target makes Wach choose afresh, so the next attack may go for another
            // creature.
            ziel.Leere();
            phase =
                jetzt + ZufallsDauer(Dauer(def, "schussMinPause").Sekunden(), Dauer(def, "schussMaxPause").Sekunden());
            Stehen();
        }
        break;
    case SCHNAPPEN: Schnappen(jetzt, s); break;
    case ERHOLUNG:
        // Draws the body back toward home after a snap; the rest is cut to exactly zero when the
        // recovery ends.
        schnappVersatz *= std::pow(0.01f, s);
        if (jetzt >= phase)
        {
            schnappVersatz = TVektor(0.0f, 0.0f, 0.0f);
            phase = jetzt +
                    ZufallsDauer(Dauer(def, "schnappMinPause").Sekunden(), Dauer(def, "schnappMaxPause").Sekunden());
            zustand = WACH;
            Stehen();
            ziel.Leere();
        }
        break;
    case VERSTECKT:
        // Hiding has no timer: it ends above 95 percent health or when the scan finds something
        // close.
        Gesundheit = std::min(Gesundheit + Wert(def, "heilTempo") * s, MaxGesundheit);
        if (Gesundheit > 0.95f * MaxGesundheit)
        {
            zustand = VORKOMMEN;
            phase = jetzt + Gesamtdauer(Sequenz(def, "vorkommen"));
            anim.SetAnim(Sequenz(def, "vorkommen"), AnimZustand::HALTEN);
            ziel.Leere();
        }
        break;
    case VORKOMMEN:
        if (jetzt >= phase)
        {
            zustand = WACH;
            phase = jetzt +
                    ZufallsDauer(Dauer(def, "schnappMinPause").Sekunden(), Dauer(def, "schnappMaxPause").Sekunden());
            Stehen();
            // The body can be hit again only when it is fully out. BaueKollisionsForm adds circles
            // without clearing, so it relies on the form having been emptied on hiding.
            BaueKollisionsForm();
        }
        break;
    default: break;
    }
    // Snapping can interrupt only these two states; a breath or a running snap is finished first.
    // It comes after the switch, so a state entered there already counts.
    if ((zustand == WACH || zustand == VERSTECKT) && jetzt >= naechsterScan)
        SchnappScan(jetzt);
    SetPosition(heim + schnappVersatz + rueckstoss);
    return true;
}

void BossKaeferObjekt::Wach(TZeit jetzt, float s)
{
    if (!ziel.IstGesetzt() && welt)
    {
        std::vector<MonsterObjekt*> nahe;
        welt->SammleMonsterImKreis(15.0f, nahe, position, team, Objekt_IstLebendig);
        if (!nahe.empty())
            ziel.Setze(nahe[Zufall() % nahe.size()]);
    }
    // Closer than 0.5 the direction would flip with tiny movements, so the boss keeps its angle.
    if (MonsterObjekt* z = ziel.HoleMonster(welt); z && Laenge(z->GetPosition() - position) > 0.5f)
        DreheZuZiel(z->GetPosition() - position, s);
    if (jetzt < phase)
        return;
    // Below 70 percent health it hides with a chance of about 1/4 and otherwise splits evenly,
    // about 3/8 each, between fire and beetles. Above that it is half and half.
    if (Gesundheit < 0.7f * MaxGesundheit && Zufall() % 4 == 0)
    {
        zustand = VERSTECKT;
        anim.SetAnim(Sequenz(def, "rueckzug"), AnimZustand::HALTEN);
        // An empty form leaves nothing to hit while it heals.
        form = KollisionsForm();
        SendeFilmSignal("versteckt");
    }
    else if (Zufall() % 2 == 0)
    {
        zustand = ANLAUF;
        anim.SetAnim(Sequenz(def, "schussanfang"), AnimZustand::HALTEN);
        phase = jetzt + Gesamtdauer(Sequenz(def, "schussanfang"));
    }
    else
        SpawneKaefer(jetzt);
}

void BossKaeferObjekt::SpawneKaefer(TZeit jetzt)
{
    const float w = winkel;
    // The beetles start one unit behind the centre and run to points 3 to 5 units ahead, within
    // 0.6 rad to either side of the view.
    const TVektor start(position.x - std::cos(w), position.y - std::sin(w), position.z);
    // Clamped before the conversion, because turning a negative float into an unsigned number is
    // undefined; it also bounds a huge definition value.
    const uint32_t n = welt ? uint32_t(std::clamp(std::floor(Wert(def, "anzKaefer")), 0.0f, 1000.0f)) : 0u;
    for (uint32_t i = 0; i < n; ++i)
    {
        auto* k = new KaeferObjekt(welt, false);
        k->SetPosition(start);
        k->SetWinkel(float(Zufall()) * 6.28f / 32767.0f);
        k->team = team;
        const float phi = w - 0.6f + float(Zufall()) * 1.2f / 32767.0f;
        const float r = 3.0f + float(Zufall()) * 2.0f / 32767.0f;
        k->SetZiel(TVektor(position.x + r * std::cos(phi), position.y + r * std::sin(phi), position.z));
    }
    // The state stays WACH, so this new pause is what keeps the next update from spawning again.
    phase = jetzt + ZufallsDauer(Dauer(def, "kaeferMinPause").Sekunden(), Dauer(def, "kaeferMaxPause").Sekunden());
}

void BossKaeferObjekt::Anlauf(TZeit jetzt, float s)
{
    MonsterObjekt* z = ziel.HoleMonster(welt);
    // Without a target the breath is called off. phase still holds the end of the wind-up, so Wach
    // waits until then before it decides anew.
    if (!z)
    {
        zustand = WACH;
        Stehen();
        return;
    }
    if (Laenge(z->GetPosition() - position) > 0.5f)
        DreheZuZiel(z->GetPosition() - position, s);
    if (jetzt >= phase)
    {
        zustand = FEUER;
        phase = jetzt + Dauer(def, "schussDauer");
        // The first flame leaves with the breath, not a burst of flames catching up from long ago.
        flammenZeit = jetzt;
        anim.SetAnim(Sequenz(def, "schussdauer"), AnimZustand::SCHLEIFE);
    }
}

void BossKaeferObjekt::Feuer(TZeit jetzt, float s)
{
    MonsterObjekt* z = ziel.HoleMonster(welt);
    if (!z)
    {
        StoppeFlammen();
        zustand = WACH;
        Stehen();
        return;
    }
    if (Laenge(z->GetPosition() - position) > 0.5f)
    {
        // The aim sways once per second between 0 and -0.1 rad beside the target: f = 0 gives 0, f
        // = 0.25 gives -0.05 and f = 0.5 gives -0.1.
        const float f = std::fmod((phase - jetzt).Sekunden(), 1.0f);
        DreheZuZiel(z->GetPosition() - position, s, 0.2f * std::fabs(f - 0.5f) - 0.1f);
    }
    if (jetzt > flammenZeit)
    {
        const TVektor r(std::cos(winkel), std::sin(winkel), 0.0f);
        const float u = float(Zufall()) / 32767.0f;
        const float a = float(Zufall()) * 6.2831855f / 32767.0f;
        new FlammenwerferSchussObjekt(welt, "boss_kaefeuer", position + r,
                                      r * Wert(def, "feuerTempo") + TVektor(std::cos(a), std::sin(a), 0.0f) * u, this);
        // Advances from the planned time, not from now. With one flame per update, a slow update
        // is made up for by the following ones and the average rate holds.
        flammenZeit += Dauer(def, "feuerAbstand");
        // Only the first flame starts the loop; the others find it active and don't stack a second
        // one.
        if (!flammenSound.IstAktiv())
            flammenSound = gSoundUntermalung.SpieleSoundVariante("flammenwerfer.ogg", 1, 1.0f, true);
    }
    if (jetzt >= phase)
    {
        zustand = FEUERENDE;
        phase = jetzt + Gesamtdauer(Sequenz(def, "schussende"));
        anim.SetAnim(Sequenz(def, "schussende"), AnimZustand::SCHLEIFE);
        StoppeFlammen();
    }
}

void BossKaeferObjekt::Schnappen(TZeit jetzt, float s)
{
    // Half the length of the snap, used as recovery time when it is broken off.
    const TZeit halb = TZeit::AusSekunden(0.5f * Gesamtdauer(Sequenz(def, "schnappen")).Sekunden());
    BasisObjekt* z = ziel.Hole(welt);
    if (!z)
    {
        zustand = ERHOLUNG;
        phase = jetzt + halb;
        return;
    }
    // Measured from home, not from the current position, because schnappVersatz is an offset from
    // home and already moves the position.
    const TVektor d = z->GetPosition() - heim;
    const float r = DreheZu(std::atan2(d.y, d.x), Wert(def, "rotTempo"), s);
    if (Laenge(z->GetPosition() - position) > Wert(def, "schnappWeite"))
    {
        zustand = ERHOLUNG;
        phase = jetzt + halb;
        return;
    }
    // It strikes only once it nearly faces the target; until then it keeps turning, update by
    // update.
    if (std::fabs(r) >= 0.1f)
        return;
    const AnimSequenz* schnappen = Sequenz(def, "schnappen");
    // Starts the animation and its timer once per snap. This test relies on another sequence
    // running beforehand, which SchnappScan arranges.
    if (anim.sequenz != schnappen)
    {
        anim.SetAnim(schnappen, AnimZustand::HALTEN);
        phase = jetzt + Gesamtdauer(schnappen);
    }
    const float L = Gesamtdauer(schnappen).Sekunden();
    // The strike takes the first half of the animation. With L = 1, f is 0 with 1 s left, 0.5 with
    // 0.75 s left and 1 with 0.5 s left.
    const float f = L > 0.0f ? std::min(2.0f - 2.0f * (phase - jetzt).Sekunden() / L, 1.0f) : 1.0f;
    // Stops one unit short of the target; for one nearer than that, the body stays at home.
    schnappVersatz = Einheit2(d) * (f * std::max(Laenge(d) - 1.0f, 0.0f));
    if (f < 1.0f)
        return;
    // phase is left alone: it still marks the end of the animation, so the recovery fills its
    // second half.
    zustand = ERHOLUNG;
    if (MonsterObjekt* m = z->AlsMonster())
        m->NimmSchaden(this, position, Wert(def, "schnappSchaden"), Einheit2(d) * Wert(def, "schnappSchubs"),
                       Schaden_Schuss, true);
    else if (dynamic_cast<GranatenwerferSchussObjekt*>(z))
        z->SetVater(this);
    else if (dynamic_cast<LichtGranateObjekt*>(z))
    {
        // The reference is emptied before the object it names is deleted.
        ziel.Leere();
        delete z;
    }
}

void BossKaeferObjekt::SchnappScan(TZeit jetzt)
{
    naechsterScan = jetzt + TZeit::AusSekunden(0.2f + 0.1f * float(Zufall()) / 32767.0f);
    if (!welt)
        return;
    std::vector<BasisObjekt*> nahe;
    welt->SammleObjekteImKreis(Wert(def, "schnappWeite"), nahe, position, "");
    // Thrown grenades are snapped up only during the first 2 of every 6 seconds: at 13 s yes, at
    // 15 s no. In between they can lie beside the boss unharmed.
    const bool granatenZeit = std::fmod(jetzt.Sekunden(), 6.0f) < 2.0f;
    BasisObjekt* kandidat = nullptr;
    for (BasisObjekt* o : nahe)
    {
        if (o == this || dynamic_cast<KaeferObjekt*>(o))
            continue;
        if (o->AlsMonster() || dynamic_cast<LichtGranateObjekt*>(o) ||
            (granatenZeit && dynamic_cast<GranatenwerferSchussObjekt*>(o)))
            kandidat = o;
    }
    if (!kandidat)
        return;
    // Something close lures a hidden boss out before it has healed; the snap itself has to wait
    // for a later scan once it is awake.
    if (zustand == VERSTECKT)
    {
        zustand = VORKOMMEN;
        phase = jetzt + Gesamtdauer(Sequenz(def, "vorkommen"));
        anim.SetAnim(Sequenz(def, "vorkommen"), AnimZustand::HALTEN);
        ziel.Leere();
    }
    else
    {
        ziel.Setze(kandidat);
        zustand = SCHNAPPEN;
        // Switches away from the snap sequence, so that Schnappen sees a new snap and sets its
        // timer.
        Stehen();
    }
}

SchadenReaktion BossKaeferObjekt::NimmSchaden(BasisObjekt* taeter, const TVektor&, float menge, const TVektor& richtung,
                                              unsigned, bool mitBluten)
{
    // Since a dead boss returns here, Sterben runs once, with a single award of points.
    if (zustand == SCHLAEFT || zustand == TOT)
        return SchadenReaktion_Stein;
    const float k = Trefferfaktor(winkel, richtung);
    const TZeit jetzt = Jetzt(welt);
    Gesundheit -= k * menge;
    letzterTreffer = jetzt;
    // Only stored here; Bewege adds it to the position and lets it fade.
    rueckstoss += richtung * (k * menge * Wert(def, "trefferSchubs"));
    if (Gesundheit <= 0.0f)
        Sterben(taeter);
    if (mitBluten && letzterTreffer - letztesBlut > TZeit::AusSekunden(0.2f))
    {
        letztesBlut = letzterTreffer;
        for (int i = 0; i < 3; ++i)
        {
            const float u1 = float(Zufall()) / 32767.0f, u2 = float(Zufall()) / 32767.0f;
            StarteEffekt(welt, "schmBlut1", 3, position, 0.0f,
                         TVektor(richtung.x * (0.5f + u1), richtung.y * (0.5f + u2), richtung.z) * 0.2f);
        }
    }
    return SchadenReaktion_Blut;
}

void BossKaeferObjekt::Sterben(BasisObjekt* taeter)
{
    // Set first, so that damage arriving from its own explosion below would already be refused.
    // Bewege has no case for this state, so the held death animation just remains.
    zustand = TOT;
    // Mostly it dies between two breaths, whose end stopped the loop already.
    StoppeFlammen();
    anim.SetAnim(Sequenz(def, "sterben"), AnimZustand::HALTEN);
    MeldeTod(taeter);
    if (welt)
        welt->zerstoerung.ErstelleExplosion(position, 3.0f, 20.0f, 4.0f, team, this);
    for (int i = 0; i < 20; ++i)
    {
        const float r = 5.0f + float(Zufall()) * 3.0f / 32767.0f;
        const float th = float(Zufall()) * 6.2831855f / 32767.0f;
        StarteEffekt(welt, "schmBlut1", 3, position, 0.0f, TVektor(std::cos(th), std::sin(th), 0.0f) * r);
    }
    SpieleSound("kaefer_stirbt.ogg", 1, 1.0f);
    if (taeter)
        GibPunkte(taeter, 500, true);
}

void BossKaeferObjekt::Zeichne(ZeichenDurchgang& d)
{
    if (IstImBild(*this, d))
        anim.Zeichne(d, position, TAlphaFarbe(1.0f, 1.0f, 1.0f, 1.0f), winkel, 1.0f, 1.0f);
}

void BossKaeferObjekt::Speichere(TSpeicher& speicher, bool mitZustand) const
{
    TSegmentSchreiber schreiber(speicher, BSSK, Version);
    MonsterObjekt::Speichere(speicher, mitZustand);
    if (mitZustand)
    {
        // The target goes into the record as an id, not as a pointer, and Lade hands that id back
        // to the reference. The order must match Lade.
        schreiber << zustand << phase << letzterTreffer << letztesBlut << naechsterScan << heim << schnappVersatz
                  << rueckstoss << ziel.GetRecordId();
        anim.Speichere(speicher);
    }
    schreiber.Ende();
}

void BossKaeferObjekt::Lade(TSpeicher& speicher, bool mitZustand)
{
    TSegmentLeser leser(speicher);
    leser.Init(BSSK, Version);
    MonsterObjekt::Lade(speicher, mitZustand);
    PruefeKreaturRecord(*this, Funktion);
    if (mitZustand)
    {
        uint32_t neuZustand = 0, zielId = 0;
        leser >> neuZustand >> phase >> letzterTreffer >> letztesBlut >> naechsterScan >> heim >> schnappVersatz >>
            rueckstoss >> zielId;
        // TOT is taken as the highest state. Together with the vector check this comes before the
        // state is adopted, so a bad number doesn't reach the state machine.
        if (neuZustand > TOT)
            QUARN_MELDE_UND_WIRF("Kreatur - ungültiger Zustand im Record.", Funktion);
        PruefeRecordVektoren({heim, schnappVersatz, rueckstoss}, Funktion);
        zustand = neuZustand;
        ziel.SetzeId(int32_t(zielId));
        anim.Lade(speicher);
        flammenZeit = TZeit();
    }
    leser.Ende();
}
}
