// StoryWindowTest.cpp -- the real game under the X server starts the sample story level from its console: the
// level shows (its screenshot, kept in the build folder, is neither empty nor the main menu) and the log holds no
// error beyond the known ones.
#include "SpielLaufHilfe.h"

namespace
{
using namespace SpielLauf;

TEST(StoryFenster, KonsoleStartetDenErstenLevel)
{
    Lauf lauf(gEntwicklerKonfig, 1280);
    const Window fenster = lauf.Starte();
    ASSERT_NE(fenster, 0u) << lauf.Log();
    Display* anzeige = lauf.anzeige;
    ASSERT_TRUE(WarteAufHauptmenu(lauf, fenster)) << lauf.Log();
    const Bildwerte menu = Bildschirmfoto(lauf, 0, "story_hauptmenu.png");

    ASSERT_TRUE(StarteStoryMitKonsole(lauf, 30s, 500ms, 1500ms)) << lauf.Log();
    // The level is on the screen: a picture with light and shade, and not the menu any more.
    ASSERT_EQ(menu.pixel.size(), 1280u * 720u);
    const auto andersAlsMenu = [&](const Bildwerte& b) {
        if (b.pixel.size() != menu.pixel.size())
            return size_t(0);
        size_t anders = 0;
        for (size_t i = 0; i < b.pixel.size(); ++i)
            anders += b.pixel[i] != menu.pixel[i];
        return anders;
    };
    const auto levelDa = [&](const Bildwerte& b) {
        return b.streuung > 10.0 && b.farben > 50u && andersAlsMenu(b) > b.pixel.size() / 2;
    };
    int foto = 1;
    const Bildwerte level = FotoBis(lauf, foto, "story_level.png", levelDa, 120s);
    SchliesseFenster(anzeige, fenster);
    lauf.Trenne();
    lauf.PruefeGeordnetesEnde(60s);

    ASSERT_EQ(level.pixel.size(), menu.pixel.size());
    EXPECT_GT(level.streuung, 10.0);
    EXPECT_GT(level.farben, 50u);
    EXPECT_GT(andersAlsMenu(level), level.pixel.size() / 2);

    const std::string log = lauf.Log();
    EXPECT_NE(log.find("Lade Welt \""), std::string::npos) << log;
    // The level's intro film comes with the cutscenes.
    EXPECT_EQ(FehlerZeilen(log, {"!Welt::StarteFilm( \"intro\"): kein Film diesen Namens gefunden."}),
              std::vector<std::string>{});
}
}
