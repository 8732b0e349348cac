// ScreenTest.cpp -- display modes, opening, display changes, window events and the display commands,
// over a window library that only pretends.
#include "GrafikTestHilfe.h"

#include "Grafik/Quarn_Screen3D.h"
#include "Kern/Quarn_System.h"
#include "Konsole/Quarn_KonsolenVariable.h"

namespace
{
// Stands in for the window library: it answers from plain fields the tests set beforehand and
// notes the calls that change something in aufrufe, so their order can be compared. Apart from
// SetGroesse it sends no events of its own; tests send them through ereignisse, as the library
// would.
struct NullFenster : Quarn_FensterSystem
{
    bool laeuft = false, hatMonitor = true, fensterDa = false, aufMonitor = false;
    Quarn_MonitorModus aktuell{1920, 1080, 8, 8, 8, 60};
    // The list holds 1280x720 at two refresh rates and two modes with 5/6/5 colour bits, so
    // filtering by depth and choosing by rate both have something to decide.
    std::vector<Quarn_MonitorModus> modi{{800, 600, 8, 8, 8, 60},   {1024, 768, 5, 6, 5, 60},
                                         {1280, 720, 8, 8, 8, 60},  {1280, 720, 8, 8, 8, 75},
                                         {1920, 1080, 8, 8, 8, 60}, {1920, 1080, 5, 6, 5, 60}};
    Quarn_FensterWunsch wunsch;
    // Set once a window has been created. Before that it is null, so tests may use it only after a
    // successful Init.
    Quarn_FensterEreignisse* ereignisse = nullptr;
    int breite = 0, hoehe = 0;
    std::vector<std::string> aufrufe;
    // Not owned: it points to the device handed out by ErzeugeGeraet and may be used only while
    // the screen that received it keeps that device alive.
    Quarn_NullGeraet* geraet = nullptr;
    int starts = 0, pumpen = 0;

    bool Starte() override
    {
        ++starts;
        return laeuft = true;
    }
    void Beende() override
    {
        laeuft = false;
        aufrufe.push_back("Beende");
    }
    // Adds 1 while the library runs and 0 otherwise, so polling before Starte or after Beende does
    // not count.
    void PumpeEreignisse() override { pumpen += laeuft; }
    bool HatMonitor() override { return hatMonitor; }
    bool AktuellerModus(Quarn_MonitorModus& m) override
    {
        // The mode is filled in even without a monitor; only the result tells whether it means
        // anything.
        m = aktuell;
        return hatMonitor;
    }
    std::vector<Quarn_MonitorModus> Modi() override { return hatMonitor ? modi : std::vector<Quarn_MonitorModus>{}; }
    bool ErzeugeFenster(const Quarn_FensterWunsch& w, Quarn_FensterEreignisse* e) override
    {
        // Stored before the size check, so a refused request can still be inspected.
        wunsch = w;
        // An empty size is refused. LeererVollbildModusScheitert depends on this to make Init
        // fail.
        if (w.breite <= 0 || w.hoehe <= 0)
            return false;
        ereignisse = e;
        breite = w.breite;
        hoehe = w.hoehe;
        // Full screen takes hold only when there is a monitor to put the window on.
        aufMonitor = w.vollbild && hatMonitor;
        return fensterDa = true;
    }
    void ZerstoereFenster() override
    {
        fensterDa = false;
        aufrufe.push_back("Zerstoere");
    }
    bool AufMonitor() override { return aufMonitor; }
    void SetPosition(int x, int y) override
    {
        aufrufe.push_back("Position " + std::to_string(x) + "," + std::to_string(y));
    }
    void SetMonitor(bool v, int b, int h, int f) override
    {
        // Produces entries such as "Vollbild 1280x720@0", where 0 is the refresh rate of a mode
        // that names none.
        aufrufe.push_back(std::string(v ? "Vollbild " : "Fenster ") + std::to_string(b) + "x" + std::to_string(h) +
                          "@" + std::to_string(f));
        aufMonitor = v;
        breite = b;
        hoehe = h;
    }
    void GetGroesse(int& b, int& h) override
    {
        b = breite;
        h = hoehe;
    }
    void SetGroesse(int b, int h) override
    {
        aufrufe.push_back("Groesse " + std::to_string(b) + "x" + std::to_string(h));
        // The new size is stored before the event goes out, so a handler that asks GetGroesse from
        // inside the change already gets it.
        breite = b;
        hoehe = h;
        // The window library reports the new size from inside the change.
        if (ereignisse)
            ereignisse->FensterGroesse(b, h);
    }
    void SetMauszeiger(unsigned char m) override { aufrufe.push_back("Zeiger " + std::to_string(m)); }
    void GibMauszeigerFrei() override { aufrufe.push_back("ZeigerFrei"); }
    // Its own address serves as the native handle, which lets a test recognise it in
    // screen->nativesFenster.
    void* NativesFenster() override { return this; }
    std::unique_ptr<Quarn_GrafikGeraet> ErzeugeGeraet(const GeraetModus&) override
    {
        // The raw pointer is taken before ownership moves to the caller, so tests can read the
        // calls recorded by the device.
        auto g = std::make_unique<Quarn_NullGeraet>();
        geraet = g.get();
        return g;
    }
};

class ScreenTest : public NullKontextTest
{
protected:
    // Declared before screen and therefore destroyed after it: the screen holds a pointer to this
    // window system.
    NullFenster fenster;
    std::unique_ptr<Quarn_Screen3D> screen;
    int signale = 0;

    void SetUp() override
    {
        // The base fixture comes first. The window system must be set before a test calls Init,
        // and the signal is connected here so that signale counts from the start.
        NullKontextTest::SetUp();
        screen = std::make_unique<Quarn_Screen3D>();
        screen->SetFensterSystem(&fenster);
        screen->darstellungGeaendert.connect([this] { ++signale; });
        // This flag is global and outlives a test, so a close request from an earlier one must not
        // leak into the next.
        gSystem.beenden = false;
    }
    void TearDown() override
    {
        // The screen closes while the window system and everything from the base fixture still
        // exist; the reverse order would pull them away from under it.
        screen.reset();
        NullKontextTest::TearDown();
    }
    // Returns 0 as long as no device has been created, so it can be called after a failed Init
    // too.
    size_t Resets() const { return fenster.geraet ? fenster.geraet->Anzahl(Op::Zuruecksetzen) : 0; }
};
} // namespace

TEST_F(ScreenTest, NaechsterModus)
{
    using M = Quarn_Darstellungsmodus;
    // A rate of 0 means no preference and stays 0 in the result, although the list offers 60 and
    // 75.
    EXPECT_EQ((M{1280, 720, 0, 0}), screen->FindeNaechstenModus({1280, 720, 0, 0}));
    fenster.modi = {{1280, 720, 8, 8, 8, 60}, {1280, 720, 8, 8, 8, 75}};
    EXPECT_EQ((M{1280, 720, 0, 60}), screen->FindeNaechstenModus({1280, 720, 0, 60}));
    // 75 is 1 away from 74, while 60 is 14 away.
    EXPECT_EQ((M{1280, 720, 0, 75}), screen->FindeNaechstenModus({1280, 720, 0, 74}));
    // Nothing at least as near as the empty mode: the empty mode.
    EXPECT_EQ((M{0, 0, 0, 0}), screen->FindeNaechstenModus({200, 100, 0, 0}));
}

TEST_F(ScreenTest, ModusListeFiltertBreiteUndFarbtiefe)
{
    // The first argument is the colour depth class, the second the least width. 800x600 falls out
    // by width, the two 5/6/5 modes by depth. 1280x720 stays twice, because its two refresh rates
    // count as separate modes.
    const auto liste = screen->GetBildschirmModi(0, 1000);
    ASSERT_EQ(3u, liste.size());
    for (const auto& m : liste)
    {
        EXPECT_GE(m.breite, 1000);
        EXPECT_EQ(0, m.farbtiefe);
    }
    // Class 1 selects the 5/6/5 modes, here 1024x768 and 1920x1080, with no limit on the width.
    const auto bit16 = screen->GetBildschirmModi(1, 0);
    ASSERT_EQ(2u, bit16.size());
    EXPECT_EQ(1024, bit16[0].breite);
    EXPECT_EQ(1, bit16[0].farbtiefe);
    fenster.hatMonitor = false;
    EXPECT_TRUE(screen->GetBildschirmModi(0, 0).empty());
    EXPECT_EQ(1u, Zeilen("!No monitor found. What the heck is going on here?"));
}

TEST_F(ScreenTest, InitMitDesktopGroesse)
{
    // A size of 0x0 asks for the desktop's own, which the fake reports as 1920x1080. In these
    // tests 3 requests full screen and 2 a window.
    ASSERT_TRUE(screen->Init("Tellwick", {0, 0, 0, 0}, 3 | Quarn_Screen3D::FLAG_VSYNC));
    EXPECT_EQ(1920, fenster.wunsch.breite);
    EXPECT_EQ(1080, fenster.wunsch.hoehe);
    EXPECT_TRUE(fenster.wunsch.vollbild);
    EXPECT_EQ("Tellwick", fenster.wunsch.titel);
    EXPECT_TRUE(screen->vollbildAktiv);
    // Init also writes the outcome back to the console variable, so the setting matches what was
    // really opened.
    EXPECT_TRUE(fullscreen.boolWert);
    ASSERT_TRUE(screen->kontext);
    EXPECT_EQ(1920, screen->kontext->zielBreite);
    EXPECT_EQ(&fenster, screen->nativesFenster);
    // The frame pump polls the window library.
    gSystem.EreignisPumpe();
    EXPECT_EQ(1, fenster.pumpen);
    screen->Schliessen();
    EXPECT_FALSE(screen->initialisiert);
    EXPECT_EQ(nullptr, screen->kontext);
    // The order matters: the mouse pointer is released and the window destroyed before the library
    // itself is shut down.
    EXPECT_EQ((std::vector<std::string>{"ZeigerFrei", "Zerstoere", "Beende"}), fenster.aufrufe);
}

TEST_F(ScreenTest, SechzehnBitDesktopImFenster)
{
    // A 5/6/5 desktop must give colour depth class 1 and a 16-bit window request, although the
    // mode passed to Init says 0.
    fenster.aktuell = {1366, 768, 5, 6, 5, 60};
    ASSERT_TRUE(screen->Init("t", {0, 0, 0, 0}, 2));
    EXPECT_EQ(1, screen->modus.farbtiefe);
    EXPECT_TRUE(fenster.wunsch.bit16);
    EXPECT_FALSE(fenster.wunsch.vollbild);
    EXPECT_FALSE(fullscreen.boolWert);
}

TEST_F(ScreenTest, OhneMonitorImFenster1600x900)
{
    fenster.hatMonitor = false;
    // Full screen is requested, but without a monitor Init must fall back to a window of a fixed
    // size instead of failing.
    ASSERT_TRUE(screen->Init("t", {0, 0, 0, 0}, 3));
    EXPECT_EQ(1600, fenster.wunsch.breite);
    EXPECT_EQ(900, fenster.wunsch.hoehe);
    EXPECT_FALSE(fenster.wunsch.vollbild);
    EXPECT_EQ(1u, Zeilen("!No monitor found. What the heck is going on here? Starting up windowed."));
}

// Sizes from the settings file no mode of the monitor comes near would stop every start (the window system
// refuses the window or ends the process): the desktop's size stands in, with a line naming the values. Sizes
// the monitor can hold are left alone.
TEST_F(ScreenTest, AbsurdeGroessenAusDenEinstellungenNehmenDenDesktop)
{
    // Rows of requested size, full screen or not, and the size the window must get. 1921x720 is a
    // single pixel wider than the largest mode, and 640x2000 fails by its height alone. 1200x700
    // is no listed mode but lies close to 1280x720, so it stays as it is.
    const struct
    {
        const char* breite;
        const char* hoehe;
        bool vollbild;
        int erwartetB, erwartetH;
    } faelle[] = {
        {"100000", "100000", false, 1920, 1080}, {"-1280", "2147483647", false, 1920, 1080},
        {"-1280", "720", false, 1920, 1080},     {"1280", "2147483647", false, 1920, 1080},
        {"1921", "720", false, 1920, 1080},      {"100000", "100000", true, 1920, 1080},
        {"1920", "1080", false, 1920, 1080},     {"1200", "700", false, 1200, 700},
        {"640", "2000", false, 1920, 1080},
    };
    for (const auto& f : faelle)
    {
        SCOPED_TRACE(std::string(f.breite) + "x" + f.hoehe + (f.vollbild ? " full screen" : " window"));
        // As they reach the screen through the variables, past what the settings reader would take.
        displaywidth.SetInt(std::atoi(f.breite));
        displayheight.SetInt(std::atoi(f.hoehe));
        // A fresh log and a fresh screen for each row, so the count of the message below belongs
        // to this row alone.
        LogMitschnitt log;
        Quarn_Screen3D s;
        s.SetFensterSystem(&fenster);
        ASSERT_TRUE(s.Init("t", {displaywidth.intWert, displayheight.intWert, 0, 0}, f.vollbild ? 3 : 2));
        EXPECT_EQ(f.erwartetB, fenster.wunsch.breite);
        EXPECT_EQ(f.erwartetH, fenster.wunsch.hoehe);
        EXPECT_EQ(f.vollbild, fenster.wunsch.vollbild);
        // Only a row whose size changes may log the replacement. 1920x1080 equals the desktop and
        // must stay silent.
        const bool ersetzt = f.erwartetB != std::atoi(f.breite) || f.erwartetH != std::atoi(f.hoehe);
        EXPECT_EQ(ersetzt ? 1u : 0u,
                  Zaehle(log, "?Quarn_Screen3D::Init(...): Darstellung " + std::to_string(displaywidth.intWert) + "x" +
                                  std::to_string(displayheight.intWert) +
                                  " passt zu keinem Modus des Monitors, nehme die des Desktops."))
            << ::testing::PrintToString(log.zeilen);
        s.Schliessen();
    }
    // The variables are global; without this the last row's 640x2000 would remain for later tests.
    displaywidth.SetInt(0);
    displayheight.SetInt(0);
}

TEST_F(ScreenTest, LeererVollbildModusScheitert)
{
    // With only 1920x1080 on offer, 300x200 is nearer to the empty mode: 300 and 200 away against
    // 1620 and 880. Full screen therefore asks for a 0x0 window, which NullFenster refuses.
    fenster.modi = {{1920, 1080, 8, 8, 8, 60}};
    EXPECT_FALSE(screen->Init("t", {300, 200, 0, 0}, 3));
    EXPECT_EQ(1u, Zeilen("!Quarn_Screen3D::Init(...): Couldn't create window."));
    EXPECT_EQ(1u, Fehler("Failed to create window"));
    EXPECT_EQ(nullptr, screen->kontext);
}

TEST_F(ScreenTest, AltEnterZweimalZurueckInsFenster)
{
    ASSERT_TRUE(screen->Init("t", {1280, 720, 0, 0}, 2 | Quarn_Screen3D::FLAG_VSYNC));
    // Keeps the mode and flips only full screen. Each change must cost exactly one device reset
    // and raise the signal once.
    screen->AendereDarstellung(screen->modus, !screen->vollbildAktiv, true);
    EXPECT_TRUE(screen->vollbildAktiv);
    EXPECT_EQ(1u, Resets());
    EXPECT_EQ(1, signale);
    screen->AendereDarstellung(screen->modus, !screen->vollbildAktiv, true);
    EXPECT_FALSE(screen->vollbildAktiv);
    EXPECT_EQ(2u, Resets());
    EXPECT_EQ(2, signale);
    // Both directions go through SetMonitor alone. A "Groesse" entry here would mean a second size
    // change, and with it a size event.
    EXPECT_EQ((std::vector<std::string>{"Vollbild 1280x720@0", "Fenster 1280x720@0"}), fenster.aufrufe);
    EXPECT_EQ(1280, displaywidth.intWert);
    EXPECT_FALSE(fullscreen.boolWert);
    EXPECT_TRUE(vsync.boolWert);
    const auto r = fenster.geraet->Alle(Op::Zuruecksetzen);
    EXPECT_EQ(1u, r[0].d); // full screen
    EXPECT_EQ(0u, r[1].d);
}

TEST_F(ScreenTest, FensterGroesseVonHandSetztZurueck)
{
    ASSERT_TRUE(screen->Init("t", {1280, 720, 0, 0}, 2));
    // Plays a user dragging the window border. The device, the context, the variables and the
    // signal must all follow the new size.
    fenster.ereignisse->FensterGroesse(1000, 500);
    EXPECT_EQ(1u, Resets());
    EXPECT_EQ(1000u, fenster.geraet->Alle(Op::Zuruecksetzen)[0].a);
    EXPECT_EQ(1000, screen->kontext->zielBreite);
    EXPECT_EQ(500, displayheight.intWert);
    EXPECT_EQ(1, signale);
    // A size change made by the screen reports its size from inside the change: ignored, one reset.
    screen->AendereDarstellung({900, 400, 0, 0}, false, false);
    EXPECT_EQ(2u, Resets());
    EXPECT_EQ(2, signale);
    EXPECT_EQ(0u, fenster.geraet->Alle(Op::Zuruecksetzen)[1].e); // without vsync
    // A width of 0 is no usable size and must be ignored. The count of 2 at the end covers this
    // event and the late one after it.
    fenster.ereignisse->FensterGroesse(0, 300);
    // The size arriving after the change (as X11 sends it) is the mode's already.
    fenster.ereignisse->FensterGroesse(900, 400);
    EXPECT_EQ(2u, Resets());
}

TEST_F(ScreenTest, LeererModusWirdVerweigert)
{
    ASSERT_TRUE(screen->Init("t", {1280, 720, 0, 0}, 2));
    // Without any modes the search for full screen yields the empty mode. The change has to be
    // given up before the window, the device or the stored mode is touched.
    fenster.modi.clear();
    screen->AendereDarstellung({1280, 720, 0, 0}, true, true);
    EXPECT_EQ(0u, Resets());
    EXPECT_EQ(0, signale);
    EXPECT_FALSE(screen->vollbildAktiv);
    EXPECT_EQ(1280, screen->modus.breite);
}

TEST_F(ScreenTest, FokusMinimierenUndSchliessen)
{
    ASSERT_TRUE(screen->Init("t", {640, 480, 0, 0}, 2));
    std::vector<bool> fokus;
    screen->eingabeFokus = [&fokus](bool f) { fokus.push_back(f); };
    std::vector<int> praesenz;
    // The handler refers to the local vector while gSystem outlives the test, so the connection
    // has to be cut before the vector goes away.
    auto verbindung = gSystem.praesenzSignal.connect([&praesenz](Quarn_System::Praesenz p) { praesenz.push_back(p); });
    fenster.ereignisse->FensterFokus(false);
    EXPECT_EQ(Quarn_System::OhneFokus, gSystem.praesenz);
    fenster.ereignisse->FensterMinimiert(true);
    EXPECT_EQ(Quarn_System::Minimiert, gSystem.praesenz);
    // Restoring the window does not bring the focus back, so the presence returns to OhneFokus.
    // Only the focus event after it leads to Vorne.
    fenster.ereignisse->FensterMinimiert(false);
    EXPECT_EQ(Quarn_System::OhneFokus, gSystem.praesenz);
    fenster.ereignisse->FensterFokus(true);
    EXPECT_EQ(Quarn_System::Vorne, gSystem.praesenz);
    EXPECT_EQ((std::vector<int>{1, 2, 1, 0}), praesenz);
    // One entry for each of the four events. Restoring already passes true here, although the
    // presence is still OhneFokus at that moment.
    EXPECT_EQ((std::vector<bool>{false, false, true, true}), fokus);
    verbindung.disconnect();
    fenster.ereignisse->FensterSchliessen();
    EXPECT_TRUE(gSystem.beenden);
    gSystem.beenden = false;
}

TEST_F(ScreenTest, MauszeigerNurWennOffen)
{
    // Before Init the call must not reach the window system, so nothing is recorded.
    screen->SetMauszeigerModus(0);
    EXPECT_TRUE(fenster.aufrufe.empty());
    ASSERT_TRUE(screen->Init("t", {640, 480, 0, 0}, 2));
    screen->SetMauszeigerModus(3);
    EXPECT_EQ("Zeiger 3", fenster.aufrufe.back());
}

TEST(ScreenBefehle, ReinitvideoUndVideoram)
{
    // The commands work on the global screen.
    NullFenster fenster;
    LogMitschnitt log;
    // The global screen gets a local window system, so it must be closed and detached again before
    // the test ends.
    gScreen.SetFensterSystem(&fenster);
    ASSERT_TRUE(gScreen.Init("t", {640, 480, 0, 0}, 2));
    // Setting the variables changes nothing yet; reinitvideo reads them and applies the new size.
    displaywidth.SetInt(800);
    displayheight.SetInt(600);
    fullscreen.SetBool(false);
    gKonsole.FuehreAus("reinitvideo");
    EXPECT_EQ(1u, Zaehle(log, "Darstellung wird geändert auf 800x600, Fenster."));
    EXPECT_EQ(800, gScreen.modus.breite);
    EXPECT_EQ(1u, fenster.geraet->Anzahl(Quarn_NullGeraet::Op::Zuruecksetzen));
    gKonsole.FuehreAus("videoram");
    EXPECT_EQ(1u, Zaehle(log, "Insgesamt 2 Resourcen mit einer Gesamtgröße von schätzungsweise 0 kb."));
    // Pretends the window belongs to someone else, in which case the command must refuse. The flag
    // is restored before closing, so that Schliessen again sees the window as the screen's own.
    gScreen.eigenesFenster = false;
    gKonsole.FuehreAus("reinitvideo");
    EXPECT_EQ(1u, Zaehle(log, "Geht nicht, ist kein selbsterstelltes Fenster."));
    gScreen.eigenesFenster = true;
    gScreen.Schliessen();
    // Removes the pointer to the local window system, which would otherwise dangle in the global
    // screen.
    gScreen.SetFensterSystem(nullptr);
}
