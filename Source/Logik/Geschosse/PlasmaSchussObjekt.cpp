// PlasmaSchussObjekt.cpp -- the plasma bolt's flight, impact, after-glow, streak, light and record.
#include "Geschosse/PlasmaSchussObjekt.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Geschosse/GeschossHilfe.h"
#include "Grafik/Quarn_ZeichenAtlas.h"
#include "Inhalte/GrafikVerwaltung.h"
#include "Objekte/DefWerte.h"
#include "Objekte/EffektNachName.h"
#include "Objekte/MonsterObjekt.h"
#include "Objekte/ObjektDef.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"
#include "Waffen/StarteLicht.h"
#include "Welt/Welt.h"
#include "Zeichnen/WurmRenderer.h"
#include "Zeichnen/ZeichenDurchgang.h"

namespace Logik
{
namespace
{
// Flies a plasma bolt in a straight line until its range runs out or it hits, then keeps it in
// place while its streak fades. endZeit separates the two phases: Bewege tests and moves only
// before it, and Triff pulls it back to the moment of impact, which ends the flight.
// ZeichneSchweif rebuilds the streak from startZeit, endZeit, velocity and position, so no past
// positions are kept.
constexpr uint32_t FLWS = SegmentKennung("FLWS");
constexpr float Pi = std::numbers::pi_v<float>;
}

PlasmaSchussObjekt::PlasmaSchussObjekt(Welt* welt) : BasisObjekt(welt, 0) {}

PlasmaSchussObjekt::PlasmaSchussObjekt(Welt* welt, const std::string& defName, const TVektor& start, const TVektor& v,
                                       uint32_t neuesTeam)
    : BasisObjekt(welt, 0), tempo(v), team(int32_t(neuesTeam))
{
    SetPosition(start);
    SetSubWinkel(std::atan2(v.y, v.x));
    def = ObjektDefNachName(defName);
    reichweite = def->GetZeit("reichweite");
    // The team stays apart from the score player: a creature's kills count for no player.
    punkteZielSpieler = -1;
    anim.SetAnim(def->GetSequenz("anim"), AnimZustand::SCHLEIFE);
    // Dated back by one frame, so the streak already has a length when it is first drawn. A shot
    // made at 10.00 with a frame of 0.02 and a range of 2 seconds starts at 9.98 and ends at
    // 11.98.
    startZeit = welt ? welt->zeit.jetzt - welt->zeit.letzterSchritt : TZeit();
    endZeit = startZeit + reichweite;
}

bool PlasmaSchussObjekt::Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht)
{
    if (!BasisObjekt::Bewege(delta, ansicht))
        return false;
    if (!welt)
        return true;
    const float dt = welt->zeit.letzterSchritt.Sekunden();
    // From endZeit on the bolt neither moves nor hits. A bolt that simply runs out of range gets
    // here without Triff, so it fades without effect, light or sound.
    if (welt->zeit.jetzt < endZeit)
    {
        Treffer t;
        welt->TesteStrecke(t, position, tempo * dt, Schuss, unsigned(team), -1, -1);
        if (t.anteil >= 1.0f)
        {
            SetPosition(position + tempo * delta.Sekunden());
            PruefePosition(*this);
            return true;
        }
        Triff(t, dt);
    }
    const TZeit nachglueh = def ? def->GetZeit("nachgluehdauer") : TZeit();
    // Also reached right after an impact, with the endZeit that Triff has just set. An end at
    // 11.98 and an after-glow of 0.5 seconds keep the object until 12.48.
    return welt->zeit.jetzt < endZeit + nachglueh;
}

// Needs a hit with a fraction below 1 and the same dt as the hit test, since the point and the
// moment of impact are both derived from them.
void PlasmaSchussObjekt::Triff(const Treffer& t, float dt)
{
    const TVektor p = position + tempo * (dt * t.anteil);
    const float schaden = DefZahl(def, "schaden");
    if (MonsterObjekt* m = t.objekt ? t.objekt->AlsMonster() : nullptr)
    {
        // Remembered before the damage, because whether the creature really lost health decides
        // the effect below.
        const float vorher = m->Gesundheit;
        m->NimmSchaden(this, p, schaden, Einheit(tempo), Schaden_Feuer, true);
        // Read again only while the creature still is what was hit.
        const bool verletzt = welt->GetObjekt(t.objekt->GetId()) == m && m->Gesundheit < vorher;
        // A creature that lost no health shows the wall effect. The effect points along the normal
        // of the surface hit.
        StarteEffektNachName(welt->partikelWelt, verletzt ? "trefferMonster" : "trefferWand", 1, p.x, p.y,
                             std::atan2(t.normale.y, t.normale.x), t.normale);
    }
    else
        welt->zerstoerung.BeschaedigeTile(winkel, nullptr, p, schaden, 3.0f, 0);

    // Goes back a tenth of the step from the impact, so that light and streak end in front of the
    // surface and not in it: at 20 tiles per second and 0.02 seconds that is 0.04 tiles.
    const TVektor q = p - tempo * (0.1f * dt);
    const TAlphaFarbe farbe = def ? def->GetFarbe("endLichtFarbe") : TAlphaFarbe(0, 0, 0, 1);
    StarteLicht(welt, DefZahl(def, "endLichtRadius"), TVektor(q.x, q.y, q.z + DefZahl(def, "endLichtHoehe")),
                TFarbe(farbe.r, farbe.g, farbe.b), DefZahl(def, "endLichtDauer"), true);
    // The impact lies within the past step: at 12.00 with dt 0.02 and a fraction of 0.25 it was at
    // 11.985. As this is before the present, the next update goes to the after-glow and the bolt
    // cannot hit twice.
    endZeit = welt->zeit.jetzt - TZeit::AusSekunden((1.0f - t.anteil) * dt);
    SetPosition(q);
    PruefePosition(*this);
    SpieleSound("plasma_prall.ogg", 1, 1.0f);
}

void PlasmaSchussObjekt::Zeichne(ZeichenDurchgang& d)
{
    if (!def || !welt || !ImSichtfeld(d, position, 2.0f))
        return;
    if (d.art == ZeichenDurchgang::UEBERLAGE)
        ZeichneSchweif(d);
    else if (d.art == ZeichenDurchgang::LICHTER)
    {
        const TAlphaFarbe c = def->GetFarbe("lichtFarbe");
        // The weighted sum is the colour's brightness; a black light colour means no light. The
        // colour's alpha serves as the light's radius. The time plays no part, so the light stays
        // on during the after-glow.
        if (0.3f * c.r + 0.59f * c.g + 0.11f * c.b > 0.0f)
            d.AddLicht(TVektor(position.x, position.y, DefZahl(def, "lichtHoehe")), TVektor(0, 0, -1),
                       TVektor(c.r, c.g, c.b), TVektor(c.a, Pi, Pi), 1, TVektor(0.0f, 0.0f, 0.2f));
    }
}

void PlasmaSchussObjekt::ZeichneSchweif(ZeichenDurchgang& d) const
{
    const int32_t grafik = anim.GetGrafik();
    const float N = def->GetZeit("nachgluehdauer").Sekunden();
    // Without an after-glow the streak has no length to fade over.
    if (grafik < 0 || !(N > 0.0f) || !gGrafikVerwaltung || !gGrafikVerwaltung->wurmRenderer)
        return;
    const Quarn_GfxAtlas::Eintrag* e = gGrafikVerwaltung->farbAtlas->GetEintrag(uint32_t(grafik));
    if (!e)
        return;
    // Leaves out 50 pixels at either end of the graphic: of a width of 200 the middle 100 are
    // used.
    const float rechteck[4] = {float(e->x) + 50.0f, float(e->y), float(e->breite) - 100.0f, float(e->hoehe)};
    const TZeit jetzt = welt->zeit.jetzt;
    // Head and tail are moments of the flight. The head stops at endZeit while the tail follows N
    // seconds behind the present, but not before the start, so the streak grows, keeps its length
    // and shrinks to nothing after the impact.
    const TZeit kopf = std::min(jetzt, endZeit);
    const TZeit schwanz = std::max(jetzt - TZeit::AusSekunden(N), startZeit);
    // Freshness of both ends, 1 for now and 0 for N seconds ago. With N = 0.5, an end at 11.98 and
    // the time at 12.18, the head is at 0.6, the tail at 0, and the streak covers 0.3 seconds of
    // flight.
    const float ak = 1.0f - (jetzt - kopf).Sekunden() / N, as = 1.0f - (jetzt - schwanz).Sekunden() / N;
    const TVektor hinten = position - tempo * (kopf - schwanz).Sekunden();
    const TVektor g = def->GetVektor("grafikGroesse");
    const TAlphaFarbe farbe = def->GetFarbe("farbe");
    const float quer = std::sqrt(tempo.x * tempo.x + tempo.y * tempo.y);
    // Without any speed across the map the vector is zero, which gives a streak without width
    // instead of a division by zero.
    const TVektor senkrecht = quer > 0.0f ? TVektor(tempo.y / quer, -tempo.x / quer, 0.0f) : TVektor(0, 0, 0);
    // g.x is the half width of a fresh end, g.y that of a faded one, and g.z the share of opacity
    // left when faded. With g = (0.3, 0.1, 0.2) and a = 0.6 the half width is 0.22 and the opacity
    // factor 0.68.
    const auto Ecke = [&](const TVektor& ende, float a, float seite) {
        WurmSegment::Ecke ecke;
        ecke.position = ende + senkrecht * (seite * (g.y + (g.x - g.y) * a));
        ecke.farbe = TAlphaFarbe(farbe.r, farbe.g, farbe.b, farbe.a * (g.z + (1.0f - g.z) * a));
        return ecke;
    };
    WurmSegment segment;
    // Even corners belong to the tail, odd ones to the head; the first two lie on one side of the
    // path, the last two on the other.
    segment.ecken[0] = Ecke(hinten, as, -1.0f);
    segment.ecken[1] = Ecke(position, ak, -1.0f);
    segment.ecken[2] = Ecke(hinten, as, 1.0f);
    segment.ecken[3] = Ecke(position, ak, 1.0f);
    gGrafikVerwaltung->wurmRenderer->AddSegment(d, gGrafikVerwaltung->farbAtlas.get(), rechteck, segment);
}

void PlasmaSchussObjekt::Speichere(TSpeicher& speicher, bool mitZustand) const
{
    TSegmentSchreiber schreiber(speicher, FLWS, Version);
    BasisObjekt::Speichere(speicher, mitZustand);
    // Start and end are world times, so a bolt loaded with its world goes on at the same point of
    // flight or after-glow. Lade must read in this order.
    if (mitZustand)
        schreiber << tempo << reichweite << team << startZeit << endZeit;
    schreiber.Ende();
}

void PlasmaSchussObjekt::Lade(TSpeicher& speicher, bool mitZustand)
{
    TSegmentLeser leser(speicher);
    leser.Init(FLWS, Version);
    BasisObjekt::Lade(speicher, mitZustand);
    PruefeRecordPose(*this, "Logik::PlasmaSchussObjekt::Lade");
    if (mitZustand)
    {
        leser >> tempo >> reichweite >> team >> startZeit >> endZeit;
        PruefeRecordZahlen({tempo.x, tempo.y, tempo.z}, "Logik::PlasmaSchussObjekt::Lade");
    }
    leser.Ende();
}
}
