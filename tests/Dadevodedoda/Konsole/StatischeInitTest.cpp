// StatischeInitTest.cpp -- registrations made by static initialisers of other translation units survive.
#include <gtest/gtest.h>

#include "Kern/TZeit.h"
#include "Konsole/Quarn_KonsolenBefehl.h"
#include "Konsole/Quarn_KonsolenVariable.h"

// Both are defined in another translation unit. C++ leaves the order of initialisation between
// units open, so the registers must already work for whichever variable or command comes first.
extern Quarn_KonsolenVariable test_statisch;
extern const TZeit gStatischeSekunde;

TEST(StatischeInitialisierung, RegistrierungenAusAnderenUebersetzungseinheiten)
{
    EXPECT_EQ(Quarn_KonsolenVariable::Finde("test_statisch"), &test_statisch);
    EXPECT_EQ(test_statisch.text, "ja");
    EXPECT_EQ(Quarn_KonsolenBefehl::Register().count("test_statisch_befehl"), 1u);
    EXPECT_NE(Quarn_KonsolenVariable::Finde("t_logfile"), nullptr);
    EXPECT_EQ(Quarn_KonsolenBefehl::Register().count("set"), 1u);
    // Fails if the constant was computed before the counter frequency was known.
    EXPECT_EQ(gStatischeSekunde.ticks, gZeitFrequenz);
}
