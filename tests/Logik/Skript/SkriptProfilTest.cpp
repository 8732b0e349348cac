// SkriptProfilTest.cpp -- weapon levels, golden-gun and armour parts, money, destruction count and difficulty in the
// current profile, from scripts and from game code, with the achievements they grant.
#include <gtest/gtest.h>

#include "Inhalte/GrafikVerwaltung.h"
#include "Konsole/Quarn_Konsole.h"
#include "Profil/ProfilBefehle.h"
#include "Speicher/TEigenschaften_Serialisierung.h"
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

namespace
{
class SkriptProfilTeilTest : public SkriptProfilTest
{
protected:
    // The profile file as the next start reads it: written, then read into a fresh profile.
    TEigenschaften NaechsterStart()
    {
        Profil().Speichere();
        const Logik::Profil neu(Profil().GetName(), Profil().GetPfad(), Profil().GetDatei());
        EXPECT_FALSE(neu.HatRettung());
        return neu.GetWerte();
    }
};

// A level's values live in a part of its own, named after the level: other levels and the game's values are out of
// its reach, and a value a level kept before it had a part is read where it was and from then on kept in the part.
TEST_F(SkriptProfilTeilTest, WerteLiegenImTeilIhresLevelsUndAlteWerdenWeitergelesen)
{
    welt->name = "TXT_LEVEL_STORY_03";
    Setze("alt.zaehler", 5.0f);
    ASSERT_EQ(Lauf("SetProfilFloat(\"tuer.offen\", 1); SetProfilFloat(\"geld\", 1000000);\n"
                   "SetProfilFloat(\"alt.zaehler\", GetProfilFloat(\"alt.zaehler\") + 1);"),
              asEXECUTION_FINISHED);
    EXPECT_EQ(Lies("skript.level_story_03.tuer.offen"), 1.0f);
    EXPECT_EQ(Lies("skript.level_story_03.geld"), 1000000.0f);
    EXPECT_EQ(Lies("skript.level_story_03.alt.zaehler"), 6.0f);
    EXPECT_EQ(Lies("alt.zaehler"), 5.0f);
    EXPECT_EQ(Lies("tuer.offen"), -123.0f);
    EXPECT_EQ(UInt("return GetGeld();"), 125u);
    EXPECT_FLOAT_EQ(Zahl("return GetProfilFloat(\"alt.zaehler\") * 10 + GetProfilFloat(\"tuer.offen\");"), 61.0f);

    welt->name = "TXT_LEVEL_STORY_04";
    EXPECT_FLOAT_EQ(Zahl("return GetProfilFloat(\"alt.zaehler\") * 10 + GetProfilFloat(\"tuer.offen\");"), 50.0f);
    // Names are made one piece of a path; a level without one has a part all the same.
    EXPECT_EQ(Logik::Profil::SkriptTeil("Mein.Level 2"), "mein_level_2");
    EXPECT_EQ(Logik::Profil::SkriptTeil(""), "_");
    EXPECT_EQ(Logik::Profil::SkriptTeil(std::string(100, 'x')), std::string(48, 'x'));
    EXPECT_TRUE(Zeilen("!").empty()) << ::testing::PrintToString(log.zeilen);
}

// Each bound in a table: just within it the value is kept; past it the write is refused, the script stops with its
// line, nothing changes, and what the part held is still written on.
TEST_F(SkriptProfilTeilTest, DieGrenzenDesTeilsStoppenDasSkriptUndAendernNichts)
{
    using P = Logik::Profil;
    welt->name = "TXT_LEVEL_STORY_01";
    const std::string lang(P::MaxSkriptSchluessel, 'k');
    std::string tief = "t";
    for (size_t i = 1; i < P::MaxSkriptTeile; ++i)
        tief += ".t";
    struct Fall
    {
        std::string schluessel;
        const char* grund;
    };
    const Fall faelle[] = {
        {lang, nullptr},
        {lang + "k", "der Schlüssel ist länger als 64 Bytes"},
        {tief, nullptr},
        {tief + ".t", "der Schlüssel hat mehr als 8 Teile"},
        {std::string(900, 'm') + "_0123456789", "der Schlüssel ist länger als 64 Bytes"},
    };
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.schluessel.substr(0, 80));
        log.zeilen.clear();
        const std::string vorher = BinaerForm(Profil().GetWerte());
        const int r = Lauf("SetProfilFloat(\"" + f.schluessel + "\", 7);");
        if (!f.grund)
        {
            EXPECT_EQ(r, asEXECUTION_FINISHED);
            EXPECT_EQ(LevelWert(f.schluessel), 7.0f);
            continue;
        }
        EXPECT_EQ(r, AngelScript::asEXECUTION_EXCEPTION);
        EXPECT_NE(ausnahme.find(std::string("abgewiesen: ") + f.grund), std::string::npos) << ausnahme;
        EXPECT_EQ(ausnahme.find(std::string(41, f.schluessel[0])), std::string::npos) << "the key is cut: " << ausnahme;
        EXPECT_EQ(BinaerForm(Profil().GetWerte()), vorher);
    }

    // Many keys (as the level that wrote 6,667 in four seconds): the part fills to its bounds and no further.
    const int r = Lauf("for (uint i = 0; i < 100000; ++i) SetProfilFloat(\"wert_\" + i, i);");
    EXPECT_EQ(r, AngelScript::asEXECUTION_EXCEPTION);
    EXPECT_NE(ausnahme.find("abgewiesen: der Level hält schon 128 Werte oder 8192 Bytes im Profil"), std::string::npos)
        << ausnahme;
    const TEigenschaften* teil = Profil().GetWerte().FindeKnoten("skript.level_story_01");
    ASSERT_NE(teil, nullptr);
    const TEigenschaften_Serialisierung::Umfang u = TEigenschaften_Serialisierung::Miss(*teil);
    EXPECT_LE(u.knoten, P::MaxSkriptKnotenJeLevel);
    EXPECT_LE(u.bytes, P::MaxSkriptBytesJeLevel);
    EXPECT_GT(u.bytes, P::MaxSkriptBytesJeLevel / 2);
    EXPECT_EQ(LevelWert("wert_0"), 0.0f);
    EXPECT_EQ(LevelWert("wert_20"), 20.0f);
    // A value it holds still changes; a new one does not come.
    ASSERT_EQ(Lauf("SetProfilFloat(\"wert_20\", 21);"), asEXECUTION_FINISHED);
    EXPECT_EQ(LevelWert("wert_20"), 21.0f);
    EXPECT_EQ(Lauf("SetProfilFloat(\"noch.einer\", 1);"), AngelScript::asEXECUTION_EXCEPTION);
    EXPECT_EQ(LevelWert("noch.einer", -1.0f), -1.0f);
}

// Levels with parts of their own are bounded too, and so are the achievements scripts grant; what the parts hold at
// their bounds is read back whole at the next start.
TEST_F(SkriptProfilTeilTest, VolleTeileUndErrungenschaftenKommenBeimNaechstenStartGanzZurueck)
{
    using P = Logik::Profil;
    std::string tief = std::string(P::MaxSkriptSchluessel - 2 * (P::MaxSkriptTeile - 1), 't');
    for (size_t i = 1; i < P::MaxSkriptTeile; ++i)
        tief += ".t";
    ASSERT_EQ(tief.size(), P::MaxSkriptSchluessel);
    for (size_t level = 0; level < 64; ++level)
    {
        welt->name = "TXT_LEVEL_" + std::to_string(level);
        ASSERT_EQ(Lauf("SetProfilFloat(\"" + tief + "\", 1);\n"
                       "for (uint i = 0; i < 100000; ++i) SetProfilFloat(\"" +
                       std::string(50, 'w') + "\" + i, i);"),
                  AngelScript::asEXECUTION_EXCEPTION)
            << level;
    }
    // One more level is not one too many: the parts of the first levels make room for it.
    welt->name = "TXT_LEVEL_NOCH_EINER";
    EXPECT_EQ(Lauf("SetProfilFloat(\"x\", 1);"), asEXECUTION_FINISHED) << ausnahme;
    EXPECT_EQ(LevelWert("x"), 1.0f);
    EXPECT_LE(Profil().SkriptBytes(), P::MaxSkriptBytes);
    EXPECT_EQ(Profil().GetWerte().FindeKnoten("skript.level_0"), nullptr);

    const std::string id = std::string(P::MaxSkriptSchluessel, 'e');
    EXPECT_EQ(Lauf("GibErrungenschaft(\"" + id + "e\");"), AngelScript::asEXECUTION_EXCEPTION);
    EXPECT_NE(ausnahme.find("GibErrungenschaft( \"eeee"), std::string::npos) << ausnahme;
    EXPECT_EQ(Lauf("for (uint i = 0; i < 1000; ++i) GibErrungenschaft(\"" + id.substr(10) + "\" + i);"),
              AngelScript::asEXECUTION_EXCEPTION);
    EXPECT_EQ(Profil().GetWerte().FindeKnoten("achie")->GetKinder().size(), P::MaxErrungenschaften);
    EXPECT_EQ(errungenschaften.size(), P::MaxErrungenschaften);

    const std::string vorher = BinaerForm(Profil().GetWerte());
    EXPECT_LT(vorher.size(), 700u * 1024u);
    const TEigenschaften zurueck = NaechsterStart();
    EXPECT_EQ(BinaerForm(zurueck), vorher);
    EXPECT_EQ(Profil::LiesFloat(zurueck, P::SkriptPfad("TXT_LEVEL_63", tief), 0.0f), 1.0f);
    EXPECT_TRUE(Zeilen("?Fehler beim Laden").empty());
}

// The levels' parts are bounded together by their bytes, not by how many levels keep one: seventy levels that each
// keep a flag all end and keep it. Where bytes demand it, the parts of the levels that wrote longest ago go, each with
// its line, never the running level's: a level written again (here the first, after each other level) is new again.
// A profile read with more than the bound (one kept before the bound, or changed by hand) is taken as far as it goes.
TEST_F(SkriptProfilTeilTest, VieleLevelBehaltenIhreWerteBisDieBytesPlatzVerlangen)
{
    using P = Logik::Profil;
    struct Fall
    {
        const char* was;
        size_t levels;
        size_t werteJeLevel;
        bool ersterSchreibtWieder;
    };
    const Fall faelle[] = {
        {"a flag each", 70, 1, false},
        {"many values each", 90, 64, true},
    };
    // What one more level's part of these values adds to the profile, with its place in the order, as the file's own
    // measure has it.
    const auto teilBytes = [](size_t werte) {
        TEigenschaften ohne, mit;
        ohne.HoleKnoten(P::SkriptWurzel);
        ohne.Set<unsigned int>(P::SkriptReihe, 1u);
        mit = ohne;
        for (size_t i = 0; i < werte; ++i)
            mit.Set<float>(P::SkriptPfad("TXT_LEVEL_00", std::string(60, 'w') + std::to_string(i)), float(i));
        mit.Set<unsigned int>(std::string(P::SkriptReihe) + ".level_00", 1u);
        return TEigenschaften_Serialisierung::Miss(mit).bytes - TEigenschaften_Serialisierung::Miss(ohne).bytes;
    };
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.was);
        Profil().GetWerte().EntferneKind(P::SkriptWurzel);
        Profil().GetWerte().EntferneKind(P::SkriptReihe);
        log.zeilen.clear();
        const std::string skript = "for (uint i = 0; i < " + std::to_string(f.werteJeLevel) +
                                   "; ++i) SetProfilFloat(\"" + std::string(60, 'w') + "\" + i, 1.0f + i);";
        const auto name = [](size_t level) { return "TXT_LEVEL_" + std::string(level < 10 ? "0" : "") + std::to_string(level); };
        for (size_t level = 0; level < f.levels; ++level)
        {
            welt->name = name(level);
            ASSERT_EQ(Lauf(skript), asEXECUTION_FINISHED) << level << ": " << ausnahme;
            ASSERT_EQ(LevelWert(std::string(60, 'w') + std::to_string(f.werteJeLevel - 1)), float(f.werteJeLevel))
                << "the running level keeps what it wrote, " << level;
            if (f.ersterSchreibtWieder)
            {
                welt->name = name(0);
                ASSERT_EQ(Lauf("SetProfilFloat(\"" + std::string(60, 'w') + "0\", 5.0f);"), asEXECUTION_FINISHED)
                    << ausnahme;
            }
        }
        EXPECT_LE(Profil().SkriptBytes(), P::MaxSkriptBytes);
        // The levels gone are the first after the one written again, in the order they wrote, each named once.
        gKonsole.LeereWarteschlange();
        size_t gegangen = 0;
        for (size_t level = 0; level < f.levels; ++level)
        {
            welt->name = name(level);
            const bool da = LevelWert(std::string(60, 'w') + "0", -1.0f) != -1.0f;
            const size_t zeilen = Zeilen("?Profil \"" + Profil().GetName() + "\": die Werte des Levels \"" +
                                         Logik::Profil::SkriptTeil(name(level)) + "\"")
                                      .size();
            EXPECT_EQ(zeilen, da ? 0u : 1u) << level;
            if (!da)
            {
                EXPECT_EQ(level, gegangen + 1) << "the oldest go first";
                ++gegangen;
            }
        }
        if (f.werteJeLevel == 1)
            EXPECT_EQ(gegangen, 0u) << "seventy flags are far within the bound";
        else
        {
            // Dropped only where bytes demanded it: one part fewer gone would have passed the bound.
            EXPECT_GT(gegangen, 0u);
            EXPECT_GT(Profil().SkriptBytes() + teilBytes(f.werteJeLevel), P::MaxSkriptBytes);
        }
        // The next start reads what is left whole.
        const TEigenschaften zurueck = NaechsterStart();
        welt->name = name(f.levels - 1);
        EXPECT_EQ(Profil::LiesFloat(zurueck, P::SkriptPfad(welt->name, std::string(60, 'w') + "0"), 0.0f), 1.0f);
    }

    // A profile holding more than the bound, without the order of its parts, as one kept before it: the reader takes
    // the parts as far as the bound goes, and the file is written back within it.
    Profil().GetWerte().EntferneKind(P::SkriptReihe);
    for (size_t level = 0; level < 100; ++level)
        for (size_t i = 0; i < 64; ++i)
            Profil().GetWerte().Set<float>(P::SkriptPfad("TXT_ALT_" + std::to_string(level),
                                                         std::string(60, 'a') + std::to_string(i)),
                                           2.0f);
    ASSERT_GT(Profil().SkriptBytes(), P::MaxSkriptBytes);
    log.zeilen.clear();
    const TEigenschaften zurueck = NaechsterStart();
    gKonsole.LeereWarteschlange();
    EXPECT_FALSE(Zeilen("?Profil \"" + Profil().GetName() + "\": die Werte des Levels \"alt_").empty());
    const Logik::Profil neu(Profil().GetName(), Profil().GetPfad(), Profil().GetDatei());
    EXPECT_LE(neu.SkriptBytes(), P::MaxSkriptBytes);
    EXPECT_GT(neu.SkriptBytes() + teilBytes(64), P::MaxSkriptBytes);
    EXPECT_GT(zurueck.FindeKnoten(P::SkriptWurzel)->GetKinder().size(), 50u);
}

// Game code that puts a path deeper than the reader takes into the tree (a developer's command) does not get it
// written: the file keeps what it held, and the command itself refuses such a path.
TEST_F(SkriptProfilTeilTest, EinBaumDenDerLeserAbweistWirdNichtGeschrieben)
{
    Setze("vorher", 1.0f);
    Profil().Speichere();
    const std::string datei = profil.Lies(Profil().GetDatei());
    ASSERT_FALSE(datei.empty());
    std::string pfad = "d";
    for (int i = 0; i < 300; ++i)
        pfad += ".d";
    Setze(pfad.c_str(), 1.0f);
    Setze("nachher", 2.0f);
    Profil().Speichere();
    EXPECT_EQ(profil.Lies(Profil().GetDatei()), datei);
    EXPECT_EQ(Zeilen("!Profil \"" + Profil().GetName() + "\" nicht geschrieben, \"profil.pff\" bleibt, wie es war: "
                                                         "TEigenschaften - Baum 301 Ebenen tief, lesbar sind 256; nicht "
                                                         "geschrieben.")
                  .size(),
              1u)
        << ::testing::PrintToString(log.zeilen);
    Profil().GetWerte().EntferneKind("d");
    Profil().Speichere();
    EXPECT_EQ(NaechsterStart().Get<float>("nachher", 0.0f), 2.0f);

    Logik::RegistriereProfilBefehle();
    gKonsole.FuehreAus("setprofil " + pfad + " 3");
    EXPECT_EQ(Profil().GetWerte().FindeKnoten("d"), nullptr);
    EXPECT_EQ(Zeilen("?Profilpfad tiefer als 256 Ebenen, nicht angelegt.").size(), 1u);
}
}
