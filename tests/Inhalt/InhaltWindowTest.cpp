// InhaltWindowTest.cpp -- the real game under the X server shows the main menu and one frame of every shipped level:
// each screenshot (kept in the build folder as "Inhalt_<name>.png") has light and shade and many colours. The
// levels are played as the first story level of a copy of the game whose data folder links the shipped files,
// with "story_00.lvl" pointing at the level to show.
#include "../Spiel/SpielLaufHilfe.h"
#include "InhaltUmgebung.h"

namespace
{
using namespace SpielLauf;

// The copy of the game: the executable linked (or copied) into a folder of its own, the sounds and catalogues
// linked, and a data folder of links to every shipped file but the levels.
struct SpielKopie
{
    TestOrdner ordner;
    std::filesystem::path exe = ordner.pfad / "tellwick";
    std::filesystem::path daten = ordner.pfad / "Daten";

    SpielKopie()
    {
        std::error_code fehler;
        std::filesystem::create_hard_link(gExe, exe, fehler);
        if (fehler)
            std::filesystem::copy_file(gExe, exe);
        for (const char* teil : {"Sound", "Sprachen"})
            std::filesystem::create_directory_symlink(Inhalt::gQuelle / teil, ordner.pfad / teil);
        std::filesystem::create_directory(daten);
        for (const auto& e : std::filesystem::directory_iterator(Inhalt::gQuelle / "Daten"))
            if (e.is_regular_file() && e.path().extension() != ".lvl")
                std::filesystem::create_symlink(e.path(), daten / e.path().filename());
    }
    void ZeigeAufLevel(const std::string& datei)
    {
        std::filesystem::remove(daten / "story_00.lvl");
        std::filesystem::create_symlink(Inhalt::gQuelle / "Daten" / datei, daten / "story_00.lvl");
    }
};

// A picture with light and shade: not one colour, not a few flat areas.
void PruefeBild(const Bildwerte& bild, const std::string& name, const std::string& log)
{
    ASSERT_EQ(bild.pixel.size(), 1280u * 720u) << name << "\n" << log;
    EXPECT_GT(bild.streuung, 10.0) << name;
    EXPECT_GT(bild.farben, 50u) << name;
}

// The game's screenshot of a level, copied into the build folder and measured; a press the game did not take (it
// came in the frame that ended a long load) is repeated, and so is one of a frame still fading the level in.
Bildwerte LevelFoto(const Lauf& lauf, const std::string& name)
{
    int nummer = 0;
    return FotoBis(
        lauf, nummer, name, [](const Bildwerte& b) { return b.streuung > 10.0 && b.farben > 50u; }, 90s);
}

// One start of the copy up to its main menu; the keyboard joins the game before the test types (a key tapped
// while the device is still joining may be lost).
struct KopieLauf : Lauf
{
    explicit KopieLauf(const SpielKopie& kopie) : Lauf(gEntwicklerKonfig, 1280) { exe = kopie.exe.string(); }
    Window StarteBisMenu()
    {
        const Window fenster = Starte();
        if (fenster && WarteAufHauptmenu(*this, fenster))
        {
            Tippe(anzeige, XK_Shift_L, 1500ms);
            return fenster;
        }
        return 0;
    }
    void Beende(Window fenster)
    {
        SchliesseFenster(anzeige, fenster);
        Trenne();
        PruefeGeordnetesEnde(60s);
    }
};

// The menu pages fade in over the second of two transition lengths of the theme after they are shown, on the game's
// clock: at a high load the first frames of a start come slowly, and a picture taken a few frames after the menu
// appeared showed it half faded in (its spread 8.6). The picture judged is taken once the fade has ended.
float MenuEinblendung()
{
    const std::string thema = LiesTestDatei(Inhalt::gQuelle / "Daten" / "GuiKonfig.xml");
    const size_t stelle = thema.find("<wechselDauer>");
    EXPECT_NE(stelle, std::string::npos);
    const float dauer = stelle == std::string::npos ? 0.2f : std::stof(thema.substr(stelle + 14));
    EXPECT_GT(dauer, 0.0f);
    return 2.0f * dauer;
}

TEST(InhaltFenster, Hauptmenu)
{
    SpielKopie kopie;
    KopieLauf lauf(kopie);
    const Window fenster = lauf.StarteBisMenu();
    ASSERT_NE(fenster, 0u) << lauf.Log();
    int nummer = 0;
    const Bildwerte bild = FotoNachSpielzeit(lauf, nummer, "Inhalt_hauptmenu.png", MenuEinblendung());
    PruefeBild(bild, "main menu", lauf.Log());
    lauf.Beende(fenster);
}

// Each level is a case of its own, with an X server and a copy of the game of its own, so that they run side by
// side.
class InhaltFensterLevel : public ::testing::TestWithParam<std::string>
{
};

TEST_P(InhaltFensterLevel, ZeigtEinBild)
{
#if defined(__SANITIZE_ADDRESS__)
    // Each start of the whole game under X takes most of a minute here; the sanitizer build plays every level
    // headless through the same world code, and the main menu above starts the real program under it.
    GTEST_SKIP() << "the levels under X run in the plain build";
#endif
    const std::string& datei = GetParam();
    SpielKopie kopie;
    kopie.ZeigeAufLevel(datei);
    KopieLauf lauf(kopie);
    const Window fenster = lauf.StarteBisMenu();
    ASSERT_NE(fenster, 0u) << lauf.Log();
    ASSERT_TRUE(StarteStoryMitKonsole(lauf, 60s, 3000ms, 4000ms)) << lauf.Log();
    const std::string name = "Inhalt_" + std::filesystem::path(datei).stem().string() + ".png";
    PruefeBild(LevelFoto(lauf, name), name, lauf.Log());
    lauf.Beende(fenster);
}

// Every level but the room without players for the multiplayer page's background: the game shows it only there
// (the menu pages' window test takes that picture), and its load and rules are the level check's.
std::vector<std::string> GezeigteLevel()
{
    std::vector<std::string> dateien = Inhalt::LevelDateien();
    std::erase(dateien, "multitest.lvl");
    return dateien;
}

INSTANTIATE_TEST_SUITE_P(Level, InhaltFensterLevel, ::testing::ValuesIn(GezeigteLevel()), Inhalt::LevelName);
}
