// SkriptTorFlushTest.cpp -- what a playing level's gate makes of its line before a save and at its exit: the events
// and every event they cause, however long the chain; at the exit the steps that come again by themselves as well;
// and a chain that keeps causing itself ends at the flush's bound, with the rest left in line.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "Skript/SkriptTor.h"

using namespace Logik;

namespace
{
using Art = SkriptTor::Art;

class SkriptTorFlushTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The level plays: a run entered `hinten` waits in line whatever the budget, as a hit does behind a rebuild.
        tor.BeginneBild();
        ASSERT_TRUE(tor.Spielt());
    }
    // A run that waits; what it does when made.
    void Warte(Art art, std::function<void()> lauf, const void* ding = nullptr)
    {
        ASSERT_FALSE(tor.Laufe(SkriptTor::Eintritt(nullptr, art, SkriptTor::Schluessel(ding), true), SkriptTor::Immer,
                               std::move(lauf)));
    }
    // An event that, when made, causes the next of the chain until `laenge` were made; `laenge` 0: without end.
    void Kette(size_t laenge)
    {
        Warte(Art::Ereignis, [this, laenge] {
            ++gemacht;
            if (laenge == 0 || gemacht < laenge)
                Kette(laenge);
        });
    }

    SkriptTor tor;
    size_t gemacht = 0;
};
}

// The chain of events each causes the next (a crate's break hits the crate beside it): before a save every link is
// made, not the first few rounds of it, and the steps that come again stay in line, due as the save finds them.
TEST_F(SkriptTorFlushTest, VorDemSpeichernWirdJedeKetteVonEreignissenGemacht)
{
    for (const size_t laenge : {1u, 5u, 64u, 1000u})
    {
        SCOPED_TRACE(laenge);
        gemacht = 0;
        size_t schritte = 0;
        Warte(Art::Wiederkehrend, [&] { ++schritte; }, &schritte);
        Kette(laenge);
        EXPECT_TRUE(tor.FuehreEreignisse());
        EXPECT_EQ(gemacht, laenge);
        EXPECT_EQ(schritte, 0u);
        EXPECT_EQ(tor.AnzahlWartende(), 1u);
        // At the exit the step is owed too: made once, as the level has no later frame for it.
        EXPECT_TRUE(tor.FuehreAusgang());
        EXPECT_EQ(schritte, 1u);
        EXPECT_EQ(tor.AnzahlWartende(), 0u);
    }
}

// At the exit everything that waits is made once in its order, then the events it causes; a step that asks to come
// again while the level ends is not owed any more and is left to go with the level.
TEST_F(SkriptTorFlushTest, AmAusgangWirdAllesGemachtWasWartet)
{
    std::vector<int> reihenfolge;
    int zaehler = 0;
    Warte(Art::Wiederkehrend, [&] {
        reihenfolge.push_back(1);
        // The same thing due again at once, and an event it causes.
        Warte(Art::Wiederkehrend, [&] { reihenfolge.push_back(9); }, &zaehler);
        Warte(Art::Ereignis, [&] { reihenfolge.push_back(3); });
    });
    Warte(Art::Ereignis, [&] { reihenfolge.push_back(2); });
    EXPECT_TRUE(tor.FuehreAusgang());
    EXPECT_EQ(reihenfolge, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(tor.AnzahlWartende(), 1u) << "the step asked for again waits to go with the level";
}

// A chain of events that causes itself without end is made up to the flush's bound, exactly, and answers that it did
// not come to rest; what is left waits in line, so the save is refused and the exit drops it with the level.
TEST_F(SkriptTorFlushTest, EineKetteOhneEndeEndetAnDerGrenze)
{
    for (const bool ausgang : {false, true})
    {
        SCOPED_TRACE(ausgang ? "exit" : "save");
        gemacht = 0;
        Kette(0);
        EXPECT_FALSE(ausgang ? tor.FuehreAusgang() : tor.FuehreEreignisse());
        EXPECT_EQ(gemacht, SkriptTor::MaxFlushLaeufe);
        EXPECT_EQ(tor.AnzahlWartende(), 1u);
        tor.Ende();
        tor.BeginneBild();
    }
}
