// KonsolenEingabeTest.cpp -- the on-screen console's line store, view, editing keys, history and completion.
#include <gtest/gtest.h>

#include <string>

#include "Konsole/Quarn_KonsolenBefehl.h"
#include "Konsole/Quarn_KonsolenEingabe.h"
#include "Konsole/Quarn_KonsolenVariable.h"
#include "Konsole/Quarn_KonsolenZeilen.h"
#include "LogMitschnitt.h"
#include "TestGlyphen.h"

namespace
{
using E = Quarn_KonsolenEingabe;

// Drives the console's line store and its input line directly, without drawing anything. Keys go
// to DrueckeTaste together with a line store, because Enter and the page keys also move that
// store's view; characters go to Tippe, which asks a glyph source whether they can be shown. The
// cursor counts bytes of UTF-8, and a suggested completion is already part of the input text,
// standing behind the cursor until Tab accepts it or further typing replaces it. Fuelle names its
// lines by the store's current size, so a line's number equals its index until old lines are
// dropped.
void Fuelle(Quarn_KonsolenZeilen& z, int n)
{
    for (int i = 0; i < n; ++i)
    {
        const std::string s = "zeile " + std::to_string(z.zeilen.size());
        z.NeueZeile(s.c_str(), unsigned(s.size()));
    }
}

TEST(KonsolenZeilen, KuerzungUmHundert)
{
    Quarn_KonsolenZeilen z;
    Fuelle(z, 500);
    EXPECT_EQ(z.sichtZeile, 499u);
    // The 501st line makes the store drop its oldest 100, leaving 401. The view moves down by the
    // same 100, from 450 to 350, and so stays on the same line.
    z.sichtZeile = 450;
    Fuelle(z, 1);
    EXPECT_EQ(z.zeilen.size(), 401u);
    EXPECT_EQ(z.sichtZeile, 350u);
    EXPECT_EQ(z.zeilen.front(), "zeile 100");
    EXPECT_EQ(z.zeilen.back(), "zeile 500");

    Quarn_KonsolenZeilen k;
    Fuelle(k, 500);
    // 60 - 100 would fall below zero, so the view stops at the oldest line left.
    k.sichtZeile = 60;
    Fuelle(k, 1);
    EXPECT_EQ(k.sichtZeile, 0u);
}

TEST(KonsolenZeilen, SichtFolgtNurVomNeuesten)
{
    Quarn_KonsolenZeilen z;
    z.NeueZeile("ab\n", 2); // exactly the length given
    EXPECT_EQ(z.zeilen.back(), "ab");
    Fuelle(z, 19);
    EXPECT_EQ(z.sichtZeile, 19u);
    // Despite its name one call moves the view by a single line, from 19 to 18. Once off the
    // newest line, the view stays put while five more arrive.
    z.SeiteHoch();
    Fuelle(z, 5);
    EXPECT_EQ(z.sichtZeile, 18u);
    for (int i = 0; i < 20; ++i)
        z.SeiteHoch();
    EXPECT_EQ(z.sichtZeile, Quarn_KonsolenZeilen::MinSichtZeile);
    for (int i = 0; i < 30; ++i)
        z.SeiteRunter();
    // 25 lines are stored, so the surplus steps stop at index 24. Being back on the newest line
    // makes the view follow again, as the next line shows.
    EXPECT_EQ(z.sichtZeile, 24u);
    Fuelle(z, 1);
    EXPECT_EQ(z.sichtZeile, 25u);
}

TEST(KonsolenZeilen, LeererSpeicher)
{
    // The newest index is the size minus one, which does not exist in an empty store; all three
    // moves must leave the view at 0.
    Quarn_KonsolenZeilen z;
    z.SeiteRunter();
    z.SeiteHoch();
    z.ZumNeuesten();
    EXPECT_EQ(z.sichtZeile, 0u);
    Fuelle(z, 1);
    EXPECT_EQ(z.sichtZeile, 0u);
}

struct TastenFall
{
    std::string eingabe;
    size_t cursor;
    uint32_t taste;
    std::string erwartet;
    size_t erwartetCursor;
};

class KonsolenTaste : public ::testing::TestWithParam<TastenFall>
{
};

TEST_P(KonsolenTaste, Bearbeitet)
{
    const TastenFall& f = GetParam();
    E e;
    Quarn_KonsolenZeilen z;
    e.eingabe = f.eingabe;
    e.cursor = f.cursor;
    // The release comes first and must neither be handled nor change the text, so one object
    // serves for both halves of the test.
    EXPECT_FALSE(e.DrueckeTaste(f.taste, false, z));
    EXPECT_EQ(e.eingabe, f.eingabe);
    // A handled key reports true even if it had nothing to do, such as backspace at cursor 0.
    EXPECT_TRUE(e.DrueckeTaste(f.taste, true, z));
    EXPECT_EQ(e.eingabe, f.erwartet);
    EXPECT_EQ(e.cursor, f.erwartetCursor);
}

// Tab jumps behind the next blank, from 1 to 4 in "set ab"; with none left it goes to the end and
// appends one, giving cursor 7. On an empty line it fills in "set ". Backspace removes one byte,
// not one character, so half of a two-byte umlaut remains.
INSTANTIATE_TEST_SUITE_P(
    Tabelle, KonsolenTaste,
    ::testing::Values(TastenFall{"abc", 2, E::TasteRueck, "ac", 1}, TastenFall{"abc", 0, E::TasteRueck, "abc", 0},
                      TastenFall{"abc", 1, E::TasteEntf, "ac", 1}, TastenFall{"abc", 3, E::TasteEntf, "abc", 3},
                      TastenFall{"abc", 1, E::TasteLinks, "abc", 0}, TastenFall{"abc", 0, E::TasteLinks, "abc", 0},
                      TastenFall{"abc", 2, E::TasteRechts, "abc", 3}, TastenFall{"abc", 3, E::TasteRechts, "abc", 3},
                      TastenFall{"set ab", 1, E::TasteTab, "set ab", 4},
                      TastenFall{"set ab", 4, E::TasteTab, "set ab ", 7}, TastenFall{"", 0, E::TasteTab, "set ", 4},
                      TastenFall{"\xC3\xA4", 2, E::TasteRueck, "\xC3", 1}));

TEST(KonsolenEingabe, AndereTastenNichtBehandelt)
{
    E e;
    Quarn_KonsolenZeilen z;
    EXPECT_FALSE(e.DrueckeTaste(1, true, z));
    EXPECT_FALSE(e.DrueckeTaste(30, true, z));
}

TEST(KonsolenEingabe, EnterProtokolliertFuehrtAusUndMerkt)
{
    LogMitschnitt log;
    E e;
    Quarn_KonsolenZeilen z;
    Fuelle(z, 20);
    z.sichtZeile = 12;
    // Enter on an empty line logs and remembers nothing, yet still takes the view from 12 to the
    // newest line.
    ASSERT_TRUE(e.DrueckeTaste(E::TasteEnter, true, z));
    EXPECT_TRUE(log.zeilen.empty());
    EXPECT_TRUE(e.historie.empty());
    EXPECT_EQ(z.sichtZeile, 19u);

    e.eingabe = "gibtsnicht 1";
    // The cursor stands inside the text to show that Enter runs the whole line, not the part
    // before it. The echo with ">" is logged before the command's own output.
    e.cursor = 3;
    ASSERT_TRUE(e.DrueckeTaste(E::TasteZifferEnter, true, z));
    ASSERT_EQ(log.zeilen.size(), 2u);
    EXPECT_EQ(log.zeilen[0], ">gibtsnicht 1");
    EXPECT_EQ(log.zeilen[1], "!Unbekannter Befehl \"gibtsnicht\"");
    EXPECT_EQ(e.historie, std::vector<std::string>{"gibtsnicht 1"});
    EXPECT_EQ(e.eingabe, "");
    EXPECT_EQ(e.cursor, 0u);
    EXPECT_EQ(e.historienPos, 1u);
}

TEST(KonsolenEingabe, HistorieHochUndRunterStelltZeileWiederHer)
{
    E e;
    Quarn_KonsolenZeilen z;
    e.eingabe = "halb";
    e.DrueckeTaste(E::TasteHoch, true, z); // empty history
    EXPECT_EQ(e.eingabe, "halb");
    e.historie = {"eins", "zwei"};
    // A position equal to the history's size means no entry is selected. The first step up from
    // there sets the unfinished line aside.
    e.historienPos = 2;
    e.DrueckeTaste(E::TasteHoch, true, z);
    EXPECT_EQ(e.eingabe, "zwei");
    EXPECT_EQ(e.cursor, 4u);
    e.DrueckeTaste(E::TasteHoch, true, z);
    // Already at the oldest entry, so this further step changes nothing.
    e.DrueckeTaste(E::TasteHoch, true, z);
    EXPECT_EQ(e.eingabe, "eins");
    EXPECT_EQ(e.historienPos, 0u);
    e.DrueckeTaste(E::TasteRunter, true, z);
    EXPECT_EQ(e.eingabe, "zwei");
    // Stepping past the last entry brings back the line that was set aside, with the cursor at its
    // end.
    e.DrueckeTaste(E::TasteRunter, true, z);
    EXPECT_EQ(e.eingabe, "halb");
    EXPECT_EQ(e.cursor, 4u);
    e.DrueckeTaste(E::TasteRunter, true, z);
    EXPECT_EQ(e.eingabe, "halb");
}

TEST(KonsolenEingabe, BildTastenBewegenSicht)
{
    E e;
    Quarn_KonsolenZeilen z;
    Fuelle(z, 30);
    EXPECT_TRUE(e.DrueckeTaste(E::TasteBildHoch, true, z));
    EXPECT_EQ(z.sichtZeile, 28u);
    EXPECT_TRUE(e.DrueckeTaste(E::TasteBildRunter, true, z));
    EXPECT_TRUE(e.DrueckeTaste(E::TasteBildRunter, true, z));
    EXPECT_EQ(z.sichtZeile, 29u);
}

void NichtsTun(const std::string&) {}
// The shared "zz" prefix makes the entries compete for one completion while keeping other
// registered names out of it.
Quarn_KonsolenBefehl gBefehlA("zzbefehl_alpha", NichtsTun);
Quarn_KonsolenBefehl gBefehlB("zzbefehl_beta", NichtsTun);
Quarn_KonsolenVariable gVariable("zzvariable_test", "0");

std::string Tippe(E& e, const char* text)
{
    TestGlyphen g;
    // Passes each byte as a character code, so the text must be plain ASCII. The returned line
    // includes any completion behind the cursor.
    for (const char* p = text; *p; ++p)
        EXPECT_TRUE(e.Tippe(uint8_t(*p), g));
    return e.eingabe;
}

TEST(KonsolenEingabe, VervollstaendigtBefehleUndVariablen)
{
    E e;
    EXPECT_EQ(Tippe(e, "zz"), "zzbefehl_alpha");
    EXPECT_EQ(e.cursor, 2u);
    // Typing continues at cursor 2 and replaces the old suggestion: "zz" plus eight characters
    // puts the cursor at 10, and "eta" is the new completion.
    EXPECT_EQ(Tippe(e, "befehl_b"), "zzbefehl_beta");
    EXPECT_EQ(e.cursor, 10u);
    // No command starts with "zzbefehl_bx", so the former suggestion disappears and just the typed
    // text remains.
    EXPECT_EQ(Tippe(e, "x"), "zzbefehl_bx");
    Quarn_KonsolenZeilen z;
    e.DrueckeTaste(E::TasteTab, true, z);
    EXPECT_EQ(e.eingabe, "zzbefehl_bx ");
    // From the second word on, names come from the variables. The cursor is at 15: twelve bytes up
    // to the blank plus "zzv".
    EXPECT_EQ(Tippe(e, "zzv"), "zzbefehl_bx zzvariable_test");
    EXPECT_EQ(e.cursor, 15u);
    // Tab accepts the completion and steps behind it.
    e.DrueckeTaste(E::TasteTab, true, z);
    // Tab also appended a blank, which is why the next typed text starts a third word.
    EXPECT_EQ(e.cursor, e.eingabe.size());
    // A command name as a later word is not completed from the commands.
    EXPECT_EQ(Tippe(e, "zzb"), "zzbefehl_bx zzvariable_test zzb");
}

TEST(KonsolenEingabe, LeerzeichenUndZeichenOhneGlyphe)
{
    E e;
    TestGlyphen g;
    EXPECT_FALSE(e.Tippe('#', g));
    EXPECT_FALSE(e.Tippe(0, g));
    EXPECT_TRUE(e.Tippe(' ', g));
    EXPECT_EQ(e.eingabe, " ");
    EXPECT_TRUE(e.Tippe(0xE4, g));
    EXPECT_EQ(e.eingabe, " \xC3\xA4");
    // The cursor moves by the encoded length: one byte for the blank and two for the umlaut.
    EXPECT_EQ(e.cursor, 3u);
    // Typing in front of a space completes nothing.
    e.eingabe = "a b";
    e.cursor = 1;
    EXPECT_TRUE(e.Tippe('z', g));
    EXPECT_EQ(e.eingabe, "az b");
    EXPECT_EQ(e.cursor, 2u);
}
} // namespace
