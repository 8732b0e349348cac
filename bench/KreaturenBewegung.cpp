// KreaturenBewegung.cpp -- one world update with 500 creatures walking with collision and crowd separation on a
// 128 x 128-tile map, and the share of it spent in the movement probes and in the separation.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "Inhalte/TileVerwaltung.h"
#include "Kern/Zufall.h"
#include "Objekte/MonsterAbstand.h"
#include "Objekte/MonsterObjekt.h"
#include "Welt/Welt.h"
#include "Zeichnen/ZeichenDurchgang.h"

namespace
{
constexpr uint32_t Seite = 128;
constexpr int Anzahl = 500;
constexpr uint32_t Boden = 1, Wand = 2;

using Uhr = std::chrono::steady_clock;

// Time spent in the two measured parts during the current run.
struct Anteile
{
    Uhr::duration kollision{}, abstand{};
};
Anteile gAnteile;

// The performance counter advances by exactly one frame of 60 Hz per world update.
int64_t gZaehler = 0;
int64_t LiesZaehler() { return gZaehler; }

// Walks toward its goal, pushed apart from its neighbours, as a creature class drives the base: base update,
// behaviour, collision, move, ground effects.
class Laeufer : public Logik::MonsterObjekt
{
public:
    Laeufer(Logik::Welt* welt, const TVektor& p, const TVektor& ziel)
        : MonsterObjekt(welt, StandardFlags | Logik::Objekt_KollidiertMitWesen), abstand(this), ziel(ziel)
    {
        SetPosition(p);
        LaufKollRadius = 0.4f;
        form.SetzeKreis(0.4f);
    }
    bool Bewege(const TZeit& delta, const Logik::ZeichenDurchgang& ansicht) override
    {
        if (!MonsterObjekt::Bewege(delta, ansicht))
            return false;
        const Uhr::time_point a = Uhr::now();
        abstand.Bewege();
        const Uhr::time_point b = Uhr::now();
        TVektor richtung = ziel - position;
        if (richtung.LaengeQuad() < 1.0f)
            ziel = TVektor(Seite - ziel.x, Seite - ziel.y, 0.0f);
        richtung *= 2.0f / std::sqrt(std::max(richtung.LaengeQuad(), 1e-6f));
        Tempo = richtung + abstand.schub * 4.0f;
        const Uhr::time_point c = Uhr::now();
        BewegeMitKollision(delta, false, false);
        const Uhr::time_point d = Uhr::now();
        SetPosition(position + Tempo * delta.Sekunden());
        WirkeTileEffekte(false);
        gAnteile.abstand += b - a;
        gAnteile.kollision += d - c;
        return true;
    }

    Logik::MonsterAbstand abstand;
    TVektor ziel;
};

struct Szene
{
    Szene() : tiles(std::make_unique<Logik::TileVerwaltung>())
    {
        Logik::PixelMaske voll;
        for (uint64_t& zeile : voll.zeilen)
            zeile = ~uint64_t(0);
        for (uint32_t i : {0u, Boden, Wand})
        {
            Logik::TileDaten t;
            t.flags = i == Wand ? Logik::blockiertLauf : 0u;
            tiles->tiles.SetzeAn(i, t);
            tiles->masken.SetzeAn(i, voll);
        }
        tiles->boeden.emplace_back().name = "boden";
        Logik::gTileVerwaltung = tiles.get();

        gZaehlerQuelle = LiesZaehler;
        welt = std::make_unique<Logik::Welt>();
        welt->karte.SetGroesse(Seite, Seite);
        SetzeZufallsZustand(7);
        for (uint32_t y = 0; y < Seite; ++y)
            for (uint32_t x = 0; x < Seite; ++x)
            {
                Logik::Zelle& z = welt->karte.GetZelle(x, y);
                z.tile[0] = Boden;
                if (Zufall() % 12 == 0)
                    z.tile[4] = Wand;
            }
        // A crowd in the middle third, each walking to a random goal across the map.
        for (int i = 0; i < Anzahl; ++i)
        {
            const TVektor p(40.0f + ZufallXY(0.0f, 48.0f), 40.0f + ZufallXY(0.0f, 48.0f), 0.0f);
            const TVektor z(ZufallXY(2.0f, 126.0f), ZufallXY(2.0f, 126.0f), 0.0f);
            new Laeufer(welt.get(), p, z);
        }
        ansicht.linksOben = TVektor(0, 0, 0);
        ansicht.rechtsUnten = TVektor(Seite, Seite, 0);
        // Settle the clock and the first separation times.
        for (int i = 0; i < 30; ++i)
            Frame();
    }
    ~Szene()
    {
        welt.reset();
        Logik::gTileVerwaltung = nullptr;
    }
    void Frame()
    {
        gZaehler += gZeitFrequenz / 60;
        welt->Bewege(ansicht);
    }

    std::unique_ptr<Logik::TileVerwaltung> tiles;
    std::unique_ptr<Logik::Welt> welt;
    Logik::ZeichenDurchgang ansicht{1.0f, Logik::ZeichenDurchgang::FARBE, TVektor(0, 0, 0)};
};

void BM_WeltMit500Kreaturen(benchmark::State& state)
{
    Szene szene;
    gAnteile = {};
    Uhr::duration gesamt{};
    for (auto _ : state)
    {
        const Uhr::time_point a = Uhr::now();
        szene.Frame();
        gesamt += Uhr::now() - a;
    }
    const double g = std::chrono::duration<double>(gesamt).count();
    state.counters["anteil_kollision"] = std::chrono::duration<double>(gAnteile.kollision).count() / g;
    state.counters["anteil_abstand"] = std::chrono::duration<double>(gAnteile.abstand).count() / g;
}
BENCHMARK(BM_WeltMit500Kreaturen)->Unit(benchmark::kMicrosecond);
}
