// EinstiegTest.cpp -- the process entry writes its log and its configuration into the user folder.
#include <gtest/gtest.h>


#include "Einstieg.h"
#include "Quarn_Konsole.h"
#include "Quarn_KonsolenVariable.h"
#include "Quarn_System.h"
#include "TestDatei.h"
#include "TestOrdner.h"

namespace
{
TEST(Einstieg, LogUndKonfigImBenutzerordner)
{
    TestOrdner ordner;
    const auto vorher = gSystem.benutzerOrdner;
    gSystem.benutzerOrdner = ordner.pfad;
    std::ofstream(ordner.pfad / "spiel.cfg") << "<config><var name=\"zeigefps\" wert=\"ja\" /></config>";

    EXPECT_EQ(Spiel::Einstieg(), 0);
    gKonsole.BeendeLog();
    gSystem.benutzerOrdner = vorher;

    const std::string log = LiesTestDatei(ordner.pfad / "spiel.log");
    EXPECT_EQ(log.substr(21, 10), "Log-Start\n");
    const std::string konfig = LiesTestDatei(ordner.pfad / "spiel.cfg");
    EXPECT_EQ(konfig.rfind("<?xml version=\"1.0\" ?>\n<config>\n", 0), 0u);
    EXPECT_NE(konfig.find("    <var name=\"zeigefps\" wert=\"ja\" />\n"), std::string::npos);
    zeigefps.SetBool(false);
}
}
