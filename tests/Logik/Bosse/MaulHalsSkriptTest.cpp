// MaulHalsSkriptTest.cpp -- level scripts that change the final maw's neck under it: a segment destroyed before the
// maw is killed or drawn glowing, a neck segment or the maw itself hung on the neck before the maw takes fright. The
// level is written as a file and loaded as the game loads it; its script object comes before the maw, so the script
// runs first in every update, as a level's script object does. Under the address sanitizer a read of a freed
// segment or maw ends the run.
#include <gtest/gtest.h>

#include <string>

#include "Bosse/BossFinalMaulObjekt.h"
#include "Inhalte/PartikelVerwaltung.h"
#include "Inhalte/Partikeleffektdefinition.h"
#include "Levelobjekte/DekoObjekt.h"
#include "Objekte/ObjekteHelfer.h"
#include "Skript/FassLevelHilfe.h"

using namespace Logik;

namespace
{
class MaulHalsSkript : public FassLevelTest
{
protected:
    void SetUp() override
    {
        FassLevelTest::SetUp();
        grafik.Def("fass").SetFloat("gesundheit", 10.0f);
        for (const char* name : {"boss_maulmonster", "tentakel_1"})
            grafik.Def(name).SetSequenz("normal", grafik.Sequenz(std::string(name) + "_normal", 2));
        grafik.Def("tentakel_1").SetFloat("gesundheit", 50.0f);
        ObjektDef& d = grafik.Def("boss_maulmonster");
        d.SetSequenz("zusatz", grafik.Sequenz("boss_maulmonster_zusatz", 2));
        d.SetFloat("gesundheit", 200.0f);
        d.SetFloat("kollRadius", 0.5f);
        d.SetFloat("breite", 0.6f);
        d.SetFloat("anzSegmente", 4.0f);
        for (int i = 1; i <= 4; ++i)
        {
            d.SetString("seg" + std::to_string(i), "tentakel_1");
            d.SetFloat("seg" + std::to_string(i) + "laenge", 1.0f);
        }
        // Waiting outlasts every test (no attack starts), and glows from its start on for the fire-wall kind.
        d.SetZeit("minWarteDauer", TZeit::AusSekunden(100.0f));
        d.SetZeit("maxWarteDauer", TZeit::AusSekunden(100.0f));
        d.SetZeit("angstDauer", TZeit::AusSekunden(0.2f));
        d.SetZeit("minAngstDauer", TZeit::AusSekunden(0.1f));
        d.SetZeit("maxAngstDauer", TZeit::AusSekunden(0.1f));
        d.SetZeit("minDauerNachAngst", TZeit::AusSekunden(1.0f));
        d.SetZeit("maxDauerNachAngst", TZeit::AusSekunden(1.0f));
        d.SetFloat("winkelBremse", 0.1f);
        // The corpses the maw leaves along its neck when it dies, long-lived so that they can be counted.
        Partikeleffektdefinition lange;
        lange.mLebenszeit = 100.0f;
        for (int i = 1; i <= 9; ++i)
            for (const char* art : {"schmBlut", "schmLeiche"})
                if (PartikelVerwaltung::FindeDefinition(art + std::to_string(i)) < 0)
                    PartikelVerwaltung::AddDefinition(art + std::to_string(i), lange);
    }

    // The level: the script object first, a barrel "ziel" the maw may aim at, the maw "maul" of the kind, and a
    // plain object "klotz" a script may stick on the neck; the script's stage is kept in the profile value "stufe".
    void Level(uint32_t typ, const std::string& skript)
    {
        grafik.Def("boss_maulmonster").SetFloat("typ", float(typ));
        welt->karte.SetGroesse(20, 20);
        auto* halter = new BasisObjekt(welt.get());
        halter->SetPosition(TVektor(2, 2, 0));
        halter->SetDauerSkript("MonsterObjekt@ m = FindeMonster(\"maul\");\n"
                               "if (m is null) return 0;\n"
                               "WurmSegmentObjekt@ s1 = CastZuWurmSegment(m).GetNachfolger();\n"
                               "float stufe = GetProfilFloat(\"stufe\");\n" +
                               skript + "\nreturn 0;");
        auto* fass = new DekoObjekt(welt.get());
        fass->SetPosition(TVektor(12, 8, 0));
        fass->SetObjektDef("fass");
        fass->SetEigename("ziel");
        BasisObjekt* maul = ObjekteHelfer::ErstelleObjekt("BossFinalMaulObjekt", welt.get());
        maul->SetPosition(TVektor(5, 8, 0));
        maul->SetWinkel(3.1415927f);
        maul->SetEigename("maul");
        auto* klotz = new BasisObjekt(welt.get());
        klotz->SetPosition(TVektor(9, 8, 0));
        klotz->SetEigename("klotz");
        ASSERT_NO_FATAL_FAILURE(SchreibeUndLade("maul.lvl", {}));
        log.zeilen.clear();
    }
    BossFinalMaulObjekt* Maul() { return dynamic_cast<BossFinalMaulObjekt*>(welt->FindeObjekt("maul")); }
    float Stufe() { return LevelWert("stufe"); }
    // Runs updates until the script reached the stage; whether it did within the bound.
    bool BisStufe(float stufe, int bilder = 20)
    {
        for (int i = 0; i < bilder && Stufe() < stufe; ++i)
            Bild();
        return Stufe() >= stufe;
    }
    // Only the scripts' stops: the maw's death sounds log lines of their own in a test program without audio.
    std::vector<std::string> Stopps() const { return Abbruchzeilen(); }
};

// A segment destroyed by the script in one update is deleted at that update's end; a lethal hit in the next update,
// before the maw's own, walks the neck as it stands now. The corpses lie along the segments still hanging on the
// maw: all but the mouth, or only the first when the middle one went (the rest hangs on nothing).
TEST_F(MaulHalsSkript, ASegmentDestroyedBeforeALethalHitIsNotInTheNeckTheDeathWalks)
{
    struct Fall
    {
        const char* segment;
        int halsBeimTod;
    };
    for (const Fall f : {Fall{"s1.GetNachfolger()", 1}, Fall{"s1.GetNachfolger().GetNachfolger().GetNachfolger()", 3}})
    {
        SCOPED_TRACE(f.segment);
        SetzeLevelWert("stufe", 0.0f);
        FrischeWelt();
        ASSERT_NO_FATAL_FAILURE(Level(0, std::string("if (s1 !is null && stufe == 0) { VernichteObjekt(") + f.segment +
                                             "); SetProfilFloat(\"stufe\", 1); }\n"
                                             "else if (stufe == 1) { m.NimmSchaden(null, m.GetPosition(), 1000000, "
                                             "TVektor(1, 0, 0), 0, false); SetProfilFloat(\"stufe\", 2); }"));
        ASSERT_TRUE(BisStufe(1.0f)) << ::testing::PrintToString(log.zeilen);
        ASSERT_NE(Maul(), nullptr);
        EXPECT_EQ(Maul()->GetGesundheit(), 200.0f);
        Bild();
        ASSERT_EQ(Stufe(), 2.0f);
        EXPECT_EQ(kreaturtest::LaufendeEffekte(*welt, "schmLeiche"), 6 * f.halsBeimTod);
        // The dead maw goes in its own update, and the neck still on it with it.
        Bild();
        EXPECT_EQ(Maul(), nullptr);
        EXPECT_TRUE(Stopps().empty()) << ::testing::PrintToString(log.zeilen);
    }
}

// A glowing maw (the fire-wall kind while it waits) draws its glow at the mouth: after the script destroyed the mouth,
// at the segment now last.
TEST_F(MaulHalsSkript, AGlowingMawDrawnAfterItsMouthWasDestroyedGlowsAtTheNewLastSegment)
{
    ASSERT_NO_FATAL_FAILURE(Level(2, "if (stufe == 0) { m.SetAggressiv(FindeObjekt(\"ziel\").GetId()); "
                                     "SetProfilFloat(\"stufe\", 1); }\n"
                                     "else if (s1 !is null && stufe == 1) { "
                                     "VernichteObjekt(s1.GetNachfolger().GetNachfolger().GetNachfolger()); "
                                     "SetProfilFloat(\"stufe\", 2); }"));
    ASSERT_TRUE(BisStufe(2.0f));
    BossFinalMaulObjekt* m = Maul();
    ASSERT_NE(m, nullptr);
    ASSERT_GT(m->gluehen, 0.0f);
    for (int art : {ZeichenDurchgang::FARBE, ZeichenDurchgang::LICHTER, ZeichenDurchgang::EFFEKT})
    {
        ZeichenDurchgang d(1.0f, art, TVektor(0, 0, 0));
        d.rechtsUnten = TVektor(20, 20, 0);
        welt->ZeichneObjekte(d);
    }
    const std::vector<WurmSegmentObjekt*> hals = m->Hals();
    ASSERT_EQ(hals.size(), 3u);
    EXPECT_EQ(m->Maul(), hals[2]);
    Bild();
    EXPECT_NE(Maul(), nullptr);
    EXPECT_TRUE(Stopps().empty()) << ::testing::PrintToString(log.zeilen);
}

// A script hangs a later neck segment, or the maw itself, on the first neck segment, and sticks a block on the third.
// The block frightens the maw, and at the fright's end it is destroyed; the maw and its whole neck stay, and with
// nothing foreign left on the neck the maw waits again.
TEST_F(MaulHalsSkript, AtTheFrightsEndOnlyWhatIsForeignToTheNeckGoes)
{
    for (const char* kind : {"s1.GetNachfolger()", "m"})
    {
        SCOPED_TRACE(kind);
        SetzeLevelWert("stufe", 0.0f);
        FrischeWelt();
        ASSERT_NO_FATAL_FAILURE(
            Level(0, std::string("if (stufe == 0) { m.SetAggressiv(FindeObjekt(\"ziel\").GetId()); "
                                 "SetProfilFloat(\"stufe\", 1); }\n"
                                 "else if (s1 !is null && stufe == 1) { HaengeAn(") +
                         kind +
                         ", s1); HaengeAn(FindeObjekt(\"klotz\"), s1.GetNachfolger().GetNachfolger()); "
                         "SetProfilFloat(\"stufe\", 2); }"));
        ASSERT_TRUE(BisStufe(2.0f));
        BossFinalMaulObjekt* m = Maul();
        ASSERT_NE(m, nullptr);
        const std::vector<WurmSegmentObjekt*> hals = m->Hals();
        ASSERT_EQ(hals.size(), 4u);
        ASSERT_EQ(hals[0]->GetKinder().size(), 1u);
        const BasisObjekt* angehaengt = hals[0]->GetKinder()[0];
        bool angst = false;
        for (int i = 0; i < 40 && welt->FindeObjekt("klotz"); ++i)
        {
            Bild();
            angst = angst || m->zustand == BossFinalMaulObjekt::ANGST;
        }
        EXPECT_TRUE(angst);
        EXPECT_EQ(welt->FindeObjekt("klotz"), nullptr);
        ASSERT_EQ(Maul(), m);
        EXPECT_EQ(m->Hals(), hals);
        EXPECT_EQ(hals[0]->GetKinder(), std::vector<BasisObjekt*>{const_cast<BasisObjekt*>(angehaengt)});
        for (int i = 0; i < 5; ++i)
            Bild();
        EXPECT_EQ(m->zustand, BossFinalMaulObjekt::WARTEN);
        EXPECT_TRUE(Stopps().empty()) << ::testing::PrintToString(log.zeilen);
    }
}
}
