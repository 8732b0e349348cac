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

#include <X11/keysym.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Bild/Quarn_Bild.h"
#include "TestDatei.h"
#include "TestOrdner.h"

namespace SpielLauf
{
using namespace std::chrono_literals;

inline const std::string gExe = TELLWICK_EXE;

// A pause for the game to take in a key or fade in a page. The sanitizer build updates and draws several times
// slower, so a page comes later by as much; a fixed pause that suffices there would slow the plain build for no
// gain.
inline void Gemach(std::chrono::milliseconds dauer)
{
#if defined(__SANITIZE_ADDRESS__)
    dauer *= 3;
#endif
    std::this_thread::sleep_for(dauer);
}

// Starts the game (by default the built one) in its own folder (where its data links lie) with the user folder
// below XDG_DATA_HOME; stderr goes to a file.
inline pid_t StarteSpiel(const std::filesystem::path& daten, bool mitAnzeige, const std::string& exe = gExe)
{
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    const std::string ordner = std::filesystem::path(exe).parent_path().string();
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
    execl(exe.c_str(), exe.c_str(), static_cast<char*>(nullptr));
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

// A key held long enough for a frame of the game to see it down; a level's frames take longer than the menu's on
// a software renderer, and a key down and up within one frame is not seen.
inline void Tippe(Display* anzeige, KeySym taste, std::chrono::milliseconds halten = 150ms)
{
    const KeyCode code = XKeysymToKeycode(anzeige, taste);
    XTestFakeKeyEvent(anzeige, code, True, 0);
    XSync(anzeige, False);
    std::this_thread::sleep_for(halten);
    XTestFakeKeyEvent(anzeige, code, False, 0);
    XSync(anzeige, False);
    std::this_thread::sleep_for(150ms);
}

// The keys one after the other, as typed.
inline void Schreibe(Display* anzeige, std::initializer_list<KeySym> tasten)
{
    for (KeySym taste : tasten)
        Tippe(anzeige, taste);
}

// The left button pressed and held long enough for a frame to see it, then released, where the pointer is.
inline void DrueckeLinks(Display* anzeige)
{
    XTestFakeButtonEvent(anzeige, 1, True, 0);
    XSync(anzeige, False);
    std::this_thread::sleep_for(150ms);
    XTestFakeButtonEvent(anzeige, 1, False, 0);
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
    DrueckeLinks(anzeige);
}

// One start of the game: its folders with the configuration, and the X connection it is watched through.
struct Lauf
{
    TestOrdner daten;
    std::filesystem::path benutzer = daten.pfad / "Tellwick";
    Display* anzeige = XOpenDisplay(nullptr);
    pid_t pid = 0;
    int breite;
    // The executable started; a copy elsewhere plays with the data beside it.
    std::string exe = gExe;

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
        pid = StarteSpiel(daten.pfad, true, exe);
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

// The pointer joins the game with its first motion, above the menu where nothing takes it; then the main menu
// fades in. False when the pointer did not join within a minute.
inline bool WarteAufHauptmenu(const Lauf& lauf, Window fenster)
{
    Zeige(lauf.anzeige, fenster, 640, 10);
    if (!WarteAufLog(lauf, "Orvix: device \"Virtual core XTEST pointer\" connected", 60s))
        return false;
    std::this_thread::sleep_for(2500ms);
    return true;
}

// A 1280 x 720 window without vsync, with the developer console.
inline const char* const gEntwicklerKonfig = "<config>\n"
                                             "<var name=\"displaywidth\" wert=\"1280\" />\n"
                                             "<var name=\"displayheight\" wert=\"720\" />\n"
                                             "<var name=\"fullscreen\" wert=\"nein\" />\n"
                                             "<var name=\"vsync\" wert=\"nein\" />\n"
                                             "<var name=\"heldVorlanModus\" wert=\"ja\" />\n"
                                             "</config>\n";

// The console takes the keyboard, starts the story at its first level, and gives the keyboard back to the game
// after the level has had the time given to load. False when the level was not loaded within the limit.
inline bool StarteStoryMitKonsole(const Lauf& lauf, std::chrono::seconds frist, std::chrono::milliseconds laden,
                                  std::chrono::milliseconds halten)
{
    Tippe(lauf.anzeige, XK_F11);
    Gemach(1500ms);
    Schreibe(lauf.anzeige, {XK_s, XK_t, XK_o, XK_r, XK_y, XK_Return});
    if (!WarteAufLog(lauf, "story_00.lvl\"", frist))
        return false;
    Gemach(laden);
    Tippe(lauf.anzeige, XK_F11, halten);
    return true;
}

// Mean and spread of the brightness, the number of distinct colours (in steps of 8), and the pixels (0x00RRGGBB)
// of a picture; empty for a file that cannot be read.
struct Bildwerte
{
    double mittel = 0.0, streuung = 0.0;
    size_t farben = 0;
    std::vector<uint32_t> pixel;
};
inline Bildwerte Werte(const std::filesystem::path& datei)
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
            const uint32_t p = reinterpret_cast<const uint32_t*>(rgba.pixel + size_t(y) * rgba.pitch)[x] & 0xFFFFFFu;
            w.pixel.push_back(p);
            const double hell = 0.3 * ((p >> 16) & 0xFF) + 0.59 * ((p >> 8) & 0xFF) + 0.11 * (p & 0xFF);
            summe += hell;
            quadrate += hell * hell;
            gesehen[((p >> 19) & 0x1F) << 10 | ((p >> 11) & 0x1F) << 5 | ((p >> 3) & 0x1F)] = true;
        }
    const double n = double(std::max<size_t>(w.pixel.size(), 1));
    w.mittel = summe / n;
    w.streuung = std::sqrt(std::max(0.0, quadrate / n - w.mittel * w.mittel));
    for (bool b : gesehen)
        w.farben += b;
    return w;
}

// The game's own screenshot (F1, held a while) with that number, copied into the build folder under the name and
// measured; empty when the game did not write it within the wait.
inline Bildwerte VersucheFoto(const Lauf& lauf, int nummer, const std::string& name, std::chrono::seconds warten)
{
    Tippe(lauf.anzeige, XK_F1, 1500ms);
    char datei[32];
    std::snprintf(datei, sizeof datei, "screenshot%04d.png", nummer);
    const auto quelle = lauf.benutzer / "screenshots" / datei;
    const auto ende = std::chrono::steady_clock::now() + warten;
    while (!std::filesystem::exists(quelle) && std::chrono::steady_clock::now() < ende)
        std::this_thread::sleep_for(50ms);
    std::this_thread::sleep_for(200ms);
    if (!std::filesystem::exists(quelle))
        return {};
    const auto ziel = std::filesystem::path(TELLWICK_TESTBIN) / name;
    std::filesystem::copy_file(quelle, ziel, std::filesystem::copy_options::overwrite_existing);
    return Werte(ziel);
}

// The same, as a test failure with the log when the game did not write it.
inline Bildwerte Bildschirmfoto(const Lauf& lauf, int nummer, const std::string& name)
{
    Bildwerte b = VersucheFoto(lauf, nummer, name, 30s);
    if (b.pixel.empty())
        ADD_FAILURE() << "no screenshot" << nummer << "\n" << lauf.Log();
    return b;
}

// Screenshots until one meets the condition or the time is up; the last one taken. How long a load or a film takes
// depends on how busy the machine is and on the build (the sanitizer build is many times slower). A press the game
// did not take as a screenshot (it came in the frame that ended a long load, while the console still had the
// keyboard) costs one try, and the next press gets its number.
template <class Bedingung>
Bildwerte FotoBis(const Lauf& lauf, int& nummer, const std::string& name, Bedingung bedingung,
                  std::chrono::seconds frist)
{
    const auto ende = std::chrono::steady_clock::now() + frist;
    Bildwerte b;
    do
    {
        b = VersucheFoto(lauf, nummer, name, 15s);
        if (!b.pixel.empty())
            ++nummer;
        else if (std::chrono::steady_clock::now() >= ende)
            ADD_FAILURE() << "no screenshot" << nummer << "\n" << lauf.Log();
        if (bedingung(b))
            break;
        std::this_thread::sleep_for(1000ms);
    } while (std::chrono::steady_clock::now() < ende);
    return b;
}

// Screenshots in a row, as many as it takes for `sekunden` of the game's clock to pass; the last one. Each screenshot
// is a frame of its own, with a frame between two (the key's release), and a frame moves the game's clock by the time
// since the last one, but by a tenth of a second at most: from one screenshot to the next the clock moves a tenth of a
// second at least, however slowly a busy machine draws. A page that fades in over that time of the game's clock has
// finished in the last picture: the count bounds the wait, and what is judged is a finished picture, whatever the
// load. (A picture taken earlier may pass a test's measure half faded in, so none is judged before.)
inline Bildwerte FotoNachSpielzeit(const Lauf& lauf, int& nummer, const std::string& name, float sekunden)
{
    const int bilder = 1 + int(std::ceil(sekunden / 0.1f));
    Bildwerte b;
    for (int i = 0; i < bilder; ++i)
    {
        b = VersucheFoto(lauf, nummer, name, 30s);
        if (b.pixel.empty())
        {
            ADD_FAILURE() << "no screenshot" << nummer << "\n" << lauf.Log();
            break;
        }
        ++nummer;
    }
    return b;
}

// The HUD's bright score and money in the top left corner of a 1280 x 720 picture are drawn: the level runs
// without a film, and no page covers it. Neither a menu nor a film draws anything that bright there.
inline bool HudDa(const Bildwerte& b)
{
    if (b.pixel.size() != 1280u * 720u)
        return false;
    size_t hell = 0;
    for (int y = 0; y < 110; ++y)
        for (int x = 0; x < 200; ++x)
        {
            const uint32_t p = b.pixel[size_t(y) * 1280 + size_t(x)];
            hell += ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) > 612;
        }
    return hell > 300;
}

// Screenshots until `folge` pictures in a row show the HUD; the last one. A closing page fades out over its
// transition and is removed a little later, and only from then does the level take the player's keys; the HUD
// shows through the last part of the fade. Each screenshot is a frame of the game at least, and a frame advances
// the game's clock by at most a tenth of a second, so pictures in a row count frames, not wall time: the frames
// that pass while a key for the level would come too early.
inline Bildwerte FotosMitHud(const Lauf& lauf, int& nummer, const std::string& name, int folge,
                             std::chrono::seconds frist)
{
    int inFolge = 0;
    const Bildwerte b = FotoBis(
        lauf, nummer, name,
        [&inFolge, folge](const Bildwerte& bild) {
            inFolge = HudDa(bild) ? inFolge + 1 : 0;
            return inFolge >= folge;
        },
        frist);
    EXPECT_GE(inFolge, folge) << name << "\n" << lauf.Log();
    return b;
}

// The error lines of the log ('!' after the time stamp) that are not allowed; allowed are the tile scripts' lines
// (their script types are still being built) and the ones the caller names by their beginning.
inline std::vector<std::string> FehlerZeilen(const std::string& log, const std::vector<std::string>& auchErlaubt = {})
{
    std::vector<std::string> fehler;
    std::istringstream zeilen(log);
    for (std::string zeile; std::getline(zeilen, zeile);)
    {
        const size_t stelle = zeile.find("): ");
        if (stelle == std::string::npos || zeile.compare(stelle + 3, 1, "!") != 0)
            continue;
        const std::string text = zeile.substr(stelle + 3);
        bool erlaubt =
            text.rfind("!Angelscript-Fehler in Sektion tiles", 0) == 0 || text.rfind("!  Identifier '", 0) == 0;
        for (const std::string& anfang : auchErlaubt)
            erlaubt = erlaubt || text.rfind(anfang, 0) == 0;
        if (!erlaubt)
            fehler.push_back(text);
    }
    return fehler;
}
}
