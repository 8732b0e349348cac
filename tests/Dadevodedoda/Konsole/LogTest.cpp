// LogTest.cpp -- line format, cap, thread queue and the file switch of the log.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <regex>
#include <thread>

#include "Kern/TZeit.h"
#include "Konsole/Quarn_Konsole.h"
#include "Konsole/Quarn_KonsolenVariable.h"
#include "TestDatei.h"
#include "TestOrdner.h"

namespace
{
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
        t_logfile.SetBool(true);
        gKonsole.StarteLog(ordner.pfad, "spiel.log");
    }
    void TearDown() override
    {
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
    const std::regex zeile(R"(\d{4}:\d{6} \(t[0-9a-f]{4}\): [^\n]*\n)");
    std::istringstream s(inhalt);
    std::string z;
    std::vector<std::string> zeilen;
    while (std::getline(s, z))
    {
        EXPECT_TRUE(std::regex_match(z + "\n", zeile)) << z;
        zeilen.push_back(z);
    }
    ASSERT_EQ(zeilen.size(), 4u);
    EXPECT_EQ(zeilen[0].substr(21), "Log-Start");
    EXPECT_EQ(zeilen[1].substr(21), "ohne");
    EXPECT_EQ(zeilen[2].substr(21), "mit");
    EXPECT_EQ(zeilen[3][21], '!');
    EXPECT_EQ(zeilen[3].substr(21), "!Fehler 7");
}

// The stamp is the time since the log's start, read from whatever counter the process reads. A counter that stands
// before that start (the world tests swap in a clock of their own that starts at 0 beneath a log started on the
// machine's uptime) wrote "-677:-746594"; such a line is stamped at the start, and every stamp keeps its form.
int64_t gHandZaehler = 0;
int64_t LiesHandZaehler() { return gHandZaehler; }

TEST(LogZeit, DerStempelZaehltAbDemStartUndNieDarunter)
{
    TestOrdner ordner;
    const ZaehlerQuelle vorher = gZaehlerQuelle;
    gZaehlerQuelle = LiesHandZaehler;
    const int64_t start = 677 * gZeitFrequenz + gZeitFrequenz / 4;
    gHandZaehler = start;
    gKonsole.StarteLog(ordner.pfad, "spiel.log");
    const struct
    {
        int64_t zaehler;
        const char* stempel;
    } faelle[] = {
        {start + 3 * gZeitFrequenz + gZeitFrequenz / 2, "0003:500000"},
        {start + 12345 * gZeitFrequenz, "12345:000000"},
        {0, "0000:000000"},
        {start - 1, "0000:000000"},
        {-start, "0000:000000"},
        {start, "0000:000000"},
    };
    for (const auto& fall : faelle)
    {
        gHandZaehler = fall.zaehler;
        gKonsole.Print("zeile %s", fall.stempel);
    }
    gKonsole.BeendeLog();
    gZaehlerQuelle = vorher;
    std::istringstream s(LiesTestDatei(ordner.pfad / "spiel.log"));
    std::string z;
    size_t gesehen = 0;
    while (std::getline(s, z))
        if (const size_t p = z.find(": zeile "); p != std::string::npos)
        {
            EXPECT_EQ(z.substr(0, z.find(' ')), z.substr(p + 8)) << z;
            ++gesehen;
        }
    EXPECT_EQ(gesehen, std::size(faelle));
}

TEST_F(LogTest, LangeMeldungWirdAuf1997BytesGekappt)
{
    Mitschnitt anzeige;
    gKonsole.Print("%s", std::string(3000, 'x').c_str());
    ASSERT_EQ(anzeige.zeilen.size(), 1u);
    EXPECT_EQ(anzeige.zeilen[0].size(), 1998u);
    EXPECT_EQ(anzeige.zeilen[0].back(), '\n');
    EXPECT_EQ(anzeige.zeilen[0][1996], 'x');
}

TEST_F(LogTest, ZeilenAndererThreadsErstNachDemLeeren)
{
    Mitschnitt anzeige;
    unsigned fremdeKennung = 0;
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
    EXPECT_EQ(anzeige.zeilen[0].substr(13, 5), kennung);
    EXPECT_NE(Datei().find("vom Arbeiter 2"), std::string::npos);
}

// Two workers logging without pause while the owner drains and then shuts the log down, as at exit. Each worker stops
// after a number of lines, so that a drain that chases the queue until it is empty ends too, and is caught by what it
// handed over: a drain takes only the lines queued when it began. They were queued by then, so the shown lines are at
// most those counted when the first of them came, and the one line each worker may have queued but not yet counted.
class LogArbeiterTest : public LogTest
{
protected:
    static constexpr unsigned Arbeiter = 2;
    // Far more than a drain of the lines queued at its start shows, however the threads are scheduled.
    static constexpr unsigned ZeilenJeArbeiter = 200000;

    // The display, and how many lines the workers had counted when the first line reached it.
    struct Anzeige : Mitschnitt
    {
        const std::atomic<unsigned>* geschrieben = nullptr;
        unsigned beimErsten = 0;
        void NeueZeile(const char* text, unsigned laenge) override
        {
            if (zeilen.empty())
                beimErsten = geschrieben->load();
            Mitschnitt::NeueZeile(text, laenge);
        }
    };

    std::atomic<bool> halt{false};
    std::atomic<unsigned> geschrieben{0};
    std::atomic<unsigned> fertig{0};
    std::vector<std::thread> arbeiter;

    void StarteArbeiter()
    {
        for (unsigned a = 0; a < Arbeiter; ++a)
            arbeiter.emplace_back([this] {
                for (unsigned i = 0; i < ZeilenJeArbeiter && !halt; ++i)
                {
                    gKonsole.Print("Arbeiterzeile");
                    ++geschrieben;
                }
                ++fertig;
            });
        while (geschrieben < 1000 && fertig < Arbeiter)
            std::this_thread::yield();
    }
    void HalteArbeiter()
    {
        halt = true;
        for (auto& t : arbeiter)
            t.join();
        arbeiter.clear();
    }
    ~LogArbeiterTest() override
    {
        if (!arbeiter.empty())
            HalteArbeiter();
    }
};

TEST_F(LogArbeiterTest, LeerenKehrtZurueckWaehrendArbeiterSchreiben)
{
    Anzeige anzeige;
    anzeige.geschrieben = &geschrieben;
    StarteArbeiter();
    gKonsole.LeereWarteschlange();
    ASSERT_FALSE(anzeige.zeilen.empty());
    EXPECT_LE(anzeige.zeilen.size(), anzeige.beimErsten + Arbeiter) << "the drain took lines queued after it began";
    HalteArbeiter();

    // Nothing is lost: what was left behind comes with the next drain.
    gKonsole.LeereWarteschlange();
    EXPECT_EQ(anzeige.zeilen.size(), geschrieben.load());
}

TEST_F(LogArbeiterTest, BeendenWaehrendArbeiterSchreiben)
{
    Anzeige anzeige;
    anzeige.geschrieben = &geschrieben;
    StarteArbeiter();
    gKonsole.BeendeLog();
    const size_t beimEnde = anzeige.zeilen.size();
    ASSERT_GT(beimEnde, 0u);
    // No worker queues a line once the log has begun to end, before its last drain.
    EXPECT_LE(beimEnde, anzeige.beimErsten + Arbeiter) << "shutting down took lines logged after it began";
    // The workers go on logging after the end: a thousand more lines, or all they have left.
    const unsigned nachEnde = geschrieben.load() + 1000;
    while (geschrieben < nachEnde && fertig < Arbeiter)
        std::this_thread::yield();
    HalteArbeiter();
    gKonsole.LeereWarteschlange();
    EXPECT_EQ(anzeige.zeilen.size(), beimEnde); // lines logged after the end go nowhere
}

// The file had no bound: a level that wrote past its allowance filled the disk at the log's speed. The file stops at
// its bound with a line that says so, the display still gets every line, and the newest lines set aside follow at the
// log's end, whole lines up to the last, after a line that counts what was left out.
TEST(LogGrenze, DieDateiEndetAnIhrerGrenzeUndDieLetztenZeilenFolgenAmEnde)
{
    TestOrdner ordner;
    constexpr uint64_t Grenze = 8192;
    gKonsole.StarteLog(ordner.pfad, "spiel.log", Grenze);
    Mitschnitt anzeige;
    // Some 140 KB: beyond the bound and beyond what is kept aside, so that the kept lines begin inside one.
    constexpr int Zeilen = 4000;
    for (int i = 0; i < Zeilen; ++i)
        gKonsole.Print("zeile %05d %s", i, i % 3 ? "kurz" : "etwas laenger als die anderen");
    EXPECT_EQ(anzeige.zeilen.size(), size_t(Zeilen));
    EXPECT_TRUE(gKonsole.IstGekappt());
    const std::string waehrend = LiesTestDatei(ordner.pfad / "spiel.log");
    EXPECT_LE(waehrend.size(), Grenze);
    ASSERT_EQ(waehrend.back(), '\n');
    const size_t letzte = waehrend.rfind('\n', waehrend.size() - 2) + 1;
    EXPECT_EQ(waehrend.substr(letzte + 21), "!Das Log hat seine Grenze von 8192 Bytes erreicht: bis zum Ende des "
                                            "Spiels kommt nichts mehr hinzu, dann nur die letzten Zeilen (auch vor "
                                            "einem Absturzbericht).\n");
    const int geschrieben = int(std::count(waehrend.begin(), waehrend.end(), '\n')) - 2;
    EXPECT_GT(geschrieben, 100);

    gKonsole.BeendeLog();
    const std::string datei = LiesTestDatei(ordner.pfad / "spiel.log");
    ASSERT_EQ(datei.compare(0, waehrend.size(), waehrend), 0);
    EXPECT_LE(datei.size(), waehrend.size() + Quarn_Konsole::NachlaufBytes + 200);
    std::istringstream rest(datei.substr(waehrend.size()));
    std::string kopf;
    ASSERT_TRUE(std::getline(rest, kopf));
    size_t ausgelassen = 0;
    for (size_t i = size_t(geschrieben); i < anzeige.zeilen.size(); ++i)
        ausgelassen += anzeige.zeilen[i].size();
    EXPECT_EQ(kopf.substr(21), "!" + std::to_string(Zeilen - geschrieben) + " Zeilen (" + std::to_string(ausgelassen) +
                                   " Bytes) nach der Grenze des Logs nicht geschrieben; die letzten davon:");
    const std::regex form(R"(\d{4}:\d{6} \(t[0-9a-f]{4}\): zeile (\d{5}) (kurz|etwas laenger als die anderen))");
    int erwartet = -1, behalten = 0;
    for (std::string z; std::getline(rest, z); ++behalten)
    {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(z, m, form)) << z;
        const int nummer = std::stoi(m[1]);
        if (erwartet >= 0)
        {
            EXPECT_EQ(nummer, erwartet);
        }
        erwartet = nummer + 1;
    }
    EXPECT_EQ(erwartet, Zeilen);
    EXPECT_GT(behalten, 1000);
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
