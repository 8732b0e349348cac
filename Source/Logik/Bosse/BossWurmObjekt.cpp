// BossWurmObjekt.cpp -- the worm boss's body, cycle of spitting, sucking and throwing, damage and record.
#include "Bosse/BossWurmObjekt.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Geschosse/FlammenwerferSchussObjekt.h"
#include "Geschosse/WurfPaketObjekt.h"
#include "Kern/Geometrie.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Kern/Zufall.h"
#include "Konsole/Quarn_Konsole.h"
#include "Kreaturen/FilmAnbindung.h"
#include "Kreaturen/KreaturHilfe.h"
#include "Levelobjekte/DekoObjekt.h"
#include "Levelobjekte/LichtObjekt.h"
#include "Objekte/DefWerte.h"
#include "Objekte/ObjektDef.h"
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
constexpr uint32_t BWUM = SegmentKennung("BWUM");
constexpr const char* Funktion = "Logik::BossWurmObjekt::Lade";

TAlphaFarbe Mische(const TAlphaFarbe& a, const TAlphaFarbe& b, float t)
{
    // No clamping: t = 0 gives a, t = 1 gives b, and a value outside that range would overshoot
    // both.
    return TAlphaFarbe(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
}

// A shadow-casting light that rides on its carrier: at the carrier's position, its colour and radius in both the
// base and the current slot.
LichtObjekt* HaengeLichtAn(BasisObjekt& traeger, const TFarbe& farbe, float radius, float hoehe, float winkel)
{
    auto* l = new LichtObjekt(traeger.GetWelt());
    l->SetPosition(traeger.GetPosition());
    l->SetWinkel(winkel);
    l->SetFarbe(farbe);
    l->SetRadius(radius);
    l->wirftSchatten = true;
    l->hoehe = hoehe;
    l->SetVater(&traeger);
    return l;
}

// Two glowing bubbles on the flanks of a body segment. Creatures pass through them; shots still hit them.
void SetzeBlasen(WurmSegmentObjekt& segment, float breite, float skalierung)
{
    const float a = segment.GetWinkel();
    for (const float seite : {1.0f, -1.0f})
    {
        auto* blase = new DekoObjekt(segment.GetWelt());
        blase->SetFlags(blase->GetFlags() & ~uint32_t(Objekt_KollidiertMitWesen));
        // A quarter turn to either side of the segment's axis; with a width of 2 each bubble sits
        // 1 unit from the middle line.
        const float richtung = a + seite * 1.57f;
        blase->SetPosition(segment.GetPosition() +
                           TVektor(std::cos(richtung), std::sin(richtung), 0.0f) * (0.5f * breite));
        // The second bubble is turned by half a turn, so the pair faces opposite ways.
        blase->SetWinkel(seite > 0.0f ? a : a - 3.1415927f);
        blase->SetObjektDef("bosswurm_blase");
        blase->SetSkalierung(skalierung);
        blase->SetSchattenSkalierung(segment.relief);
        blase->SetVater(&segment);
        blase->SetSterbeFilm("blasetot");
        HaengeLichtAn(*blase, TFarbe(0.4f, 1.0f, 0.6f), 3.0f, 0.7f * segment.relief, blase->GetWinkel() + 0.5f * Pi);
    }
}
}

BossWurmObjekt::BossWurmObjekt(Welt* welt) : WurmKopfObjekt(welt)
{
    def = ObjektDefNachName("bosswurm");
    anim.SetAnim(Sequenz(def, "normal"), AnimZustand::SCHLEIFE);
    MaxGesundheit = Gesundheit = Wert(def, "gesundheit");
    // The shape is centred on the head, while the walking radius used for path finding is a little
    // narrower: a width of 2 gives a shape from -1 to 1 but a radius of 0.8.
    const float b = Wert(def, "kollBreite"), h = Wert(def, "kollHoehe");
    form = KollisionsForm();
    form.AddRechteck(-0.5f * b, -0.5f * h, 0.5f * b, 0.5f * h);
    LaufKollRadius = 0.4f * b;
}

BossWurmObjekt::~BossWurmObjekt()
{
    // Otherwise only Bewege stops this sound, and that no longer runs once the worm is gone.
    if (kriechSound.IstAktiv())
        kriechSound.Stopp();
}

void BossWurmObjekt::SetAggressiv(unsigned)
{
    // Its body ignores damage once its health is gone; a film waking the corpse must not make it crawl again.
    if (Gesundheit <= 0.0f)
        return;
    // The state changes only if the train, all four spit points and a point reachable in time are
    // found; otherwise it stays as it was. A call while the worm is already active plans a new
    // crawl and drops the current step.
    WaehleSpuckPosition();
}

// Zustandsschritt does nothing in this state and returns false, so Bewege brakes the worm and
// silences the crawl. The body goes on passing its damage to the head.
void BossWurmObjekt::SetFriedlich() { zustand = PASSIV; }

bool BossWurmObjekt::IstAggressiv() const { return zustand != PASSIV; }

bool BossWurmObjekt::StoesstAn(const TVektor& punkt)
{
    if (welt)
        welt->zerstoerung.BeschaedigeTile(std::atan2(punkt.y - position.y, punkt.x - position.x), this, punkt, 20.0f,
                                          4.0f, 1);
    return true;
}

SchadenReaktion BossWurmObjekt::NimmSchaden(BasisObjekt* taeter, const TVektor& wo, float menge,
                                            const TVektor& richtung, unsigned art, bool mitBluten)
{
    // The base call has to come first, because the health tested below is the one left after this
    // hit. Its own reaction is dropped: the caller is told of blood for every hit.
    WurmSegmentObjekt::NimmSchaden(taeter, wo, menge, richtung, art, mitBluten);
    if (Gesundheit <= 0.0f)
        zustand = PASSIV;
    return SchadenReaktion_Blut;
}

// Lays the segments in a straight line behind the head, using its current position and angle, so
// both must be set before the first Bewege triggers this. Width, colour and relief run from the
// start values towards the end values.
void BossWurmObjekt::WachseKoerper()
{
    const float L = Wert(def, "segmentlaenge");
    const float b0 = Wert(def, "startbreite"), b1 = Wert(def, "endbreite");
    const TAlphaFarbe f0 = def->GetFarbe("startfarbe"), f1 = def->GetFarbe("endfarbe");
    const float h0 = Wert(def, "starthoehe"), h1 = Wert(def, "endhoehe");
    // Clamped while still a float, since converting a negative or oversized float to an unsigned
    // integer is undefined. KettenGrenze caps the length of the chain.
    const uint32_t n = uint32_t(std::clamp(std::floor(Wert(def, "anzSegmente")), 0.0f, float(KettenGrenze)));
    const uint32_t blasen = uint32_t(std::clamp(std::floor(Wert(def, "anzBlasenSeg")), 0.0f, 1000.0f));
    const float kollBreite = Wert(def, "kollBreite");
    const TVektor r(std::cos(winkel), std::sin(winkel), 0.0f);
    WurmSegmentObjekt* vor = this;
    for (uint32_t k = 0; k < n && welt; ++k)
    {
        // Never reaches 1: with 10 segments the last one gets 0.9, so the end values are
        // approached but not met. The loop body does not run for n = 0, which keeps the division
        // valid.
        const float t = float(k) / float(n);
        auto* s = new WurmSegmentObjekt(welt);
        // The last segment takes the tail definition even when it is the only one; the others
        // alternate between two looks, starting with bosswurm_seg1.
        s->SetObjektDef(k == n - 1 ? "bosswurm_segende" : (k % 2 == 0 ? "bosswurm_seg1" : "bosswurm_seg2"));
        // The centre of segment k lies k + 0.5 lengths behind the head's rear edge. With a length
        // of 1 and a kollBreite of 2 the centres are 1.5, 2.5 and 3.5 units behind the head.
        s->SetPosition(position - r * ((float(k) + 0.5f) * L + 0.5f * kollBreite));
        s->SetWinkel(winkel);
        s->SetGroesse(TVektor(L, b0 + (b1 - b0) * t, 0.0f));
        s->farbe = Mische(f0, f1, t);
        s->relief = h0 + (h1 - h0) * t;
        // The first segment is tied to the head and each later one to its predecessor, which is
        // why vor must move on at the end of every pass.
        s->VerbindeMit(vor);
        if (k < blasen)
            SetzeBlasen(*s, b0 + (b1 - b0) * t, L);
        vor = s;
        SetzeFilmVariable(*welt, "anzBlasen", float(2 * blasen));
    }
    // The head takes the same start colour, relief and width as the first segment, so the two
    // match where they meet.
    farbe = f0;
    relief = h0;
    SetGroesse(TVektor(b0, b0, 0.0f));
}

// The segments act as hit areas for the head. Whatever health one has lost since the last frame is
// refilled, and 30 percent of it is charged to the head: a segment that lost 50 costs the head 15.
void BossWurmObjekt::UebertrageSchaden()
{
    if (ketten.empty())
        return;
    for (WurmSegmentObjekt* s : Glieder(ketten.front()))
    {
        // Must be read before the refill on the next line, which in turn keeps the same loss from
        // being charged again in the next frame.
        const float fehlt = s->GetMaxGesundheit() - s->GetGesundheit();
        s->SetGesundheit(s->GetMaxGesundheit());
        if (fehlt > 0.0f)
            NimmSchaden(nullptr, s->GetPosition(), 0.3f * fehlt, TVektor(std::cos(winkel), std::sin(winkel), 0.0f),
                        Schaden_Schuss, false);
    }
}

bool BossWurmObjekt::Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht)
{
    WurmKopfObjekt::Bewege(delta, ansicht);
    if (bauen)
    {
        // The flag is also stored in the record, so a worm loaded with its body already grown does
        // not grow a second one.
        bauen = false;
        WachseKoerper();
    }
    UebertrageSchaden();
    const TZeit jetzt = Jetzt(welt);
    const float s = delta.Sekunden();
    float q = welt ? LiesFilmVariable(*welt, "bossTempoSkal") : 0.0f;
    // The films' variables read 0 when missing, which stands for the normal pace.
    if (q == 0.0f)
        q = 1.0f;
    // The result says whether the worm drives itself in this frame. If not, the branch below lets
    // the speed die away and ends the crawl sound.
    const bool kriecht = Zustandsschritt(jetzt, s, q * Wert(def, "kriechTempo"), q * Wert(def, "rotTempo"));
    if (kriecht)
    {
        if (!kriechSound.IstAktiv())
            kriechSound = gSoundUntermalung.SpieleSound("bosswurm_kriech.ogg", SoundUntermalung::Krach, 1.0f, true);
    }
    else
    {
        // Halves the speed every 0.1 s whatever the frame rate: two frames of 0.05 s brake exactly
        // as much as one of 0.1 s.
        Tempo *= std::pow(0.5f, 10.0f * s);
        // Every frame it rests; the device refuses to stop a sound that has already been stopped.
        if (kriechSound.IstAktiv())
            kriechSound.Stopp();
    }
    BewegeMitKollision(delta, true, false);
    SetPosition(position + Tempo * s);
    return true;
}

// Follows the path from the back of its point list, so the last element is the next waypoint. It
// returns false with no path and also in the frame in which a waypoint is dropped; callers
// therefore test the path itself, not this result, to learn of the arrival.
bool BossWurmObjekt::Krieche(float s, float abstand, float c, float r)
{
    if (!weg.IstGueltig())
        return false;
    const TVektor p = weg.punkte.back();
    if (Kreatur::Laenge(TVektor(p.x - position.x, p.y - position.y, 0.0f)) > abstand)
    {
        const float diff = DreheZu(std::atan2(p.y - position.y, p.x - position.x), r, s);
        // While the heading is off by 0.5 rad or more it crawls at 30 percent, which keeps its
        // turns tight.
        const float f = std::fabs(diff) >= 0.5f ? 0.3f * c : c;
        // Closes a share of 5 * s of the gap to the wanted velocity, so a frame of 0.02 s closes a
        // tenth of it.
        Tempo.x += (f * std::cos(winkel) - Tempo.x) * 5.0f * s;
        Tempo.y += (f * std::sin(winkel) - Tempo.y) * 5.0f * s;
        Tempo.z *= 1.0f - 5.0f * s;
        return true;
    }
    weg.punkte.pop_back();
    return false;
}

// One step of the cycle: crawl to a spit point, wait for the train, spit, pause, crawl to prey,
// suck, then throw what was swallowed, pause and choose a spit point again. If nothing was
// swallowed, the throw is left out. The timed states share phase as their end time, so whoever
// enters one must set it.
bool BossWurmObjekt::Zustandsschritt(TZeit jetzt, float s, float c, float r)
{
    switch (zustand)
    {
    case KRIECHEN: {
        const bool kriecht = Krieche(s, 1.2f, c, r);
        if (!weg.IstGueltig())
            zustand = AM_PUNKT;
        return kriecht;
    }
    case AM_PUNKT: {
        DreheZu(zielWinkel, r, s);
        const BasisObjekt* zug = welt ? welt->FindeObjekt("ubahn") : nullptr;
        const MonsterObjekt* bahn = zug ? zug->AlsMonster() : nullptr;
        if (bahn)
        {
            const TVektor vorn = position + TVektor(std::cos(zielWinkel), std::sin(zielWinkel), 0.0f) * 5.0f;
            // The train's position one second ahead at its present velocity. Spitting starts once
            // that lies within 5 units of a spot 5 units in front of the worm, so the cloud is
            // already forming when the train arrives.
            const TVektor kommt = bahn->GetPosition() + bahn->GetTempo();
            if (Kreatur::Laenge(TVektor(vorn.x - kommt.x, vorn.y - kommt.y, 0.0f)) <= 5.0f)
            {
                zustand = SPUCKEN;
                phase = jetzt + TZeit::AusSekunden(4.0f);
                naechsterSchuss = jetzt + TZeit::AusSekunden(0.5f);
                SpieleSound("bosswurm_prust.ogg", 1, 1.0f);
            }
        }
        return false;
    }
    case SPUCKEN:
        if (jetzt >= naechsterSchuss)
        {
            const float p = winkel + Wert(def, "schussStreuung") * ZufallM11();
            const float v = Wert(def, "schussTempo") + Wert(def, "schussTempoStreu") * ZufallM11();
            // Scatters the start by up to 0.3 units in a random direction around a mouth 0.8 units
            // ahead, so the shots do not all leave from one spot.
            const float versatz = float(Zufall()) * 0.3f / 32767.0f;
            const float richtung = float(Zufall()) * 2.0f * Pi / 32767.0f;
            const TVektor start = position + TVektor(std::cos(p), std::sin(p), 0.0f) * 0.8f +
                                  TVektor(std::cos(richtung), std::sin(richtung), 0.0f) * versatz;
            auto* gift = new FlammenwerferSchussObjekt(welt, "wurmboss_giftschuss", start,
                                                       TVektor(std::cos(p), std::sin(p), 0.0f) * v, this);
            gift->lebensdauer = Wert(def, "schussLebenszeit");
            // Counted from now, not from the time the shot was due: a long frame delays the next
            // shot and never causes several at once.
            naechsterSchuss = jetzt + Dauer(def, "schussAbstand");
        }
        if (jetzt >= phase)
        {
            zustand = PAUSE_SPUCKEN;
            phase = jetzt + Dauer(def, "pauseNachSpucken");
        }
        return false;
    case PAUSE_SPUCKEN:
        if (jetzt >= phase)
            SucheBeute();
        return false;
    case ZUR_BEUTE: {
        const bool kriecht = Krieche(s, 1.6f, c, r);
        // The path was planned once to where the prey stood, so sucking begins at its end even if
        // the prey has moved away since.
        if (!weg.IstGueltig())
        {
            zustand = SAUGEN;
            phase = jetzt + Dauer(def, "saugDauer");
            const float R = Wert(def, "saugRadius");
            StarteEffekt(welt, "wurmSaugFrickel", 1, position + TVektor(std::cos(winkel), std::sin(winkel), 0.0f) * R,
                         winkel, TVektor(0.0f, 0.0f, 0.0f));
            SpieleSound("bosswurm_saug.ogg", 1, 1.0f);
        }
        return kriecht;
    }
    case SAUGEN: Sauge(jetzt, s); return false;
    case WURF:
        DreheZu(zielWinkel, r, s);
        // Pulls the speed towards 2 units per second along the heading, so the worm pushes forward
        // while it turns to aim. Returning true below keeps Bewege from braking this.
        Tempo += (TVektor(std::cos(winkel), std::sin(winkel), 0.0f) * 2.0f - Tempo) * (5.0f * s);
        if (jetzt >= phase)
        {
            Wirf();
            zustand = PAUSE_WURF;
            phase = jetzt + Dauer(def, "pauseNachWurf");
            SpieleSound("boss_spucken.ogg", 1, 1.0f);
        }
        return true;
    case PAUSE_WURF:
        // If no spit point qualifies the state stays, and the choice is tried again in every
        // frame.
        if (jetzt > phase)
            WaehleSpuckPosition();
        return false;
    default: return false;
    }
}

// Fetches spuck1k to spuck4k and averages their x and y into the centre, each counting a quarter.
// If one is missing it returns false with the outputs only partly filled; the console message
// appears just once per worm.
bool BossWurmObjekt::SpuckPunkte(TVektor (&punkte)[4], TVektor& mitte)
{
    mitte = TVektor(0.0f, 0.0f, 0.0f);
    for (int i = 0; i < 4; ++i)
    {
        const BasisObjekt* p = welt ? welt->FindeObjekt("spuck" + std::to_string(i + 1) + "k") : nullptr;
        if (!p)
        {
            if (!fehltGemeldet)
                gKonsole.Print("Wurmboss %d: der Spuckpunkt \"spuck%dk\" fehlt.", id, i + 1);
            fehltGemeldet = true;
            return false;
        }
        punkte[i] = p->GetPosition();
        mitte += TVektor(punkte[i].x, punkte[i].y, 0.0f) * 0.25f;
    }
    return true;
}

// Picks the spit point that the train reaches soonest among those the worm can reach before it.
// Without such a point neither path nor state changes.
void BossWurmObjekt::WaehleSpuckPosition()
{
    const BasisObjekt* zug = welt ? welt->FindeObjekt("ubahn") : nullptr;
    TVektor punkte[4], C;
    if (!zug || !SpuckPunkte(punkte, C))
        return;
    const float u = std::atan2(zug->GetPosition().y - C.y, zug->GetPosition().x - C.x);
    const float kriech = Wert(def, "kriechTempo");
    int beste = -1;
    float besteZeit = 0.0f;
    for (int i = 0; i < 4; ++i)
    {
        // The angle the train still has to run, counter-clockwise, to point i, which is taken to
        // lie i quarter turns around the centre. It is brought into 0 to 2 Pi: with the train at
        // 0.5 rad, point 0 gives -0.5 and becomes 5.78, a time of about 24.9, while point 1 gives
        // 1.07 and about 4.6.
        float h = float(i) * 0.5f * Pi - u;
        while (h > Pi)
            h -= 2.0f * Pi;
        while (h < -Pi)
            h += 2.0f * Pi;
        if (h < 0.0f)
            h += 2.0f * Pi;
        const float zugZeit = h * 4.30355f;
        // Adds a fifth to the straight distance for detours, and one second in reserve. At 10
        // units and a speed of 2 that makes 7 s, so a point the train reaches after 4.6 s is ruled
        // out and one at 11.4 s qualifies.
        const float bossZeit = Teile(Kreatur::Laenge(punkte[i] - position) * 1.2f, kriech) + 1.0f;
        if (zugZeit > bossZeit && (beste < 0 || zugZeit < besteZeit))
        {
            beste = i;
            besteZeit = zugZeit;
        }
    }
    if (beste < 0)
        return;
    weg = welt->wegenetz.FindeWeg(position, punkte[beste], LaufKollRadius, true);
    zustand = KRIECHEN;
    zielWinkel = float(beste) * 0.5f * Pi;
}

void BossWurmObjekt::SucheBeute()
{
    if (!welt)
        return;
    std::vector<MonsterObjekt*> nahe;
    welt->SammleMonsterImKreis(20.0f, nahe, position, 0, Objekt_IstLebendig);
    MonsterObjekt* beute = nullptr;
    float beste = 0.0f;
    for (MonsterObjekt* m : nahe)
    {
        const TVektor d = m->GetPosition() - position;
        const float q = d.x * d.x + d.y * d.y;
        // Squared distances spare the root; 4 therefore means 2 units, and anything closer is not
        // chosen.
        if (m->team == 2 && q >= 4.0f && (!beute || q < beste))
        {
            beute = m;
            beste = q;
        }
    }
    if (!beute || (beute->GetPosition().x == 0.0f && beute->GetPosition().y == 0.0f))
        return;
    weg = welt->wegenetz.FindeWeg(position, beute->GetPosition(), LaufKollRadius, true);
    zustand = ZUR_BEUTE;
}

void BossWurmObjekt::Sauge(TZeit jetzt, float s)
{
    if (welt)
    {
        std::vector<MonsterObjekt*> nahe;
        welt->SammleMonsterImKreis(Wert(def, "saugRadius"), nahe, position, 0, Objekt_IstLebendig);
        for (MonsterObjekt* m : nahe)
        {
            if (m->team != 2 || m == this)
                continue;
            TVektor d = m->GetPosition() - position;
            d.z = 0.0f;
            // The limit applies to each side of the heading, so the whole cone is twice saugWeite
            // wide.
            if (std::fabs(WinkelDiff(winkel, std::atan2(d.y, d.x))) > Wert(def, "saugWeite"))
                continue;
            // Draws the creature in by 3 units per second, 0.15 in a frame of 0.05 s. From here on
            // d is its new offset from the worm, which the swallowing test below relies on.
            d -= Einheit2(d) * (3.0f * s);
            m->SetPosition(TVektor(position.x + d.x, position.y + d.y, m->GetPosition().z));
            // Swallowed the way a script destroys: a creature that owns others (a maw its neck) would free later
            // entries of this list if it were deleted here.
            if (Kreatur::Laenge(d) < 1.0f)
            {
                welt->Vernichte(m);
                ++verschluckt;
            }
        }
    }
    if (jetzt < phase)
        return;
    // If the chosen call finds no train or point, the state stays SAUGEN: sucking goes on and the
    // choice is repeated in the next frame, with the swallowed count kept.
    if (verschluckt > 0)
        BereiteWurfVor(jetzt);
    else
        WaehleSpuckPosition();
}

void BossWurmObjekt::BereiteWurfVor(TZeit jetzt)
{
    const BasisObjekt* zug = welt ? welt->FindeObjekt("ubahn") : nullptr;
    TVektor punkte[4], C;
    if (!zug || !SpuckPunkte(punkte, C))
        return;
    const float u = std::atan2(zug->GetPosition().y - C.y, zug->GetPosition().x - C.x);
    const float D = Kreatur::Laenge(zug->GetPosition() - position);
    zustand = WURF;
    // Aims ahead of the train's angle. The factor 0.23236632 is the inverse of the 4.30355 in
    // WaehleSpuckPosition, and the fixed part is twice that, matching the 2 s wait set below; the
    // rest grows with the flight time. At distance 20 and wurfTempo 10 the lead is about 0.93 rad.
    zielWinkel = u + 0.46473265f + 0.23236632f * Teile(D, Wert(def, "wurfTempo"));
    phase = jetzt + TZeit::AusSekunden(2.0f);
}

void BossWurmObjekt::Wirf()
{
    if (!welt)
        return;
    const TVektor start = position + TVektor(std::cos(zielWinkel), std::sin(zielWinkel), 0.0f) * 0.8f;
    // Drawn once per throw, so all packets of a throw share one target. If it is missing the count
    // is kept and carried into a later throw.
    BasisObjekt* ziel = welt->FindeObjekt(float(Zufall()) / 32767.0f < 0.5f ? "ubahn" : "uhinten");
    if (!ziel)
    {
        gKonsole.Print("Wurmboss %d: das Wurfziel fehlt.", id);
        return;
    }
    const TAlphaFarbe licht = def->GetFarbe("wurfLichtFarbe");
    for (; verschluckt > 0; --verschluckt)
    {
        const float vx = ZufallXY(-1.0f, 1.0f);
        const float vy = ZufallXY(-0.5f, 0.5f);
        auto* paket =
            new WurfPaketObjekt(welt, "bosswurm_paket", start, Wert(def, "wurfTempo"), TVektor(vx, vy, 0.0f), ziel);
        paket->SetWinkel(ZufallXY(0.0f, 6.2831855f));
        // The alpha of wurfLichtFarbe serves as the light's radius, and 0 means no light.
        if (licht.a > 0.0f)
            HaengeLichtAn(*paket, TFarbe(licht.r, licht.g, licht.b), licht.a, Wert(def, "wurfLichtHoehe"), 0.0f);
    }
}

void BossWurmObjekt::Speichere(TSpeicher& speicher, bool mitZustand) const
{
    TSegmentSchreiber schreiber(speicher, BWUM, Version);
    WurmKopfObjekt::Speichere(speicher, mitZustand);
    // Lade reads in exactly this order: base record, build flag, then the running state with the
    // path last. A change on one side needs the same change on the other.
    schreiber << bauen;
    if (mitZustand)
    {
        schreiber << zustand << phase << naechsterSchuss << zielWinkel << verschluckt;
        weg.Speichere(speicher);
    }
    schreiber.Ende();
}

void BossWurmObjekt::Lade(TSpeicher& speicher, bool mitZustand)
{
    TSegmentLeser leser(speicher);
    leser.Init(BWUM, Version);
    WurmKopfObjekt::Lade(speicher, mitZustand);
    leser >> bauen;
    if (mitZustand)
    {
        // State and count go into locals first, so a refused record leaves the members zustand and
        // verschluckt untouched.
        uint32_t neuZustand = 0, neuVerschluckt = 0;
        leser >> neuZustand >> phase >> naechsterSchuss >> zielWinkel >> neuVerschluckt;
        // PAUSE_WURF is taken as the highest state value; a new state numbered above it would be
        // refused here.
        if (neuZustand > PAUSE_WURF || neuVerschluckt > 10000)
            QUARN_MELDE_UND_WIRF("Kreatur - ungültiger Zustand im Record.", Funktion);
        PruefeRecordVektoren({TVektor(zielWinkel, 0, 0)}, Funktion);
        weg.Lade(speicher);
        zustand = neuZustand;
        verschluckt = neuVerschluckt;
    }
    leser.Ende();
}
}
