// WegenetzReferenzTest.cpp -- the fast path search answers as the plain reference does, query by query: on the
// benchmarks' map as the creature benchmark builds it, and on that map while walls break and rise between queries,
// so that the search's cached layout of the grid is renewed and region slots are freed and taken again.
#include <gtest/gtest.h>

#include "BenchKarte.h"
#include "Inhalte/TileFlags.h"
#include "Kern/TZeit.h"
#include "WegenetzVergleich.h"

namespace
{
using namespace WegenetzVergleich;

class WegenetzReferenzTest : public ::testing::Test
{
protected:
    void TearDown() override { gZaehlerQuelle = vorher; }

    ZaehlerQuelle vorher = gZaehlerQuelle;
    // Walls block walking, one cell in twelve and the border, as in the creature benchmark.
    benchkarte::BenchWelt bank{Logik::blockiertLauf, 12, true};
    Bilanz bilanz;
};

TEST_F(WegenetzReferenzTest, BenchKarteAntwortetWieDieReferenz)
{
    Logik::Wegenetz& netz = bank.welt->wegenetz;
    netz.Initialisiere(*bank.welt);
    SetzeZufallsZustand(4848);
    for (int i = 0; i < gAnfragen; ++i)
        Pruefe(netz, Ziehe(netz), bilanz, "bench map");
    EXPECT_EQ(bilanz.abweichungen, 0);
    EXPECT_EQ(bilanz.anfragen, gAnfragen);
    EXPECT_GT(bilanz.gesucht, gAnfragen / 2);
    EXPECT_GT(bilanz.gefunden, gAnfragen / 2);
    EXPECT_GT(bilanz.erreicht, uint64_t(gAnfragen) * 100);
}

TEST_F(WegenetzReferenzTest, WaendeBrechenUndEntstehenZwischenDenAnfragen)
{
    // A third kind of tile: a wall that movers breaking through pass, so that the grid has regions of both kinds.
    constexpr uint32_t Bruchwand = 3;
    Logik::TileDaten bruch;
    bruch.flags = Logik::blockiertLauf | Logik::durchMonster;
    Logik::PixelMaske voll;
    for (uint64_t& zeile : voll.zeilen)
        zeile = ~uint64_t(0);
    bank.tiles->tiles.SetzeAn(Bruchwand, bruch);
    bank.tiles->masken.SetzeAn(Bruchwand, voll);
    Logik::Welt& welt = *bank.welt;
    Logik::Wegenetz& netz = welt.wegenetz;
    netz.quadrantCodes = Logik::Wegenetz::BerechneQuadrantCodes(*bank.tiles);
    ASSERT_EQ(netz.quadrantCodes.at(Bruchwand), 0xAAu);

    SetzeZufallsZustand(4849);
    const uint32_t arten[] = {0, benchkarte::Wand, Bruchwand};
    for (uint32_t y = 1; y + 1 < benchkarte::Seite; ++y)
        for (uint32_t x = 1; x + 1 < benchkarte::Seite; ++x)
            if (welt.karte.GetZelle(x, y).tile[4] == benchkarte::Wand && Zufall() % 2 == 0)
                welt.karte.GetZelle(x, y).tile[4] = Bruchwand;
    netz.Initialisiere(welt);
    int zweierRegionen = 0, neubauten = 0;
    for (auto it = netz.GetRegionen().begin(); it != netz.GetRegionen().end(); ++it)
        zweierRegionen += it->art == 2;
    EXPECT_GT(zweierRegionen, 100);

    for (int i = 0; i < gAnfragen; ++i)
    {
        Pruefe(netz, Ziehe(netz), bilanz, "bench map with changing walls");
        if (i % 100 != 99)
            continue;
        // A few tiles change, as explosions and scripts change them, and the world's update rebuilds them.
        for (int k = 0; k < 8; ++k)
        {
            const uint32_t x = 1 + Zufall() % (benchkarte::Seite - 2), y = 1 + Zufall() % (benchkarte::Seite - 2);
            welt.karte.GetZelle(x, y).tile[4] = arten[Zufall() % 3];
            netz.MarkiereGeaendert(x, y);
        }
        const uint64_t stand = netz.GetStand();
        netz.AktualisiereGeaendertes();
        neubauten += netz.GetStand() != stand;
    }
    EXPECT_EQ(bilanz.abweichungen, 0);
    EXPECT_EQ(bilanz.anfragen, gAnfragen);
    EXPECT_EQ(neubauten, gAnfragen / 100);
    EXPECT_GT(bilanz.gesucht, gAnfragen / 2);
    EXPECT_GT(bilanz.gefunden, gAnfragen / 2);
}
}
