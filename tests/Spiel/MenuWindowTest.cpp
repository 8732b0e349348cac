// MenuWindowTest.cpp -- the real game under the X server, driven by clicks through XTEST: it starts into the main
// menu, opens the options, changes a setting, goes back and quits; its screenshots of the main menu and the
// options page are kept in the build folder.
#include "SpielLaufHilfe.h"

namespace
{
using namespace SpielLauf;

const char* const gMenuKonfig = "<config>\n"
                                "<var name=\"displaywidth\" wert=\"1280\" />\n"
                                "<var name=\"displayheight\" wert=\"720\" />\n"
                                "<var name=\"fullscreen\" wert=\"nein\" />\n"
                                "<var name=\"vsync\" wert=\"nein\" />\n"
                                "</config>\n";

// Where the menus put their elements on a 1280 x 720 window with the shipped theme and catalogues.
struct Punkt
{
    int x, y;
};
constexpr Punkt Optionen{1132, 470};
constexpr Punkt Beenden{1132, 556};
constexpr Punkt OnlineKaestchen{783, 323};
constexpr Punkt Zurueck{1100, 513};

TEST(MenuFenster, HauptmenuOptionenEinstellungZurueckBeenden)
{
    Lauf lauf(gMenuKonfig, 1280);
    const Window fenster = lauf.Starte();
    ASSERT_NE(fenster, 0u) << lauf.Log();
    Display* anzeige = lauf.anzeige;
    ASSERT_TRUE(WarteAufHauptmenu(lauf, fenster)) << lauf.Log();
    const Bildwerte hauptmenu = Bildschirmfoto(lauf, 0, "menu_hauptmenu.png");

    Klicke(anzeige, fenster, Optionen.x, Optionen.y);
    std::this_thread::sleep_for(2500ms);
    const Bildwerte optionen = Bildschirmfoto(lauf, 1, "menu_optionen.png");
    // The online box is ticked by default: a click takes the game offline.
    Klicke(anzeige, fenster, OnlineKaestchen.x, OnlineKaestchen.y);
    Klicke(anzeige, fenster, Zurueck.x, Zurueck.y);
    std::this_thread::sleep_for(2500ms);
    Klicke(anzeige, fenster, Beenden.x, Beenden.y);
    lauf.Trenne();
    lauf.PruefeGeordnetesEnde(60s);

    // Both pictures show a menu, not an empty screen, and they differ.
    for (const Bildwerte* w : {&hauptmenu, &optionen})
    {
        ASSERT_EQ(w->pixel.size(), 1280u * 720u);
        EXPECT_GT(w->streuung, 15.0);
        EXPECT_GT(w->farben, 200u);
    }
    size_t anders = 0;
    for (size_t i = 0; i < hauptmenu.pixel.size(); ++i)
        anders += hauptmenu.pixel[i] != optionen.pixel[i];
    EXPECT_GT(anders, hauptmenu.pixel.size() / 20);

    // The setting survived the end of the game in its configuration file.
    const std::string konfig = LiesTestDatei(lauf.benutzer / "spiel.cfg");
    EXPECT_NE(konfig.find("<var name=\"online\" wert=\"nein\" />"), std::string::npos) << konfig;
    // No error line beyond those of the tile scripts, whose script types are still being built.
    EXPECT_EQ(FehlerZeilen(lauf.Log()), std::vector<std::string>{});
}
}
