// PlattformProbelaufTest.cpp -- work run in a copy of the process: its notes and answer come back, what it changes
// stays in the copy, and a copy that dies, exits, hangs or outlives its processor time ends as such while the
// program goes on, also with a thread of its own busy allocating.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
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
}
