// WegenetzGoldenTest.cpp -- the path search on the measuring map and on every shipped level, 10,000 random queries
// each (the first 2,000 in the sanitizer build): the fast search must answer every query exactly as the plain reference
// (Welt/WegenetzReferenz.cpp) does, with the same way and the same cost at every region, and the reference's answers
// must hash to the records in daten/wegenetz_golden.txt. The records hold the reference itself in place: a change of
// the answers shows here even when both searches were changed alike.
//
// Regenerating the records: build test_Inhalt and run
//     TELLWICK_WEGENETZ_GOLDEN=schreiben build/tests/Inhalt/test_Inhalt --gtest_filter='WegenetzGolden.*'
// It writes the file from the reference's answers, and only when the fast search agreed with the reference on every
// query. That is allowed in two cases only, and the commit says which:
// - a map's grid changed (a level's map, the measuring map or the grid builder; the map's "netz" fingerprint in
//   the file changes with it): only the records of the maps whose fingerprint changed may change;
// - the rules of the search changed on purpose: the reference was changed first, the fast search made to agree,
//   and the commit tells the rule.
// Never regenerate to make a failing fast search pass, and never from a changed fast search alone.
#include <bit>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "InhaltTest.h"
#include "WegenetzTestKarte.h"
#include "WegenetzVergleich.h"

namespace
{
using namespace Inhalt;

// The records cover this many queries per map; the sanitizer build checks the first WegenetzVergleich::gAnfragen.
constexpr int gAufgezeichnet = 10000;
using WegenetzVergleich::gAnfragen;
// Queries per recorded hash: a mismatch names the block it lies in.
constexpr int gBlock = 100;
static_assert(gAnfragen % gBlock == 0 && gAnfragen <= gAufgezeichnet);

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

// The queries come from the game's random source at a fixed seed (WegenetzVergleich::Ziehe tells their mix).
Ergebnis Befrage(Logik::Welt& welt, WegenetzVergleich::Bilanz& bilanz, const std::string& karte)
{
    Ergebnis e;
    e.fingerabdruck = Fingerabdruck(welt.wegenetz);
    SetzeZufallsZustand(4848);
    Fnv block;
    for (int i = 0; i < gAnfragen; ++i)
    {
        const WegenetzVergleich::Anfrage anfrage = WegenetzVergleich::Ziehe(welt.wegenetz);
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
    datei << "# The plain reference search's answers to " << gAufgezeichnet << " queries per map, one hash per "
          << gBlock
          << " queries;\n# written by WegenetzGoldenTest with TELLWICK_WEGENETZ_GOLDEN=schreiben (see there when that "
          << "is allowed).\n";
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
        EXPECT_EQ(bilanz.abweichungen, 0) << karte << ": the fast search answers unlike the reference";
        EXPECT_EQ(bilanz.anfragen, gAnfragen) << karte;
        EXPECT_GT(bilanz.gesucht, gAnfragen / 2) << karte << ": most queries have to be searched";
        if (Schreiben())
        {
            ASSERT_EQ(gAnfragen, gAufgezeichnet) << "the records are written from the plain build only";
            if (bilanz.abweichungen == 0)
                ergebnisse[karte] = e;
            return;
        }
        static const std::map<std::string, Ergebnis> golden = LiesGolden();
        const auto it = golden.find(karte);
        ASSERT_NE(it, golden.end()) << karte << " has no recorded answers in " << gGoldenDatei;
        ASSERT_EQ(it->second.fingerabdruck, e.fingerabdruck)
            << karte << ": the grid itself differs from the recorded one (the map or the grid builder changed); "
            << "the recorded answers no longer apply";
        ASSERT_EQ(it->second.bloecke.size(), size_t(gAufgezeichnet / gBlock)) << karte;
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
    if (Schreiben() && ergebnisse.size() == LevelDateien().size() + 1)
        SchreibeGolden(ergebnisse);
}
}
