// KampagneWindowTest.cpp -- the real game under the X server, driven by XTEST keys and clicks through the whole
// campaign path: main menu, story start, the first level, pause, save, back to the main menu, load, the level
// again at its saved state, quit. A screenshot of every page is kept in the build folder.
#include "SpielLaufHilfe.h"

namespace
{
using namespace SpielLauf;

const char* const gKonfig = "<config>\n"
                            "<var name=\"displaywidth\" wert=\"1280\" />\n"
                            "<var name=\"displayheight\" wert=\"720\" />\n"
                            "<var name=\"fullscreen\" wert=\"nein\" />\n"
                            "<var name=\"vsync\" wert=\"nein\" />\n"
                            "<var name=\"online\" wert=\"nein\" />\n"
                            "</config>\n";

// The share of pixels in which two pictures of the same size differ.
double Anders(const Bildwerte& a, const Bildwerte& b)
{
    if (a.pixel.empty() || a.pixel.size() != b.pixel.size())
        return 1.0;
    size_t n = 0;
    for (size_t i = 0; i < a.pixel.size(); ++i)
        n += a.pixel[i] != b.pixel[i];
    return double(n) / double(a.pixel.size());
}

bool WarteAufDatei(const std::filesystem::path& datei, std::chrono::seconds frist)
{
    const auto ende = std::chrono::steady_clock::now() + frist;
    while (!std::filesystem::exists(datei))
    {
        if (std::chrono::steady_clock::now() >= ende)
            return false;
        std::this_thread::sleep_for(50ms);
    }
    return true;
}

TEST(KampagneFenster, StoryPauseSpeichernHauptmenuLadenWeiter)
{
    Lauf lauf(gKonfig, 1280);
    const Window fenster = lauf.Starte();
    ASSERT_NE(fenster, 0u) << lauf.Log();
    Display* anzeige = lauf.anzeige;
    ASSERT_TRUE(WarteAufHauptmenu(lauf, fenster)) << lauf.Log();
    int foto = 0;
    const Bildwerte hauptmenu = Bildschirmfoto(lauf, foto++, "kampagne_hauptmenu.png");

    // Without a save game the story's start has the focus.
    Tippe(anzeige, XK_Return);
    std::this_thread::sleep_for(2000ms);
    const Bildwerte storyStart = Bildschirmfoto(lauf, foto++, "kampagne_storystart.png");
    Tippe(anzeige, XK_Return);
    ASSERT_TRUE(WarteAufLog(lauf, "story_00.lvl\"", 30s)) << lauf.Log();
    std::this_thread::sleep_for(4000ms);
    const Bildwerte level = Bildschirmfoto(lauf, foto++, "kampagne_level.png");

    Tippe(anzeige, XK_Escape, 400ms);
    std::this_thread::sleep_for(2000ms);
    const Bildwerte pause = Bildschirmfoto(lauf, foto++, "kampagne_pause.png");
    Tippe(anzeige, XK_Down, 300ms);
    Tippe(anzeige, XK_Return, 300ms);
    std::this_thread::sleep_for(2000ms);
    const Bildwerte speichern = Bildschirmfoto(lauf, foto++, "kampagne_speichern.png");
    // The name line has the focus with its proposal: Enter saves under it and the game goes on.
    Tippe(anzeige, XK_Return, 300ms);
    const auto remote = lauf.benutzer / "remote";
    ASSERT_TRUE(WarteAufDatei(remote / "My game.save", 30s)) << lauf.Log();
    std::this_thread::sleep_for(2500ms);
    const Bildwerte gespeichert = Bildschirmfoto(lauf, foto++, "kampagne_gespeichert.png");
    // The player walks away from where the game was saved.
    Tippe(anzeige, XK_d, 1500ms);
    std::this_thread::sleep_for(500ms);
    const Bildwerte gelaufen = Bildschirmfoto(lauf, foto++, "kampagne_gelaufen.png");

    // Pause, then its last button: the main menu.
    Tippe(anzeige, XK_Escape, 400ms);
    std::this_thread::sleep_for(1500ms);
    for (int i = 0; i < 5; ++i)
        Tippe(anzeige, XK_Down, 300ms);
    Tippe(anzeige, XK_Return, 300ms);
    std::this_thread::sleep_for(2500ms);
    const Bildwerte zurueck = Bildschirmfoto(lauf, foto++, "kampagne_hauptmenu_zurueck.png");
    // Continue has the focus now that a save game exists; load is the next button.
    Tippe(anzeige, XK_Down, 300ms);
    Tippe(anzeige, XK_Return, 300ms);
    std::this_thread::sleep_for(2000ms);
    const Bildwerte laden = Bildschirmfoto(lauf, foto++, "kampagne_laden.png");
    // Into the table, onto its one row, select it, on to the load button and press it.
    Tippe(anzeige, XK_Down, 300ms);
    Tippe(anzeige, XK_Down, 300ms);
    Tippe(anzeige, XK_Return, 300ms);
    Tippe(anzeige, XK_Down, 300ms);
    Tippe(anzeige, XK_Return, 300ms);
    std::this_thread::sleep_for(4000ms);
    const Bildwerte geladen = Bildschirmfoto(lauf, foto++, "kampagne_geladen.png");

    SchliesseFenster(anzeige, fenster);
    lauf.Trenne();
    lauf.PruefeGeordnetesEnde(60s);

    // Every page shows something, and each differs from the one before.
    const Bildwerte* bilder[] = {&hauptmenu, &storyStart, &level, &pause, &speichern, &zurueck, &laden, &geladen};
    for (const Bildwerte* b : bilder)
    {
        ASSERT_EQ(b->pixel.size(), 1280u * 720u);
        EXPECT_GT(b->streuung, 10.0);
    }
    for (size_t i = 1; i < std::size(bilder); ++i)
        EXPECT_GT(Anders(*bilder[i - 1], *bilder[i]), 0.02) << i;
    // The loaded level stands where it was saved, not where the player walked to.
    EXPECT_LT(Anders(gespeichert, geladen), Anders(gelaufen, geladen));

    const std::string log = lauf.Log();
    EXPECT_EQ(log.find("gibt es noch nicht"), std::string::npos) << log;
    EXPECT_EQ(FehlerZeilen(log, {"!Welt::StarteFilm( \"intro\"): kein Film diesen Namens gefunden."}),
              std::vector<std::string>{});
}
}
