// KonsolenBefehlTest.cpp -- running command lines, the argument splitter and set, help and quit.
#include <gtest/gtest.h>

#include "Kern/Quarn_System.h"
#include "Konsole/Quarn_KonsolenArgumente.h"
#include "Konsole/Quarn_KonsolenBefehl.h"
#include "Konsole/Quarn_KonsolenVariable.h"
#include "LogMitschnitt.h"

namespace
{
// Checks the argument splitter on its own and then whole command lines passed to the global
// gKonsole, whose output LogMitschnitt collects line by line. A command line splits into a name
// and the raw text behind it, and that text reaches the command's function uncut, so splitting is
// a separate step with its own table. The variables and the quit flag used here are globals shared
// between tests, which is why a test that changes one puts the old value back before it ends.
struct Zerlegung
{
    std::string text;
    std::vector<std::string> argumente;
};

class ArgumentZerleger : public ::testing::TestWithParam<Zerlegung>
{
};

TEST_P(ArgumentZerleger, Zerlegt)
{
    const Quarn_KonsolenArgumente arg(GetParam().text);
    EXPECT_EQ(arg.texte, GetParam().argumente);
    // IstZahl and GetZahl go by the same index as texte, so the two lists have to stay equally
    // long.
    ASSERT_EQ(arg.zahlen.size(), arg.texte.size());
}

// A comma closes an argument even if nothing stands before it: in "a ,b" the blank ends "a" and
// the comma then closes an empty one, while ",," gives two. Nothing after the last comma adds no
// argument, so "a," yields one. An opening quote discards what was collected directly before it
// (x"y z" gives "y z"), and without a closing quote the argument runs to the end of the text,
// commas included.
INSTANTIATE_TEST_SUITE_P(Tabelle, ArgumentZerleger,
                         ::testing::Values(Zerlegung{"0.5, 1, 2", {"0.5", "1", "2"}}, Zerlegung{"a ,b", {"a", "", "b"}},
                                           Zerlegung{"a,", {"a"}}, Zerlegung{"a, ", {"a"}},
                                           Zerlegung{"  a   b ", {"a", "b"}}, Zerlegung{"\"a b\"", {"a b"}},
                                           Zerlegung{"x\"y z\"", {"y z"}}, Zerlegung{"\"a, b\",c", {"a, b", "c"}},
                                           Zerlegung{"\"offen bis, zum Ende", {"offen bis, zum Ende"}},
                                           Zerlegung{",,", {"", ""}}, Zerlegung{"", {}}, Zerlegung{"\"\"", {""}}));

TEST(KonsolenArgumente, ZahlenUndZahlform)
{
    const Quarn_KonsolenArgumente arg("1.5,-2,x,+3f,1.2.3,,-,.,f,3ff");
    ASSERT_EQ(arg.Anzahl(), 10u);
    EXPECT_FLOAT_EQ(arg.GetZahl(0), 1.5f);
    EXPECT_FLOAT_EQ(arg.GetZahl(1), -2.0f);
    EXPECT_FLOAT_EQ(arg.GetZahl(2), 0.0f);
    EXPECT_FLOAT_EQ(arg.GetZahl(99), 0.0f);
    // IstZahl judges the form, not whether a digit is present: a sign, one point and one closing f
    // are each optional, so "", "-", "." and "f" pass, while a second point (1.2.3) or a second f
    // (3ff) fails.
    const bool zahl[] = {true, true, false, true, false, true, true, true, true, false};
    for (size_t i = 0; i < arg.Anzahl(); ++i)
        EXPECT_EQ(arg.IstZahl(i), zahl[i]) << arg.texte[i];
}

std::string gArgumente;
int gBefehlAufrufe = 0;
void TestBefehl(const std::string& argumente)
{
    gArgumente = argumente;
    ++gBefehlAufrufe;
}
// Registers itself under its name on construction; at namespace scope that happens before the
// tests run, so FuehreAus can find it and help lists it.
Quarn_KonsolenBefehl gTestBefehl("testbefehl", TestBefehl);

TEST(FuehreAus, NameUndArgumenttext)
{
    LogMitschnitt log;
    gBefehlAufrufe = 0;
    gKonsole.FuehreAus("testbefehl  a b ");
    EXPECT_EQ(gBefehlAufrufe, 1);
    // One blank separates name and arguments and is dropped; the second blank and the trailing one
    // belong to the argument text.
    EXPECT_EQ(gArgumente, " a b ");
    gKonsole.FuehreAus("testbefehl");
    EXPECT_EQ(gArgumente, "");
    // A line starting with a blank is passed over silently, neither run nor reported, so the count
    // stays at 2. The empty line further down does get an error.
    gKonsole.FuehreAus(" testbefehl");
    gKonsole.FuehreAus(" help");
    EXPECT_EQ(gBefehlAufrufe, 2);
    EXPECT_TRUE(log.zeilen.empty());

    gKonsole.FuehreAus("Help");
    gKonsole.FuehreAus("");
    ASSERT_EQ(log.zeilen.size(), 2u);
    EXPECT_EQ(log.zeilen[0], "!Unbekannter Befehl \"Help\"");
    EXPECT_EQ(log.zeilen[1], "!Unbekannter Befehl \"\"");
}

TEST(FuehreAus, HelpListetBefehleInNamensfolge)
{
    LogMitschnitt log;
    gKonsole.FuehreAus("help");
    ASSERT_GE(log.zeilen.size(), 4u);
    EXPECT_EQ(log.zeilen[0], "Definierte Konsolenbefehle sind:");
    std::vector<std::string> namen(log.zeilen.begin() + 1, log.zeilen.end());
    EXPECT_TRUE(std::is_sorted(namen.begin(), namen.end()));
    for (const char* name : {" - help", " - quit", " - set", " - testbefehl"})
        EXPECT_NE(std::find(namen.begin(), namen.end(), name), namen.end()) << name;
}

TEST(FuehreAus, SetZeigtSetztUndSchuetzt)
{
    LogMitschnitt log;
    gKonsole.FuehreAus("set zeigefps 1");
    EXPECT_TRUE(zeigefps.boolWert);
    EXPECT_EQ(log.zeilen.back(), "Variable \"zeigefps\" auf Wert \"ja\" gesetzt.");
    // The argument text here is " zeigefps" with its leading blank, and the name is still found;
    // without a value, set prints the variable instead of changing it.
    gKonsole.FuehreAus("set  zeigefps");
    EXPECT_EQ(log.zeilen.back(), "zeigefps = ja");
    zeigefps.SetBool(false);

    Quarn_KonsolenVariable hell("test_hell", 0.0f, 0.0f, 0.0f, 0.0f);
    gKonsole.FuehreAus("set test_hell 0.1, 0.2, 0.3, 1");
    EXPECT_EQ(hell.text, "0.100000, 0.200000, 0.300000, 1.000000");

    gKonsole.FuehreAus("set t_konfig \"a b\"");
    EXPECT_EQ(t_konfig.text, "a b");
    // With t_debug on, a write-protected variable can be changed, but a warning is logged just
    // before the usual confirmation, hence the last line but one.
    EXPECT_EQ(log.zeilen[log.zeilen.size() - 2], "?Debug-Modus: schreibgeschützte Variable \"t_konfig\" geändert.");
    t_konfig.SetText("programm.cfg");

    // Write protection refuses the change while t_debug is off. It is switched on again at once
    // because the listing test expects "t_debug: ja".
    t_debug.SetBool(false);
    gKonsole.FuehreAus("set t_logfile 0");
    t_debug.SetBool(true);
    EXPECT_TRUE(t_logfile.boolWert);
    EXPECT_EQ(log.zeilen.back(), "!Zuweisung unmöglich: Variable \"t_logfile\" ist schreibgeschützt.");

    // A value out of the variable's range is refused with a line, and the value stays.
    gKonsole.FuehreAus("set displaywidth 4294967297");
    // 4294967297 is 2^32 + 1 and would become 1 if cut to 32 bits; the 0 shows that the range is
    // checked before the value is narrowed.
    EXPECT_EQ(displaywidth.intWert, 0);
    EXPECT_EQ(log.zeilen.back(), "!Wert \"4294967297\" für Variable \"displaywidth\" abgelehnt (keine ganze Zahl von "
                                 "0 bis 2147483647), es bleibt \"0\".");
    // So is one the part of the game that judges the variable cannot use.
    displaywidth.pruefer = [](const Quarn_KonsolenVariable&, int wert, std::string* grund) {
        *grund = "zu breit";
        // Returning false refuses the value, and the text left in grund appears in the brackets of
        // the log line: 1921 is over 1920, so "zu breit" is reported.
        return wert <= 1920;
    };
    gKonsole.FuehreAus("set displaywidth 1921");
    displaywidth.pruefer = nullptr;
    EXPECT_EQ(displaywidth.intWert, 0);
    EXPECT_EQ(log.zeilen.back(), "!Wert \"1921\" für Variable \"displaywidth\" abgelehnt (zu breit), es bleibt \"0\".");

    gKonsole.FuehreAus("set gibtsnicht 1");
    EXPECT_EQ(log.zeilen.back(), "!Variable gibtsnicht ist nicht definiert.");
    gKonsole.FuehreAus("set gibtsnicht");
    EXPECT_EQ(log.zeilen.back(), "!Variable gibtsnicht ist nicht definiert.");
}

TEST(FuehreAus, SetOhneArgumentListetAlleVariablen)
{
    LogMitschnitt log;
    gKonsole.FuehreAus("set");
    EXPECT_EQ(log.zeilen.at(0), "Definierte Variablen sind:");
    // The leading letter goes with the kind of value: b for yes or no, i for a whole number, s for
    // text, F for four floats. The values shown depend on the earlier tests having restored
    // theirs.
    EXPECT_TRUE(log.Enthaelt("b - dn* - t_debug: ja"));
    EXPECT_TRUE(log.Enthaelt("i - d*f - displaywidth: 0"));
    EXPECT_TRUE(log.Enthaelt("s - *n* - t_konfig: programm.cfg"));
    EXPECT_TRUE(log.Enthaelt("F - *** - globalhell: 0.000000, 0.000000, 0.000000, 0.000000"));
}

TEST(FuehreAus, QuitSetztDasEndeZeichen)
{
    // The flag belongs to the global gSystem, so the old value is kept and put back. The word
    // after quit has no effect.
    const bool vorher = gSystem.beenden;
    gKonsole.FuehreAus("quit egal");
    EXPECT_TRUE(gSystem.beenden);
    gSystem.beenden = vorher;
}
}
