// StoryWindowTest.cpp -- the real game under the X server starts the sample story level from its console: the
// level shows (its screenshot, kept in the build folder, is neither empty nor the main menu) and the log holds no
// error beyond the known ones.
#include <X11/keysym.h>

#include <cmath>
#include <sstream>

#include "Bild/Quarn_Bild.h"
#include "SpielLaufHilfe.h"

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

// A key held for a while: the level's frames take longer than the menu's on a software renderer, and a key down
// and up within one frame is not seen.
void Halte(Display* anzeige, KeySym taste)
{
    const KeyCode code = XKeysymToKeycode(anzeige, taste);
    XTestFakeKeyEvent(anzeige, code, True, 0);
    XSync(anzeige, False);
    std::this_thread::sleep_for(1500ms);
    XTestFakeKeyEvent(anzeige, code, False, 0);
    XSync(anzeige, False);
    std::this_thread::sleep_for(500ms);
}

// The game's own screenshot (F1), copied into the build folder; its pixels.
std::vector<uint32_t> Bildschirmfoto(Lauf& lauf, int nummer, const std::string& name)
{
    Halte(lauf.anzeige, XK_F1);
    char datei[32];
    std::snprintf(datei, sizeof datei, "screenshot%04d.png", nummer);
    const auto quelle = lauf.benutzer / "screenshots" / datei;
    const auto ende = std::chrono::steady_clock::now() + 30s;
    while (!std::filesystem::exists(quelle) && std::chrono::steady_clock::now() < ende)
        std::this_thread::sleep_for(50ms);
    std::this_thread::sleep_for(200ms);
    std::vector<uint32_t> pixel;
    if (!std::filesystem::exists(quelle))
    {
        ADD_FAILURE() << "no " << datei << "\n" << lauf.Log();
        return pixel;
    }
    const auto ziel = std::filesystem::path(TELLWICK_TESTBIN) / name;
    std::filesystem::copy_file(quelle, ziel, std::filesystem::copy_options::overwrite_existing);
    Quarn_Bild bild;
    if (!bild.LadeBildAusDatei(ziel))
        return pixel;
    Quarn_Bild rgba(bild.breite, bild.hoehe, PXFMT_A8R8G8B8, 1);
    bild.Kopiere(rgba);
    for (uint32_t y = 0; y < rgba.hoehe; ++y)
        for (uint32_t x = 0; x < rgba.breite; ++x)
            pixel.push_back(reinterpret_cast<const uint32_t*>(rgba.pixel + size_t(y) * rgba.pitch)[x] & 0xFFFFFFu);
    return pixel;
}

// The spread of the brightness.
double Streuung(const std::vector<uint32_t>& pixel)
{
    double summe = 0.0, quadrate = 0.0;
    for (uint32_t p : pixel)
    {
        const double hell = 0.3 * ((p >> 16) & 0xFF) + 0.59 * ((p >> 8) & 0xFF) + 0.11 * (p & 0xFF);
        summe += hell;
        quadrate += hell * hell;
    }
    const double n = double(std::max<size_t>(pixel.size(), 1));
    return std::sqrt(std::max(0.0, quadrate / n - (summe / n) * (summe / n)));
}

void Schreibe(Display* anzeige, const std::vector<KeySym>& tasten)
{
    for (KeySym taste : tasten)
        Tippe(anzeige, taste);
}
}

TEST(StoryFenster, KonsoleStartetDenErstenLevel)
{
    Lauf lauf(gKonfig, 1280);
    const Window fenster = lauf.Starte();
    ASSERT_NE(fenster, 0u) << lauf.Log();
    Display* anzeige = lauf.anzeige;
    Zeige(anzeige, fenster, 640, 10);
    ASSERT_TRUE(WarteAufLog(lauf, "Orvix: device \"Virtual core XTEST pointer\" connected", 60s)) << lauf.Log();
    std::this_thread::sleep_for(2500ms);
    const std::vector<uint32_t> menu = Bildschirmfoto(lauf, 0, "story_hauptmenu.png");

    // The console takes the keyboard, starts the story, and gives the keyboard back to the game.
    Tippe(anzeige, XK_F11);
    std::this_thread::sleep_for(1500ms);
    Schreibe(anzeige, {XK_s, XK_t, XK_o, XK_r, XK_y, XK_Return});
    ASSERT_TRUE(WarteAufLog(lauf, "story_00.lvl\"", 30s)) << lauf.Log();
    std::this_thread::sleep_for(500ms);
    Halte(anzeige, XK_F11);
    std::this_thread::sleep_for(3000ms);
    const std::vector<uint32_t> level = Bildschirmfoto(lauf, 1, "story_level.png");
    SchliesseFenster(anzeige, fenster);
    lauf.Trenne();
    lauf.PruefeGeordnetesEnde(60s);

    // The level is on the screen: a picture with light and shade, and not the menu any more.
    ASSERT_EQ(level.size(), 1280u * 720u);
    ASSERT_EQ(menu.size(), level.size());
    EXPECT_GT(Streuung(level), 10.0);
    size_t anders = 0;
    for (size_t i = 0; i < level.size(); ++i)
        anders += level[i] != menu[i];
    EXPECT_GT(anders, level.size() / 2);

    const std::string log = lauf.Log();
    EXPECT_NE(log.find("Lade Welt \""), std::string::npos) << log;
    // No error beyond the tile scripts, whose script types are still being built, and the level's intro film,
    // which comes with the cutscenes.
    std::istringstream zeilen(log);
    for (std::string zeile; std::getline(zeilen, zeile);)
    {
        const size_t stelle = zeile.find("): ");
        if (stelle == std::string::npos || zeile.compare(stelle + 3, 1, "!") != 0)
            continue;
        const std::string text = zeile.substr(stelle + 3);
        const bool erlaubt = text.rfind("!Angelscript-Fehler in Sektion tiles", 0) == 0 ||
                             text.rfind("!  Identifier '", 0) == 0 ||
                             text == "!Welt::StarteFilm( \"intro\"): kein Film diesen Namens gefunden.";
        EXPECT_TRUE(erlaubt) << text;
    }
}
