// BossFinalObjekt.cpp -- the final boss's phases, beaming, attacks, death throes, damage and record.
#include "Bosse/BossFinalObjekt.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Geschosse/FlammenwerferSchussObjekt.h"
#include "Geschosse/PhaserSchussObjekt.h"
#include "Geschosse/PlasmaSchussObjekt.h"
#include "Inhalte/TileVerwaltung.h"
#include "Kern/Geometrie.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Kern/Zufall.h"
#include "Konsole/Quarn_Konsole.h"
#include "Kreaturen/KreaturHilfe.h"
#include "Kreaturen/MineObjekt.h"
#include "Objekte/DefWerte.h"
#include "Objekte/EffektNachName.h"
#include "Objekte/ObjektDef.h"
#include "Objekte/Takt.h"
#include "Partikel/Partikeleffekt.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"
#include "Welt/VektorDrehung.h"
#include "Welt/Welt.h"

namespace Logik
{
using namespace Kreatur;

namespace
{
// Runs a boss whose fight is a state machine in Bewege: SetAggressiv picks the phase, the timer in
// phase drives later changes, and the third phase circles between WaehleBeamZiel, Beamen and an
// attack. The states set praesenz, light may then raise it, and the result decides at the end of
// the same update whether the collision circle has a radius. schuss is one clock shared by plasma,
// flames, mines and particle pushes, while angriffsStart and phase bracket an attack for fading.
// NimmSchaden turns the fatal hit into TODESKAMPF, which reuses pose and angriffsStart. Speichere
// and Lade carry this running state in matching order.
constexpr uint32_t BSFN = SegmentKennung("BSFN");
constexpr const char* Funktion = "Logik::BossFinalObjekt::Lade";
constexpr float ZweiPi = 6.2831855f;

float Zufall01() { return float(Zufall()) / 32767.0f; }
}

BossFinalObjekt::BossFinalObjekt(Welt* welt)
    : MonsterObjekt(welt, Objekt_IstLebendig | Objekt_KollidiertMitSchuss | Objekt_KannBrennen)
{
    def = ObjektDefNachName("boss_final");
    MaxGesundheit = Gesundheit = Wert(def, "gesundheit");
    LaufKollRadius = Wert(def, "kollRadius");
    form.SetzeKreis(LaufKollRadius);
    team = 1;
    koerper.SetAnim(Sequenz(def, "stehen"), AnimZustand::SCHLEIFE);
}

void BossFinalObjekt::SetFriedlich() { zustand = SCHLAEFT; }

bool BossFinalObjekt::IstAggressiv() const { return zustand != SCHLAEFT; }

void BossFinalObjekt::SetAggressiv(unsigned n)
{
    // A dying boss must stay in its throes; a script starting a phase now would otherwise bring it
    // back into the fight.
    if (zustand == TODESKAMPF)
        return;
    const TZeit jetzt = Jetzt(welt);
    const TVektor arm = position + DreheVektor(def->GetVektor("waffe_relpos"), winkel);
    BasisObjekt* spieler = welt ? welt->spieler[0] : nullptr;
    if (n == 0)
    {
        zustand = ARM_WAECHST;
        waffe.SetAnim(Sequenz(def, "waffe"), AnimZustand::SCHLEIFE);
        phase = jetzt + TZeit::AusSekunden(1.0f);
        const TVektor gr = def->GetVektor("waffe_relgr");
        for (int i = 0; i < 20; ++i)
        {
            const float u = 2.0f * Zufall01() - 1.0f, v = 2.0f * Zufall01() - 1.0f;
            const TVektor o = DreheVektor(TVektor(v * gr.x, u * gr.y, 0.0f), winkel);
            StarteEffekt(welt, "giftschritt", 1, TVektor(arm.x, arm.y, 0.0f) + o, 0.0f, o * 2.0f);
        }
        SpieleSound("wasser.ogg", 1, 1.0f);
    }
    else if (n == 1)
    {
        zustand = PHASE2_START;
        phase = jetzt + Dauer(def, "phase2_anfdauer");
        const float spielerY = spieler ? spieler->GetPosition().y : 0.0f;
        // The turning sense is fixed here once from the arm's height against the player's and
        // holds for all of DREHFEUER, even if the player later crosses to the other side. Without
        // a player, y = 0 stands in.
        drehRichtung = arm.y > spielerY ? 1.0f : -1.0f;
    }
    else if (n == 2)
    {
        zustand = PHASE3_START;
        phase = jetzt + Dauer(def, "phase3_anfdauer");
        // The third phase starts with a fresh health pool of its own size, whatever the earlier
        // phases left over.
        MaxGesundheit = Gesundheit = Wert(def, "gesundheit3");
    }
}

void BossFinalObjekt::DreheZuRichtung(const TVektor& d, float s)
{
    const float diff = WinkelDiff(winkel, std::atan2(d.y, d.x));
    // The step is capped at the remaining angle, so the turn ends exactly on the direction instead
    // of swinging past it. With "rotTempo" 10 and s = 0.02 it turns at most 0.2 rad; a difference
    // of 0.05 closes in one update.
    SetWinkel(winkel + float(Vorzeichen(diff)) * std::min(std::fabs(diff), Wert(def, "rotTempo", 10.0f) * s));
}

// Presence over an attack as a trapezoid: it climbs to M within B seconds of angriffsStart and
// falls to 0 within the last B seconds before phase, so both times must be set when the attack
// begins. With M = 1 and B = 0.5 it is 0.2 both 0.1 s after the start and 0.1 s before the end;
// past phase it stays 0.
float BossFinalObjekt::Einblenden(TZeit jetzt) const
{
    const float M = Wert(def, "maxAktivPraesenz"), B = Dauer(def, "blendDauer").Sekunden();
    // Without a fade time there is no ramp, and the divisions below would be by zero.
    if (!(B > 0.0f))
        return M;
    return std::max(0.0f, std::min(M * std::min((jetzt - angriffsStart).Sekunden() / B, 1.0f),
                                   M * (phase - jetzt).Sekunden() / B));
}

bool BossFinalObjekt::Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht)
{
    if (!BasisObjekt::Bewege(delta, ansicht))
        return false;
    const float ds = delta.Sekunden();
    const float s = welt ? welt->zeit.letzterSchritt.Sekunden() : ds;
    // Decay as a power of the elapsed time leaves 20 percent after one second, whatever the update
    // rate.
    Aktivitaet *= std::pow(0.2f, ds);
    // A boss killed through NimmSchaden is already in TODESKAMPF and passes here, so it goes on
    // being updated. Without health in another state, its update ends with false.
    if (zustand != TODESKAMPF && Gesundheit <= 0.0f)
        return false;
    koerper.Bewege(delta);
    waffe.Bewege(delta);
    const TZeit jetzt = Jetzt(welt);
    // The recovery toward full presence comes before the switch, so that the states of the third
    // phase can overwrite it while the earlier ones simply stay solid.
    praesenz = std::min(praesenz + s, 1.0f);
    // Cleared on each update and set again by the states that show the arm; in the others it is
    // thereby gone.
    waffenAuszug = 0.0f;
    BasisObjekt* p1 = welt ? welt->spieler[0] : nullptr;
    const MonsterObjekt* spieler = p1 ? p1->AlsMonster() : nullptr;
    const float M = Wert(def, "maxAktivPraesenz");
    const float B = Dauer(def, "blendDauer").Sekunden();
    switch (zustand)
    {
    case ARM_WAECHST:
        // One minus the share of time left: with a "waffe_anfdauer" of 1 s and 0.25 s to go, the
        // arm is out by 0.75. The clamp keeps it between 0 and 1 when phase lies further off or
        // has passed.
        waffenAuszug =
            1.0f -
            std::min(std::max(Teile((phase - jetzt).Sekunden(), Dauer(def, "waffe_anfdauer").Sekunden()), 0.0f), 1.0f);
        if (jetzt >= phase)
            zustand = ARM_DRAUSSEN;
        break;
    case ARM_DRAUSSEN: waffenAuszug = 1.0f; break;
    case PHASE2_START:
        waffenAuszug = 1.0f;
        if (jetzt >= phase)
            zustand = DREHFEUER;
        break;
    case DREHFEUER:
        waffenAuszug = 1.0f;
        // fmod keeps the angle within one full turn either way, so it doesn't grow and lose
        // precision during a long phase.
        SetWinkel(std::fmod(winkel + Wert(def, "permaRotTempo") * s * drehRichtung, ZweiPi));
        if (jetzt >= schuss)
        {
            schuss = NaechsterTakt(schuss, jetzt, Dauer(def, "schussAbstand"));
            const TVektor r(std::cos(winkel), std::sin(winkel), 0.0f);
            const TVektor muendung =
                position + DreheVektor(def->GetVektor("waffe_relpos"), winkel) + r * def->GetVektor("waffe_relgr").x;
            // Only the flight direction is scattered; the shot still leaves from the muzzle at the
            // tip of the arm.
            const float a = winkel + ZufallM11() * Wert(def, "schussStreuung");
            new PlasmaSchussObjekt(welt, "boss_ph1_plasma", muendung,
                                   TVektor(std::cos(a), std::sin(a), 0.0f) * Wert(def, "schussTempo"), team);
            SpieleSound("plasma_schuss.ogg", 1, 1.0f);
        }
        break;
    case PHASE3_START:
        // The boss fades from solid to invisible over the opening of the phase, and so enters its
        // first beaming without a jump in presence.
        praesenz =
            std::min(std::max(Teile((phase - jetzt).Sekunden(), Dauer(def, "phase3_anfdauer").Sekunden()), 0.0f), 1.0f);
        // WaehleBeamZiel can refuse its random point and leave the state alone. phase has passed
        // by then, so the next update tries again until a point is accepted.
        if (jetzt >= phase)
            WaehleBeamZiel();
        break;
    case BEAMEN: Beamen(jetzt, s, spieler); break;
    case FEUERSPUCKEN: {
        // With no player creature to aim at, the boss falls asleep, and asleep it takes no damage
        // either. It needs another SetAggressiv to go on.
        if (!spieler)
        {
            zustand = SCHLAEFT;
            break;
        }
        const TVektor d = spieler->GetPosition() - position;
        const float a0 = std::atan2(d.y, d.x);
        // The aim sways around the player's direction, and one full sway takes twice
        // "spuckSchwingDauer". If that is 1 s, the offset is the full "spuckSchwingWinkel" with
        // 0.5 s left, zero with 1 s left and the full angle to the other side with 1.5 s left.
        const float schwing = Teile((phase - jetzt).Sekunden(), Dauer(def, "spuckSchwingDauer").Sekunden());
        const float ziel = a0 + Wert(def, "spuckSchwingWinkel") * std::sin(3.1415927f * schwing);
        DreheZuRichtung(TVektor(std::cos(ziel), std::sin(ziel), 0.0f), s);
        praesenz = Einblenden(jetzt);
        // It spits only while clearly visible. With a "blendDauer" of 0.5 s the gate opens 0.35 s
        // after the start and closes 0.35 s before the end. It also stays closed while the boss
        // waits past phase for a beam target, since the faded presence is then 0.
        if (jetzt >= schuss && praesenz > 0.7f * M)
        {
            schuss = NaechsterTakt(schuss, jetzt, Dauer(def, "spuckAbstand"));
            const float a = winkel + ZufallM11() * Wert(def, "spuckStreuung");
            const TVektor r(std::cos(a), std::sin(a), 0.0f);
            new FlammenwerferSchussObjekt(welt, "boss_spuckfeuer", position + r * LaufKollRadius,
                                          r * Wert(def, "spuckTempo"), this);
        }
        if (jetzt >= phase)
            WaehleBeamZiel();
        break;
    }
    case SAUGEN: {
        if (!spieler)
        {
            zustand = SCHLAEFT;
            break;
        }
        DreheZuRichtung(spieler->GetPosition() - position, s);
        // Fades in only; the boss stays visible until its shot, and NACH_ZERRSCHUSS does the
        // fading out.
        praesenz = B > 0.0f ? M * std::min((jetzt - angriffsStart).Sekunden() / B, 1.0f) : M;
        const TVektor r(std::cos(winkel), std::sin(winkel), 0.0f);
        // The effect is looked up again by its index on every update, and a null result is
        // tolerated. -1 stands for no effect. While it exists, it is carried along 3 units in
        // front of the rim as the boss turns.
        if (Partikeleffekt* e =
                (welt && saugEffekt >= 0) ? welt->partikelWelt.GetEffekt(uint32_t(saugEffekt)) : nullptr)
        {
            const TVektor p = position + r * (LaufKollRadius + 3.0f);
            e->SetPosition(p);
            e->SetWinkel(winkel);
        }
        if (jetzt >= phase)
        {
            new PhaserSchussObjekt(welt, "boss_zerrschuss", position + r * LaufKollRadius,
                                   r * Wert(def, "zerrSchussTempo"));
            zustand = NACH_ZERRSCHUSS;
            phase = jetzt + Dauer(def, "zerrSchussDauer");
        }
        break;
    }
    case NACH_ZERRSCHUSS:
        // Holds M until B seconds are left, then falls evenly to 0 at phase, when the next beaming
        // starts.
        praesenz = B > 0.0f ? M * std::min(std::max((phase - jetzt).Sekunden() / B, 0.0f), 1.0f) : 0.0f;
        if (jetzt >= phase)
            WaehleBeamZiel();
        break;
    case MINEN: {
        if (!spieler)
        {
            zustand = SCHLAEFT;
            break;
        }
        DreheZuRichtung(spieler->GetPosition() - position, s);
        praesenz = Einblenden(jetzt);
        if (jetzt >= schuss && praesenz > 0.7f * M)
        {
            schuss = NaechsterTakt(schuss, jetzt, Dauer(def, "minenAbstand"));
            const float a = float(Zufall()) * 6.28f / 32767.0f;
            auto* mine = new MineObjekt(welt);
            // Mines appear halfway between centre and rim and fly outward along the same random
            // angle, so they don't cross the body.
            mine->SetPosition(position + TVektor(std::cos(a), std::sin(a), 0.0f) * (0.5f * LaufKollRadius));
            const float v = Wert(def, "mineStartTempo") + ZufallM11() * Wert(def, "mineTempoZufall");
            mine->Tempo = TVektor(v * std::cos(a), v * std::sin(a), 0.0f);
            mine->SetAggressiv(unsigned(spieler->GetId()));
        }
        if (jetzt >= phase)
            WaehleBeamZiel();
        break;
    }
    case TODESKAMPF: Todeskampf(jetzt); break;
    default: break;
    }
    // The light store fills from Furcht.z and keeps 30 percent of its content per second. Furcht
    // is read here before its own decay below; under steady light the store levels off at about
    // 0.83 times Furcht.z.
    lichtMenge = s * Furcht.z + std::pow(0.3f, s) * lichtMenge;
    // Light can only raise the presence. Coming after the switch, it also works on a beaming boss,
    // whose state has just set 0.
    praesenz = std::max(praesenz, std::min(Wert(def, "angstSichtSkal") * lichtMenge, 1.0f));
    Furcht *= std::pow(0.3f, s);
    // This needs the final presence and so stays last. A zero radius leaves shots nothing to hit;
    // LaufKollRadius itself is untouched, as muzzles and the search for a beam target go on using
    // it.
    form.SetzeKreis(praesenz > Wert(def, "minTreffPraesenz") ? LaufKollRadius : 0.0f);
    return true;
}

void BossFinalObjekt::Beamen(TZeit jetzt, float s, const MonsterObjekt* spieler)
{
    praesenz = 0.0f;
    if (!spieler)
    {
        zustand = SCHLAEFT;
        return;
    }
    TVektor d = pose - position;
    d.z = 0.0f;
    // Within 0.05 of the target it counts as arrived; nearer still, the direction would mean
    // little.
    if (Laenge(d) > 0.05f)
    {
        const float diff = WinkelDiff(winkel, std::atan2(d.y, d.x));
        DreheZuRichtung(d, s);
        // diff is the angle before this update's turn. The boss first turns on the spot and glides
        // only once it faces the target to within 0.3 rad.
        if (std::fabs(diff) < 0.3f)
        {
            // Tempo.z serves as the scalar gliding speed here. The wanted speed shrinks with the
            // distance but not below "beamMinTempo", so the boss brakes and still arrives. With
            // "beamEntfTempo" 2, distance 10, "beamBeschl" 5 and s = 0.02, a resting boss wants 20
            // and reaches 2 in this update.
            const float ziel = std::max(Wert(def, "beamEntfTempo") * Laenge(d), Wert(def, "beamMinTempo", 1.0f));
            Tempo.z += Wert(def, "beamBeschl", 5.0f) * (ziel - Tempo.z) * s;
            // The step is capped at the distance left, so a long update can't carry it past the
            // target.
            SetPosition(position + Einheit2(d) * std::min(Tempo.z * s, Laenge(d)));
        }
    }
    else
    {
        SetPosition(TVektor(pose.x, pose.y, position.z));
        // Zeroed so that the next glide starts from rest.
        Tempo = TVektor(0.0f, 0.0f, 0.0f);
        // Three of the eight remainders start an attack, the other five beam on. If no new target
        // is accepted then, the state stays BEAMEN at the old one and the next update draws again.
        switch (Zufall() % 8)
        {
        case 0:
            zustand = FEUERSPUCKEN;
            phase = jetzt + Dauer(def, "spuckDauer");
            angriffsStart = jetzt;
            // Replaces the time left over from the beam pushes, which share this clock, and holds
            // back the first flame for half a second.
            schuss = jetzt + TZeit::AusSekunden(0.5f);
            break;
        case 1: {
            zustand = SAUGEN;
            phase = jetzt + Dauer(def, "zerrSaugDauer");
            angriffsStart = jetzt;
            const TVektor z = spieler->GetPosition() - position;
            const float phi = std::atan2(z.y, z.x);
            const TVektor p = position + TVektor(std::cos(phi), std::sin(phi), 0.0f) * (LaufKollRadius + 3.0f);
            const uint32_t effekt = welt ? StarteEffektNachName(welt->partikelWelt, "wurmSaugFrickel", 1, p.x, p.y, phi,
                                                                TVektor(0.0f, 0.0f, 0.0f))
                                         : PartikelWelt::KeinEffekt;
            // The effect world's unsigned marker for "none" becomes -1, which the test in SAUGEN
            // expects.
            saugEffekt = effekt == PartikelWelt::KeinEffekt ? -1 : int32_t(effekt);
            break;
        }
        case 2:
            zustand = MINEN;
            phase = jetzt + Dauer(def, "minenDauer");
            angriffsStart = jetzt;
            break;
        default: WaehleBeamZiel(); break;
        }
    }
    // The state is asked again because the arrival above may just have begun an attack, which now
    // owns schuss. While gliding, the boss pushes particles aside, a trace of it even at zero
    // presence.
    if (zustand == BEAMEN && jetzt >= schuss && welt)
    {
        schuss = NaechsterTakt(schuss, jetzt, Dauer(def, "beamSchubsAbstand"));
        welt->partikelWelt.WendeDruckwelleAn(Wert(def, "beamSchubsRadius"), Wert(def, "beamSchubsSkal"), position, 0.0f,
                                             3.1415927f, 3.1415927f);
    }
}

// Draws one point and either accepts it or returns with pose and state unchanged; there is no loop
// here. The callers repeat the attempt on their next update, which spreads the search over time.
void BossFinalObjekt::WaehleBeamZiel()
{
    const BasisObjekt* lo = welt ? welt->FindeObjekt("beam_lo") : nullptr;
    const BasisObjekt* ru = welt ? welt->FindeObjekt("beam_ru") : nullptr;
    // Reported once per object, since the callers would otherwise print this on every update. A
    // missing world also ends here, so welt can be used below without a test.
    if (!lo || !ru)
    {
        if (!beamPunkteGemeldet)
            gKonsole.Print("Endboss %d: die Objekte \"beam_lo\" und \"beam_ru\" fehlen.", id);
        beamPunkteGemeldet = true;
        return;
    }
    const TVektor L = lo->GetPosition(), U = ru->GetPosition();
    const float u1 = Zufall01();
    const float u2 = Zufall01();
    // Interpolates between the two markers on each axis, so it doesn't matter which of them has
    // the larger coordinate.
    const TVektor p(L.x + u2 * (U.x - L.x), L.y + u1 * (U.y - L.y), 0.0f);
    const float dx = p.x - position.x, dy = p.y - position.y;
    // Compares squares to spare the root: an offset of (6, 5) gives 61 and is refused, (6, 6)
    // gives 72 and passes.
    if (dx * dx + dy * dy < 64.0f)
        return;
    const float R = LaufKollRadius;
    std::vector<MonsterObjekt*> monster;
    welt->SammleMonsterImKreis(R, monster, p, KeinTeam, Objekt_KollidiertMitWesen);
    // Samples the landing spot on rings of radius 0, 0.2, 0.4, 0.6 and 0.8 R with 1, 4, 8, 12 and
    // 16 points, 41 in all. The max gives the centre its one point. A single point inside a
    // blocking tile or a creature rejects the whole spot.
    for (int i = 0; i < 5; ++i)
    {
        const int n = std::max(1, int(std::floor(20.0f * 0.2f * float(i) + 0.5f)));
        for (int j = 0; j < n; ++j)
        {
            const float a = ZweiPi * float(j) / float(n);
            const TVektor q = p + TVektor(std::cos(a), std::sin(a), 0.0f) * (0.2f * float(i) * R);
            if (gTileVerwaltung && gTileVerwaltung->TestePunkt(welt->karte, q, 2u))
                return;
            for (const MonsterObjekt* m : monster)
                if (m->TestePunkt(q).IstKontakt())
                    return;
        }
    }
    pose = p;
    zustand = BEAMEN;
}

void BossFinalObjekt::Todeskampf(TZeit jetzt)
{
    const float t = (jetzt - angriffsStart).Sekunden();
    // Swings between 0.4 and 1, so the dying boss flickers without vanishing.
    praesenz = 0.7f + 0.3f * std::sin(4.0f * t);
    const float th = float(Zufall()) * ZweiPi / 32767.0f;
    // The jitter starts from the stored centre each time and so can't add up to a drift. Its
    // radius grows by 0.02 per second, to 0.2 after ten seconds.
    SetPosition(TVektor(pose.x, pose.y, position.z) + TVektor(std::cos(th), std::sin(th), 0.0f) * (0.02f * t));
    // The ninth power keeps the twist small over most of the swing and lets it shoot up near the
    // zeros. At t = 1, sin 5 is about -0.96, the divisor about 0.69, and the boss turns by about
    // -0.12 from its base angle.
    const float s5 = std::sin(5.0f * t);
    const float c = s5 >= 0.0f ? 0.08f : -0.08f;
    // The writhing peaks where sin 5t passes zero; there the divisor is held off zero.
    SetWinkel(pose.z + c * std::sqrt(t) / std::max(std::pow(std::fabs(s5), 9.0f), 1e-6f));
}

SchadenReaktion BossFinalObjekt::NimmSchaden(BasisObjekt* taeter, const TVektor& wo, float menge,
                                             const TVektor& richtung, unsigned, bool mitBluten)
{
    // Turning away hits in the throes also makes the death below happen once, so points and the
    // death report aren't given twice.
    if (zustand == SCHLAEFT || zustand == TODESKAMPF)
        return SchadenReaktion_Stein;
    const TZeit jetzt = Jetzt(welt);
    Gesundheit -= Trefferfaktor(winkel, richtung) * menge;
    letzterTreffer = jetzt;
    if (Gesundheit <= 0.0f)
    {
        // Set before the explosion, so that damage reaching the boss from its own blast would
        // already meet the test above.
        zustand = TODESKAMPF;
        // The throes writhe around where it died, from the moment it died.
        pose = TVektor(position.x, position.y, winkel);
        angriffsStart = jetzt;
        if (welt)
            welt->zerstoerung.ErstelleExplosion(position, 3.0f, 20.0f, 4.0f, team, this);
        for (int i = 0; i < 20; ++i)
        {
            const float r1 = Zufall01() * LaufKollRadius;
            const float t1 = float(Zufall()) * ZweiPi / 32767.0f;
            const float r = 5.0f + float(Zufall()) * 3.0f / 32767.0f;
            const float t2 = float(Zufall()) * ZweiPi / 32767.0f;
            StarteEffekt(welt, "schmBlut1", 3, position + TVektor(std::cos(t1), std::sin(t1), 0.0f) * r1, 0.0f,
                         TVektor(std::cos(t2), std::sin(t2), 0.0f) * r);
        }
        if (taeter)
            GibPunkte(taeter, 5000, true);
        MeldeTod(taeter);
    }
    // Blood at most about every 0.2 s, however fast the hits come; this limits the number of
    // effects.
    if (mitBluten && letzterTreffer - letztesBlut > TZeit::AusSekunden(0.2f))
    {
        letztesBlut = letzterTreffer;
        const TVektor q = wo - position + richtung * 0.1f;
        for (int i = 0; i < 3; ++i)
        {
            // Separate factors of 0.5 to 1.5 for x and y spread the three splashes in direction as
            // well as speed.
            const float u1 = Zufall01(), u2 = Zufall01();
            StarteEffekt(welt, "schmBlut1", 3, wo, 0.0f, TVektor(q.x * (0.5f + u1), q.y * (0.5f + u2), q.z));
        }
    }
    return SchadenReaktion_Blut;
}

void BossFinalObjekt::Speichere(TSpeicher& speicher, bool mitZustand) const
{
    TSegmentSchreiber schreiber(speicher, BSFN, Version);
    MonsterObjekt::Speichere(speicher, mitZustand);
    if (mitZustand)
    {
        // The order is the file format and must match Lade. The second row exists since version
        // 257; a new field needs a higher version and its own test when reading.
        schreiber << zustand << phase << letzterTreffer << letztesBlut << angriffsStart << saugEffekt << waffenAuszug
                  << schuss << drehRichtung << praesenz << pose << lichtMenge;
        koerper.Speichere(speicher);
        waffe.Speichere(speicher);
    }
    schreiber.Ende();
}

void BossFinalObjekt::Lade(TSpeicher& speicher, bool mitZustand)
{
    TSegmentLeser leser(speicher);
    const uint32_t version = leser.Init(BSFN, Version);
    MonsterObjekt::Lade(speicher, mitZustand);
    PruefeKreaturRecord(*this, Funktion);
    if (mitZustand)
    {
        uint32_t neuZustand = 0;
        leser >> neuZustand >> phase >> letzterTreffer >> letztesBlut >> angriffsStart >> saugEffekt;
        // Older records go straight from saugEffekt to the body animation. Reading these fields
        // from them would shift everything that follows, so they keep the values the object
        // already has.
        if (version >= 257)
            leser >> waffenAuszug >> schuss >> drehRichtung >> praesenz >> pose >> lichtMenge;
        // The check relies on TODESKAMPF being the highest state; one added behind it must move
        // this bound.
        if (neuZustand > TODESKAMPF)
            QUARN_MELDE_UND_WIRF("Kreatur - ungültiger Zustand im Record.", Funktion);
        // Single numbers are packed into vectors to pass through the same check as pose. The state
        // is taken over only after both checks.
        PruefeRecordVektoren({pose, TVektor(waffenAuszug, drehRichtung, praesenz), TVektor(lichtMenge, 0, 0)},
                             Funktion);
        zustand = neuZustand;
        koerper.Lade(speicher);
        if (version >= 257)
            waffe.Lade(speicher);
    }
    leser.Ende();
}
}
