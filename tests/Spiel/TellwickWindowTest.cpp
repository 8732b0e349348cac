// TellwickWindowTest.cpp -- the real executable: it opens its window from the configuration, runs until the
// window is closed, exits 0 and writes its configuration; without a display it exits -1 and reports why.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "TestDatei.h"
#include "TestOrdner.h"

namespace
{
using namespace std::chrono_literals;

const std::string gExe = TELLWICK_EXE;

// Starts the game in its own folder (where its data links lie) with the user folder below XDG_DATA_HOME;
// stderr goes to a file.
pid_t StarteSpiel(const std::filesystem::path& daten, bool mitAnzeige)
{
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    const std::string ordner = std::filesystem::path(gExe).parent_path().string();
    if (chdir(ordner.c_str()) != 0)
        _exit(120);
    setenv("XDG_DATA_HOME", daten.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
    // Mesa's JIT keeps a few allocations to the end, which the leak checker of sanitizer builds would report.
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    if (!mitAnzeige)
        unsetenv("DISPLAY");
    if (!freopen((daten / "stderr.txt").c_str(), "w", stderr))
        _exit(121);
    execl(gExe.c_str(), gExe.c_str(), static_cast<char*>(nullptr));
    _exit(122);
}

// The exit code, or -1000 when the game had not ended within the time.
int Warte(pid_t pid, std::chrono::seconds frist)
{
    const auto ende = std::chrono::steady_clock::now() + frist;
    int status = 0;
    while (std::chrono::steady_clock::now() < ende)
    {
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1000 - WTERMSIG(status);
        std::this_thread::sleep_for(50ms);
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1000;
}

// The game's top-level window, found by its title.
Window FindeFenster(Display* anzeige, const char* titel)
{
    Window wurzel = 0, vater = 0, *kinder = nullptr;
    unsigned anzahl = 0;
    Window gefunden = 0;
    if (!XQueryTree(anzeige, DefaultRootWindow(anzeige), &wurzel, &vater, &kinder, &anzahl))
        return 0;
    for (unsigned i = 0; i < anzahl && !gefunden; ++i)
    {
        char* name = nullptr;
        if (XFetchName(anzeige, kinder[i], &name) && name)
        {
            if (std::string(name) == titel)
                gefunden = kinder[i];
            XFree(name);
        }
    }
    if (kinder)
        XFree(kinder);
    return gefunden;
}

void SchliesseFenster(Display* anzeige, Window fenster)
{
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = fenster;
    e.xclient.message_type = XInternAtom(anzeige, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = long(XInternAtom(anzeige, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(anzeige, fenster, False, NoEventMask, &e);
    XFlush(anzeige);
}

const char* const gKonfig = "<config>\n"
                            "<var name=\"displaywidth\" wert=\"320\" />\n"
                            "<var name=\"displayheight\" wert=\"240\" />\n"
                            "<var name=\"fullscreen\" wert=\"nein\" />\n"
                            "<var name=\"vsync\" wert=\"nein\" />\n"
                            "</config>\n";

// One start of the game: its folders with the configuration, and the X connection it is watched through.
struct Lauf
{
    TestOrdner daten;
    std::filesystem::path benutzer = daten.pfad / "Tellwick";
    Display* anzeige = XOpenDisplay(nullptr);
    pid_t pid = 0;

    explicit Lauf(const std::string& konfig)
    {
        std::filesystem::create_directories(benutzer);
        SchreibeTestDatei(benutzer / "spiel.cfg", konfig);
    }
    ~Lauf() { Trenne(); }
    void Trenne()
    {
        if (anzeige)
            XCloseDisplay(anzeige);
        anzeige = nullptr;
    }
    std::string Log() const { return LiesTestDatei(benutzer / "spiel.log"); }

    // Starts the game and waits until its main loop runs; its window, or 0.
    Window Starte()
    {
        if (!anzeige)
            return 0;
        pid = StarteSpiel(daten.pfad, true);
        Window fenster = 0;
        const auto ende = std::chrono::steady_clock::now() + 120s;
        while (pid > 0 && std::chrono::steady_clock::now() < ende)
        {
            if (!fenster)
                fenster = FindeFenster(anzeige, "Tellwick");
            if (fenster && Log().find("Loading game graphics") != std::string::npos)
                return fenster;
            std::this_thread::sleep_for(50ms);
        }
        return 0;
    }

    // The game ended with 0 and its shutdown ran: its lines are in the log, and the settings were written
    // back whole (variables the file did not name are in it now, the named ones kept).
    void PruefeGeordnetesEnde(std::chrono::seconds frist)
    {
        ASSERT_EQ(Warte(pid, frist), 0) << Log() << LiesTestDatei(daten.pfad / "stderr.txt");
        const std::string log = Log();
        EXPECT_NE(log.find("): Shutting down font collection\n"), std::string::npos) << log;
        EXPECT_EQ(log.find("Exception thrown"), std::string::npos) << log;
        const std::string konfig = LiesTestDatei(benutzer / "spiel.cfg");
        EXPECT_NE(konfig.find("<var name=\"zeigeHUD\" wert=\"ja\" />"), std::string::npos) << konfig;
        EXPECT_NE(konfig.find("<var name=\"displaywidth\" wert=\"320\" />"), std::string::npos) << konfig;
        EXPECT_NE(konfig.find("<var name=\"fullscreen\" wert=\"nein\" />"), std::string::npos) << konfig;
    }
};

TEST(Tellwick, LaeuftBisDasFensterGeschlossenWird)
{
    Lauf lauf(gKonfig);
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
        Lauf lauf(gKonfig);
        ASSERT_NE(lauf.Starte(), 0u) << lauf.Log();
        lauf.Trenne();
        kill(lauf.pid, signal);
        lauf.PruefeGeordnetesEnde(120s);
    }
}

TEST(Tellwick, KonsoleImEntwicklermodusUndQuit)
{
    std::string konfig = gKonfig;
    konfig.insert(konfig.find("</config>"), "<var name=\"heldVorlanModus\" wert=\"ja\" />\n");
    Lauf lauf(konfig);
    const Window fenster = lauf.Starte();
    ASSERT_NE(fenster, 0u) << lauf.Log();

    // Typed as automation and remote desktops do, through the X server's XTEST devices; without a window
    // manager the keyboard follows the pointer, so the pointer goes into the window first.
    Display* anzeige = lauf.anzeige;
    int x = 0, y = 0;
    Window kind = 0;
    XTranslateCoordinates(anzeige, fenster, DefaultRootWindow(anzeige), 10, 10, &x, &y, &kind);
    XTestFakeMotionEvent(anzeige, -1, x, y, 0);
    XSync(anzeige, False);
    // A frame takes every queued event at once: F11 must be taken in an earlier frame than the typing, so
    // the typing waits until the game is seen reading input (the pointer joins with its first motion).
    const auto ende = std::chrono::steady_clock::now() + 60s;
    while (lauf.Log().find("Orvix: device \"Virtual core XTEST pointer\" connected") == std::string::npos &&
           std::chrono::steady_clock::now() < ende)
        std::this_thread::sleep_for(50ms);
    auto tippe = [&](KeySym taste) {
        const KeyCode code = XKeysymToKeycode(anzeige, taste);
        XTestFakeKeyEvent(anzeige, code, True, 0);
        XSync(anzeige, False);
        std::this_thread::sleep_for(60ms);
        XTestFakeKeyEvent(anzeige, code, False, 0);
        XSync(anzeige, False);
        std::this_thread::sleep_for(60ms);
    };
    tippe(XK_F11);
    std::this_thread::sleep_for(1500ms);
    for (KeySym taste : {XK_q, XK_u, XK_i, XK_t, XK_Return})
        tippe(taste);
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
    SchreibeTestDatei(benutzer / "spiel.cfg", gKonfig);
    const pid_t pid = StarteSpiel(daten.pfad, false);
    ASSERT_GT(pid, 0);
    EXPECT_EQ(Warte(pid, 120s), 255);
    EXPECT_NE(LiesTestDatei(daten.pfad / "stderr.txt")
                  .find("Spiel::Anwendung::Anwendung(): Screen initialisation failed.\n"),
              std::string::npos);
    EXPECT_EQ(LiesTestDatei(benutzer / "spiel.cfg"), gKonfig);
}
}
