// MenuWindowTest.cpp -- the real game under the X server, driven by clicks through XTEST: it starts into the main
// menu, opens the options, changes a setting, goes back and quits; its screenshots of the main menu and the
// options page are kept in the build folder.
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

// The game's own screenshot (F1), kept as an artefact in the build folder.
std::filesystem::path Bildschirmfoto(Lauf& lauf, int nummer, const std::string& name)
{
    Tippe(lauf.anzeige, XK_F1);
    char datei[32];
    std::snprintf(datei, sizeof datei, "screenshot%04d.png", nummer);
    const auto quelle = lauf.benutzer / "screenshots" / datei;
    const auto ende = std::chrono::steady_clock::now() + 30s;
    while (!std::filesystem::exists(quelle) && std::chrono::steady_clock::now() < ende)
        std::this_thread::sleep_for(50ms);
    std::this_thread::sleep_for(200ms);
    const auto ziel = std::filesystem::path(TELLWICK_TESTBIN) / name;
    std::filesystem::copy_file(quelle, ziel, std::filesystem::copy_options::overwrite_existing);
    return ziel;
}

// Mean and spread of the brightness, the number of distinct colours (in steps of 8), and the pixels.
struct Bildwerte
{
    double mittel = 0.0, streuung = 0.0;
    size_t farben = 0;
    std::vector<uint32_t> pixel;
};
Bildwerte Werte(const std::filesystem::path& datei)
{
    Bildwerte w;
    Quarn_Bild bild;
    if (!bild.LadeBildAusDatei(datei))
        return w;
    Quarn_Bild rgba(bild.breite, bild.hoehe, PXFMT_A8R8G8B8, 1);
    bild.Kopiere(rgba);
    std::vector<bool> gesehen(1u << 15);
    double summe = 0.0, quadrate = 0.0;
    for (uint32_t y = 0; y < rgba.hoehe; ++y)
        for (uint32_t x = 0; x < rgba.breite; ++x)
        {
            const uint32_t p = reinterpret_cast<const uint32_t*>(rgba.pixel + size_t(y) * rgba.pitch)[x];
            w.pixel.push_back(p);
            const double hell = 0.3 * ((p >> 16) & 0xFF) + 0.59 * ((p >> 8) & 0xFF) + 0.11 * (p & 0xFF);
            summe += hell;
            quadrate += hell * hell;
            gesehen[((p >> 19) & 0x1F) << 10 | ((p >> 11) & 0x1F) << 5 | ((p >> 3) & 0x1F)] = true;
        }
    const double n = double(w.pixel.size());
    w.mittel = summe / n;
    w.streuung = std::sqrt(std::max(0.0, quadrate / n - w.mittel * w.mittel));
    for (bool b : gesehen)
        w.farben += b;
    return w;
}

TEST(MenuFenster, HauptmenuOptionenEinstellungZurueckBeenden)
{
    Lauf lauf(gKonfig, 1280);
    const Window fenster = lauf.Starte();
    ASSERT_NE(fenster, 0u) << lauf.Log();
    Display* anzeige = lauf.anzeige;
    // The pointer joins with its first motion, above the menu where nothing takes it; then the menu fades in.
    Zeige(anzeige, fenster, 640, 10);
    ASSERT_TRUE(WarteAufLog(lauf, "Orvix: device \"Virtual core XTEST pointer\" connected", 60s)) << lauf.Log();
    std::this_thread::sleep_for(2500ms);
    const Bildwerte hauptmenu = Werte(Bildschirmfoto(lauf, 0, "menu_hauptmenu.png"));

    Klicke(anzeige, fenster, Optionen.x, Optionen.y);
    std::this_thread::sleep_for(2500ms);
    const Bildwerte optionen = Werte(Bildschirmfoto(lauf, 1, "menu_optionen.png"));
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
    std::istringstream log(lauf.Log());
    for (std::string zeile; std::getline(log, zeile);)
    {
        const size_t stelle = zeile.find("): ");
        if (stelle == std::string::npos || zeile.compare(stelle + 3, 1, "!") != 0)
            continue;
        const std::string text = zeile.substr(stelle + 3);
        const bool erlaubt =
            text.rfind("!Angelscript-Fehler in Sektion tiles", 0) == 0 || text.rfind("!  Identifier '", 0) == 0;
        EXPECT_TRUE(erlaubt) << text;
    }
}
}
