// GeneratorenTest.cpp -- the shipped data is what its generators make: each generator of tools/ runs on a copy of
// tools/ and the data folders in a scratch folder, and leaves there exactly the files the tree holds. A value edited
// in a generated file and not in its generator, or a generator changed and not run, fails here.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "TestOrdner.h"

namespace
{
namespace fs = std::filesystem;

const fs::path gQuelle = TELLWICK_QUELLE;

// Every generator of tools/, each run alone on a fresh copy, with the files it makes whole (as a pattern over the
// path below the tree). These are removed from the copy before the run: a file the generator no longer makes is
// then missing, not stood in for by the shipped one. Files a generator edits in part (the creatures' blocks in the
// XML) are inputs as well and stay. A new generator is one more row.
struct GeneratorZeile
{
    const char* name;
    const char* macht;
};
const GeneratorZeile gGeneratoren[] = {
    {"mache-schriften", R"(Daten/font16\.fnt)"},
    {"mache-tiles", R"(Daten/(tiles|pickups|flecken|leer|dach)(_nm|_rl)?\.png)"},
    {"mache-grafiken", R"(Daten/(Grafiken|objekte|partikel)(_nm|_rl)?\.png)"},
    {"mache-levelobjekte", R"(Daten/levelobjekte(_nm|_rl)?\.png)"},
    {"mache-menubilder", R"(Daten/(Gui[^/]*|dia_[^/]*|entscheidung_[^/]*|film_texthintergrund|kuerb_[^/]*|linse|)"
                         R"(logo_(GooglePlus|email|facebook|web)|lvlende_hintergrund|sprecher_[^/]*|tellwick_logo|waff_[^/]*)\.png)"},
    {"mache-umgebung", R"(Daten/umgebung\.png)"},
    {"mache-kreaturen", R"(Daten/kreaturen(_nm|_rl)?\.png)"},
    {"mache-rodezizavi", R"(Daten/rodezizavi\.bgfx)"},
    {"mache-klaenge", R"(Sound/[^./][^/]*)"},
    {"mache-sprachen", R"(Sprachen/[^/]*\.mo)"},
    {"mache-level", R"(Daten/[^/]*\.lvl)"},
    {"mache-kartenbilder", R"(Daten/surv_[^/]*\.png)"},
    {"mache-schriftkorpus", R"(fuzz/korpus/Schrift/(hoch|quadrat|viele|leer)_p[0-9]+\.bin)"},
};

// Generators of tools/ that are not run on their own, with the reason.
const std::pair<const char*, const char*> gNichtEinzeln[] = {
    {"mache-daten", "it runs every generator above in turn"},
};

// The folders the generators write into: the data as the game reads it, and the fuzz seeds made here.
const char* const gDatenOrdner[] = {"Daten", "Sound", "Sprachen", "fuzz/korpus/Schrift"};

// What the game writes beside its data as caches when it loads from a folder (the level tool does): not shipped.
bool IstCache(const fs::path& relativ)
{
    const std::string name = relativ.filename().string();
    const bool oben = relativ.parent_path() == "Daten";
    return oben && (name == "Tiles.defs" || name == "Grafik.defs" || name == "Partikel.defs" ||
                    (relativ.extension() == ".bgfx" && (name.rfind("Tiles", 0) == 0 || name.rfind("Grafik", 0) == 0)));
}

std::string Inhalt(const fs::path& datei)
{
    std::ifstream d(datei, std::ios::binary);
    std::stringstream s;
    s << d.rdbuf();
    return s.str();
}

// The files under the data folders of a root, relative to it, caches left out.
std::set<fs::path> Dateien(const fs::path& wurzel)
{
    std::set<fs::path> dateien;
    for (const char* ordner : gDatenOrdner)
        for (const auto& e : fs::recursive_directory_iterator(wurzel / ordner))
            if (e.is_regular_file())
                if (const fs::path relativ = e.path().lexically_relative(wurzel); !IstCache(relativ))
                    dateien.insert(relativ);
    return dateien;
}

// For a text file, the first line that differs, from both sides.
std::string ErsteAbweichung(const std::string& neu, const std::string& alt)
{
    std::istringstream a(neu), b(alt);
    std::string za, zb;
    for (int zeile = 1; std::getline(a, za) && std::getline(b, zb); ++zeile)
        if (za != zb)
            return "\n    line " + std::to_string(zeile) + " made:    " + za + "\n    line " + std::to_string(zeile) +
                   " shipped: " + zb;
    return "";
}

class Generator : public ::testing::TestWithParam<GeneratorZeile>
{
};

TEST_P(Generator, MachtGenauDieMitgeliefertenDateien)
{
    const std::string name = GetParam().name;
    TestOrdner kopie;
    fs::copy(gQuelle / "tools", kopie.pfad / "tools", fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    for (const char* ordner : gDatenOrdner)
    {
        fs::create_directories((kopie.pfad / ordner).parent_path());
        fs::copy(gQuelle / ordner, kopie.pfad / ordner, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    }
    // Caches in the tree are no input of any generator.
    for (const auto& e : fs::directory_iterator(kopie.pfad / "Daten"))
        if (IstCache(e.path().lexically_relative(kopie.pfad)))
            fs::remove(e.path());
    const std::regex macht(GetParam().macht);
    size_t entfernt = 0;
    for (const fs::path& datei : Dateien(kopie.pfad))
        if (std::regex_match(datei.generic_string(), macht))
            entfernt += fs::remove(kopie.pfad / datei);
    // A row whose pattern names no shipped file has gone stale.
    ASSERT_GT(entfernt, 0u) << GetParam().macht;
    const fs::path log = kopie.pfad / "generator.log";
    const std::string befehl = "cd '" + kopie.pfad.string() + "' && TELLWICK_BAU='" + std::string(TELLWICK_BAU) +
                               "' tools/" + name + " > '" + log.string() + "' 2>&1";
    ASSERT_EQ(std::system(befehl.c_str()), 0) << name << " failed:\n" << Inhalt(log);

    const std::set<fs::path> gemacht = Dateien(kopie.pfad), geliefert = Dateien(gQuelle);
    std::string fehler;
    size_t verglichen = 0;
    for (const fs::path& datei : geliefert)
    {
        if (!gemacht.count(datei))
        {
            fehler += "  " + datei.string() + ": gone after the run\n";
            continue;
        }
        ++verglichen;
        const std::string neu = Inhalt(kopie.pfad / datei), alt = Inhalt(gQuelle / datei);
        if (neu != alt)
            fehler += "  " + datei.string() + ": made otherwise than shipped" +
                      (neu.find('\0') == std::string::npos ? ErsteAbweichung(neu, alt) : "") + "\n";
    }
    for (const fs::path& datei : gemacht)
        if (!geliefert.count(datei))
            fehler += "  " + datei.string() + ": made, not shipped\n";
    EXPECT_TRUE(fehler.empty()) << "tools/" << name
                                << " does not make what the tree ships; edit the generator, not its output, and "
                                   "run it:\n"
                                << fehler;
    EXPECT_GT(verglichen, 0u);
}

INSTANTIATE_TEST_SUITE_P(Werkzeuge, Generator, ::testing::ValuesIn(gGeneratoren),
                         [](const ::testing::TestParamInfo<GeneratorZeile>& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (c == '-')
                                     c = '_';
                             return name;
                         });

// Every generator in tools/ has its row above, or a reason why it is not run alone.
TEST(Generatoren, JederGeneratorHatSeineZeile)
{
    std::set<std::string> bekannt;
    for (const GeneratorZeile& zeile : gGeneratoren)
        bekannt.insert(zeile.name);
    for (const auto& [name, grund] : gNichtEinzeln)
        bekannt.insert(name);
    std::string fehlt;
    for (const auto& e : fs::directory_iterator(gQuelle / "tools"))
        if (const std::string name = e.path().filename().string(); name.rfind("mache-", 0) == 0 && !bekannt.count(name))
            fehlt += " " + name;
    EXPECT_TRUE(fehlt.empty()) << "generators without a row in GeneratorenTest.cpp:" << fehlt;
}
}
