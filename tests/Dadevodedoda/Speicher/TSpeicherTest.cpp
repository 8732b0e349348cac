// TSpeicherTest.cpp -- byte layout, growth, positions and malformed reads of the serialisation buffer.
#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <vector>

#include "Kern/Quarn_Ausnahme.h"
#include "LogMitschnitt.h"
#include "Speicher/TSpeicher.h"
#include "SpeicherHilfe.h"

namespace
{
// Returns the buffer rewound, because SchreibeDaten leaves the position behind the bytes it wrote
// and a read from there would find no content.
TSpeicher Aus(const std::vector<uint8_t>& bytes)
{
    TSpeicher s;
    s.SchreibeDaten(bytes.data(), uint32_t(bytes.size()));
    s.Zurueckspulen();
    return s;
}

// Runs f, expects Quarn_Ausnahme with exactly this message, reported in the log first.
template <class F> void ErwarteFehler(F f, const std::string& meldung)
{
    // Capturing has to begin before f runs, since the report is made while the exception is on its
    // way out of f.
    LogMitschnitt log;
    try
    {
        f();
        // Reached when f returns normally. This failure is not fatal, so the calling test goes on
        // with its remaining checks.
        ADD_FAILURE() << "no exception for: " << meldung;
    }
    catch (const Quarn_Ausnahme& a)
    {
        EXPECT_EQ(a.meldung, meldung);
        // The log wraps the text as !Ausnahme "...", so a message that is thrown but never logged
        // fails here even though the exception itself matched.
        EXPECT_TRUE(log.Enthaelt("!Ausnahme \"" + meldung + "\"")) << meldung;
    }
}
}

TEST(TSpeicher, WaechstVonInnenAuf10000UndVerdoppelt)
{
    TSpeicher s;
    EXPECT_EQ(s.GetKapazitaet(), 512u);
    s.Reserviere(1);
    EXPECT_EQ(s.GetKapazitaet(), 512u);
    // One byte more than the inline 512 is enough to leave the inline storage, and the first step
    // goes straight to 10000 rather than to twice 512.
    s.Reserviere(513);
    EXPECT_EQ(s.GetKapazitaet(), 10000u);
    std::vector<uint8_t> bytes(10001, 0x5A);
    // Fills the block exactly. Growth is due with byte 10001, not when the storage becomes full.
    s.SchreibeDaten(bytes.data(), 10000);
    EXPECT_EQ(s.GetKapazitaet(), 10000u);
    s.SchreibeByte(1);
    EXPECT_EQ(s.GetKapazitaet(), 20000u);
    EXPECT_EQ(s.GetGroesse(), 10001u);
    // The last byte of the old block must have survived the copy into the 20000-byte one.
    EXPECT_EQ(s.GetDaten()[9999], 0x5A);

    TSpeicher gross;
    gross.Reserviere(100000); // several doublings at once: 10000, 20000, ..., 160000
    EXPECT_EQ(gross.GetKapazitaet(), 160000u);
    // A capacity given to the constructor is taken as it is and not rounded up to the series
    // 10000, 20000, 40000 and so on.
    TSpeicher vorab(1000000);
    EXPECT_EQ(vorab.GetKapazitaet(), 1000000u);
}

TEST(TSpeicher, ZahlenSindBigEndian)
{
    TSpeicher s;
    s.SchreibeUInt(0x01020304u);
    s.SchreibeFloat(1.0f);
    s.SchreibeByte(0xAB);
    s.SchreibeUInt64(0x1122334455667788ull);
    s.SchreibeUInt(uint32_t(-2));
    // 1.0f has the bit pattern 0x3F800000, and -2 becomes 0xFFFFFFFE in two's complement. The
    // values follow each other without padding, so the 64-bit number starts at the odd offset 9.
    EXPECT_EQ(BytesAus(s), (std::vector<uint8_t>{1,    2,    3,    4,    0x3F, 0x80, 0,    0,    0xAB, 0x11, 0x22,
                                                 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0xFF, 0xFF, 0xFF, 0xFE}));
    s.Zurueckspulen();
    EXPECT_EQ(s.LiesUInt(), 0x01020304u);
    EXPECT_EQ(s.LiesFloat(), 1.0f);
    EXPECT_EQ(s.LiesByte(), 0xAB);
    EXPECT_EQ(s.LiesUInt64(), 0x1122334455667788ull);
    EXPECT_EQ(int32_t(s.LiesUInt()), -2);

    TSpeicher t;
    const uint32_t worte[] = {0, 1, 0x7FFFFFFF, 0x80000000u, 0xFFFFFFFFu};
    // Values a plain conversion could damage: negative zero, the smallest denormal, infinity and a
    // NaN with a payload. They are compared as bit patterns below, because -0.0f == 0.0f holds and
    // a NaN is not equal even to itself.
    const float floats[] = {0.0f, -0.0f, 1e-45f, -3.4e38f, INFINITY, std::nanf("0x123")};
    for (uint32_t w : worte)
        t.SchreibeUInt(w);
    for (float f : floats)
        t.SchreibeFloat(f);
    t.Zurueckspulen();
    for (uint32_t w : worte)
        EXPECT_EQ(t.LiesUInt(), w);
    for (float f : floats)
        EXPECT_EQ(std::bit_cast<uint32_t>(t.LiesFloat()), std::bit_cast<uint32_t>(f));
    // SchreibeDaten copies the word's memory as it lies, and LiesRohUInt must hand it back without
    // swapping. On a little-endian machine LiesUInt would give 0x0D0C0B0A here.
    const uint32_t rohWort = 0x0A0B0C0D;
    TSpeicher roh;
    roh.SchreibeDaten(&rohWort, 4);
    roh.Zurueckspulen();
    EXPECT_EQ(roh.LiesRohUInt(), rohWort);
}

// The typed writes check a margin first and the exact room only near the end: the storage must fill to the
// last byte before it grows, whatever the width of the values.
TEST(TSpeicher, ZahlenFuellenDenSpeicherBisZumLetztenByte)
{
    // One row per typed write. The lambdas capture nothing and so convert to plain function
    // pointers; lies widens its result to 64 bits so that one loop can compare every width with
    // the index.
    struct Fall
    {
        const char* name;
        uint32_t breite;
        void (*schreibe)(TSpeicher&, uint32_t);
        uint64_t (*lies)(TSpeicher&);
    };
    for (const Fall& f : {Fall{"u32", 4, [](TSpeicher&s, uint32_t i) { s.SchreibeUInt(i); },
                               [](TSpeicher&s) { return uint64_t(s.LiesUInt()); }},
                          Fall{"float", 4, [](TSpeicher&s, uint32_t i) { s.SchreibeFloat(float(i)); },
                               [](TSpeicher&s) { return uint64_t(s.LiesFloat()); }},
                          Fall{"u64", 8, [](TSpeicher&s, uint32_t i) { s.SchreibeUInt64(i); },
                               [](TSpeicher&s) { return s.LiesUInt64(); }}})
    {
        SCOPED_TRACE(f.name);
        TSpeicher s;
        s.SchreibeByte(0); // off the values' alignment
        // Values that fit behind the leading byte: 511 / 4 = 127 ends at byte 509, and 511 / 8 =
        // 63 ends at byte 505. In both cases one more value would need 513 bytes, one more than
        // the inline storage holds.
        const uint32_t passen = (TSpeicher::InlineKapazitaet - 1) / f.breite;
        for (uint32_t i = 0; i < passen; ++i)
            f.schreibe(s, i);
        EXPECT_EQ(s.GetKapazitaet(), TSpeicher::InlineKapazitaet);
        EXPECT_EQ(s.GetGroesse(), 1 + passen * f.breite);
        // The first value that does not fit. It must trigger the growth and still be written
        // whole, not split or dropped.
        f.schreibe(s, passen);
        EXPECT_EQ(s.GetKapazitaet(), 10000u);
        EXPECT_EQ(s.GetGroesse(), 1 + (passen + 1) * f.breite);
        s.SetPosition(1);
        // Runs up to and including passen, so it covers the values carried over from the inline
        // storage as well as the one that caused the growth.
        for (uint32_t i = 0; i <= passen; ++i)
            ASSERT_EQ(f.lies(s), i);
    }
}

// The content is 100 * 4 + 8 = 408 bytes. A step that moved the position or the storage before the
// size had caught up with the typed writes would lose part of them.
TEST(TSpeicher, GroesseFolgtDemGeschriebenenEnde)
{
    // Each step moves the position back or the content elsewhere right after typed writes at the end.
    struct Fall
    {
        const char* name;
        // Returns the buffer to be checked, holding the whole content at position 0. The argument
        // may be moved from, so the test looks only at the result afterwards.
        TSpeicher (*schritt)(TSpeicher&);
    };
    for (const Fall& f : {Fall{"Zurueckspulen",
                               [](TSpeicher& s) {
                                   s.Zurueckspulen();
                                   return std::move(s);
                               }},
                          Fall{"SetPosition",
                               [](TSpeicher& s) {
                                   s.SetPosition(0);
                                   return std::move(s);
                               }},
                          Fall{"Springe",
                               [](TSpeicher& s) {
                                   // Exactly the way from the end of the content back to its
                                   // start.
                                   s.Springe(-408);
                                   return std::move(s);
                               }},
                          Fall{"SetKapazitaet",
                               [](TSpeicher& s) {
                                   // 20000 is more than the inline storage holds, so the content
                                   // has to be carried over to a heap block. Changing the capacity
                                   // leaves the position at the end, hence the rewind after it.
                                   s.SetKapazitaet(20000);
                                   s.Zurueckspulen();
                                   return std::move(s);
                               }},
                          Fall{"Verschieben",
                               [](TSpeicher& s) {
                                   TSpeicher t(std::move(s));
                                   t.Zurueckspulen();
                                   return t;
                               }},
                          Fall{"Zuweisen", [](TSpeicher& s) {
                                   // The target already has larger storage of its own, while the
                                   // 408 bytes coming in fit into the source's inline storage.
                                   TSpeicher t(20000);
                                   t = std::move(s);
                                   t.Zurueckspulen();
                                   return t;
                               }}})
    {
        SCOPED_TRACE(f.name);
        TSpeicher s;
        for (uint32_t i = 0; i < 100; ++i)
            s.SchreibeUInt(i);
        s.SchreibeUInt64(7);
        EXPECT_EQ(s.GetGroesse(), 408u);
        EXPECT_EQ(s.GetRest(), 0u);
        // The failed read must also leave the position at 408, or the jump by -408 in the step
        // that follows would not show an exact return to the start.
        ErwarteFehler([&] { s.LiesUInt(); }, "Speicher - 4 Bytes ab Position 408 liegen hinter dem Inhaltsende 408.");
        TSpeicher danach = f.schritt(s);
        EXPECT_EQ(danach.GetGroesse(), 408u);
        EXPECT_EQ(danach.GetPosition(), 0u);
        for (uint32_t i = 0; i < 100; ++i)
            ASSERT_EQ(danach.LiesUInt(), i);
        EXPECT_EQ(danach.LiesUInt64(), 7u);
        // Writing inside the content never shrinks it.
        danach.SetPosition(4);
        // Overwrites bytes 4 to 7 and leaves the position at 8, so a size taken from the position
        // alone would drop to 8.
        danach.SchreibeUInt(0xAAAAAAAAu);
        EXPECT_EQ(danach.GetGroesse(), 408u);
        danach.Zurueckspulen();
        EXPECT_EQ(danach.GetGroesse(), 408u);
    }
}

TEST(TSpeicher, StringsMitKennungUndLaenge)
{
    TSpeicher s;
    s.SchreibeString(std::string("abc"));
    // Four identifier bytes, the length as a big-endian 64-bit number, then the characters without
    // a terminator: 12 + 3 = 15 bytes.
    EXPECT_EQ(BytesAus(s), (std::vector<uint8_t>{'T', 'E', 'X', 'T', 0, 0, 0, 0, 0, 0, 0, 3, 'a', 'b', 'c'}));
    TSpeicher leer;
    leer.SchreibeString(std::string());
    // A null pointer is written like an empty string, a 12-byte header with length 0. The cast
    // gives the argument the type const char*.
    leer.SchreibeString(static_cast<const char*>(nullptr));
    leer.SchreibeString("");
    std::vector<uint8_t> erwartet;
    for (int i = 0; i < 3; ++i)
        erwartet.insert(erwartet.end(), {'T', 'E', 'X', 'T', 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(BytesAus(leer), erwartet);

    TSpeicher r;
    // The explicit length keeps the embedded zero; without it the string would end after "a".
    // Reading must therefore go by the stored length and not look for a terminator.
    const std::string mitNull("a\0b\xff", 4);
    r.SchreibeString(mitNull);
    r.SchreibeString("zweiter");
    r.Zurueckspulen();
    // The old text shows that LiesString replaces the target instead of appending to it.
    std::string text = "alt";
    EXPECT_EQ(r.LiesString(text), 4u);
    EXPECT_EQ(text, mitNull);
    EXPECT_EQ(r.LiesStringWert(), "zweiter");
    EXPECT_EQ(r.GetRest(), 0u);
}

TEST(TSpeicher, KaputteStringsWerdenGemeldetUndNichtGelesen)
{
    // Two bytes in front put the header at position 2, so the messages prove that they name the
    // start of the header and not the length field at 6.
    const std::vector<uint8_t> kopf = {0, 0, 'T', 'E', 'X', 'T'};
    struct Fall
    {
        std::vector<uint8_t> laenge;
        std::string meldung;
    };
    // Three characters follow the header, so 4 is the smallest length that is too large. Cut to 32
    // bits, 4294967299 would become a valid 3. Added to the read position 14 in 32 bits,
    // 4294967294 would wrap round to 12 and seem to lie inside the content.
    const Fall faelle[] = {
        {{0, 0, 0, 0, 0, 0, 0, 4}, "String bei Position 2 hat invalide Länge 4"},
        {{0, 0, 0, 1, 0, 0, 0, 3}, "String bei Position 2 hat invalide Länge 4294967299"}, // high word counts
        {{0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFE}, "String bei Position 2 hat invalide Länge 4294967294"},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
         "String bei Position 2 hat invalide Länge 18446744073709551615"},
    };
    for (const Fall& f : faelle)
    {
        std::vector<uint8_t> bytes = kopf;
        bytes.insert(bytes.end(), f.laenge.begin(), f.laenge.end());
        bytes.insert(bytes.end(), {'x', 'y', 'z'});
        TSpeicher s = Aus(bytes);
        s.Springe(2);
        std::string text;
        ErwarteFehler([&] { s.LiesString(text); }, f.meldung);
        // A refused string gives back its header too: the position returns to the identifier, and
        // the target text stays untouched.
        EXPECT_EQ(s.GetPosition(), 2u);
        EXPECT_TRUE(text.empty());
    }
    // The last identifier byte is a lower-case t; the comparison is exact.
    TSpeicher falsch = Aus({'T', 'E', 'X', 't', 0, 0, 0, 0, 0, 0, 0, 0});
    ErwarteFehler([&] { falsch.LiesStringWert(); }, "Stringheader 'TEXT' erwartet bei Position 0");
    // Content too short to hold the identifier is reported as a missing header, not as a read
    // behind the end.
    TSpeicher kurz = Aus({'T', 'E'});
    ErwarteFehler([&] { kurz.LiesStringWert(); }, "Stringheader 'TEXT' erwartet bei Position 0");
}

TEST(TSpeicher, LesenHinterDemInhaltWirdGemeldet)
{
    TSpeicher s = Aus({1, 2, 3});
    s.SetKapazitaet(20000); // plenty of storage behind the content: still nothing is read from it
    ErwarteFehler([&] { s.LiesUInt(); }, "Speicher - 4 Bytes ab Position 0 liegen hinter dem Inhaltsende 3.");
    // Nothing is consumed by a failed read, so the next LiesByte still delivers the first byte.
    EXPECT_EQ(s.GetPosition(), 0u);
    EXPECT_EQ(s.LiesByte(), 1);
    ErwarteFehler([&] { s.LiesUInt64(); }, "Speicher - 8 Bytes ab Position 1 liegen hinter dem Inhaltsende 3.");
    // The whole 16 bytes are demanded at once, before the first half is read, so the message names
    // 16 and not 8.
    ErwarteFehler([&] { s.LiesZeit(); }, "Speicher - 16 Bytes ab Position 1 liegen hinter dem Inhaltsende 3.");
    uint8_t ziel[4];
    ErwarteFehler([&] { s.LiesDaten(ziel, 3); }, "Speicher - 3 Bytes ab Position 1 liegen hinter dem Inhaltsende 3.");
    // 2^40 has 32 zero low bits. If the count were cut to 32 bits, it would become 0 and pass the
    // check.
    ErwarteFehler([&] { s.PruefeRest(uint64_t(1) << 40); },
                  "Speicher - 1099511627776 Bytes ab Position 1 liegen hinter dem Inhaltsende 3.");
    EXPECT_EQ(s.LiesByte(), 2);
}

TEST(TSpeicher, ZeitMitFrequenzDesSchreibers)
{
    TSpeicher s;
    s.SchreibeZeit(TZeit(-5));
    // The writer's ticks per second come first, 0x989680 = 10000000, followed by the tick count in
    // two's complement.
    EXPECT_EQ(BytesAus(s),
              (std::vector<uint8_t>{0, 0, 0, 0, 0, 0x98, 0x96, 0x80, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFB}));
    s.Zurueckspulen();
    EXPECT_EQ(s.LiesZeit(), TZeit(-5));

    // A stored frequency and tick count, with the ticks expected after conversion to 10000000 per
    // second.
    struct Fall
    {
        uint64_t frequenz;
        int64_t ticks;
        int64_t erwartet;
    };
    // The result is ticks * 10000000 / frequenz: 3000000 ticks at 3000000 per second are one
    // second, or 10000000. At the reader's own frequency even the extreme values pass unchanged,
    // although the product would overflow 64 bits. Results out of range saturate at INT64_MAX or
    // INT64_MIN, and a tiny fraction becomes 0.
    for (const Fall& f :
         {Fall{3000000, 3000000, 10000000}, Fall{10000000, INT64_MIN, INT64_MIN}, Fall{10000000, INT64_MAX, INT64_MAX},
          Fall{3579545, -3579545, -10000000}, Fall{1, INT64_MAX / 2, INT64_MAX}, Fall{1, -(INT64_MAX / 2), INT64_MIN},
          Fall{UINT64_MAX, 1, 0}})
    {
        TSpeicher z;
        z.SchreibeUInt64(f.frequenz);
        z.SchreibeUInt64(uint64_t(f.ticks));
        z.Zurueckspulen();
        EXPECT_EQ(z.LiesZeit().ticks, f.erwartet) << f.frequenz << " " << f.ticks;
    }
    TSpeicher null;
    // Four bytes in front, so that the reported position 4 differs from the start of the buffer.
    // The failure leaves the position there.
    null.SchreibeUInt(7);
    null.SchreibeUInt64(0);
    null.SchreibeUInt64(12345);
    null.SetPosition(4);
    ErwarteFehler([&] { null.LiesZeit(); }, "Speicher - Zeit bei Position 4 hat die Frequenz 0.");
    EXPECT_EQ(null.GetPosition(), 4u);
}

TEST(TSpeicher, MarkierungWirdGeprueftUndVerbraucht)
{
    TSpeicher s;
    s.SchreibeUInt(0x4D415050); // 'MAPP'
    s.SchreibeUInt(0x56435452); // 'VCTR'
    s.Zurueckspulen();
    s.LiesMarkierung(0x4D415050);
    ErwarteFehler([&] { s.LiesMarkierung(0x414E494D); }, "Speicher - Markierung 'ANIM' erwartet.");
    // Unlike a refused string, a wrong mark is used up: the position stands behind 'VCTR',
    // although 'ANIM' was expected.
    EXPECT_EQ(s.GetPosition(), 8u);
}

TEST(TSpeicher, SpringenUndPositionBleibenImInhalt)
{
    TSpeicher s = Aus({1, 2, 3, 4, 5, 6, 7, 8});
    // Start, requested distance, resulting position, and the signed distance really covered, which
    // is what Springe returns.
    struct Fall
    {
        uint32_t von;
        int32_t distanz;
        uint32_t nach;
        int64_t bewegt;
    };
    // The content is 8 bytes long. From 3, a jump of -5 stops at 0 and reports -3, and a jump of
    // 10 stops at 8 and reports 5. The INT_MAX and INT_MIN rows would overflow if the sum were
    // formed in 32 signed bits.
    for (const Fall& f :
         {Fall{3, -5, 0, -3}, Fall{3, 10, 8, 5}, Fall{3, 2, 5, 2}, Fall{8, INT_MAX, 8, 0}, Fall{0, INT_MIN, 0, 0}})
    {
        s.SetPosition(f.von);
        EXPECT_EQ(s.Springe(f.distanz), f.bewegt);
        EXPECT_EQ(s.GetPosition(), f.nach);
    }
    s.SetPosition(2);
    // SetPosition is clamped to the content as well and returns the distance moved: from 2 to 8 is
    // 6, not the 98 asked for.
    EXPECT_EQ(s.SetPosition(100), 6);
    EXPECT_EQ(s.GetPosition(), 8u);
    EXPECT_EQ(s.SetPosition(1), -7);
    s.SetPosition(5);
    EXPECT_EQ(s.Zurueckspulen(), -5);
    EXPECT_EQ(s.GetPosition(), 0u);
}

TEST(TSpeicher, KapazitaetUndGroesseSetzen)
{
    TSpeicher s;
    std::vector<uint8_t> bytes(3000);
    // Neighbouring bytes differ and the pattern repeats only after 256 bytes, so content shifted
    // by a few bytes while changing storage would show.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = uint8_t(i * 7);
    s.SchreibeDaten(bytes.data(), 3000);
    s.SetKapazitaet(2000); // shrinks, clamping position and size
    EXPECT_EQ(s.GetKapazitaet(), 2000u);
    EXPECT_EQ(s.GetGroesse(), 2000u);
    EXPECT_EQ(s.GetPosition(), 2000u);
    EXPECT_EQ(s.GetDaten()[1999], bytes[1999]);
    s.SetKapazitaet(100); // back to the inline storage
    // The capacity cannot fall below the inline 512, yet the content is still cut to the requested
    // 100.
    EXPECT_EQ(s.GetKapazitaet(), 512u);
    EXPECT_EQ(s.GetGroesse(), 100u);
    EXPECT_EQ(s.GetDaten()[99], bytes[99]);
    s.SetKapazitaet(10); // already inline: nothing changes
    EXPECT_EQ(s.GetGroesse(), 100u);

    s.SetPosition(50);
    // Shrinking the content below the position pulls the position along, from 50 to 20.
    s.SetGroesse(20);
    EXPECT_EQ(s.GetGroesse(), 20u);
    EXPECT_EQ(s.GetPosition(), 20u);
    LogMitschnitt log;
    // One byte more than the capacity. This error is logged without an exception reaching the
    // caller, and the old size stays in force.
    s.SetGroesse(513);
    EXPECT_TRUE(log.Enthaelt("!Ausnahme \"Neue Inhaltgröße übersteigt die Puffergröße\" aufgetreten in Funktion "
                             "TSpeicher::SetGroesse"));
    EXPECT_EQ(s.GetGroesse(), 20u);
}

TEST(TSpeicher, VerschiebenLeertDieQuelle)
{
    // One size that stays in the inline storage and one that needs a heap block, since the two are
    // moved in different ways.
    for (uint32_t n : {100u, 5000u})
    {
        TSpeicher quelle;
        std::vector<uint8_t> bytes(n, 0x3C);
        quelle.SchreibeDaten(bytes.data(), n);
        quelle.SetPosition(7);
        // Remembered before the move to tell taking over from copying. Inline bytes are part of
        // the object, so for 100 bytes the address has to change.
        const uint8_t* heap = quelle.GetDaten();
        TSpeicher ziel(std::move(quelle));
        EXPECT_EQ(ziel.GetGroesse(), n);
        EXPECT_EQ(ziel.GetPosition(), 7u);
        EXPECT_EQ(BytesAus(ziel), bytes);
        EXPECT_EQ(ziel.GetDaten() == heap, n > 512); // a heap block is taken over, not copied
        // Reading the source after the move is intended: it must be an empty buffer on its inline
        // storage again, not merely destructible.
        EXPECT_EQ(quelle.GetKapazitaet(), 512u);
        EXPECT_EQ(quelle.GetGroesse(), 0u);
        EXPECT_EQ(quelle.GetPosition(), 0u);

        // The target has a heap block and a byte of content of its own; both must give way to what
        // is moved in.
        TSpeicher zuweisung(20000);
        zuweisung.SchreibeByte(1);
        zuweisung = std::move(ziel);
        EXPECT_EQ(BytesAus(zuweisung), bytes);
        EXPECT_EQ(ziel.GetGroesse(), 0u);
        ziel.SchreibeUInt(5); // the emptied source is usable
        EXPECT_EQ(ziel.GetGroesse(), 4u);
    }
}

TEST(TSpeicher, FormatTextOhneKennungUndAbschluss)
{
    TSpeicher s;
    s.SchreibeByte('>');
    s.SchreibeFormatText("%s=%d", "wert", 42);
    EXPECT_EQ(BytesAus(s), (std::vector<uint8_t>{'>', 'w', 'e', 'r', 't', '=', '4', '2'}));
    EXPECT_EQ(s.GetPosition(), 8u);

    LogMitschnitt log;
    TSpeicher lang;
    // Yields 10005 characters, more than the formatting buffer takes. The text is cut to 9999
    // characters and the cut is logged, not thrown.
    lang.SchreibeFormatText("%10005d", 7);
    EXPECT_TRUE(log.Enthaelt("Formatierter String zu groß für den internen Puffer"));
    EXPECT_EQ(lang.GetGroesse(), 9999u);
}

TEST(TSpeicher, EndiankorrigierteBloecke)
{
    const uint32_t worte[2] = {0x11223344u, 0xAABBCCDDu};
    TSpeicher s;
    // The length counts bytes, not words. Each four-byte word is turned to big-endian on its own,
    // which gives the same bytes as SchreibeUInt for each.
    s.SchreibeMemEndianKorrekt(worte, 8);
    EXPECT_EQ(BytesAus(s), (std::vector<uint8_t>{0x11, 0x22, 0x33, 0x44, 0xAA, 0xBB, 0xCC, 0xDD}));
    s.Zurueckspulen();
    uint32_t zurueck[2] = {};
    s.LiesMemEndianKorrekt(zurueck, 8);
    EXPECT_EQ(zurueck[0], worte[0]);
    EXPECT_EQ(zurueck[1], worte[1]);

    LogMitschnitt log;
    TSpeicher krumm;
    // Six bytes are one whole word and half of another. The error is logged, and the whole word is
    // still written, which leaves 4 bytes.
    krumm.SchreibeMemEndianKorrekt(worte, 6);
    EXPECT_TRUE(log.Enthaelt("Größe eines endiankorrigierten Speicherblocks muss durch vier teilbar sein."));
    EXPECT_EQ(krumm.GetGroesse(), 4u);
}

// Runs and arrays write exactly the bytes of value-by-value writes, interleave with other writes, and refuse
// to go past what they announced.
TEST(TSpeicher, LaeufeUndFelderSchreibenDieselbenBytes)
{
    const float nan = std::nanf("");
    const uint32_t u[] = {0, 1, 0x80000000u, 0xFFFFFFFFu};
    const float f[] = {0.0f, -0.0f, -1.5f, nan, INFINITY};
    TSpeicher einzeln;
    einzeln.SchreibeByte(9);
    for (uint32_t w : u)
        einzeln.SchreibeUInt(w);
    einzeln.SchreibeUInt(uint32_t(INT_MIN));
    for (float w : f)
        einzeln.SchreibeFloat(w);
    einzeln.SchreibeByte(7);

    TSpeicher lauf;
    lauf.SchreibeByte(9);
    {
        // Announces 4 + 1 + 5 = 10 values, not bytes. The inner scope ends the run before the
        // buffer is written to directly again.
        TSpeicher::SchreibLauf l(lauf, 10);
        for (uint32_t w : u)
            l << w;
        l << int32_t(INT_MIN);
        for (float w : f)
            l << w;
    }
    lauf.SchreibeByte(7);
    EXPECT_EQ(BytesAus(lauf), BytesAus(einzeln));

    TSpeicher feld;
    feld.SchreibeByte(9);
    feld.SchreibeUInts(u, 4);
    const uint32_t minimum = uint32_t(INT_MIN);
    feld.SchreibeUInts(&minimum, 1);
    feld.SchreibeFloats(f, 5);
    feld.SchreibeByte(7);
    EXPECT_EQ(BytesAus(feld), BytesAus(einzeln));

    // Reading back through runs and arrays, with the position committed behind the values.
    for (int art = 0; art < 2; ++art)
    {
        // Skips the leading byte 9. Ten values of four bytes then end at 1 + 40 = 41, with the
        // closing 7 still unread.
        einzeln.SetPosition(1);
        uint32_t zu[4];
        int32_t zi;
        float zf[5];
        if (art == 0)
        {
            TSpeicher::LeseLauf l(einzeln, 10);
            for (uint32_t& w : zu)
                l >> w;
            l >> zi;
            for (float& w : zf)
                l >> w;
        }
        else
        {
            einzeln.LiesUInts(zu, 4);
            uint32_t w;
            einzeln.LiesUInts(&w, 1);
            zi = int32_t(w);
            einzeln.LiesFloats(zf, 5);
        }
        EXPECT_EQ(einzeln.GetPosition(), 41u) << art;
        EXPECT_EQ(std::vector<uint32_t>(zu, zu + 4), std::vector<uint32_t>(u, u + 4)) << art;
        EXPECT_EQ(zi, INT_MIN) << art;
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(std::bit_cast<uint32_t>(zf[i]), std::bit_cast<uint32_t>(f[i])) << art << " " << i;
    }

    // More values than announced; a run or array longer than the content reads nothing.
    TSpeicher kurz;
    ErwarteFehler(
        [&] {
            TSpeicher::SchreibLauf l(kurz, 1);
            l << 1u << 2u;
        },
        "Speicher - Mehr Werte geschrieben als der Lauf angekündigt hat.");
    // The value that was announced stays in the buffer; the second one is refused before it adds
    // anything.
    EXPECT_EQ(kurz.GetGroesse(), 4u);
    kurz.Zurueckspulen();
    ErwarteFehler(
        [&] {
            TSpeicher::LeseLauf l(kurz, 1);
            uint32_t a, b;
            l >> a >> b;
        },
        "Speicher - Mehr Werte gelesen als der Lauf angekündigt hat.");
    kurz.Zurueckspulen();
    // The constructor itself checks the announced room, 2 * 4 = 8 bytes against the 4 present, so
    // no value has to be read for the error.
    ErwarteFehler([&] { TSpeicher::LeseLauf l(kurz, 2); },
                  "Speicher - 8 Bytes ab Position 0 liegen hinter dem Inhaltsende 4.");
    float zwei[2];
    ErwarteFehler([&] { kurz.LiesFloats(zwei, 2); },
                  "Speicher - 8 Bytes ab Position 0 liegen hinter dem Inhaltsende 4.");
    EXPECT_EQ(kurz.GetPosition(), 0u);
    // 0x40000000 values of four bytes are exactly 2^32 bytes, which would be 0 in 32-bit
    // arithmetic. As u has just four elements, the refusal must come before the source is read.
    ErwarteFehler([&] { kurz.SchreibeUInts(u, 0x40000000u); },
                  "Speicher - Puffer kann nicht auf 4294967296 Bytes wachsen.");
}
