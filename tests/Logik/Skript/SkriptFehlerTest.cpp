// SkriptFehlerTest.cpp -- hostile scripts: null handles, values outside every table, no world, scripts that do not
// build, fail or recurse without end; each gives a logged failure or a neutral result, and the world goes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <span>

#include "SkriptWeltHilfe.h"
#include "WeltTestHilfe.h"

using namespace Logik;
using namespace WeltTest;

namespace
{
using namespace AngelScript;

class SkriptFehlerTest : public SkriptWeltTest
{
protected:
    void SetUp() override
    {
        SkriptWeltTest::SetUp();
        kiste = new BasisObjekt(welt.get());
        kiste->SetEigename("kiste");
    }
    BasisObjekt* kiste = nullptr;

    // A pre-check of script text before the engine's compiler: each refused text is found on its line, builds
    // nothing, and its first log line holds the reason with that line; each accepted text passes it and builds.
    void PruefeVorpruefung(int (*finde)(const std::string&), std::span<const std::pair<std::string, int>> abgelehnt,
                           const std::string& grund, std::span<const char* const> gebaut)
    {
        for (const auto& [text, zeile] : abgelehnt)
        {
            SCOPED_TRACE(text);
            EXPECT_EQ(finde(text), zeile);
            log.zeilen.clear();
            EXPECT_FALSE(Baut(text));
            ASSERT_FALSE(log.zeilen.empty());
            EXPECT_EQ(log.zeilen[0].rfind("!SkriptVerwaltung::Kompiliere(): Skript in Sektion baut", 0), 0u)
                << log.zeilen[0];
            EXPECT_NE(log.zeilen[0].find("(Z: " + std::to_string(zeile) + ") " + grund), std::string::npos)
                << log.zeilen[0];
        }
        for (const char* text : gebaut)
        {
            EXPECT_EQ(finde(text), 0) << text;
            log.zeilen.clear();
            EXPECT_TRUE(Baut(text)) << text << ::testing::PrintToString(Zeilen("!"));
        }
    }
};

TEST_F(SkriptFehlerTest, NullHandlesEndenDenLaufMitEinerSkriptAusnahme)
{
    const char* faelle[] = {
        "HaengeAn(null, FindeObjekt(0));",
        "KoppleAb(FindeObjekt(7));",
        "GetKinderAnzahl(null);",
        "GetKind(null, 0);",
        "AddPartikelKomp(null);",
        "FindeObjekt(\"fehlt\").SetWinkel(1);",
        "FindeMonster(0).SetGesundheit(1);",
        "GetEffekt(3).SetWinkel(1);",
        "GetFleck(0).px = 1;",
    };
    for (const char* fall : faelle)
    {
        EXPECT_EQ(Lauf(fall), asEXECUTION_EXCEPTION) << fall;
        EXPECT_EQ(ausnahme, "Null pointer access") << fall;
    }
    // The handle's own null behaviour where one is defined.
    EXPECT_EQ(Lauf("VernichteObjekt(null); VernichteObjektSpaeter(null); AddZerstoertesObjekt(null);\n"
                   "AddZiel(null, TVektor(1, 1, 0), TAlphaFarbe(1, 1, 1, 1));\n"
                   "HaengeAn(FindeObjekt(0), null); GetPartikelKomp(null, 0); CastZuMonster(null);\n"
                   "MachExplosion(TVektor(1, 1, 0), 1, 1, 1, null); ZeigeGesundheit(null, \"\");"),
              asEXECUTION_FINISHED);
    EXPECT_EQ(welt->GetObjekt(0), kiste);
}

TEST_F(SkriptFehlerTest, WerteAusserhalbDerTabellenTunNichtsUndGebenNeutral)
{
    const std::string fall =
        "uint n = 0;\n"
        "n += GetTile(0xFFFFFFFF, 0, 0) + GetTile(0, 0xFFFFFFFF, 0) + GetTile(0, 0, 0xFFFFFFFF);\n"
        "SetTile(0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 5);\n"
        "if (IstVerfeindet(99, 0xFFFFFFFF) || SetVerfeindet(77, 3, false)) n += 1;\n"
        "if (FindeObjekt(0xFFFFFFFF) !is null || FindeObjekt(0x80000000) !is null) n += 1;\n"
        "if (GetSammelObjekt(1000) !is null || GetSammelMonster(0xFFFFFFFF) !is null) n += 1;\n"
        "if (GetKind(FindeObjekt(0), 0xFFFFFFFF) !is null || GetFleck(0x7FFFFFFF) !is null) n += 1;\n"
        "EntferneFleck(0xFFFFFFFF); EntferneZiel(0xFFFFFFFF); StoppeEffekt(0xFFFFFFFF);\n"
        "SetWaffenstufe(1000, 4); n += GetWaffenstufe(0xFFFFFFFF);\n"
        "KopiereKarte(0xFFFFFFF0, 0xFFFFFFF0, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0);\n"
        "VerschiebeKarte(0, 0, 0xFFFFFFFF, 0xFFFFFFFF, -2147483647, 2147483647);\n"
        "float nan = sqrt(-1.0f), unendlich = pow(10, 100);\n"
        "AktualisiereWegenetz(TVektor(nan, -1e30f, 0), TVektor(1e30f, nan, 0));\n"
        "AddBildGewackel(nan); AddBildGewackel(unendlich);\n"
        "AddZiel(TVektor(nan, nan, nan), TVektor(nan, 2, 1), TAlphaFarbe(1, 1, 1, 1), nan);\n"
        "SammleObjekte(TVektor(nan, 0, 0), nan); SammleMonster(TVektor(0, 0, 0), 1e38f);\n"
        "ErstelleExplosion(TVektor(nan, 0, 0), 1e38f, nan, nan, null);\n"
        "FokusKamera(-5, TVektor(nan, nan, nan), nan);\n"
        "SetProfilFloat(\"\", nan); SetProfilFloat(\"...\", 1); GetProfilFloat(\".a..b.\");\n"
        "if (n != 0) SetProfilFloat(\"fehler\", n);";
    ASSERT_EQ(Lauf(fall), asEXECUTION_FINISHED);
    EXPECT_EQ(Profil().GetFloat("fehler", 0.0f), 0.0f);
    // The shake stays a number the view can use.
    EXPECT_FLOAT_EQ(welt->bildGewackel, 0.0f);
    // The huge shift carried the object out of its block, which destroys it.
    EXPECT_EQ(welt->FindeObjekt("kiste"), nullptr);
    welt->Bewege(Ansicht(0, 0, 10, 10));
}

TEST_F(SkriptFehlerTest, OhneWeltTunDieFunktionenNichts)
{
    aktuelleWelt = nullptr;
    ASSERT_EQ(Lauf("uint n = GetTile(0, 0, 0) + GetSammelObjektAnzahl() + AddFleck(0, TVektor(0, 0, 0), 1, 1, "
                   "TAlphaFarbe(1, 1, 1, 1), 0) + 1;\n"
                   "SetTile(0, 0, 0, 1); SammleObjekte(TVektor(0, 0, 0), 5); SammleMonster(TVektor(0, 0, 0), 5);\n"
                   "if (ErstelleObjekt(\"Basis\", TVektor(0, 0, 0), 0) !is null || FindeObjekt(0) !is null || "
                   "FindeObjekt(\"kiste\") !is null) n += 1;\n"
                   "if (IstVerfeindet(0, 1) || GetZeit() != 0 || GetKameraFokus().x != 0 || GetEffekt(0) !is null) "
                   "n += 1;\n"
                   "KopiereKarte(0, 0, 1, 1, 2, 2); VerschiebeKarte(0, 0, 1, 1, 1, 1); AddBildGewackel(3);\n"
                   "AddZiel(TVektor(0, 0, 0), TVektor(1, 1, 0), TAlphaFarbe(1, 1, 1, 1)); EntferneAlleZiele();\n"
                   "WechsleWelt(1); MachSpielstand(); StarteEffekt(\"x\", 0, 0, 0, TVektor(0, 0, 0));\n"
                   "SetWeltUmlicht(TFarbe(1, 1, 1)); GetWeltUmlicht();\n"
                   "if (n != 0) SetProfilFloat(\"fehler\", n);"),
              asEXECUTION_FINISHED);
    // The addition of 0xFFFFFFFF for the decal and 1 wraps to 0.
    EXPECT_EQ(Profil().GetFloat("fehler", 0.0f), 0.0f);
    aktuelleWelt = welt.get();
    EXPECT_EQ(welt->GetObjekt(1), nullptr);
}

TEST_F(SkriptFehlerTest, ObjektSkripteDieNichtBauenScheiternOderEndlosRekursierenWerdenGemeldet)
{
    auto* gut = new ProtokollObjekt(welt.get(), nullptr, "gut", Objekt_IstAllzeitAktiv);
    gut->SetDauerSkript("SetProfilFloat(\"laeufe\", GetProfilFloat(\"laeufe\") + 1);\nreturn 0;");
    log.zeilen.clear();
    auto* kaputt = new ProtokollObjekt(welt.get(), nullptr, "kaputt", Objekt_IstAllzeitAktiv);
    kaputt->SetDauerSkript("return FindeObjekt(0) +;");
    EXPECT_EQ(Zeilen("!Fehler beim Kompilieren der Objektskripte").size(), 1u);
    kaputt->SetDauerSkript("FindeObjekt(99).SetWinkel(1);\nreturn 0;");
    auto* tief = new ProtokollObjekt(welt.get(), nullptr, "tief", Objekt_IstAllzeitAktiv);
    tief->SetDauerSkript("float t = zeit + 1;\nreturn f_obj_3(obj, t);");
    log.zeilen.clear();
    for (int i = 0; i < 3; ++i)
        welt->Bewege(Ansicht(0, 0, 10, 10));
    // The good one ran every update; each failing one is logged once, with its reason, and stops.
    EXPECT_EQ(Profil().GetFloat("laeufe", 0.0f), 3.0f);
    EXPECT_EQ(Zeilen("Ausführung des Objekt-Skripts von Objekt 2 gescheitert.").size(), 1u);
    EXPECT_EQ(Zeilen("Ausführung des Objekt-Skripts von Objekt 3 gescheitert.").size(), 1u);
    const auto Anzahl = [&](const char* grund) {
        return std::count_if(log.zeilen.begin(), log.zeilen.end(),
                             [&](const std::string& z) { return z.find(grund) != std::string::npos; });
    };
    EXPECT_EQ(Anzahl("gescheitert: Null pointer access;"), 1) << ::testing::PrintToString(log.zeilen);
    // The recursion reaches the call-depth limit in milliseconds; on a starved machine the clock may stop it first.
    EXPECT_EQ(Anzahl("gescheitert: Stack overflow;") + Anzahl("abgebrochen: es kehrt nicht zurück;"), 1)
        << ::testing::PrintToString(log.zeilen);
    EXPECT_EQ(SkriptVerwaltung::AnzahlBenutzteKontexte(), 0u);
}

TEST_F(SkriptFehlerTest, EndloseRekursionEndetMitStapelUeberlauf)
{
    ASSERT_EQ(Lauf("SetGeld(GetGeld() + 1);\nf();"), asEXECUTION_EXCEPTION);
    EXPECT_EQ(ausnahme, "Stack overflow");
    // The outermost call and the nested ones up to the limit ran.
    EXPECT_EQ(Profil().GetUInt("geld", 0), 125u + SkriptVerwaltung::MaxAufruftiefe + 1);
}
}

// The engine's compiler ends the process on a bitwise operator with a void call as an operand; such text is
// refused before it gets there, with one line naming the section and line. Text that merely looks alike builds.
TEST_F(SkriptFehlerTest, BitoperatorMitVoidAufrufWirdAbgelehntStattDasSpielZuBeenden)
{
    const std::pair<std::string, int> abgelehnt[] = {
        {"int z(){SetWaffenstufe(3,5)&(6);}", 1},
        {"void z()\n{\n  SetWaffenstufe(3, 5) | 6;\n}", 3},
        {"void z() { int a = 6 ^ SetWaffenstufe(3, 5); }", 1},
        {"void z() { int a = 0; a &= (SetWaffenstufe(3, 5)); }", 1},
        {"void z() { int a = 1 + ((SetWaffenstufe(3, 5)) << 2); }", 1},
        {"void z() { GetSpieler(0).SetTeam(1) >> 1; }", 1},
        {"void h() {}\nvoid z() { 1 >>> h(); }", 2},
    };
    const char* gebaut[] = {
        "uint z() { return GetSpieler(0).GetId() | 4; }",
        "int z() { int a = 3; a &= 1; return (a) << 2; }",
        "void z() { SetWaffenstufe(3, 5); }",
        "void z(int &in a, const TVektor& in b) { int c = a & 1; }",
        "// SetWaffenstufe(3, 5) & 6;\nvoid z() { string s = \"SetWaffenstufe(3, 5) & 6\"; }",
    };
    PruefeVorpruefung(SkriptVerwaltung::FindeVoidOperandZeile, abgelehnt, "verknüpft einen Aufruf ohne Wert bitweise",
                      gebaut);
}

// The engine's compiler crashes on an arithmetic prefix operator applied to null: such text is refused first.
TEST_F(SkriptFehlerTest, RechenoperatorAufNullWirdAbgelehntStattDasSpielZuBeenden)
{
    const std::pair<std::string, int> abgelehnt[] = {
        {"void z() { bool b = -null is null; }", 1},
        {"void z()\n{\n  bool b = ~null is null;\n}", 3},
        {"void z() { bool b = -(null) is null; }", 1},
        {"void z() { bool b = ++null is null; }", 1},
        {"void z() { bool b = --null is null; }", 1},
        {"void z() { bool b = -@null is null; }", 1},
        {"void z() { MachExplosion(TVektor(4, 4, 0), 2, 30, 1,-null); }", 1},
    };
    const char* gebaut[] = {
        "void z() { bool b = !(GetSpieler(0) is null); }",
        "int z() { int a = 3; return -a + ~a; }",
        "void z() { string s = \"-null\"; } // -null",
    };
    PruefeVorpruefung(SkriptVerwaltung::FindeNullOperandZeile, abgelehnt, "rechnet mit null", gebaut);
}
