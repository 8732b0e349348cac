// SkriptFehlerTest.cpp -- hostile scripts: null handles, values outside every table, no world, scripts that do not
// build, fail or recurse without end; each gives a logged failure or a neutral result, and the world goes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <csignal>
#include <optional>
#include <span>

#include "Kern/Quarn_NullProbelauf.h"
#include "PlattformProbelauf.h"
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
    EXPECT_EQ(LevelWert("fehler"), 0.0f);
    // The shake stays a number the view can use.
    EXPECT_FLOAT_EQ(welt->bildGewackel, 0.0f);
    // The huge shift carried the object out of its block, which destroys it.
    EXPECT_EQ(welt->FindeObjekt("kiste"), nullptr);
    welt->Bewege(Ansicht(0, 0, 10, 10));
}

TEST_F(SkriptFehlerTest, OhneWeltTunDieFunktionenNichts)
{
    aktuelleWelt = nullptr;
    // Without a level nothing keeps a profile value either: the count comes back as the result.
    EXPECT_EQ(UInt("uint n = GetTile(0, 0, 0) + GetSammelObjektAnzahl() + AddFleck(0, TVektor(0, 0, 0), 1, 1, "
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
                   "SetProfilFloat(\"ohne\", 1); n += uint(GetProfilFloat(\"ohne\"));\n"
                   "return n;"),
              0u);
    // The addition of 0xFFFFFFFF for the decal and 1 wraps to 0.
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
    EXPECT_EQ(LevelWert("laeufe"), 3.0f);
    EXPECT_EQ(Zeilen("Ausführung des Objekt-Skripts von Objekt 2 gescheitert.").size(), 1u);
    EXPECT_EQ(Zeilen("Ausführung des Objekt-Skripts von Objekt 3 gescheitert.").size(), 1u);
    const auto Anzahl = [&](const char* grund) {
        return std::count_if(log.zeilen.begin(), log.zeilen.end(),
                             [&](const std::string& z) { return z.find(grund) != std::string::npos; });
    };
    EXPECT_EQ(Anzahl("gescheitert: Null pointer access;"), 1) << ::testing::PrintToString(log.zeilen);
    // The recursion reaches the call-depth bound in milliseconds; on a starved machine the clock may stop it first.
    EXPECT_EQ(Anzahl("abgebrochen: Aufrufe mehr als 10000 tief;") + Anzahl("abgebrochen: es kehrt nicht zurück;"), 1)
        << ::testing::PrintToString(log.zeilen);
    EXPECT_EQ(SkriptVerwaltung::AnzahlBenutzteKontexte(), 0u);
}

// A native that fails names the line of its call. When it returns, the run stands at the statement after the call,
// which may lie a line or a closed block further down.
TEST_F(SkriptFehlerTest, EinScheiternderNativNenntDieZeileSeinesAufrufs)
{
    struct Fall
    {
        const char* skript;
        int zeile;
    };
    const Fall faelle[] = {
        {"if (obj.GetId() < 100) {\n  HaengeAn(null, obj); }\nif (obj.GetId() > 100) return 1;\nreturn 0;", 2},
        {"int a = 1;\nif (a > 0) {\n  AddPartikelKomp(null);\n}\n\nreturn 0;", 3},
        {"GetKind(null, 0);\nreturn 0;", 1},
    };
    for (size_t i = 0; i < std::size(faelle); ++i)
    {
        auto* o = new ProtokollObjekt(welt.get(), nullptr, "fall", Objekt_IstAllzeitAktiv);
        o->SetEigename("fall" + std::to_string(i));
        o->SetDauerSkript(faelle[i].skript);
    }
    log.zeilen.clear();
    for (int i = 0; i < 2; ++i)
        welt->Bewege(Ansicht(0, 0, 10, 10));
    for (size_t i = 0; i < std::size(faelle); ++i)
    {
        SCOPED_TRACE(faelle[i].skript);
        std::vector<std::string> gescheitert;
        for (const std::string& z : log.zeilen)
            if (z.find("von fall" + std::to_string(i) + " (") != std::string::npos &&
                z.find("gescheitert: Null pointer access;") != std::string::npos)
                gescheitert.push_back(z);
        ASSERT_EQ(gescheitert.size(), 1u) << ::testing::PrintToString(log.zeilen);
        EXPECT_NE(gescheitert[0].find("(Z: " + std::to_string(faelle[i].zeile) + " im Skript"), std::string::npos)
            << gescheitert[0];
    }
}

TEST_F(SkriptFehlerTest, EndloseRekursionEndetMitStapelUeberlauf)
{
    ASSERT_EQ(Lauf("SetGeld(GetGeld() + 1);\nf();"), asEXECUTION_EXCEPTION);
    EXPECT_EQ(ausnahme, "Stack overflow");
    // The outermost call and the nested ones up to the limit ran.
    EXPECT_EQ(Profil().GetUInt("geld", 0), 125u + SkriptVerwaltung::MaxAufruftiefe + 1);
}
}

// The engine's compiler ends the process on these texts (an assertion or a fault); each is refused with the
// compiler's own lines and one line naming the section and the line, and the game goes on with the same engine.
// Neither the operators nor the kinds of operand are listed anywhere in the game: the copy that builds first asks
// the compiler itself.
TEST_F(SkriptFehlerTest, TexteAnDenenDerUebersetzerEndetWerdenAbgelehnt)
{
    const auto Funktion = [](const std::string& zeile) { return "void z()\n{\n  " + zeile + "\n}\n"; };
    const struct
    {
        std::string text;
        int zeile;
        // The compiler's message before it ends, when it gives one.
        const char* meldung;
    } faelle[] = {
        {Funktion("SetWaffenstufe(3, 5) & 6;"), 3, "No conversion from 'void' to 'int' available."},
        {Funktion("int a = 0;\n  a |= SetWaffenstufe(3, 5);"), 4, "No conversion from 'void' to 'int' available."},
        {Funktion("bool b = -null is null;"), 3, nullptr},
        {Funktion("bool b = ~(null) is null;"), 3, nullptr},
        {Funktion("bool b = ++null is null;"), 3, nullptr},
        {Funktion("bool b = --@null is null;"), 3, nullptr},
        {Funktion("int x = null * null;"), 3, "Illegal operation on this datatype"},
        {Funktion("int x = null + null;"), 3, "Illegal operation on this datatype"},
        {Funktion("int x = null++;"), 3, nullptr},
        {Funktion("int x = null--;"), 3, nullptr},
        {Funktion("int x = -(true ? null : null);"), 3, nullptr},
        {Funktion("int[] a = {1, null++};"), 3, nullptr},
        {"funcdef void F();\nvoid v() {}\nvoid z()\n{\n  F@ f = v;\n  int y = f() & 1;\n}\n", 6,
         "No conversion from 'void' to 'int' available."},
        {"class A\n{\n  void opAdd(int) {}\n}\nvoid z()\n{\n  A a;\n  int y = (a + 1) | 2;\n}\n", 8,
         "No conversion from 'void' to 'int' available."},
        {"class B { void opCall() {} }\nvoid z()\n{\n  B b;\n  int y = b() | 1;\n}\n", 5,
         "No conversion from 'void' to 'int' available."},
        {"class C { void opIndex(int) {} }\nvoid z()\n{\n  C c;\n  int y = c[0] ^ 1;\n}\n", 5,
         "No conversion from 'void' to 'int' available."},
        {"class C\n{\n  int get_w() property { return 1; }\n  void set_w(int) property {}\n}\nvoid z()\n{\n  C c;\n"
         "  int y = (c.w = 1) | 1;\n}\n",
         9, "No conversion from 'void' to 'int' available."},
        {"interface I { void g(); }\nvoid z(I@ i)\n{\n  int y = i.g() << 1;\n}\n", 4,
         "No conversion from 'void' to 'int' available."},
        {"mixin class M { void g() {} }\nclass C : M {}\nvoid z()\n{\n  C c;\n  int y = c.g() >> 1;\n}\n", 6,
         "No conversion from 'void' to 'int' available."},
        {"void v() {}\nvoid z()\n{\n  int y = (true ? v() : v()) | 1;\n}\n", 4,
         "No conversion from 'void' to 'int' available."},
        // Outside function bodies: a global variable and a class member.
        {"int g = 1;\nint h = null++;\n", 2, nullptr},
        {"class C\n{\n  int x;\n  int y = null++;\n}\n", 4, nullptr},
        // A statement inside a lambda among the arguments of another.
        {"funcdef void F();\nvoid r(F@ f) {}\nvoid z()\n{\n  r(function()\n  {\n    int x = null++;\n  });\n}\n", 7,
         nullptr},
    };
    for (const auto& fall : faelle)
    {
        SCOPED_TRACE(fall.text);
        log.zeilen.clear();
        const std::string sektion = "baut" + std::to_string(naechstesModul);
        EXPECT_FALSE(Baut(fall.text));
        const std::vector<std::string> abgelehnt =
            Zeilen("!SkriptVerwaltung::Kompiliere(): Skript in Sektion " + sektion +
                   " (Z: " + std::to_string(fall.zeile) + ") bringt den Übersetzer zum Absturz (Signal ");
        EXPECT_EQ(abgelehnt.size(), 1u) << ::testing::PrintToString(log.zeilen);
        if (fall.meldung)
        {
            EXPECT_TRUE(log.Enthaelt(std::string("!  ") + fall.meldung)) << ::testing::PrintToString(log.zeilen);
        }
    }
    // The engine still builds and runs.
    EXPECT_EQ(UInt("return 6 | 1;"), 7u);
}

// Every copy the search for the culprit's line asks, with the time it was given; the copies themselves are the
// plugged-in ones. The search's clock is a counter moved by hand: each copy with a bound takes Schritt of it,
// whatever time the machine takes for it.
int64_t gSuchZaehler = 0;
int64_t LiesSuchZaehler() { return gSuchZaehler; }

class Mitschrift final : public Quarn_Probelauf
{
public:
    static constexpr int Schritt = 400;

    Mitschrift() : echt(Probelauf()), vorherQuelle(gZaehlerQuelle)
    {
        SetProbelauf(this);
        gZaehlerQuelle = LiesSuchZaehler;
    }
    ~Mitschrift()
    {
        gZaehlerQuelle = vorherQuelle;
        SetProbelauf(&echt);
    }
    Ergebnis Fuehre(const Arbeit& arbeit, int sekunden, int hoechstensMs) override
    {
        ++laeufe;
        if (hoechstensMs <= 0)
        {
            ++ohneGrenze;
            return echt.Fuehre(arbeit, sekunden, hoechstensMs);
        }
        // Measured from the first copy that has a bound: the search's first.
        const int64_t jetzt = gSuchZaehler / (gZeitFrequenz / 1000);
        if (!start)
            start = jetzt;
        spaetestens = std::max(spaetestens, jetzt + hoechstensMs - *start);
        const Ergebnis ergebnis = echt.Fuehre(arbeit, sekunden, hoechstensMs);
        schritte += std::to_string(jetzt - *start) + "+" + std::to_string(hoechstensMs) + ":" +
                    std::to_string(int(ergebnis.ende)) + " ";
        gSuchZaehler += int64_t(Schritt) * (gZeitFrequenz / 1000);
        return ergebnis;
    }

    Quarn_Probelauf& echt;
    ZaehlerQuelle vorherQuelle;
    std::optional<int64_t> start;
    int64_t spaetestens = 0;
    // Each bounded copy: when it began, its bound and how it ended.
    std::string schritte;
    int laeufe = 0;
    int ohneGrenze = 0;
};

// Naming the line of a text that ends the compiler costs whole builds of the text: the search as a whole is bounded
// in time, so that a long text that builds slowly holds the game a few seconds, not minutes, and a text beyond the
// size the search takes is refused at once, naming no line. What the search found by then it names.
TEST_F(SkriptFehlerTest, DieSucheNachDerZeileIstBegrenzt)
{
    ASSERT_TRUE(ProbelaufEingesteckt());
    // Statements, the culprit on line 3 + n, and an enum that makes every build slow.
    const auto Text = [](int anweisungen, int werte) {
        std::string text = "void z()\n{\n";
        for (int i = 0; i < anweisungen; ++i)
            text += "  int a" + std::to_string(i) + " = " + std::to_string(i) + ";\n";
        text += "  int y = -null;\n}\nenum G { v0";
        for (int i = 1; i < werte; ++i)
            text += ", v" + std::to_string(i);
        return text + " }\n";
    };
    {
        const std::string text = Text(2000, 40000);
        ASSERT_LE(text.size(), SkriptVerwaltung::MaxSuchLaenge);
        Mitschrift mitschrift;
        log.zeilen.clear();
        EXPECT_FALSE(Baut(text));
        // The first build tells that the text ends the compiler; only the search after it is bounded: no copy may
        // run past the search's time, and once that is spent no copy is asked.
        EXPECT_EQ(mitschrift.ohneGrenze, 1);
        EXPECT_GE(mitschrift.laeufe, 2);
        EXPECT_LE(mitschrift.spaetestens, SkriptVerwaltung::SuchMs) << mitschrift.schritte;
        EXPECT_LE(mitschrift.laeufe - mitschrift.ohneGrenze, SkriptVerwaltung::SuchMs / Mitschrift::Schritt + 1);
        const auto abgelehnt = Zeilen("!SkriptVerwaltung::Kompiliere(): Skript in Sektion ");
        ASSERT_EQ(abgelehnt.size(), 1u) << ::testing::PrintToString(log.zeilen);
        EXPECT_NE(abgelehnt[0].find("bringt den Übersetzer zum Absturz (Signal "), std::string::npos) << abgelehnt[0];
        // How far the search came in its time depends on the machine; whatever lines it names hold the culprit.
        if (const size_t z = abgelehnt[0].find("(Z: "); z != std::string::npos)
        {
            int von = 0, bis = 0;
            ASSERT_GE(std::sscanf(abgelehnt[0].c_str() + z, "(Z: %d bis %d)", &von, &bis), 1) << abgelehnt[0];
            bis = std::max(bis, von);
            EXPECT_LE(von, 2003) << abgelehnt[0];
            EXPECT_GE(bis, 2003) << abgelehnt[0];
        }
    }
    {
        const std::string text = Text(10, 200000);
        ASSERT_GT(text.size(), SkriptVerwaltung::MaxSuchLaenge);
        Mitschrift mitschrift;
        log.zeilen.clear();
        EXPECT_FALSE(Baut(text));
        EXPECT_EQ(mitschrift.laeufe, 1);
        const auto abgelehnt = Zeilen("!SkriptVerwaltung::Kompiliere(): Skript in Sektion baut");
        ASSERT_EQ(abgelehnt.size(), 1u) << ::testing::PrintToString(log.zeilen);
        EXPECT_EQ(abgelehnt[0].find("(Z:"), std::string::npos) << abgelehnt[0];
        EXPECT_NE(abgelehnt[0].find("bringt den Übersetzer zum Absturz (Signal "), std::string::npos) << abgelehnt[0];
    }
}

// The plugged-in trial runs, counted: copies of the program, and questions to the helper.
class Zaehler final : public Quarn_Probelauf
{
public:
    Zaehler() : echt(Probelauf()) { SetProbelauf(this); }
    ~Zaehler()
    {
        echt.BeendeDienst();
        SetProbelauf(&echt);
    }
    Ergebnis Fuehre(const Arbeit& arbeit, int sekunden, int hoechstensMs) override
    {
        ++kopien;
        return echt.Fuehre(arbeit, sekunden, hoechstensMs);
    }
    bool StarteDienst(const Dienst& dienst) override { return echt.StarteDienst(dienst); }
    Ergebnis FrageDienst(const std::string& eingabe, int sekunden, int hoechstensMs) override
    {
        ++fragen;
        return echt.FrageDienst(eingabe, sekunden, hoechstensMs);
    }
    bool DienstGestartet() const override { return echt.DienstGestartet(); }
    void BeendeDienst() override { echt.BeendeDienst(); }

    Quarn_Probelauf& echt;
    int kopien = 0;
    int fragen = 0;
};

// With the helper the game starts, every text is tried in a copy of the helper, never in a copy of the game: a text
// that ends the compiler is refused and the helper is still there for the next; a helper killed or stopped from
// outside is replaced, and no valid text is refused for it.
TEST_F(SkriptFehlerTest, DerHelferPrueftJedenTextUndKommtWieder)
{
    ASSERT_EQ(&Probelauf(), &gPlattformProbelauf);
    Zaehler zaehler;
    ASSERT_TRUE(SkriptVerwaltung::StarteProbebauHelfer());
    const int helfer = gPlattformProbelauf.DienstProzess();
    ASSERT_GT(helfer, 0);
    const std::string absturz = "void f() { int x = null * null; }";
    const std::string gueltig = "int f() { return 6 | 1; }";
    const auto Abgelehnt = [&] {
        return Zeilen("!SkriptVerwaltung::Kompiliere(): Skript in Sektion baut" + std::to_string(naechstesModul - 1) +
                      " (Z: 1) bringt den Übersetzer zum Absturz (Signal ")
            .size();
    };
    EXPECT_FALSE(Baut(absturz));
    EXPECT_EQ(Abgelehnt(), 1u) << ::testing::PrintToString(log.zeilen);
    EXPECT_TRUE(Baut(gueltig));
    EXPECT_EQ(gPlattformProbelauf.DienstProzess(), helfer);
    for (const int signal : {SIGKILL, SIGSTOP})
    {
        SCOPED_TRACE(signal);
        const int vorher = gPlattformProbelauf.DienstProzess();
        ASSERT_GT(vorher, 0);
        ASSERT_EQ(kill(vorher, signal), 0);
        log.zeilen.clear();
        EXPECT_TRUE(Baut(gueltig));
        EXPECT_TRUE(Zeilen("!").empty()) << ::testing::PrintToString(log.zeilen);
        EXPECT_NE(gPlattformProbelauf.DienstProzess(), vorher);
        EXPECT_FALSE(Baut(absturz));
        EXPECT_EQ(Abgelehnt(), 1u) << ::testing::PrintToString(log.zeilen);
    }
    EXPECT_EQ(zaehler.kopien, 0);
    EXPECT_EQ(zaehler.fragen, 6);
    EXPECT_EQ(UInt("return 6 | 1;"), 7u);
}

// The helper has the game's interface; a program that registered more (or less) has its texts tried in copies of
// itself, where every name is known as it is here.
TEST_F(SkriptFehlerTest, EinAnderesInterfaceWirdInEinerKopieDesProgrammsGeprueft)
{
    Zaehler zaehler;
    ASSERT_TRUE(SkriptVerwaltung::StarteProbebauHelfer());
    EXPECT_TRUE(Baut("int f() { return 1; }"));
    EXPECT_EQ(zaehler.kopien, 0);
    SkriptVerwaltung::RegistriereGlobaleFunktion("void NurHier()", asFUNCTION(+[] {}));
    log.zeilen.clear();
    const std::string sektion = "baut" + std::to_string(naechstesModul);
    EXPECT_FALSE(Baut("void f() { NurHier(); int x = null * null; }"));
    EXPECT_EQ(zaehler.kopien, 1);
    EXPECT_EQ(Zeilen("?SkriptVerwaltung::Kompiliere(): Sektion " + sektion +
                     " wird in einer Kopie des Spiels geprüft (anderes Skript-Interface im Hilfsprozess).")
                  .size(),
              1u)
        << ::testing::PrintToString(log.zeilen);
    EXPECT_TRUE(Baut("void f() { NurHier(); }"));
    EXPECT_EQ(zaehler.kopien, 2);
}

// A copy that cannot be made, or that waits without using its processor time, tells nothing about the text: that is
// no refusal. It is asked once more, said loudly, and the script is built.
TEST_F(SkriptFehlerTest, OhneUrteilDerKopieWirdDasSkriptNachEinemVersuchGebaut)
{
    Quarn_NullProbelauf ersatz;
    Quarn_Probelauf& echt = Probelauf();
    SetProbelauf(&ersatz);
    struct Fall
    {
        Quarn_Probelauf::Ende ende;
        const char* fehler;
        const char* grund;
        bool gebaut;
        int laeufe;
    } const faelle[] = {
        {Quarn_Probelauf::Ende::NichtGestartet, "Resource temporarily unavailable", "Resource temporarily unavailable",
         true, 2},
        {Quarn_Probelauf::Ende::Stockt, "", "Probelauf kam nicht voran", true, 2},
        {Quarn_Probelauf::Ende::Zeitueberschreitung, "", nullptr, false, 1},
    };
    for (const Fall& fall : faelle)
    {
        SCOPED_TRACE(int(fall.ende));
        ersatz.laeufe = 0;
        ersatz.antwort = Quarn_Probelauf::Ergebnis{};
        ersatz.antwort->ende = fall.ende;
        ersatz.antwort->fehler = fall.fehler;
        log.zeilen.clear();
        const std::string sektion = "baut" + std::to_string(naechstesModul);
        EXPECT_EQ(Baut("float f() { return 2.5f; }"), fall.gebaut);
        EXPECT_EQ(ersatz.laeufe, fall.laeufe);
        if (fall.grund)
        {
            EXPECT_EQ(Zeilen("!SkriptVerwaltung::Kompiliere(): kein Probelauf für Sektion " + sektion + " möglich (" +
                             fall.grund + "); neuer Versuch.")
                          .size(),
                      1u)
                << ::testing::PrintToString(log.zeilen);
            EXPECT_EQ(Zeilen("!SkriptVerwaltung::Kompiliere(): Skript in Sektion " + sektion +
                             " wird ungeprüft übersetzt: wieder kein Probelauf möglich (" + fall.grund + ").")
                          .size(),
                      1u)
                << ::testing::PrintToString(log.zeilen);
            EXPECT_NE(SkriptVerwaltung::GetModul(sektion)->GetFunctionByName("f"), nullptr);
        }
    }
    SetProbelauf(&echt);
}

// A long text takes the compiler long in the copy as well as here: the copy's time grows with the text, so a sum of
// 200,000 terms still builds and runs.
TEST_F(SkriptFehlerTest, EinLangerGueltigerTextBaut)
{
    std::string summe = "return 1.0f";
    for (int i = 1; i < 200000; ++i)
        summe += " + 1.0f";
    EXPECT_EQ(Zahl(summe + ";"), 200000.0f);
}

// Text that merely looks like the refused one builds, whatever other declarations share its names.
TEST_F(SkriptFehlerTest, GueltigeTexteMitNamensvetternBauen)
{
    const char* gebaut[] = {
        "class A { void Wert() {} }\nclass B { int Wert() { return 4; } }\nint z() { B b; return b.Wert() | 2; }",
        "void SetTeam() {}\nuint z() { return GetSpieler(0).GetId() | 4; }",
        "void h() {}\nint z() { int a = 3; a &= 1; return (a) << 2; }",
        "void z(int &in a, const TVektor& in b) { int c = a & 1; }",
        "// SetWaffenstufe(3, 5) & 6;\nvoid z() { string s = \"SetWaffenstufe(3, 5) & 6 -null\"; }",
        "void z() { bool b = !(GetSpieler(0) is null); }",
        "int z() { int a = 3; return -a + ~a; }",
    };
    for (const char* text : gebaut)
    {
        log.zeilen.clear();
        EXPECT_TRUE(Baut(text)) << text << ::testing::PrintToString(Zeilen("!"));
    }
    // Built as the game builds it, the namesake's method runs.
    EXPECT_EQ(UInt("B b;\nreturn b.Wert() | 2;\n}\nclass A { void Wert() {} }\nclass B { uint Wert() { return 4; }"),
              6u);
}
