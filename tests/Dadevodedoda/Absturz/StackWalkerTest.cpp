// StackWalkerTest.cpp -- the line format of stack entries and a walk of the running test.
#include <gtest/gtest.h>

#include <cstring>

#include "Absturz/Quarn_StackWalker.h"
#include "LogMitschnitt.h"

namespace
{
// Collects what the walker hands to Ausgabe, and lets the tests feed entries directly.
struct Sammler : StackWalker
{
    std::vector<std::string> texte;
    void Ausgabe(const char* text) override { texte.emplace_back(text); }
    using StackWalker::AufrufEintrag;
    using StackWalker::Eintrag;
};

// Unlike Sammler this keeps the inherited Ausgabe, so its text reaches the log; the
// using-declaration lets a test call it without a walk.
struct LogWalker : Quarn_StackWalker
{
    using Quarn_StackWalker::Ausgabe;
};

// Writes at most groesse - 1 bytes and pads short texts with zeros; the last byte is left
// untouched, so it must already be zero when a text fills the rest.
void Setze(char* ziel, size_t groesse, const char* text) { std::strncpy(ziel, text, groesse - 1); }
} // namespace

TEST(StackWalker, ZeilenFormate)
{
    Sammler s;
    // One entry is filled step by step, so each call also sees the fields set before it.
    Sammler::Eintrag e;
    e.adresse = 0x1234;
    s.AufrufEintrag(StackWalker::Erster, e);
    Setze(e.modulName, sizeof e.modulName, "spiel+0x34");
    Setze(e.name, sizeof e.name, "Zeichne+0x4");
    s.AufrufEintrag(StackWalker::Naechster, e);
    // The undecorated name now replaces "Zeichne+0x4" in the line, and undFullName later replaces
    // this one in turn.
    Setze(e.undName, sizeof e.undName, "Zeichne");
    Setze(e.zeilenDatei, sizeof e.zeilenDatei, "Welt.cpp");
    e.zeile = 42;
    s.AufrufEintrag(StackWalker::Naechster, e);
    Setze(e.undFullName, sizeof e.undFullName, "Logik::Welt::Zeichne(int)");
    s.AufrufEintrag(StackWalker::Naechster, e);
    // Six calls give four lines: neither the Letzter call nor the entry with address 0 adds any
    // text.
    s.AufrufEintrag(StackWalker::Letzter, e);
    e.adresse = 0;
    s.AufrufEintrag(StackWalker::Naechster, e);
    EXPECT_EQ(s.texte,
              (std::vector<std::string>{
                  "0x1234 ((module-name not available)): (filename not available): (function-name not available)\n",
                  "0x1234 (spiel+0x34): (filename not available): Zeichne+0x4\n",
                  "0x1234 (spiel+0x34): Welt.cpp (42): Zeichne\n",
                  "0x1234 (spiel+0x34): Welt.cpp (42): Logik::Welt::Zeichne(int)\n",
              }));
}

TEST(StackWalker, WalkDesLaufendenTestsUndWoertlicheZeilen)
{
    LogMitschnitt log;
    LogWalker walker;
    ASSERT_TRUE(walker.ZeigeAufrufstapel());
    // The walk starts inside the walker and passes through this test's body.
    EXPECT_TRUE(log.Enthaelt("ZeigeAufrufstapel"));
    // gtest builds the name of the class holding the test body from the test's name, so it appears
    // in the function's symbol.
    EXPECT_TRUE(log.Enthaelt("WalkDesLaufendenTestsUndWoertlicheZeilen"));
    EXPECT_TRUE(log.Enthaelt("(test_Dadevodedoda+0x"));
    EXPECT_EQ(log.zeilen.back(), "");
    // Percent signs must come through literally, not as format specifiers; the recorded line lacks
    // the final newline.
    walker.Ausgabe("100% %s %n%d\n");
    EXPECT_EQ(log.zeilen.back(), "100% %s %n%d");
}
