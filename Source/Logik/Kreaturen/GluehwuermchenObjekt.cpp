// GluehwuermchenObjekt.cpp -- the firefly's hovering, glow, fear, hiding, drawing and record.
#include "Kreaturen/GluehwuermchenObjekt.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Grafik/Quarn_ZeichenAtlas.h"
#include "Inhalte/AnimSequenz.h"
#include "Inhalte/GrafikVerwaltung.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Kern/Zufall.h"
#include "Kreaturen/KreaturHilfe.h"
#include "Objekte/Angst.h"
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
constexpr uint32_t GLWM = SegmentKennung("GLWM");
constexpr const char* Funktion = "Logik::GluehwuermchenObjekt::Lade";

// Random share for the jitter below: 0.7 + 0.6 * Q() spreads a duration from 70 to 130 percent.
float Q() { return ZufallXY(0.0f, 1.0f); }
}

GluehwuermchenObjekt::GluehwuermchenObjekt(Welt* welt) : MonsterObjekt(welt, Objekt_BlockiertSicht)
{
    def = ObjektDefNachName("gluehwuermchen");
    MaxGesundheit = Gesundheit = Wert(def, "gesundheit");
    LaufKollRadius = Wert(def, "kollRadius");
    form.SetzeKreis(LaufKollRadius);
    team = 0;
    anim.SetAnim(Sequenz(def, "anim"), AnimZustand::SCHLEIFE);
    const TAlphaFarbe f = def->GetFarbe("farbe", TAlphaFarbe(0, 0, 0, 0));
    const TAlphaFarbe z = def->GetFarbe("farbeZufall", TAlphaFarbe(0, 0, 0, 0));
    // Each channel draws its own random share of "farbeZufall", so fireflies differ in hue and not
    // just in brightness.
    blau = f.b + z.b * ZufallM11();
    gruen = f.g + z.g * ZufallM11();
    rot = f.r + z.r * ZufallM11();
    // The star graphic is shared and looked up while its index is still negative. An empty
    // sequence stores 0, which ends the lookup for later fireflies as well.
    if (gLeuchtsternGrafik < 0 && gGrafikVerwaltung)
    {
        const AnimSequenz& stern = gGrafikVerwaltung->GetSequenz("leuchtstern");
        gLeuchtsternGrafik = stern.frames.empty() ? 0 : stern.frames[0].grafik;
    }
}

void GluehwuermchenObjekt::KopiereVon(const BasisObjekt& quelle)
{
    MonsterObjekt::KopiereVon(quelle);
    if (const auto* g = dynamic_cast<const GluehwuermchenObjekt*>(&quelle))
    {
        anim = g->anim;
        rot = g->rot;
        gruen = g->gruen;
        blau = g->blau;
    }
}

// Runs one of two states. A visible firefly spreads fear, picks hover targets and brightens; a
// hidden one darkens until versteckEnde. The search for disturbers and the hover motion run in
// both, so a hidden firefly goes on watching its surroundings.
bool GluehwuermchenObjekt::Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht)
{
    if (!MonsterObjekt::Bewege(delta, ansicht))
        return false;
    anim.Bewege(delta);
    const float s = delta.Sekunden();
    const TZeit jetzt = Jetzt(welt);
    if (zustand == SICHTBAR)
    {
        VerbreiteAngst(welt, angstZeit, Wert(def, "angstStaerke"), position, Wert(def, "angstRadius"), id, Pi, Pi,
                       0.0f, 0.0f);
        if (jetzt >= schwebZeit)
        {
            // The random factor keeps fireflies from changing direction in step: a "schwebAbstand"
            // of 2 s becomes 1.4 to 2.6 s.
            schwebZeit = jetzt + Mal(Dauer(def, "schwebAbstand"), 0.7f + 0.6f * Q());
            const float a = 2.0f * Pi * Q();
            // The target lies between 40 and 100 percent of "schwebRadius" from the centre, so
            // each one lies clearly off the middle. Its height is drawn separately, from 0 to 0.4.
            const float k = Wert(def, "schwebRadius") * (0.4f + 0.6f * Q());
            schwebZiel = TVektor(std::cos(a) * k, std::sin(a) * k, 0.4f * Q());
        }
        // Starts a new light period of 0.5 to 2 times "strahlAbstand". Zeichne reads the time left
        // in it to place the star at its end.
        if (jetzt >= lichtZeit)
            lichtZeit = jetzt + Mal(Dauer(def, "strahlAbstand"), 0.5f + 1.5f * Q());
        // Closes the gap to 1 by the share s: at 0.5 and a frame of 0.1 s the brightness becomes
        // 0.55. The limit matters for frames longer than a second, where the step would overshoot.
        helligkeit = std::min(1.0f, helligkeit + (1.0f - helligkeit) * s);
    }
    else
    {
        // Held at 0: a long frame would take it below.
        helligkeit = std::clamp(helligkeit - 10.0f * helligkeit * s, 0.0f, 1.0f);
        // SucheStoerer took the collision circle away, so it is restored together with the state.
        // The brightness is left alone and climbs back gradually from wherever it had sunk to.
        if (jetzt >= versteckEnde)
        {
            zustand = SICHTBAR;
            form.SetzeKreis(LaufKollRadius);
        }
    }
    if (jetzt >= suchZeit)
        SucheStoerer(jetzt);
    schwebVersatz += (schwebZiel - schwebVersatz) * (s * Wert(def, "schwebTempo"));
    return Gesundheit >= 0.0f;
}

// Decides whether a creature nearby is too active for its distance, and hides the firefly if so.
// With several disturbers the last one in the list counts, which matters for the direction of the
// dart.
void GluehwuermchenObjekt::SucheStoerer(TZeit jetzt)
{
    suchZeit = jetzt + Mal(Dauer(def, "suchAbstand"), 0.7f + 0.6f * Q());
    if (!welt)
        return;
    const float radius = Wert(def, "stoerRadius");
    const float nah = Wert(def, "stoerGrenzNah"), fern = Wert(def, "stoerGrenzFern");
    std::vector<MonsterObjekt*> nahe;
    welt->SammleMonsterImKreis(radius, nahe, position, KeinTeam, 0xFFFFFFFFu);
    const MonsterObjekt* stoerer = nullptr;
    for (const MonsterObjekt* m : nahe)
    {
        const float d = Laenge(m->GetPosition() - position);
        // The limit runs from "stoerGrenzNah" at the centre to "stoerGrenzFern" at the rim. With 1
        // and 5, radius 4 and distance 2 it is 3, so an activity of 3 already disturbs.
        if (m->Aktivitaet >= nah + (fern - nah) * Teile(d, radius))
            stoerer = m;
    }
    if (!stoerer)
        return;
    // The dart and the loss of the circle belong to the change into hiding; a firefly already
    // hidden keeps its target.
    if (zustand == SICHTBAR)
    {
        // Darts away from the disturber; disturbed by itself it stays where it hovers.
        schwebZiel = Einheit2(position - stoerer->GetPosition()) * (2.0f * Wert(def, "schwebRadius"));
        MachAktivitaet(7.0f);
        // The negative radius stands for no circle while hidden; Bewege sets the real one again.
        form.SetzeKreis(-1.0f);
    }
    // Outside the branch on purpose: each new disturbance restarts the hiding time, so the firefly
    // stays dark as long as the unrest around it lasts.
    zustand = VERSTECKT;
    versteckEnde = jetzt + Mal(Dauer(def, "versteckDauer"), 0.7f + 0.6f * Q());
}

SchadenReaktion GluehwuermchenObjekt::NimmSchaden(BasisObjekt* taeter, const TVektor&, float menge, const TVektor&,
                                                  unsigned, bool)
{
    if (Gesundheit < 0.0f)
        return SchadenReaktion_Stein;
    Gesundheit -= menge;
    if (Gesundheit <= 0.0f)
        MeldeTod(taeter);
    return SchadenReaktion_Blut;
}

void GluehwuermchenObjekt::Zeichne(ZeichenDurchgang& d)
{
    if (helligkeit == 0.0f || !IstImBild(*this, d))
        return;
    const TVektor p = position + schwebVersatz;
    if (d.art == ZeichenDurchgang::UEBERLAGE)
    {
        if (!gGrafikVerwaltung || !gGrafikVerwaltung->farbAtlas)
            return;
        Quarn_ZeichenAtlas& atlas = *gGrafikVerwaltung->farbAtlas;
        const int32_t g = anim.GetGrafik();
        if (g >= 0)
            d.ZeichneGrafik(p.x, p.y, atlas, uint32_t(g), TAlphaFarbe(rot, gruen, blau, helligkeit), 0.0f, 0.0f, 0.0f);
        // The star needs at least half brightness. Its factor 2 * helligkeit - 1 is 0 at that
        // limit and 1 at full brightness, so it fades in without a jump.
        if (helligkeit < 0.5f || gLeuchtsternGrafik < 0)
            return;
        // The star swells and fades during the last 1.5 s of each light period.
        const float t = std::clamp((lichtZeit - Jetzt(welt)).Sekunden() / 1.5f, 0.0f, 1.0f);
        if (t >= 1.0f)
            return;
        // The parabola is 0 at both ends and 1 in the middle: with 0.75 s left t is 0.5, and 2 - 1
        // gives the full value.
        const float alpha = (4.0f * t - 4.0f * t * t) * (2.0f * helligkeit - 1.0f);
        // The id gives each firefly its own starting angle, and t turns the star by 0.6 radians
        // over its life. The unsigned cast keeps the angle from going negative.
        const float w = std::fmod(float(uint32_t(id)) * 1.836f + 0.6f * t, 2.0f * Pi);
        d.ZeichneGrafik(p.x, p.y, atlas, uint32_t(gLeuchtsternGrafik), TAlphaFarbe(rot, gruen, blau, alpha), 128.0f,
                        128.0f, w);
    }
    else if (d.art == ZeichenDurchgang::LICHTER)
    {
        // The light shares the sprite's brightness, so both go dark together when the firefly
        // hides.
        const float k = helligkeit * Wert(def, "lichtStaerke");
        d.AddLicht(p, TVektor(0, 0, -1), TVektor(rot * k, gruen * k, blau * k), TVektor(Wert(def, "lichtRadius"), Pi, Pi),
                   0, TVektor(0, 0, 0.2f));
    }
}

void GluehwuermchenObjekt::Speichere(TSpeicher& speicher, bool mitZustand) const
{
    TSegmentSchreiber schreiber(speicher, GLWM, Version);
    MonsterObjekt::Speichere(speicher, mitZustand);
    if (mitZustand)
    {
        anim.Speichere(speicher);
        schreiber << zustand << rot << gruen << blau << versteckEnde << suchZeit << angstZeit << schwebVersatz
                  << schwebZiel << schwebZeit << helligkeit;
    }
    schreiber.Ende();
}

void GluehwuermchenObjekt::Lade(TSpeicher& speicher, bool mitZustand)
{
    TSegmentLeser leser(speicher, GLWM, Version);
    MonsterObjekt::Lade(speicher, mitZustand);
    PruefeKreaturRecord(*this, Funktion);
    if (mitZustand)
    {
        anim.Lade(speicher);
        // Read into a local first, so that an invalid number in the record does not reach zustand.
        uint32_t neuZustand = 0;
        leser >> neuZustand >> rot >> gruen >> blau >> versteckEnde >> suchZeit >> angstZeit >> schwebVersatz >>
            schwebZiel >> schwebZeit >> helligkeit;
        if (neuZustand > VERSTECKT)
            QUARN_MELDE_UND_WIRF("Kreatur - ungültiger Zustand im Record.", Funktion);
        // The colour and the brightness are packed into vectors so that the one check covers them
        // as well.
        PruefeRecordVektoren({schwebVersatz, schwebZiel, TVektor(rot, gruen, blau), TVektor(helligkeit, 0, 0)},
                             Funktion);
        zustand = neuZustand;
        // Not part of the record, so it is reset; a visible firefly draws a new period in Bewege
        // once the world time has reached this value.
        lichtZeit = TZeit();
    }
    leser.Ende();
}
}
