// BenchKarte.h -- the benchmarks' world: a 128 x 128 map of floor with scattered walls over a tile manager of
// three tiles, on a performance counter that advances one frame of 60 Hz per update.
#pragma once

#include <cstdint>
#include <memory>

#include "Inhalte/TileVerwaltung.h"
#include "Kern/Zufall.h"
#include "Welt/Welt.h"
#include "Zeichnen/ZeichenDurchgang.h"

namespace benchkarte
{
constexpr uint32_t Seite = 128;
constexpr uint32_t Boden = 1, Wand = 2;

inline int64_t gZaehler = 0;
inline int64_t LiesZaehler() { return gZaehler; }

struct BenchWelt
{
    // Walls carry wandFlags; about one cell in wandJede is a wall, and with rand the map's border is one too.
    BenchWelt(uint32_t wandFlags, uint32_t wandJede, bool rand) : tiles(std::make_unique<Logik::TileVerwaltung>())
    {
        Logik::PixelMaske voll;
        for (uint64_t& zeile : voll.zeilen)
            zeile = ~uint64_t(0);
        for (uint32_t i : {0u, Boden, Wand})
        {
            Logik::TileDaten t;
            t.flags = i == Wand ? wandFlags : 0u;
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
                const bool amRand = x == 0 || y == 0 || x == Seite - 1 || y == Seite - 1;
                if ((rand && amRand) || Zufall() % wandJede == 0)
                    z.tile[4] = Wand;
            }
        ansicht.linksOben = TVektor(0, 0, 0);
        ansicht.rechtsUnten = TVektor(Seite, Seite, 0);
    }
    ~BenchWelt()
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
}
