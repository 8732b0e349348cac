// LevelobjektDatenTest.cpp -- the shipped level-object definitions, effects and film and menu pictures: the real
// Grafiken.xml and Partikel.xml load without a complaint and answer every name the objects ask for, each sprite
// has the size drawn for it, and every picture is one the image loader takes, at the size its user needs.
#include <array>
#include <fstream>
#include <set>

#include "Film/FilmRessourcen.h"
#include "GrafikTestHilfe.h"
#include "Objekte/ObjektDef.h"

namespace
{
struct DefErwartung
{
    const char* name;
    std::vector<const char*> floats;
    std::vector<const char*> zeiten;
    std::vector<const char*> vektoren;
    std::vector<const char*> strings;
    // Sequence, frame count, width and height of each frame.
    struct Seq
    {
        const char* name;
        size_t frames;
        uint32_t breite, hoehe;
    };
    std::vector<Seq> sequenzen;
};

const std::vector<DefErwartung> Levelobjekte = {
    {"blocker", {}, {}, {}, {}, {{"zugang", 1, 64, 64}}},
    {"brrzl", {"blitzschaden", "blitzdauerfak"}, {"zeitblitzmin", "zeitblitzmax"}, {}, {}, {{"anim", 1, 64, 64}}},
    {"blitz", {"grafiklaenge"}, {"segdauermin", "segdauermax"}, {}, {}, {{"anim", 3, 64, 16}}},
    {"nebel", {}, {}, {}, {}, {{"grafik", 1, 64, 64}}},
    {"geschuetz_lvl2",
     {"gesundheit", "kollRadius", "rotTempo", "suchRadius", "streuung", "reichweite", "schadenMin", "schadenMax",
      "schubsStaerke"},
     {"suchAbstand", "schussAbstand"},
     {"schussOffset"},
     {},
     {{"ruhig", 1, 64, 64}, {"fuss", 1, 64, 64}, {"schuss", 2, 64, 64}, {"sterben", 2, 64, 64}}},
    {"auto_lvl2",
     {"gesundheit", "kollBreite", "kollHoehe", "laufKollRadius", "basisSchaden", "tempoSchaden", "schadenDurchFreund",
      "schadenDurchFeind", "fahrGrundFrequenz", "fahrDiffFrequenz", "fahrRefTempo"},
     {},
     {},
     {},
     {{"anim", 2, 128, 64}}},
    {"maehdrescher",
     {"gesundheit", "kollRadius", "kollBreite", "kollHoehe", "beschleunigung", "rueckLangsam", "bremse", "basisLenkung",
      "fahrLenkung", "animTempo", "basisSchaden", "tempoSchaden", "schadenFrontSkal", "erringt", "fahrGrundFrequenz",
      "fahrDiffFrequenz", "fahrRefTempo"},
     {"rueckdauer"},
     {},
     {},
     {{"anim", 2, 192, 128}}},
    {"kuerbkopf", {}, {}, {}, {}, {{"anim", 2, 64, 64}}},
    {"deko_kiste",
     {"kollBreite", "kollHoehe", "kannBrennen", "schadenDurchMonster", "skalierung", "schattenSkal"},
     {},
     {},
     {"schadenSkript"},
     {{"anim", 1, 64, 64}}},
    {"deko_fass", {"kollRadius", "skalierung", "schattenSkal"}, {}, {}, {"schadenSkript"}, {{"anim", 1, 64, 64}}},
    {"deko_lampe", {"kollRadius", "skalierung", "schattenSkal"}, {}, {}, {}, {{"anim", 2, 64, 64}}},
};

// Effects of explosions, weapons, blood, objects, menus and modes, with the variants the code counts up to.
const std::vector<std::string> Effekte =
    {"exploGross",        "exploGrossFunken", "exploGrossMetall",   "druckwelle",     "exploKlein",
     "exploKleinFunken",  "schmExploFleck",   "monsterbrand",       "schmBlutKlein1", "schmBlutKlein2",
     "schmSpieler1",      "schmSpieler2",     "schmBlut1",          "schmBlut2",      "schmBlut3",
     "schmBlut4",         "schmBlut5",        "schmLeiche1",        "schmLeiche2",    "schmLeiche3",
     "schmLeiche4",       "schmLeiche5",      "schmLeiche6",        "schmLeiche7",    "schmLeiche8",
     "schmLeiche9",       "holzwolke",        "punkteText",         "goldGlitzer",    "spawnkreisel",
     "gui_asche",         "gui_feuer",        "rakete_triebstrahl", "fackel_spratz",  "schmWurffackel",
     "feuerball_schweif", "funkenregen"};

// What the PNG header says: size, bit depth, colour type and interlace method.
struct PngKopf
{
    uint32_t breite = 0, hoehe = 0;
    int tiefe = -1, farbtyp = -1, zeilensprung = -1;
};

PngKopf LiesPngKopf(const std::filesystem::path& pfad)
{
    std::ifstream datei(pfad, std::ios::binary);
    std::array<unsigned char, 29> b{};
    PngKopf k;
    if (!datei.read(reinterpret_cast<char*>(b.data()), b.size()) ||
        std::string(b.begin() + 12, b.begin() + 16) != "IHDR")
        return k;
    auto be32 = [&](size_t i) {
        return uint32_t(b[i]) << 24 | uint32_t(b[i + 1]) << 16 | uint32_t(b[i + 2]) << 8 | b[i + 3];
    };
    k.breite = be32(16);
    k.hoehe = be32(20);
    k.tiefe = b[24];
    k.farbtyp = b[25];
    k.zeilensprung = b[28];
    return k;
}

// Exact size, or (with exakt false) at most that size; RGBA (6) as the picture tools write, or RGB (2) as the level
// tool writes the survival maps' pictures through the engine's own writer.
struct BildErwartung
{
    std::string datei;
    uint32_t breite, hoehe;
    bool exakt = true;
    int farbtyp = 6;
};

std::vector<BildErwartung> Bilder()
{
    std::vector<BildErwartung> liste =
        {{"levelobjekte.png", 512, 320},
         {"levelobjekte_nm.png", 512, 320},
         {"levelobjekte_rl.png", 512, 320},
         {"linse.png", 256, 256},
         {"dia_hinten.png", 1024, 768},
         {"dia_hinten_leer.png", 1024, 768},
         {"film_texthintergrund.png", 1024, 164},
         // A map's picture keeps the map's shape within the page's box.
         {"surv_hof.png", 320, 238, false, 2},
         {"surv_teich.png", 320, 238, false, 2},
         {"waff_hintergrund.png", 991, 503},
         {"waff_plusgross.png", 28, 28},
         {"waff_plusklein.png", 12, 12},
         {"waff_bild0gold.png", 100, 56, false},
         // The decision panel and its two symbols share an atlas of side 512 with a 16 x 16 block.
         {"entscheidung_hinten.png", 256, 128},
         {"entscheidung_maus.png", 64, 64},
         {"entscheidung_pad.png", 64, 64}};
    // Portraits are shown square.
    for (const char* sprecher : {"quenna", "fahrer", "brodek", "mann", "vell", "tavo", "waffentyp"})
        liste.push_back({std::string("sprecher_") + sprecher + ".png", 256, 256});
    for (int w = 0; w <= 6; ++w)
        liste.push_back({"waff_bild" + std::to_string(w) + ".png", 100, 56, false});
    // The large weapon pictures by weapon and level (column 5: the golden pistol).
    const char* endungen[7][6] = {{"", "a", "a", "c", "c", "gold"}, {"", "", "b", "b", "b", "b"},
                                  {"", "", "b", "d", "d", "d"},     {"", "", "", "c", "c", "c"},
                                  {"", "", "b", "c", "c", "c"},     {"", "", "b", "c", "c", "c"},
                                  {"", "", "b", "b", "b", "b"}};
    std::set<std::string> gross;
    for (int w = 0; w < 7; ++w)
        for (const char* e : endungen[w])
            gross.insert("waff_gross" + std::to_string(w) + e + ".png");
    EXPECT_EQ(gross.size(), 19u);
    for (const std::string& g : gross)
        liste.push_back({g, 490, 320});
    return liste;
}
}

TEST_F(GrafikTest, LevelobjekteHabenJedenSchluesselUndIhreSprites)
{
    LadeBeispielDaten();
    // No unknown element, no missing source picture, nothing else to complain about.
    EXPECT_TRUE(log->zeilen.empty()) << log->zeilen.front();
    for (const DefErwartung& e : Levelobjekte)
    {
        SCOPED_TRACE(e.name);
        ASSERT_TRUE(grafik->aktiveDefs.count(e.name));
        const Logik::ObjektDef& def = grafik->aktiveDefs.at(e.name);
        for (const char* k : e.floats)
            EXPECT_TRUE(def.floats.count(k)) << k;
        for (const char* k : e.zeiten)
            EXPECT_TRUE(def.zeiten.count(k)) << k;
        for (const char* k : e.vektoren)
            EXPECT_TRUE(def.vektoren.count(k)) << k;
        for (const char* k : e.strings)
            EXPECT_FALSE(def.GetString(k).empty()) << k;
        for (const auto& s : e.sequenzen)
        {
            SCOPED_TRACE(s.name);
            const Logik::AnimSequenz* seq = def.FindeSequenz(s.name);
            ASSERT_NE(seq, nullptr);
            ASSERT_EQ(seq->frames.size(), s.frames);
            for (const auto& frame : seq->frames)
            {
                ASSERT_GT(frame.grafik, 0);
                EXPECT_EQ(grafik->farbAtlas->GetGrafikBreite(uint32_t(frame.grafik)), s.breite);
                EXPECT_EQ(grafik->farbAtlas->GetGrafikHoehe(uint32_t(frame.grafik)), s.hoehe);
                // Not an empty cell: something is drawn there.
                bool sichtbar = false;
                for (uint32_t y = 0; y < s.hoehe && !sichtbar; y += 4)
                    for (uint32_t x = 0; x < s.breite && !sichtbar; x += 4)
                        sichtbar = AtlasPixel(*grafik->farbAtlas, uint32_t(frame.grafik), x, y) >> 24 != 0;
                EXPECT_TRUE(sichtbar);
            }
        }
    }
    // The machines turn with their cell: the harvester's box is given by half extents, the car's by full ones.
    EXPECT_EQ(grafik->aktiveDefs.at("maehdrescher").floats.at("kollBreite") * 2.0f * 64.0f, 192.0f);
    EXPECT_EQ(grafik->aktiveDefs.at("auto_lvl2").floats.at("kollBreite") * 64.0f, 128.0f);

    for (const std::string& name : Effekte)
        EXPECT_GE(Logik::PartikelVerwaltung::FindeDefinition(name), 0) << name;
    EXPECT_TRUE(log->zeilen.empty()) << log->zeilen.front();
}

TEST(LevelobjektBilder, JedesBildHatArtUndGroesse)
{
    const std::filesystem::path daten = std::filesystem::path(TELLWICK_QUELLE) / "Daten";
    for (const BildErwartung& e : Bilder())
    {
        SCOPED_TRACE(e.datei);
        const PngKopf k = LiesPngKopf(daten / e.datei);
        // 8 bits a channel, not interlaced: what the image loader takes and the tools write.
        EXPECT_EQ(k.tiefe, 8);
        EXPECT_EQ(k.farbtyp, e.farbtyp);
        EXPECT_EQ(k.zeilensprung, 0);
        if (e.exakt)
        {
            EXPECT_EQ(k.breite, e.breite);
            EXPECT_EQ(k.hoehe, e.hoehe);
        }
        else
        {
            EXPECT_GT(k.breite * k.hoehe, 0u);
            EXPECT_LE(k.breite, e.breite);
            EXPECT_LE(k.hoehe, e.hoehe);
        }
        Quarn_Bild bild;
        ASSERT_TRUE(bild.LadeBildAusDatei(daten / e.datei));
        EXPECT_EQ(bild.breite, k.breite);
        EXPECT_EQ(bild.hoehe, k.hoehe);
    }
}

TEST(LevelobjektBilder, DerFilmBildspeicherHaeltJedesVorgeladeneBild)
{
    const std::string alt = Logik::gDatenVerzeichnis;
    Logik::gDatenVerzeichnis = (std::filesystem::path(TELLWICK_QUELLE) / "Daten").string() + "/";
    {
        LogMitschnitt log;
        Logik::FilmRessourcen ressourcen;
        for (const char* datei :
             {"linse.png", "dia_hinten.png", "dia_hinten_leer.png", "film_texthintergrund.png", "sprecher_quenna.png",
              "sprecher_fahrer.png", "sprecher_brodek.png", "sprecher_mann.png", "sprecher_vell.png",
              "sprecher_tavo.png", "sprecher_waffentyp.png"})
        {
            SCOPED_TRACE(datei);
            const auto atlas = ressourcen.Finde(datei);
            ASSERT_NE(atlas, nullptr);
            EXPECT_EQ(atlas->GetGrafikBreite(0), LiesPngKopf(Logik::gDatenVerzeichnis + datei).breite);
        }
        EXPECT_TRUE(log.zeilen.empty()) << log.zeilen.front();
    }
    Logik::gDatenVerzeichnis = alt;
}
