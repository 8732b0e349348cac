// GuiEingabeZeileTest.cpp -- UTF-8 editing at character boundaries, the limit and typing mode.
#include "GuiEingabeZeile.h"
#include "GuiButton.h"
#include "GuiSeite.h"
#include "GuiTestHilfe.h"
#include "GuiUnicodeEreignis.h"
#include "GuiUtf8Zeichen.h"
#include "Kern/Utf8.h"

using namespace Gui;

TEST(Utf8Zeichen, KodierenZaehlenVorruecken)
{
    // The cases sit at the edges of the encoded lengths: 0x7F is the last code of one byte, 0x7FF
    // of two, 0xFFFF of three. For 0xE4 the upper bits 00011 go into 0xC3 and the lower six,
    // 100100, into 0xA4.
    const std::pair<uint32_t, std::string> faelle[] = {
        {0x41, "\x41"},
        {0x7F, "\x7F"},
        {0xE4, "\xC3\xA4"},
        {0x7FF, "\xDF\xBF"},
        {0x20AC, "\xE2\x82\xAC"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x1F600, "\xF0\x9F\x98\x80"},
        {0, ""},
    };
    for (const auto& [c, bytes] : faelle)
        EXPECT_EQ(KodiereUtf8(c), bytes) << std::hex << c;
    // Ten bytes, 1 + 2 + 3 + 4, make four characters.
    EXPECT_EQ(ZaehleUtf8Zeichen("a\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80"), 4u);
    EXPECT_EQ(ZaehleUtf8Zeichen("\x80\x80"), 2u);  // stray continuation bytes count singly
    EXPECT_EQ(ZaehleUtf8Zeichen("a\xF0\x9F"), 2u); // cut short by the end
    // Offsets are bytes and steps are characters: 'a' and the two-byte umlaut end at byte 3.
    EXPECT_EQ(Utf8Vorwaerts("a\xC3\xA4z", 0, 2), 3u);
    // Nine steps are asked for but two characters remain, so the result stops at the length, 4.
    EXPECT_EQ(Utf8Vorwaerts("a\xC3\xA4z", 1, 9), 4u);
}

// Fixture with one focused line on a page. Characters go through the surface's focus, as real
// typing would, and each reported change is collected in aenderungen.
class EingabeTest : public GuiTest
{
protected:
    void SetUp() override
    {
        // Must come first: the base sets up the surface that the lines below use.
        GuiTest::SetUp();
        seite = Setze(new Seite(), 0, 0, 800, 600);
        zeile = Setze(new EingabeZeile(""), 10, 10, 300, 40);
        zeile->aenderungsSignal.connect([this](std::string t) { aenderungen.push_back(t); });
        seite->AddKind(zeile);
        ober->AddKind(seite);
        ober->SetFokus(zeile);
    }
    bool Tippe(uint32_t c)
    {
        // The event is passed as a named object because the line writes its answer into behandelt,
        // which is read back afterwards.
        UnicodeEreignis e(c);
        ober->SendeAnFokus(e);
        return e.behandelt;
    }
    // ASCII only: each byte is sent as a code point of its own, so a multi-byte character would
    // arrive in pieces.
    void TippeText(const char* ascii)
    {
        for (const char* p = ascii; *p; ++p)
            Tippe(uint32_t(*p));
    }
    Seite* seite = nullptr;
    EingabeZeile* zeile = nullptr;
    std::vector<std::string> aenderungen;
};

TEST_F(EingabeTest, UmlautIstEinZeichenAusZweiBytes)
{
    EXPECT_TRUE(zeile->WillText());
    EXPECT_TRUE(Tippe(0xE4));
    EXPECT_EQ(zeile->text, "\xC3\xA4");
    EXPECT_EQ(zeile->zeichenAnzahl, 1);
    EXPECT_EQ(zeile->cursor, 1);
    Tippe('b');
    // Moves the cursor left by one character, from 2 to 1, so the next one lands between the
    // umlaut and 'b'.
    Klick(264);
    Tippe(0x20AC); // inserted between the two characters
    EXPECT_EQ(zeile->text, "\xC3\xA4\xE2\x82\xAC"
                           "b");
    // Each press removes the whole character before the cursor, first the three-byte one, then the
    // umlaut.
    Klick(267);
    Klick(267);
    EXPECT_EQ(zeile->text, "b");
    EXPECT_EQ(zeile->cursor, 0);
    // Three insertions and two deletions; moving the cursor reports nothing.
    EXPECT_EQ(aenderungen.size(), 5u);
}

TEST_F(EingabeTest, LoeschenMitModifikatorBisZumAnfangOderEnde)
{
    struct Fall
    {
        int taste;
        const char* rest;
        int cursor;
    };
    // With the cursor after "abc", 267 clears everything before it and 268 everything behind it.
    for (const Fall& f : {Fall{267, "def", 0}, Fall{268, "abc", 3}})
    {
        zeile->SetText("abcdef");
        zeile->cursor = 3;
        // Key 269 is held around the deletion and released before the checks, so the next round
        // starts with it up.
        ober->VerarbeiteTaste(269, 1);
        Klick(f.taste);
        ober->VerarbeiteTaste(269, 4);
        EXPECT_EQ(zeile->text, f.rest);
        EXPECT_EQ(zeile->cursor, f.cursor);
    }
    // At the ends the keys stay unhandled (and may move the focus).
    zeile->SetText("ab");
    zeile->cursor = 0;
    // The events are handed straight to the line so that behandelt can be read; going through the
    // surface would hide it.
    TasteEreignis links(264, 1, false), vor(267, 1, false);
    zeile->Taste(links);
    zeile->Taste(vor);
    EXPECT_FALSE(links.behandelt);
    EXPECT_FALSE(vor.behandelt);
}

TEST_F(EingabeTest, HoechstensDreissigZeichenUndEingeschraenkteZeichen)
{
    EingabeZeile lang(std::string(40, 'x'));
    EXPECT_EQ(lang.zeichenAnzahl, 30);
    EXPECT_EQ(lang.text.size(), 30u);
    // The limit counts characters, not bytes: 40 umlauts are cut to 30, which take 60 bytes.
    EingabeZeile umlaute([] {
        std::string s;
        for (int i = 0; i < 40; ++i)
            s += "\xC3\xA4";
        return s;
    }());
    EXPECT_EQ(umlaute.zeichenAnzahl, 30);
    EXPECT_EQ(umlaute.text.size(), 60u);
    EXPECT_EQ(umlaute.cursor, 30);

    // 26 letters and 4 digits fill the line exactly, so the next character is refused.
    TippeText("abcdefghijklmnopqrstuvwxyz0123");
    EXPECT_EQ(zeile->zeichenAnzahl, 30);
    EXPECT_FALSE(Tippe('!'));
    EXPECT_EQ(zeile->zeichenAnzahl, 30);

    zeile->SetText("");
    zeile->eingeschraenkt = true;
    // Restricted mode still lets through letters, digits, space, underscore and an accented
    // letter; punctuation and control codes are refused.
    for (uint32_t c : {uint32_t('a'), uint32_t('Z'), uint32_t('5'), uint32_t(' '), uint32_t('_'), 0xE9u})
        EXPECT_TRUE(Tippe(c)) << c;
    EXPECT_FALSE(Tippe('-'));
    EXPECT_FALSE(Tippe('!'));
    EXPECT_FALSE(Tippe(0x1F));
    EXPECT_EQ(zeile->text, "aZ5 _\xC3\xA9");

    aenderungen.clear();
    // Setting the text it already has must not report a change; the list was cleared because the
    // typing above had filled it.
    zeile->SetText(zeile->text);
    EXPECT_TRUE(aenderungen.empty());
}

TEST_F(EingabeTest, TippmodusHaeltDenFokusUndZurueckBeendetIhn)
{
    auto* zurueck = Setze(new Button("zurueck"), 400, 400, 100, 30);
    int zurueckKlicks = 0;
    zurueck->klickSignal.connect([&] { ++zurueckKlicks; });
    // The button listens to the same key that ends typing mode, so the test can tell which of the
    // two receives it.
    zurueck->SetTaste(266);
    seite->AddKind(zurueck);
    std::vector<std::string> bestaetigt;
    zeile->bestaetigungsSignal.connect([&](std::string t) { bestaetigt.push_back(t); });

    ober->VerarbeiteMausBewegung(TVektor(20, 20, 0));
    Klick(256);
    EXPECT_TRUE(ober->fokusSperre);
    ober->VerarbeiteMausBewegung(TVektor(420, 410, 0)); // over the button: the line keeps the focus
    EXPECT_EQ(ober->fokusElement, zeile);
    Klick(266); // while typing, back only ends typing mode
    EXPECT_EQ(zurueckKlicks, 0);
    EXPECT_FALSE(ober->fokusSperre);
    EXPECT_EQ(ober->fokusElement, zurueck); // re-evaluated under the mouse

    // Focus given by SetFokus alone does not start typing mode, which is why the next press of 266
    // reaches the button.
    ober->SetFokus(zeile);
    Klick(266); // not typing: the back button fires
    EXPECT_EQ(zurueckKlicks, 1);
    ober->SetFokus(zeile);
    TippeText("ok");
    Klick(265);
    EXPECT_EQ(bestaetigt, std::vector<std::string>{"ok"});

    // A page opening with a focused line starts in typing mode.
    auto* neue = new Seite();
    auto* fokussiert = new EingabeZeile("x");
    // Asked for before attaching, so the focus arrives together with the page, and this path does
    // switch typing mode on.
    fokussiert->Fokussiere();
    neue->AddKind(fokussiert);
    ober->AddKind(neue);
    EXPECT_EQ(ober->fokusElement, fokussiert);
    EXPECT_TRUE(ober->fokusSperre);
}
