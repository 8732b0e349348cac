// RegistrierungTest.cpp -- the console variables and commands registered before the process entry, with the
// defaults a first start runs on, and which of them the configuration file keeps.
#include <gtest/gtest.h>

#include <string>

#include "Einstieg.h"
#include "FensterTitel.h"
#include "Kern/Quarn_System.h"
#include "Konsole/Quarn_Konsole.h"
#include "Konsole/Quarn_KonsolenBefehl.h"
#include "Konsole/Quarn_KonsolenVariable.h"
#include "KonsolenVariablenSicherung.h"
#include "TestDatei.h"
#include "TestOrdner.h"

namespace
{
using V = Quarn_KonsolenVariable;
constexpr int G = V::FlagGespeichert;
constexpr int SCHREIBGESCHUETZT = V::FlagSchreibgeschuetzt;

struct Vorgabe
{
    const char* name;
    int typ;
    int flags;
    const char* text; // the text view of the default
    bool anzeigeRueckruf;
};

const Vorgabe vorgaben[] = {
    {"zeigefps", V::TypBool, G, "nein", false},
    {"zeigeHUD", V::TypBool, G, "ja", false},
    {"heldVorlanModus", V::TypBool, G, "nein", false},
    {"t_konfig", V::TypText, SCHREIBGESCHUETZT, "programm.cfg", false},
    {"t_debug", V::TypBool, SCHREIBGESCHUETZT | G, "ja", false},
    {"t_logfile", V::TypBool, SCHREIBGESCHUETZT | G, "ja", false},
    {"sprache", V::TypInt, G, "-1", false},
    {"displaywidth", V::TypInt, G, "0", true},
    {"displayheight", V::TypInt, G, "0", true},
    {"displaydepth", V::TypInt, G, "32", true},
    {"fullscreen", V::TypBool, G, "ja", true},
    {"vsync", V::TypBool, G, "ja", true},
    {"debugShader", V::TypBool, G, "nein", false},
    {"immer_neuladen", V::TypBool, G, "nein", false},
    {"globalhell", V::TypVierFloats, 0, "0.000000, 0.000000, 0.000000, 0.000000", false},
    {"online", V::TypBool, G, "ja", false},
    {"zeigeblocker", V::TypBool, G, "ja", false},
    {"zeigeWegenetz", V::TypBool, G, "nein", false},
    {"zeigeZiele", V::TypBool, G, "ja", false},
};

TEST(Registrierung, VariablenMitTypFlagsUndVorgabe)
{
    const KonsolenVariablenSicherung sicherung;
    for (const Vorgabe& v : vorgaben)
    {
        SCOPED_TRACE(v.name);
        const V* variable = V::Finde(v.name);
        ASSERT_NE(variable, nullptr);
        EXPECT_EQ(variable->typ, v.typ);
        EXPECT_EQ(variable->flags, v.flags);
        EXPECT_EQ(variable->text, v.text);
        EXPECT_EQ(variable->rueckruf, v.anzeigeRueckruf ? &AnzeigeVariableGeaendert : nullptr);
    }
    // The views a reader of each type uses.
    EXPECT_EQ(V::Finde("sprache")->intWert, -1);
    EXPECT_EQ(V::Finde("displaydepth")->intWert, 32);
    EXPECT_TRUE(V::Finde("fullscreen")->boolWert);
    EXPECT_FALSE(V::Finde("zeigefps")->boolWert);
    EXPECT_EQ(V::Finde("globalhell")->vierWert.w, 0.0f);
    // The display callback accepts any value: a wrong one still reaches the screen's start.
    V* breite = V::Finde("displaywidth");
    breite->SetText("viel");
    EXPECT_EQ(breite->intWert, 0);
}

// The commands as the game has them: the start-up registrations of the entry included, without the test
// calling any command function itself (which would pull its file in and hide a dropped registration).
TEST(Registrierung, Befehle)
{
    Spiel::RegistriereStart();
    for (const char* name : {"quit", "set", "help", "reinitvideo", "videoram", "listprofil", "setprofil", "resetstats"})
        EXPECT_EQ(Quarn_KonsolenBefehl::Register().count(name), 1u) << name;
    gSystem.beenden = false;
    gKonsole.FuehreAus("quit");
    EXPECT_TRUE(gSystem.beenden);
    gSystem.beenden = false;
}

TEST(Registrierung, KonfigurationHaeltNurGespeicherteVariablen)
{
    TestOrdner ordner;
    gKonsole.LadeKonfig(ordner.pfad, "spiel.cfg");
    gKonsole.SpeichereKonfig();
    const std::string konfig = LiesTestDatei(ordner.pfad / "spiel.cfg");
    for (const Vorgabe& v : vorgaben)
    {
        const bool drin = konfig.find("name=\"" + std::string(v.name) + "\"") != std::string::npos;
        EXPECT_EQ(drin, (v.flags & G) != 0) << v.name;
    }
}

TEST(Registrierung, FensterTitel) { EXPECT_STREQ(Spiel::gFensterTitel, "Tellwick"); }
}
