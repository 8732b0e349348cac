// DurchspielHilfe.h -- the shipped game played headless: the modes' own level loading on the shipped data with the
// start-up's content loader and global film module, and a scripted player who walks the world's own paths, aims
// and fires through player 1's input record.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <typeinfo>

#include "Film/FilmModul.h"
#include "Film/FilmSkriptBefehle.h"
#include "Grafik/Quarn_NullGeraet.h"
#include "Grafik/Quarn_ZeichenKontext.h"
#include "Grafik/ZeichenKontextZugang.h"
#include "InhaltModusTest.h"
#include "Inhalte/TileVerwaltung.h"
#include "Levelobjekte/BlitzObjekt.h"
#include "Levelobjekte/TriggerObjekt.h"
#include "Modi/DeathMatchModus.h"
#include "Modi/MultiSurvivalModus.h"
#include "Modi/SpielerAuftritte.h"
#include "SchrittUhr.h"
#include "Welt/Treffer.h"
#include "Zeichnen/ZeichenDurchgang.h"

namespace Inhalt
{
inline float Abstand(const TVektor& a, const TVektor& b) { return std::hypot(a.x - b.x, a.y - b.y); }

inline std::string Ort(const TVektor& p)
{
    std::ostringstream s;
    s.precision(3);
    s << "(" << p.x << ", " << p.y << ")";
    return s.str();
}

// The shipped data in the modes, with the global film module the start-up makes: exclusive films such as the intros
// run there and take the clicks. Every frame has the light pass the renderer makes over the view at 1280 x 720, where
// the light door holds back what the scripts light; a test that meets a door's or the gate's line fails.
class Durchspiel : public InhaltModusTest
{
protected:
    void SetUp() override
    {
        InhaltModusTest::SetUp();
        bildschirm = std::make_unique<Quarn_ZeichenKontext>(std::make_unique<Quarn_NullGeraet>(),
                                                            Quarn_Darstellungsmodus{1280, 720, 0, 0}, 8);
        nachBild = [this] { Lichtpass(); };
        // The level's scripts share each frame's time on the wall clock; on a busy machine the real one would make
        // some runs wait a frame, and the play would differ from run to run. A clock that moves by a step at each
        // reading leaves every run its turn, as on an idle machine.
        uhr = std::make_unique<SchrittUhr>(Quarn_SystemDienste::ZaehlerFrequenz / 100000, 0);
        filme = std::make_unique<Logik::FilmModul>(gSpielZeit);
        Logik::gFilmModul = filme.get();
        Logik::VerbindeObjekteMitFilmen();
    }
    void TearDown() override
    {
        int tuerZeilen = 0;
        for (const std::string& zeile : mitschnitt->zeilen)
            if (IstTuerZeile(zeile) && ++tuerZeilen <= 5)
                ADD_FAILURE() << "a bound of the game cut what a shipped level does: " << zeile;
        nachBild = nullptr;
        besitzer.reset();
        Spiel::EntferneModusWelt(freieWelt);
        freieWelt = nullptr;
        Logik::TrenneObjekteVonFilmen();
        Logik::gFilmModul = nullptr;
        filme.reset();
        uhr.reset();
        InhaltModusTest::TearDown();
    }

    // Clicks the fire button through exclusive films (a level's intro) until none runs, as a player in a hurry.
    void KlickeFilmeWeg()
    {
        for (int i = 0; i < 3000 && filme->LaeuftFilm(); ++i)
            Frame(0.02, [i](Logik::SpielerEingabe& e) {
                Logik::AktualisiereAktion(e.aktionen[Logik::SPIELER_SCHUSS], i % 10 == 9);
            });
        Frame(0.02,
              [](Logik::SpielerEingabe& e) { Logik::AktualisiereAktion(e.aktionen[Logik::SPIELER_SCHUSS], false); });
    }
    // The renderer's light pass: the world's objects queue their lights for the camera's view, at the zoom the mode
    // draws with on a 1280 x 720 screen (the story and arcade survival scale their picture by 0.8 there).
    void Lichtpass()
    {
        Logik::Welt* welt = AktuelleWelt();
        if (!welt || !besitzer || !besitzer->modus)
            return;
        std::optional<std::pair<TVektor, float>> kamera;
        if (auto* k = dynamic_cast<Spiel::KampagneModus*>(besitzer->modus))
            kamera = {k->kamera.wackelZentrum, k->kamera.zoom * 0.8f};
        else if (auto* a = dynamic_cast<Spiel::ArcadeSurvivalModus*>(besitzer->modus))
            kamera = {a->kamera.wackelZentrum, a->kamera.zoom * 0.8f};
        else if (auto* m = dynamic_cast<Spiel::MultiSurvivalModus*>(besitzer->modus))
            kamera = {m->kamera.wackelZentrum, m->kamera.zoom};
        else if (auto* d = dynamic_cast<Spiel::DeathMatchModus*>(besitzer->modus))
            kamera = {d->kamera.wackelZentrum, d->kamera.zoom};
        if (!kamera)
            return;
        Quarn_ZeichenKontext* vorher = GetZeichenKontext();
        SetZeichenKontext(bildschirm.get());
        Logik::ZeichenDurchgang d(kamera->second, Logik::ZeichenDurchgang::LICHTER, kamera->first);
        welt->ZeichneObjekte(d);
        SetZeichenKontext(vorher);
        ++lichtpaesse;
    }

    std::unique_ptr<SchrittUhr> uhr;
    std::unique_ptr<Quarn_ZeichenKontext> bildschirm;
    size_t lichtpaesse = 0;

    std::unique_ptr<Logik::FilmModul> filme;
};

// Living creatures hostile to the players (everything but the players' team), bosses and level objects included.
inline std::vector<Logik::MonsterObjekt*> Feinde(const Logik::Welt& welt)
{
    std::vector<Logik::MonsterObjekt*> feinde;
    for (Logik::BasisObjekt* o : welt.GetObjekte())
        if (auto* m = o ? o->AlsMonster() : nullptr;
            m && m->GetTeam() != 0 && m->GetGesundheit() > 0.0f && !dynamic_cast<Logik::SpielerObjekt*>(m))
            feinde.push_back(m);
    return feinde;
}

// Where a story level's boss fight begins: of the triggers with a film (the exit "ausgang" aside), the one nearest
// the boss "boss" (a level may mark other places with films too); none without such a trigger.
inline std::optional<TVektor> KampfOrt(Logik::Welt& welt)
{
    const Logik::BasisObjekt* boss = welt.FindeObjekt("boss");
    const Logik::BasisObjekt* ausgang = welt.FindeObjekt("ausgang");
    std::optional<TVektor> ort;
    for (Logik::BasisObjekt* o : welt.GetObjekte())
        if (auto* t = dynamic_cast<Logik::TriggerObjekt*>(o); t && t != ausgang && !t->film.empty())
            if (!ort || (boss && Abstand(t->GetPosition(), boss->GetPosition()) < Abstand(*ort, boss->GetPosition())))
                ort = t->GetPosition();
    return ort;
}

// A scripted player at one input record: he follows paths from the world's path finding to a goal, fights the
// nearest enemy he can hit with the best weapon he carries, and leaves alone what his shots do not hurt.
class Spielfigur
{
public:
    // What the player does this frame; eingabe is his input record, t the world's time.
    // With fliehen he keeps walking to the goal whatever comes near (stepping back only from what is at his
    // heels), firing as he goes.
    // While lightning strikes in the level (it finds whoever stands still) he never stands: where he would, he
    // steps from side to side. Where a storm's ground is known, he keeps off it.
    void Steuere(Logik::Welt& welt, Logik::SpielerObjekt& ich, Logik::SpielerEingabe& e, std::optional<TVektor> ziel,
                 Logik::MonsterObjekt* pflichtZiel = nullptr, bool fliehen = false)
    {
        const float t = welt.zeit.jetzt.Sekunden();
        for (const Logik::BasisObjekt* o : welt.GetObjekte())
            if (dynamic_cast<const Logik::BlitzObjekt*>(o))
                blitzZeit = t;
        Bewege(welt, ich, e, ziel, pflichtZiel, fliehen, t);
        if (e.bewegung.x == 0.0f && e.bewegung.y == 0.0f && (t - blitzZeit < 6.0f || sturmGrund))
            Stehe(welt, ich.GetPosition(), e, t);
    }

    // Fights the creature he must beat with care: not from ground that hurts or lies in a storm, and with a weapon
    // that hurts it (one that has not for a few seconds of fire is put aside against it).
    bool bedacht = false;

    // Where a level's storm finds him even on the move (the final hall's flood); unset where no storm rages. On it
    // he heads for the nearest ground off it, and from off it he fights without stepping back on.
    std::function<bool(const TVektor&)> sturmGrund;
    bool ImSturm(const TVektor& p) const { return sturmGrund && sturmGrund(p); }

private:
    void Bewege(Logik::Welt& welt, Logik::SpielerObjekt& ich, Logik::SpielerEingabe& e, std::optional<TVektor> ziel,
                Logik::MonsterObjekt* pflichtZiel, bool fliehen, float t)
    {
        const TVektor p = ich.GetPosition();
        // Losing health where he stands (burning ground, a bite from behind), he does not stand still.
        if (t >= gesundheitZeit + 1.0f)
        {
            verliert = ich.GetGesundheit() < gesundheitVorher - 0.5f;
            gesundheitVorher = ich.GetGesundheit();
            gesundheitZeit = t;
        }
        fliehen = fliehen || (verliert && !pflichtZiel);
        // Off the storm's ground first, firing as he goes.
        if (ImSturm(ich.GetPosition()))
            if (const std::optional<TVektor> ruhig = AusDemSturm(welt, ich.GetPosition(), t))
            {
                ziel = ruhig;
                fliehen = true;
            }
        e.zielPerStick = true;
        e.nachBlick = false;
        e.bewegung = {};

        // What bites him comes first, even before the one he must beat.
        Logik::MonsterObjekt* nahe = WaehleGegner(welt, ich);
        Logik::MonsterObjekt* gegner = nahe && nahe != pflichtZiel && Abstand(p, nahe->GetPosition()) < 3.5f ? nahe
                                       : pflichtZiel && Trifft(welt, ich, *pflichtZiel, true) ? pflichtZiel
                                                                                              : nahe;
        gewaehlt = gegner ? typeid(*gegner).name() : "-";
        if (gegner && feuert)
        {
            const TVektor g = gegner->GetPosition();
            const float d = Abstand(p, g);
            e.ziel = TVektor((g.x - p.x) / std::max(d, 0.01f) * 30.0f, (g.y - p.y) / std::max(d, 0.01f) * 30.0f, 0.0f);
            PruefeWaffe(ich, *gegner, gegner == pflichtZiel, t);
            WaehleWaffe(ich, e, d, gegner == pflichtZiel ? Kennung(*gegner) : std::pair<int, uint64_t>(-1, 0));
            // Presses and releases in turn: single-shot weapons fire at each press. The submachine gun, the
            // rocket launcher and the flamethrower fire while held, and the plasma gun only after it has charged
            // while held.
            const int32_t waffe = ich.GetAktWaffe();
            const bool halten = waffe == 2 || waffe == 4 || waffe == 5 || waffe == 6;
            if (tippt && !halten)
            {
                // A quick click every fourth frame: down and up again within the frame.
                const bool klick = (++schussTakt & 3) == 0;
                Druecke(e, Logik::SPIELER_SCHUSS, klick);
                Druecke(e, Logik::SPIELER_SCHUSS, false);
            }
            else
                Druecke(e, Logik::SPIELER_SCHUSS, halten || (++schussTakt & 3) < 2);
            Beobachte(*gegner, t);
        }
        else
            Druecke(e, Logik::SPIELER_SCHUSS, false);

        // Near enemies are fought standing, or stepped back from when they come too close; the one he must
        // beat he fights from a few tiles away.
        // Another player is hunted close up: his shots reach him there too.
        const bool spieler = dynamic_cast<const Logik::SpielerObjekt*>(pflichtZiel) != nullptr;
        // With something near, off ground that hurts first, unless it is the one he must beat: stepping back and
        // forth on its edge from what stands near (a dead boss's body in its pit) costs him more than any bite.
        // With nothing near he walks on, through a flood if his way leads there.
        if (gegner && !pflichtZiel && BodenSchadet(welt, p, ich.LaufKollRadius))
            if (const std::optional<TVektor> trocken = FesterBoden(welt, p, t))
            {
                Gehe(e, Richtung(p, *trocken));
                return;
            }
        const float zuNah = gegner && gegner == pflichtZiel ? (spieler ? 1.0f : 4.0f) : 2.2f;
        const float nah = gegner && gegner == pflichtZiel ? (spieler ? 2.5f : 7.0f) : 5.0f;
        if (gegner && Abstand(p, gegner->GetPosition()) < zuNah)
        {
            const TVektor g = gegner->GetPosition();
            const float d = Abstand(p, g);
            // Two players may appear on one spawn point: with no direction away, any will do.
            const TVektor weg = d < 0.05f ? TVektor(1.0f, 0.0f, 0.0f) : TVektor((p.x - g.x) / d, (p.y - g.y) / d, 0.0f);
            Gehe(e, bedacht ? Ausweg(welt, p, weg) : weg);
            return;
        }
        // With care, he does not fight the creature he must beat from ground that hurts or lies in a storm: he goes
        // to the nearest place that suits (see Schussplatz).
        bool zumPlatz = false;
        if (bedacht && pflichtZiel && !spieler && !fliehen && (BodenSchadet(welt, p, ich.LaufKollRadius) || ImSturm(p)))
            if (const std::optional<TVektor> platz = Schussplatz(welt, ich, *pflichtZiel, t))
            {
                ziel = platz;
                zumPlatz = true;
            }
        // Ground that hurts (mud, embers) is no place for a long fight: he leaves it for the nearest sound floor, or
        // stops at its edge when the one he must beat draws him on.
        if (gegner && !fliehen && !zumPlatz && Abstand(p, gegner->GetPosition()) < gReichweite - 0.5f)
        {
            const TVektor g = gegner->GetPosition();
            const float d = std::max(Abstand(p, g), 0.01f);
            const TVektor weg((p.x - g.x) / d, (p.y - g.y) / d, 0.0f);
            if (BodenSchadet(welt, p))
            {
                const std::optional<TVektor> trocken = FesterBoden(welt, p, t);
                Gehe(e, trocken ? Richtung(p, *trocken) : weg);
                return;
            }
            if (gegner == pflichtZiel &&
                (BodenSchadet(welt, p - weg * 0.8f) || (!ImSturm(p) && ImSturm(p - weg * 0.8f))))
            {
                zuletztGegner = gegner->GetPosition();
                return;
            }
        }
        if (gegner && !fliehen && !zumPlatz && Abstand(p, gegner->GetPosition()) < nah)
        {
            zuletztGegner = gegner->GetPosition();
            return;
        }
        if (!ziel)
            return;
        if (Abstand(p, *ziel) < 0.25f)
            return;
        if (weg.punkte.empty() || t >= neuPlanen || Abstand(wegZiel, *ziel) > 0.1f)
        {
            Plane(welt, ich, *ziel, t, !pflichtZiel);
            // No way to the one he must beat (it stands in a pit): he waits for it where he is.
            if (pflichtZiel && weg.punkte.empty())
                return;
        }
        while (!weg.punkte.empty() && Abstand(p, weg.punkte.back()) < 0.2f)
            weg.punkte.pop_back();
        const TVektor naechster = weg.punkte.empty() ? *ziel : weg.punkte.back();
        const TVektor richtung = Richtung(p, naechster);
        // The way leads onto the storm's ground: he waits at its edge.
        if (!ImSturm(p) && ImSturm(p + richtung * 0.8f))
        {
            if (gegner)
                zuletztGegner = gegner->GetPosition();
            return;
        }
        // Walking and not getting on (a body in the way that the paths do not know of): a way round it, then the
        // path anew.
        if (t - letzterGang > 0.1f)
        {
            stauOrt = p;
            stauPruefung = t + 1.0f;
        }
        letzterGang = t;
        if (t >= stauPruefung)
        {
            if (Abstand(p, stauOrt) < 0.3f)
            {
                umweg = Umweg(welt, ich, richtung);
                umwegBis = t + 1.5f;
                neuPlanen = t + 1.5f;
            }
            stauOrt = p;
            stauPruefung = t + 1.0f;
        }
        if (umweg && t < umwegBis && Abstand(p, *umweg) > 0.3f)
        {
            Gehe(e, Richtung(p, *umweg));
            return;
        }
        umweg.reset();
        Gehe(e, richtung);
    }

public:
    // Whether lightning struck in the level within the last few seconds.
    bool BlitzeIn(const Logik::Welt& welt) const { return welt.zeit.jetzt.Sekunden() - blitzZeit < 6.0f; }

    // Asks the world for a path; records a goal it has none to.
    void Plane(Logik::Welt& welt, const Logik::SpielerObjekt& ich, const TVektor& ziel, float t, bool zaehle = true)
    {
        weg = welt.wegenetz.FindeWeg(ich.GetPosition(), ziel, std::max(ich.LaufKollRadius, 0.2f), false);
        wegZiel = ziel;
        neuPlanen = t + 1.0f;
        if (!weg.IstGueltig())
        {
            wegeOhneZiel += zaehle;
            letzterFehlweg = "no path from " + Ort(ich.GetPosition()) + " to " + Ort(ziel);
            weg.punkte.clear();
        }
    }

    // Presses and releases of his buttons: straight into his input record (the frame samples them), or, when set,
    // as the controls get a button's change from the input library.
    std::function<void(Logik::SpielerEingabe&, int aktion, bool an)> taste;
    // Single shots as quick clicks (down and up within one frame) instead of a press held over two frames.
    bool tippt = false;
    // Without it he fires at nothing and only walks.
    bool feuert = true;

    int wegeOhneZiel = 0;
    std::string gewaehlt;
    std::string letzterFehlweg;

private:
    void Druecke(Logik::SpielerEingabe& e, int aktion, bool an) const
    {
        if (taste)
            taste(e, aktion, an);
        else
            Logik::AktualisiereAktion(e.aktionen[aktion], an);
    }

    // How far he looks for something to shoot at.
    static constexpr float gReichweite = 11.0f;

    // With a radius, as the creatures' ground probes feel it: the middle and four points around it.
    static bool BodenSchadet(const Logik::Welt& welt, const TVektor& p, float radius = 0.0f)
    {
        const Logik::TileVerwaltung* tiles = Logik::gTileVerwaltung;
        const float r = 0.7f * radius;
        for (const TVektor& d :
             {TVektor(0, 0, 0), TVektor(r, 0, 0), TVektor(-r, 0, 0), TVektor(0, r, 0), TVektor(0, -r, 0)})
        {
            const int32_t typ = welt.karte.GetBodenTyp(p + d);
            if (tiles && typ >= 0 && size_t(typ) < tiles->boeden.size() &&
                tiles->boeden[size_t(typ)].schadenMenge > 0.0f)
                return true;
        }
        return false;
    }

    static void Gehe(Logik::SpielerEingabe& e, const TVektor& richtung)
    {
        e.bewegung.x = richtung.x;
        e.bewegung.y = richtung.y;
    }

    static TVektor Richtung(const TVektor& von, const TVektor& nach)
    {
        const float d = std::max(Abstand(von, nach), 0.01f);
        return TVektor((nach.x - von.x) / d, (nach.y - von.y) / d, 0.0f);
    }

    // A step he can take from here: no wall in the way, no ground that hurts at its end, and none of the storm's
    // from off it.
    bool Frei(const Logik::Welt& welt, const TVektor& von, const TVektor& nach) const
    {
        return const_cast<Logik::Welt&>(welt).wegenetz.IstLinieFrei(0.3f, von, nach, false) &&
               FreierBoden(welt, nach.x, nach.y) && !BodenSchadet(welt, nach) && (ImSturm(von) || !ImSturm(nach));
    }

    // With care, a step back that is not into a wall or onto bad ground: straight away when free, else the freest
    // turn from it, to either side.
    TVektor Ausweg(const Logik::Welt& welt, const TVektor& p, const TVektor& weg) const
    {
        for (float grad : {0.0f, 30.0f, 60.0f, 90.0f, 120.0f})
            for (float s : {1.0f, -1.0f})
            {
                const float a = std::atan2(weg.y, weg.x) + s * grad * 3.14159265f / 180.0f;
                const TVektor richtung(std::cos(a), std::sin(a), 0.0f);
                if (Frei(welt, p, p + richtung * 0.8f))
                    return richtung;
            }
        return weg;
    }

    // The nearest free floor off the storm's ground within sixteen tiles that the world's paths lead to; looked for
    // once a second.
    std::optional<TVektor> AusDemSturm(Logik::Welt& welt, const TVektor& p, float t)
    {
        if (t < ruhigZeit + 1.0f && ruhig)
            return ruhig;
        ruhigZeit = t;
        ruhig.reset();
        for (int r = 1; r <= 16 && !ruhig; ++r)
        {
            std::vector<std::pair<float, TVektor>> ring;
            for (int dy = -r; dy <= r; ++dy)
                for (int dx = -r; dx <= r; ++dx)
                {
                    const TVektor ort(std::floor(p.x) + float(dx) + 0.5f, std::floor(p.y) + float(dy) + 0.5f, 0.0f);
                    if (std::max(std::abs(dx), std::abs(dy)) == r && !ImSturm(ort) && FreierBoden(welt, ort.x, ort.y))
                        ring.emplace_back(Abstand(p, ort), ort);
                }
            std::sort(ring.begin(), ring.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
            for (const auto& [d, ort] : ring)
                if (welt.wegenetz.FindeWeg(p, ort, 0.3f, false).IstGueltig())
                {
                    ruhig = ort;
                    break;
                }
        }
        return ruhig;
    }

    // A point a few steps off his blocked way, to the side or back, with neither wall nor body before it.
    std::optional<TVektor> Umweg(const Logik::Welt& welt, const Logik::SpielerObjekt& ich, const TVektor& richtung)
    {
        const TVektor p = ich.GetPosition();
        seite = -seite;
        for (float grad : {60.0f, 100.0f, 140.0f, 180.0f})
            for (float s : {seite, -seite})
            {
                const float a = std::atan2(richtung.y, richtung.x) + s * grad * 3.14159265f / 180.0f;
                const TVektor schritt(std::cos(a) * 2.5f, std::sin(a) * 2.5f, 0.0f);
                const TVektor ort = p + schritt;
                if (const_cast<Logik::Welt&>(welt).wegenetz.IstLinieFrei(0.3f, p, ort, false) &&
                    FreierBoden(welt, ort.x, ort.y) &&
                    welt.IstStreckeFrei(p, schritt, Logik::Bewegung, 99u, ich.GetId(), -1))
                    return ort;
            }
        return std::nullopt;
    }

    // The nearest floor within four tiles that does not hurt and that he can walk to in a straight line; looked
    // for once a second.
    std::optional<TVektor> FesterBoden(const Logik::Welt& welt, const TVektor& p, float t)
    {
        if (t < festerBodenZeit + 1.0f && festerBoden && Abstand(p, *festerBoden) < 5.0f)
            return festerBoden;
        festerBodenZeit = t;
        festerBoden.reset();
        float bester = 1e9f;
        for (int dy = -4; dy <= 4; ++dy)
            for (int dx = -4; dx <= 4; ++dx)
            {
                const TVektor ort(std::floor(p.x) + float(dx) + 0.5f, std::floor(p.y) + float(dy) + 0.5f, 0.0f);
                const float d = Abstand(p, ort);
                if (d < bester && Frei(welt, p, ort))
                {
                    festerBoden = ort;
                    bester = d;
                }
            }
        return festerBoden;
    }

    // Where he would stand: a step across the line to the enemy he fights (or along the x axis without one),
    // turning back now and then and where a wall or bad ground is.
    void Stehe(const Logik::Welt& welt, const TVektor& p, Logik::SpielerEingabe& e, float t)
    {
        const TVektor zu = zuletztGegner ? Richtung(p, *zuletztGegner) : TVektor(0.0f, 1.0f, 0.0f);
        TVektor quer(-zu.y * seite, zu.x * seite, 0.0f);
        if (t >= seitenWechsel || !Frei(welt, p, p + quer * 0.8f))
        {
            seite = -seite;
            seitenWechsel = t + 1.5f;
            quer = quer * -1.0f;
        }
        if (Frei(welt, p, p + quer * 0.8f))
            Gehe(e, quer);
    }

    // Whether a shot from the player would meet the creature first (or, with davor, at least no wall before it:
    // a boss's own body parts may stand in front of it).
    static bool Trifft(const Logik::Welt& welt, const Logik::SpielerObjekt& ich, const Logik::MonsterObjekt& m,
                       bool davor = false)
    {
        Logik::Treffer treffer;
        const TVektor p = ich.GetPosition(), g = m.GetPosition();
        welt.TesteStrecke(treffer, p, TVektor(g.x - p.x, g.y - p.y, 0.0f), Logik::Schuss, 0, ich.GetId(), -1);
        return treffer.anteil >= 1.0f || treffer.objekt == &m || (davor && treffer.objekt != nullptr);
    }

    Logik::MonsterObjekt* WaehleGegner(const Logik::Welt& welt, const Logik::SpielerObjekt& ich)
    {
        Logik::MonsterObjekt* bester = nullptr;
        float besterAbstand = gReichweite;
        for (Logik::MonsterObjekt* m : Feinde(welt))
        {
            auto it = beobachtet.find(Kennung(*m));
            if (it != beobachtet.end() && it->second.aufgegeben)
                continue;
            const float d = Abstand(ich.GetPosition(), m->GetPosition());
            if (d < besterAbstand && Trifft(welt, ich, *m))
            {
                bester = m;
                besterAbstand = d;
            }
        }
        return bester;
    }

    // A target whose health has not dropped in eight seconds of steady fire is not worth the rounds (a creature
    // shots do not hurt, a decoration without damage).
    void Beobachte(const Logik::MonsterObjekt& m, float t)
    {
        Beobachtung& b = beobachtet[Kennung(m)];
        // Only fire without a break counts: a creature he turned from for another is watched afresh.
        const bool pause = t - b.zuletzt > 0.5f;
        b.zuletzt = t;
        if (b.seit < 0.0f || pause || m.GetGesundheit() < b.gesundheit)
        {
            b.seit = t;
            b.gesundheit = m.GetGesundheit();
        }
        else if (t - b.seit > 8.0f)
        {
            b.aufgegeben = true;
            if (getenv("DURCHSPIEL_SPUR"))
                std::printf("gives up on %s at %s, health %.0f\n", typeid(m).name(), Ort(m.GetPosition()).c_str(),
                            double(m.GetGesundheit()));
        }
    }

    // Slots 0..6: pistol, shotgun, submachine gun, grenade launcher, rocket launcher, plasma gun, flame thrower.
    // The strongest that has rounds; nothing that throws its blast back at the player at close range, nor what he
    // put aside against the target (unless that leaves nothing).
    void WaehleWaffe(const Logik::SpielerObjekt& ich, Logik::SpielerEingabe& e, float abstand,
                     std::pair<int, uint64_t> ziel)
    {
        // Close up the flame and the quick guns; the plasma gun's charge is too slow for what is at his heels.
        const std::vector<unsigned> rangfolge =
            abstand < 3.0f ? std::vector<unsigned>{6, 2, 1, 5, 0} : std::vector<unsigned>{5, 2, 4, 3, 1, 6, 0};
        for (bool auchBeiseite : {false, true})
            for (unsigned slot : rangfolge)
            {
                const Logik::BasisWaffe* w = ich.GetWaffe(slot);
                if (!w || !w->Vorhanden || (slot != 0 && w->Muni == 0))
                    continue;
                if ((slot == 3 || slot == 4) && abstand < 4.5f)
                    continue;
                if (slot == 6 && abstand > 4.0f)
                    continue;
                if (!auchBeiseite && beiseite.count({ziel, slot}))
                    continue;
                if (ich.GetAktWaffe() != slot)
                    Druecke(e, Logik::SPIELER_WAFFE1 + int(slot),
                            !(e.aktionen[Logik::SPIELER_WAFFE1 + slot] & Logik::AKTION_GEHALTEN));
                return;
            }
    }

    // With care: the weapon in hand, fired at the creature he must beat, is put aside against it when four seconds
    // of steady fire took nothing off its health (grenades that bounce off a worm's body, shots that fall short).
    void PruefeWaffe(const Logik::SpielerObjekt& ich, const Logik::MonsterObjekt& m, bool pflicht, float t)
    {
        if (!bedacht || !pflicht)
            return;
        const auto ziel = Kennung(m);
        const unsigned slot = ich.GetAktWaffe();
        if (ziel != waffeZiel || slot != waffeSlot || t - waffeZuletzt > 0.5f || m.GetGesundheit() < waffeGesundheit)
        {
            waffeZiel = ziel;
            waffeSlot = slot;
            waffeSeit = t;
            waffeGesundheit = m.GetGesundheit();
        }
        waffeZuletzt = t;
        if (t - waffeSeit > 4.0f)
        {
            beiseite.insert({ziel, slot});
            waffeSeit = t;
        }
    }

    // A place to fight the creature he must beat from: free floor that neither hurts nor lies in a storm, 4.5 to 10
    // tiles from it with no wall in between, that the world's paths lead to; the nearest to him. Looked for once a
    // second.
    std::optional<TVektor> Schussplatz(Logik::Welt& welt, const Logik::SpielerObjekt& ich,
                                       const Logik::MonsterObjekt& m, float t)
    {
        if (t < platzZeit + 1.0f)
            return platz;
        platzZeit = t;
        platz.reset();
        const TVektor g = m.GetPosition(), p = ich.GetPosition();
        std::vector<std::pair<float, TVektor>> orte;
        for (int dy = -10; dy <= 10; ++dy)
            for (int dx = -10; dx <= 10; ++dx)
            {
                const TVektor ort(std::floor(g.x) + float(dx) + 0.5f, std::floor(g.y) + float(dy) + 0.5f, 0.0f);
                const float d = Abstand(ort, g);
                if (d < 4.5f || d > gReichweite - 1.0f || !FreierBoden(welt, ort.x, ort.y) ||
                    BodenSchadet(welt, ort, ich.LaufKollRadius) || ImSturm(ort))
                    continue;
                Logik::Treffer treffer;
                welt.TesteStrecke(treffer, ort, TVektor(g.x - ort.x, g.y - ort.y, 0.0f), Logik::Schuss, 0, ich.GetId(),
                                  -1);
                if (treffer.anteil >= 1.0f || treffer.objekt)
                    orte.emplace_back(Abstand(p, ort), ort);
            }
        std::sort(orte.begin(), orte.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (size_t i = 0; i < orte.size() && i < 12 && !platz; ++i)
            if (welt.wegenetz.FindeWeg(p, orte[i].second, std::max(ich.LaufKollRadius, 0.2f), false).IstGueltig())
                platz = orte[i].second;
        return platz;
    }

    struct Beobachtung
    {
        float seit = -1.0f;
        float zuletzt = -1.0f;
        float gesundheit = 0.0f;
        bool aufgegeben = false;
    };
    // A creature by its id and registration number: a creature made later may get a freed id.
    static std::pair<int, uint64_t> Kennung(const Logik::MonsterObjekt& m)
    {
        return {m.GetId(), m.GetWelt() ? m.GetWelt()->GetRegistrierNummer(m.GetId()) : 0u};
    }
    std::map<std::pair<int, uint64_t>, Beobachtung> beobachtet;
    // Weapons put aside against a target, and the steady fire at it being watched; the place he fights it from.
    std::set<std::pair<std::pair<int, uint64_t>, unsigned>> beiseite;
    std::pair<int, uint64_t> waffeZiel{-1, 0};
    unsigned waffeSlot = 0;
    float waffeSeit = 0.0f, waffeZuletzt = -10.0f, waffeGesundheit = 0.0f;
    std::optional<TVektor> platz;
    float platzZeit = -10.0f;
    Logik::Weg weg;
    TVektor wegZiel{-1000.0f, -1000.0f, 0.0f};
    float neuPlanen = 0.0f;
    unsigned schussTakt = 0;
    float gesundheitVorher = 0.0f;
    float gesundheitZeit = -10.0f;
    bool verliert = false;
    // Getting stuck on the way and the way round.
    TVektor stauOrt;
    float stauPruefung = 0.0f, letzterGang = -10.0f, umwegBis = -10.0f;
    std::optional<TVektor> umweg;
    // The sound floor he heads for off ground that hurts, and the ground off the storm's.
    std::optional<TVektor> festerBoden;
    float festerBodenZeit = -10.0f;
    std::optional<TVektor> ruhig;
    float ruhigZeit = -10.0f;
    // The last lightning he saw, and his side steps under it across the line to the enemy he fought last.
    float blitzZeit = -100.0f, seite = 1.0f, seitenWechsel = 0.0f;
    std::optional<TVektor> zuletztGegner;
};
}
