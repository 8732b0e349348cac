// FlammenwerferSchussObjekt.cpp -- the flame shot's flight, hits, burning, drawing and record.
#include "Geschosse/FlammenwerferSchussObjekt.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Geschosse/GeschossHilfe.h"
#include "Grafik/Quarn_ZeichenAtlas.h"
#include "Inhalte/GrafikVerwaltung.h"
#include "Inhalte/TileVerwaltung.h"
#include "Kern/Zufall.h"
#include "Objekte/Brand.h"
#include "Objekte/DefWerte.h"
#include "Objekte/MonsterObjekt.h"
#include "Objekte/ObjektDef.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"
#include "Welt/Welt.h"
#include "Zeichnen/ZeichenDurchgang.h"

namespace Logik
{
namespace
{
// Moves one puff of flame, lets it burn what it meets and fades it out over its lifetime. Wende
// copies the values of a definition into the object, with some random spread, and both the
// constructors for a shot and SetWerte go through it. Each update sweeps the step, reacts to the
// hit by passing on slowed or by glancing off in PralleAb, then moves, brakes and checks hit count
// and age. Drawing derives size, colour and light from the age, measured on the world's clock
// since startZeit.
constexpr uint32_t FLWS = SegmentKennung("FLWS");
constexpr float Pi = std::numbers::pi_v<float>;

// Linear in all four channels and without clamping t: from 0 to 0.8 at t = 0.25 gives 0.2.
TAlphaFarbe Mische(const TAlphaFarbe& a, const TAlphaFarbe& b, float t)
{
    return TAlphaFarbe(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
}
}

FlammenwerferSchussObjekt::FlammenwerferSchussObjekt(Welt* welt) : BasisObjekt(welt, 0)
{
    startZeit = welt ? welt->zeit.jetzt : TZeit();
}

// Delegates to the factory constructor first, so that startZeit is set before the definition is
// applied.
FlammenwerferSchussObjekt::FlammenwerferSchussObjekt(Welt* welt, uint32_t stufe, const TVektor& start, const TVektor& v,
                                                     MonsterObjekt* schuetze)
    : FlammenwerferSchussObjekt(welt)
{
    Starte(StufenName("feuer_", stufe), start, v, schuetze);
    punkteZielSpieler = schuetze ? schuetze->GetPunkteZielSpieler() : -1;
}

FlammenwerferSchussObjekt::FlammenwerferSchussObjekt(Welt* welt, const std::string& defName, const TVektor& start,
                                                     const TVektor& v, MonsterObjekt* schuetze)
    : FlammenwerferSchussObjekt(welt)
{
    Starte(defName, start, v, schuetze);
}

void FlammenwerferSchussObjekt::Starte(const std::string& defName, const TVektor& start, const TVektor& v,
                                       MonsterObjekt* schuetze)
{
    SetPosition(start);
    Wende(defName, v);
    // The shooter is kept as an id and not as a pointer, so nothing here dangles when the creature
    // is deleted before its flame.
    schuetzeId = schuetze ? schuetze->GetId() : -1;
    team = schuetze ? int32_t(schuetze->team) : -1;
}

// Position, shooter, team and startZeit stay as they are, so the age runs on, while lifetime and
// end size are drawn anew.
void FlammenwerferSchussObjekt::SetWerte(uint32_t stufe, const TVektor& v) { Wende(StufenName("feuer_", stufe), v); }

void FlammenwerferSchussObjekt::Wende(const std::string& defName, const TVektor& v)
{
    tempo = v;
    SetWinkel(std::atan2(v.y, v.x));
    def = ObjektDefNachName(defName);
    const float r1 = ZufallM11();
    // With a lifetime of 1 s, a spread of 0.2 s and a draw of 0.5 this gives 1.1 s. The end size
    // below gets a draw of its own, so long-lived puffs are not automatically the large ones.
    lebensdauer = def->GetZeit("lebensdauer").Sekunden() + def->GetZeit("ldauerZufall").Sekunden() * r1;
    anim.SetAnim(def->GetSequenz("projektil"), AnimZustand::SCHLEIFE);
    startGroesse = DefZahl(def, "startGroesse");
    const float r2 = ZufallM11();
    endGroesse = DefZahl(def, "endGroesse") + DefZahl(def, "endGroesseZuf") * r2;
    startFarbe = def->GetFarbe("startFarbe");
    endFarbe = def->GetFarbe("endFarbe");
    startLicht = def->GetFarbe("startLicht");
    endLicht = def->GetFarbe("endLicht");
}

bool FlammenwerferSchussObjekt::Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht)
{
    if (!BasisObjekt::Bewege(delta, ansicht))
        return false;
    if (!welt)
        return true;
    const float dt = delta.Sekunden();
    Treffer t;
    welt->TesteStrecke(t, position, tempo * dt, Schuss, unsigned(team), -1, -1);
    if (t.anteil < 1.0f)
    {
        const TVektor p = position + tempo * (dt * t.anteil);
        if (MonsterObjekt* m = t.objekt ? t.objekt->AlsMonster() : nullptr)
        {
            const int32_t id = m->GetId();
            // A flame passing through a creature can meet it again in the following updates; the
            // remembered id keeps it from being hurt each time. Only the last one is remembered,
            // so a creature met again after another one counts anew.
            if (id != letzterTrefferId)
            {
                // The kind is a count from the definition: floored and bounded like every other.
                const unsigned art = DefAnzahl(DefZahl(def, "schadenArt", float(Schaden_Feuer)));
                const SchadenReaktion reaktion =
                    m->NimmSchaden(this, p, DefZahl(def, "schaden") * schadensFaktor, Einheit(tempo), art, true);
                // A creature that took damage lets the flame through at 60 % of its speed; three
                // such hits leave about 22 %. Otherwise the flame glances off and the id is not
                // stored, so a later contact tries again.
                if (reaktion > SchadenReaktion_UnbeschadetGrenze)
                {
                    tempo *= 0.6f;
                    ++treffer;
                    letzterTrefferId = id;
                }
                else
                    PralleAb(std::atan2(t.normale.y, t.normale.x));
            }
        }
        else
        {
            const TZeit brand = def ? def->GetZeit("brandDauer") : TZeit();
            // Negative coordinates are sorted out before the casts, since converting a negative
            // float below -1 to an unsigned type is undefined. The limit 4.0e9 stays below 2^32
            // for the same reason, and 9.2e18 stays just below the largest int64_t.
            if (brand.ticks > 0 && p.x >= 0.0f && p.y >= 0.0f)
                ZuendeTileAn(welt, this, uint32_t(std::min(p.x, 4.0e9f)), uint32_t(std::min(p.y, 4.0e9f)),
                             TZeit(int64_t(std::clamp(double(brand.ticks) * schadensFaktor, 0.0, 9.2e18))),
                             DefZahl(def, "brandSchaden") * schadensFaktor, DefZahl(def, "brandRadius"),
                             TZeit::AusSekunden(0.5f));
            PralleAb(gTileVerwaltung ? gTileVerwaltung->GetAbprallWinkel(welt->karte, p) : 0.0f);
        }
    }
    // Starts from the old position, not from the point of impact, with the velocity the hit left
    // behind. After glancing off, the flame thus sets out from where it stood before the wall.
    SetPosition(position + tempo * dt);
    PruefePosition(*this);
    // The power of dt makes braking independent of the update rate: at 0.5 the speed halves in one
    // second, whether in 10 steps or in 100.
    tempo *= std::pow(DefZahl(def, "bremse", 0.5f), dt);
    anim.Bewege(delta);
    if (treffer > 3)
        return false;
    return !(startZeit + TZeit::AusSekunden(lebensdauer) < welt->zeit.jetzt);
}

// Keeps winkel and the direction of tempo in step, as Wende does, because the next reflection
// starts from winkel. The flame keeps 30 % of its speed, so 10 becomes 3, and any vertical part of
// the velocity is dropped.
void FlammenwerferSchussObjekt::PralleAb(float n)
{
    const float w = Gespiegelt(n, winkel);
    SetWinkel(w);
    const float tempoBetrag = tempo.Laenge() * 0.3f;
    tempo = TVektor(std::cos(w) * tempoBetrag, std::sin(w) * tempoBetrag, 0.0f);
}

void FlammenwerferSchussObjekt::Zeichne(ZeichenDurchgang& d)
{
    // A flame whose lifetime is no positive number has nothing to fade over; its next update removes it.
    if (!welt || !(lebensdauer > 0.0f) || !ImSichtfeld(d, position, 4.0f))
        return;
    const float alter = (welt->zeit.jetzt - startZeit).Sekunden();
    const float t = alter / lebensdauer;
    // Fades in over the first 0.2 s and out over the last 0.2 s. With a lifetime of 0.5 s, an age
    // of 0.1 s gives 0.5, 0.25 s gives 1 and 0.45 s gives 0.25.
    const float g = std::min({1.0f, 5.0f * (lebensdauer - alter), 5.0f * alter});
    if (d.art == ZeichenDurchgang::UEBERLAGE)
    {
        const int32_t grafik = anim.GetGrafik();
        if (grafik < 0 || !gGrafikVerwaltung)
            return;
        const float s = (startGroesse + (endGroesse - startGroesse) * t) * ZeichenDurchgang::PixelProTile;
        TAlphaFarbe farbe = Mische(startFarbe, endFarbe, t);
        farbe.a *= g * schadensFaktor;
        // The length grows with speed: at 6 tiles per second the sprite is three times as long as
        // wide, at rest it is square.
        d.ZeichneGrafik(position.x, position.y, *gGrafikVerwaltung->farbAtlas, uint32_t(grafik), farbe,
                        (tempo.Laenge() / 3.0f + 1.0f) * s, s, winkel);
    }
    else if (d.art == ZeichenDurchgang::LICHTER)
    {
        const TAlphaFarbe licht = Mische(startLicht, endLicht, t);
        // Dims the light's colour only; the radius in licht.a runs from its start to its end value
        // regardless of the fading.
        const float f = g * schadensFaktor;
        d.AddLicht(TVektor(position.x, position.y, 0.5f), TVektor(0, 0, -1),
                   TVektor(licht.r * f, licht.g * f, licht.b * f), TVektor(licht.a, Pi, Pi), 0,
                   TVektor(0.0f, 0.0f, 0.2f));
    }
}

void FlammenwerferSchussObjekt::Speichere(TSpeicher& speicher, bool mitZustand) const
{
    TSegmentSchreiber schreiber(speicher, FLWS, Version);
    BasisObjekt::Speichere(speicher, mitZustand);
    if (mitZustand)
    {
        // startZeit is a point on the world's clock, so the age after loading is right only if
        // that clock is restored too.
        schreiber << schuetzeId << team << startZeit << lebensdauer << tempo << letzterTrefferId << treffer
                  << schadensFaktor << startGroesse << endGroesse << startFarbe << endFarbe << startLicht << endLicht;
        anim.Speichere(speicher);
    }
    schreiber.Ende();
}

void FlammenwerferSchussObjekt::Lade(TSpeicher& speicher, bool mitZustand)
{
    constexpr const char* funktion = "Logik::FlammenwerferSchussObjekt::Lade";
    TSegmentLeser leser(speicher);
    const uint32_t version = leser.Init(FLWS, Version);
    BasisObjekt::Lade(speicher, mitZustand);
    PruefeRecordPose(*this, funktion);
    if (mitZustand)
    {
        leser >> schuetzeId >> team >> startZeit >> lebensdauer >> tempo >> letzterTrefferId;
        // Each block is read only if the record's version has it; in a new object an older record
        // leaves the hit count at 0 and the damage factor at 1. The animation follows last in each
        // version, so a further field belongs before it, here and in Speichere.
        if (version >= 257)
            leser >> treffer;
        if (version >= 258)
            leser >> schadensFaktor;
        if (version >= 259)
            leser >> startGroesse >> endGroesse >> startFarbe >> endFarbe >> startLicht >> endLicht;
        PruefeRecordZahlen({lebensdauer, tempo.x, tempo.y, tempo.z, schadensFaktor, startGroesse, endGroesse},
                           funktion);
        anim.Lade(speicher);
    }
    leser.Ende();
}
}
