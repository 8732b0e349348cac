// LevelAbschlussWindowTest.cpp -- the real game under the X server at the end of a story level: the player still
// holds fire and the confirm key while the level-end page opens (in the garden with the shop over it, in the hall
// alone). Neither held press may act on the pages: the statistics page stays there to read (its screenshot is kept
// in the build folder), and only a new click on its continue button leads on.
#include "SanitizerBau.h"
#include "SpielLaufHilfe.h"

namespace
{
using namespace SpielLauf;

// A copy of the game whose first story level is a small walled field: the player stands a few steps west of an
// exit that runs a shipped level's exit script. No other level exists, so continuing ends the story.
struct KurzerLevel
{
    TestOrdner ordner;
    std::filesystem::path exe = ordner.pfad / "tellwick";

    explicit KurzerLevel(const std::string& skript)
    {
        const std::filesystem::path quelle = TELLWICK_QUELLE;
        const std::filesystem::path daten = ordner.pfad / "Daten";
        std::error_code fehler;
        std::filesystem::create_hard_link(gExe, exe, fehler);
        if (fehler)
            std::filesystem::copy_file(gExe, exe);
        for (const char* teil : {"Sound", "Sprachen"})
            std::filesystem::create_directory_symlink(quelle / teil, ordner.pfad / teil);
        std::filesystem::create_directories(daten / "levelquellen");
        for (const auto& e : std::filesystem::directory_iterator(quelle / "Daten"))
            if (e.is_regular_file() && e.path().extension() != ".lvl")
                std::filesystem::create_symlink(e.path(), daten / e.path().filename());
        std::filesystem::copy_file(quelle / "Daten" / "levelquellen" / skript, daten / "levelquellen" / skript);
        SchreibeTestDatei(daten / "levelquellen" / "feld.lvq", "name TXT_LEVEL_STORY_01\n"
                                                               "groesse 12 10\n"
                                                               "kacheln 0 1 0 0 11 9\n"
                                                               "rahmen 4 3 0 0 11 9\n"
                                                               "objekt SpielerObjekt 2.5 5 0\n"
                                                               "  waffe 0 0\n"
                                                               "  aktwaffe 0\n"
                                                               "objekt TriggerObjekt 8 5\n"
                                                               "  eigenname ausgang\n"
                                                               "  eigenschaft Breite 2\n"
                                                               "  eigenschaft Höhe 2\n"
                                                               "  eigenschaft Einmalig nein\n"
                                                               "objekt BasisObjekt 8 5\n"
                                                               "  skriptdatei " +
                                                                   skript + "\n");
        const std::string befehl = std::string(TELLWICK_LEVELWERKZEUG) + " '" +
                                   (daten / "levelquellen" / "feld.lvq").string() + "' '" +
                                   (daten / "story_00.lvl").string() + "' > /dev/null";
        gebaut = std::system(befehl.c_str()) == 0;
    }
    bool gebaut = false;
};

// The level-end page's brown title band, where the shop is dark: the mean colour of the band's area.
bool TitelbandDa(const Bildwerte& b)
{
    if (b.pixel.size() != 1280u * 720u)
        return false;
    double rot = 0.0, blau = 0.0;
    size_t n = 0;
    for (int y = 122; y < 158; ++y)
        for (int x = 170; x < 1070; ++x, ++n)
        {
            const uint32_t p = b.pixel[size_t(y) * 1280 + size_t(x)];
            rot += double((p >> 16) & 0xFF);
            blau += double(p & 0xFF);
        }
    rot /= double(n);
    blau /= double(n);
    return rot > 50.0 && rot > blau + 15.0;
}

void Druecke(Display* anzeige, KeySym taste, bool runter)
{
    XTestFakeKeyEvent(anzeige, XKeysymToKeycode(anzeige, taste), runter, 0);
    XSync(anzeige, False);
}

struct Ende
{
    const char* skript;
    // The level the script's continue leads to.
    const char* naechster;
    bool laden;
};

class LevelAbschlussFenster : public ::testing::TestWithParam<Ende>
{
};

TEST_P(LevelAbschlussFenster, GehaltenesFeuerUeberspringtDieStatistikNicht)
{
    if (gSanitizerBau)
        GTEST_SKIP() << "in the sanitizer build the game answered the screenshot key more than 100 s after the level's "
                        "start, far beyond this test's fixed waits; the menu host's own test holds a key across a page "
                        "there";
    const Ende& ende = GetParam();
    KurzerLevel kopie(ende.skript);
    ASSERT_TRUE(kopie.gebaut);
    Lauf lauf(gEntwicklerKonfig, 1280);
    lauf.exe = kopie.exe.string();
    const Window fenster = lauf.Starte();
    ASSERT_NE(fenster, 0u) << lauf.Log();
    Display* anzeige = lauf.anzeige;
    ASSERT_TRUE(WarteAufHauptmenu(lauf, fenster)) << lauf.Log();
    // The keyboard joins the game before the console is typed into.
    Tippe(anzeige, XK_Shift_L, 1500ms);
    ASSERT_TRUE(StarteStoryMitKonsole(lauf, 60s, 2000ms, 400ms)) << lauf.Log();
    // The player starts outside the exit: the page must open on the walk, with the keys already held. The level
    // runs once its HUD shows: the console has given the keyboard back.
    int foto = 0;
    const Bildwerte vorher = FotoBis(lauf, foto, "levelabschluss_vorher.png", HudDa, 120s);
    ASSERT_TRUE(HudDa(vorher)) << lauf.Log();
    ASSERT_FALSE(TitelbandDa(vorher)) << lauf.Log();

    // Fire and the confirm key held while the player walks into the exit, and for a while after the pages opened:
    // long enough for the key's repeat to come in several times.
    Zeige(anzeige, fenster, 900, 360);
    Druecke(anzeige, XK_d, true);
    XTestFakeButtonEvent(anzeige, 1, True, 0);
    Druecke(anzeige, XK_Return, true);
    // The exit reaches to the wall the player walks up to: however slowly a busy machine plays, he ends in it,
    // and a page covers the HUD.
    const Bildwerte offen = FotoBis(
        lauf, foto, "levelabschluss_offen.png", [](const Bildwerte& b) { return !HudDa(b) && b.streuung > 10.0; },
        180s);
    ASSERT_FALSE(HudDa(offen)) << lauf.Log();
    Druecke(anzeige, XK_d, false);
    // Two more screenshots, each a frame of the game at least, with fire and confirm still held over the page.
    for (int i = 0; i < 2; ++i)
        FotoBis(
            lauf, foto, "levelabschluss_offen.png", [](const Bildwerte& b) { return !b.pixel.empty(); }, 60s);
    Druecke(anzeige, XK_Return, false);
    XTestFakeButtonEvent(anzeige, 1, False, 0);
    XSync(anzeige, False);
    // Continuing would have ended the story: the next level does not exist.
    EXPECT_EQ(lauf.Log().find(ende.naechster), std::string::npos) << lauf.Log();

    // The back key closes the shop; the statistics lie beneath it.
    if (ende.laden)
        Tippe(anzeige, XK_Escape, 300ms);
    const Bildwerte statistik =
        FotoBis(lauf, foto, std::string("levelabschluss_gehalten_") + ende.naechster + ".png", TitelbandDa, 60s);
    EXPECT_TRUE(TitelbandDa(statistik)) << lauf.Log();
    EXPECT_EQ(lauf.Log().find(ende.naechster), std::string::npos) << lauf.Log();

    // A new click on the continue button leads on.
    Klicke(anzeige, fenster, 1014, 569);
    EXPECT_TRUE(WarteAufLog(lauf, ende.naechster, 30s)) << lauf.Log();
    SchliesseFenster(anzeige, fenster);
    lauf.Trenne();
    EXPECT_EQ(Warte(lauf.pid, 60s), 0) << lauf.Log();
}

INSTANTIATE_TEST_SUITE_P(GartenUndHalle, LevelAbschlussFenster,
                         ::testing::Values(Ende{"story_01_garten.as", "story_02.lvl", true},
                                           Ende{"story_05_halle.as", "story_06.lvl", false}),
                         [](const ::testing::TestParamInfo<Ende>& info) {
                             return info.param.laden ? "MitLaden" : "OhneLaden";
                         });
}
