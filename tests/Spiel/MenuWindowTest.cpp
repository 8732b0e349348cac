// MenuWindowTest.cpp -- the real game under the X server, driven by clicks through XTEST: it starts into the main
// menu, opens the options, changes a setting, goes back and quits; its screenshots of the main menu and the
// options page are kept in the build folder.
#include <algorithm>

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

// The share of pixels that differ between two pictures of the window.
double AnteilAnders(const Bildwerte& a, const Bildwerte& b)
{
    if (a.pixel.size() != 1280u * 720u || b.pixel.size() != a.pixel.size())
        return 1.0;
    size_t anders = 0;
    for (size_t i = 0; i < a.pixel.size(); ++i)
        anders += a.pixel[i] != b.pixel[i];
    return double(anders) / double(a.pixel.size());
}
bool Menu(const Bildwerte& b) { return b.streuung > 15.0 && b.farben > 200u; }

// The pixels in which a stretch of the row of the options' first choices (the controls page's player and device
// choice) differs between two pictures.
size_t TextAnders(const Bildwerte& a, const Bildwerte& b, int links, int rechts)
{
    if (a.pixel.size() != 1280u * 720u || b.pixel.size() != a.pixel.size())
        return 1u << 20;
    auto hell = [](uint32_t p) { return int((p >> 16) & 0xFF) + int((p >> 8) & 0xFF) + int(p & 0xFF); };
    size_t n = 0;
    for (int y = 140; y < 162; ++y)
        for (int x = links; x < rechts; ++x)
        {
            const size_t i = size_t(y) * 1280 + size_t(x);
            n += std::abs(hell(a.pixel[i]) - hell(b.pixel[i])) > 90;
        }
    return n;
}
// Stretches of that row, and how many of their pixels a click changes at least: the row whole (from page to page),
// the player's name ("Player 1" and "Player 2" differ in the digit) and the device's.
struct Teil
{
    int links, rechts;
    size_t mindestens;
};
constexpr Teil Zeile{275, 780, 400}, SpielerName{275, 380, 80}, GeraeteName{645, 780, 400};
size_t GeraeteTextAnders(const Bildwerte& a, const Bildwerte& b) { return TextAnders(a, b, 645, 780); }

// Screenshots until the stretch differs from the picture before the click and holds still from one picture to the
// next: what the click brings is up and faded in. A busy machine takes its time to open a page, and a click before
// it is up lands on the page beneath. The last picture taken.
Bildwerte NachKlick(const Lauf& lauf, int& foto, const std::string& name, const Bildwerte& vorher, Teil teil)
{
    Bildwerte letztes;
    return FotoBis(
        lauf, foto, name,
        [&](const Bildwerte& b) {
            const bool anders = TextAnders(vorher, b, teil.links, teil.rechts) > teil.mindestens;
            const bool still = TextAnders(letztes, b, teil.links, teil.rechts) < 10;
            letztes = b;
            return anders && still;
        },
        60s);
}

TEST(MenuFenster, HauptmenuOptionenEinstellungZurueckBeenden)
{
    Lauf lauf(gMenuKonfig, 1280);
    const Window fenster = lauf.Starte();
    ASSERT_NE(fenster, 0u) << lauf.Log();
    Display* anzeige = lauf.anzeige;
    ASSERT_TRUE(WarteAufHauptmenu(lauf, fenster)) << lauf.Log();
    // Each click waits until the game shows what it brings. The screenshot key comes after the click, so a picture
    // written shows what the game made of it.
    int foto = 0;
    const Bildwerte hauptmenu = FotoBis(lauf, foto, "menu_hauptmenu.png", Menu, 60s);

    Klicke(anzeige, fenster, Optionen.x, Optionen.y);
    const Bildwerte optionen = NachKlick(lauf, foto, "menu_optionen.png", hauptmenu, Zeile);
    // The online box is ticked by default: a click takes the game offline.
    Klicke(anzeige, fenster, OnlineKaestchen.x, OnlineKaestchen.y);
    Klicke(anzeige, fenster, Zurueck.x, Zurueck.y);
    const Bildwerte zurueck = NachKlick(lauf, foto, "menu_hauptmenu_zurueck.png", optionen, Zeile);
    EXPECT_GT(AnteilAnders(optionen, zurueck), 0.05) << "the options page did not close";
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
    EXPECT_GT(AnteilAnders(hauptmenu, optionen), 0.05);

    // The setting survived the end of the game in its configuration file.
    const std::string konfig = LiesTestDatei(lauf.benutzer / "spiel.cfg");
    EXPECT_NE(konfig.find("<var name=\"online\" wert=\"nein\" />"), std::string::npos) << konfig;
    // No error line beyond those of the tile scripts, whose script types are still being built.
    EXPECT_EQ(FehlerZeilen(lauf.Log()), std::vector<std::string>{});
}

// The controls page's button on the options page, and its player and device choices.
constexpr Punkt SteuerungSeite{1100, 248};
constexpr Punkt SpielerWahl{435, 150};
constexpr Punkt GeraeteWahl{790, 150};

// Mouse and keyboard for player 2 make two mouse players, and the options page lets each mouse move its own cursor.
// The pointer is put on the buttons (as xdotool and remote desktops do): the first player's cursor still goes there,
// so "Back" closes the page instead of setting player 2 back to the game pad, and the choice is still there when the
// page opens again.
TEST(MenuFenster, ZweiterSpielerBehaeltMausUndTastaturNachZurueck)
{
    Lauf lauf(gMenuKonfig, 1280);
    const Window fenster = lauf.Starte();
    ASSERT_NE(fenster, 0u) << lauf.Log();
    Display* anzeige = lauf.anzeige;
    ASSERT_TRUE(WarteAufHauptmenu(lauf, fenster)) << lauf.Log();
    int foto = 0;
    // From the main menu to player 2's choice on the controls page; the picture of that choice. Each click waits for
    // what it brings: a page, or player 2's name in the player choice.
    const auto oeffneSpielerZwei = [&](const Bildwerte& hauptmenu, const std::string& name) {
        Klicke(anzeige, fenster, Optionen.x, Optionen.y);
        const Bildwerte optionen = NachKlick(lauf, foto, "menu_spieler2_optionen.png", hauptmenu, Zeile);
        Klicke(anzeige, fenster, SteuerungSeite.x, SteuerungSeite.y);
        const Bildwerte steuerung = NachKlick(lauf, foto, "menu_spieler2_steuerung.png", optionen, Zeile);
        Klicke(anzeige, fenster, SpielerWahl.x, SpielerWahl.y);
        return NachKlick(lauf, foto, name, steuerung, SpielerName);
    };
    const Bildwerte pad = oeffneSpielerZwei(FotoBis(lauf, foto, "menu_spieler2_hauptmenu.png", Menu, 60s),
                                            "menu_spieler2_pad.png");
    Klicke(anzeige, fenster, GeraeteWahl.x, GeraeteWahl.y);
    ASSERT_TRUE(WarteAufLog(lauf, "Orvix: enabled multi mouse mode", 60s)) << lauf.Log();
    const Bildwerte maus = NachKlick(lauf, foto, "menu_spieler2_maus.png", pad, GeraeteName);
    Klicke(anzeige, fenster, Zurueck.x, Zurueck.y);
    ASSERT_TRUE(WarteAufLog(lauf, "Orvix: disabled multi mouse mode", 60s)) << "the page was not left";
    const Bildwerte wieder =
        oeffneSpielerZwei(NachKlick(lauf, foto, "menu_spieler2_hauptmenu.png", maus, Zeile), "menu_spieler2_wieder.png");
    SchliesseFenster(anzeige, fenster);
    lauf.Trenne();
    lauf.PruefeGeordnetesEnde(60s);

    // The choice's text changed from the pad to mouse and keyboard, and after the way back it is that text again,
    // not the pad's (a focused box is drawn a little brighter, so the same text differs in a few pixels).
    EXPECT_GT(GeraeteTextAnders(pad, maus), 400u);
    EXPECT_GT(GeraeteTextAnders(pad, wieder), 3 * GeraeteTextAnders(maus, wieder));
}

// The menu cursor of a full-screen game sits where the system pointer is, however the pointer got there: put on a
// point, as a tablet, a remote desktop or automation do, or pushed by movements, as a mouse does, also past the
// screen's edge. The game hides and holds the pointer but leaves it where it is.
struct Hand
{
    Display* anzeige;
    int x = 0, y = 0;

    // Where the X server has the pointer.
    static Punkt Zeiger(Display* anzeige)
    {
        Window wurzel = 0, kind = 0;
        int rx = 0, ry = 0, fx = 0, fy = 0;
        unsigned maske = 0;
        XQueryPointer(anzeige, DefaultRootWindow(anzeige), &wurzel, &kind, &rx, &ry, &fx, &fy, &maske);
        return {rx, ry};
    }
    // False when the pointer did not stay where it went for the frames of a third of a second.
    bool Bleibt() const
    {
        std::this_thread::sleep_for(350ms);
        const Punkt p = Zeiger(anzeige);
        return p.x == x && p.y == y;
    }
    bool Setze(Punkt ziel)
    {
        XTestFakeMotionEvent(anzeige, -1, ziel.x, ziel.y, 0);
        XSync(anzeige, False);
        x = ziel.x;
        y = ziel.y;
        return Bleibt();
    }
    bool Schiebe(int dx, int dy)
    {
        XTestFakeRelativeMotionEvent(anzeige, dx, dy, 0);
        XSync(anzeige, False);
        x = std::clamp(x + dx, 0, 1279);
        y = std::clamp(y + dy, 0, 719);
        return Bleibt();
    }
    // By movements alone, in steps a mouse would make, first past the top left corner.
    bool Fahre(Punkt ziel)
    {
        if (!Schiebe(-2000, -2000))
            return false;
        while (x != ziel.x || y != ziel.y)
            if (!Schiebe(std::clamp(ziel.x - x, -200, 200), std::clamp(ziel.y - y, -200, 200)))
                return false;
        return true;
    }
};

// Full screen, the default of a new player, on an X server without a window manager (as a bare X session or a test
// machine has it): nobody but the game gives its window the input focus. The mouse still steers the menu there:
// the options open, a setting changes, and the quit button ends the game.
TEST(MenuFenster, VollbildOhneFensterverwaltungFolgtDerMaus)
{
    Lauf lauf("<config>\n"
              "<var name=\"displaywidth\" wert=\"1280\" />\n"
              "<var name=\"displayheight\" wert=\"720\" />\n"
              "<var name=\"fullscreen\" wert=\"ja\" />\n"
              "<var name=\"vsync\" wert=\"nein\" />\n"
              "</config>\n",
              1280);
    const Window fenster = lauf.Starte();
    ASSERT_NE(fenster, 0u) << lauf.Log();
    ASSERT_TRUE(WarteAufHauptmenu(lauf, fenster)) << lauf.Log();
    int foto = 0;
    const Bildwerte hauptmenu = FotoBis(lauf, foto, "menu_vollbild_hauptmenu.png", Menu, 60s);
    Hand hand{lauf.anzeige};
    const char* const gezogen = "the game moved the pointer away from where it was put";
    // The options by a pointer put on the button, the setting by movements, the way back and out by both.
    ASSERT_TRUE(hand.Setze({Optionen.x - 1, Optionen.y})) << gezogen;
    ASSERT_TRUE(hand.Setze(Optionen)) << gezogen;
    DrueckeLinks(lauf.anzeige);
    const Bildwerte optionen = NachKlick(lauf, foto, "menu_vollbild_optionen.png", hauptmenu, Zeile);
    ASSERT_TRUE(hand.Fahre(OnlineKaestchen)) << gezogen;
    DrueckeLinks(lauf.anzeige);
    ASSERT_TRUE(hand.Fahre(Zurueck)) << gezogen;
    DrueckeLinks(lauf.anzeige);
    NachKlick(lauf, foto, "menu_vollbild_zurueck.png", optionen, Zeile);
    ASSERT_TRUE(hand.Setze(Beenden)) << gezogen;
    DrueckeLinks(lauf.anzeige);
    lauf.Trenne();

    ASSERT_EQ(Warte(lauf.pid, 60s), 0) << lauf.Log();
    EXPECT_GT(AnteilAnders(hauptmenu, optionen), 0.05) << "the options did not open";
    const std::string konfig = LiesTestDatei(lauf.benutzer / "spiel.cfg");
    EXPECT_NE(konfig.find("<var name=\"online\" wert=\"nein\" />"), std::string::npos) << konfig;
    EXPECT_NE(konfig.find("<var name=\"fullscreen\" wert=\"ja\" />"), std::string::npos) << konfig;
}
}
