// PlattformProbelaufTest.cpp -- work run in a copy of the process: its notes and answer come back, what it changes
// stays in the copy, and a copy that dies, exits, hangs or outlives its processor time ends as such while the
// program goes on, also with a thread of its own busy allocating.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "PlattformProbelauf.h"
#include "SanitizerBau.h"

namespace
{
using Ende = Quarn_Probelauf::Ende;

void Melde(Quarn_Probelauf::Kanal& kanal, const std::string& text) { kanal.Melde(text.data(), text.size()); }

// The test programs, the fuzz targets and the benchmarks plug the platform layers in through the same helper, which
// finds this one among the layers they link.
TEST(PlattformProbelauf, DieProgrammeMitDerSystemschichtSteckenIhnEin)
{
    EXPECT_TRUE(ProbelaufEingesteckt());
    EXPECT_EQ(&Probelauf(), &gPlattformProbelauf);
}

TEST(PlattformProbelauf, DieAntwortUndDieNotizenKommenZurueckDieAenderungenNicht)
{
    int wert = 1;
    // More than a pipe holds, so the copy writes while the program reads.
    const std::string gross(1 << 20, 'x');
    const auto ergebnis = gPlattformProbelauf.Fuehre(
        [&](Quarn_Probelauf::Kanal& kanal) {
            wert = 2;
            Melde(kanal, "erste");
            Melde(kanal, "");
            Melde(kanal, gross);
            return 42;
        },
        5);
    EXPECT_EQ(ergebnis.ende, Ende::Fertig);
    EXPECT_EQ(ergebnis.antwort, 42);
    EXPECT_EQ(ergebnis.meldungen, (std::vector<std::string>{"erste", "", gross}));
    EXPECT_EQ(wert, 1);
}

TEST(PlattformProbelauf, EineKopieDieEndetOhneAntwortIstAbgestuerzt)
{
    const struct
    {
        const char* name;
        Quarn_Probelauf::Arbeit arbeit;
        int signal;
        int code;
    } faelle[] = {
        {"abort", [](Quarn_Probelauf::Kanal&) -> int { std::abort(); }, SIGABRT, 0},
        {"Schutzverletzung",
         [](Quarn_Probelauf::Kanal&) -> int {
             raise(SIGSEGV);
             return 0;
         },
         SIGSEGV, 0},
        {"exit", [](Quarn_Probelauf::Kanal&) -> int { std::exit(3); }, 0, 3},
        {"Ausnahme", [](Quarn_Probelauf::Kanal&) -> int { throw std::runtime_error("weg"); }, 0, 125},
    };
    for (const auto& fall : faelle)
    {
        SCOPED_TRACE(fall.name);
        const auto ergebnis = gPlattformProbelauf.Fuehre(
            [&](Quarn_Probelauf::Kanal& kanal) {
                Melde(kanal, "vorher");
                return fall.arbeit(kanal);
            },
            5);
        EXPECT_EQ(ergebnis.ende, Ende::Abgestuerzt);
        EXPECT_EQ(ergebnis.signal, fall.signal);
        EXPECT_EQ(ergebnis.code, fall.code);
        // What the work said before it died still came back.
        EXPECT_EQ(ergebnis.meldungen, std::vector<std::string>{"vorher"});
    }
}

TEST(PlattformProbelauf, EineKopieOhneEndeWirdBeendet)
{
    // One busy on the processor, one waiting without using any.
    const Quarn_Probelauf::Arbeit faelle[] = {
        [](Quarn_Probelauf::Kanal&) {
            std::atomic<unsigned> i{0};
            for (;;)
                i.fetch_add(1, std::memory_order_relaxed);
            return 0;
        },
        [](Quarn_Probelauf::Kanal&) {
            for (;;)
                pause();
            return 0;
        },
    };
    // The busy one uses up its processor time, unless the machine is so busy that it does not get a quarter of a core
    // while it waits: then it tells nothing either, and is asked again.
    Ende beschaeftigt = Ende::Stockt;
    for (int versuch = 0; versuch < 3 && beschaeftigt == Ende::Stockt; ++versuch)
        beschaeftigt = gPlattformProbelauf.Fuehre(faelle[0], 1).ende;
    EXPECT_EQ(beschaeftigt, Ende::Zeitueberschreitung);
    // The waiting one tells nothing about its work, also when the wait is cut short.
    EXPECT_EQ(gPlattformProbelauf.Fuehre(faelle[1], 1).ende, Ende::Stockt);
    EXPECT_EQ(gPlattformProbelauf.Fuehre(faelle[1], 5, 300).ende, Ende::Stockt);
}

// A copy whose work asks for more memory than its bound is refused it; the program's own memory is not bounded.
TEST(PlattformProbelauf, DerSpeicherDerKopieIstBegrenzt)
{
    if (gSanitizerBau)
        GTEST_SKIP() << "the address sanitizer ends a process whose allocation fails instead of answering null";
    const auto Hole = [](size_t groesse) {
        return [groesse](Quarn_Probelauf::Kanal&) {
            void* speicher = std::malloc(groesse);
            std::free(speicher);
            return speicher ? 1 : 0;
        };
    };
    const size_t zuViel = PlattformProbelauf::MehrSpeicher + (size_t(1) << 30);
    const auto gross = gPlattformProbelauf.Fuehre(Hole(zuViel), 5);
    ASSERT_EQ(gross.ende, Ende::Fertig);
    EXPECT_EQ(gross.antwort, 0);
    const auto klein = gPlattformProbelauf.Fuehre(Hole(size_t(64) << 20), 5);
    ASSERT_EQ(klein.ende, Ende::Fertig);
    EXPECT_EQ(klein.antwort, 1);
    void* hier = std::malloc(zuViel);
    EXPECT_NE(hier, nullptr);
    std::free(hier);
}

// The game runs audio on a thread of its own: a thread allocating all the time while copies are made must not leave
// a copy stuck on the allocator's lock.
TEST(PlattformProbelauf, EinThreadDesProgrammsHaeltDieKopieNichtAuf)
{
    std::atomic<bool> weiter{true};
    std::thread nebenher([&] {
        std::vector<std::string> texte;
        while (weiter)
        {
            texte.emplace_back(1000, 'a');
            if (texte.size() > 100)
                texte.clear();
        }
    });
    int fertig = 0;
    for (int i = 0; i < 50; ++i)
        fertig += gPlattformProbelauf
                      .Fuehre(
                          [](Quarn_Probelauf::Kanal& kanal) {
                              std::vector<std::string> texte(200, std::string(500, 'b'));
                              Melde(kanal, texte.back());
                              return 1;
                          },
                          5)
                      .ende == Ende::Fertig;
    weiter = false;
    nebenher.join();
    EXPECT_EQ(fertig, 50);
}

// The helper's work for the tests below: what vorbereiten made in the helper, and the input, come back; "stirb" ends
// the copy after a note.
int gVorbereitet = 0;
void BereiteVor() { gVorbereitet = 7; }
int Arbeite(const std::string& eingabe, Quarn_Probelauf::Kanal& kanal)
{
    Melde(kanal, "vorbereitet " + std::to_string(gVorbereitet));
    if (eingabe == "stirb")
        raise(SIGSEGV);
    Melde(kanal, eingabe);
    // Stays in the copy.
    gVorbereitet = 0;
    return int(eingabe.size());
}

class PlattformProbelaufDienst : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(gPlattformProbelauf.StarteDienst({&BereiteVor, &Arbeite})); }
    void TearDown() override { gPlattformProbelauf.BeendeDienst(); }

    static Quarn_Probelauf::Ergebnis Frage(const std::string& eingabe)
    {
        return gPlattformProbelauf.FrageDienst(eingabe, 5);
    }
    // Gone and waited for: no zombie left behind.
    static bool Verschwunden(int prozess) { return kill(prozess, 0) == -1 && errno == ESRCH; }
};

TEST_F(PlattformProbelaufDienst, DerHelferArbeitetInKopienVonSich)
{
    const int helfer = gPlattformProbelauf.DienstProzess();
    ASSERT_GT(helfer, 0);
    EXPECT_NE(helfer, getpid());
    // More than a socket holds, both ways.
    const std::string gross(3 << 20, 'x');
    for (const std::string& eingabe : {std::string("hallo"), gross, std::string("hallo")})
    {
        const auto ergebnis = Frage(eingabe);
        ASSERT_EQ(ergebnis.ende, Ende::Fertig);
        EXPECT_EQ(ergebnis.antwort, int(eingabe.size()));
        // Each copy starts from the helper as vorbereiten left it.
        EXPECT_EQ(ergebnis.meldungen, (std::vector<std::string>{"vorbereitet 7", eingabe}));
    }
    EXPECT_EQ(gVorbereitet, 0);
    EXPECT_EQ(gPlattformProbelauf.DienstProzess(), helfer);
    // Started again, the running helper stays.
    EXPECT_TRUE(gPlattformProbelauf.StarteDienst({&BereiteVor, &Arbeite}));
    EXPECT_EQ(gPlattformProbelauf.DienstProzess(), helfer);

    gPlattformProbelauf.BeendeDienst();
    EXPECT_TRUE(Verschwunden(helfer));
    EXPECT_FALSE(gPlattformProbelauf.DienstGestartet());
    EXPECT_EQ(Frage("hallo").ende, Ende::NichtGestartet);
}

// A work that ends its copy ends only the copy: answered as Fuehre answers it, and the next work runs in the same
// helper.
TEST_F(PlattformProbelaufDienst, EineKopieDieStirbtNimmtDenHelferNichtMit)
{
    const int helfer = gPlattformProbelauf.DienstProzess();
    const auto tot = Frage("stirb");
    EXPECT_EQ(tot.ende, Ende::Abgestuerzt);
    EXPECT_EQ(tot.signal, SIGSEGV);
    EXPECT_EQ(tot.meldungen, std::vector<std::string>{"vorbereitet 7"});
    const auto danach = Frage("gut");
    EXPECT_EQ(danach.ende, Ende::Fertig);
    EXPECT_EQ(danach.antwort, 3);
    EXPECT_EQ(gPlattformProbelauf.DienstProzess(), helfer);
}

// A helper killed or stopped from outside says nothing about the work: it is waited for, made again, and the work is
// answered by the new one.
TEST_F(PlattformProbelaufDienst, EinGetoeteterOderAngehaltenerHelferWirdErsetzt)
{
    for (const int signal : {SIGKILL, SIGSTOP})
    {
        SCOPED_TRACE(signal);
        const int helfer = gPlattformProbelauf.DienstProzess();
        ASSERT_GT(helfer, 0);
        ASSERT_EQ(kill(helfer, signal), 0);
        const auto ergebnis = Frage("gut");
        EXPECT_EQ(ergebnis.ende, Ende::Fertig);
        EXPECT_EQ(ergebnis.meldungen, (std::vector<std::string>{"vorbereitet 7", "gut"}));
        EXPECT_NE(gPlattformProbelauf.DienstProzess(), helfer);
        EXPECT_TRUE(Verschwunden(helfer));
    }
}

// The helper ends with the program, also when the program is killed; the test program takes it over (as the system
// would) to see it end.
TEST_F(PlattformProbelaufDienst, DerHelferEndetMitDemProgramm)
{
    gPlattformProbelauf.BeendeDienst();
    ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    for (const bool getoetet : {false, true})
    {
        SCOPED_TRACE(getoetet);
        int rohr[2];
        ASSERT_EQ(pipe(rohr), 0);
        const pid_t programm = fork();
        ASSERT_GE(programm, 0);
        if (programm == 0)
        {
            close(rohr[0]);
            int helfer = 0;
            if (gPlattformProbelauf.StarteDienst({&BereiteVor, &Arbeite}) && Frage("da").ende == Ende::Fertig)
                helfer = gPlattformProbelauf.DienstProzess();
            if (write(rohr[1], &helfer, sizeof helfer) != sizeof helfer)
                _exit(2);
            if (getoetet)
                for (;;)
                    pause();
            // No exit handlers: what every exit does (its files closed) must be enough.
            _exit(0);
        }
        close(rohr[1]);
        int helfer = 0;
        ASSERT_EQ(read(rohr[0], &helfer, sizeof helfer), ssize_t(sizeof helfer));
        close(rohr[0]);
        ASSERT_GT(helfer, 0);
        if (getoetet)
            kill(programm, SIGKILL);
        ASSERT_EQ(waitpid(programm, nullptr, 0), programm);
        // Taken over now: ended (the system kills it with its parent) and reaped here. A minute of pauses at least
        // before the test gives up: only a helper that outlives its program takes that long.
        pid_t geendet = 0;
        for (int i = 0; i < 1200 && geendet == 0; ++i)
        {
            geendet = waitpid(helfer, nullptr, WNOHANG);
            if (geendet == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        EXPECT_EQ(geendet, helfer);
        if (geendet != helfer)
            kill(helfer, SIGKILL);
    }
    prctl(PR_SET_CHILD_SUBREAPER, 0);
}
}
