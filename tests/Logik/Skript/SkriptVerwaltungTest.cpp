// SkriptVerwaltungTest.cpp -- engine start and stop, the message callback, the registration wrappers,
// modules with their compilation, the context pool, and the run bounds' clock: the thread's processor time, not the
// wall clock, through the plugged-in system services with the two readings set by the test.
#include "SkriptTestHilfe.h"

#include <functional>
#include <map>
#include <optional>
#include <stdexcept>

#include "Kern/Quarn_Ausnahme.h"
#include "SchrittUhr.h"
#include "Skript/SkriptTor.h"

using namespace AngelScript;
using Logik::SkriptVerwaltung;

namespace
{
// The message of what the call throws; empty when it throws nothing.
template <class F> std::string Ausnahme(F aufruf, std::string* funktion = nullptr)
{
    try
    {
        aufruf();
    }
    catch (const Quarn_Ausnahme& a)
    {
        if (funktion)
            *funktion = a.funktion;
        return a.meldung;
    }
    return "";
}
}

TEST(SkriptVerwaltung, StartUndSchlussSchreibenIhreZeilen)
{
    LogMitschnitt log;
    SkriptVerwaltung::Init();
    ASSERT_NE(SkriptVerwaltung::GetEngine(), nullptr);
    SkriptVerwaltung::Schluss();
    EXPECT_EQ(SkriptVerwaltung::GetEngine(), nullptr);
    // A second stop has no engine left: only its debug line.
    SkriptVerwaltung::Schluss();
    EXPECT_EQ(log.zeilen,
              (std::vector<std::string>{"Skriptverwaltung wird initialisiert.", "Skriptverwaltung wird geschlossen.",
                                        "Skriptverwaltung wird geschlossen."}));
}

TEST(SkriptVerwaltung, SchlussOhneInitRuftNichtsAuf)
{
    LogMitschnitt log;
    SkriptVerwaltung::Schluss();
    EXPECT_EQ(log.zeilen, std::vector<std::string>{"Skriptverwaltung wird geschlossen."});
}

TEST(SkriptVerwaltung, NeustartNachSchlussLeihtKontexteDerNeuenEngine)
{
    LogMitschnitt log;
    SkriptVerwaltung::Init();
    SkriptVerwaltung::ErzeugeModul("tiles");
    SkriptVerwaltung::GibKontextFrei(SkriptVerwaltung::GibKontext());
    SkriptVerwaltung::Schluss();
    EXPECT_EQ(SkriptVerwaltung::AnzahlFreieKontexte(), 0u);

    SkriptVerwaltung::Init();
    SkriptVerwaltung::ErzeugeModul("tiles"); // the old name is gone with the old engine
    SkriptVerwaltung::Kompiliere("tiles", "float f() { return 2.5f; }");
    asIScriptContext* k = SkriptVerwaltung::GibKontext();
    EXPECT_EQ(k->GetEngine(), SkriptVerwaltung::GetEngine());
    ASSERT_GE(k->Prepare(SkriptVerwaltung::GetModul("tiles")->GetFunctionByName("f")), 0);
    ASSERT_EQ(k->Execute(), asEXECUTION_FINISHED);
    EXPECT_EQ(k->GetReturnFloat(), 2.5f);
    SkriptVerwaltung::GibKontextFrei(k);
    SkriptVerwaltung::Schluss();
    for (const auto& z : log.zeilen)
        EXPECT_NE(z[0], '!') << z;
}

TEST_F(SkriptTest, KaputtesSkriptGibtZweizeiligeMeldungenUndWirft)
{
    SkriptVerwaltung::ErzeugeModul("kaputt");
    std::string funktion;
    EXPECT_EQ(Ausnahme([] { SkriptVerwaltung::Kompiliere("kaputt", "void f()\n{\n  int x = ;\n}\n"); }, &funktion),
              "Script compilation error. See log for details");
    EXPECT_EQ(funktion, "Logik::SkriptVerwaltung::Kompiliere");
    // The section is the module's name; row and column count within the text.
    EXPECT_EQ(log.zeilen, (std::vector<std::string>{
                              "Angelscript-Info in Sektion kaputt (Z: 1, S: 1):",
                              "  Compiling void f()",
                              "!Angelscript-Fehler in Sektion kaputt (Z: 3, S: 11):",
                              "!  Expected expression value",
                              "!Angelscript-Fehler in Sektion kaputt (Z: 3, S: 11):",
                              "!  Instead found ';'",
                          }));
}

TEST_F(SkriptTest, WarnungBautDasModulUndWirdGelbMarkiert)
{
    SkriptVerwaltung::ErzeugeModul("warnung");
    EXPECT_EQ(SkriptVerwaltung::Kompiliere("warnung", "int f()\n{\n  int x = 1.5f;\n  return x;\n}\n"), 0);
    EXPECT_EQ(log.zeilen, (std::vector<std::string>{
                              "Angelscript-Info in Sektion warnung (Z: 1, S: 1):",
                              "  Compiling int f()",
                              "?Angelscript-Warnung in Sektion warnung (Z: 3, S: 11):",
                              "?  Implicit conversion of value is not exact",
                          }));
    EXPECT_NE(SkriptVerwaltung::GetModul("warnung")->GetFunctionByDecl("int f()"), nullptr);
}

TEST_F(SkriptTest, NachrichtenCallbackRahmtJedeArt)
{
    struct Fall
    {
        int art;
        std::vector<std::string> zeilen;
    };
    const Fall faelle[] = {
        {asMSGTYPE_ERROR, {"!Angelscript-Fehler in Sektion abc (Z: 7, S: 9):", "!  Text %s"}},
        {asMSGTYPE_WARNING, {"?Angelscript-Warnung in Sektion abc (Z: 7, S: 9):", "?  Text %s"}},
        {asMSGTYPE_INFORMATION, {"Angelscript-Info in Sektion abc (Z: 7, S: 9):", "  Text %s"}},
        {3, {"!Angelscript-Nachricht zu Sektion abc (Z: 7, S: 9):", "! Text %s"}},
    };
    for (const Fall& f : faelle)
    {
        log.zeilen.clear();
        asSMessageInfo info{"abc", 7, 9, asEMsgType(f.art), "Text %s"};
        SkriptVerwaltung::NachrichtenCallback(&info, nullptr);
        EXPECT_EQ(log.zeilen, f.zeilen) << f.art;
    }
}

namespace
{
struct Ding
{
    float wert;
};
void DingTu(Ding*) {}
int DingWert(Ding* d) { return int(d->wert); }
}

TEST_F(SkriptTest, AbgelehnteRegistrierungSchreibtGenauEineZeile)
{
    using S = SkriptVerwaltung;
    struct Fall
    {
        std::function<void()> registriere;
        std::string zeile;
    };
    const Fall faelle[] = {
        {[] { S::RegistriereKlasse("TVektor", 12, asOBJ_VALUE | asOBJ_POD); },
         "!SkriptVerwaltung::RegistriereKlasse(): Registrierung der Klasse \"TVektor\" fehlgeschlagen"},
        {[] { S::RegistriereKlassenvariable("Fehlt", "float x", 0); },
         "!SkriptVerwaltung::RegistrierRegistriereKlassenvariableeKlasse(): Registrierung der Variable \"float x\" "
         "der Klasse \"Fehlt\" fehlgeschlagen"},
        {[] { S::RegistriereKlassenmethode("Fehlt", "int Wert()", asFUNCTION(DingWert), asCALL_CDECL_OBJLAST); },
         "!SkriptVerwaltung::RegistriereKlassenmethode(): Registrierung der Methode \"int Wert()\" der Klasse "
         "\"Fehlt\" fehlgeschlagen"},
        {[] { S::RegistriereKlassenoperator("Fehlt", "int opNeg()", asFUNCTION(DingWert), asCALL_CDECL_OBJLAST); },
         "!SkriptVerwaltung::RegistriereKlassenoperator(): Registrierung der Methode \"int opNeg()\" der Klasse "
         "\"Fehlt\" fehlgeschlagen"},
        {[] { S::RegistriereKlassenverhalten("Fehlt", asBEHAVE_CONSTRUCT, "void f()", asFUNCTION(DingTu)); },
         "!SkriptVerwaltung::RegistriereKlassenverhalten(): Registrierung eines Operators der Klasse \"Fehlt\" "
         "fehlgeschlagen"},
        {[] { S::RegistriereEnumTyp("TVektor"); },
         "!SkriptVerwaltung::RegistriereEnumTyp(): Registrierung des Enum-Typs \"TVektor\" fehlgeschlagen"},
        {[] { S::RegistriereEnumWert("Fehlt", "EINS", 1); },
         "!SkriptVerwaltung::RegistriereEnumWert(): Registrierung des Enum-Werts \"Fehlt::EINS\" fehlgeschlagen"},
        {[] { S::RegistriereGlobaleFunktion("Fehlt Zahl()", asFUNCTION(DingWert)); },
         "!SkriptVerwaltung::RegistriereGlobaleFunktion(): Registrierung der globalen Funktion \"Fehlt Zahl()\" "
         "fehlgeschlagen"},
        {[] { S::RegistriereGlobaleVariable("Fehlt zahl", nullptr); },
         "!SkriptVerwaltung::RegistriereGlobaleVariable(): Registrierung der globalen Variable \"Fehlt zahl\" "
         "fehlgeschlagen"},
    };
    for (const Fall& f : faelle)
    {
        log.zeilen.clear();
        f.registriere();
        const auto eigene = Zeilen("!SkriptVerwaltung::");
        ASSERT_EQ(eigene.size(), 1u) << f.zeile;
        EXPECT_EQ(eigene[0], f.zeile);
        // The engine's own lines, where it writes any, come first through the message callback.
        EXPECT_EQ(log.zeilen.back(), f.zeile);
    }
}

namespace
{
void ListeErzeuge(void*, Ding* d) { d->wert = 0; }
}

// Behaviours other than constructor, destructor and the reference count stand when the engine takes them,
// with a line that names them unknown.
TEST_F(SkriptTest, VerhaltenAusserhalbDerVierBekanntenWirdGemeldet)
{
    SkriptVerwaltung::RegistriereKlasse("Ding", sizeof(Ding), asOBJ_REF);
    SkriptVerwaltung::RegistriereKlasse("Liste", sizeof(Ding),
                                        asOBJ_VALUE | asOBJ_POD | asOBJ_APP_CLASS | asOBJ_APP_CLASS_ALLFLOATS);
    log.zeilen.clear();
    SkriptVerwaltung::RegistriereKlassenverhalten("Ding", asBEHAVE_ADDREF, "void f()", asFUNCTION(DingTu));
    SkriptVerwaltung::RegistriereKlassenverhalten("Ding", asBEHAVE_RELEASE, "void f()", asFUNCTION(DingTu));
    EXPECT_TRUE(log.zeilen.empty());
    SkriptVerwaltung::RegistriereKlassenverhalten("Liste", asBEHAVE_LIST_CONSTRUCT, "void f(int &in) {repeat int}",
                                                  asFUNCTION(ListeErzeuge));
    EXPECT_EQ(log.zeilen,
              std::vector<std::string>{"!SkriptVerwaltung::RegistriereKlassenverhalten(): unbekannter Verhaltenstyp."});
}

TEST_F(SkriptTest, ModulFehlbenutzungWirftMitNameUndFunktion)
{
    using S = SkriptVerwaltung;
    S::ErzeugeModul("tiles");
    S::Kompiliere("tiles", "float f() { return 4.0f; }");
    struct Fall
    {
        std::function<void()> aufruf;
        std::string meldung;
        std::string funktion;
    };
    const Fall faelle[] = {
        {[] { S::ErzeugeModul("tiles"); }, "Script module \"tiles\" defined twice",
         "Logik::SkriptVerwaltung::ErzeugeModul"},
        {[] { S::GetModul("welt0000abcd"); }, "SkriptVerwaltung: Module \"welt0000abcd\" not found",
         "Logik::SkriptVerwaltung::GetModul"},
        {[] { S::VernichteModul("film001"); }, "SkriptVerwaltung: Module \"film001\" not found",
         "Logik::SkriptVerwaltung::VernichteModul"},
        {[] { S::Kompiliere("film002", "void f() {}"); }, "Script module \"film002\" undefined",
         "Logik::SkriptVerwaltung::Kompiliere"},
        {[] { S::GibKontextFrei(nullptr); }, "SkriptVerwaltung: given context was not found in \"used\" list",
         "Logik::SkriptVerwaltung::GibKontextFrei"},
    };
    for (const Fall& f : faelle)
    {
        std::string funktion;
        EXPECT_EQ(Ausnahme(f.aufruf, &funktion), f.meldung);
        EXPECT_EQ(funktion, f.funktion);
    }
    // The first "tiles" is untouched by the refused second one.
    asIScriptFunction* f = S::GetModul("tiles")->GetFunctionByName("f");
    ASSERT_NE(f, nullptr);
    asIScriptContext* k = S::GibKontext();
    k->Prepare(f);
    ASSERT_EQ(k->Execute(), asEXECUTION_FINISHED);
    EXPECT_EQ(k->GetReturnFloat(), 4.0f);
    S::GibKontextFrei(k);
}

TEST_F(SkriptTest, VernichtetesModulIstFortUndDarfNeuEntstehen)
{
    SkriptVerwaltung::ErzeugeModul("welt00000001");
    asIScriptEngine* e = SkriptVerwaltung::GetEngine();
    EXPECT_EQ(e->GetModule("welt00000001", asGM_ONLY_IF_EXISTS), SkriptVerwaltung::GetModul("welt00000001"));
    SkriptVerwaltung::VernichteModul("welt00000001");
    EXPECT_EQ(e->GetModule("welt00000001", asGM_ONLY_IF_EXISTS), nullptr);
    EXPECT_EQ(Ausnahme([] { SkriptVerwaltung::GetModul("welt00000001"); }),
              "SkriptVerwaltung: Module \"welt00000001\" not found");
    SkriptVerwaltung::ErzeugeModul("welt00000001");
    EXPECT_EQ(SkriptVerwaltung::Kompiliere("welt00000001", "int g() { return 7; }"), 0);
}

TEST_F(SkriptTest, ModulWirdNeuKompiliertUndErsetztSeineFunktionen)
{
    SkriptVerwaltung::ErzeugeModul("m");
    SkriptVerwaltung::Kompiliere("m", "float f() { return 1.0f; }");
    SkriptVerwaltung::Kompiliere("m", "float f() { return 2.0f; }");
    asIScriptContext* k = SkriptVerwaltung::GibKontext();
    k->Prepare(SkriptVerwaltung::GetModul("m")->GetFunctionByDecl("float f()"));
    ASSERT_EQ(k->Execute(), asEXECUTION_FINISHED);
    EXPECT_EQ(k->GetReturnFloat(), 2.0f);
    SkriptVerwaltung::GibKontextFrei(k);
}

TEST(SkriptVerwaltung, AutoWirdNurZwischenLeerraumUndLeerraumOderPunktErsetzt)
{
    const std::pair<const char*, const char*> faelle[] = {
        {"x auto y", "x zuto y"},
        {"x\nauto.tempo", "x\nzuto.tempo"},
        {"\tauto\t", "\tzuto\t"},
        {"\rauto\f", "\rzuto\f"},
        {"\vauto\n", "\vzuto\n"},
        {"x auto;", "x auto;"},
        {"f( auto)", "f( auto)"},
        {"f(auto )", "f(auto )"},
        {" automat ", " automat "},
        {" fahrauto ", " fahrauto "},
        {"auto x", "auto x"}, // nothing before the very first character
        {" auto", " auto"},   // nothing after the last one
        {" auto auto auto.", " zuto zuto zuto."},
        {" autoauto ", " autoauto "},
        {"// ein auto im Kommentar", "// ein zuto im Kommentar"},
        {"\" auto \"", "\" zuto \""},
        {"", ""},
        {"aut", "aut"},
    };
    for (const auto& [vorher, nachher] : faelle)
        EXPECT_EQ(SkriptVerwaltung::ErsetzeAuto(vorher), nachher) << vorher;
}

TEST_F(SkriptTest, AutoAlsBezeichnerKompiliert)
{
    const std::string text = "float f()\n{\n  float auto = 2;\n  TVektor v( auto , 0, 0);\n  return v.x * auto ;\n}\n";
    SkriptVerwaltung::ErzeugeModul("autos");
    EXPECT_EQ(SkriptVerwaltung::Kompiliere("autos", text), 0);
    asIScriptContext* k = SkriptVerwaltung::GibKontext();
    k->Prepare(SkriptVerwaltung::GetModul("autos")->GetFunctionByDecl("float f()"));
    ASSERT_EQ(k->Execute(), asEXECUTION_FINISHED);
    EXPECT_EQ(k->GetReturnFloat(), 4.0f);
    SkriptVerwaltung::GibKontextFrei(k);
}

TEST_F(SkriptTest, KontextWirdWiederverwendet)
{
    asIScriptContext* a = SkriptVerwaltung::GibKontext();
    EXPECT_EQ(SkriptVerwaltung::AnzahlBenutzteKontexte(), 1u);
    SkriptVerwaltung::GibKontextFrei(a);
    EXPECT_EQ(SkriptVerwaltung::AnzahlFreieKontexte(), 1u);
    EXPECT_EQ(SkriptVerwaltung::GibKontext(), a);
    EXPECT_EQ(SkriptVerwaltung::AnzahlFreieKontexte(), 0u);
    SkriptVerwaltung::GibKontextFrei(a);
    EXPECT_EQ(Ausnahme([&] { SkriptVerwaltung::GibKontextFrei(a); }),
              "SkriptVerwaltung: given context was not found in \"used\" list");
    EXPECT_EQ(SkriptVerwaltung::AnzahlFreieKontexte(), 1u);
    EXPECT_EQ(SkriptVerwaltung::AnzahlBenutzteKontexte(), 0u);
}

TEST_F(SkriptTest, ZuletztZurueckgegebenerKontextWirdZuerstVerliehen)
{
    asIScriptContext* a = SkriptVerwaltung::GibKontext();
    asIScriptContext* b = SkriptVerwaltung::GibKontext();
    asIScriptContext* c = SkriptVerwaltung::GibKontext();
    EXPECT_TRUE(a != b && b != c && a != c);
    SkriptVerwaltung::GibKontextFrei(b);
    EXPECT_EQ(SkriptVerwaltung::GibKontext(), b);
    SkriptVerwaltung::GibKontextFrei(a);
    SkriptVerwaltung::GibKontextFrei(c);
    EXPECT_EQ(SkriptVerwaltung::GibKontext(), c);
    EXPECT_EQ(SkriptVerwaltung::GibKontext(), a);
    EXPECT_EQ(SkriptVerwaltung::AnzahlFreieKontexte(), 0u);
    for (asIScriptContext* k : {a, b, c})
        SkriptVerwaltung::GibKontextFrei(k);
}

namespace
{
// A native that runs another script while its caller's script is still executing.
asIScriptFunction* innere = nullptr;
asIScriptContext* innererKontext = nullptr;

float RufeInnere(float x)
{
    asIScriptContext* k = SkriptVerwaltung::GibKontext();
    innererKontext = k;
    k->Prepare(innere);
    k->SetArgFloat(0, x);
    float ergebnis = -1;
    if (k->Execute() == asEXECUTION_FINISHED)
        ergebnis = k->GetReturnFloat();
    SkriptVerwaltung::GibKontextFrei(k);
    return ergebnis;
}
}

TEST_F(SkriptTest, VerschachtelterLaufBekommtEigenenKontext)
{
    SkriptVerwaltung::RegistriereGlobaleFunktion("float RufeInnere(float)", asFUNCTION(RufeInnere));
    innere = Baue("float innen(float x) { return x * 10; }", "float innen(float)");
    asIScriptFunction* aussen = Baue("float aussen() { return RufeInnere(3) + 1; }", "float aussen()");
    asIScriptContext* k = SkriptVerwaltung::GibKontext();
    k->Prepare(aussen);
    ASSERT_EQ(k->Execute(), asEXECUTION_FINISHED);
    EXPECT_EQ(k->GetReturnFloat(), 31.0f);
    EXPECT_NE(innererKontext, k);
    SkriptVerwaltung::GibKontextFrei(k);
    EXPECT_EQ(SkriptVerwaltung::AnzahlFreieKontexte(), 2u);
    EXPECT_EQ(SkriptVerwaltung::AnzahlBenutzteKontexte(), 0u);
}

TEST_F(SkriptTest, LaufzeitfehlerEndetDenLaufOhneAusnahme)
{
    asIScriptFunction* f = Baue("float f() { array<float> a(2); return a[5]; }", "float f()");
    asIScriptContext* k = SkriptVerwaltung::GibKontext();
    k->Prepare(f);
    EXPECT_EQ(k->Execute(), asEXECUTION_EXCEPTION);
    EXPECT_STREQ(k->GetExceptionString(), "Index out of bounds");
    SkriptVerwaltung::GibKontextFrei(k);
    // The same context serves the next run.
    EXPECT_EQ(Zahl("return 1.5f;"), 1.5f);
}

namespace
{
constexpr int64_t Millisekunde = Quarn_SystemDienste::ZaehlerFrequenz / 1000;

class SkriptUhr : public SkriptTest
{
protected:
    void TearDown() override
    {
        // Its line holds functions of the engine.
        tor.reset();
        SkriptTest::TearDown();
    }
    // A level that plays: its load, and the frame after it begun.
    Logik::SkriptTor& SpielenderLevel()
    {
        tor.emplace();
        tor->BeginneBild();
        tor->BeendeBild();
        tor->BeginneBild();
        return *tor;
    }
    // Runs the body as "void f()" through the run bounds, alone or in a frame of a playing level (after its load)
    // through its gate.
    int Lauf(const std::string& koerper, bool imBild)
    {
        asIScriptFunction* f = Baue("void f()\n{\n" + koerper + "\n}\n", "void f()");
        if (!f)
            return -1;
        asIScriptContext* k = SkriptVerwaltung::GibKontext();
        int r = k->Prepare(f);
        if (r >= 0 && !imBild)
            r = SkriptVerwaltung::Fuehre(k);
        else if (r >= 0)
        {
            Logik::SkriptTor& level = SpielenderLevel();
            r = level.Laufe({f}, Logik::SkriptTor::Immer, [k] { return SkriptVerwaltung::Fuehre(k); }).value_or(-2);
            level.BeendeBild();
            tor.reset();
        }
        k->Unprepare();
        SkriptVerwaltung::GibKontextFrei(k);
        return r;
    }

    std::optional<Logik::SkriptTor> tor;
};

// The wall clock races (a second per reading: the game waited for a core) while the thread spends next to nothing:
// a run of a hundred thousand statements finishes, alone and inside a world update.
TEST_F(SkriptUhr, EineBesetzteMaschineHaeltKeinenLaufAn)
{
    SchrittUhr uhr(1000 * Millisekunde, 0);
    for (const bool imBild : {false, true})
    {
        SCOPED_TRACE(imBild);
        log.zeilen.clear();
        EXPECT_EQ(Lauf("int n = 0;\nfor (int i = 0; i < 50000; ++i) n++;", imBild), asEXECUTION_FINISHED);
        EXPECT_TRUE(Abbruchzeilen().empty()) << ::testing::PrintToString(log.zeilen);
    }
}

// The thread spends 20 ms between two readings while the wall clock stands: a loop without end is stopped by the
// time, long before the statement bound, by its own bound, alone as in a frame of a level: the frame's bounds, which
// all runs share, stop nothing.
TEST_F(SkriptUhr, VerbrauchteRechenzeitBeendetDenLauf)
{
    SchrittUhr uhr(0, 20 * Millisekunde);
    const std::string grund =
        "nach " + std::to_string(SkriptVerwaltung::MaxMillisekundenProLauf) + " ms abgebrochen: es kehrt nicht zurück";
    for (const bool imBild : {false, true})
    {
        SCOPED_TRACE(imBild);
        log.zeilen.clear();
        EXPECT_EQ(Lauf("int n = 0;\nwhile (true) n++;", imBild), SkriptVerwaltung::LaufZuLang);
        const auto zeilen = Abbruchzeilen();
        ASSERT_EQ(zeilen.size(), 1u) << ::testing::PrintToString(log.zeilen);
        EXPECT_NE(zeilen[0].find(grund), std::string::npos) << zeilen[0];
        EXPECT_NE(zeilen[0].find("(Z: 4, "), std::string::npos) << zeilen[0];
    }
}

// A native that opens a dialog or writes a save spends the game's time, not the script's: 300 ms in it leave the
// run and the frame their whole budget. The same 300 ms spent for the script stop it.
SchrittUhr* gUhr = nullptr;
void ArbeitFuerDasSpiel()
{
    const SkriptVerwaltung::FuerDasSpiel spiel;
    gUhr->Verbrauche(300 * Millisekunde);
    // A large block after the time is spent reads the clock inside the work, as a picture being decoded does.
    const std::string bild(2 << 20, 'x');
    volatile char mitte = bild[bild.size() / 2];
    (void)mitte;
}
void ArbeitFuerDasSkript() { gUhr->Verbrauche(300 * Millisekunde); }

TEST_F(SkriptUhr, ArbeitFuerDasSpielZaehltNichtZumLauf)
{
    SchrittUhr uhr(0, 0);
    gUhr = &uhr;
    asIScriptEngine* engine = SkriptVerwaltung::GetEngine();
    ASSERT_GE(engine->RegisterGlobalFunction("void ArbeitFuerDasSpiel()", asFUNCTION(ArbeitFuerDasSpiel), asCALL_CDECL),
              0);
    ASSERT_GE(engine->RegisterGlobalFunction("void ArbeitFuerDasSkript()", asFUNCTION(ArbeitFuerDasSkript),
                                             asCALL_CDECL),
              0);
    const std::string schleife = "\nint n = 0;\nfor (int i = 0; i < 200; ++i) n++;";
    for (const bool imBild : {false, true})
    {
        SCOPED_TRACE(imBild);
        log.zeilen.clear();
        EXPECT_EQ(Lauf("ArbeitFuerDasSpiel();" + schleife, imBild), asEXECUTION_FINISHED);
        EXPECT_TRUE(Abbruchzeilen().empty()) << ::testing::PrintToString(log.zeilen);
        EXPECT_EQ(Lauf("ArbeitFuerDasSkript();" + schleife, imBild), SkriptVerwaltung::LaufZuLang);
        EXPECT_EQ(Abbruchzeilen().size(), 1u) << ::testing::PrintToString(log.zeilen);
    }
    gUhr = nullptr;
}

// A level's scripts that spend much of every frame, each run within its bounds, run less often, not longer: the
// frames take their time from a budget that each frame fills by half of what the game took besides them, at least
// 15 ms, up to the frame's 100 ms; the level's first frame is its load, with a second. Nothing is stopped or switched
// off; a run that waits is kept in line (as an object keeps its place) and comes at the beginning of a later frame.
// Here the game draws for 20 ms a frame (its half is less than the least a frame adds).
void VerbraucheMs(int ms) { gUhr->Verbrauche(ms * Millisekunde); }

TEST_F(SkriptUhr, TeureBilderWartenAufDasZeitguthaben)
{
    static_assert(SkriptVerwaltung::MinSkriptMillisekundenJeBild == 15 &&
                      SkriptVerwaltung::MaxMillisekundenJeBild == 100,
                  "the counts below are worked out for these");
    SchrittUhr uhr(0, 0);
    gUhr = &uhr;
    ASSERT_GE(SkriptVerwaltung::GetEngine()->RegisterGlobalFunction("void Verbrauche(int)", asFUNCTION(VerbraucheMs),
                                                                    asCALL_CDECL),
              0);
    asIScriptFunction* f = Baue("void f(int ms) { Verbrauche(ms); }", "void f(int)");
    ASSERT_NE(f, nullptr);
    constexpr int Bilder = 100;
    struct Fall
    {
        int laufMs;
        int zeichnenMs;
        // Runs that finished in the frames, worked out by hand.
        int mindestens;
        int hoechstens;
    };
    const Fall faelle[] = {
        // 10 ms a frame fit the least a frame adds: every frame runs.
        {10, 20, Bilder, Bilder},
        // 40 ms: one in the load; then the first 100 ms and 15 ms a frame, 1,570 ms over 98 frames, give 39 runs and
        // one more in debt.
        {40, 20, 41, 41},
        // A game that draws for 100 ms leaves 50 ms a frame: every frame runs.
        {40, 100, Bilder, Bilder},
    };
    for (const Fall& fall : faelle)
    {
        SCOPED_TRACE(testing::Message() << fall.laufMs << " ms, " << fall.zeichnenMs << " ms gezeichnet");
        log.zeilen.clear();
        int fertig = 0;
        const auto laufe = [&] {
            asIScriptContext* k = SkriptVerwaltung::GibKontext();
            ASSERT_GE(k->Prepare(f), 0);
            k->SetArgDWord(0, asDWORD(fall.laufMs));
            EXPECT_EQ(SkriptVerwaltung::Fuehre(k), asEXECUTION_FINISHED);
            k->Unprepare();
            SkriptVerwaltung::GibKontextFrei(k);
            ++fertig;
        };
        // A new level for each case, which begins with its load. The run comes again every frame, as an object's.
        tor.emplace();
        for (int bild = 0; bild < Bilder; ++bild)
        {
            tor->BeginneBild();
            tor->FuehreWartende();
            tor->Laufe({f, Logik::SkriptTor::Art::Wiederkehrend, &fertig}, Logik::SkriptTor::Immer, laufe);
            EXPECT_LE(tor->AnzahlWartende(), 1u);
            tor->BeendeBild();
            uhr.Verbrauche(fall.zeichnenMs * Millisekunde);
        }
        EXPECT_GE(fertig, fall.mindestens);
        EXPECT_LE(fertig, fall.hoechstens);
        EXPECT_TRUE(Abbruchzeilen().empty()) << ::testing::PrintToString(log.zeilen);
        EXPECT_FALSE(SkriptVerwaltung::IstAbgeschaltet(f));
    }
    gUhr = nullptr;
}

// On a busy machine (the wall clock races: 100 ms at each reading) a run spends 200 ms of the thread's time, and the
// next in the same frame 100 ms: the second is measured by what it spent, not by what the thread spent since the
// frame began, and ends. A third that spends 300 ms is stopped at its own bound.
TEST_F(SkriptUhr, EinLaufZahltNichtFuerDieLaeufeVorIhm)
{
    SchrittUhr uhr(100 * Millisekunde, 0);
    gUhr = &uhr;
    ASSERT_GE(SkriptVerwaltung::GetEngine()->RegisterGlobalFunction("void Verbrauche(int)", asFUNCTION(VerbraucheMs),
                                                                    asCALL_CDECL),
              0);
    asIScriptFunction* f =
        Baue("void f(int ms) { Verbrauche(ms); int n = 0; for (int i = 0; i < 100; ++i) n++; }", "void f(int)");
    ASSERT_NE(f, nullptr);
    Logik::SkriptTor& level = SpielenderLevel();
    // Runs of the level, made whatever its budget: here only their own bounds count.
    const Logik::SkriptTor::Im im(level, false);
    const std::pair<int, int> laeufe[] = {{200, asEXECUTION_FINISHED},
                                          {100, asEXECUTION_FINISHED},
                                          {300, SkriptVerwaltung::LaufZuLang}};
    for (const auto& [ms, ergebnis] : laeufe)
    {
        SCOPED_TRACE(ms);
        asIScriptContext* k = SkriptVerwaltung::GibKontext();
        ASSERT_GE(k->Prepare(f), 0);
        k->SetArgDWord(0, asDWORD(ms));
        EXPECT_EQ(SkriptVerwaltung::Fuehre(k), ergebnis);
        k->Unprepare();
        SkriptVerwaltung::GibKontextFrei(k);
    }
    EXPECT_EQ(Abbruchzeilen().size(), 1u) << ::testing::PrintToString(log.zeilen);
    gUhr = nullptr;
}

// A run that spends the frame's large blocks makes the next wait; the world's update ends and gives the blocks back
// while that run still waits, and a run the game asks for before the next frame (an exclusive film is moved before
// the world) waits behind it: the next frame makes them in their order.
TEST_F(SkriptUhr, EinNeuerLaufUeberholtDieReiheNicht)
{
    SchrittUhr stehend(0, 0);
    asIScriptFunction* f = Baue("void f(int n) { if (n == 1) { array<int> a(4500000); } }", "void f(int)");
    ASSERT_NE(f, nullptr);
    Logik::SkriptTor& level = SpielenderLevel();
    std::vector<int> reihenfolge;
    const auto lauf = [&](int n) {
        return [&, n] {
            asIScriptContext* k = SkriptVerwaltung::GibKontext();
            EXPECT_GE(k->Prepare(f), 0);
            k->SetArgDWord(0, asDWORD(n));
            EXPECT_EQ(SkriptVerwaltung::Fuehre(k), asEXECUTION_FINISHED);
            k->Unprepare();
            SkriptVerwaltung::GibKontextFrei(k);
            reihenfolge.push_back(n);
        };
    };
    EXPECT_TRUE(level.Laufe({f}, Logik::SkriptTor::Immer, lauf(1)));
    EXPECT_FALSE(level.Laufe({f}, Logik::SkriptTor::Immer, lauf(2)));
    level.BeendeBild();
    EXPECT_FALSE(level.Laufe({f}, Logik::SkriptTor::Immer, lauf(3)));
    EXPECT_EQ(level.AnzahlWartende(), 2u);
    level.BeginneBild();
    level.FuehreWartende();
    level.BeendeBild();
    EXPECT_EQ(reihenfolge, (std::vector<int>{1, 2, 3}));
}

// A line longer than the frames can ever catch up with switches off the function that has the most runs in it, with
// one line naming its place; the other function's runs are all made in the frames after, its own answer that it is
// switched off.
TEST_F(SkriptUhr, EineVolleReiheSchaltetDieFunktionMitDenMeistenLaeufenAb)
{
    SchrittUhr uhr(0, 0);
    gUhr = &uhr;
    ASSERT_GE(SkriptVerwaltung::GetEngine()->RegisterGlobalFunction("void Verbrauche(int)", asFUNCTION(VerbraucheMs),
                                                                    asCALL_CDECL),
              0);
    asIScriptFunction* teuer = Baue("void f() { Verbrauche(300); }", "void f()");
    asIScriptFunction* a = Baue("void a()\n{\n  int n = 0;\n}\n", "void a()");
    asIScriptFunction* b = Baue("void b() {}", "void b()");
    ASSERT_TRUE(teuer && a && b);
    Logik::SkriptTor& level = SpielenderLevel();
    std::map<asIScriptFunction*, std::map<int, size_t>> ergebnisse;
    const auto lauf = [&](asIScriptFunction* f) {
        return [&ergebnisse, f] {
            asIScriptContext* k = SkriptVerwaltung::GibKontext();
            EXPECT_GE(k->Prepare(f), 0);
            ++ergebnisse[f][SkriptVerwaltung::Fuehre(k)];
            k->Unprepare();
            SkriptVerwaltung::GibKontextFrei(k);
        };
    };
    // The frame's time spent: what follows waits.
    ASSERT_TRUE(level.Laufe({teuer}, Logik::SkriptTor::Immer, lauf(teuer)));
    constexpr size_t Voll = SkriptVerwaltung::MaxWartendeLaeufe;
    constexpr size_t VonA = Voll * 3 / 5, VonB = Voll - VonA + 1;
    for (size_t i = 0; i < VonA; ++i)
        level.Laufe({a}, Logik::SkriptTor::Immer, lauf(a));
    for (size_t i = 0; i + 1 < VonB; ++i)
        level.Laufe({b}, Logik::SkriptTor::Immer, lauf(b));
    ASSERT_EQ(level.AnzahlWartende(), Voll);
    EXPECT_TRUE(Abbruchzeilen().empty()) << ::testing::PrintToString(log.zeilen);
    level.Laufe({b}, Logik::SkriptTor::Immer, lauf(b));
    EXPECT_TRUE(SkriptVerwaltung::IstAbgeschaltet(a));
    EXPECT_FALSE(SkriptVerwaltung::IstAbgeschaltet(b));
    const std::vector<std::string> zeilen = Abbruchzeilen();
    ASSERT_EQ(zeilen.size(), 1u) << ::testing::PrintToString(log.zeilen);
    EXPECT_NE(zeilen[0].find(std::string("Sektion ") + a->GetModuleName() + " (Z: 3,"), std::string::npos) << zeilen[0];
    EXPECT_NE(zeilen[0].find(std::to_string(Voll) + " Läufe der Skripte des Levels warten"), std::string::npos)
        << zeilen[0];
    for (int bild = 0; bild < 30 && level.AnzahlWartende() > 0; ++bild)
    {
        level.BeendeBild();
        level.BeginneBild();
        level.FuehreWartende();
    }
    EXPECT_EQ(level.AnzahlWartende(), 0u);
    EXPECT_EQ(ergebnisse[a], (std::map<int, size_t>{{SkriptVerwaltung::LaufAbgeschaltet, VonA}}));
    EXPECT_EQ(ergebnisse[b], (std::map<int, size_t>{{asEXECUTION_FINISHED, VonB}}));
    gUhr = nullptr;
}

// What a native throws reaches the stop line with its own words, not the engine's word for any exception.
void WirftSpielfehler() { QUARN_WIRF("Currently there is no particle effect 7 running.", "Test"); }
void WirftStandardfehler() { throw std::out_of_range("Feld 9 von 3"); }

TEST_F(SkriptUhr, DieAusnahmeEinesNativesNenntIhrenGrund)
{
    asIScriptEngine* engine = SkriptVerwaltung::GetEngine();
    ASSERT_GE(engine->RegisterGlobalFunction("void WirftSpielfehler()", asFUNCTION(WirftSpielfehler), asCALL_CDECL), 0);
    ASSERT_GE(engine->RegisterGlobalFunction("void WirftStandardfehler()", asFUNCTION(WirftStandardfehler),
                                             asCALL_CDECL),
              0);
    const std::pair<std::string, std::string> faelle[] = {
        {"WirftSpielfehler();", "gescheitert: Currently there is no particle effect 7 running."},
        {"WirftStandardfehler();", "gescheitert: Feld 9 von 3"},
    };
    for (const auto& [aufruf, zeile] : faelle)
    {
        SCOPED_TRACE(aufruf);
        log.zeilen.clear();
        EXPECT_EQ(Lauf(aufruf, false), asEXECUTION_EXCEPTION);
        const auto zeilen = Abbruchzeilen();
        ASSERT_EQ(zeilen.size(), 1u) << ::testing::PrintToString(log.zeilen);
        EXPECT_NE(zeilen[0].find(zeile), std::string::npos) << zeilen[0];
    }
}
}
