// TellwickWindowTest.cpp -- the real executable: it opens its window from the configuration, runs until the
// window is closed, exits 0 and writes its configuration; without a display it exits -1 and reports why.
#include <X11/keysym.h>

#include "SpielLaufHilfe.h"

namespace
{
using namespace SpielLauf;

const char* const gTellwickKonfig = "<config>\n"
                                    "<var name=\"displaywidth\" wert=\"320\" />\n"
                                    "<var name=\"displayheight\" wert=\"240\" />\n"
                                    "<var name=\"fullscreen\" wert=\"nein\" />\n"
                                    "<var name=\"vsync\" wert=\"nein\" />\n"
                                    "</config>\n";

TEST(Tellwick, LaeuftBisDasFensterGeschlossenWird)
{
    Lauf lauf(gTellwickKonfig);
    const Window fenster = lauf.Starte();
    ASSERT_NE(fenster, 0u) << lauf.Log();
    XWindowAttributes attribute{};
    XGetWindowAttributes(lauf.anzeige, fenster, &attribute);
    EXPECT_EQ(attribute.width, 320);
    EXPECT_EQ(attribute.height, 240);
    SchliesseFenster(lauf.anzeige, fenster);
    lauf.Trenne();

    lauf.PruefeGeordnetesEnde(120s);
    const std::string log = lauf.Log();
    size_t stelle = 0;
    for (const char* zeile : {"Log-Start", "Creating game", "Creating Input", "Loading game graphics"})
    {
        stelle = log.find(std::string("): ") + zeile + "\n", stelle);
        EXPECT_NE(stelle, std::string::npos) << zeile << "\n" << log;
    }
}

TEST(Tellwick, SigintUndSigtermBeendenWieQuit)
{
    for (int signal : {SIGTERM, SIGINT})
    {
        Lauf lauf(gTellwickKonfig);
        ASSERT_NE(lauf.Starte(), 0u) << lauf.Log();
        lauf.Trenne();
        kill(lauf.pid, signal);
        lauf.PruefeGeordnetesEnde(120s);
    }
}

TEST(Tellwick, KonsoleImEntwicklermodusUndQuit)
{
    std::string konfig = gTellwickKonfig;
    konfig.insert(konfig.find("</config>"), "<var name=\"heldVorlanModus\" wert=\"ja\" />\n");
    Lauf lauf(konfig);
    const Window fenster = lauf.Starte();
    ASSERT_NE(fenster, 0u) << lauf.Log();

    Display* anzeige = lauf.anzeige;
    Zeige(anzeige, fenster, 10, 10);
    // A frame takes every queued event at once: F11 must be taken in an earlier frame than the typing, so
    // the typing waits until the game is seen reading input (the pointer joins with its first motion) and
    // its first menu frames, which upload the GUI pictures, are drawn.
    ASSERT_TRUE(WarteAufLog(lauf, "Orvix: device \"Virtual core XTEST pointer\" connected", 60s)) << lauf.Log();
    std::this_thread::sleep_for(1000ms);
    Tippe(anzeige, XK_F11);
    std::this_thread::sleep_for(1500ms);
    Schreibe(anzeige, {XK_q, XK_u, XK_i, XK_t, XK_Return});
    lauf.Trenne();

    lauf.PruefeGeordnetesEnde(60s);
    EXPECT_NE(LiesTestDatei(lauf.benutzer / "spiel.cfg").find("<var name=\"heldVorlanModus\" wert=\"ja\" />"),
              std::string::npos);
}

TEST(Tellwick, OhneAnzeigeFehlerUndKonfigUnberuehrt)
{
    TestOrdner daten;
    const auto benutzer = daten.pfad / "Tellwick";
    std::filesystem::create_directories(benutzer);
    SchreibeTestDatei(benutzer / "spiel.cfg", gTellwickKonfig);
    const pid_t pid = StarteSpiel(daten.pfad, false);
    ASSERT_GT(pid, 0);
    EXPECT_EQ(Warte(pid, 120s), 255);
    EXPECT_NE(LiesTestDatei(daten.pfad / "stderr.txt")
                  .find("Spiel::Anwendung::Anwendung(): Screen initialisation failed.\n"),
              std::string::npos);
    EXPECT_EQ(LiesTestDatei(benutzer / "spiel.cfg"), gTellwickKonfig);
}
}
