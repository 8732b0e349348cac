// DauerSkriptTest.cpp -- objects' persistent scripts and the world's shared object-script module, with real scripts.
#include <gtest/gtest.h>

#include <memory>

#include "Skript/SkriptNatives.h"
#include "SkriptTestHilfe.h"
#include "WeltTestHilfe.h"

using namespace Logik;
using namespace WeltTest;

namespace
{
// Gives objects persistent scripts, moves them by chosen time steps and checks when the scripts
// run and how the world builds and shares their functions. A script reports through the native
// Melde, which appends the time it was given to this list, so the list's length counts the runs
// and its values show the script's clock. The fixture registers the natives and empties the list
// before it creates the world. Most tests step one object directly; the last goes through the
// world's own update.
std::vector<float> gGemeldet;
void Melde(float zeit) { gGemeldet.push_back(zeit); }
int GetIdVon(BasisObjekt* o) { return o->GetId(); }

class DauerSkriptTest : public SkriptTest
{
protected:
    void SetUp() override
    {
        SkriptTest::SetUp();
        using namespace AngelScript;
        // As the game registers them: the script holds the object's handle, the native gets the object.
        SkriptNatives::RegistriereGriffKlasse("BasisObjekt");
        SkriptNatives::Methode<&GetIdVon>("BasisObjekt", "int GetId()");
        SkriptVerwaltung::RegistriereGlobaleFunktion("void Melde(float)", asFUNCTION(Melde));
        // The list is global and outlives a fixture, so runs reported by an earlier test would
        // otherwise be counted here.
        gGemeldet.clear();
        welt = std::make_unique<Welt>();
    }
    void TearDown() override
    {
        welt.reset(); // before the engine goes
        SkriptTest::TearDown();
    }

    static TZeit Sek(float s) { return TZeit::AusSekunden(s); }
    // Moves this one object without Welt::Bewege, so the test alone sets the step and other
    // objects stand still.
    bool Schritt(BasisObjekt* o, float sekunden) { return o->Bewege(Sek(sekunden), ansicht); }

    Protokoll p;
    std::unique_ptr<Welt> welt;
    ZeichenDurchgang ansicht = Ansicht(0, 0, 10, 10);
};

TEST_F(DauerSkriptTest, FirstRunWaitsForTheClockReadingThenFollowsTheResult)
{
    ASSERT_EQ(welt->zeit.jetzt, Sek(0.02f));
    auto* o = new BasisObjekt(welt.get());
    o->SetDauerSkript("Melde(zeit); return 0.5;");
    ASSERT_NE(o->GetSkriptHandle(), nullptr);
    ASSERT_NE(o->GetSkriptHandle()->funktion, nullptr);
    // The first wait equals the world's clock reading, 0.02 s, so the first 0.01 s step leaves
    // 0.01 s and the second brings it to zero.
    EXPECT_EQ(o->GetSkriptCountdown(), Sek(0.02f));

    Schritt(o, 0.01f);
    EXPECT_TRUE(gGemeldet.empty());
    Schritt(o, 0.01f);
    ASSERT_EQ(gGemeldet.size(), 1u);
    // The script's time starts at the clock reading too: 0.02 plus two steps of 0.01 gives 0.04.
    // The result 0.5 is the next wait, used up by two steps of 0.25, hence 0.54 at the second run.
    EXPECT_NEAR(gGemeldet[0], 0.04f, 1e-6f);
    EXPECT_EQ(o->GetSkriptCountdown(), Sek(0.5f));

    Schritt(o, 0.25f);
    EXPECT_EQ(gGemeldet.size(), 1u);
    Schritt(o, 0.25f);
    ASSERT_EQ(gGemeldet.size(), 2u);
    EXPECT_NEAR(gGemeldet[1], 0.54f, 1e-6f);
}

TEST_F(DauerSkriptTest, ZeroRunsOnEveryUpdateAndANegativeResultStopsForGood)
{
    auto* o = new BasisObjekt(welt.get());
    o->SetDauerSkript("Melde(zeit); return 0;");
    // One step of 0.05 s already exceeds the first wait of 0.02 s, so the script runs in the very
    // first update.
    Schritt(o, 0.05f);
    Schritt(o, 0.05f);
    EXPECT_EQ(gGemeldet.size(), 2u);

    o->SetDauerSkript("Melde(zeit); return -1;");
    EXPECT_EQ(welt->GetObjektSkripte().size(), 1u); // the old entry was given back
    gGemeldet.clear();
    for (int i = 0; i < 5; ++i)
        Schritt(o, 0.05f);
    EXPECT_EQ(gGemeldet.size(), 1u);
    EXPECT_EQ(o->GetSkriptHandle(), nullptr);
    EXPECT_TRUE(welt->GetObjektSkripte().empty()); // a stopped script gives its function back

    // Stopping ends the script, not the object's ability to have one: setting the same text again
    // builds a new entry and runs once more. The list was not cleared, so the count goes from 1 to
    // 2.
    o->SetDauerSkript("Melde(zeit); return -1;");
    for (int i = 0; i < 3; ++i)
        Schritt(o, 0.05f);
    EXPECT_EQ(gGemeldet.size(), 2u);
}

// A failing run would fail the same way at every update: it is logged once, with its reason, and the script stops.
TEST_F(DauerSkriptTest, AFailingRunIsLoggedOnceWithItsReasonAndStops)
{
    // Takes id 0, so the object under test gets id 1 and its script computes 1 - 1 = 0 as the
    // divisor. The zero arises at run time, so the script compiles and fails only when run.
    new BasisObjekt(welt.get());
    auto* o = new BasisObjekt(welt.get());
    o->SetDauerSkript("int a = obj.GetId() - 1; Melde(zeit); return 5 / a;");
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Schritt(o, 0.05f));
    // Melde stands before the division, so even the failing run leaves an entry; three updates
    // with one entry mean that the script was not tried again.
    EXPECT_EQ(gGemeldet.size(), 1u);
    EXPECT_EQ(Zeilen("Ausführung des Objekt-Skripts von Objekt 1 gescheitert.").size(), 1u);
    const auto gescheitert = Zeilen("!Skript in Sektion " + welt->GetModulName() + ", Skript obj (Z: 1 im Skript, ");
    ASSERT_EQ(gescheitert.size(), 1u) << ::testing::PrintToString(log.zeilen);
    EXPECT_NE(gescheitert[0].find("gescheitert: Divide by zero; es wird nicht mehr ausgeführt."), std::string::npos)
        << gescheitert[0];
    EXPECT_EQ(o->GetSkriptHandle(), nullptr);
}

// The world builds every object script into one module, each behind a generated head: a stopped run and a compiler
// error name the script and the line within it, where its author finds it, not the line of the module.
TEST_F(DauerSkriptTest, LinesAreNamedWithinTheScriptNotTheModule)
{
    SkriptVerwaltung::SetHerkunft(welt->GetModulName(), "/ebenen/ebene.lvl");
    auto* erster = new BasisObjekt(welt.get());
    erster->SetDauerSkript("float x = 1.0;\n  return x;");
    auto* kiste = new BasisObjekt(welt.get());
    kiste->SetEigename("kiste");
    // Behind the first script in the module: its third line is the module's eleventh.
    kiste->SetDauerSkript("int z = obj.GetId() - 1;\nint a = 5;\nreturn a / z;");
    // The first script fills six lines of the module: head, brace, its two lines, closing brace
    // and a blank. The second adds its own head and brace, so its third line is 6 + 2 + 3 = 11,
    // while the message must say 3.
    ASSERT_EQ(welt->GetObjektSkripte().size(), 2u);
    log.zeilen.clear();
    Schritt(kiste, 0.05f);
    const auto gescheitert =
        Zeilen("!Skript in Sektion " + welt->GetModulName() +
               ", Skript obj von kiste (Z: 3 im Skript, Datei: \"/ebenen/ebene.lvl\") gescheitert: Divide by zero");
    EXPECT_EQ(gescheitert.size(), 1u) << ::testing::PrintToString(log.zeilen);

    log.zeilen.clear();
    auto* fass = new BasisObjekt(welt.get());
    fass->SetEigename("fass");
    fass->SetDauerSkript("float y = 2;\nreturn fehlt;");
    // Column 8 is where the unknown name begins, behind the six letters of return and a space. The
    // column, like the line, is counted in the author's text.
    EXPECT_EQ(Zeilen("!Angelscript-Fehler in Sektion " + welt->GetModulName() +
                     ", Skript obj von fass (Z: 2 im Skript, S: 8, Datei: \"/ebenen/ebene.lvl\"):")
                  .size(),
              1u)
        << ::testing::PrintToString(log.zeilen);
}

TEST_F(DauerSkriptTest, AZeroStepNeitherCountsDownNorRunsButComponentsMove)
{
    auto* o = new BasisObjekt(welt.get());
    o->AddKomponente(new ProtokollKomponente(&p, "k"), -1);
    o->SetDauerSkript("Melde(zeit); return 0;");
    // A result of 0 asks for a run at every update, so only the zero step can hold this script
    // back. The component still gets its call, with a step of 0.
    const TZeit vorher = o->GetSkriptCountdown();
    o->Bewege(TZeit(), ansicht);
    EXPECT_TRUE(gGemeldet.empty());
    EXPECT_EQ(o->GetSkriptCountdown(), vorher);
    EXPECT_EQ(p, (Protokoll{"k:bewege 0"}));
    EXPECT_TRUE(o->IstAktiv());
}

TEST_F(DauerSkriptTest, ObjectsWithTheSameCodeShareOneFunction)
{
    auto* a = new BasisObjekt(welt.get());
    auto* b = new BasisObjekt(welt.get());
    a->SetDauerSkript("return 1.0;");
    b->SetDauerSkript("return 1.0;");
    // Both handles point to the same entry, which counts its users; the map key is the prefix obj_
    // followed by the script text, so equal text finds the existing entry.
    ASSERT_EQ(a->GetSkriptHandle(), b->GetSkriptHandle());
    const ObjektSkript* eintrag = a->GetSkriptHandle();
    EXPECT_EQ(eintrag->referenzen, 2);
    EXPECT_EQ(eintrag->funktionsName, "f_obj_0");
    EXPECT_EQ(eintrag->quelltext, "float f_obj_0( BasisObjekt@ obj, float zeit )\n{\n  return 1.0;\n} \n\n");
    ASSERT_EQ(welt->GetObjektSkripte().count("obj_return 1.0;"), 1u);

    auto* c = new BasisObjekt(welt.get());
    c->SetDauerSkript("return 2.0;");
    EXPECT_EQ(c->GetSkriptHandle()->funktionsName, "f_obj_1");

    delete a;
    EXPECT_EQ(b->GetSkriptHandle()->referenzen, 1);
    delete b;
    // The last user of the first text is gone and its entry with it; what remains belongs to c.
    EXPECT_EQ(welt->GetObjektSkripte().size(), 1u);
    // A new object in a reused slot with other code gets a name of its own, so the module still builds.
    auto* d = new BasisObjekt(welt.get());
    EXPECT_EQ(d->GetId(), 0);
    d->SetDauerSkript("return 3.0;");
    // The number in the name cannot be the count of entries: with only c's f_obj_1 left, that
    // would give f_obj_1 again and two functions of one name in the module.
    EXPECT_EQ(d->GetSkriptHandle()->funktionsName, "f_obj_2");
    EXPECT_NE(d->GetSkriptHandle()->funktion, nullptr);
    EXPECT_NE(c->GetSkriptHandle()->funktion, nullptr);
}

TEST_F(DauerSkriptTest, AFailedBuildIsLoggedAndKeepsTheWorkingFunctions)
{
    auto* gut = new BasisObjekt(welt.get());
    gut->SetDauerSkript("Melde(zeit); return 0;");
    // Kept to compare after the failed build: the same pointer shows that the working function was
    // neither dropped nor replaced.
    const AngelScript::asIScriptFunction* vorher = gut->GetSkriptHandle()->funktion;
    log.zeilen.clear();
    auto* kaputt = new BasisObjekt(welt.get());
    kaputt->SetDauerSkript("return gibtsnicht;");
    EXPECT_EQ(Zeilen("!Fehler beim Kompilieren der Objektskripte").size(), 1u);
    EXPECT_EQ(Zeilen("!  Script compilation error. See log for details").size(), 1u);
    // The entry exists even though its build failed; only its function is null, so a handle alone
    // does not mean that there is something to run.
    EXPECT_EQ(kaputt->GetSkriptHandle()->funktion, nullptr);
    EXPECT_EQ(gut->GetSkriptHandle()->funktion, vorher);

    // The module was rebuilt and failed, yet the kept function still runs.
    Schritt(gut, 0.05f);
    EXPECT_EQ(gGemeldet.size(), 1u);
    Schritt(kaputt, 0.05f);
    EXPECT_EQ(gGemeldet.size(), 1u);
}

TEST_F(DauerSkriptTest, AnObjectWithoutWorldCompilesWhenItJoins)
{
    auto* o = new BasisObjekt(nullptr);
    o->SetDauerSkript("Melde(zeit); return 0;");
    // Without a world there is no module to build into, so the object just keeps the text until
    // RegistriereObjekt.
    EXPECT_EQ(o->GetSkriptHandle(), nullptr);
    EXPECT_EQ(o->GetSkriptZeit().ticks, 0);
    EXPECT_EQ(o->GetDauerSkript(), "Melde(zeit); return 0;");

    // Occupies id 0, so the joining object must be given id 1.
    new BasisObjekt(welt.get());
    EXPECT_EQ(welt->RegistriereObjekt(o), 1);
    ASSERT_NE(o->GetSkriptHandle(), nullptr);
    EXPECT_NE(o->GetSkriptHandle()->funktion, nullptr);
    EXPECT_EQ(o->GetSkriptCountdown(), welt->zeit.jetzt);
}

TEST_F(DauerSkriptTest, WhileLoadingScriptsAreCollectedAndBuiltOnce)
{
    welt->laedt = true;
    auto* a = new BasisObjekt(welt.get());
    auto* b = new BasisObjekt(welt.get());
    a->SetDauerSkript("return 1.0;");
    b->SetDauerSkript("return 2.0;");
    // While laedt is set, the entry is made but nothing is compiled. The explicit call after
    // loading then builds both scripts together, instead of the module once per object.
    EXPECT_EQ(a->GetSkriptHandle()->funktion, nullptr);
    welt->laedt = false;
    welt->KompiliereObjektSkripte();
    EXPECT_NE(a->GetSkriptHandle()->funktion, nullptr);
    EXPECT_NE(b->GetSkriptHandle()->funktion, nullptr);
}

TEST_F(DauerSkriptTest, TheWorldUpdateRunsScriptsWithItsClockStep)
{
    TestUhr uhr;
    // The fixture's world was created before this clock existed, so the test makes one of its own
    // under it.
    auto eigene = std::make_unique<Welt>();
    auto* o = new BasisObjekt(eigene.get());
    o->SetDauerSkript("Melde(zeit); return 100;");
    for (int i = 0; i < 4; ++i)
    {
        uhr.Weiter(0.02);
        eigene->Bewege(ansicht);
    }
    // Four steps add up to 0.08 s: enough for the first run, far too little for a second one,
    // which the result puts 100 s later.
    ASSERT_EQ(gGemeldet.size(), 1u);
    eigene.reset();
}
}
