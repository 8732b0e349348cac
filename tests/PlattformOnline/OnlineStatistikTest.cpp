// OnlineStatistikTest.cpp -- achievements kept across restarts, the reset, and unreadable files set aside.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "Kern/Quarn_Ausnahme.h"
#include "LogMitschnitt.h"
#include "Mutationen.h"
#include "OnlineStatistik.h"
#include "Speicher/TSpeicher.h"
#include "TestDatei.h"
#include "TestOrdner.h"

namespace
{
std::vector<uint8_t> Bytes(const std::set<std::string>& ids)
{
    TSpeicher s;
    OnlineStatistik::Schreibe(ids, s);
    // The two pointers pick the vector's range constructor, so the bytes are copied out before the
    // buffer is destroyed.
    return {s.GetDaten(), s.GetDaten() + s.GetGroesse()};
}
}

TEST(OnlineStatistik, ErrungenschaftenBleibenUeberNeustartUndReset)
{
    TestOrdner ordner;
    {
        OnlineStatistik s(ordner.pfad);
        EXPECT_TRUE(s.SetAchievement("skill01"));
        // Unlocking again is a success, not an error, and the set read back below holds the id
        // once.
        EXPECT_TRUE(s.SetAchievement("skill01"));
        EXPECT_TRUE(s.SetAchievement("story08_dresch"));
        // Unlocked but not stored: a restart forgets it.
        EXPECT_TRUE(s.StoreStats());
        EXPECT_TRUE(s.SetAchievement("skill02"));
    }
    OnlineStatistik s(ordner.pfad);
    EXPECT_EQ(s.GetErreichte(), (std::set<std::string>{"skill01", "story08_dresch"}));
    bool ist = false;
    EXPECT_TRUE(s.GetAchievement("skill01", ist));
    EXPECT_TRUE(ist);
    // The return value tells whether the id is valid, the parameter whether it is unlocked. The
    // parameter was true from the call before, so false shows that it is written for a locked id
    // too.
    EXPECT_TRUE(s.GetAchievement("skill02", ist));
    EXPECT_FALSE(ist);
    for (const std::string& id : std::vector<std::string>{"", "mit leer", "zeile\n", std::string(129, 'a')})
    {
        EXPECT_FALSE(s.SetAchievement(id)) << id;
        EXPECT_FALSE(s.GetAchievement(id, ist)) << id;
    }
    // Resetting only the statistics keeps the achievements.
    s.ResetAllStats(false);
    EXPECT_EQ(s.GetErreichte().size(), 2u);
    s.ResetAllStats(true);
    s.StoreStats();
    // A new object reads the folder again, so this proves that the emptied set reached the disk
    // and was not just cleared in memory.
    EXPECT_TRUE(OnlineStatistik(ordner.pfad).GetErreichte().empty());
}

TEST(OnlineStatistik, UnlesbareDateiWirdBeiseitegelegt)
{
    TestOrdner ordner;
    const std::filesystem::path datei = ordner.pfad / OnlineStatistik::DateiName;
    std::vector<uint8_t> kaputt = Bytes({"skill01"});
    // Three bytes are missing at the end. The file must then be refused as a whole, without
    // keeping skill01 from its front part.
    kaputt.resize(kaputt.size() - 3);
    SchreibeTestDatei(datei, std::string(kaputt.begin(), kaputt.end()));
    // Has to exist before the statistics object, whose constructor reads the file and logs the
    // name it was moved to.
    LogMitschnitt log;
    OnlineStatistik s(ordner.pfad);
    EXPECT_TRUE(s.GetErreichte().empty());
    EXPECT_TRUE(log.Enthaelt("errungenschaften.erfo.bak"));
    // The bytes stay for a look; the next store starts a fresh file.
    EXPECT_EQ(LiesTestDatei(ordner.pfad / "errungenschaften.erfo.bak").size(), kaputt.size());
    EXPECT_FALSE(std::filesystem::exists(datei));
    // The same object goes on working after the bad file, so a player loses the old entries but
    // not the new ones.
    s.SetAchievement("skill03");
    EXPECT_TRUE(s.StoreStats());
    EXPECT_EQ(OnlineStatistik(ordner.pfad).GetErreichte(), std::set<std::string>{"skill03"});
}

TEST(OnlineStatistik, Mutationen)
{
    const std::vector<uint8_t> gut = Bytes({"skill01", "skill05_2", "x"});
    LogMitschnitt log;
    FuehreMutationenAus(gut, {0u, 5u, 4097u, 0x7FFFFFFFu, 0xFFFFFFFFu}, [](const std::vector<uint8_t>& m, size_t n) {
        TSpeicher s;
        s.SchreibeDaten(m.data(), uint32_t(n));
        // Writing leaves the position at the end of the buffer; without rewinding, Lies would not
        // start at the mutated bytes.
        s.Zurueckspulen();
        // Two outcomes are accepted for damaged bytes: a Quarn_Ausnahme, or a set whose ids all
        // pass the validity check. Another exception type would escape and fail the test.
        try
        {
            for (const std::string& id : OnlineStatistik::Lies(s))
                EXPECT_TRUE(OnlineStatistik::IstGueltigeId(id));
        }
        catch (const Quarn_Ausnahme&)
        {
        }
    });
}
