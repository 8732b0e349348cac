// EinstiegTest.cpp -- the process entry without a display: the screen cannot open, the exception is logged
// and reported, the result is -1 and the configuration stays as it was.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "Einstieg.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Kern/Quarn_Probelauf.h"
#include "Kern/Quarn_System.h"
#include "Konsole/Quarn_Konsole.h"
#include "Konsole/Quarn_KonsolenBefehl.h"
#include "KonsolenVariablenSicherung.h"
#include "Skript/SkriptVerwaltung.h"
#include "TestDatei.h"
#include "TestOrdner.h"

namespace
{
// Takes an environment variable away while it lives.
class OhneUmgebung
{
public:
    explicit OhneUmgebung(const char* name) : name(name)
    {
        if (const char* wert = std::getenv(name))
            vorher = wert;
        unsetenv(name);
    }
    ~OhneUmgebung()
    {
        if (vorher)
            setenv(name, vorher->c_str(), 1);
    }

private:
    const char* name;
    std::optional<std::string> vorher;
};

// A start without any display to talk to, in a user folder of its own; the console's variables and the user folder
// are as before once it is gone.
struct OhneBildschirm
{
    const OhneUmgebung ohneX{"DISPLAY"};
    const OhneUmgebung ohneWayland{"WAYLAND_DISPLAY"};
    const KonsolenVariablenSicherung variablen;
    TestOrdner ordner;
    const std::filesystem::path vorher = gSystem.benutzerOrdner;

    OhneBildschirm() { gSystem.benutzerOrdner = ordner.pfad; }
    ~OhneBildschirm() { gSystem.benutzerOrdner = vorher; }
    // The entry, its error output, and the log closed so that it can be read.
    int Starte(std::string* fehler = nullptr)
    {
        testing::internal::CaptureStderr();
        const int ergebnis = Spiel::Einstieg();
        const std::string ausgabe = testing::internal::GetCapturedStderr();
        if (fehler)
            *fehler = ausgabe;
        gKonsole.BeendeLog();
        return ergebnis;
    }
};

TEST(Einstieg, OhneBildschirmEndetMitFehlerUndLaesstDieKonfiguration)
{
    // No X server to talk to: the window library cannot start. The failed start turns full screen off;
    // the tests after this one in the same process see the variables as before.
    OhneBildschirm start;
    const std::filesystem::path& ordner = start.ordner.pfad;
    const std::string konfig = "<config><var name=\"displaywidth\" wert=\"breit\" /></config>";
    SchreibeTestDatei(ordner / "spiel.cfg", konfig);

    std::string fehler;
    const int ergebnis = start.Starte(&fehler);

    EXPECT_EQ(ergebnis, -1);
    // The entry made the start-up registrations before it failed.
    EXPECT_EQ(Quarn_KonsolenBefehl::Register().count("listprofil"), 1u);
    EXPECT_EQ(LiesTestDatei(ordner / "spiel.cfg"), konfig);
    const std::string bericht = "Source/Spiel/Anwendung.cpp (";
    const std::string ende = ") - Spiel::Anwendung::Anwendung(): Screen initialisation failed.";
    EXPECT_EQ(fehler.rfind(bericht, 0), 0u) << fehler;
    EXPECT_NE(fehler.find(ende + "\n"), std::string::npos) << fehler;
    const std::string log = LiesTestDatei(ordner / "spiel.log");
    EXPECT_EQ(log.substr(21, 10), "Log-Start\n");
    EXPECT_NE(log.find("): Creating game\n"), std::string::npos);
    EXPECT_NE(log.find("): Exception thrown: " + bericht), std::string::npos) << log;
    EXPECT_EQ(log.find("Creating Input"), std::string::npos);
}

// Level and save-game scripts are built in a throwaway copy first: the entry plugs that in, so the game's script
// manager refuses a text the engine's compiler would end the process on instead of ending with it.
TEST(Einstieg, StecktDenProbelaufFuerSkripteEin)
{
    OhneBildschirm start;
    // The test program plugged the platform's in at its start; the game must do it itself.
    SetProbelauf(nullptr);
    EXPECT_EQ(start.Starte(), -1);

    ASSERT_TRUE(ProbelaufEingesteckt());
    const bool eigeneEngine = !Logik::SkriptVerwaltung::GetEngine();
    if (eigeneEngine)
        Logik::SkriptVerwaltung::Init();
    Logik::SkriptVerwaltung::ErzeugeModul("probe");
    EXPECT_THROW(Logik::SkriptVerwaltung::Kompiliere("probe", "void f() { int x = null * null; }"), Quarn_Ausnahme);
    EXPECT_GE(Logik::SkriptVerwaltung::Kompiliere("probe", "int f() { return 1 | 2; }"), 0);
    Logik::SkriptVerwaltung::VernichteModul("probe");
    if (eigeneEngine)
        Logik::SkriptVerwaltung::Schluss();
}
}
