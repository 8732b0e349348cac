// SkriptProfilTest.cpp -- weapon levels, golden-gun and armour parts, money, destruction count and difficulty in the
// current profile, from scripts and from game code, with the achievements they grant.
#include <gtest/gtest.h>

#include "Inhalte/GrafikVerwaltung.h"
#include "SkriptWeltHilfe.h"
#include "Welt/MonsterTestHilfe.h"

using namespace Logik;

namespace
{
using AngelScript::asEXECUTION_FINISHED;

class SkriptProfilTest : public SkriptWeltTest
{
protected:
    void Setze(const char* pfad, float wert) { Profil().GetWerte().Set<float>(pfad, wert); }
    float Lies(const char* pfad) { return Profil().GetFloat(pfad, -123.0f); }
};

TEST_F(SkriptProfilTest, WaffenstufenSindAufNullBisVierBegrenzt)
{
    Setze("waffe.schrot", 7.5f);
    Setze("waffe.smg", -2.0f);
    EXPECT_EQ(UInt("return GetWaffenstufe(1);"), 4u);
    EXPECT_EQ(UInt("return GetWaffenstufe(2);"), 0u);
    EXPECT_EQ(UInt("return GetWaffenstufe(3);"), 0u);
    EXPECT_EQ(UInt("return GetWaffenstufe(7);"), 0u);
    ASSERT_EQ(Lauf("SetWaffenstufe(0, 9); SetWaffenstufe(7, 3); SetWaffenstufe(0xFFFFFFFF, 3);"), asEXECUTION_FINISHED);
    EXPECT_EQ(Lies("waffe.pistole"), 4.0f);
    EXPECT_EQ(Profil().GetWerte().FindeKnoten("waffe")->GetKinder().size(), 3u);
    EXPECT_TRUE(errungenschaften.empty());
}

TEST_F(SkriptProfilTest, DieSiebteWaffeAufStufeVierGibtDieErrungenschaft)
{
    for (uint32_t w = 0; w < 6; ++w)
        SkriptHelfer::SetWaffenstufe(w, 4);
    EXPECT_TRUE(errungenschaften.empty());
    ASSERT_EQ(Lauf("SetWaffenstufe(6, 4);"), asEXECUTION_FINISHED);
    EXPECT_EQ(errungenschaften, std::vector<std::string>{"skill06_2"});
    EXPECT_STREQ(SkriptHelfer::WaffenSchluessel(6), "waffe.feuer");
}

TEST_F(SkriptProfilTest, GoldeneTeileUndRuestung)
{
    ASSERT_EQ(Lauf("SetPistoleGolden(127);"), asEXECUTION_FINISHED);
    EXPECT_EQ(UInt("return IstPistoleGolden() ? 1 : 0;"), 0u);
    EXPECT_EQ(Lies("waffe.pistole"), -123.0f);
    EXPECT_TRUE(errungenschaften.empty());
    ASSERT_EQ(Lauf("SetPistoleGolden(255);"), asEXECUTION_FINISHED);
    EXPECT_EQ(UInt("return (IstPistoleGolden() ? 1000 : 0) + GetPistoleGolden();"), 1255u);
    EXPECT_EQ(UInt("return GetWaffenstufe(0);"), 4u);
    EXPECT_EQ(errungenschaften, std::vector<std::string>{"skill09"});

    errungenschaften.clear();
    ASSERT_EQ(Lauf("SetRuestungPraesenz(30);"), asEXECUTION_FINISHED);
    EXPECT_EQ(UInt("return GetRuestungstufe() * 100 + GetRuestungPraesenz();"), 430u);
    EXPECT_TRUE(errungenschaften.empty());
    ASSERT_EQ(Lauf("SetRuestungPraesenz(31);"), asEXECUTION_FINISHED);
    EXPECT_EQ(errungenschaften, std::vector<std::string>{"skill10"});
    EXPECT_EQ(SkriptHelfer::ZaehleBits(0xF0F0F0F1u), 17u);
}

TEST_F(SkriptProfilTest, GeldUndDieErrungenschaftFuerFuenftausendGenauEinmal)
{
    // A new profile starts with 125.
    EXPECT_EQ(UInt("return GetGeld();"), 125u);
    ASSERT_EQ(Lauf("SetGeld(10); GibGeld(3000);"), asEXECUTION_FINISHED);
    EXPECT_EQ(UInt("return GetGeld();"), 3010u);
    EXPECT_TRUE(errungenschaften.empty());
    // 5000 in total is not past it.
    ASSERT_EQ(Lauf("GibGeld(2000);"), asEXECUTION_FINISHED);
    EXPECT_TRUE(errungenschaften.empty());
    ASSERT_EQ(Lauf("GibGeld(1);"), asEXECUTION_FINISHED);
    EXPECT_EQ(errungenschaften, std::vector<std::string>{"skill13"});
    ASSERT_EQ(Lauf("for (int i = 0; i < 10; ++i) GibGeld(100000);"), asEXECUTION_FINISHED);
    EXPECT_EQ(errungenschaften.size(), 1u);
    EXPECT_EQ(UInt("return GetGeld();"), 1005011u);
    // The level counts what it gave, for its end screen; setting the money is not earning it.
    EXPECT_EQ(welt->filmModul.GetVariablen().Get<float>("lvl.geld", -1.0f), 1005001.0f);
}

TEST_F(SkriptProfilTest, ZerstoerteObjekteZaehlenNurFuerSpieler)
{
    auto* spieler = new WeltTest::TestMonster(welt.get(), TVektor(1, 1, 0));
    auto* monster = new WeltTest::TestMonster(welt.get(), TVektor(2, 2, 0));
    spieler->SetPunkteZielSpieler(1);
    ASSERT_EQ(Lauf("AddZerstoertesObjekt(FindeMonster(1)); AddZerstoertesObjekt(null);"), asEXECUTION_FINISHED);
    EXPECT_EQ(Lies("stats.anzKaputt"), -123.0f);
    (void)monster;
    Setze("stats.anzKaputt", 1997.0f);
    ASSERT_EQ(Lauf("AddZerstoertesObjekt(FindeMonster(0));"), asEXECUTION_FINISHED);
    EXPECT_EQ(Lies("stats.anzKaputt"), 1998.0f);
    EXPECT_TRUE(errungenschaften.empty());
    ASSERT_EQ(Lauf("for (int i = 0; i < 5000; ++i) AddZerstoertesObjekt(FindeMonster(0));"), asEXECUTION_FINISHED);
    EXPECT_EQ(errungenschaften, std::vector<std::string>{"skill04"});
}

// Records the difficulty changes it is told about.
class SchwierigkeitsObjekt : public BasisObjekt
{
public:
    using BasisObjekt::BasisObjekt;
    void SchwierigkeitGeaendert(const std::string& alt, const std::string& neu) override
    {
        gehoert.push_back(alt + ">" + neu);
    }
    std::vector<std::string> gehoert;
};

TEST_F(SkriptProfilTest, SchwierigkeitErreichtDefinitionenUndJedesObjekt)
{
    GrafikVerwaltung grafik(64);
    grafik.kontexte["basis"]["zombie"].SetFloat("tempo", 1.0f);
    grafik.kontexte["extrem"]["zombie"].SetFloat("tempo", 3.0f);
    gGrafikVerwaltung = &grafik;
    auto* a = new SchwierigkeitsObjekt(welt.get());
    auto* b = new SchwierigkeitsObjekt(welt.get());
    SkriptHelfer::SetSchwierigkeit(1);
    a->gehoert.clear();
    b->gehoert.clear();

    SkriptHelfer::SetSchwierigkeit(3);
    EXPECT_EQ(UInt("return GetSchwierigkeit();"), 3u);
    EXPECT_EQ(a->gehoert, std::vector<std::string>{"basis>extrem"});
    EXPECT_EQ(b->gehoert, std::vector<std::string>{"basis>extrem"});
    EXPECT_FLOAT_EQ(grafik.GetObjektDef("zombie")->GetFloat("tempo"), 3.0f);
    // Beyond the four names nothing changes.
    SkriptHelfer::SetSchwierigkeit(4);
    EXPECT_EQ(SkriptHelfer::GetSchwierigkeit(), 3u);
    EXPECT_EQ(a->gehoert.size(), 1u);
    gGrafikVerwaltung = nullptr;
}

TEST_F(SkriptProfilTest, FreieWerteUndOhneProfilNichts)
{
    ASSERT_EQ(Lauf("SetProfilFloat(\"lvl.eins.tuer\", 2.5f);"), asEXECUTION_FINISHED);
    EXPECT_FLOAT_EQ(Zahl("return GetProfilFloat(\"lvl.eins.tuer\") + GetProfilFloat(\"fehlt\");"), 2.5f);
    profil.BeendeVerwaltung();
    ASSERT_EQ(Lauf("SetProfilFloat(\"x\", 1); GibGeld(100); SetWaffenstufe(0, 4); SetPistoleGolden(255); "
                   "AddZerstoertesObjekt(null);"),
              asEXECUTION_FINISHED);
    EXPECT_EQ(UInt("return GetGeld() + GetWaffenstufe(0) + GetSchwierigkeit() + GetRuestungstufe();"), 0u);
    EXPECT_FLOAT_EQ(Zahl("return GetProfilFloat(\"x\");"), 0.0f);
    EXPECT_TRUE(errungenschaften.empty());
}
}
