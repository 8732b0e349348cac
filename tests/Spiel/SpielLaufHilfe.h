// SpielLaufHilfe.h -- the real executable started in folders of its own under the X server: its window found
// and closed, its exit awaited, its log and settings read, and XTEST input into its window.
#pragma once

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "TestDatei.h"
#include "TestOrdner.h"

namespace SpielLauf
{
using namespace std::chrono_literals;

inline const std::string gExe = TELLWICK_EXE;

// Starts the game in its own folder (where its data links lie) with the user folder below XDG_DATA_HOME;
// stderr goes to a file.
inline pid_t StarteSpiel(const std::filesystem::path& daten, bool mitAnzeige)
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
inline int Warte(pid_t pid, std::chrono::seconds frist)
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
inline Window FindeFenster(Display* anzeige, const char* titel)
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

inline void SchliesseFenster(Display* anzeige, Window fenster)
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

// Input as automation and remote desktops give it, through the X server's XTEST devices. Without a window
// manager the keyboard follows the pointer, so the pointer goes into the window first.
inline void Zeige(Display* anzeige, Window fenster, int x, int y)
{
    int rx = 0, ry = 0;
    Window kind = 0;
    XTranslateCoordinates(anzeige, fenster, DefaultRootWindow(anzeige), x, y, &rx, &ry, &kind);
    XTestFakeMotionEvent(anzeige, -1, rx, ry, 0);
    XSync(anzeige, False);
}

// A key held long enough for a frame of the game to see it down.
inline void Tippe(Display* anzeige, KeySym taste)
{
    const KeyCode code = XKeysymToKeycode(anzeige, taste);
    XTestFakeKeyEvent(anzeige, code, True, 0);
    XSync(anzeige, False);
    std::this_thread::sleep_for(150ms);
    XTestFakeKeyEvent(anzeige, code, False, 0);
    XSync(anzeige, False);
    std::this_thread::sleep_for(150ms);
}

// A click of the left button at a point of the window, the pointer moved there first.
inline void Klicke(Display* anzeige, Window fenster, int x, int y)
{
    Zeige(anzeige, fenster, x - 1, y);
    std::this_thread::sleep_for(100ms);
    Zeige(anzeige, fenster, x, y);
    std::this_thread::sleep_for(200ms);
    XTestFakeButtonEvent(anzeige, 1, True, 0);
    XSync(anzeige, False);
    std::this_thread::sleep_for(150ms);
    XTestFakeButtonEvent(anzeige, 1, False, 0);
    XSync(anzeige, False);
    std::this_thread::sleep_for(150ms);
}

// One start of the game: its folders with the configuration, and the X connection it is watched through.
struct Lauf
{
    TestOrdner daten;
    std::filesystem::path benutzer = daten.pfad / "Tellwick";
    Display* anzeige = XOpenDisplay(nullptr);
    pid_t pid = 0;
    int breite;

    // breite: the display width the configuration names, which the game writes back.
    explicit Lauf(const std::string& konfig, int breite = 320) : breite(breite)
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
        EXPECT_NE(konfig.find("<var name=\"displaywidth\" wert=\"" + std::to_string(breite) + "\" />"),
                  std::string::npos)
            << konfig;
        EXPECT_NE(konfig.find("<var name=\"fullscreen\" wert=\"nein\" />"), std::string::npos) << konfig;
    }
};

// Waits until the log holds the text; false when it did not appear within the time.
inline bool WarteAufLog(const Lauf& lauf, const std::string& text, std::chrono::seconds frist)
{
    const auto ende = std::chrono::steady_clock::now() + frist;
    while (lauf.Log().find(text) == std::string::npos)
    {
        if (std::chrono::steady_clock::now() >= ende)
            return false;
        std::this_thread::sleep_for(50ms);
    }
    return true;
}
}
