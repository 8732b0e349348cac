// LogTest.cpp -- line format, cap, thread queue and the file switch of the log.
#include <gtest/gtest.h>

#include <regex>
#include <thread>

#include "Quarn_Konsole.h"
#include "Quarn_KonsolenVariable.h"
#include "TestDatei.h"
#include "TestOrdner.h"

namespace
{
// Checks what one Print turns into: a line in the log file and a call to the attached display. The
// fixture starts the global gKonsole on a scratch folder for each test and ends it again.
// Mitschnitt collects the lines as a display, and Datei reads the file back while the log is still
// running. Every test shares gKonsole and t_logfile, so whichever starts a log also ends it and
// leaves the switch on.
struct Mitschnitt : Quarn_KonsoleBasisAnzeige
{
    std::vector<std::string> zeilen;
    void NeueZeile(const char* text, unsigned laenge) override { zeilen.emplace_back(text, laenge); }
    bool IstAktiv() override { return true; }
};

class LogTest : public ::testing::Test
{
protected:
    TestOrdner ordner;
    void SetUp() override
    {
        // The switch is set before the start, because another test runs StarteLog with it off and
        // expects no file.
        t_logfile.SetBool(true);
        gKonsole.StarteLog(ordner.pfad, "spiel.log");
    }
    void TearDown() override
    {
        // The log ends while the folder still exists: ordner is a member and is destroyed after
        // TearDown.
        gKonsole.BeendeLog();
        t_logfile.SetBool(true);
    }
    std::string Datei() { return LiesTestDatei(ordner.pfad / "spiel.log"); }
};

TEST_F(LogTest, ZeileHatPraefixUndGenauEinenZeilenvorschub)
{
    gKonsole.Print("ohne");
    gKonsole.Print("mit\n");
    gKonsole.Print("!Fehler %d", 7);
    const std::string inhalt = Datei();
    // The prefix has a fixed width of 21 characters: 4 digits, a colon, 6 digits, a space, "(t", 4
    // hex digits and "): ". That is why the texts below start at index 21.
    const std::regex zeile(R"(\d{4}:\d{6} \(t[0-9a-f]{4}\): [^\n]*\n)");
    std::istringstream s(inhalt);
    std::string z;
    std::vector<std::string> zeilen;
    while (std::getline(s, z))
    {
        EXPECT_TRUE(std::regex_match(z + "\n", zeile)) << z;
        zeilen.push_back(z);
    }
    // Three prints plus the "Log-Start" line. A second line feed after "mit\n" would show up as a
    // fifth, empty line.
    ASSERT_EQ(zeilen.size(), 4u);
    EXPECT_EQ(zeilen[0].substr(21), "Log-Start");
    EXPECT_EQ(zeilen[1].substr(21), "ohne");
    EXPECT_EQ(zeilen[2].substr(21), "mit");
    EXPECT_EQ(zeilen[3][21], '!');
    EXPECT_EQ(zeilen[3].substr(21), "!Fehler 7");
}

TEST_F(LogTest, LangeMeldungWirdAuf1997BytesGekappt)
{
    Mitschnitt anzeige;
    gKonsole.Print("%s", std::string(3000, 'x').c_str());
    ASSERT_EQ(anzeige.zeilen.size(), 1u);
    // The cap counts the prefix but not the line feed: 21 + 1976 of the 3000 x make 1997, and the
    // line feed makes 1998.
    EXPECT_EQ(anzeige.zeilen[0].size(), 1998u);
    EXPECT_EQ(anzeige.zeilen[0].back(), '\n');
    EXPECT_EQ(anzeige.zeilen[0][1996], 'x');
}

TEST_F(LogTest, ZeilenAndererThreadsErstNachDemLeeren)
{
    Mitschnitt anzeige;
    unsigned fremdeKennung = 0;
    // The join comes before any check, so both lines are already printed and fremdeKennung can be
    // read without a race.
    std::thread([&] {
        gKonsole.Print("vom Arbeiter 1");
        gKonsole.Print("vom Arbeiter 2");
        fremdeKennung = Quarn_Konsole::ThreadKennung();
    }).join();
    EXPECT_TRUE(anzeige.zeilen.empty());
    EXPECT_EQ(Datei().find("Arbeiter"), std::string::npos);

    gKonsole.LeereWarteschlange();
    ASSERT_EQ(anzeige.zeilen.size(), 2u);
    EXPECT_EQ(anzeige.zeilen[0].substr(21), "vom Arbeiter 1\n");
    EXPECT_EQ(anzeige.zeilen[1].substr(21), "vom Arbeiter 2\n");
    char kennung[8];
    std::snprintf(kennung, sizeof kennung, "t%04x", fremdeKennung);
    // Index 13 is the "t" after the bracket. The line must carry the id of the thread that printed
    // it, not of the one that empties the queue.
    EXPECT_EQ(anzeige.zeilen[0].substr(13, 5), kennung);
    EXPECT_NE(Datei().find("vom Arbeiter 2"), std::string::npos);
}

TEST_F(LogTest, GleicherThreadGleicheKennung)
{
    EXPECT_EQ(Quarn_Konsole::ThreadKennung(), Quarn_Konsole::ThreadKennung());
}

TEST(LogOhneDatei, LogfileAusSchreibtNichtsAberAnzeigeBekommtAlles)
{
    TestOrdner ordner;
    t_logfile.SetBool(false);
    gKonsole.StarteLog(ordner.pfad, "spiel.log");
    // Created after StarteLog, so the start line cannot count towards the one line expected below.
    Mitschnitt anzeige;
    gKonsole.Print("?Warnung");
    gKonsole.BeendeLog();
    t_logfile.SetBool(true);
    EXPECT_FALSE(std::filesystem::exists(ordner.pfad / "spiel.log"));
    ASSERT_EQ(anzeige.zeilen.size(), 1u);
    EXPECT_EQ(anzeige.zeilen[0].substr(21), "?Warnung\n");
}

TEST(LogOhneDatei, VorDemStartWirdVerworfen)
{
    Mitschnitt anzeige;
    gKonsole.Print("zu frueh");
    EXPECT_TRUE(anzeige.zeilen.empty());
}

TEST(LogOhneDatei, NeuereAnzeigeErsetztAeltere)
{
    TestOrdner ordner;
    gKonsole.StarteLog(ordner.pfad, "spiel.log");
    Mitschnitt alt;
    {
        Mitschnitt neu;
        gKonsole.Print("a");
        EXPECT_TRUE(alt.zeilen.empty());
        EXPECT_EQ(neu.zeilen.size(), 1u);
    }
    gKonsole.Print("b"); // no display attached any more: must not reach the old one
    EXPECT_TRUE(alt.zeilen.empty());
    gKonsole.BeendeLog();
}
}
