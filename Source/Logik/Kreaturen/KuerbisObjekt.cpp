// KuerbisObjekt.cpp -- the pumpkin mine's drop-in, waking, pulse, rings of flame shots, burst, drawing and record.
#include "Kreaturen/KuerbisObjekt.h"

#include <algorithm>
#include <cmath>

#include "Geschosse/FlammenwerferSchussObjekt.h"
#include "Kern/Zufall.h"
#include "Kreaturen/KreaturHilfe.h"
#include "Objekte/DefWerte.h"
#include "Objekte/ObjektDef.h"
#include "Partikel/Partikeleffekt.h"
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
// Runs a mine whose whole course follows from stored times: Bewege compares the world's time with
// the moments of creation and waking and derives size, glow, spin, rings and the final burst from
// them. NimmSchaden is the way into both later stages, waking a sleeping mine through SetAggressiv
// and bursting it when its health is used up. The timeout in Bewege takes the same way by having
// the mine damage itself. Speichere and Lade keep the times and flags, so a loaded mine carries on
// where it was.
constexpr uint32_t MINE = SegmentKennung("MINE");
constexpr const char* Funktion = "Logik::KuerbisObjekt::Lade";
}

KuerbisObjekt::KuerbisObjekt(Welt* welt)
    : MonsterObjekt(welt, Objekt_KollidiertMitSchuss | Objekt_KollidiertMitWesen | Objekt_ZerstoerbarDurchMonster)
{
    // The definition comes first because health, radius and animation are read from it, and the
    // hit shape in turn uses the radius.
    def = ObjektDefNachName("kuerbismine");
    MaxGesundheit = Gesundheit = Wert(def, "gesundheit");
    LaufKollRadius = Wert(def, "kollRadius");
    form.SetzeKreis(LaufKollRadius);
    team = 6;
    anim.SetAnim(Sequenz(def, "anim"), AnimZustand::SCHLEIFE);
    erschaffen = Jetzt(welt);
}

// The base part is copied from any source, the animation only from another mine. The flags and
// times stay the target's own, so a new copy of a waking mine still sleeps.
void KuerbisObjekt::KopiereVon(const BasisObjekt& quelle)
{
    MonsterObjekt::KopiereVon(quelle);
    if (const auto* k = dynamic_cast<const KuerbisObjekt*>(&quelle))
        anim = k->anim;
}

void KuerbisObjekt::SetAggressiv(unsigned)
{
    // Each call restarts the clock: geweckt moves to now, which also puts off the burst and the
    // first ring.
    const TZeit jetzt = Jetzt(welt);
    wach = true;
    geweckt = jetzt;
    naechstesSpucken = jetzt + Dauer(def, "aktivPause");
    aktivDauer = Dauer(def, "aktivDauer");
    SpieleSound("kuerbis_wach1.ogg", 3, 1.0f);
}

void KuerbisObjekt::SetFriedlich() { wach = false; }

bool KuerbisObjekt::IstAggressiv() const { return wach; }

bool KuerbisObjekt::Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht)
{
    if (!MonsterObjekt::Bewege(delta, ansicht))
        return false;
    if (Gesundheit <= 0.0f)
        return false;
    const TZeit jetzt = Jetzt(welt);
    if (wach && jetzt > geweckt + aktivDauer)
    {
        // Damage of MaxGesundheit uses up any health up to the full value, so the timeout ends in
        // the same burst as a deadly hit.
        NimmSchaden(this, position, MaxGesundheit, TVektor(0, 0, 0), Schaden_Schuss, true);
        return false;
    }
    // Dropping in: from twice its size down to 0.7 in about 1.14 s, then it lands once.
    const float t = (jetzt - erschaffen).Sekunden();
    groesse = std::max(0.7f, 2.0f - t * t);
    // The exact comparison works because std::max returns the 0.7f itself once the curve falls
    // below it. A late first update also lands this way, and the saved flag keeps a loaded mine
    // from landing again.
    if (groesse == 0.7f && !gelandet)
    {
        gelandet = true;
        SpieleSound("stein_aufprall.ogg", 1, 1.0f);
        for (int i = 0; i < 20; ++i)
        {
            // 0.31416 is a twentieth of a full turn, so the 20 clouds fly apart evenly in a
            // circle.
            const float a = float(i) * 0.31416f;
            if (Partikeleffekt* e = StarteEffekt(welt, "holzwolke", 1, position, 0.0f,
                                                 TVektor(12.0f * std::cos(a), 12.0f * std::sin(a), 0.0f)))
                e->SetFarbSkalierung(TAlphaFarbe(0.6f, 0.5f, 0.4f, 1.0f));
        }
    }
    anim.Bewege(delta);
    if (wach)
    {
        // A pulse that grows faster and stronger, and a spin that speeds up.
        const float u = (jetzt - geweckt).Sekunden();
        // Replaces the drop-in size set above. The sine term lies between 0 and 2, so the value
        // swings between 1 and 1 + 0.1 u: up to 1.5 after 5 seconds, up to 2 after 10.
        groesse = helligkeit = 1.0f + (1.0f + std::sin((1.5f * u + 10.0f) * u)) * 0.05f * u;
        // The turning speed is 0.2 u radians per second, so 1 radian per second after 5 seconds.
        SetWinkel(winkel + 0.2f * u * delta.Sekunden());
        // The due time advances from the schedule and not from now, so late updates do not stretch
        // the rhythm. After a long gap, the missed rings follow on successive updates.
        if (jetzt >= naechstesSpucken)
        {
            // One ring per update at most, however far behind the schedule is.
            naechstesSpucken += Dauer(def, "spuckPause");
            Spucke();
        }
    }
    return true;
}

void KuerbisObjekt::Spucke()
{
    const uint32_t n = DefAnzahl(Wert(def, "anzSchuesse"));
    const float a0 = Wert(def, "schussStWinkel") + winkel;
    const uint32_t stufe = DefAnzahl(Wert(def, "schussStufe"));
    for (uint32_t i = 0; i < n; ++i)
    {
        // Shots are spread evenly before the scatter: with 8 of them, one every 0.785 radians from
        // a0. With a count of 0 the loop does not run, so nothing is divided by 0.
        const float a = a0 + 2.0f * Pi * float(i) / float(n) + ZufallM11() * Wert(def, "schussStreuung");
        const float tempo = Wert(def, "schussTempo") + ZufallM11() * Wert(def, "schTempoZufall");
        const TVektor richtung(std::cos(a), std::sin(a), 0.0f);
        // The shot starts on the rim of the collision circle, not in the centre, and gets the mine
        // as its originator.
        new FlammenwerferSchussObjekt(welt, stufe, position + richtung * LaufKollRadius, richtung * tempo, this);
    }
}

SchadenReaktion KuerbisObjekt::NimmSchaden(BasisObjekt* taeter, const TVektor&, float menge, const TVektor&, unsigned,
                                          bool)
{
    // Once burst, further hits change nothing.
    if (IstTotGemeldet())
        return SchadenReaktion_Stein;
    Gesundheit -= menge;
    if (Gesundheit > 0.0f)
    {
        // Only a sleeping mine is woken, since another SetAggressiv would restart the countdown
        // with every hit. A first hit that already kills skips waking and goes straight to the
        // burst.
        if (!wach)
            SetAggressiv(0);
        return SchadenReaktion_Blut;
    }
    // 20 pieces start at 0.2 to 1 from the centre: the first 8 are schmKuerbMatsch, the other 12
    // one of two schmKuerbis1 variants.
    for (int i = 0; i < 20; ++i)
    {
        const float a = float(Zufall()) * 2.0f * Pi / 32767.0f;
        const float r = 0.2f + 0.8f * ZufallXY(0.0f, 1.0f);
        const TVektor p = position + TVektor(std::cos(a), std::sin(a), 0.0f) * r;
        if (i < 8)
            StarteEffekt(welt, "schmKuerbMatsch", 1, p, 0.0f, TVektor(0, 0, 0));
        else
            StarteEffekt(welt, "schmKuerbis1", 2, p, 0.0f, TVektor(0, 0, 0));
    }
    if (Partikeleffekt* wolke = StarteEffekt(welt, "holzwolke", 1, position, 0.0f, TVektor(0, 0, 0)))
    {
        wolke->SetGroesseSkalierung(TVektor(3.0f, 3.0f, 3.0f));
        wolke->SetFarbSkalierung(TAlphaFarbe(1.5f, 1.2f, 0.4f, 1.5f));
        wolke->SetZeitSkalierung(0.5f);
    }
    SpieleSound("platzen2.ogg", 1, 1.0f);
    // Reports the death, which the check at the top of this method relies on to let the burst
    // happen once.
    Sterbe(*this, taeter, 0);
    return SchadenReaktion_Blut;
}

void KuerbisObjekt::Zeichne(ZeichenDurchgang& d)
{
    if (!IstImBild(*this, d))
        return;
    if (d.art == ZeichenDurchgang::LICHTER)
    {
        if (!wach)
            return;
        const TAlphaFarbe f = def->GetFarbe("lichtFarbe");
        // The light fades in with the root of the time since waking: half strength after 0.125
        // seconds, full after 0.5. The inner limit keeps the root away from negative times.
        const float k = std::min(1.0f, std::sqrt(std::max(0.0f, 2.0f * (Jetzt(welt) - geweckt).Sekunden())));
        // About a quarter turn from the facing, so the light sits on the rim at the side and
        // circles with the spin.
        const float a = winkel + 1.57f;
        d.AddLicht(TVektor(position.x + std::cos(a) * LaufKollRadius, position.y + std::sin(a) * LaufKollRadius,
                           position.z + 1.0f),
                   TVektor(0, 0, -1), TVektor(f.r * k, f.g * k, f.b * k), TVektor(f.a, Pi, Pi), 0, TVektor(0, 0, 0));
        return;
    }
    anim.Zeichne(d, position, TAlphaFarbe(helligkeit, helligkeit, helligkeit, 1.0f), winkel, groesse, groesse);
}

void KuerbisObjekt::Speichere(TSpeicher& speicher, bool mitZustand) const
{
    // The segment is opened before the base class writes, so the base record lies inside it. Lade
    // reads in exactly this order, so a new field has to go into both at the same place. Size and
    // brightness are left out because Bewege derives them again.
    TSegmentSchreiber schreiber(speicher, MINE, Version);
    MonsterObjekt::Speichere(speicher, mitZustand);
    if (mitZustand)
    {
        schreiber << erschaffen << wach << geweckt << aktivDauer << naechstesSpucken << gelandet;
        anim.Speichere(speicher);
    }
    schreiber.Ende();
}

void KuerbisObjekt::Lade(TSpeicher& speicher, bool mitZustand)
{
    TSegmentLeser leser(speicher, MINE, Version);
    MonsterObjekt::Lade(speicher, mitZustand);
    // Checked directly after the base record, before anything else builds on these values.
    PruefeKreaturRecord(*this, Funktion);
    if (mitZustand)
    {
        leser >> erschaffen >> wach >> geweckt >> aktivDauer >> naechstesSpucken >> gelandet;
        anim.Lade(speicher);
    }
    leser.Ende();
}
}
