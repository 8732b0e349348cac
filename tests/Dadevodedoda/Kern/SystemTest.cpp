// SystemTest.cpp -- application and user folders, presence and its signal.
#include <gtest/gtest.h>

#include "Kern/Quarn_Ausnahme.h"
#include "Kern/Quarn_System.h"
#include "TestOrdner.h"

namespace
{
// The application folder is the folder of the executable, except that a last part named bin64 or
// bin32 is dropped. The match is exact: Bin32 and plain bin stay, so /opt/spiel/bin/tellwick gives
// /opt/spiel/bin.
TEST(QuarnSystem, AnwendungsordnerMitBinRegel)
{
    TestOrdner basis;
    const std::pair<const char*, const char*> faelle[] = {
        {"/opt/spiel/bin64/tellwick", "/opt/spiel"},
        {"/opt/spiel/bin32/tellwick", "/opt/spiel"},
        {"/opt/spiel/Bin32/tellwick", "/opt/spiel/Bin32"},
        {"/opt/spiel/bin/tellwick", "/opt/spiel/bin"},
        {"/opt/spiel/tellwick", "/opt/spiel"},
    };
    for (const auto& [exe, ordner] : faelle)
    {
        // The constructor also creates the user folder, so the data folder points into the test's
        // own directory.
        const Quarn_System system(std::filesystem::path(exe), basis.pfad);
        EXPECT_EQ(system.anwendungsOrdner, std::filesystem::path(ordner)) << exe;
    }
}

TEST(QuarnSystem, BenutzerordnerWirdAngelegt)
{
    TestOrdner basis;
    // The test creates neither "tief" nor "drin", so the constructor has to make the whole chain.
    const Quarn_System system(std::filesystem::path("/x/tellwick"), basis.pfad / "tief" / "drin");
    EXPECT_EQ(system.benutzerOrdner, basis.pfad / "tief" / "drin" / "Tellwick");
    EXPECT_TRUE(std::filesystem::is_directory(system.benutzerOrdner));
}

TEST(QuarnSystem, OhneDatenordnerDerAnwendungsordner)
{
    TestOrdner basis;
    // With no data folder the user folder falls back to the folder of the executable, and
    // "Tellwick" is still appended.
    const Quarn_System system(basis.pfad / "tellwick", std::nullopt);
    EXPECT_EQ(system.benutzerOrdner, basis.pfad / "Tellwick");
    EXPECT_TRUE(std::filesystem::is_directory(system.benutzerOrdner));
}

TEST(QuarnSystem, OhneExePfadEineAusnahme)
{
    try
    {
        Quarn_System system(std::nullopt, std::nullopt);
        // Reached only if nothing was thrown. FAIL records the failure and returns, so the handler
        // below cannot swallow it.
        FAIL();
    }
    catch (const Quarn_Ausnahme& a)
    {
        EXPECT_EQ(a.meldung, "Unable to obtain path to game executable.");
        EXPECT_EQ(a.funktion, "Quarn_System::Quarn_System");
    }
}

TEST(QuarnSystem, DerGlobaleFolgtDerUmgebung)
{
    // The global object is built from the real environment, so only facts that hold on different
    // machines are checked.
    EXPECT_EQ(gSystem.benutzerOrdner.filename(), "Tellwick");
    EXPECT_TRUE(std::filesystem::is_directory(gSystem.benutzerOrdner));
    EXPECT_FALSE(gSystem.anwendungsOrdner.empty());
}

TEST(QuarnSystem, PraesenzUndSignal)
{
    TestOrdner basis;
    Quarn_System system(std::filesystem::path("/x/tellwick"), basis.pfad);
    std::vector<int> signale;
    // The signal passes the new state: 1 without focus, 2 minimised, 0 with focus and not
    // minimised.
    system.praesenzSignal.connect([&](Quarn_System::Praesenz p) { signale.push_back(p); });
    system.SetFokus(false);
    // Setting the same state again must not signal, so this call adds nothing to the list.
    system.SetFokus(false);
    system.SetMinimiert(true);
    system.SetFokus(false);
    system.SetFokus(true); // still minimised
    EXPECT_EQ(system.praesenz, Quarn_System::Minimiert);
    // Focus that arrived while minimised was remembered: restoring goes straight from 2 to 0, with
    // no 1 in between.
    system.SetMinimiert(false);
    EXPECT_EQ(signale, (std::vector<int>{1, 2, 0}));
}

TEST(QuarnAusnahme, Textform)
{
    const Quarn_Ausnahme a("Unable to obtain path to game executable.", "Quarn_System::Quarn_System",
                           "SourceExt/Dadevodedoda/Kern/Quarn_System.cpp", 28);
    EXPECT_EQ(a.Text(), "SourceExt/Dadevodedoda/Kern/Quarn_System.cpp (28) - Quarn_System::Quarn_System(): "
                        "Unable to obtain path to game executable.");
}
}

#include "Kern/Quarn_ProfilManager.h"

TEST(ProfilManager, NurDieWurzelIstOffen)
{
    // ASSERT ends the test here, before index 0 of an empty list could be read.
    ASSERT_FALSE(Quarn_ProfilManager::Abschnitte().empty());
    EXPECT_EQ(Quarn_ProfilManager::Abschnitte()[0], &Quarn_ProfilManager::Wurzel());
    EXPECT_EQ(Quarn_ProfilManager::Wurzel().name, "Gesamt");
    EXPECT_EQ(Quarn_ProfilManager::Wurzel().zeile, 12);
    EXPECT_EQ(Quarn_ProfilManager::Wurzel().id, 0);
    ASSERT_EQ(Quarn_ProfilManager::Offen().size(), 1u);
    EXPECT_EQ(Quarn_ProfilManager::Offen().back(), &Quarn_ProfilManager::Wurzel());
}

// Timed sections nest under the one they open in, count their runs and close again; the report lists each once.
TEST(ProfilManager, AbschnitteMessenVerschachtelt)
{
    // A section stays open until its scope ends. The depth inside is 3 in every pass, which shows
    // that the inner section closed again after the pass before.
    const auto miss = [](int wie) {
        QUARN_PROFIL("Test aussen");
        EXPECT_EQ(Quarn_ProfilManager::Offen().size(), 2u);
        for (int i = 0; i < wie; ++i)
        {
            QUARN_PROFIL("Test innen");
            EXPECT_EQ(Quarn_ProfilManager::Offen().size(), 3u);
        }
    };
    miss(2);
    miss(1);
    ASSERT_EQ(Quarn_ProfilManager::Offen().size(), 1u);
    // The added newline lets the searches below match whole line starts, even on the first line.
    // The two calls give 2 outer runs and 2 + 1 = 3 inner runs.
    const std::string bericht = "\n" + Quarn_ProfilManager::Bericht();
    const size_t aussen = bericht.find("\nTest aussen: 2 x, ");
    const size_t innen = bericht.find("\n  Test innen: 3 x, ");
    EXPECT_NE(aussen, std::string::npos) << bericht;
    EXPECT_NE(innen, std::string::npos) << bericht;
    EXPECT_LT(aussen, innen);
    // The match starts at the newline and the name three characters later, so searching from innen
    // + 5 skips this hit and finds only a second one.
    EXPECT_EQ(bericht.find("Test innen", innen + 5), std::string::npos) << bericht;
}
