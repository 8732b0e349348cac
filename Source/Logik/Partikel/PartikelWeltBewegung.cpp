// PartikelWeltBewegung.cpp -- one frame of a particle world: emission, the life of particles, smudge stops and
// the shock wave.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "Inhalte/PartikelVerwaltung.h"
#include "Inhalte/TileFlags.h"
#include "Inhalte/TileVerwaltung.h"
#include "Kern/Geometrie.h"
#include "Kern/Quarn_Zeit.h"
#include "Kern/Zufall.h"
#include "Partikel/PartikelWelt.h"
#include "Skript/LevelKontingent.h"
#include "Welt/Welt.h"

namespace Logik
{
namespace
{
// More particles than this in one frame from one effect only come from broken definitions or clock jumps; the
// rest of such a burst is dropped rather than stalling the frame.
constexpr float MaxEmissionProSchritt = 65536.0f;

// Scales a random number so that 32767 gives 1 and 16384 about 0.5.
float Z01() { return float(Zufall()) * (1.0f / 32767.0f); }

// The frame index a / frameLaenge, truncated; NaN and negative ages give frame 0.
uint64_t FrameIndex(float alter, float frameLaenge)
{
    const float q = alter / frameLaenge;
    if (!(q >= 0.0f))
        return 0;
    // Converting a float too large for the integer is undefined, so it is capped first; a frame
    // length of 0 with a positive age gives infinity and ends here. An age of 0.35 at 0.1 per
    // frame is 3.5, so frame 3.
    return q >= 1.8e19f ? UINT64_MAX : uint64_t(q);
}

// Steps 1 to 6 of a particle's update: frame, motion with drag k, size and colour over the age before the
// step, fades, age. Answers whether it lives on.
bool Altere(Partikel& p, const Partikeleffektdefinition& d, TZeit schritt, float dt, float k)
{
    const float a = p.alter.Sekunden();
    const size_t frames = d.mAnimFrames.size();
    if (frames == 1)
        p.bild = d.mAnimFrames[0];
    else if (frames >= 2)
    {
        const uint64_t i = FrameIndex(a, d.mAnimFrameLaenge);
        // With 4 frames and index 6 a repeating animation shows frame 2, any other stays on the
        // last, 3.
        p.bild = d.mAnimFrames[d.mWiederholt ? size_t(i % frames) : size_t(std::min<uint64_t>(i, frames - 1))];
    }
    else
        p.bild = 0;

    const float halb = dt * dt * 0.5f;
    // The position uses speed and acceleration from before the step, so it has to come before the
    // next two lines. Tempo 2, acceleration 4 and dt 0.5 move it by 1 + 0.5 = 1.5.
    p.position += p.tempo * dt + p.beschleunigung * halb;
    p.tempo = (p.tempo + p.beschleunigung * dt) * k;
    p.beschleunigung *= k;

    // Smudges keep their starting size and colour; a rate would let them grow or fade without end,
    // as their age has no limit.
    if (d.mIstSchmotter)
    {
        p.groesse = p.startGroesse;
        p.farbe = p.startFarbe;
    }
    else
    {
        p.groesse = p.groesseRate * a + p.startGroesse;
        const TAlphaFarbe& r = p.farbRate;
        const TAlphaFarbe& f = p.startFarbe;
        p.farbe = TAlphaFarbe(r.r * a + f.r, r.g * a + f.g, r.b * a + f.b, r.a * a + f.a);
        // At a quarter of the fade-in time the alpha is a quarter. With an age of 0 or more the
        // test also rules out dividing by 0. Where both fades overlap, their factors multiply.
        if (a < d.mEinblendzeit)
            p.farbe.a *= a / d.mEinblendzeit;
        const float rest = p.lebenszeit.Sekunden() - a;
        if (rest < d.mAusblendzeit)
            p.farbe.a *= rest / d.mAusblendzeit;
    }
    p.alter += schritt;
    // A particle whose age equals its lifetime exactly still lives for this step.
    return d.mIstSchmotter || p.alter <= p.lebenszeit;
}

void Drehe(float& x, float& y, float c, float s)
{
    // The new x is held back because y still needs the old one. With c 0 and s 1 the point (1, 0)
    // becomes (0, 1).
    const float nx = x * c - y * s;
    y = x * s + y * c;
    x = nx;
}
}

bool PartikelWelt::BewegePartikel(Partikel& p, TZeit schritt)
{
    const Partikeleffektdefinition& d = Definition(p.definitionId);
    const float dt = schritt.Sekunden();
    // The drag factor is meant per second: 0.25 over half a second leaves 0.5 of the speed, and
    // two such steps leave the same 0.25 as one whole second.
    if (Altere(p, d, schritt, dt, std::pow(d.mBremsfaktor, dt)))
        return true;
    if (d.mFolgeEffekt != -1 && d.mFolgeProPartikel)
        StarteEffekt(uint32_t(d.mFolgeEffekt), p.position.x, p.position.y, p.position.z, TVektor(0, 0, 0));
    // The caller has to drop the particle. The follow-up effect may have moved effekte, so
    // references to effects are stale by now.
    return false;
}

void PartikelWelt::Bewege()
{
    // Comes first because the emission below follows the effects' definition pointers.
    AktualisiereZeiger();
    const Quarn_Zeit& u = Uhr();
    const TZeit jetzt = u.jetzt, schritt = u.letzterSchritt;

    // Effects started on the way (follow-ups) take their turn when they land behind the current slot.
    const double skriptAnteil = SkriptAnteil();
    // Goes by index and reads the capacity anew each round, as a follow-up effect may enlarge the
    // store in the middle of the walk.
    for (uint32_t i = 0; i < effekte.GetKapazitaet(); ++i)
        if (effekte.IstBelegt(i) && !BewegeEffekt(i, jetzt, schritt, skriptAnteil))
            EntferneEffekt(i);

    const TSlotVektor<Partikeleffektdefinition>& store = PartikelVerwaltung::GetStore();
    const float dt = schritt.Sekunden();
    // Every particle of a store whose definition is still there (the others go), with its drag over the step;
    // neighbouring particles mostly share their definition, so the drag is computed once per run of them.
    const auto fuerJeden = [&](TSlotVektor<Partikel>& speicher, auto&& tue) {
        // No stored definition has this id, so the first particle always computes its own drag.
        uint32_t letzteId = Partikel::KeineDefinition;
        float k = 1.0f;
        for (uint32_t i = 0; i < speicher.GetKapazitaet(); ++i)
        {
            if (!speicher.IstBelegt(i))
                continue;
            Partikel& p = speicher[i];
            if (!store.IstBelegt(p.definitionId))
            {
                EntfernePartikel(speicher, i);
                continue;
            }
            const Partikeleffektdefinition& d = store[p.definitionId];
            if (p.definitionId != letzteId)
            {
                letzteId = p.definitionId;
                k = std::pow(d.mBremsfaktor, dt);
            }
            tue(i, p, d, k);
        }
    };
    fuerJeden(partikel, [&](uint32_t i, Partikel& p, const Partikeleffektdefinition& d, float k) {
        if (Altere(p, d, schritt, dt, k))
            return;
        // Copied out before the removal: that empties the slot p refers to and may drop the last
        // reference to a definition copy, which takes d with it.
        const TVektor ort = p.position;
        const int32_t folge = d.mFolgeEffekt;
        const bool proPartikel = d.mFolgeProPartikel;
        EntfernePartikel(partikel, i);
        if (folge != -1 && proPartikel)
            StarteEffekt(uint32_t(folge), ort.x, ort.y, ort.z, TVektor(0, 0, 0));
    });
    // Smudges live on whatever their age.
    fuerJeden(flecken, [&](uint32_t, Partikel& f, const Partikeleffektdefinition& d, float k) {
        // Stops come first: BewegeFleck takes away the speed into walls and borders, then Altere
        // moves the smudge with what is left. Its answer is of no use here, being true for
        // smudges.
        BewegeFleck(f, dt);
        Altere(f, d, schritt, dt, k);
    });
}

double PartikelWelt::SkriptAnteil()
{
    // Every particle enters through emission: the effects a script changed once running (any rate, any life, any
    // size, scaled or in the definition) keep together no more particles alive than the level's bound, a larger one
    // weighing as many as its area holds, each at the same share of its own rate.
    double partikel = 0.0;
    for (const Partikeleffekt& e : effekte)
        if (e.vomSkriptGeaendert && e.definition)
            partikel += LevelKontingent::Partikel(*e.definition, e.zeitSkalierung, e.groesseSkalierung) *
                        LevelKontingent::DefinitionsGewicht(*e.definition);
    // A world without a level has no bound to share, so its changed effects emit at their full
    // rate.
    return welt ? LevelKontingent::Einlass(*welt, {LevelKontingent::Art::Partikel, partikel}) : 1.0;
}

bool PartikelWelt::BewegeEffekt(uint32_t effektId, TZeit jetzt, TZeit schritt, double skriptAnteil)
{
    Partikeleffekt& e = effekte[effektId];
    const Partikeleffektdefinition& d = *e.definition;
    // Emission runs to the end of the coming step, and letzteEmission is set to that time below.
    const TZeit ende = jetzt + schritt;
    // An effect whose start lies beyond this step waits and is kept.
    if (ende < e.start)
        return true;

    // The time since the last emission, 0 if the clock was set back. An effect of limited length
    // gets no more than what is left up to its end; a length of 0 or less runs on.
    TZeit ticks = std::max(TZeit(0), ende - e.letzteEmission);
    if (d.mEffektLaenge > 0.0f)
    {
        const TZeit emissionsEnde = e.start + TZeit::AusSekunden(d.mEffektLaenge);
        ticks = std::min(ticks, std::max(TZeit(0), emissionsEnde - e.letzteEmission));
    }
    const float sekunden = ticks.Sekunden();
    const double rate = double(d.mNeuePartikelProSek) * (e.vomSkriptGeaendert ? skriptAnteil : 1.0);
    // The fraction is carried over so that low rates come out right: 25 per second at 0.1 s is
    // 2.5, so 2 particles now and, with the 0.5 left over, 3 in the next frame.
    const float n = sekunden * float(rate) + e.rest;
    float anzahl = std::floor(n);
    e.rest = n - anzahl;
    // Written as a negation so that NaN gets in here too; it emits nothing, while a huge count is
    // cut to the bound. The rest is cleared, or a NaN in it would spoil every later frame.
    if (!(anzahl <= MaxEmissionProSchritt))
    {
        anzahl = std::isnan(anzahl) ? 0.0f : MaxEmissionProSchritt;
        e.rest = 0.0f;
    }
    if (anzahl >= 1.0f)
        Emittiere(effektId, uint32_t(anzahl), sekunden);

    // Emission may have started follow-up effects of dying particles, and the store may have moved.
    Partikeleffekt& danach = effekte[effektId];
    const Partikeleffektdefinition& dd = *danach.definition;
    // The effect stays for its length plus the longest unscaled life of a particle: 2 s, 1 s and
    // 0.5 s of spread end it after 3.5 s. No emission falls into the time past its length.
    if (dd.mEffektLaenge > 0.0f &&
        jetzt > danach.start + TZeit::AusSekunden(dd.mEffektLaenge + dd.mLebenszeit + dd.mLebenszeitZufall))
    {
        if (dd.mFolgeEffekt != -1 && !dd.mFolgeProPartikel)
        {
            // A copy, because starting the follow-up may move the effect it is read from.
            const TVektor ort = danach.position;
            StarteEffekt(uint32_t(dd.mFolgeEffekt), ort.x, ort.y, ort.z, TVektor(0, 0, 0));
        }
        // The removal is left to Bewege, which also gives back the reference to the copy.
        return false;
    }
    danach.letzteEmission = ende;
    return true;
}

void PartikelWelt::Emittiere(uint32_t effektId, uint32_t anzahl, float emissionSekunden)
{
    // Copied out: a particle that dies in its first update starts an effect, which may move this one.
    const Partikeleffekt e = effekte[effektId];
    const Partikeleffektdefinition& d = *e.definition;
    const float winkel = e.position.z;
    const float c = std::cos(winkel), s = std::sin(winkel);
    const Karte* karte = welt ? &welt->karte : nullptr;

    for (uint32_t n = 0; n < anzahl; ++n)
    {
        // With the store full AddPartikel would refuse the rest anyway. Smudges go on, since they
        // replace older ones in the ring.
        if (!d.mIstSchmotter && partikelAnzahl >= MaxPartikel)
            break;
        Partikel p;
        p.definitionId = e.definitionId;
        const float rx = ZufallM11() * d.mStartPosZufall.x;
        const float ry = ZufallM11() * d.mStartPosZufall.y;
        const float rz = ZufallM11() * d.mStartPosZufall.z;
        float ox = rx, oy = ry;
        // The offset is turned with the effect and used again below for the parts of speed and
        // acceleration that depend on it.
        Drehe(ox, oy, c, s);
        p.position = TVektor(e.position.x + ox, e.position.y + oy, winkel + rz);
        // A particle over the wrong ground is left out and not tried elsewhere, so an effect at
        // the edge of such ground yields fewer.
        if (karte && d.mBodenTile != -1 &&
            int64_t(karte->GetTile(TVektor(p.position.x, p.position.y, 0), 7)) != int64_t(d.mBodenTile))
            continue;
        if (karte && d.mBodenTyp != -1 && karte->GetBodenTyp(TVektor(p.position.x, p.position.y, 0)) != d.mBodenTyp)
            continue;

        p.lebenszeit = TZeit::AusSekunden((ZufallM11() * d.mLebenszeitZufall + d.mLebenszeit) * e.zeitSkalierung);
        const float lebenSek = p.lebenszeit.Sekunden();
        // Without a positive lifetime the rates of colour and size stay 0, which avoids dividing
        // by 0.
        const bool lebt = p.lebenszeit.ticks > 0;

        float ax = ZufallM11() * d.mBeschleunigungZufall.x + d.mBeschleunigung.x;
        float ay = ZufallM11() * d.mBeschleunigungZufall.y + d.mBeschleunigung.y;
        Drehe(ax, ay, c, s);
        const float az = d.mIstStreifen ? 0.0f : ZufallM11() * d.mBeschleunigungZufall.z + d.mBeschleunigung.z;
        // A positive factor pushes away from the effect's centre, a negative one towards it, the
        // stronger the farther out the particle starts.
        p.beschleunigung = TVektor(ax + d.mBeschlVonStartOffset * ox, ay + d.mBeschlVonStartOffset * oy, az);

        const TAlphaFarbe& fs = e.farbSkalierung;
        const TAlphaFarbe start((ZufallM11() * d.mStartfarbeZufall.r + d.mStartfarbe.r) * fs.r,
                                (ZufallM11() * d.mStartfarbeZufall.g + d.mStartfarbe.g) * fs.g,
                                (ZufallM11() * d.mStartfarbeZufall.b + d.mStartfarbe.b) * fs.b,
                                (ZufallM11() * d.mStartfarbeZufall.a + d.mStartfarbe.a) * fs.a);
        const TAlphaFarbe ziel((ZufallM11() * d.mEndfarbeZufall.r + d.mEndfarbe.r) * fs.r,
                               (ZufallM11() * d.mEndfarbeZufall.g + d.mEndfarbe.g) * fs.g,
                               (ZufallM11() * d.mEndfarbeZufall.b + d.mEndfarbe.b) * fs.b,
                               (ZufallM11() * d.mEndfarbeZufall.a + d.mEndfarbe.a) * fs.a);
        p.startFarbe = start;
        // The rate that reaches the target exactly at the end of life: from 1 to 0 in 2 s is -0.5
        // per second, so 0.5 after one second.
        if (lebt)
            p.farbRate = (ziel - start) * (1.0f / lebenSek);

        if (d.mIstStreifen)
        {
            const float tempo = d.mGeschwindigkeit.Laenge();
            // Streaks take only the amount of mGeschwindigkeit. The direction is the effect's
            // angle with a spread of its own, drawn apart from the one in the particle's rotation.
            const float richtung = ZufallM11() * d.mStartPosZufall.z + winkel;
            p.tempo =
                TVektor(std::cos(richtung) * tempo + e.bonusTempo.x, std::sin(richtung) * tempo + e.bonusTempo.y, 0.0f);
        }
        else
        {
            float vx = ZufallM11() * d.mGeschwindigkeitZufall.x + d.mGeschwindigkeit.x;
            float vy = ZufallM11() * d.mGeschwindigkeitZufall.y + d.mGeschwindigkeit.y;
            Drehe(vx, vy, c, s);
            const float spin = ZufallM11() * d.mGeschwindigkeitZufall.z + d.mGeschwindigkeit.z + e.bonusTempo.z;
            p.tempo = TVektor(vx + e.bonusTempo.x, vy + e.bonusTempo.y, spin);
        }
        p.tempo.x += d.mGeschwVonStartOffset * ox;
        p.tempo.y += d.mGeschwVonStartOffset * oy;

        const TVektor& gs = e.groesseSkalierung;
        const float sb = (ZufallM11() * d.mStartgroesseZufall.x + d.mStartgroesse.x) * gs.x;
        const float sh = (ZufallM11() * d.mStartgroesseZufall.y + d.mStartgroesse.y) * gs.y;
        const float eb = (ZufallM11() * d.mEndgroesseZufall.x + d.mEndgroesse.x) * gs.x;
        const float eh = (ZufallM11() * d.mEndgroesseZufall.y + d.mEndgroesse.y) * gs.y;
        p.startGroesse = TVektor(sb, sh, 0.0f);
        if (lebt)
            p.groesseRate = TVektor((eb - sb) / lebenSek, (eh - sh) / lebenSek, 0.0f);

        // Spread over the interval the emission stands for.
        if (BewegePartikel(p, TZeit::AusSekunden(Z01() * emissionSekunden)))
            AddPartikel(p);
    }
}

// Moves nothing along the speed: it puts a smudge outside the map back inside and clears the parts
// of its speed that would lead into a border or a blocked tile.
void PartikelWelt::BewegeFleck(Partikel& f, float dt)
{
    float dx = f.tempo.x * dt, dy = f.tempo.y * dt;
    // A smudge at rest leaves here, which spares the tile tests for the many that lie still;
    // without a level there is nothing to run into.
    if (!(std::fabs(dx) > 1e-6f || std::fabs(dy) > 1e-6f) || !welt)
        return;
    const Karte& karte = welt->karte;
    const float w = float(karte.breite), h = float(karte.hoehe);
    float& x = f.position.x;
    float& y = f.position.y;
    if (x < 0.0f)
        x = 0.0f;
    if (y < 0.0f)
        y = 0.0f;
    if (x >= w)
        x = w - 0.01f;
    if (y >= h)
        y = h - 0.01f;
    // Smudges stop 0.2 tiles before the border: at x 0.3 a step of -0.15 would end at 0.15, so the
    // speed is cleared. Only speed towards the border is taken, so they can still move away from
    // it.
    if (x + dx < 0.2f && f.tempo.x < 0.0f)
        f.tempo.x = 0.0f;
    if (y + dy < 0.2f && f.tempo.y < 0.0f)
        f.tempo.y = 0.0f;
    if (x + dx > w - 0.2f && f.tempo.x > 0.0f)
        f.tempo.x = 0.0f;
    if (y + dy > h - 0.2f && f.tempo.y > 0.0f)
        f.tempo.y = 0.0f;
    // Worked out again so that the tile tests look at the movement the border has left.
    dx = f.tempo.x * dt;
    dy = f.tempo.y * dt;
    const TileVerwaltung* tiles = gTileVerwaltung;
    if (!tiles)
        return;
    if (tiles->TestePunkt(karte, TVektor(x + dx, y, 0), blockiertSchmodder))
        f.tempo.x = 0.0f;
    if (tiles->TestePunkt(karte, TVektor(x, y + dy, 0), blockiertSchmodder))
        f.tempo.y = 0.0f;
    // Catches a blocked corner that neither axis meets alone. dx and dy are still those from
    // before the two tests above, so a smudge stopped on one axis also loses the other if the
    // diagonal point is blocked.
    if (tiles->TestePunkt(karte, TVektor(x + dx, y + dy, 0), blockiertSchmodder))
        f.tempo.x = f.tempo.y = 0.0f;
}

void PartikelWelt::WendeDruckwelleAn(float radius, float staerke, const TVektor& zentrum, float richtung,
                                     float innenWinkel, float aussenWinkel)
{
    constexpr float Pi = std::numbers::pi_v<float>;
    for (Partikel& f : flecken)
    {
        if (!Definition(f.definitionId).mIstBeweglich)
            continue;
        const float dx = f.position.x - zentrum.x, dy = f.position.y - zentrum.y;
        const float q = dx * dx + dy * dy;
        // Compares squares, so the root is taken only for smudges within reach; the negated form
        // also passes over a position that is NaN.
        if (!(q < radius * radius))
            continue;
        const float g = dx == 0.0f && dy == 0.0f ? 0.0f : std::atan2(dy, dx);
        const float l = std::fabs(WinkelDiff(g, richtung));
        if (l > aussenWinkel)
            continue;
        // Inner angle 0.5, outer 1.5 and a deviation of 1.0 give 0.5; inside the inner angle the
        // value is above 1 and capped. The 0.01 keeps the divisor positive when both angles are
        // equal.
        const float f1 = std::min((aussenWinkel - l) / std::max(aussenWinkel - innenWinkel, 0.01f), 1.0f);
        // At half the radius 1 - 0.375 = 0.625 of the strength is left, before the angle's factor.
        const float e = std::min(1.0f - std::sqrt(q) * 0.75f / radius, 1.0f) * staerke * f1;
        f.tempo.x += std::cos(g) * e;
        f.tempo.y += std::sin(g) * e;
        // The added spin lies between -Pi and Pi and depends neither on the strength nor on the
        // distance.
        f.tempo.z += float(Zufall()) * (2.0f * Pi / 32767.0f) - Pi;
    }
}
}
