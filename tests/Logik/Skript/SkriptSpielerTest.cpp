// SkriptSpielerTest.cpp -- scripts find the players, hand them weapons, ammunition and the flashlight within the
// game-wide limits, and keep values on them.
#include <gtest/gtest.h>

#include "Inhalte/GrafikVerwaltung.h"
#include "Objekte/ObjektDef.h"
#include "Objekte/SpielerObjekt.h"
#include "SkriptWeltHilfe.h"
#include "Spieler/SpielerEingabe.h"
#include "Waffen/BasisWaffe.h"
#include "Waffen/WaffeWurffackel.h"
#include "Welt/MonsterTestHilfe.h"

using namespace Logik;
using namespace WeltTest;

namespace
{
using AngelScript::asEXECUTION_FINISHED;

// Runs small scripts against a world with two players and a monster, then compares what the
// scripts report with the state of the C++ objects. SetUp resets the global input, sets the
// ammunition limits and creates the objects; each test then changes the world through script
// calls. Checks made inside a script store a number under "fehler", which Pruefe reads back after
// the run. Input, limits and the current world are globals, so TearDown has to undo what SetUp and
// the tests set.
class SkriptSpielerTest : public SkriptWeltTest
{
protected:
    void SetUp() override
    {
        SkriptWeltTest::SetUp();
        for (SpielerEingabe& e : gSpielerEingabe)
            e = SpielerEingabe{};
        // Small, distinct limits let a test see which one applied: 60 for weapon 1, 300 for weapon
        // 2, 5 for flares.
        defs.SetFloat("maxMuni1", 60.0f);
        defs.SetFloat("maxMuni2", 300.0f);
        defs.SetFloat("maxFackeln", 5.0f);
        SpielDefs = &defs;
        spieler = new SpielerObjekt(welt.get(), 0);
        // Player number 2 leaves number 1 free, so a lookup can miss between two players. Creation
        // order matters too: the tests expect object ids 0 and 1 here, so nothing may be created
        // before these two.
        zweiter = new SpielerObjekt(welt.get(), 2);
        zombie = new TestMonster(welt.get(), TVektor(5, 5, 0));
        zombie->SetEigename("zombie");
    }
    void TearDown() override
    {
        for (SpielerEingabe& e : gSpielerEingabe)
            e = SpielerEingabe{};
        // The global points at a member of this fixture and would dangle once the test object is
        // gone.
        SpielDefs = nullptr;
        SkriptWeltTest::TearDown();
    }
    uint32_t Muni(unsigned waffe) const { return spieler->GetWaffe(waffe)->Muni; }
    // Runs the lines and expects none of them to have stored "fehler".
    void Pruefe(const std::string& koerper)
    {
        // A failed ASSERT leaves only this helper; the calling test carries on with its next line.
        ASSERT_EQ(Lauf(koerper), asEXECUTION_FINISHED) << ausnahme;
        // Each check in a script stores its own number, so a failure here shows which condition
        // did not hold.
        EXPECT_EQ(LevelWert("fehler"), 0.0f) << koerper;
    }

    ObjektDef defs;
    SpielerObjekt* spieler = nullptr;
    SpielerObjekt* zweiter = nullptr;
    TestMonster* zombie = nullptr;
};

TEST_F(SkriptSpielerTest, SpielerFindenUndCasten)
{
    // GetSpieler takes the player number while GetId gives the object's id: number 2 has id 1. The
    // literal 17 pins the combined value of the two script constants, and the C++ side is compared
    // afterwards.
    Pruefe("SpielerObjekt@ s = GetSpieler();\n"
           "if (s is null || s !is GetSpieler(0) || s.GetId() != 0) SetProfilFloat(\"fehler\", 1);\n"
           "if (GetSpieler(2) is null || GetSpieler(2).GetId() != 1) SetProfilFloat(\"fehler\", 2);\n"
           "if (GetSpieler(1) !is null || GetSpieler(4) !is null || GetSpieler(0xFFFFFFFF) !is null) "
           "SetProfilFloat(\"fehler\", 3);\n"
           // Up implicitly, to both bases; down only through the casts.
           "MonsterObjekt@ m = s;\n"
           "BasisObjekt@ b = s;\n"
           "if (CastZuSpieler(b) !is s || CastZuMonster(b) !is m) SetProfilFloat(\"fehler\", 4);\n"
           "if (CastZuSpieler(FindeObjekt(\"zombie\")) !is null || CastZuSpieler(null) !is null) "
           "SetProfilFloat(\"fehler\", 5);\n"
           "s.SetModus(Aktion_Laufen | Aktion_Drehen);\n"
           "if (s.GetModus() != 17) SetProfilFloat(\"fehler\", 6);\n"
           "s.SetGesundheit(40);");
    EXPECT_EQ(spieler->GetModus(), uint32_t(Aktion_Laufen | Aktion_Drehen));
    EXPECT_EQ(spieler->Gesundheit, 40.0f);
    // Both assignments must already fail when the script is built, whatever object the call would
    // return at run time.
    EXPECT_FALSE(Baut("void f() { SpielerObjekt@ s = FindeMonster(1); }"));
    EXPECT_FALSE(Baut("void f() { SpielerObjekt@ s = FindeObjekt(0); }"));
}

TEST_F(SkriptSpielerTest, MunitionInDenGrenzenDerSpieldefinition)
{
    // Worked rows: 250 + 100 would be 350 and stops at 300. 10 + 0xFFFFFFFF would wrap to 9 in 32
    // bits, so the expected 9999 also rules out an overflow. The last row calls with index 7 but
    // watches weapon 2, which must keep its 10.
    struct Fall
    {
        const char* aufruf;
        uint32_t waffe, vorher, nachher;
    };
    // Limits from "defs"; none for weapon 5, where 9999 is the most; any other index changes nothing.
    for (const Fall& f : {Fall{"GibMuni(2, 100)", 2, 250, 300}, Fall{"GibMuni(1, 100)", 1, 0, 60},
                          Fall{"GibMuni(5, 20)", 5, 9990, 9999}, Fall{"GibMuni(5, 0xFFFFFFFF)", 5, 10, 9999},
                          Fall{"GibMuni(GetSpieler(), 2, 20)", 2, 10, 30}, Fall{"GibMuni(7, 20)", 2, 10, 10}})
    {
        spieler->GetWaffe(f.waffe)->Muni = f.vorher;
        ASSERT_EQ(Lauf(std::string(f.aufruf) + ";"), asEXECUTION_FINISHED) << f.aufruf;
        EXPECT_EQ(Muni(f.waffe), f.nachher) << f.aufruf;
        EXPECT_EQ(UInt("return HatMuni(" + std::to_string(f.waffe) + ");"), f.nachher) << f.aufruf;
    }
    // Flares give the flare throw, up to "maxFackeln".
    EXPECT_FALSE(spieler->GetWurffackel()->Vorhanden);
    // Index 0xFFFFFFFF stands for the flares; 3 + 3 would be 6, and the limit leaves 5.
    ASSERT_EQ(Lauf("GibMuni(0xFFFFFFFF, 3); GibMuni(0xFFFFFFFF, 3);"), asEXECUTION_FINISHED);
    EXPECT_TRUE(spieler->GetWurffackel()->Vorhanden);
    EXPECT_EQ(UInt("return HatMuni(0xFFFFFFFF);"), 5u);
    EXPECT_EQ(UInt("return HatWaffe(0xFFFFFFFF) ? 1 : 0;"), 1u);
    // The second player is reached through its handle only.
    ASSERT_EQ(Lauf("GibMuni(GetSpieler(2), 1, 7);"), asEXECUTION_FINISHED);
    EXPECT_EQ(zweiter->GetWaffe(1)->Muni, 7u);
    // The sum stays 7 only if the invalid index and the null handle both count as 0.
    EXPECT_EQ(UInt("return HatMuni(GetSpieler(2), 1) + HatMuni(7) + HatMuni(null, 1);"), 7u);
}

TEST_F(SkriptSpielerTest, NeueWaffeNichtMittenImFeuern)
{
    spieler->GetWaffe(0)->Vorhanden = true;
    spieler->SetAktWaffe(0);
    // A held fire button must delay only the switch: weapon 3 is still handed over, but weapon 0
    // stays in hand.
    gSpielerEingabe[0].aktionen[SPIELER_SCHUSS] = AKTION_GEHALTEN;
    ASSERT_EQ(Lauf("GibWaffe(3, true);"), asEXECUTION_FINISHED);
    EXPECT_TRUE(spieler->GetWaffe(3)->Vorhanden);
    EXPECT_EQ(spieler->GetAktWaffe(), 0u);
    // Released: the next new weapon is taken in hand at once; one already held is not taken again.
    gSpielerEingabe[0].aktionen[SPIELER_SCHUSS] = AKTION_HOCH;
    // Weapon 3 is already owned from the step above. It comes last, so a wrong switch would leave
    // 3 in hand instead of 1.
    ASSERT_EQ(Lauf("GibWaffe(1, true); GibWaffe(3, true);"), asEXECUTION_FINISHED);
    EXPECT_EQ(spieler->GetAktWaffe(), 1u);
    // Another player's fire button holds only that player.
    gSpielerEingabe[2].aktionen[SPIELER_SCHUSS] = AKTION_GEHALTEN;
    ASSERT_EQ(Lauf("GibWaffe(GetSpieler(2), 4, true); GibWaffe(GetSpieler(), 4, true);"), asEXECUTION_FINISHED);
    EXPECT_NE(zweiter->GetAktWaffe(), 4u);
    EXPECT_EQ(spieler->GetAktWaffe(), 4u);
    // Taking away does not switch; the flare throw is given without being taken in hand.
    ASSERT_EQ(Lauf("GibWaffe(1, false); GibWaffe(0xFFFFFFFF, true); GibWaffe(7, true); GibWaffe(null, 2, true);"),
              asEXECUTION_FINISHED);
    EXPECT_FALSE(spieler->GetWaffe(1)->Vorhanden);
    EXPECT_TRUE(spieler->GetWurffackel()->Vorhanden);
    EXPECT_EQ(spieler->GetAktWaffe(), 4u);
    // The second player owns weapon 4 although the held button kept it out of hand. An explicit
    // SetAktWaffe still switches to the owned weapon 3.
    Pruefe("if (!HatWaffe(4) || HatWaffe(1) || HatWaffe(7) || HatWaffe(null, 4) || !HatWaffe(GetSpieler(2), 4)) "
           "SetProfilFloat(\"fehler\", 1);\n"
           "SpielerObjekt@ s = GetSpieler();\n"
           "s.SetAktWaffe(3);\n"
           "if (s.GetAktWaffe() != 3) SetProfilFloat(\"fehler\", 2);");
}

TEST_F(SkriptSpielerTest, TaschenlampeUndSpielerwerte)
{
    // Without a number the value goes to player 0. Numbers with no player behind them, such as 3
    // or 0xFFFFFFFF, drop the write and read as 0, as does a missing key.
    Pruefe("GibTaschenlampe(true);\n"
           "GibTaschenlampe(GetSpieler(2), false);\n"
           "GibTaschenlampe(null, true);\n"
           "if (!HatTaschenlampe() || HatTaschenlampe(GetSpieler(2)) || HatTaschenlampe(null)) "
           "SetProfilFloat(\"fehler\", 1);\n"
           "SetSpielerFloat(\"quest.schluessel\", 2.5f);\n"
           "SetSpielerFloat(2, \"quest.schluessel\", 4);\n"
           "SetSpielerFloat(3, \"quest.schluessel\", 9);\n"
           "SetSpielerFloat(0xFFFFFFFF, \"quest.schluessel\", 9);\n"
           "if (GetSpielerFloat(\"quest.schluessel\") != 2.5f || GetSpielerFloat(2, \"quest.schluessel\") != 4 || "
           "GetSpielerFloat(0, \"quest.fehlt\") != 0 || GetSpielerFloat(3, \"quest.schluessel\") != 0 || "
           "GetSpielerFloat(9, \"x\") != 0) SetProfilFloat(\"fehler\", 2);");
    EXPECT_TRUE(spieler->HatTaschenlampe());
    EXPECT_EQ(spieler->SpielerWerte.Get<float>("quest.schluessel", 0.0f), 2.5f);
    EXPECT_EQ(zweiter->SpielerWerte.Get<float>("quest.schluessel", 0.0f), 4.0f);
}

TEST_F(SkriptSpielerTest, OhneSpielerEinsNeutral)
{
    delete spieler;
    // Nothing may reach the deleted player through the fixture from here on.
    spieler = nullptr;
    // Calls without a player argument mean player 0 and must not fall back to the remaining player
    // 2; they do nothing and read as false, 0 or null.
    Pruefe("if (GetSpieler() !is null || GetSpieler(2) is null) SetProfilFloat(\"fehler\", 1);\n"
           "GibWaffe(2, true); GibMuni(2, 10); GibTaschenlampe(true); SetSpielerFloat(\"a\", 1);\n"
           "if (HatWaffe(2) || HatMuni(2) != 0 || HatTaschenlampe() || GetSpielerFloat(\"a\") != 0) "
           "SetProfilFloat(\"fehler\", 2);");
    EXPECT_FALSE(zweiter->GetWaffe(2)->Vorhanden);
    // Without a world too.
    aktuelleWelt = nullptr;
    Pruefe("GibWaffe(2, true); if (GetSpieler() !is null || HatMuni(2) != 0) SetProfilFloat(\"fehler\", 3);");
}
}
