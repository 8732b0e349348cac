// ErrungenschaftTest.cpp -- awarding in profile and service, kept across restarts, re-sending marked ones,
// "resetstats", and the boss-fight honour as a table of fights.
#include <gtest/gtest.h>

#include "Konsole/Quarn_Konsole.h"
#include "LogMitschnitt.h"
#include "Objekte/SpielerObjekt.h"
#include "OnlineStatistik.h"
#include "Profil/Bosskampf.h"
#include "Profil/Errungenschaft.h"
#include "Profil/ProfilBefehle.h"
#include "ProfilUmgebung.h"
#include "Waffen/BasisWaffe.h"
#include "Welt/Welt.h"
#include "WeltTestHilfe.h"

using namespace Logik;

namespace
{
// What the service has recorded, read past the profile, so a test can check the two places
// separately.
std::set<std::string> Dienst() { return OnlineDienst::Statistik()->GetErreichte(); }
}

TEST(Errungenschaft, ProfilUndDienstUeberNeustart)
{
    ProfilUmgebung u;
    u.StarteVerwaltung();
    // The key already holds a text. It doesn't count as an award, and GibErrungenschaft has to
    // replace it with the number 1.
    AktuellesProfil()->GetWerte().Set<std::string>("achie.skill01", "text");
    EXPECT_FALSE(HatErrungenschaft("skill01"));
    const int vorher = OnlineDienst::Statistik()->GetSpeicherungen();
    GibErrungenschaft("skill01");
    GibErrungenschaft("skill01");
    // Any old value is replaced, and every award reaches the service again.
    EXPECT_EQ(AktuellesProfil()->GetFloat("achie.skill01", 0.0f), 1.0f);
    EXPECT_EQ(OnlineDienst::Statistik()->GetSpeicherungen(), vorher + 2);
    EXPECT_TRUE(HatErrungenschaft("skill01"));
    EXPECT_FALSE(HatErrungenschaft("skill02"));
    // Written out before the manager ends, because the second half reads the award back through a
    // newly started one.
    AktuellesProfil()->Speichere();
    // A restart of services and profile keeps both.
    u.BeendeVerwaltung();
    OnlineDienst::Shutdown();
    // The same folder as before, so the new service finds what the old one stored. The service has
    // to be up again before the manager starts.
    ASSERT_TRUE(OnlineDienst::Init(u.ordner.pfad));
    u.StarteVerwaltung();
    EXPECT_TRUE(HatErrungenschaft("skill01"));
    EXPECT_EQ(Dienst(), std::set<std::string>{"skill01"});
}

// HatErrungenschaft needs both halves: with an award made while the service or the profile manager
// is absent, it answers false. The inner block ends the first environment before the second one is
// built.
TEST(Errungenschaft, OhneDienstNurImProfilOhneProfilNichts)
{
    {
        ProfilUmgebung u(true);
        u.StarteVerwaltung();
        GibErrungenschaft("skill07");
        EXPECT_FALSE(HatErrungenschaft("skill07"));
    }
    ProfilUmgebung u;
    // No profile manager: only the service hears it.
    GibErrungenschaft("skill07");
    EXPECT_FALSE(HatErrungenschaft("skill07"));
    EXPECT_EQ(Dienst(), std::set<std::string>{"skill07"});
}

// The number under "achie." is a state: 2 is awarded but still to be sent, 1 is done, 0 is not
// awarded. Only the 2s go out, and each becomes 1 afterwards. They arrive in key order, skill04
// before skill09, although skill09 was set first.
TEST(Errungenschaft, OffeneWerdenNachgesendet)
{
    ProfilUmgebung u;
    u.StarteVerwaltung();
    TEigenschaften& w = AktuellesProfil()->GetWerte();
    w.Set<float>("achie.skill09", 2.0f);
    w.Set<float>("achie.skill04", 2.0f);
    w.Set<float>("achie.skill10", 1.0f);
    w.Set<float>("achie.skill11", 0.0f);
    std::vector<std::string> gesendet;
    gErrungenschaftsZiel = [&](const std::string& id) { gesendet.push_back(id); };
    SendeOffeneErrungenschaften();
    // The hook holds a reference to the local list, so it is taken out before the list goes away.
    // It listens beside the service and doesn't replace it: the service has both ids as well.
    gErrungenschaftsZiel = nullptr;
    EXPECT_EQ(gesendet, (std::vector<std::string>{"skill04", "skill09"}));
    EXPECT_EQ(w.Get<float>("achie.skill09", 0.0f), 1.0f);
    EXPECT_EQ(Dienst(), (std::set<std::string>{"skill04", "skill09"}));
}

TEST(Errungenschaft, Resetstats)
{
    ProfilUmgebung u;
    u.StarteVerwaltung();
    RegistriereProfilBefehle();
    TEigenschaften& w = AktuellesProfil()->GetWerte();
    // One value for each group the command treats differently: three subtrees it removes, two
    // money values it sets anew, and a setting it must leave alone.
    auto fuelle = [&] {
        GibErrungenschaft("skill01");
        w.Set<float>("waffe.pistole", 3.0f);
        w.Set<unsigned int>("stats.kills", 9u);
        w.Set<float>("geld", 900.0f);
        w.Set<float>("geldGesamt", 4000.0f);
        w.Set<float>("konfig.licht", 1.0f);
    };
    fuelle();
    LogMitschnitt log;
    // Only the exact word "really" with nothing after it executes. A missing word, other case or
    // an extra word prints the hint and changes nothing.
    for (const char* zeile : {"resetstats", "resetstats REALLY", "resetstats really now"})
    {
        gKonsole.FuehreAus(zeile);
        EXPECT_EQ(log.zeilen.back(),
                  "Resets all achievements and accumulated stats. Type \"resetstats really\" to execute.")
            << zeile;
        EXPECT_TRUE(HatErrungenschaft("skill01")) << zeile;
        EXPECT_EQ(w.Get<float>("geld", 0.0f), 900.0f);
    }
    gKonsole.FuehreAus("resetstats really");
    // The whole subtrees are gone, not just set to 0. Money goes back to 125 and its total to 0.
    for (const char* weg : {"achie", "waffe", "stats"})
        EXPECT_EQ(w.FindeKnoten(weg), nullptr) << weg;
    EXPECT_EQ(w.Get<float>("geld", 0.0f), 125.0f);
    EXPECT_EQ(w.Get<float>("geldGesamt", 1.0f), 0.0f);
    EXPECT_EQ(w.Get<float>("konfig.licht", 0.0f), 1.0f);
    EXPECT_TRUE(Dienst().empty());
    // A second statistics object reads the same folder, which shows that the reset reached the
    // disk and not only the running service.
    EXPECT_TRUE(OnlineStatistik(u.ordner.pfad / "online").GetErreichte().empty());
}

// Player 1 with the seven weapons holding 10 rounds each, in a world whose clock stands at 5 s.
class Ehre : public ::testing::Test
{
public:
    void SetUp() override
    {
        welt.zeit.jetzt = TZeit::AusSekunden(5.0f);
        spieler = new SpielerObjekt(&welt, 0);
        for (BasisWaffe* w : spieler->GetWaffen())
            w->Muni = 10;
        // Awards are collected through the hook. It captures the fixture, so TearDown has to clear
        // it before the fixture is destroyed.
        gErrungenschaftsZiel = [this](const std::string& id) { ids.push_back(id); };
    }
    void TearDown() override { gErrungenschaftsZiel = nullptr; }
    // Sets the rounds and runs one step of the honour, so that the change is seen as it would be
    // between two frames.
    void Muni(unsigned waffe, uint32_t n)
    {
        spieler->GetWaffe(waffe)->Muni = n;
        BewegeBosskampfEhre(welt);
    }
    void Schaden(float sekunden) { welt.punkteZaehler[0].letzterSchaden = TZeit::AusSekunden(sekunden); }

    Welt welt;
    SpielerObjekt* spieler = nullptr;
    std::vector<std::string> ids;
};

// skill02 is for a fight without damage, skill03 for one without a shot. Damage counts from the
// start time on, 5 s included. For shots each weapon has a mark that rises with picked-up rounds;
// once the rounds fall below it, skill03 is lost for this fight.
TEST_F(Ehre, KampfTabelle)
{
    using Ids = std::vector<std::string>;
    struct Fall
    {
        const char* name;
        std::function<void(Ehre&)> kampf;
        Ids erwartet;
    } const faelle[] = {
        {"nichts", [](Ehre&) {}, {"skill02", "skill03"}},
        {"getroffen", [](Ehre& e) { e.Schaden(6.0f); }, {"skill03"}},
        {"getroffen genau beim Start", [](Ehre& e) { e.Schaden(5.0f); }, {"skill03"}},
        {"vorher getroffen", [](Ehre& e) { e.Schaden(4.0f); }, {"skill02", "skill03"}},
        {"geschossen", [](Ehre& e) { e.Muni(2, 9); }, {"skill02"}},
        {"aufgehoben", [](Ehre& e) { e.Muni(2, 30); }, {"skill02", "skill03"}},
        {"geschossen dann mehr aufgehoben",
         [](Ehre& e) {
             // 9 is below the mark of 10, so the shot is noted. The 40 rounds picked up afterwards
             // don't undo it.
             e.Muni(2, 9);
             e.Muni(2, 40);
         },
         {"skill02"}},
        {"aufgehoben dann verschossen bis ueber den Start",
         [](Ehre& e) {
             // The mark rises from 10 to 30, so 20 counts as a shot although it is still more than
             // at the start.
             e.Muni(3, 30);
             e.Muni(3, 20);
         },
         {"skill02"}},
        {"verschossen ohne Bewege", [](Ehre& e) { e.spieler->GetWaffe(6)->Muni = 0; }, {"skill02"}},
    };
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.name);
        // All cases share one world, so rounds and damage time go back first; -1 s lies before the
        // start at 5 s.
        for (BasisWaffe* w : spieler->GetWaffen())
            w->Muni = 10;
        Schaden(-1.0f);
        ids.clear();
        SetBosskampfModus(welt, true);
        // A second start changes nothing.
        SetBosskampfModus(welt, true);
        f.kampf(*this);
        // Ending compares the rounds once more, which is how the last case loses skill03 without a
        // step in between. The second end must not award again, or the ids would appear twice.
        SetBosskampfModus(welt, false);
        SetBosskampfModus(welt, false);
        EXPECT_EQ(ids, f.erwartet);
    }
}

TEST_F(Ehre, NeustartSetztMarkenUndZeitZurueckOhneSpielerKeineEhre)
{
    SetBosskampfModus(welt, true);
    // Drops weapon 0 from 10 to 3, which costs the first fight skill03. The next start takes 3 as
    // the new mark, so the old shot no longer counts.
    Muni(0, 3);
    SetBosskampfModus(welt, false);
    welt.zeit.jetzt = TZeit::AusSekunden(8.0f);
    // After the first start at 5 s but before the second at 8 s, so it doesn't spoil the second
    // fight.
    Schaden(7.0f);
    ids.clear();
    SetBosskampfModus(welt, true);
    EXPECT_EQ(welt.ehre.start.ticks, TZeit::AusSekunden(8.0f).ticks);
    EXPECT_EQ(welt.ehre.munitionsMarke[0], 3u);
    SetBosskampfModus(welt, false);
    EXPECT_EQ(ids, (std::vector<std::string>{"skill02", "skill03"}));

    // Without player 1 a fight awards nothing, whatever its marks.
    delete spieler;
    ids.clear();
    Welt leer;
    SetBosskampfModus(leer, true);
    BewegeBosskampfEhre(leer);
    SetBosskampfModus(leer, false);
    EXPECT_TRUE(ids.empty());
}

// The world's own step has to update the marks, as nothing here calls BewegeBosskampfEhre
// directly. A weapon that lost rounds gets the value Gesunken in place of a count; an untouched
// one keeps its 10.
TEST_F(Ehre, WeltBewegtDieMarken)
{
    SetBosskampfModus(welt, true);
    spieler->GetWaffe(1)->Muni = 4;
    welt.Bewege(WeltTest::Ansicht(0, 0, 20, 20));
    EXPECT_EQ(welt.ehre.munitionsMarke[1], BosskampfEhre::Gesunken);
    EXPECT_EQ(welt.ehre.munitionsMarke[0], 10u);
}
