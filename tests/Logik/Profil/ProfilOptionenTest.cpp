// ProfilOptionenTest.cpp -- the option accessors with their defaults, stored types and the missing profile.
#include <gtest/gtest.h>

#include "Konsole/Quarn_KonsolenVariable.h"
#include "Profil/ProfilOptionen.h"
#include "ProfilUmgebung.h"

using namespace Logik;

namespace
{
// Shared by the tests with a fresh profile, with no profile and after the manager has ended, so
// all three cases are held to the same defaults. A changed default has to be changed here too.
void PruefeStandards()
{
    EXPECT_TRUE(GetKonfigBildeffekt());
    EXPECT_EQ(GetKonfigRuetteln(), 1.0f);
    EXPECT_EQ(GetKonfigLicht(), 2u);
    EXPECT_EQ(GetKonfigSchatten(), 2u);
    for (unsigned int spieler = 0; spieler < 4; ++spieler)
        EXPECT_TRUE(GetKonfigAutofeuer(spieler));
    EXPECT_TRUE(GetKonfigHalloween());
    EXPECT_EQ(GetKonfigPfeil(), 1u);
    EXPECT_EQ(GetKonfigFloat(KonfigUntertitel), 1.0f);
    EXPECT_EQ(GetKonfigFloat(KonfigTutorial), 1.0f);
    EXPECT_EQ(GetKonfigFloat(KonfigLautstaerkeKrach), 0.3f);
    EXPECT_EQ(GetKonfigFloat(KonfigLautstaerkeHintergrund), 0.4f);
    EXPECT_EQ(GetKonfigFloat(KonfigLautstaerkeMusik), 0.4f);
    EXPECT_EQ(GetKonfigFloat(KonfigLautstaerkeSprache), 1.0f);
}
}

TEST(ProfilOptionen, FrischesProfilLiefertStandards)
{
    ProfilUmgebung u;
    u.StarteVerwaltung();
    PruefeStandards();
    // Getters create nothing.
    EXPECT_EQ(AktuellesProfil()->GetWerte().FindeKnoten("konfig"), nullptr);
}

TEST(ProfilOptionen, SetzenSpeichertMitFestemTyp)
{
    ProfilUmgebung u;
    u.StarteVerwaltung();
    TEigenschaften& werte = AktuellesProfil()->GetWerte();

    // The setter takes a bool but stores a float, 0 or 1, because the getter returns a strength
    // and not a switch.
    SetKonfigRuetteln(false);
    EXPECT_EQ(GetKonfigRuetteln(), 0.0f);
    ASSERT_NE(werte.FindeKnoten("konfig.ruettel")->GetWert<float>(), nullptr);
    SetKonfigRuetteln(true);
    EXPECT_EQ(GetKonfigRuetteln(), 1.0f);

    SetKonfigAutofeuer(2, false);
    EXPECT_FALSE(GetKonfigAutofeuer(2));
    EXPECT_TRUE(GetKonfigAutofeuer(1));
    EXPECT_TRUE(GetKonfigAutofeuer(3));
    // Each player has a node of their own. Switching off player 2 creates only konfig.autofeuer2,
    // so players 1 and 3 still read the default.
    EXPECT_EQ(werte.FindeKnoten("konfig.autofeuer1"), nullptr);
    ASSERT_NE(werte.FindeKnoten("konfig.autofeuer2"), nullptr);
    EXPECT_EQ(*werte.FindeKnoten("konfig.autofeuer2")->GetWert<unsigned int>(), 0u);

    // The argument works inverted: 1 stores 0 and the getter then returns false, while 0 makes it
    // return true again.
    SetKonfigHalloween(1);
    EXPECT_FALSE(GetKonfigHalloween());
    EXPECT_EQ(*werte.FindeKnoten("konfig.hallo")->GetWert<unsigned int>(), 0u);
    SetKonfigHalloween(0);
    EXPECT_TRUE(GetKonfigHalloween());

    SetKonfigPfeil(2);
    EXPECT_EQ(GetKonfigPfeil(), 2u);
    EXPECT_NE(werte.FindeKnoten("konfig.pfeil")->GetWert<unsigned int>(), nullptr);

    SetKonfigFloat(KonfigLautstaerkeMusik, 0.75f);
    EXPECT_EQ(GetKonfigFloat(KonfigLautstaerkeMusik), 0.75f);

    // The setters never save: the file still holds the start-up tree.
    EXPECT_EQ(u.Speicher().GetFileSize("profil.pff"), int32_t(BinaerForm([] {
                                                                  TEigenschaften t;
                                                                  t.Set<float>("geld", 125.0f);
                                                                  return t;
                                                              }())
                                                                  .size()));
}

TEST(ProfilOptionen, QualitaetWirdAbgeschnitten)
{
    ProfilUmgebung u;
    u.StarteVerwaltung();
    TEigenschaften& werte = AktuellesProfil()->GetWerte();
    // Fractions are cut off, not rounded: 1.9 gives 1 and 0.99 gives 0. Negative values must be
    // caught before the conversion, because casting -1.0f to unsigned is undefined in C++; the
    // expected result is 0.
    const std::pair<float, unsigned int> faelle[] = {{1.9f, 1}, {0.99f, 0}, {3.0f, 3}, {-1.0f, 0}};
    for (const auto& [gespeichert, stufe] : faelle)
    {
        werte.Set<float>("konfig.licht", gespeichert);
        werte.Set<float>("konfig.schatten", gespeichert);
        EXPECT_EQ(GetKonfigLicht(), stufe) << gespeichert;
        EXPECT_EQ(GetKonfigSchatten(), stufe) << gespeichert;
    }
    werte.Set<float>("konfig.bildeff", 0.0f);
    EXPECT_FALSE(GetKonfigBildeffekt());
    // A node of a foreign type reads as the default.
    werte.Set<std::string>("konfig.pfeil", "zwei");
    EXPECT_EQ(GetKonfigPfeil(), 1u);
}

TEST(ProfilOptionen, OhneProfilStandardsUndKeineAenderung)
{
    // With true the environment runs without the online service, so the manager starts but has no
    // current profile.
    ProfilUmgebung u(true);
    u.StarteVerwaltung();
    ASSERT_EQ(AktuellesProfil(), nullptr);
    // Every value set here differs from its default, so a setter that stored its value somewhere
    // after all would make the following PruefeStandards fail.
    SetKonfigRuetteln(false);
    SetKonfigAutofeuer(0, false);
    SetKonfigHalloween(1);
    SetKonfigPfeil(0);
    SetKonfigFloat(KonfigTutorial, 0.0f);
    PruefeStandards();
    // The getters must also cope with the time after the manager's end, not only with a manager
    // that has no profile.
    u.BeendeVerwaltung();
    PruefeStandards();
}

TEST(ProfilOptionen, OnlineSetztKonsolenvariable)
{
    // The console variable is global and outlives the test, so its value is put back at the end.
    // The checks use EXPECT, which does not return early, so a failed one still reaches that last
    // line.
    const bool vorher = online.boolWert;
    SetKonfigOnline(false);
    EXPECT_FALSE(online.boolWert);
    SetKonfigOnline(true);
    EXPECT_TRUE(online.boolWert);
    online.SetBool(vorher);
}
