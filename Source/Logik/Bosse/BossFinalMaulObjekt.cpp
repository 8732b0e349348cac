// BossFinalMaulObjekt.cpp -- the maw's neck, states, damage, drawing and record.
#include "Bosse/BossFinalMaulObjekt.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Geschosse/LichtGranateObjekt.h"
#include "Grafik/Quarn_ZeichenAtlas.h"
#include "Inhalte/GrafikVerwaltung.h"
#include "Kern/Geometrie.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Kern/Zufall.h"
#include "Kreaturen/KreaturHilfe.h"
#include "Objekte/DefWerte.h"
#include "Objekte/ObjektDef.h"
#include "Objekte/Takt.h"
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
// Moves a fixed head with a flexible neck whose last segment is the maw. Bewege grows the neck
// once, then on each step reacts to things stuck to it, runs the state machine, integrates the
// neck's angle and length and finally places the segments with LegeHals. The other methods
// therefore change just halsDrehTempo, laengenFaktor and zielWinkel, and the visible pose follows
// from them. The states share phase as their end time, and schussOderAngst means the next shot
// while firing but the start of shaking off during ANGST. The value typ picks the attack, and
// gluehen carries its charge to drawing and to an early fire wall.
constexpr uint32_t BWUM = SegmentKennung("BWUM");
constexpr const char* Funktion = "Logik::BossFinalMaulObjekt::Lade";

// Clamped before the cast, since converting a negative or too large float to an unsigned integer
// is undefined. 7.9 gives 7 and -3 gives 0.
uint32_t Anzahl(float wert, float grenze) { return uint32_t(std::clamp(std::floor(wert), 0.0f, grenze)); }
}

BossFinalMaulObjekt::BossFinalMaulObjekt(Welt* welt) : WurmKopfObjekt(welt)
{
    halsWinkel = 0.0f;
    SetObjektDef("boss_maulmonster");
}

BossFinalMaulObjekt::~BossFinalMaulObjekt()
{
    // The successor is fetched before the delete, because the segment can't be asked afterwards.
    // KettenGrenze bounds the walk.
    WurmSegmentObjekt* s = GetNachfolger();
    for (size_t n = 0; s && n < KettenGrenze; ++n)
    {
        WurmSegmentObjekt* weiter = s->GetNachfolger();
        // Cut off before the delete: a chain head hung into the neck (a maw behind a maw, as a record may link
        // them) deletes the followers it still holds, and the next step here would reach them freed.
        if (weiter)
            weiter->LoeseVerbindung();
        delete s;
        s = weiter;
    }
}

void BossFinalMaulObjekt::SetObjektDef(const std::string& name)
{
    WurmSegmentObjekt::SetObjektDef(name);
    // Selects the attack in Zustandsschritt: 0 chokes up zombies, 1 charges and fires plasma, 2
    // breathes the fire wall.
    typ = Anzahl(Wert(def, "typ"), 1000.0f);
    MaxGesundheit = Gesundheit = Wert(def, "gesundheit");
    LaufKollRadius = Wert(def, "kollRadius");
    form.SetzeKreis(LaufKollRadius);
    // A definition without this sequence leaves the animation as it was.
    if (const AnimSequenz* z = def ? def->FindeSequenz("zusatz") : nullptr)
        zusatz.SetAnim(z, AnimZustand::SCHLEIFE);
}

std::vector<WurmSegmentObjekt*> BossFinalMaulObjekt::Hals() const
{
    return ketten.empty() ? std::vector<WurmSegmentObjekt*>{} : Glieder(ketten.front());
}

// The last link of the neck, or null while no neck has grown; callers must test for that.
WurmSegmentObjekt* BossFinalMaulObjekt::Maul() const
{
    const std::vector<WurmSegmentObjekt*> hals = Hals();
    return hals.empty() ? nullptr : hals.back();
}

bool BossFinalMaulObjekt::IstFremd(const BasisObjekt* kind, const std::vector<WurmSegmentObjekt*>& hals) const
{
    return kind != this && std::find(hals.begin(), hals.end(), kind) == hals.end();
}

// True as soon as one neck segment carries a child that is neither this object nor a neck segment.
// This is what drives the maw into ANGST and what must end before it calms down.
bool BossFinalMaulObjekt::HatAnhang(const std::vector<WurmSegmentObjekt*>& hals) const
{
    for (const WurmSegmentObjekt* g : hals)
        for (const BasisObjekt* k : g->GetKinder())
            if (IstFremd(k, hals))
                return true;
    return false;
}

void BossFinalMaulObjekt::SetAggressiv(unsigned feindId)
{
    ziel.Setze(welt, feindId);
    // A target that can't be found in the world right now leaves the maw passive, just as the id
    // 0xFFFFFFFF does.
    zustand = welt && feindId != 0xFFFFFFFFu && ziel.Hole(welt) ? WARTEN : PASSIV;
    // The first attack comes after a random 3 to 20 seconds, so several maws woken together don't
    // strike at the same moment.
    phase = Jetzt(welt) + TZeit::AusSekunden(3.0f + float(Zufall()) * 17.0f / 32767.0f);
}

void BossFinalMaulObjekt::SetFriedlich() { zustand = PASSIV; }

bool BossFinalMaulObjekt::IstAggressiv() const { return zustand != PASSIV; }

TZeit BossFinalMaulObjekt::Warte() const
{
    return ZufallsDauer(Dauer(def, "minWarteDauer").Sekunden(), Dauer(def, "maxWarteDauer").Sekunden());
}

// Builds the neck straight out from the rim of the head, against its angle. B is the joint where
// the next segment begins: a segment of length 1 gets its centre 0.5 beyond B, then B moves on by
// 1. Each new segment is linked to the one before, the first to the head.
void BossFinalMaulObjekt::WachseHals()
{
    halsWinkel = winkel;
    const float b = Wert(def, "breite"), h = Wert(def, "schattenhoehe");
    const uint32_t n = Anzahl(Wert(def, "anzSegmente"), float(KettenGrenze));
    const TVektor r(std::cos(winkel), std::sin(winkel), 0.0f);
    TVektor B = position - r * form.GetRadius();
    WurmSegmentObjekt* vor = this;
    for (uint32_t i = 1; i <= n && welt; ++i)
    {
        auto* s = new WurmSegmentObjekt(welt);
        // The definition lists the segments as seg1, seg2 and so on, with their lengths under
        // seg1laenge, seg2laenge; numbering starts at 1.
        const std::string schluessel = "seg" + std::to_string(i);
        s->SetObjektDef(def ? def->GetString(schluessel) : std::string());
        const float L = Wert(def, (schluessel + "laenge").c_str());
        s->SetPosition(B - r * (0.5f * L));
        s->SetWinkel(winkel);
        s->SetGroesse(TVektor(L, b, 0.0f));
        s->relief = h;
        s->VerbindeMit(vor);
        s->weiterleiten = true;
        vor = s;
        B -= r * L;
    }
    const float radius = form.GetRadius();
    SetGroesse(TVektor(2.0f * radius, b, 0.0f));
    relief = h;
}

bool BossFinalMaulObjekt::Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht)
{
    if (Gesundheit <= 0.0f)
        return false;
    // Growing waits for the first step, so a position, angle or definition set after construction
    // still counts. The flag is cleared first and the neck grows once.
    if (bauen)
    {
        bauen = false;
        WachseHals();
    }
    WurmKopfObjekt::Bewege(delta, ansicht);
    const TZeit jetzt = Jetzt(welt);
    const float s = delta.Sekunden();
    // Tested only while waiting: an attack under way is finished first, and whatever sticks to the
    // neck is noticed when WARTEN returns.
    if (zustand == WARTEN && HatAnhang(Hals()))
    {
        // Must come before the state is set, because Feuerwand itself writes WARTEN and a new
        // phase. It fires with the glow left from the previous step.
        if (typ == 2 && gluehen > 0.0f)
            Feuerwand(gluehen);
        zustand = ANGST;
        // Already due, so Zustandsschritt calls Fliehe within this same step. Shaking things off
        // starts later, after 0.7 to 1.4 times angstDauer.
        phase = jetzt;
        schussOderAngst = jetzt + Mal(Dauer(def, "angstDauer"), 0.7f + float(Zufall()) * 0.7f / 32767.0f);
    }
    // The glow holds for one step: the states that charge set it again below, and in the others it
    // stays dark.
    gluehen = 0.0f;
    Zustandsschritt(jetzt, s);
    halsWinkel += s * halsDrehTempo;
    // winkelBremse is the share of the angular velocity left after one second, independent of the
    // step length.
    halsDrehTempo *= std::pow(Wert(def, "winkelBremse"), s);
    if (laengenFaktor != 0.0f)
    {
        // Approaches ruheLaenge by ratio instead of by difference. With a rest length of 1, a
        // factor of 0.5 and a step of 0.1 seconds, the result is 0.5 times 2 to the power 0.2,
        // about 0.574. A result that is not finite is dropped and the old factor stays.
        const float f = laengenFaktor * std::pow(ruheLaenge / laengenFaktor, 2.0f * s);
        if (std::isfinite(f))
            laengenFaktor = f;
    }
    LegeHals();
    return true;
}

// Derives the whole neck from the head's position and the two angles on every step, so errors
// don't add up over time.
void BossFinalMaulObjekt::LegeHals()
{
    const std::vector<WurmSegmentObjekt*> hals = Hals();
    const size_t n = hals.size();
    TVektor B = position - TVektor(std::cos(winkel), std::sin(winkel), 0.0f) * form.GetRadius();
    for (size_t j = 0; j < n; ++j)
    {
        WurmSegmentObjekt* g = hals[j];
        // The bend is shared evenly: with the head at 0, halsWinkel at 0.8 and four segments, they
        // stand at 0.2, 0.4, 0.6 and 0.8. The maw thus has halsWinkel itself.
        const float a = winkel + (halsWinkel - winkel) * float(j + 1) / float(n);
        g->SetWinkel(a);
        const TVektor r(std::cos(a), std::sin(a), 0.0f);
        // laengenFaktor shortens the spacing and leaves the segments' own size alone, so they
        // slide into each other on a recoil.
        const float halb = 0.5f * laengenFaktor * g->Laenge();
        const TVektor p = B - r * halb;
        g->SetPosition(TVektor(p.x, p.y, position.z));
        B = g->GetPosition() - r * halb;
    }
}

void BossFinalMaulObjekt::Zustandsschritt(TZeit jetzt, float s)
{
    (void)s;
    switch (zustand)
    {
    case WARTEN:
        if (!ZieleAufFeind())
        {
            zustand = PASSIV;
            return;
        }
        // The glow starts when no more than minWarteDauer remains: with 2 seconds there, 0.5
        // seconds before the end give 0.75. Longer waits stay dark until then.
        if (typ == 2)
            gluehen = std::clamp(1.0f - Teile((phase - jetzt).Sekunden(), Dauer(def, "minWarteDauer").Sekunden()), 0.0f,
                                 1.0f);
        if (jetzt < phase)
            return;
        if (typ == 0)
        {
            zustand = WUERGEN;
            phase = jetzt + Dauer(def, "wuergDauer");
        }
        else if (typ == 1)
        {
            zustand = LADEN;
            phase = jetzt + Dauer(def, "ladeDauer");
        }
        else
            Feuerwand(1.0f);
        break;
    case WUERGEN: {
        MonsterObjekt* z = ZieleAufFeind();
        Wuergewelle(jetzt);
        // Spits half a second before the end, while the bulge is passing through the last
        // segments, and changes state at once so that it happens a single time. The target may be
        // null here.
        if ((phase - jetzt).Sekunden() < 0.5f)
        {
            SpuckeMonster(z);
            zustand = WUERGEN_ENDE;
        }
        break;
    }
    case WUERGEN_ENDE:
        // Runs before the end is tested: with no time left it sets every segment back to its
        // normal width, so no bulge stays behind when WARTEN begins.
        Wuergewelle(jetzt);
        if ((phase - jetzt).Sekunden() <= 0.0f)
        {
            zustand = WARTEN;
            phase = jetzt + Warte();
        }
        break;
    case LADEN:
        gluehen = std::clamp(1.0f - Teile((phase - jetzt).Sekunden(), Dauer(def, "ladeDauer").Sekunden()), 0.0f, 1.0f);
        ZieleAufFeind();
        if (jetzt >= phase)
        {
            zustand = FEUERN;
            phase = jetzt + Dauer(def, "ballerDauer");
            // Makes the first shot due on the next step.
            schussOderAngst = jetzt;
        }
        break;
    case FEUERN:
        ZieleAufFeind();
        if (jetzt >= schussOderAngst)
        {
            Plasmaschuss();
            // The next shot is worked out from the planned time as well as from now; a single call
            // fires at most one shot.
            schussOderAngst = NaechsterTakt(schussOderAngst, jetzt, Dauer(def, "schussAbstand"));
        }
        if (jetzt >= phase)
        {
            zustand = WARTEN;
            phase = jetzt + Warte();
        }
        break;
    case ANGST:
        if (jetzt >= phase)
        {
            // Freedom is checked when a swing ends, not in between, so the neck finishes its swing
            // before it calms down.
            if (!HatAnhang(Hals()))
            {
                zustand = WARTEN;
                phase = jetzt + ZufallsDauer(Dauer(def, "minDauerNachAngst").Sekunden(),
                                             Dauer(def, "maxDauerNachAngst").Sekunden());
            }
            else
                Fliehe(jetzt);
        }
        // Four times as strong as aiming at a target, toward the angle Fliehe chose last; ANGST
        // does not follow the target.
        DreheHalsZu(20.0f);
        break;
    default: break;
    }
}

// Sends a bulge from the head to the maw by widening the segments one after another, 0.3 seconds
// apart. With four segments and a duration of 3 seconds, the first is widest with 1.275 seconds
// left, the last with 0.375.
void BossFinalMaulObjekt::Wuergewelle(TZeit jetzt)
{
    const std::vector<WurmSegmentObjekt*> hals = Hals();
    const float n = float(hals.size());
    const float T = Dauer(def, "wuergDauer").Sekunden();
    const float t = (phase - jetzt).Sekunden();
    for (size_t i = 0; i < hals.size(); ++i)
    {
        // Falls from 1 to 0 while the bulge passes this segment. The sine below is zero at both
        // ends and 1 in the middle, so the width starts and ends at breite.
        const float w = std::clamp(Teile((t - (n - float(i) - 1.0f) * 0.3f) * n, T), 0.0f, 1.0f);
        WurmSegmentObjekt* g = hals[i];
        g->SetGroesse(TVektor(g->Laenge(),
                              (Wert(def, "zusatzBreite") * std::sin(w * 3.1415927f) + 1.0f) * Wert(def, "breite"),
                              g->GetGroesse().z));
    }
}

void BossFinalMaulObjekt::Fliehe(TZeit jetzt)
{
    // Tells to which side the neck is bent. The new goal lies on the other side, so repeated calls
    // whip the neck back and forth; a nearly straight neck gets a random side.
    const float d = WinkelDiff(winkel, halsWinkel);
    if (std::fabs(d) > 0.001f)
        zielWinkel = winkel - 3.1415927f -
                     ZufallXY(Wert(def, "minAngstWinkel"), Wert(def, "maxAngstWinkel")) * float(Vorzeichen(d));
    else
        zielWinkel = winkel - 3.1415927f + ZufallM11() * Wert(def, "maxAngstWinkel");
    phase = jetzt + ZufallsDauer(Dauer(def, "minAngstDauer").Sekunden(), Dauer(def, "maxAngstDauer").Sekunden());
    // Until this time the neck only swings; from then on each swing also throws off what hangs on
    // it.
    if (jetzt < schussOderAngst)
        return;
    // The maw and its own neck are never shaken off, whoever made them a neck segment's child. What goes, goes
    // the way a script destroys: out of the game at once, deleted when the world's update is over, so that no
    // object this walk or its callers still hold is freed under them.
    const std::vector<WurmSegmentObjekt*> hals = Hals();
    for (WurmSegmentObjekt* g : hals)
    {
        const TVektor u = Einheit2(g->GetPosition() - position);
        // A copy, since detaching or destroying a child must not disturb the list being walked.
        const std::vector<BasisObjekt*> kinder = g->GetKinder();
        for (BasisObjekt* k : kinder)
        {
            if (!IstFremd(k, hals))
                continue;
            if (auto* fackel = dynamic_cast<LichtGranateObjekt*>(k))
            {
                // u turned by a quarter circle is the direction in which the swinging neck moves
                // this segment, so the flare flies off sideways, faster the faster the neck turns
                // and to the other side when the turn reverses.
                fackel->SetTempo(TVektor(-u.y, u.x, u.z) * (5.0f * halsDrehTempo));
                fackel->SetVater(nullptr);
            }
            else if (welt)
                welt->Vernichte(k);
        }
    }
}

SchadenReaktion BossFinalMaulObjekt::NimmSchaden(BasisObjekt* taeter, const TVektor& wo, float menge,
                                                 const TVektor& richtung, unsigned art, bool mitBluten)
{
    // A dead maw takes no more hits, so points and burst effects come once.
    if (Gesundheit <= 0.0f)
        return SchadenReaktion_Stein;
    const TZeit jetzt = Jetzt(welt);
    WurmSegmentObjekt::NimmSchaden(taeter, wo, menge, richtung, art, mitBluten);
    // The base class turns the hit into spin and velocity. Both are moved into the neck and then
    // cleared, so the head stays in place and the next hit starts from zero.
    halsDrehTempo += 1.3f * drall;
    drall = 0.0f;
    const TVektor c(std::cos(halsWinkel), std::sin(halsWinkel), 0.0f);
    // Just the part of the push along the neck counts. A velocity of 5 in that direction halves
    // the length; the divisor is never below 1, so a hit can't stretch the neck.
    laengenFaktor /= std::fabs(0.2f * (Tempo.x * c.x + Tempo.y * c.y)) + 1.0f;
    Tempo = TVektor(0.0f, 0.0f, 0.0f);
    // A hit during charging sets off the fire wall early, with the strength reached.
    if (typ == 2 && gluehen > 0.0f)
        Feuerwand(gluehen);
    if (mitBluten && jetzt - letztesBlut > TZeit::AusSekunden(0.2f))
    {
        letztesBlut = jetzt;
        const uint32_t n = Zufall() % 3 + 2;
        for (uint32_t i = 0; i < n; ++i)
        {
            // Blood sprays back against the direction of the hit, with up to 3 units of scatter in
            // x and in y.
            const TVektor v(-3.0f * richtung.x + ZufallXY(-3.0f, 3.0f), -3.0f * richtung.y + ZufallXY(-3.0f, 3.0f),
                            -3.0f * richtung.z);
            StarteEffekt(welt, "schmBlut1", 5, wo, std::atan2(v.y, v.x), v);
        }
    }
    if (Gesundheit <= 0.0f)
    {
        if (taeter)
            GibPunkte(taeter, 500, true);
        SpieleSound("platzen1.ogg", 1, 1.0f);
        SpieleSound("platzen2.ogg", 1, 1.0f);
        const std::vector<WurmSegmentObjekt*> hals = Hals();
        // For each neck segment, 4 pieces of blood and 6 of the corpse: a neck of five sends out
        // 20 and 30, each with a random direction and a speed between 2 and 5.
        for (const auto& [name, zahl, varianten] : {std::tuple{"schmBlut1", 4, 5u}, std::tuple{"schmLeiche1", 6, 9u}})
            for (const WurmSegmentObjekt* g : hals)
                for (int i = 0; i < zahl; ++i)
                {
                    const float phi = float(Zufall()) * 6.2831855f / 32767.0f;
                    const float v = 2.0f + float(Zufall()) * 3.0f / 32767.0f;
                    StarteEffekt(welt, name, varianten, g->GetPosition(), phi,
                                 TVektor(std::cos(phi), std::sin(phi), 0.0f) * v);
                }
    }
    return SchadenReaktion_Blut;
}

void BossFinalMaulObjekt::Zeichne(ZeichenDurchgang& d)
{
    WurmSegmentObjekt::Zeichne(d);
    const WurmSegmentObjekt* M = Maul();
    const float g = gluehen;
    if (!M || g <= 0.0f || !gGrafikVerwaltung)
        return;
    const TVektor m(std::cos(M->GetWinkel()), std::sin(M->GetWinkel()), 0.0f);
    const float L = M->Laenge();
    // d.art serves as an index into the atlas table, so its range is tested before the access.
    if (typ == 2 && d.art >= 0 && d.art <= ZeichenDurchgang::EFFEKT &&
        gGrafikVerwaltung->atlasNachDurchgang[size_t(d.art)])
    {
        // The flare grows with the glow from normal to double size and moves slightly along the
        // neck; its alpha is already full at a glow of 0.2.
        const TVektor p = M->GetPosition() - m * (0.4f * L + 0.1f * (g - 1.0f));
        zusatz.Zeichne(d, TVektor(p.x, p.y, M->GetPosition().z),
                       TAlphaFarbe(g + 0.5f, g + 0.5f, g + 0.5f, std::min(5.0f * g, 1.0f)), M->GetWinkel(), g + 1.0f,
                       g + 1.0f);
    }
    else if (typ == 1)
    {
        const TVektor p = M->GetPosition() - m * (0.6f * L);
        if (d.art == ZeichenDurchgang::UEBERLAGE && gGrafikVerwaltung->farbAtlas)
        {
            const int32_t gr = zusatz.GetGrafik();
            Quarn_ZeichenAtlas& atlas = *gGrafikVerwaltung->farbAtlas;
            // Scales the graphic from half its size at the start of charging to 1.3 times at full
            // charge.
            const float f = 0.8f * g + 0.5f;
            d.ZeichneGrafik(p.x, p.y, atlas, uint32_t(gr), TAlphaFarbe(1.0f, 1.0f, 1.0f, -g),
                            float(atlas.GetGrafikBreite(uint32_t(gr))) * f,
                            float(atlas.GetGrafikHoehe(uint32_t(gr))) * f, 0.0f);
        }
        else if (d.art == ZeichenDurchgang::LICHTER)
            d.AddLicht(TVektor(p.x, p.y, M->GetPosition().z + 1.0f), TVektor(0.0f, 0.0f, -1.0f),
                       TVektor(1.5f * g, 0.6f * g, 0.3f * g), TVektor(3.0f + 2.0f * g, 3.1415927f, 3.1415927f), 1,
                       TVektor(0.0f, 0.0f, 0.2f));
    }
}

void BossFinalMaulObjekt::Speichere(TSpeicher& speicher, bool mitZustand) const
{
    TSegmentSchreiber schreiber(speicher, BWUM, Version);
    WurmKopfObjekt::Speichere(speicher, mitZustand);
    // Stored even without the running state: a maw whose neck has grown must not grow another one
    // after loading.
    schreiber << bauen << typ;
    if (mitZustand)
        schreiber << zustand << phase << reserviert << letztesBlut << schussOderAngst << ziel.GetRecordId()
                  << zielWinkel << halsWinkel << halsDrehTempo << ruheLaenge << laengenFaktor;
    schreiber.Ende();
}

void BossFinalMaulObjekt::Lade(TSpeicher& speicher, bool mitZustand)
{
    TSegmentLeser leser(speicher);
    leser.Init(BWUM, Version);
    WurmKopfObjekt::Lade(speicher, mitZustand);
    leser >> bauen >> typ;
    if (mitZustand)
    {
        uint32_t neuZustand = 0, zielId = 0;
        leser >> neuZustand >> phase >> reserviert >> letztesBlut >> schussOderAngst >> zielId >> zielWinkel >>
            halsWinkel >> halsDrehTempo >> ruheLaenge >> laengenFaktor;
        // Checked before zustand is assigned, so a number above ANGST never gets into the state
        // machine.
        if (neuZustand > ANGST)
            QUARN_MELDE_UND_WIRF("Kreatur - ungültiger Zustand im Record.", Funktion);
        // The five floats are packed into two vectors because the check takes vectors; the last 0
        // is filler.
        PruefeRecordVektoren({TVektor(zielWinkel, halsWinkel, halsDrehTempo), TVektor(ruheLaenge, laengenFaktor, 0)},
                             Funktion);
        zustand = neuZustand;
        // Just the id is restored. The object behind it is looked up in the world when the maw
        // next aims.
        ziel.SetzeId(int32_t(zielId));
    }
    leser.Ende();
}
}
