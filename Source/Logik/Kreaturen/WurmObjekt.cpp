// WurmObjekt.cpp -- the stone worm's crawling, bites, burning body, damage, drawing and record.
#include "Kreaturen/WurmObjekt.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Inhalte/AnimSequenz.h"
#include "Inhalte/GrafikVerwaltung.h"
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
constexpr uint32_t WURM = SegmentKennung("WURM");
constexpr const char* Funktion = "Logik::WurmObjekt::Lade";
constexpr float Radius = 0.2f;
}

WurmObjekt::WurmObjekt(Welt* welt)
    : MonsterObjekt(welt, Objekt_IstLebendig | Objekt_KollidiertMitSchuss | Objekt_KannBrennen)
{
    def = ObjektDefNachName("steinwurm");
    MaxGesundheit = Gesundheit = 30.0f;
    LaufKollRadius = Radius;
    form.SetzeKreis(Radius);
    team = 1;
    if (gGrafikVerwaltung)
    {
        // Without a graphics manager, or with an empty sequence, the index stays 0.
        const AnimSequenz& s = gGrafikVerwaltung->GetSequenz("steinwurm_segment");
        segmentGrafik = s.frames.empty() ? 0u : uint32_t(s.frames[0].grafik);
    }
}

void WurmObjekt::KopiereVon(const BasisObjekt& quelle)
{
    MonsterObjekt::KopiereVon(quelle);
    // A source of another type gives only its base part; the worm fields keep their values.
    const auto* w = dynamic_cast<const WurmObjekt*>(&quelle);
    if (!w)
        return;
    def = w->def;
    ziel = w->ziel;
    naechsteEntscheidung = w->naechsteEntscheidung;
    naechsterKontakt = w->naechsterKontakt;
    bewegZiel = w->bewegZiel;
    koerper = w->koerper;
    koerperBereit = w->koerperBereit;
}

bool WurmObjekt::IstAggressiv() const { return AufFeindsuche; }

void WurmObjekt::SetZiel(const TVektor& laufZielPos) { ziel = laufZielPos; }

bool WurmObjekt::Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht)
{
    if (Gesundheit <= 0.0f)
        return false;
    if (!MonsterObjekt::Bewege(delta, ansicht))
        return false;
    const float s = delta.Sekunden();
    const TZeit jetzt = Jetzt(welt);
    if (!koerperBereit)
    {
        // Laid out straight behind the head at steps of 0.12, so the last point starts 0.72 away.
        // This waits for the first update so that it uses the position and angle the worm has by
        // then.
        for (int i = 0; i < Segmente; ++i)
        {
            const float a = 0.12f * float(i + 1);
            koerper[size_t(i)] = {position.x - std::cos(winkel) * a, position.y - std::sin(winkel) * a, position.z,
                                  winkel};
        }
        koerperBereit = true;
    }
    if (jetzt > naechsteEntscheidung)
        Entscheide(jetzt);

    // A pulse that swells and fades within each decision period.
    const TVektor v = bewegZiel - position;
    // Drag by a power of the elapsed time: a tenth of the speed is left after one second, however
    // many updates that second is split into.
    Tempo *= std::pow(0.1f, s);
    // No thrust within 0.1 of the target (0.01 is the square). With 0.9 s left until the decision
    // the sine is about 0 (3.4907 * 0.9 is pi), at 0.45 s it peaks, and it is 0 again when the
    // decision falls due; fabs keeps the thrust pointing at the target.
    if (v.LaengeQuad() > 0.01f)
        Tempo += Einheit2(v) * (Wert(def, "tempo") *
                                std::fabs(std::sin(3.4907f * (naechsteEntscheidung - jetzt).Sekunden())) * s);
    SetWinkel(std::atan2(Tempo.y, Tempo.x));
    Furcht *= std::pow(0.3f, s);
    BewegeMitKollision(delta, true, false);
    WirkeTileEffekte(false);
    // Comes after the collision and tile calls, so any change they make to Tempo already counts in
    // this step.
    SetPosition(position + Tempo * s);
    Aktivitaet = std::max(Aktivitaet, Laenge(Tempo));

    // Runs from head to tail, each point following the already moved one before it. Nothing pulls
    // below a gap of 0.08, which keeps the points from collapsing into one. The pull grows with
    // the gap twice over, since ex and ey are not normalised: at a gap of 0.28 and s = 0.02, f is
    // 0.04 and the point moves 0.0112.
    for (int i = 0; i < Segmente; ++i)
    {
        Segment& g = koerper[size_t(i)];
        const TVektor p = i == 0 ? position : TVektor(koerper[size_t(i - 1)].x, koerper[size_t(i - 1)].y, 0.0f);
        const float ex = p.x - g.x, ey = p.y - g.y;
        const float f = std::max(0.0f, std::sqrt(ex * ex + ey * ey) - 0.08f) * 10.0f * s;
        g.x += ex * f;
        g.y += ey * f;
        g.winkel = std::atan2(p.y - g.y, p.x - g.x);
    }
    BrenneSpieler(jetzt);
    BaueForm();
    PruefeEndlich(*this);
    return true;
}

void WurmObjekt::Entscheide(TZeit jetzt)
{
    naechsteEntscheidung = jetzt + ZufallsDauer(0.8f, 1.0f);
    // A worm that was never given a centre roams around the place of its first decision.
    if (ziel.x < 0.0f)
        ziel = position;
    // Drawn into locals because C++ leaves the evaluation order of arguments open; this way x gets
    // the first draw.
    const float rx = ZufallM11();
    const float ry = ZufallM11();
    TVektor d = ziel - position + TVektor(rx, ry, 0.0f);
    if (Laenge(d) > 2.0f)
        d *= 2.0f / Laenge(d);
    float w = 1.0f;
    if (welt)
    {
        std::vector<MonsterObjekt*> nahe;
        // The circle lies around the roaming centre, not the worm, so enemies far from that centre
        // do not attract it.
        welt->SammleMonsterImKreis(5.0f, nahe, ziel, team, Objekt_IstLebendig);
        for (MonsterObjekt* m : nahe)
        {
            if (!welt->IstVerfeindet(team, m->team))
                continue;
            const TVektor u = Einheit2(m->GetPosition() - position);
            // Each enemy pulls with weight 5 against 1 for the roaming offset, and the sum is
            // divided by the total weight below. One enemy straight ahead and an offset of 2
            // straight back give (5 - 2) / 6 = 0.5 toward the enemy.
            d += u * 5.0f;
            w += 5.0f;
            const float r = m->form.GetRadius();
            // Bites when the head's centre is inside the enemy's radius. Being part of the
            // decision, it can happen at most once per decision period.
            if ((position - m->GetPosition()).LaengeQuad() < r * r)
                m->NimmSchaden(this, position, Wert(def, "bissSchaden"), u, Schaden_Gift, true);
        }
    }
    d += TVektor(Furcht.x, Furcht.y, 0.0f) * Wert(def, "angstSkal");
    bewegZiel = position + d * Teile(1.0f, w + 2.0f * Furcht.z);
}

void WurmObjekt::BrenneSpieler(TZeit jetzt)
{
    BasisObjekt* spieler = welt ? welt->spieler[0] : nullptr;
    MonsterObjekt* m = spieler ? spieler->AlsMonster() : nullptr;
    if (!m || !(jetzt > naechsterKontakt))
        return;
    // Set before the distance test, so a miss also uses up the 0.2 s interval.
    naechsterKontakt = jetzt + TZeit::AusSekunden(0.2f);
    const float r = m->form.GetRadius() + 0.1f;
    for (const Segment& g : koerper)
    {
        const TVektor p(g.x, g.y, g.z);
        if ((m->GetPosition() - p).LaengeQuad() < r * r)
        {
            m->NimmSchaden(this, p, Wert(def, "kontaktSchaden"), Einheit2(m->GetPosition() - p), Schaden_Gift, true);
            // One touching point is enough: a player lying across several points is hurt once per
            // interval.
            return;
        }
    }
}

void WurmObjekt::BaueForm()
{
    KollisionsForm neu;
    neu.AddKreis(0.0f, 0.0f, Radius, true);
    // Turns the world offsets by the negative angle into the head's own frame. With the head
    // facing pi/2, a point at world offset (0, -0.12) becomes (-0.12, 0), directly behind it.
    const float c = std::cos(-winkel), sn = std::sin(-winkel);
    for (const Segment& g : koerper)
    {
        const float dx = g.x - position.x, dy = g.y - position.y;
        neu.AddKreis(dx * c - dy * sn, dx * sn + dy * c, Radius, true);
    }
    neu.BerechneRadius();
    form = neu;
}

SchadenReaktion WurmObjekt::NimmSchaden(BasisObjekt* taeter, const TVektor&, float menge, const TVektor& richtung,
                                        unsigned art, bool)
{
    if (IstTotGemeldet())
        return SchadenReaktion_Stein;
    // A hit of amount 0 still pushes as if it were 30, and shots push four times as hard as the
    // rest: a shot of 10 adds 0.4, a shot of 0 adds 1.2.
    Tempo += richtung * ((menge == 0.0f ? 30.0f : menge) * (art == Schaden_Schuss ? 0.04f : 0.01f));
    Begrenze(Tempo, 1.0e6f);
    // Leaves after the push but before health is touched, so shots cannot kill it.
    if (art == Schaden_Schuss)
        return SchadenReaktion_Stein;
    Gesundheit -= menge;
    if (Gesundheit > 0.0f)
        return SchadenReaktion_Blut;
    Sterbe(*this, taeter, 30);
    // Slowed before the effects start, as they all take over this speed.
    Tempo *= 0.2f;
    SpieleSound("platzen1.ogg", 1, 1.0f);
    for (const char* name : {"schmWurmSegmentMatsch", "schmWurm"})
    {
        StarteEffekt(welt, name, 1, position, winkel, Tempo);
        for (const Segment& g : koerper)
            StarteEffekt(welt, name, 1, TVektor(g.x, g.y, g.z), g.winkel, Tempo);
    }
    return SchadenReaktion_Blut;
}

void WurmObjekt::Zeichne(ZeichenDurchgang& d)
{
    // The pass number is used as an index, so the negative case is ruled out before the conversion
    // to size_t.
    if (!IstImBild(*this, d) || !gGrafikVerwaltung || d.art < 0 ||
        size_t(d.art) >= gGrafikVerwaltung->atlasNachDurchgang.size())
        return;
    Quarn_ZeichenAtlas* atlas = gGrafikVerwaltung->atlasNachDurchgang[size_t(d.art)];
    if (!atlas)
        return;
    const TAlphaFarbe weiss(1.0f, 1.0f, 1.0f, 1.0f);
    // Drawn from tail to head, with the head last, so that nearer parts cover those behind. Before
    // the first update koerper holds no usable points, and the line is worked out from position
    // and angle instead.
    if (koerperBereit)
        for (int i = Segmente - 1; i >= 0; --i)
        {
            const Segment& g = koerper[size_t(i)];
            d.ZeichneGrafik(g.x, g.y, *atlas, segmentGrafik, weiss, 0.0f, 0.0f, g.winkel);
        }
    else
        for (int i = 0; i <= Segmente; ++i)
            d.ZeichneGrafik(position.x - std::cos(winkel) * 0.12f * float(i),
                            position.y - std::sin(winkel) * 0.12f * float(i), *atlas, segmentGrafik, weiss, 0.0f, 0.0f,
                            0.0f);
    d.ZeichneGrafik(position.x, position.y, *atlas, segmentGrafik, weiss, 0.0f, 0.0f, winkel);
}

void WurmObjekt::Speichere(TSpeicher& speicher, bool mitZustand) const
{
    TSegmentSchreiber schreiber(speicher, WURM, Version);
    MonsterObjekt::Speichere(speicher, mitZustand);
    if (mitZustand)
    {
        // The order must match the reads in Lade, and new fields need a higher version there.
        schreiber << naechsteEntscheidung << naechsterKontakt << ziel << bewegZiel;
        for (const Segment& g : koerper)
            schreiber << g.x << g.y << g.z << g.winkel;
        schreiber << koerperBereit;
    }
    schreiber.Ende();
}

void WurmObjekt::Lade(TSpeicher& speicher, bool mitZustand)
{
    TSegmentLeser leser(speicher);
    const uint32_t version = leser.Init(WURM, Version);
    MonsterObjekt::Lade(speicher, mitZustand);
    PruefeKreaturRecord(*this, Funktion);
    if (mitZustand)
    {
        // Read into a local array first, so koerper is replaced only once the checks have run.
        std::array<Segment, Segmente> neu{};
        leser >> naechsteEntscheidung >> naechsterKontakt >> ziel >> bewegZiel;
        for (Segment& g : neu)
        {
            leser >> g.x >> g.y >> g.z >> g.winkel;
            // The angle is wrapped in a vector just to pass through the same check as the
            // coordinates.
            PruefeRecordVektoren({TVektor(g.x, g.y, g.z), TVektor(g.winkel, 0, 0)}, Funktion);
        }
        PruefeRecordVektoren({ziel, bewegZiel}, Funktion);
        koerper = neu;
        if (version >= 257)
            leser >> koerperBereit;
        else
            koerperBereit = koerper[1].x != 0.0f || koerper[1].y != 0.0f;
    }
    leser.Ende();
}
}
