// KonsolenVariableTest.cpp -- the typed views, the change callback and the system variables.
#include <gtest/gtest.h>

#include "Konsole/Quarn_KonsolenVariable.h"

namespace
{
// One row of the table: text goes into SetText, genommen is the return value expected from it, and
// b, i and ergebnis are what boolWert, intWert and text must read afterwards, also when the input
// was refused.
struct Erwartung
{
    const char* text;
    bool genommen;
    bool b;
    int i;
    const char* ergebnis;
};

class BoolVariable : public ::testing::TestWithParam<Erwartung>
{
};

// A switch takes its words in any case and 1 or 0, blanks around them; it is 0 or 1 in every view, as it reads back
// from the "ja"/"nein" it is saved as. Anything else is refused and the switch stays as it was.
TEST_P(BoolVariable, SetTextSetztAlleSichten)
{
    // The switch starts off, so a refused row expects false, 0 and "nein". A row accepted as off
    // ends in the same views; only the return value tells the two apart.
    Quarn_KonsolenVariable v("test_bool", false);
    EXPECT_EQ(v.SetText(GetParam().text), GetParam().genommen);
    EXPECT_EQ(v.boolWert, GetParam().b);
    EXPECT_EQ(v.intWert, GetParam().i);
    EXPECT_EQ(v.text, GetParam().ergebnis);
}

// "4294967297" is 2^32 + 1: cut down to 32 bits it would be 1 and pass as on, so it has to be
// refused at full width. "j a" shows that blanks are skipped around a word but not inside it.
INSTANTIATE_TEST_SUITE_P(
    Woerter, BoolVariable,
    ::testing::Values(Erwartung{"on", true, true, 1, "ja"}, Erwartung{"an", true, true, 1, "ja"},
                      Erwartung{"true", true, true, 1, "ja"}, Erwartung{"ja", true, true, 1, "ja"},
                      Erwartung{"aus", true, false, 0, "nein"}, Erwartung{"On", true, true, 1, "ja"},
                      Erwartung{" JA\t", true, true, 1, "ja"}, Erwartung{"0", true, false, 0, "nein"},
                      Erwartung{"2", false, false, 0, "nein"}, Erwartung{"1", true, true, 1, "ja"},
                      Erwartung{"-1", false, false, 0, "nein"}, Erwartung{"  7x", false, false, 0, "nein"},
                      Erwartung{"j a", false, false, 0, "nein"}, Erwartung{"  ", false, false, 0, "nein"},
                      Erwartung{"", false, false, 0, "nein"}, Erwartung{"4294967297", false, false, 0, "nein"}));

TEST(KonsolenVariable, VierFloatsAusText)
{
    Quarn_KonsolenVariable v("test_vier", 0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(v.text, "0.000000, 0.000000, 0.000000, 0.000000");
    // Components the text leaves out come from 0, 0, 0, 1 and not from the old value: w was 0 and
    // becomes 1.
    v.SetText("1 2");
    EXPECT_FLOAT_EQ(v.vierWert.x, 1);
    EXPECT_FLOAT_EQ(v.vierWert.y, 2);
    EXPECT_FLOAT_EQ(v.vierWert.z, 0);
    EXPECT_FLOAT_EQ(v.vierWert.w, 1);
    EXPECT_EQ(v.text, "1.000000, 2.000000, 0.000000, 1.000000");
    // Empty text is the same case with nothing given: x falls from 1 back to 0 and w is 1. A
    // switch refuses such text instead.
    v.SetText("");
    EXPECT_FLOAT_EQ(v.vierWert.x, 0);
    EXPECT_FLOAT_EQ(v.vierWert.w, 1);
    v.SetText("0.1, 0.2, 0.3, 0.5");
    EXPECT_EQ(v.text, "0.100000, 0.200000, 0.300000, 0.500000");
}

TEST(KonsolenVariable, SetIntUndSetBoolAufVierFloats)
{
    Quarn_KonsolenVariable v("test_vier2", 0.5f, 0.25f, 0.0f, 2.0f);
    // A single number reaches the int, bool and float views but leaves the four floats alone,
    // while SetBool below writes 1 into all four.
    v.SetInt(5);
    EXPECT_FLOAT_EQ(v.vierWert.x, 0.5f);
    EXPECT_FLOAT_EQ(v.vierWert.w, 2.0f);
    EXPECT_EQ(v.intWert, 5);
    EXPECT_TRUE(v.boolWert);
    EXPECT_FLOAT_EQ(v.floatWert, 5);
    v.SetBool(true);
    EXPECT_FLOAT_EQ(v.vierWert.x, 1);
    EXPECT_FLOAT_EQ(v.vierWert.y, 1);
    EXPECT_FLOAT_EQ(v.vierWert.z, 1);
    EXPECT_FLOAT_EQ(v.vierWert.w, 1);
    // The vector view does not mirror the four floats: after SetBool(true) its x is 1 but its y is
    // 0.
    EXPECT_FLOAT_EQ(v.vektorWert.x, 1);
    EXPECT_FLOAT_EQ(v.vektorWert.y, 0);
}

TEST(KonsolenVariable, TextFloatUndVektor)
{
    Quarn_KonsolenVariable text("test_text", "a, b  c");
    EXPECT_EQ(text.text, "a, b  c");
    // A single float is written with nine significant digits, enough to read the same float back,
    // so 0.1 shows its rounding. Vectors are written with six decimals, and a missing third
    // component is 0.
    Quarn_KonsolenVariable f("test_float", Quarn_KonsolenVariable::TypFloat, "0.1");
    EXPECT_EQ(f.text, "0.100000001");
    Quarn_KonsolenVariable v("test_vektor", Quarn_KonsolenVariable::TypVektor, "1,2");
    EXPECT_EQ(v.text, "1.000000, 2.000000, 0.000000");
}

// Both globals outlive a test: whoever uses Rueckruf clears the record first and sets gErlaubt
// back to true afterwards.
std::vector<std::pair<int, std::string>> gAufrufe;
bool gErlaubt = true;
bool Rueckruf(Quarn_KonsolenVariable*, int phase, const std::string& text)
{
    gAufrufe.emplace_back(phase, text);
    return gErlaubt;
}

TEST(KonsolenVariable, RueckrufMitVetoInPhaseNull)
{
    Quarn_KonsolenVariable v("test_rueckruf", false, 0, Rueckruf);
    // Cleared after construction, so that only the calls made by the setters are counted.
    gAufrufe.clear();
    v.SetText("on");
    ASSERT_EQ(gAufrufe.size(), 2u);
    EXPECT_EQ(gAufrufe[0], (std::pair<int, std::string>{0, "on"}));
    EXPECT_EQ(gAufrufe[1], (std::pair<int, std::string>{1, "on"})); // the requested text, not "ja"

    gAufrufe.clear();
    // With the callback refusing, each of the three setters asks once in phase 0 and stops there:
    // no phase 1 call follows and the value stays on.
    gErlaubt = false;
    v.SetText("nein");
    v.SetBool(false);
    v.SetInt(0);
    // Set back before the first ASSERT, which leaves the function on failure and would otherwise
    // keep the refusal for later tests.
    gErlaubt = true;
    ASSERT_EQ(gAufrufe.size(), 3u);
    for (const auto& aufruf : gAufrufe)
        EXPECT_EQ(aufruf.first, 0);
    EXPECT_TRUE(v.boolWert);
    EXPECT_EQ(v.text, "ja");
}

TEST(KonsolenVariable, JederKonstruktorBehaeltSeineFlags)
{
    using V = Quarn_KonsolenVariable;
    // The list's type is deduced, so its elements must all be int; the casts see to that for the
    // single flags.
    for (const int flags :
         {0, int(V::FlagSchreibgeschuetzt), int(V::FlagGespeichert), V::FlagSchreibgeschuetzt | V::FlagGespeichert})
    {
        SCOPED_TRACE(flags);
        V ganz("test_int", 3, flags);
        EXPECT_EQ(ganz.flags, flags);
        EXPECT_EQ(ganz.typ, V::TypInt);
        EXPECT_EQ(ganz.text, "3");
        EXPECT_EQ(V("test_bool", true, flags).flags, flags);
        EXPECT_EQ(V("test_text", "a", flags).flags, flags);
        EXPECT_EQ(V("test_float", V::TypFloat, "1.5", flags).flags, flags);
        EXPECT_EQ(V("test_vier", 1.0f, 2.0f, 3.0f, 4.0f, flags).flags, flags);
    }
}

// Both variables are alive during the lookup, so the name belongs to the one constructed last.
// Names are matched with their case, unlike the words of a switch.
TEST(KonsolenVariable, RegisterNachNameNeuereErsetztAeltere)
{
    Quarn_KonsolenVariable a("test_doppelt", true);
    Quarn_KonsolenVariable b("test_doppelt", false);
    EXPECT_EQ(Quarn_KonsolenVariable::Finde("test_doppelt"), &b);
    EXPECT_EQ(Quarn_KonsolenVariable::Finde("Test_doppelt"), nullptr);
}

TEST(KonsolenVariable, SystemVariablenMitVorgabenUndFlags)
{
    struct Vorgabe
    {
        const char* name;
        char typ;
        const char* text;
        int flags;
        bool rueckruf;
    };
    const int d = Quarn_KonsolenVariable::FlagGespeichert, n = Quarn_KonsolenVariable::FlagSchreibgeschuetzt;
    // The rows are compared with the current values, so the test holds only while no earlier test
    // in the process has left one of these variables changed.
    const Vorgabe vorgaben[] = {
        {"zeigefps", 'b', "nein", d, false},
        {"zeigeHUD", 'b', "ja", d, false},
        {"heldVorlanModus", 'b', "nein", d, false},
        {"t_konfig", 's', "programm.cfg", n, false},
        {"t_debug", 'b', "ja", n | d, false},
        {"t_logfile", 'b', "ja", n | d, false},
        {"sprache", 'i', "-1", d, false},
        {"displaywidth", 'i', "0", d, true},
        {"displayheight", 'i', "0", d, true},
        {"displaydepth", 'i', "32", d, true},
        {"fullscreen", 'b', "ja", d, true},
        {"vsync", 'b', "ja", d, true},
        {"debugShader", 'b', "nein", d, false},
        {"immer_neuladen", 'b', "nein", d, false},
        {"globalhell", 'F', "0.000000, 0.000000, 0.000000, 0.000000", 0, false},
        {"online", 'b', "ja", d, false},
        {"zeigeblocker", 'b', "ja", d, false},
        {"zeigeWegenetz", 'b', "nein", d, false},
        {"zeigeZiele", 'b', "ja", d, false},
    };
    for (const auto& v : vorgaben)
    {
        const Quarn_KonsolenVariable* var = Quarn_KonsolenVariable::Finde(v.name);
        // ASSERT rather than EXPECT, because the lines below dereference the pointer.
        ASSERT_NE(var, nullptr) << v.name;
        EXPECT_EQ(var->TypBuchstabe(), v.typ) << v.name;
        EXPECT_EQ(var->text, v.text) << v.name;
        EXPECT_EQ(var->flags, v.flags) << v.name;
        EXPECT_EQ(var->rueckruf != nullptr, v.rueckruf) << v.name;
    }
    EXPECT_EQ(sprache.intWert, -1);
}
}
