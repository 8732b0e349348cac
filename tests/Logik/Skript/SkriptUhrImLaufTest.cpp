// SkriptUhrImLaufTest.cpp -- where a level's script run reads the clock of its time bounds: a run of few statements
// that spends its time making large blocks, many blocks or objects is stopped there, a busy machine stops none of
// them, and a run far from its bounds asks the thread's clock (a system call) next to never. And what a context
// handed back to the pool still holds.
#include <gtest/gtest.h>

#include <string>

#include "Levelobjekte/DekoObjekt.h"
#include "SchrittUhr.h"
#include "Skript/FassLevelHilfe.h"
#include "Skript/SkriptGriff.h"

using namespace Logik;

namespace
{
constexpr int64_t UhrMs = Quarn_SystemDienste::ZaehlerFrequenz / 1000;

class SkriptUhrImLauf : public FassLevelTest
{
protected:
    // A fresh level of `anzahl` barrels running the text each, written and loaded as the game loads it.
    void LadeLevel(const std::string& skript, int anzahl = 1)
    {
        welt = std::make_unique<Welt>();
        welt->karte.SetGroesse(10, 10);
        aktuelleWelt = welt.get();
        for (int i = 0; i < anzahl; ++i)
        {
            auto* d = new DekoObjekt(welt.get());
            d->SetPosition(TVektor(0.5f + float(i % 9), 0.5f + float(i / 9 % 9), 0));
            d->SetObjektDef("fass");
            d->SetDauerSkript(skript);
        }
        SkriptHelfer::SetGeld(0);
        ASSERT_NO_FATAL_FAILURE(SchreibeUndLade("uhr.lvl", {}));
        log.zeilen.clear();
    }
};

// Each text spends its run in few statements (fewer than the statements between two readings of the clock), each
// of which makes a block of megabytes, a few hundred kilobytes in small blocks, or an object. When the thread
// spends 300 ms at every reading of a clock, the run is stopped where it spends it, at its own bound of time; on a
// machine so busy that the wall clock races while the thread spends nothing, every run ends.
TEST_F(SkriptUhrImLauf, TeureBloeckeUndObjekteLesenDieUhr)
{
    struct Fall
    {
        const char* name;
        std::string skript;
        int zeile;
    };
    const Fall faelle[] = {
        {"ein Block von Megabytes", "array<int> a(750000);\n  SetGeld(GetGeld() + 1);\n  return 0;", 1},
        {"viele kleine Bloecke",
         "string s;\n  s.resize(4000);\n  array<string> a(100, s);\n  SetGeld(GetGeld() + 1);\n  return 0;", 3},
        {"Objekte",
         "ErstelleObjekt(\"Zombie\", TVektor(5, 5, 0), 0);\n  ErstelleObjekt(\"Zombie\", TVektor(5, 5, 0), 0);\n"
         "  SetGeld(GetGeld() + 1);\n  return 0;",
         1},
    };
    const std::string zeit =
        "nach " + std::to_string(SkriptVerwaltung::MaxMillisekundenProLauf) + " ms abgebrochen: es kehrt nicht zurück";
    for (const Fall& fall : faelle)
        for (const bool besetzt : {false, true})
        {
            SCOPED_TRACE(std::string(fall.name) + (besetzt ? ", besetzte Maschine" : ", teure Zeilen"));
            ASSERT_NO_FATAL_FAILURE(LadeLevel(fall.skript));
            {
                SchrittUhr schritt(besetzt ? 1000 * UhrMs : 0, besetzt ? 0 : 300 * UhrMs);
                Bild();
            }
            const auto zeilen = Abbruchzeilen();
            if (besetzt)
            {
                EXPECT_TRUE(zeilen.empty()) << ::testing::PrintToString(log.zeilen);
                EXPECT_EQ(SkriptHelfer::GetGeld(), 1u);
                continue;
            }
            ASSERT_EQ(zeilen.size(), 1u) << ::testing::PrintToString(log.zeilen);
            EXPECT_NE(zeilen[0].find("(Z: " + std::to_string(fall.zeile) + " im Skript"), std::string::npos)
                << zeilen[0];
            EXPECT_NE(zeilen[0].find(zeit), std::string::npos) << zeilen[0];
            EXPECT_EQ(SkriptHelfer::GetGeld(), 0u);
            // Switched off, the world plays on.
            Bild();
            Bild();
            EXPECT_EQ(Abbruchzeilen().size(), 1u);
        }
}

// Fifty barrels each run a loop of some ten thousand statements every frame, far from every bound. The wall clock
// (read without a system call) rules the bounds out: the thread's clock is read once a frame, and once more after
// the frame's runs took a tenth of a run's bound, not every few statements nor every run. On a busy machine, where
// the runs' wall time would spend the frame's budget many times over, the thread's clock is asked and no run is
// stopped; it says the thread spent next to nothing in them, and time the thread did not get is nobody's debt: no
// run waits for a later frame.
TEST_F(SkriptUhrImLauf, FernVonDenGrenzenFragtKeinLaufDieRechenzeit)
{
    constexpr int Faesser = 50;
    constexpr int Bilder = 3;
    ASSERT_NO_FATAL_FAILURE(
        LadeLevel("int n = 0;\n  for (int i = 0; i < 3000; ++i) n++;\n  SetGeld(GetGeld() + 1);\n  return 0;",
                  Faesser));
    for (const bool besetzt : {false, true})
    {
        SCOPED_TRACE(besetzt ? "besetzte Maschine" : "freie Maschine");
        SkriptHelfer::SetGeld(0);
        // A microsecond of wall time at each reading: some 30 ms for all runs of a frame.
        SchrittUhr schritt(besetzt ? 1000 * UhrMs : UhrMs / 1000, 0);
        for (int i = 0; i < Bilder; ++i)
            Bild();
        EXPECT_TRUE(Abbruchzeilen().empty()) << ::testing::PrintToString(log.zeilen);
        if (!besetzt)
        {
            EXPECT_EQ(SkriptHelfer::GetGeld(), uint32_t(Faesser * Bilder));
            EXPECT_LE(schritt.RechenLesungen(), 2 * Bilder);
        }
        else
        {
            EXPECT_EQ(SkriptHelfer::GetGeld(), uint32_t(Faesser * Bilder));
            EXPECT_GT(schritt.RechenLesungen(), Bilder);
        }
    }
}

// A context handed back to the pool keeps its function prepared when the run finished, so the next run of it starts
// cheaply; but it keeps no handle past the frame: not one it returned, nor one set as an argument of a run that
// never ran (a function switched off), nor one passed to a run that finished.
TEST_F(SkriptUhrImLauf, EinKontextImPoolHaeltKeinenGriff)
{
    auto* ziel = new BasisObjekt(welt.get(), Objekt_IstAllzeitAktiv);
    ziel->SetEigename("ziel");
    SkriptGriff* griff = ziel->GetSkriptGriff();
    ASSERT_EQ(griff->Zaehler(), 1);
    struct Fall
    {
        const char* name;
        const char* deklaration;
        bool argument;
        bool ausfuehren;
    };
    const Fall faelle[] = {
        {"zurueckgegeben", "BasisObjekt@ f()", false, true},
        {"Argument eines Laufs", "float f(BasisObjekt@ o)", true, true},
        {"Argument, nie gelaufen", "float f(BasisObjekt@ o)", true, false},
    };
    const std::string text = "BasisObjekt@ f() { return FindeObjekt(\"ziel\"); }\n";
    const std::string mitArgument = "float f(BasisObjekt@ o) { return o.GetId() + 1.0f; }\n";
    for (const Fall& fall : faelle)
    {
        SCOPED_TRACE(fall.name);
        AngelScript::asIScriptFunction* f = Baue(fall.argument ? mitArgument : text, fall.deklaration);
        ASSERT_NE(f, nullptr);
        AngelScript::asIScriptContext* k = SkriptVerwaltung::GibKontext();
        ASSERT_GE(k->Prepare(f), 0);
        if (fall.argument)
        {
            ASSERT_GE(k->SetArgObject(0, griff), 0);
        }
        EXPECT_GT(griff->Zaehler(), fall.argument ? 1 : 0);
        if (fall.ausfuehren)
        {
            EXPECT_EQ(SkriptVerwaltung::Fuehre(k), AngelScript::asEXECUTION_FINISHED);
        }
        // What the context holds until it is prepared again: the returned handle.
        if (!fall.argument)
        {
            EXPECT_EQ(griff->Zaehler(), 2);
        }
        SkriptVerwaltung::GibKontextFrei(k);
        welt->skriptTor.BeendeBild();
        EXPECT_EQ(griff->Zaehler(), 1);
    }
}
}
