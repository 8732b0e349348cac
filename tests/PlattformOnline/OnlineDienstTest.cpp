// OnlineDienstTest.cpp -- start and stop of the services, the no-service mode, the call-result pump.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <pwd.h>
#include <thread>
#include <unistd.h>

#include "OnlineAufrufe.h"
#include "OnlineDienst.h"
#include "OnlineFreunde.h"
#include "OnlineSpeicher.h"
#include "TestDatei.h"
#include "TestOrdner.h"

namespace
{
using namespace std::chrono_literals;

// Waits until the condition holds. The bound only keeps a worker that never ends from hanging the test: sixty
// thousand pauses of a millisecond, a minute at least however busy the machine is.
template <class F> bool WarteBis(F bedingung)
{
    for (int i = 0; i < 60000; ++i)
    {
        // The condition is tested before each pause and is not called again once it holds, so a
        // test may pass one with an effect, such as a Verteile() that delivers.
        if (bedingung())
            return true;
        std::this_thread::sleep_for(1ms);
    }
    return false;
}
}

TEST(OnlineDienst, StartUndEnde)
{
    TestOrdner ordner;
    ASSERT_TRUE(OnlineDienst::Init(ordner.pfad));
    ASSERT_NE(OnlineDienst::Speicher(), nullptr);
    ASSERT_NE(OnlineDienst::Freunde(), nullptr);
    ASSERT_NE(OnlineDienst::Aufrufe(), nullptr);
    const std::string inhalt = "x";
    EXPECT_TRUE(OnlineDienst::Speicher()->FileWrite("datei", inhalt.data(), 1));
    // Read straight from the disk, past the storage object: the service keeps its files in the
    // remote subfolder of the folder given to Init.
    EXPECT_EQ(LiesTestDatei(ordner.pfad / "remote" / "datei"), "x");
    OnlineDienst::Shutdown();
    EXPECT_FALSE(OnlineDienst::IstAktiv());
    EXPECT_EQ(OnlineDienst::Speicher(), nullptr);
    EXPECT_EQ(OnlineDienst::Freunde(), nullptr);
    OnlineDienst::RunCallbacks();
}

TEST(OnlineDienst, OhneDienstScheitertJederZugang)
{
    TestOrdner ordner;
    // The switch belongs to no object and would outlast this test, so it is set back right after
    // the one Init call. The check in between is an EXPECT, which goes on after a failure and lets
    // that line run.
    OnlineDienst::SetOhneDienst(true);
    EXPECT_FALSE(OnlineDienst::Init(ordner.pfad));
    OnlineDienst::SetOhneDienst(false);
    EXPECT_FALSE(OnlineDienst::IstAktiv());
    EXPECT_EQ(OnlineDienst::Speicher(), nullptr);
    EXPECT_EQ(OnlineDienst::Freunde(), nullptr);
    EXPECT_EQ(OnlineDienst::Aufrufe(), nullptr);
    OnlineDienst::RunCallbacks();
    OnlineDienst::Shutdown();
    EXPECT_FALSE(std::filesystem::exists(ordner.pfad / "remote"));
}

TEST(OnlineDienst, UnbrauchbarerOrdnerHeisstKeinDienst)
{
    TestOrdner ordner;
    SchreibeTestDatei(ordner.pfad / "datei", "x");
    // A regular file stands where the folder should be, so nothing can be created below it and
    // Init has to report failure.
    EXPECT_FALSE(OnlineDienst::Init(ordner.pfad / "datei"));
    EXPECT_EQ(OnlineDienst::Speicher(), nullptr);
}

TEST(OnlineDienst, PersonaNameIstAnmeldeName)
{
    const passwd* eintrag = getpwuid(getuid());
    ASSERT_NE(eintrag, nullptr);
    OnlineFreunde freunde;
    EXPECT_EQ(freunde.GetPersonaName(), eintrag->pw_name);
}

TEST(OnlineAufrufe, ErgebnisKommtNurUeberDiePumpeDesHauptthreads)
{
    OnlineAufrufe aufrufe;
    std::atomic<bool> arbeitFertig = false;
    std::thread::id arbeitsThread;
    const OnlineAufrufNummer nummer = aufrufe.Starte([&] {
        // The id is plain memory. It is written before the atomic flag and read by the test after
        // the flag was seen true, which orders the two accesses; swapping these lines would make a
        // data race.
        arbeitsThread = std::this_thread::get_id();
        arbeitFertig = true;
        return OnlineAufrufErgebnis{false, 42};
    });
    ASSERT_NE(nummer, 0u);
    int geliefert = 0;
    std::thread::id zielThread;
    aufrufe.Registriere(nummer, [&](const OnlineAufrufErgebnis& e) {
        zielThread = std::this_thread::get_id();
        EXPECT_FALSE(e.ioFehler);
        EXPECT_EQ(std::any_cast<int>(e.daten), 42);
        ++geliefert;
    });
    ASSERT_TRUE(WarteBis([&] { return arbeitFertig.load(); }));
    // The flag is set before the work returns, so the pause gives the worker time to hand its
    // result over. A count still at 0 then shows that finishing alone delivers nothing.
    std::this_thread::sleep_for(5ms);
    EXPECT_NE(arbeitsThread, std::this_thread::get_id());
    EXPECT_EQ(geliefert, 0);

    // Pumping from another thread delivers nothing.
    int fremd = -1;
    // Starting from -1 makes the 0 below a value that Verteile() really returned, and the join
    // makes it readable here.
    std::thread([&] { fremd = aufrufe.Verteile(); }).join();
    EXPECT_EQ(fremd, 0);
    EXPECT_EQ(geliefert, 0);

    // Verteile() returns how many results it delivered. The target runs inside that call, so the
    // plain counter and thread id can be read right after it.
    ASSERT_TRUE(WarteBis([&] { return aufrufe.Verteile() == 1; }));
    EXPECT_EQ(geliefert, 1);
    EXPECT_EQ(zielThread, std::this_thread::get_id());
    // Once delivered, the call is gone.
    EXPECT_EQ(aufrufe.Verteile(), 0);
    EXPECT_EQ(geliefert, 1);
}

TEST(OnlineAufrufe, AbmeldenUndSpaeteRegistrierung)
{
    OnlineAufrufe aufrufe;
    int geliefert = 0;
    const auto a = aufrufe.Starte([] { return OnlineAufrufErgebnis{}; });
    // An int is thrown rather than a std::exception, so a handler for standard exceptions alone
    // would miss it.
    const auto b = aufrufe.Starte([]() -> OnlineAufrufErgebnis { throw 1; });
    aufrufe.Registriere(a, [&](const OnlineAufrufErgebnis&) { ++geliefert; });
    aufrufe.Abmelden(a);
    // Both works get time to finish. The result of a lost its target and b has none yet, so the
    // pump below must count 0.
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(aufrufe.Verteile(), 0);
    EXPECT_EQ(geliefert, 0);

    // A result that finished before its registration waits for it; a failing work is an I/O failure.
    bool ioFehler = false;
    aufrufe.Registriere(b, [&](const OnlineAufrufErgebnis& e) { ioFehler = e.ioFehler; });
    ASSERT_TRUE(WarteBis([&] { return aufrufe.Verteile() == 1; }));
    EXPECT_TRUE(ioFehler);
    // An empty function starts nothing and yields 0, the number the first pump test rules out for
    // a real call.
    EXPECT_EQ(aufrufe.Starte(nullptr), 0u);
}

TEST(OnlineAufrufe, ZielStartetFolgeaufruf)
{
    OnlineAufrufe aufrufe;
    int folge = 0;
    const auto erster = aufrufe.Starte([] { return OnlineAufrufErgebnis{false, 1}; });
    aufrufe.Registriere(erster, [&](const OnlineAufrufErgebnis&) {
        // The target calls back into the object that is delivering to it, which would deadlock if
        // Verteile() held a plain mutex during the call. The inner target runs after this lambda
        // has ended, but its reference leads to the test's own folge.
        const auto zweiter = aufrufe.Starte([] { return OnlineAufrufErgebnis{false, 2}; });
        aufrufe.Registriere(zweiter, [&](const OnlineAufrufErgebnis& e) { folge = std::any_cast<int>(e.daten); });
    });
    ASSERT_TRUE(WarteBis([&] {
        aufrufe.Verteile();
        return folge == 2;
    }));
}

TEST(OnlineAufrufe, AbmeldenWartetAufLaufendeLieferung)
{
    OnlineAufrufe aufrufe;
    std::atomic<bool> laeuft = false;
    std::atomic<bool> fertig = false;
    const auto nummer = aufrufe.Starte([] { return OnlineAufrufErgebnis{}; });
    aufrufe.Registriere(nummer, [&](const OnlineAufrufErgebnis&) {
        laeuft = true;
        std::this_thread::sleep_for(100ms);
        fertig = true;
    });
    bool fertigBeiRueckkehr = false;
    std::thread anderer([&] {
        WarteBis([&] { return laeuft.load(); });
        // Reached while the target is in its 100 ms pause. If Abmelden() came back at once, fertig
        // would still be false; by waiting, it lets a caller destroy what the target refers to.
        aufrufe.Abmelden(nummer);
        fertigBeiRueckkehr = fertig;
    });
    WarteBis([&] { return aufrufe.Verteile() == 1; });
    // The plain bool is written by the other thread, so it may be read after the join and no
    // sooner.
    anderer.join();
    EXPECT_TRUE(fertigBeiRueckkehr);
}

TEST(OnlineAufrufe, BeendenWartetAufArbeitUndVerwirftErgebnisse)
{
    std::atomic<bool> fertig = false;
    // Declared outside the block so that flag and counter outlive the object, and the last check
    // also covers its destructor.
    int geliefert = 0;
    {
        OnlineAufrufe aufrufe;
        const auto nummer = aufrufe.Starte([&] {
            std::this_thread::sleep_for(50ms);
            fertig = true;
            return OnlineAufrufErgebnis{};
        });
        aufrufe.Registriere(nummer, [&](const OnlineAufrufErgebnis&) { ++geliefert; });
        // The work sleeps for 50 ms, so fertig is true on the next line because Beende() waited
        // for it. The result had a registered target and is dropped all the same.
        aufrufe.Beende();
        EXPECT_TRUE(fertig);
        EXPECT_EQ(aufrufe.Verteile(), 0);
    }
    EXPECT_EQ(geliefert, 0);
}
