// LokalisierungTest.cpp -- language choice, fallback to English, broken and missing catalogues.
#include <gtest/gtest.h>

#include <cstdlib>

#include "KatalogHilfe.h"
#include "Konsole/Quarn_KonsolenVariable.h"
#include "LogMitschnitt.h"
#include "Sprache/Quarn_Lokalisierung.h"
#include "TestDatei.h"

namespace
{
class LokalisierungTest : public ::testing::Test
{
protected:
    TestOrdner sprachen;
    LogMitschnitt log;

    void SetUp() override
    {
        ASSERT_TRUE(ErzeugeKatalog(sprachen.pfad / "en_US.mo",
                                   {{"TXT_JA", "Yes"}, {"TXT_NUR_EN", "English only"}, {"TXT_LEER", "empty?"}}));
        ASSERT_TRUE(ErzeugeKatalog(sprachen.pfad / "de_DE.mo", {{"TXT_JA", "Ja"}, {"TXT_LEER", ""}}));
        ASSERT_TRUE(ErzeugeKatalog(sprachen.pfad / "fr_FR.mo", {{"TXT_JA", "Oui"}}));
        // Italian is broken (the loader refuses it); the other languages have no file.
        SchreibeTestDatei(sprachen.pfad / "it_IT.mo", "kaputt");
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
            unsetenv(name);
        sprache.SetInt(-1);
    }
    void TearDown() override
    {
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
            unsetenv(name);
        sprache.SetInt(-1);
        // The judge Init sets asks these catalogues, which go with the folder.
        sprache.pruefer = nullptr;
    }
};
} // namespace

TEST_F(LokalisierungTest, SpracheAusSystemUndVariable)
{
    struct Fall
    {
        int variable;
        const char* lcAll;
        const char* lang;
        int erwartet;
    } faelle[] = {
        {-1, nullptr, "de_AT.UTF-8", 1}, {-1, nullptr, "nl_NL.UTF-8", 0}, {-1, "fr_FR.UTF-8", "de_DE", 7},
        {6, nullptr, "de_DE.UTF-8", 1},  {-1, nullptr, nullptr, 0},       {9, nullptr, "ru_RU", 0},
        {-1, nullptr, "it_IT", 0},       {5, "fr_FR", nullptr, 7},        {-1, "C", "de_DE", 0},
    };
    for (const auto& f : faelle)
    {
        sprache.SetInt(f.variable);
        f.lcAll ? setenv("LC_ALL", f.lcAll, 1) : unsetenv("LC_ALL");
        f.lang ? setenv("LANG", f.lang, 1) : unsetenv("LANG");
        Quarn_Lokalisierung::Init(sprachen.pfad);
        EXPECT_EQ(Quarn_Lokalisierung::GetIndex(), f.erwartet) << f.variable << " " << (f.lang ? f.lang : "-");
    }
    unsetenv("LC_ALL");
    setenv("LANG", "de_DE", 1);
    setenv("LC_MESSAGES", "fr_FR", 1);
    sprache.SetInt(-1);
    Quarn_Lokalisierung::Init(sprachen.pfad);
    EXPECT_EQ(Quarn_Lokalisierung::GetIndex(), 7);
}

// A language the game has no texts for (no catalogue, or a damaged one) is no choice: the setting is refused with the
// settings reader's line, which names the languages there are, and the system's language is taken, one with texts.
TEST_F(LokalisierungTest, SpracheOhneTexteWirdAbgelehnt)
{
    for (const int ohne : {2, 6})
    {
        SCOPED_TRACE(ohne);
        log.zeilen.clear();
        setenv("LANG", "de_DE", 1);
        sprache.SetInt(ohne);
        Quarn_Lokalisierung::Init(sprachen.pfad);
        EXPECT_EQ(Quarn_Lokalisierung::GetIndex(), 1);
        EXPECT_EQ(sprache.intWert, 1);
        size_t abgelehnt = 0;
        for (const std::string& zeile : log.zeilen)
            abgelehnt += zeile.find("abgelehnt") != std::string::npos;
        EXPECT_EQ(abgelehnt, 1u) << ::testing::PrintToString(log.zeilen);
        EXPECT_TRUE(log.Enthaelt("\": Wert \"" + std::to_string(ohne) +
                                 "\" für \"sprache\" abgelehnt (keine Sprache mit Texten: -1 (die des Systems), 0 "
                                 "(en_US), 1 (de_DE), 7 (fr_FR)), es bleibt \"-1\"."))
            << ::testing::PrintToString(log.zeilen);
    }
}

TEST_F(LokalisierungTest, UebersetzungMitErsatz)
{
    sprache.SetInt(1);
    Quarn_Lokalisierung::Init(sprachen.pfad);
    EXPECT_EQ(Quarn_Lokalisierung::Uebersetze("TXT_JA"), "Ja");
    EXPECT_EQ(Quarn_Lokalisierung::Uebersetze("TXT_NUR_EN"), "English only");
    EXPECT_EQ(Quarn_Lokalisierung::Uebersetze("TXT_KEINER"), "TXT_KEINER");
    // msgfmt leaves untranslated entries out, so an empty German text falls back to English.
    EXPECT_EQ(Quarn_Lokalisierung::Uebersetze("TXT_LEER"), "empty?");
    EXPECT_TRUE(log.Enthaelt("Quarn_Lokalisierung: wechsle zu Sprache 1"));
    EXPECT_TRUE(log.Enthaelt("Quarn_Lokalisierung: das wäre \"de_DE\""));
    EXPECT_EQ(sprache.intWert, 1);
}

TEST_F(LokalisierungTest, FehlendeUndKaputteKataloge)
{
    sprache.SetInt(7);
    Quarn_Lokalisierung::Init(sprachen.pfad);
    EXPECT_EQ(Quarn_Lokalisierung::Uebersetze("TXT_JA"), "Oui");

    // Spanish has no file: choosing it works and every text comes from English.
    Quarn_Lokalisierung::Wechsle(2);
    EXPECT_EQ(sprache.intWert, 2);
    EXPECT_EQ(Quarn_Lokalisierung::GetIndex(), 2);
    EXPECT_EQ(Quarn_Lokalisierung::Uebersetze("TXT_JA"), "Yes");

    // Italian failed to load: the choice is logged and `sprache` keeps its value.
    Quarn_Lokalisierung::Wechsle(6);
    EXPECT_TRUE(log.Enthaelt("Quarn_Lokalisierung: kann nicht zu Sprache \"it_IT\" wechseln."));
    EXPECT_TRUE(log.Enthaelt("!Ausnahme \"Invalid file format\""));
    // The damaged file is named where it lies.
    EXPECT_TRUE(log.Enthaelt("!Quarn_Lokalisierung: Katalog \"" + (sprachen.pfad / "it_IT.mo").string() +
                             "\" nicht lesbar: Invalid file format"))
        << ::testing::PrintToString(log.zeilen);
    EXPECT_EQ(sprache.intWert, 2);
    EXPECT_EQ(Quarn_Lokalisierung::GetIndex(), 6);
    EXPECT_EQ(Quarn_Lokalisierung::Uebersetze("TXT_JA"), "Yes");

    // Only the languages whose file was read have texts of their own: English, German and French here.
    for (int i = -1; i <= Quarn_Lokalisierung::AnzahlSprachen; ++i)
        EXPECT_EQ(Quarn_Lokalisierung::HatKatalog(i), i == 0 || i == 1 || i == 7) << i;

    // Numbers outside the table change nothing.
    Quarn_Lokalisierung::Wechsle(8);
    Quarn_Lokalisierung::Wechsle(-1);
    EXPECT_EQ(Quarn_Lokalisierung::GetIndex(), 6);
}

TEST_F(LokalisierungTest, KaputteHashTabelleWirftNichtAusUebersetze)
{
    std::string daten = LiesTestDatei(sprachen.pfad / "de_DE.mo");
    // Point the hash table far outside the file.
    daten[24] = daten[25] = daten[26] = static_cast<char>(0x7F);
    SchreibeTestDatei(sprachen.pfad / "de_DE.mo", daten);
    sprache.SetInt(1);
    Quarn_Lokalisierung::Init(sprachen.pfad);
    EXPECT_EQ(Quarn_Lokalisierung::Uebersetze("TXT_JA"), "Yes");
}

TEST_F(LokalisierungTest, OhneEnglischBleibtDieId)
{
    std::filesystem::remove(sprachen.pfad / "en_US.mo");
    sprache.SetInt(7);
    Quarn_Lokalisierung::Init(sprachen.pfad);
    EXPECT_EQ(Quarn_Lokalisierung::Uebersetze("TXT_NUR_EN"), "TXT_NUR_EN");
    EXPECT_EQ(Quarn_Lokalisierung::Uebersetze("TXT_JA"), "Oui");
}
