// EingabeAuswahlTest.cpp -- choosing the back end from the machine's probes, and falling back.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "EingabeAuswahl.h"
#include "EvdevEingabe.h"
#include "OrvixProtokoll.h"
#include "TestInput.h"
#include "TestOrdner.h"

namespace
{

TEST(EingabeAuswahl, OrderFollowsTheProbes)
{
    struct Fall
    {
        EingabeProbe probe;
        std::vector<EingabeArt> reihe;
    };
    using A = EingabeArt;
    // Each probe is the evdev flag, the xi2 flag and a forced name. Without a forced name Glfw
    // closes the list as the last resort. A known name yields that back end alone, even if its
    // probe failed, and an unknown one such as "sdl" is ignored.
    const Fall faelle[] = {
        {{true, true, ""}, {A::Evdev, A::Xi2, A::Glfw}},
        {{false, true, ""}, {A::Xi2, A::Glfw}},
        {{true, false, ""}, {A::Evdev, A::Glfw}},
        {{false, false, ""}, {A::Glfw}},
        {{true, true, "glfw"}, {A::Glfw}},
        {{false, false, "evdev"}, {A::Evdev}},
        {{false, true, "xi2"}, {A::Xi2}},
        {{false, true, "sdl"}, {A::Xi2, A::Glfw}},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(EingabeReihenfolge(f.probe), f.reihe) << f.probe.erzwungen;
}

TEST(EingabeAuswahl, FailedBackEndsFallThroughAndTheChoiceIsLogged)
{
    // Log and callback are global: the log is emptied of earlier lines, and the callback is taken
    // out again at the end.
    gOrvixLog.clear();
    Orvix::InputSystem::SetLogCallback(OrvixLogMerken);
    std::vector<EingabeArt> versucht;
    // Notes each attempt, fails for evdev and otherwise builds an input with two mice and a
    // keyboard, the counts expected in the log.
    auto erzeuge = [&](EingabeArt art) -> Orvix::InputSystem* {
        versucht.push_back(art);
        if (art == EingabeArt::Evdev)
            throw std::runtime_error("no readable evdev mouse or keyboard");
        auto* s = new Orvix::TestInput();
        s->NeueMaus();
        s->NeueMaus();
        s->NeueTastatur();
        return s;
    };
    Orvix::InputSystem* s = WaehleEingabe({true, true, ""}, erzeuge);
    // Glfw is missing because the search stops at the first back end that can be built.
    EXPECT_EQ(versucht, (std::vector<EingabeArt>{EingabeArt::Evdev, EingabeArt::Xi2}));
    EXPECT_EQ(gOrvixLog,
              (std::vector<std::string>{"Orvix: evdev input unavailable: no readable evdev mouse or keyboard",
                                        "Orvix instance created.",
                                        "Orvix: using xi2 input, 2 mice, 1 keyboards, 0 pads"}));
    delete s;

    versucht.clear();
    // A forced back end has nothing to fall back to, so its error reaches the caller.
    EXPECT_THROW(WaehleEingabe({false, false, "evdev"}, erzeuge), std::runtime_error);
    EXPECT_EQ(versucht, (std::vector<EingabeArt>{EingabeArt::Evdev}));
    Orvix::InputSystem::SetLogCallback(nullptr);
}

TEST(EingabeAuswahl, EvdevProbeLooksForReadableEventNodes)
{
    TestOrdner ordner;
    EXPECT_FALSE(EvdevLesbar(ordner.pfad));
    EXPECT_FALSE(EvdevLesbar(ordner.pfad / "fehlt"));
    {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the next probe.
        std::ofstream(ordner.pfad / "mouse0") << "x";
    }
    EXPECT_FALSE(EvdevLesbar(ordner.pfad));
    {
        std::ofstream(ordner.pfad / "event3") << "x";
    }
    EXPECT_TRUE(EvdevLesbar(ordner.pfad));

    std::vector<std::filesystem::path> knoten = {"event10", "event2",          "ev", "event1", "eventx",
                                                 "event",   "event99999999999"};
    // Names without a usable number come first in alphabetical order, among them the one whose
    // number is too large. The rest go by value, so event2 precedes event10.
    std::sort(knoten.begin(), knoten.end(), EvdevVorher);
    EXPECT_EQ(knoten, (std::vector<std::filesystem::path>{"ev", "event", "event99999999999", "eventx", "event1",
                                                          "event2", "event10"}));
}

TEST(EingabeAuswahl, EvdevBackEndWithoutDevicesFails)
{
    TestOrdner ordner;
    {
        std::ofstream(ordner.pfad / "event0") << "not a device";
    }
    int fenster = 0;
    EXPECT_THROW(EvdevEingabe(&fenster, ordner.pfad), std::runtime_error);
    // A constructor that throws must leave no instance registered, since WaehleEingabe then goes
    // on to build the next back end.
    EXPECT_EQ(Orvix::InputSystem::GetInstance(), nullptr);
}

} // namespace
