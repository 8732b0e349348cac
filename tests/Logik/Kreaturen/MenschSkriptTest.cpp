// MenschSkriptTest.cpp -- the human companion's orders and the creature methods given from a script: each order
// runs in the world and sends its signal, and the virtual methods reach the human's own class.
#include <gtest/gtest.h>

#include <string>

#include <angelscript.h>

#include "Kreaturen/KreaturenTestHilfe.h"
#include "Kreaturen/MenschObjekt.h"
#include "Skript/SkriptHelfer.h"
#include "Skript/SkriptVerwaltung.h"

using namespace Logik;
using namespace kreaturentest;

namespace
{
// Compiles short AngelScript snippets against the registered game interface and checks what they
// do to a human made in C++. The fixture fills the definitions first, starts the script engine,
// registers the interface, publishes the world through aktuelleWelt and only then places the
// human. Skript() wraps its lines in a function and returns that function's int, so a snippet
// answers 0 for success or the number of the check that failed. The C++ side then runs the world
// and reads the recorded signals or the human's fields.
class MenschSkriptTest : public Gehege
{
protected:
    void SetUp() override
    {
        Gehege::SetUp();
        ObjektDef& d =
            KreaturDef("mann_blau", {"stehen", "laufen", "stehen_waffe", "laufen_waffe", "schuss", "winken"});
        d.SetFloat("gesundheit", 80.0f);
        d.SetFloat("kollRadius", 0.35f);
        d.SetFloat("laufTempo", 30.0f);
        d.SetFloat("rotTempo", 10.0f);
        KreaturDef("mann_rot", {"stehen"}).SetFloat("gesundheit", 120.0f);
        ObjektDef& p = Def("pistole_0");
        p.SetFloat("anzSchuesse", 1.0f);
        p.SetZeit("schussAbstand", TZeit::AusSekunden(0.1f));
        p.SetFloat("schadenMin", 5.0f);
        p.SetFloat("schadenMax", 5.0f);
        SkriptVerwaltung::Init();
        SkriptHelfer::RegistriereSpielSchnittstelle();
        // The snippets' lookups name no world, so this global says which one is current. It points
        // into the fixture, which is why TearDown sets it back to null.
        aktuelleWelt = &w.welt;
        mann = new MenschObjekt(&w.welt);
        mann->SetPosition(TVektor(10, 10, 0));
        // The name by which the snippets find this human through FindeMensch and FindeObjekt.
        mann->SetEigename("mann");
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: first the world pointer, then the script engine, and the
        // enclosure last.
        aktuelleWelt = nullptr;
        SkriptVerwaltung::Schluss();
        Gehege::TearDown();
    }
    // Runs the lines as a function returning int; its result, -1 when it did not finish.
    int Skript(const std::string& koerper)
    {
        // A new number for each call keeps the f() of one snippet apart from that of the next. The
        // count starts at 0 again in every test, since gtest builds a new fixture.
        const std::string modul = "mensch" + std::to_string(naechstes++);
        SkriptVerwaltung::ErzeugeModul(modul);
        SkriptVerwaltung::Kompiliere(modul, "int f()\n{\n" + koerper + "\n}\n");
        AngelScript::asIScriptFunction* f = SkriptVerwaltung::GetModul(modul)->GetFunctionByDecl("int f()");
        AngelScript::asIScriptContext* k = SkriptVerwaltung::GibKontext();
        int ergebnis = -1;
        // The order of the conditions matters: without a compiled f() there is nothing to prepare,
        // and the return value exists only after the function ran to its end. Otherwise the result
        // stays -1, a number no snippet returns.
        if (f && k->Prepare(f) >= 0 && k->Execute() == AngelScript::asEXECUTION_FINISHED)
            ergebnis = int(k->GetReturnDWord());
        // Also reached when the run failed, so the context drops its hold on the function before
        // it is handed back.
        k->Unprepare();
        SkriptVerwaltung::GibKontextFrei(k);
        return ergebnis;
    }

    MenschObjekt* mann = nullptr;
    int naechstes = 0;
};

TEST_F(MenschSkriptTest, EachOrderRunsAndSendsItsSignal)
{
    ASSERT_EQ(Skript("FindeMensch(\"mann\").SpieleAnim(\"winken\", 1, \"gewinkt\"); return 0;"), 0);
    EXPECT_EQ(mann->aktion, MenschObjekt::ANIMATION);
    ASSERT_TRUE(LaufBis(1.0f, [&] { return !signale.empty(); }));
    EXPECT_EQ(signale, std::vector<std::string>{"gewinkt"});

    // This time the human is found by its id instead of its name. The signals add up over the
    // test, so the second entry belongs to this order.
    ASSERT_EQ(Skript("FindeMensch(" + std::to_string(mann->GetId()) +
                     ").GeheZu(TVektor(14, 12, 0), \"da\"); return 0;"),
              0);
    ASSERT_TRUE(LaufBis(5.0f, [&] { return signale.size() == 2; }));
    EXPECT_EQ(signale.back(), "da");
    // 0.65 is the collision radius of 0.35 plus 0.3 of slack, as arrival need not be exact.
    EXPECT_LT((mann->GetPosition() - TVektor(14, 12, 0)).Laenge(), 0.65f);

    // About five tiles in +y from where the walk ended. With 100000 health, shots of 5 cannot kill
    // it during the test.
    TestKreatur* ziel = Ziel(TVektor(14, 17, 0));
    ziel->Gesundheit = ziel->MaxGesundheit = 100000.0f;
    // The snippet first casts another creature to MenschObjekt, which must give null; a result of
    // 1 would mean that it did not.
    ASSERT_EQ(Skript("MenschObjekt@ m = CastZuMensch(FindeObjekt(\"mann\"));\n"
                     "if (CastZuMensch(FindeMonster(" +
                     std::to_string(ziel->GetId()) +
                     ")) !is null) return 1;\n"
                     "m.SchiesseAuf(TVektor(14, 17, 0), TVektor(0, 0, 0), \"geschossen\");\n"
                     "return 0;"),
              0);
    ASSERT_TRUE(LaufBis(3.0f, [&] { return signale.size() == 3; }));
    EXPECT_EQ(signale.back(), "geschossen");
    EXPECT_FALSE(ziel->schaeden.empty());
}

// The creature methods through a MonsterObjekt@ handle of the human: the virtual ones answer as the human does.
TEST_F(MenschSkriptTest, TheCreatureMethodsReachTheHuman)
{
    // Each check returns its own number, so a failure names the step. Fear adds up, (1, 0, 0) +
    // (1, 3, 0) = (2, 3, 0), whereas the smaller activity 1 given after 3 leaves 3 in place.
    ASSERT_EQ(Skript("MenschObjekt@ mensch = FindeMensch(\"mann\");\n"
                     "MonsterObjekt@ m = mensch;\n"
                     "if (m.IstAggressiv()) return 1;\n"
                     "mensch.SetModus(2, 0xFFFFFFFF);\n"
                     "if (!m.IstAggressiv()) return 2;\n"
                     "mensch.SetObjektDef(\"mann_rot\");\n"
                     "if (m.GetMaxGesundheit() != 120) return 3;\n"
                     "m.SetTempo(TVektor(1, 2, 0));\n"
                     "if (m.GetTempo().y != 2) return 4;\n"
                     "m.AddFurcht(TVektor(1, 0, 0));\n"
                     "m.AddFurcht(TVektor(1, 3, 0));\n"
                     "m.MachAktivitaet(3);\n"
                     "m.MachAktivitaet(1);\n"
                     "if (m.GetAktivitaet() != 3) return 5;\n"
                     "m.SetAufFeindsuche(false);\n"
                     "if (m.IstAufFeindsuche()) return 6;\n"
                     "m.SetSterbeFilm(\"abschied\");\n"
                     "return 0;"),
              0);
    // Reads the fields from C++ as well, so a script setter and getter that merely agree with each
    // other would not be enough.
    EXPECT_EQ(mann->modus, uint32_t(MenschObjekt::MITKAEMPFEND));
    EXPECT_EQ(mann->defName, "mann_rot");
    EXPECT_EQ(mann->GetTempo(), TVektor(1, 2, 0));
    EXPECT_EQ(mann->Furcht, TVektor(2, 3, 0));
    EXPECT_FALSE(mann->IstAufFeindsuche());
    EXPECT_EQ(mann->SterbeFilm, "abschied");
}
}
