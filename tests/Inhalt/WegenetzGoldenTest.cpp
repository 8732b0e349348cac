// WegenetzGoldenTest.cpp -- the path search on the measuring map and on every shipped level, 10,000 random queries
// each: the fast search must answer every query exactly as the plain reference (Welt/WegenetzReferenz.cpp) does, and
// the reference's answers must hash to the records in daten/wegenetz_golden.txt. The records hold the reference
// itself in place: a change of the answers shows here even when both searches were changed alike.
//
// The file is written anew from the reference's answers with TELLWICK_WEGENETZ_GOLDEN=schreiben; do that only with
// a search whose answers are known to be right, e.g. after a level's map changed. Each map's grid has a fingerprint
// in the file, so a changed level is told apart from a changed search.
#include <bit>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

#include "InhaltTest.h"
#include "WegenetzTestKarte.h"
#include "WegenetzVergleich.h"

namespace
{
using namespace Inhalt;

constexpr int gAnfragen = 10000;
// Queries per recorded hash: a mismatch names the block it lies in.
constexpr int gBlock = 100;

const std::filesystem::path gGoldenDatei = gQuelle / "tests" / "Inhalt" / "daten" / "wegenetz_golden.txt";

struct Fnv
{
    uint64_t wert = 1469598103934665603ull;
    void Nimm(uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
        {
            wert ^= (v >> (8 * i)) & 0xFFu;
            wert *= 1099511628211ull;
        }
    }
    void Nimm(float v) { Nimm(std::bit_cast<uint32_t>(v)); }
};

// The grid as the search sees it: size, every cell word and every region with its neighbours.
uint64_t Fingerabdruck(const Logik::Wegenetz& netz)
{
    Fnv h;
    h.Nimm(netz.GetBreite());
    h.Nimm(netz.GetHoehe());
    for (uint32_t y = 0; y < netz.GetHoehe(); ++y)
        for (uint32_t x = 0; x < netz.GetBreite(); ++x)
            h.Nimm(netz.GetZelle(x, y));
    for (auto it = netz.GetRegionen().begin(); it != netz.GetRegionen().end(); ++it)
    {
        h.Nimm(it.GetIndex());
        for (uint32_t v : {it->art, it->x, it->y, it->w, it->h})
            h.Nimm(v);
        for (uint32_t n : it->nachbarn)
            h.Nimm(n);
    }
    return h.wert;
}

struct Ergebnis
{
    uint64_t fingerabdruck = 0;
    std::vector<uint64_t> bloecke;
};

// The queries mix radii and breaking through; most start and end on free floor, some anywhere (inside walls
// too, which the search answers with its substitute start).
Ergebnis Befrage(Logik::Welt& welt, WegenetzVergleich::Bilanz& bilanz, const std::string& karte)
{
    Ergebnis e;
    e.fingerabdruck = Fingerabdruck(welt.wegenetz);
    const float breite = float(welt.karte.breite), hoehe = float(welt.karte.hoehe);
    std::mt19937 zufall(20261213u);
    std::uniform_real_distribution<float> gx(0.0f, breite), gy(0.0f, hoehe);
    auto Punkt = [&](bool frei) {
        for (int versuch = 0; versuch < 1000; ++versuch)
        {
            const TVektor p(gx(zufall), gy(zufall), 0.0f);
            if (!frei || FreierBoden(welt, p.x, p.y))
                return p;
        }
        return TVektor(gx(zufall), gy(zufall), 0.0f);
    };
    const float radien[] = {0.25f, 0.3f, 0.4f, 0.5f};
    Fnv block;
    for (int i = 0; i < gAnfragen; ++i)
    {
        const TVektor start = Punkt(i % 5 != 0), ziel = Punkt(i % 7 != 0);
        const WegenetzVergleich::Anfrage anfrage{start, ziel, radien[i % 4], i % 3 == 0};
        const Logik::Weg weg = WegenetzVergleich::Pruefe(welt.wegenetz, anfrage, bilanz, karte).weg;
        block.Nimm(uint32_t(weg.zustand));
        block.Nimm(uint32_t(weg.punkte.size()));
        for (const TVektor& p : weg.punkte)
        {
            block.Nimm(p.x);
            block.Nimm(p.y);
            block.Nimm(p.z);
        }
        if ((i + 1) % gBlock == 0)
        {
            e.bloecke.push_back(block.wert);
            block = Fnv{};
        }
    }
    return e;
}

std::map<std::string, Ergebnis> LiesGolden()
{
    std::map<std::string, Ergebnis> golden;
    std::ifstream datei(gGoldenDatei);
    std::string zeile;
    while (std::getline(datei, zeile))
    {
        if (zeile.empty() || zeile[0] == '#')
            continue;
        std::istringstream teile(zeile);
        std::string karte, was;
        teile >> karte >> was;
        uint64_t wert = 0;
        teile >> std::hex >> wert;
        if (was == "netz")
            golden[karte].fingerabdruck = wert;
        else
            golden[karte].bloecke.push_back(wert);
    }
    return golden;
}

void SchreibeGolden(const std::map<std::string, Ergebnis>& ergebnisse)
{
    std::filesystem::create_directories(gGoldenDatei.parent_path());
    std::ofstream datei(gGoldenDatei);
    datei << "# The path search's answers to " << gAnfragen << " queries per map, one hash per " << gBlock
          << " queries;\n# written by WegenetzGoldenTest with TELLWICK_WEGENETZ_GOLDEN=schreiben.\n";
    for (const auto& [karte, e] : ergebnisse)
    {
        datei << karte << " netz " << std::hex << e.fingerabdruck << std::dec << "\n";
        for (size_t i = 0; i < e.bloecke.size(); ++i)
            datei << karte << " " << i << " " << std::hex << e.bloecke[i] << std::dec << "\n";
    }
}

class WegenetzGolden : public InhaltTest
{
protected:
    std::map<std::string, Ergebnis> ergebnisse;

    void Pruefe(const std::string& karte, Logik::Welt& welt)
    {
        WegenetzVergleich::Bilanz bilanz;
        const Ergebnis e = Befrage(welt, bilanz, karte);
        ergebnisse[karte] = e;
        EXPECT_EQ(bilanz.abweichungen, 0) << karte << ": the fast search answers unlike the reference";
        EXPECT_EQ(bilanz.anfragen, gAnfragen) << karte;
        if (Schreiben())
            return;
        static const std::map<std::string, Ergebnis> golden = LiesGolden();
        const auto it = golden.find(karte);
        ASSERT_NE(it, golden.end()) << karte << " has no recorded answers in " << gGoldenDatei;
        ASSERT_EQ(it->second.fingerabdruck, e.fingerabdruck)
            << karte << ": the grid itself differs from the recorded one (the map or the grid builder changed); "
            << "the recorded answers no longer apply";
        ASSERT_EQ(it->second.bloecke.size(), e.bloecke.size()) << karte;
        for (size_t i = 0; i < e.bloecke.size(); ++i)
            EXPECT_EQ(it->second.bloecke[i], e.bloecke[i])
                << karte << ": queries " << i * gBlock << " to " << (i + 1) * gBlock - 1 << " answer differently";
    }

    static bool Schreiben()
    {
        const char* wert = std::getenv("TELLWICK_WEGENETZ_GOLDEN");
        return wert && std::string(wert) == "schreiben";
    }
};

TEST_F(WegenetzGolden, DieMesskarteUndJederLevelAntwortenWieAufgezeichnet)
{
    {
        auto welt = WegenetzTestKarte::BaueWelt();
        Pruefe("messkarte", *welt);
    }
    for (const std::string& datei : LevelDateien())
    {
        Logik::Welt welt;
        welt.Lade((gQuelle / "Daten" / datei).string());
        // The grid as a level load leaves it.
        welt.wegenetz.Initialisiere(welt);
        Pruefe(datei, welt);
    }
    if (Schreiben())
        SchreibeGolden(ergebnisse);
}
}
