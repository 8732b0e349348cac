// AnwendungWindowTest.cpp -- the application in a real window: start-up, the order of one turn, module
// switching, the ways a run ends, Alt+Enter, focus loss, the reload key and the console key, with a counter the
// test drives.
#include <gtest/gtest.h>

#define GLFW_INCLUDE_NONE
#define GLFW_EXPOSE_NATIVE_X11
#include <GLFW/glfw3.h>
#include <GLFW/glfw3native.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Anwendung.h"
#include "AnwendungTestHilfe.h"
#include "Bild/Quarn_Bild.h"
#include "Grafik/Quarn_Screen3D.h"
#include "Grafik/Quarn_ZeichenKontext.h"
#include "Inhalte/CacheSchreiber.h"
#include "Inhalte/GrafikVerwaltung.h"
#include "InputSystem.h"
#include "Kern/Quarn_System.h"
#include "Kern/Quarn_Zeit.h"
#include "Konsole/Quarn_Konsole.h"
#include "Konsole/Quarn_KonsoleStandardAnzeige.h"
#include "Konsole/Quarn_KonsolenVariable.h"
#include "Logik.h"
#include "Menus/JaNeinAbfrageMenu.h"
#include "ModusZustand.h"
#include "Quarn_GlfwFensterSystem.h"
#include "Schrift/Quarn_Font3D.h"
#include "SpielAtlas.h"
#include "SpielLaufHilfe.h"
#include "SpielModus.h"
#include "Spieler/SpielerEingabe.h"
#include "Steuerung.h"
#include "TestDatei.h"
#include "TestInput.h"
#include "TestOrdner.h"

using namespace Logik;
using namespace Spiel;

namespace
{

std::vector<std::string> gProtokoll;

// Records what the application asks of a mode.
class AufnahmeModus : public SpielModus
{
public:
    explicit AufnahmeModus(std::string n) : name(std::move(n)) {}
    ~AufnahmeModus() override { gProtokoll.push_back(name + " geloescht"); }
    void SetAktiv(bool a) override
    {
        gProtokoll.push_back(name + (a ? " aktiv" : " inaktiv"));
        SpielModus::SetAktiv(a);
    }
    void SetPausiert(bool p) override
    {
        gProtokoll.push_back(name + (p ? " pausiert" : " weiter"));
        SpielModus::SetPausiert(p);
    }
    void Bewege() override
    {
        ++bewegt;
        gProtokoll.push_back(name + " bewege" +
                             (gSpielerEingabe[0].IstRunter(SPIELER_SCREENSHOT) ? " mit screenshot" : ""));
        if (beiBewege)
            beiBewege(bewegt);
    }
    void Zeichne() override
    {
        gProtokoll.push_back(name + " zeichne");
        // A red frame, which the screenshot after the mode's drawing must show.
        gScreen.kontext->Leeren(1, TAlphaFarbe(1.0f, 0.0f, 0.0f, 1.0f));
    }

    std::string name;
    int bewegt = 0;
    std::function<void(int)> beiBewege;
};

class AnwendungTest : public AnwendungFensterTest
{
protected:
    void SetUp() override
    {
        AnwendungFensterTest::SetUp();
        gProtokoll.clear();
    }
    AufnahmeModus* NeuerModus(const char* name) { return new AufnahmeModus(name); }
};

TEST_F(AnwendungTest, StartUndEnde)
{
    Starte();
    EXPECT_EQ(gScreen.modus.breite, 320);
    EXPECT_FALSE(gScreen.vollbildAktiv);
    EXPECT_NE(SpielAtlas, nullptr);
    EXPECT_EQ(Orvix::InputSystem::GetInstance()->handler, &gSteuerung);
    EXPECT_TRUE(pauseBeiFokusVerlust);
    EXPECT_EQ(anwendung->GetModus(), nullptr);
    EXPECT_FALSE(anwendung->GetModusZustand().aktiv);
    const size_t spiel = Zeile("Creating game"), eingabe = Zeile("Creating Input");
    ASSERT_NE(spiel, std::string::npos);
    ASSERT_NE(eingabe, std::string::npos);
    EXPECT_LT(spiel, eingabe);
    // The first picture is on the screen, and its time written down, before anything else is loaded behind it.
    const size_t erstesBild = Zeile("erstes Bild nach "), audio = Zeile("Creating audio output");
    ASSERT_NE(erstesBild, std::string::npos);
    ASSERT_NE(audio, std::string::npos);
    EXPECT_LT(spiel, erstesBild);
    EXPECT_LT(erstesBild, audio);

    // Both clocks are capped at 0.1 s: the engine clock by the application, the game clock by the logic
    // layer's start.
    Runde();
    gTestZaehler += 20 * Bild;
    Runde();
    EXPECT_EQ(gGlobaleZeit.letzterSchritt.ticks, 1'000'000);
    EXPECT_EQ(gSpielZeit.letzterSchritt.ticks, 1'000'000);
    Runde();
    Runde();
    EXPECT_EQ(gGlobaleZeit.letzterSchritt.ticks, Bild);

    // The console display shows the log from its construction on, until the application is gone.
    Quarn_KonsoleStandardAnzeige* konsole = anwendung->GetKonsole();
    const size_t zeilen = konsole->zeilen.zeilen.size();
    gKonsole.Print("noch da");
    EXPECT_EQ(konsole->zeilen.zeilen.size(), zeilen + 1);

    anwendung.reset();
    EXPECT_EQ(SpielAtlas, nullptr);
    EXPECT_FALSE(gScreen.initialisiert);
}

// A start without caches writes them while the game runs, not only when it ends: the game hands them to the
// writer after its first frame and takes them back in its turns.
TEST_F(AnwendungTest, ErsterStartSchreibtDieCachesWaehrendDasSpielLaeuft)
{
    const std::filesystem::path daten = ordner.pfad / "Daten";
    const char* const caches[] = {"Tiles.defs", "Tiles.bgfx", "Grafik.defs", "Grafik.bgfx"};
    for (const char* cache : caches)
        std::filesystem::remove(daten / cache);
    Starte();
    Logik::WarteAufCacheSchreiber();
    for (const char* cache : caches)
        EXPECT_TRUE(std::filesystem::exists(daten / cache)) << cache;
    EXPECT_FALSE(Logik::gGrafikVerwaltung->farbAtlas->PixelInDatei());
    // Handed over in the next turn: the atlases read their pixels from the files now, as on a later start.
    Runde();
    EXPECT_TRUE(Logik::gGrafikVerwaltung->farbAtlas->PixelInDatei());
}

TEST_F(AnwendungTest, ReihenfolgeEinerRunde)
{
    Starte();
    anwendung->SetzeModus(NeuerModus("A"));
    const auto fensterPumpe = gSystem.EreignisPumpe;
    gSystem.EreignisPumpe = [&fensterPumpe] {
        gProtokoll.push_back("fenster");
        fensterPumpe();
    };
    gGlobaleZeit.StarteTimer(TZeit(0), [] { gProtokoll.push_back("engine clock"); });
    gSpielZeit.StarteTimer(TZeit(0), [] { gProtokoll.push_back("game clock"); });
    gProtokoll.clear();

    // F1 is player 1's screenshot key.
    Runde([this] {
        gProtokoll.push_back("eingabe");
        Taste(0x3B, true);
    });
    gSystem.EreignisPumpe = fensterPumpe;
    EXPECT_EQ(gProtokoll, (std::vector<std::string>{"eingabe", "fenster", "engine clock", "game clock",
                                                    "A bewege mit screenshot", "A zeichne"}));

    // The screenshot shows the mode's frame.
    const auto datei = ordner.pfad / "screenshots" / "screenshot0000.png";
    Quarn_Bild bild;
    ASSERT_TRUE(bild.LadeBildAusDatei(datei));
    EXPECT_EQ(bild.breite, 320u);
    EXPECT_EQ(bild.hoehe, 240u);
    const TAlphaFarbe mitte = bild.GetPixel(160, 120);
    EXPECT_EQ(mitte.r, 1.0f);
    EXPECT_EQ(mitte.g, 0.0f);
    EXPECT_NE(Zeile("Screenshot saved as \"" + datei.string() + "\"."), std::string::npos);

    // Held, not pressed again: no second screenshot.
    Runde();
    EXPECT_FALSE(std::filesystem::exists(ordner.pfad / "screenshots" / "screenshot0001.png"));
}

TEST_F(AnwendungTest, ModulWechsel)
{
    Starte();
    // Started from the menu state (not active): told false, then true.
    AufnahmeModus* a = NeuerModus("A");
    anwendung->SetzeModus(a);
    EXPECT_EQ(a->owner, anwendung.get());
    EXPECT_EQ(anwendung->GetModus(), a);
    EXPECT_TRUE(anwendung->GetModusZustand().aktiv);
    EXPECT_EQ(gProtokoll, (std::vector<std::string>{"A inaktiv", "A aktiv"}));

    // Replacing an active mode: the old one is gone before the new one hears anything; then true twice.
    gProtokoll.clear();
    AufnahmeModus* b = NeuerModus("B");
    anwendung->SetzeModus(b);
    EXPECT_EQ(gProtokoll, (std::vector<std::string>{"A geloescht", "B aktiv", "B aktiv"}));

    // The running mode handed over again is refused instead of deleted under the caller.
    gProtokoll.clear();
    anwendung->SetzeModus(b);
    EXPECT_TRUE(gProtokoll.empty());
    EXPECT_EQ(anwendung->GetModus(), b);

    // No mode: the turn still pumps and presents, and nothing is updated or drawn.
    anwendung->SetzeModus(nullptr);
    EXPECT_EQ(gProtokoll, (std::vector<std::string>{"B geloescht"}));
    EXPECT_EQ(anwendung->GetModus(), nullptr);
    EXPECT_TRUE(anwendung->GetModusZustand().aktiv);
    gProtokoll.clear();
    bool uhr = false;
    gGlobaleZeit.StarteTimer(TZeit(0), [&uhr] { uhr = true; });
    Runde();
    EXPECT_TRUE(uhr);
    EXPECT_TRUE(gProtokoll.empty());

    // The application deletes the mode it holds at the end.
    anwendung->SetzeModus(NeuerModus("C"));
    gProtokoll.clear();
    anwendung.reset();
    EXPECT_EQ(gProtokoll, (std::vector<std::string>{"C geloescht"}));
}

TEST_F(AnwendungTest, QuitBeendetNachDerLaufendenRunde)
{
    Starte();
    AufnahmeModus* a = NeuerModus("A");
    a->beiBewege = [](int n) {
        gTestZaehler += Bild;
        if (n == 3)
            gKonsole.FuehreAus("quit");
    };
    anwendung->SetzeModus(a);
    anwendung->Laufe();
    EXPECT_EQ(a->bewegt, 3);
    const size_t grafiken = Zeile("Loading game graphics");
    EXPECT_NE(grafiken, std::string::npos);
    EXPECT_LT(Zeile("Creating Input"), grafiken);
    // The application sprites are loaded: the cursor graphic has its size.
    EXPECT_GT(SpielAtlas->GetGrafikBreite(1), 0u);
}

TEST_F(AnwendungTest, FensterSchliessenBeendetDenLauf)
{
    Starte();
    AufnahmeModus* a = NeuerModus("A");
    a->beiBewege = [](int n) {
        gTestZaehler += Bild;
        if (n != 2)
            return;
        // What a window manager sends when the user closes the window; it arrives in the next pump step.
        SpielLauf::SchliesseFenster(glfwGetX11Display(), glfwGetX11Window(gGlfwFensterSystem.Fenster()));
    };
    anwendung->SetzeModus(a);
    anwendung->Laufe();
    EXPECT_EQ(a->bewegt, 3);
    EXPECT_TRUE(gSystem.beenden);
}

TEST_F(AnwendungTest, AltEnterWechseltVollbild)
{
    // Close to the X server's only mode, which is the nearest full-screen mode.
    displaywidth.SetInt(1200);
    displayheight.SetInt(700);
    Starte();
    Runde([this] { Taste(0x38, true); });
    Runde([this] { Taste(0x1C, true); });
    EXPECT_TRUE(gScreen.vollbildAktiv);
    EXPECT_TRUE(fullscreen.boolWert);
    EXPECT_EQ(gScreen.flags & Quarn_Screen3D::FLAG_VSYNC, 0);
    // Held Enter is no new press.
    Runde();
    EXPECT_TRUE(gScreen.vollbildAktiv);
    Runde([this] { Taste(0x1C, false); });
    Runde([this] { Taste(0x1C, true); });
    EXPECT_FALSE(gScreen.vollbildAktiv);
    EXPECT_FALSE(fullscreen.boolWert);

    // The right Alt key does not switch.
    Runde([this] {
        Taste(0x1C, false);
        Taste(0x38, false);
        Taste(0xB8, true);
    });
    Runde([this] { Taste(0x1C, true); });
    EXPECT_FALSE(gScreen.vollbildAktiv);
}

// Left Alt+Return pressed and let go between two turns (a slow frame) switches once per press, and the window that
// comes back from full screen has its own size again, centred, and keeps it for the settings file.
TEST_F(AnwendungTest, AltEnterZwischenZweiRundenWechseltJeDruckEinmalUndDasFensterBehaeltSeineGroesse)
{
    // Small enough to be no full-screen mode of the X server's screen, large enough to have its mode as the nearest.
    displaywidth.SetInt(960);
    displayheight.SetInt(540);
    Starte();
    int wechsel = 0;
    boost::signals2::scoped_connection verbindung = gScreen.darstellungGeaendert.connect([&wechsel] { ++wechsel; });
    const auto tippe = [this](int mal) {
        return [this, mal] {
            Taste(0x38, true);
            for (int i = 0; i < mal; ++i)
            {
                Taste(0x1C, true);
                Taste(0x1C, false);
            }
            Taste(0x38, false);
        };
    };
    const auto fenster = [](int& b, int& h, int& x, int& y) {
        glfwGetWindowSize(gGlfwFensterSystem.Fenster(), &b, &h);
        glfwGetWindowPos(gGlfwFensterSystem.Fenster(), &x, &y);
    };
    const GLFWvidmode* desktop = glfwGetVideoMode(glfwGetPrimaryMonitor());
    ASSERT_TRUE(desktop);
    ASSERT_GT(desktop->width, 960);

    Runde(tippe(1));
    EXPECT_EQ(wechsel, 1);
    EXPECT_TRUE(gScreen.vollbildAktiv);
    EXPECT_EQ(gScreen.modus.breite, desktop->width);
    Runde();
    EXPECT_EQ(wechsel, 1);
    Runde(tippe(1));
    EXPECT_EQ(wechsel, 2);
    EXPECT_FALSE(gScreen.vollbildAktiv);
    Runde();
    int b = 0, h = 0, x = -1, y = -1;
    fenster(b, h, x, y);
    EXPECT_EQ(b, 960);
    EXPECT_EQ(h, 540);
    EXPECT_EQ(x, (desktop->width - 960) / 2);
    EXPECT_EQ(y, (desktop->height - 540) / 2);
    EXPECT_EQ(gScreen.modus.breite, 960);
    EXPECT_EQ(gScreen.modus.hoehe, 540);
    EXPECT_EQ(displaywidth.intWert, 960);
    EXPECT_EQ(displayheight.intWert, 540);
    EXPECT_FALSE(fullscreen.boolWert);

    // Two presses under one Alt within a frame: there and back.
    Runde(tippe(2));
    EXPECT_EQ(wechsel, 4);
    EXPECT_FALSE(gScreen.vollbildAktiv);
    Runde();
    fenster(b, h, x, y);
    EXPECT_EQ(b, 960);
    EXPECT_EQ(h, 540);
    EXPECT_EQ(displaywidth.intWert, 960);
}

TEST_F(AnwendungTest, FokusVerlustPausiertJedeRundeErneut)
{
    Starte();
    AufnahmeModus* a = NeuerModus("A");
    anwendung->SetzeModus(a);
    gProtokoll.clear();
    gScreen.FensterFokus(false);
    Runde();
    EXPECT_EQ(gProtokoll, (std::vector<std::string>{"A bewege", "A zeichne", "A pausiert"}));
    gProtokoll.clear();
    Runde();
    EXPECT_EQ(gProtokoll, (std::vector<std::string>{"A bewege", "A zeichne"}));

    // Resumed while still in the background: paused again in the same turn's end.
    a->SetPausiert(false);
    gProtokoll.clear();
    Runde();
    EXPECT_EQ(gProtokoll, (std::vector<std::string>{"A bewege", "A zeichne", "A pausiert"}));

    gScreen.FensterFokus(true);
    a->SetPausiert(false);
    gProtokoll.clear();
    Runde();
    EXPECT_EQ(gProtokoll, (std::vector<std::string>{"A bewege", "A zeichne"}));
    // A minimised window counts as well.
    gScreen.FensterMinimiert(true);
    gProtokoll.clear();
    Runde();
    EXPECT_EQ(gProtokoll.back(), "A pausiert");
    gScreen.FensterMinimiert(false);
}

TEST_F(AnwendungTest, NeuladeTasteLaedtDieBildeffekteZuerst)
{
    Starte();
    const auto Druecke = [this] {
        Runde([this] { Taste(0x40, true); });
        Runde([this] { Taste(0x40, false); });
    };
    Druecke();
    EXPECT_EQ(Zeile("Reloading picture effects"), std::string::npos);

    // The effects first, as the main loop draws them before the world: then tiles, then graphics.
    heldVorlanModus.SetBool(true);
    Druecke();
    const size_t effekte = Zeile("Reloading picture effects"), tiles = Zeile("Reloading tiles graphics"),
                 grafik = Zeile("Reloading graphics");
    ASSERT_NE(effekte, std::string::npos) << Log();
    ASSERT_NE(tiles, std::string::npos) << Log();
    ASSERT_NE(grafik, std::string::npos) << Log();
    EXPECT_LT(effekte, tiles);
    EXPECT_LT(tiles, grafik);
    EXPECT_EQ(Log().find("): !", effekte), std::string::npos) << Log().substr(effekte);
}

TEST_F(AnwendungTest, KonsolenTasteNurImEntwicklermodus)
{
    Starte();
    AufnahmeModus* a = NeuerModus("A");
    anwendung->SetzeModus(a);
    Quarn_KonsoleStandardAnzeige* konsole = anwendung->GetKonsole();
    Orvix::InputSystem* system = Orvix::InputSystem::GetInstance();

    Runde([this] { Taste(0x57, true); });
    EXPECT_FALSE(konsole->sichtbar);
    EXPECT_EQ(system->handler, &gSteuerung);

    heldVorlanModus.SetBool(true);
    gProtokoll.clear();
    Runde([this] { Taste(0x57, false); });
    Runde([this] { Taste(0x57, true); });
    EXPECT_TRUE(konsole->sichtbar);
    EXPECT_TRUE(konsole->aktiv);
    EXPECT_EQ(system->handler, static_cast<Orvix::InputHandler*>(konsole));
    EXPECT_FALSE(anwendung->GetModusZustand().aktiv);
    EXPECT_EQ(gProtokoll.back(), "A inaktiv");

    // Typed into the console's line, "quit" sets the quit flag.
    Runde([this] {
        Taste(0x57, false);
        const std::pair<int, char16_t> quit[] = {{0x10, u'q'}, {0x16, u'u'}, {0x17, u'i'}, {0x14, u't'}};
        for (auto [code, zeichen] : quit)
        {
            Taste(code, true, zeichen);
            Taste(code, false);
        }
        Taste(0x1C, true);
        Taste(0x1C, false);
    });
    EXPECT_TRUE(gSystem.beenden);
    EXPECT_NE(Zeile(">quit"), std::string::npos);

    gProtokoll.clear();
    Runde([this] { Taste(0x57, true); });
    EXPECT_FALSE(konsole->sichtbar);
    EXPECT_FALSE(konsole->aktiv);
    EXPECT_EQ(system->handler, &gSteuerung);
    EXPECT_TRUE(anwendung->GetModusZustand().aktiv);
    EXPECT_EQ(gProtokoll.back(), "A aktiv");
}

TEST_F(AnwendungTest, BildrateObenInDerMitte)
{
    Starte();
    Quarn_Font3D schrift;
    ASSERT_TRUE(schrift.Laden(Logik::gDatenVerzeichnis + "font16.fnt"));
    anwendung->Aktualisiere();
    Anwendung::ZeichneFPS(schrift);
    std::vector<uint32_t> pixel(320 * 240);
    TBereich ziel;
    ziel.pixel = reinterpret_cast<uint8_t*>(pixel.data());
    ziel.breite = 320;
    ziel.hoehe = 240;
    ziel.pitch = 320 * 4;
    gScreen.kontext->LiesBildschirmInhalt(ziel);
    int innen = 0, aussen = 0;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x)
            if ((pixel[size_t(y) * 320 + x] & 0xFFFFFFu) != 0)
                (x >= 160 - 40 && x < 160 + 40 && y < 22 ? innen : aussen)++;
    EXPECT_GT(innen, 20);
    EXPECT_EQ(aussen, 0);
}

// A machine that draws a frame in 300 ms: the main loop's counter reads about 3.33, though the engine clock's
// step stays capped at 0.1 s (the counter once read that cap and never went below 10).
TEST_F(AnwendungTest, BildrateZeigtDieEchteRateUnterDerKappe)
{
    Starte();
    ASSERT_NE(gSchriftKlein, nullptr);
    const bool vorher = zeigefps.boolWert;
    zeigefps.SetBool(true);
    struct Fall
    {
        int64_t bild;
        const char* text;
        int64_t schritt;
    };
    const int64_t kappe = gZeitFrequenz / 10;
    for (const Fall fall :
         {Fall{3 * gZeitFrequenz / 10, "3.33", kappe}, Fall{gZeitFrequenz / 50, "50.00", gZeitFrequenz / 50}})
    {
        for (int i = 0; i < 3; ++i)
        {
            gSchriftKlein->textpuffer[0] = 0;
            gTestZaehler += fall.bild - Bild; // Runde adds one 60 Hz frame itself
            Runde();
        }
        EXPECT_STREQ(gSchriftKlein->textpuffer.get(), fall.text);
        EXPECT_NEAR(double(gGlobaleZeit.letzterSchritt.ticks), double(fall.schritt), 2.0);
    }
    zeigefps.SetBool(vorher);
}
}
