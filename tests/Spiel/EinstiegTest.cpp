// EinstiegTest.cpp -- the process entry without a display: the screen cannot open, the exception is logged
// and reported, the result is -1 and the configuration stays as it was.
#include <gtest/gtest.h>

#include <cstdlib>

#include "Einstieg.h"
#include "Quarn_Konsole.h"
#include "Quarn_System.h"
#include "TestDatei.h"
#include "TestOrdner.h"

namespace
{
TEST(Einstieg, OhneBildschirmEndetMitFehlerUndLaesstDieKonfiguration)
{
    // No X server to talk to: the window library cannot start.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    TestOrdner ordner;
    const auto vorher = gSystem.benutzerOrdner;
    gSystem.benutzerOrdner = ordner.pfad;
    const std::string konfig = "<config><var name=\"displaywidth\" wert=\"breit\" /></config>";
    SchreibeTestDatei(ordner.pfad / "spiel.cfg", konfig);

    testing::internal::CaptureStderr();
    const int ergebnis = Spiel::Einstieg();
    const std::string fehler = testing::internal::GetCapturedStderr();
    gKonsole.BeendeLog();
    gSystem.benutzerOrdner = vorher;

    EXPECT_EQ(ergebnis, -1);
    EXPECT_EQ(LiesTestDatei(ordner.pfad / "spiel.cfg"), konfig);
    const std::string bericht = "Source/Spiel/Anwendung.cpp (";
    const std::string ende = ") - Spiel::Anwendung::Anwendung(): Screen initialisation failed.";
    EXPECT_EQ(fehler.rfind(bericht, 0), 0u) << fehler;
    EXPECT_NE(fehler.find(ende + "\n"), std::string::npos) << fehler;
    const std::string log = LiesTestDatei(ordner.pfad / "spiel.log");
    EXPECT_EQ(log.substr(21, 10), "Log-Start\n");
    EXPECT_NE(log.find("): Creating game\n"), std::string::npos);
    EXPECT_NE(log.find("): Exception thrown: " + bericht), std::string::npos) << log;
    EXPECT_EQ(log.find("Creating Input"), std::string::npos);
}
}
