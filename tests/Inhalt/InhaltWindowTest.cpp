// InhaltWindowTest.cpp -- the real game under the X server shows the main menu and one frame of every shipped level:
// each screenshot (kept in the build folder as "Inhalt_<name>.png") has light and shade and many colours. The
// levels are played one at a time as the first story level of a copy of the game whose data folder links the
// shipped files, with "story_00.lvl" pointing at the level to show; "multitest.lvl", a room without players, is
// shown by the multiplayer page it is made for.
#include "../Spiel/SpielLaufHilfe.h"
#include "InhaltUmgebung.h"

namespace
{
using namespace SpielLauf;

const char* const gKonfig = "<config>\n"
                            "<var name=\"displaywidth\" wert=\"1280\" />\n"
                            "<var name=\"displayheight\" wert=\"720\" />\n"
                            "<var name=\"fullscreen\" wert=\"nein\" />\n"
                            "<var name=\"vsync\" wert=\"nein\" />\n"
                            "<var name=\"heldVorlanModus\" wert=\"ja\" />\n"
                            "</config>\n";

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

TEST(InhaltFenster, HauptmenuUndJederLevel)
{
    SpielKopie kopie;
    bool ersterLauf = true;
    for (const std::string& datei : Inhalt::LevelDateien())
    {
        SCOPED_TRACE(datei);
        kopie.ZeigeAufLevel(datei);
        Lauf lauf(gKonfig, 1280);
        lauf.exe = kopie.exe.string();
        const Window fenster = lauf.Starte();
        ASSERT_NE(fenster, 0u) << lauf.Log();
        Display* anzeige = lauf.anzeige;
        ASSERT_TRUE(WarteAufHauptmenu(lauf, fenster)) << lauf.Log();
        int nummer = 0;
        if (ersterLauf)
        {
            PruefeBild(Bildschirmfoto(lauf, nummer++, "Inhalt_hauptmenu.png"), "main menu", lauf.Log());
            ersterLauf = false;
        }
        if (datei == "multitest.lvl")
        {
            // The multiplayer page shows this room behind its menu.
            Klicke(anzeige, fenster, 1132, 334);
            ASSERT_TRUE(WarteAufLog(lauf, "multitest.lvl\"", 60s)) << lauf.Log();
        }
        else
        {
            // The console starts the story at its first level and gives the keyboard back.
            Tippe(anzeige, XK_F11);
            std::this_thread::sleep_for(1500ms);
            Schreibe(anzeige, {XK_s, XK_t, XK_o, XK_r, XK_y, XK_Return});
            ASSERT_TRUE(WarteAufLog(lauf, "story_00.lvl\"", 60s)) << lauf.Log();
            std::this_thread::sleep_for(500ms);
            Tippe(anzeige, XK_F11, 1500ms);
        }
        // A software renderer on a busy machine takes a while for the first frames of a lit level.
        std::this_thread::sleep_for(6000ms);
        const std::string name = "Inhalt_" + std::filesystem::path(datei).stem().string() + ".png";
        PruefeBild(Bildschirmfoto(lauf, nummer, name), name, lauf.Log());
        SchliesseFenster(anzeige, fenster);
        lauf.Trenne();
        lauf.PruefeGeordnetesEnde(60s);
    }
}
}
