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
                            "<var name=\"heldVorlanModus\" wert=\"ja\" />\n"
                            "</config>\n";

// The share of pixels whose brightness differs by more than a little between two pictures of the same size: the
// level's lights flicker, so exact equality would say nothing.
double HelligkeitAnders(const Bildwerte& a, const Bildwerte& b)
{
    if (a.pixel.empty() || a.pixel.size() != b.pixel.size() || a.pixel.size() != 1280u * 720u)
        return 1.0;
    auto hell = [](uint32_t p) { return int((p >> 16) & 0xFF) + int((p >> 8) & 0xFF) + int(p & 0xFF); };
    size_t n = 0;
    for (size_t i = 0; i < a.pixel.size(); ++i)
        n += std::abs(hell(a.pixel[i]) - hell(b.pixel[i])) > 90;
    return double(n) / double(a.pixel.size());
}

// The HUD's money in the top left corner: the share of its pixels that are bright text in one picture and not in
// the other. Only the text counts, because the world behind it is whatever the moment shows (a hit tints it red).
double GeldAnders(const Bildwerte& a, const Bildwerte& b)
{
    if (a.pixel.size() != 1280u * 720u || b.pixel.size() != a.pixel.size())
        return 1.0;
    auto schrift = [](uint32_t p) { return ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) > 612; };
    size_t n = 0;
    for (int y = 60; y < 100; ++y)
        for (int x = 0; x < 195; ++x)
        {
            const size_t i = size_t(y) * 1280 + size_t(x);
            n += schrift(a.pixel[i]) != schrift(b.pixel[i]);
        }
    return double(n) / (195.0 * 40.0);
}

// Screenshots until one shows the HUD.
Bildwerte FotoMitHud(const Lauf& lauf, int& foto, const std::string& name, std::chrono::seconds frist)
{
    const Bildwerte b = FotoBis(lauf, foto, name, HudDa, frist);
    EXPECT_TRUE(HudDa(b)) << name << "\n" << lauf.Log();
    return b;
}

// Screenshots until one shows a page other than the one before, faded in: a busy machine takes its time to open a
// page, and a key sent before the page is up acts on the one beneath. The screenshot key comes after the keys that
// open the page, so the game has taken them once it has written a picture. A page still fading in differs from
// the next frame's picture by a tenth or more, and a screenshot takes a frame at least: two pictures in a row alike
// show it settled. The main menu's background moves by about a hundredth between them.
Bildwerte FotoNeueSeite(const Lauf& lauf, int& foto, const std::string& name, const Bildwerte& vorher)
{
    const auto neu = [&vorher](const Bildwerte& b) {
        return !HudDa(b) && HelligkeitAnders(vorher, b) > 0.02 && b.streuung > 10.0;
    };
    Bildwerte davor;
    const Bildwerte b = FotoBis(
        lauf, foto, name,
        [&](const Bildwerte& jetzt) {
            const bool ruhig = neu(jetzt) && neu(davor) && HelligkeitAnders(davor, jetzt) < 0.03;
            davor = jetzt;
            return ruhig;
        },
        60s);
    EXPECT_TRUE(neu(b)) << name << "\n" << lauf.Log();
    return b;
}

// Where the load page puts its first save game and its load button on a 1280 x 720 window.
constexpr int ZeileX = 400, ZeileY = 171;
constexpr int LadenX = 437, LadenY = 577;
// And where the save page puts its save button and its name line.
constexpr int SpeichernX = 436, SpeichernY = 576;
constexpr int NameX = 640, NameY = 526;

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

// The first level saves by itself once its intro has handed the player the controls.
bool WarteAufAutomatischenSpielstand(const std::filesystem::path& ordner, std::chrono::seconds frist)
{
    const auto ende = std::chrono::steady_clock::now() + frist;
    for (;;)
    {
        std::error_code fehler;
        for (const auto& eintrag : std::filesystem::directory_iterator(ordner, fehler))
            if (eintrag.path().filename().string().rfind("_autosave", 0) == 0)
                return true;
        if (std::chrono::steady_clock::now() >= ende)
            return false;
        std::this_thread::sleep_for(50ms);
    }
}

TEST(KampagneFenster, StoryPauseSpeichernHauptmenuLadenWeiter)
{
    Lauf lauf(gKonfig, 1280);
    const Window fenster = lauf.Starte();
    ASSERT_NE(fenster, 0u) << lauf.Log();
    Display* anzeige = lauf.anzeige;
    ASSERT_TRUE(WarteAufHauptmenu(lauf, fenster)) << lauf.Log();
    int foto = 0;
    // Shown once it has faded in.
    const Bildwerte hauptmenu = FotoBis(
        lauf, foto, "kampagne_hauptmenu.png", [](const Bildwerte& b) { return b.streuung > 10.0; }, 60s);

    // Without a save game the story's start has the focus.
    Tippe(anzeige, XK_Return);
    const Bildwerte storyStart = FotoNeueSeite(lauf, foto, "kampagne_storystart.png", hauptmenu);
    Tippe(anzeige, XK_Return);
    ASSERT_TRUE(WarteAufLog(lauf, "story_00.lvl\"", 30s)) << lauf.Log();
    // The level's intro plays itself, then the player has the controls.
    const Bildwerte level = FotoMitHud(lauf, foto, "kampagne_level.png", 120s);
    // The level's own save must come first: written after ours, it would head the load page's list with the
    // money the developer key gives below, and the load would take it instead of ours.
    const auto remote = lauf.benutzer / "remote";
    ASSERT_TRUE(WarteAufAutomatischenSpielstand(remote, 60s)) << lauf.Log();

    Tippe(anzeige, XK_Escape, 400ms);
    const Bildwerte pause = FotoNeueSeite(lauf, foto, "kampagne_pause.png", level);
    Tippe(anzeige, XK_Down, 300ms);
    Tippe(anzeige, XK_Return, 300ms);
    const Bildwerte speichern = FotoNeueSeite(lauf, foto, "kampagne_speichern.png", pause);
    // Enter in the name line, or else the save button, saves under the proposed name, and the game goes on.
    // The level left the pointer in the middle of the screen, over the table, which takes the focus when the
    // pointer moves: the name line gets it back by a click.
    Klicke(anzeige, fenster, NameX, NameY);
    Tippe(anzeige, XK_Return, 300ms);
    if (!WarteAufDatei(remote / "My game.save", 5s))
        Klicke(anzeige, fenster, SpeichernX, SpeichernY);
    ASSERT_TRUE(WarteAufDatei(remote / "My game.save", 30s)) << lauf.Log();
    // The save page fades out and goes; the level takes keys only from then.
    const Bildwerte gespeichert = FotosMitHud(lauf, foto, "kampagne_gespeichert.png", 3, 60s);
    // The developer key gives money, and the player walks away from where the game was saved (the resume
    // markers may still hold him).
    Tippe(anzeige, XK_F8, 400ms);
    Tippe(anzeige, XK_d, 1000ms);
    const Bildwerte gelaufen = FotoBis(
        lauf, foto, "kampagne_gelaufen.png",
        [&gespeichert](const Bildwerte& b) { return HudDa(b) && GeldAnders(gespeichert, b) > 0.02; }, 60s);

    // Pause, then its last button: the main menu.
    Tippe(anzeige, XK_Escape, 400ms);
    const Bildwerte nochmalPause = FotoNeueSeite(lauf, foto, "kampagne_pause_2.png", gelaufen);
    for (int i = 0; i < 5; ++i)
        Tippe(anzeige, XK_Down, 300ms);
    Tippe(anzeige, XK_Return, 300ms);
    const Bildwerte zurueck = FotoNeueSeite(lauf, foto, "kampagne_hauptmenu_zurueck.png", nochmalPause);
    // Continue has the focus now that a save game exists; load is the next button.
    Tippe(anzeige, XK_Down, 300ms);
    Tippe(anzeige, XK_Return, 300ms);
    const Bildwerte laden = FotoNeueSeite(lauf, foto, "kampagne_laden.png", zurueck);
    // The save game's row, then the load button.
    Klicke(anzeige, fenster, ZeileX, ZeileY);
    Klicke(anzeige, fenster, LadenX, LadenY);
    // Loading rebuilds the level, its films and its path grid.
    const Bildwerte geladen = FotosMitHud(lauf, foto, "kampagne_geladen.png", 2, 90s);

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
        EXPECT_GT(HelligkeitAnders(*bilder[i - 1], *bilder[i]), 0.02) << i;
    // The loaded level has the money it was saved with, not what the player had before loading.
    EXPECT_GT(GeldAnders(gespeichert, gelaufen), 0.02);
    EXPECT_LT(GeldAnders(gespeichert, geladen), 0.01);

    const std::string log = lauf.Log();
    EXPECT_EQ(log.find("gibt es noch nicht"), std::string::npos) << log;
    EXPECT_EQ(FehlerZeilen(log, {"!Welt::StarteFilm( \"intro\"): kein Film diesen Namens gefunden."}),
              std::vector<std::string>{});
}
}
