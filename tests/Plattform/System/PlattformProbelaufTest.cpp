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
    for (const auto& arbeit : faelle)
        EXPECT_EQ(gPlattformProbelauf.Fuehre(arbeit, 1).ende, Ende::Zeitueberschreitung);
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
