// TSegmentTest.cpp -- segment layout, nesting, versions, the older form and recovery at the segment end.
#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "Kern/Quarn_Ausnahme.h"
#include "LogMitschnitt.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"
#include "SpeicherHilfe.h"

namespace
{
constexpr uint32_t KART = 0x4B415254;

std::string FehlerText(TSpeicher& s, uint32_t id, uint32_t version, LogMitschnitt& log)
{
    try
    {
        TSegmentLeser leser(s, id, version);
    }
    catch (const Quarn_Ausnahme& a)
    {
        EXPECT_TRUE(log.Enthaelt("!Ausnahme \"" + a.meldung + "\""));
        return a.meldung;
    }
    return "";
}
}

TEST(TSegment, KopfLaengeInhaltUndEndmarke)
{
    EXPECT_EQ(SegmentEndmarke(EIGN), 0x4569676Eu);        // 'Eign'
    EXPECT_EQ(SegmentEndmarke(KART), 0x4B617274u);        // 'Kart'
    EXPECT_EQ(SegmentEndmarke(0x61423344u), 0x61623364u); // first character unchanged, digits stay

    TSpeicher s;
    {
        TSegmentSchreiber w(s);
        w.Start(EIGN, 256);
        const uint8_t fuenf[5] = {1, 2, 3, 4, 5};
        s.SchreibeDaten(fuenf, 5);
        w.Ende();
    }
    EXPECT_EQ(BytesAus(s), (std::vector<uint8_t>{0x45, 0x49, 0x47, 0x4E, 0x80, 0, 1, 0, 0,    0,    0,    0,   0,
                                                 0,    0,    0x11, 1,    2,    3, 4, 5, 0x45, 0x69, 0x67, 0x6E}));
    EXPECT_EQ(s.GetPosition(), 25u);

    TSpeicher leer;
    {
        TSegmentSchreiber w(leer, KART, 3); // ended by the destructor
    }
    EXPECT_EQ(BytesAus(leer),
              (std::vector<uint8_t>{'K', 'A', 'R', 'T', 0x80, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 12, 'K', 'a', 'r', 't'}));
}

TEST(TSegment, VerschachtelteSegmenteUndWerte)
{
    TSpeicher s;
    s.SchreibeByte(0xEE); // segments start anywhere
    {
        TSegmentSchreiber aussen(s, KART, 7);
        aussen << 5u << -3 << 1.5f << true << TZeit(42) << TVektor(1, 2, 3) << TAlphaFarbe(0.5f, 0.25f, 0, 1);
        {
            TSegmentSchreiber innen(s, EIGN, 1);
            innen << 9u;
        }
        SchreibeVektor(aussen, TVektor(4, 5, 6));
        SchreibeAlphaFarbe(aussen, TAlphaFarbe(1, 1, 1, 0));
        s.SchreibeString("ende");
    }
    // Outer length: 12 + values (4 + 4 + 4 + 1 + 16 + 12 + 16) + inner segment (24) + 12 + 16 + string (16).
    s.SetPosition(9);
    EXPECT_EQ(s.LiesUInt64(), 12u + 57u + 24u + 28u + 16u);
    EXPECT_EQ(s.GetGroesse(), 1u + 20u + 57u + 24u + 28u + 16u);

    s.SetPosition(1);
    TSegmentLeser aussen(s);
    EXPECT_EQ(aussen.Init(KART, 7), 7u);
    uint32_t u;
    int32_t i;
    float f;
    bool b;
    TZeit z;
    TVektor v;
    TAlphaFarbe c;
    aussen >> u >> i >> f >> b >> z >> v >> c;
    EXPECT_EQ(u, 5u);
    EXPECT_EQ(i, -3);
    EXPECT_EQ(f, 1.5f);
    EXPECT_TRUE(b);
    EXPECT_EQ(z, TZeit(42));
    EXPECT_EQ(v, TVektor(1, 2, 3));
    EXPECT_EQ(c, TAlphaFarbe(0.5f, 0.25f, 0, 1));
    {
        TSegmentLeser innen(s, EIGN, 1);
        innen >> u;
        EXPECT_EQ(u, 9u);
    }
    aussen >> v;
    LiesAlphaFarbe(aussen, c);
    std::string text;
    aussen >> text;
    EXPECT_EQ(v, TVektor(4, 5, 6));
    EXPECT_EQ(c, TAlphaFarbe(1, 1, 1, 0));
    EXPECT_EQ(text, "ende");
    LogMitschnitt log;
    aussen.Ende();
    EXPECT_EQ(s.GetPosition(), s.GetGroesse());
    EXPECT_TRUE(log.zeilen.empty());
}

TEST(TSegment, VersionenUndFalscheKennung)
{
    TSpeicher s;
    {
        TSegmentSchreiber w(s, EIGN, 255);
    }
    s.Zurueckspulen();
    {
        TSegmentLeser r(s, EIGN, 256);
        EXPECT_EQ(r.GetVersion(), 255u);
    }
    EXPECT_EQ(s.GetPosition(), 20u);

    TSpeicher neu;
    {
        TSegmentSchreiber w(neu, EIGN, 257);
    }
    neu.Zurueckspulen();
    LogMitschnitt log;
    EXPECT_EQ(FehlerText(neu, EIGN, 256, log), "TSegmentLeser - Segment 'EIGN' hat ungültige Version 257.");
    EXPECT_EQ(neu.GetPosition(), 0u);
    {
        TSegmentLeser alle(neu, EIGN, 0xFFFFFFFFu);
        EXPECT_EQ(alle.GetVersion(), 257u);
    }
    neu.Zurueckspulen();
    log.zeilen.clear();
    EXPECT_EQ(FehlerText(neu, KART, 300, log), "TSegmentLeser - Startmarkierung 'KART' erwartet.");
    ASSERT_GE(log.zeilen.size(), 2u);
    EXPECT_NE(log.zeilen[0].find("!TSegmentLeser - Startkennung 'KART' nicht gefunden."), std::string::npos);
}

TEST(TSegment, UnpassendeLaengenWerdenAbgewiesen)
{
    struct Fall
    {
        uint64_t laenge;
        const char* meldung;
    };
    const Fall faelle[] = {
        {11, "TSegmentLeser - Segment 'EIGN' hat ungültige Länge 11."},
        {0, "TSegmentLeser - Segment 'EIGN' hat ungültige Länge 0."},
        {17, "TSegmentLeser - Segment 'EIGN' hat ungültige Länge 17."}, // one byte beyond the content
        {0x100000010ull, "TSegmentLeser - Segment 'EIGN' hat ungültige Länge 4294967312."}, // low word 16 fits
        {0xFFFFFFFFFFFFFFF0ull, "TSegmentLeser - Segment 'EIGN' hat ungültige Länge 18446744073709551600."},
    };
    for (const Fall& f : faelle)
    {
        TSpeicher s;
        s.SchreibeUInt(EIGN);
        s.SchreibeUInt(0x80000100u);
        s.SchreibeUInt64(f.laenge);
        s.SchreibeUInt(1);
        s.SchreibeUInt(SegmentEndmarke(EIGN));
        s.Zurueckspulen();
        LogMitschnitt log;
        EXPECT_EQ(FehlerText(s, EIGN, 256, log), f.meldung);
    }
    for (uint32_t n = 0; n < 16; ++n)
    {
        TSpeicher kurz;
        TSpeicher voll;
        {
            TSegmentSchreiber w(voll, EIGN, 1);
        }
        kurz.SchreibeDaten(voll.GetDaten(), n);
        kurz.Zurueckspulen();
        LogMitschnitt log;
        EXPECT_NE(FehlerText(kurz, EIGN, 1, log), "") << n;
        EXPECT_EQ(kurz.GetPosition(), 0u);
    }
}

TEST(TSegment, ZuFruehBeendetGehtHinterDasSegment)
{
    TSpeicher s;
    {
        TSegmentSchreiber w(s, KART, 1);
        w << 1u << 2u;
    }
    s.SchreibeUInt(0xA5A5A5A5);
    s.Zurueckspulen();
    LogMitschnitt log;
    {
        TSegmentLeser r(s, KART, 1);
        uint32_t erster;
        r >> erster;
    } // the destructor ends it
    EXPECT_TRUE(log.Enthaelt("!TSegmentLeser - Segment 'KART' nicht korrekt beendet."));
    EXPECT_EQ(s.GetPosition(), 28u);
    EXPECT_EQ(s.LiesUInt(), 0xA5A5A5A5u);

    // A reader that ran past its segment is not sent back: what it read stays read, nothing is read twice.
    s.Zurueckspulen();
    log.zeilen.clear();
    {
        TSegmentLeser r(s, KART, 1);
        uint32_t w[4];
        r >> w[0] >> w[1] >> w[2] >> w[3];
        r.Ende();
    }
    EXPECT_EQ(s.GetPosition(), 32u);
    EXPECT_TRUE(log.Enthaelt("!TSegmentLeser - Segment 'KART' nicht korrekt beendet."));
}

TEST(TSegment, KindSegmentLiegtImElternSegment)
{
    // KART holds EIGN; the inner length is patched to reach past the outer end mark, while still inside the
    // content (a third segment follows), so only the parent can tell it is wrong.
    const auto Baue = [](uint64_t innenLaenge) {
        TSpeicher s;
        {
            TSegmentSchreiber aussen(s, KART, 1);
            TSegmentSchreiber innen(s, EIGN, 1);
            innen << 7u;
        }
        {
            TSegmentSchreiber danach(s, KART, 1);
            danach << 1u << 2u << 3u;
        }
        s.SetPosition(24);
        s.SchreibeUInt64(innenLaenge);
        s.Zurueckspulen();
        return s;
    };
    for (const uint64_t laenge : {uint64_t(16), uint64_t(20), uint64_t(32)})
    {
        TSpeicher s = Baue(laenge);
        LogMitschnitt log;
        TSegmentLeser aussen(s, KART, 1);
        const std::string meldung = FehlerText(s, EIGN, 1, log);
        if (laenge == 16)
            EXPECT_EQ(meldung, "") << laenge; // the written length: ends right before the outer end mark
        else
            EXPECT_EQ(meldung, "TSegmentLeser - Segment 'EIGN' hat ungültige Länge " + std::to_string(laenge) + ".")
                << laenge;
    }

    // The bound is the innermost open segment's; a sibling read after the child ended gets the parent's again.
    TSpeicher s = Baue(16);
    TSegmentLeser aussen(s, KART, 1);
    {
        TSegmentLeser innen(s, EIGN, 1);
    }
    aussen.Ende();
    LogMitschnitt log;
    TSegmentLeser danach(s, KART, 1);
    EXPECT_EQ(danach.GetEnde(), s.GetGroesse());
}

TEST(TSegment, AeltereFormOhneLaenge)
{
    TSpeicher s;
    s.SchreibeUInt(KART);
    s.SchreibeUInt(5); // version without bit 31: no length follows
    s.SchreibeUInt(77);
    s.SchreibeUInt(SegmentEndmarke(KART));
    s.SchreibeUInt(123);
    s.Zurueckspulen();
    {
        TSegmentLeser r(s, KART, 5);
        EXPECT_EQ(r.GetEnde(), TSegmentLeser::EndeUnbekannt);
        uint32_t w;
        r >> w;
        EXPECT_EQ(w, 77u);
    }
    EXPECT_EQ(s.LiesUInt(), 123u);

    // With a wrong end mark the older form can only continue at the end of all content.
    s.Zurueckspulen();
    LogMitschnitt log;
    {
        TSegmentLeser r(s, KART, 5);
    }
    EXPECT_EQ(s.GetPosition(), s.GetGroesse());
}

TEST(TSegment, AusnahmenLassenDieSegmenteInRuhe)
{
    TSpeicher s;
    {
        TSegmentSchreiber aussen(s, KART, 1);
        TSegmentSchreiber innen(s, EIGN, 1);
        innen << 1u;
    }
    s.Zurueckspulen();
    LogMitschnitt log;
    uint32_t position = 0;
    try
    {
        TSegmentLeser aussen(s, KART, 1);
        TSegmentLeser innen(s, EIGN, 1);
        position = s.GetPosition();
        innen.LiesMarkierung(0x4D415050);
    }
    catch (const Quarn_Ausnahme&)
    {
    }
    // Neither reader moved the position while the exception passed.
    EXPECT_EQ(s.GetPosition(), position + 4);
    EXPECT_FALSE(log.Enthaelt("nicht korrekt beendet"));

    TSpeicher w;
    try
    {
        TSegmentSchreiber schreiber(w, KART, 1);
        schreiber << 1u;
        throw 1;
    }
    catch (int)
    {
    }
    EXPECT_EQ(w.GetGroesse(), 20u); // head and value, no end mark for an abandoned record
}

namespace
{
// Streamed values compare by their bits, so NaN and -0 count as themselves.
template <class T> bool Gleich(const T& a, const T& b)
{
    if constexpr (std::is_same_v<T, float>)
        return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
    else if constexpr (std::is_same_v<T, TVektor>)
        return Gleich(a.x, b.x) && Gleich(a.y, b.y) && Gleich(a.z, b.z);
    else if constexpr (std::is_same_v<T, TAlphaFarbe>)
        return Gleich(a.r, b.r) && Gleich(a.g, b.g) && Gleich(a.b, b.b) && Gleich(a.a, b.a);
    else
        return a == b;
}

// Writes every value through the writer's operator, reads it back through the reader's, and checks that both
// took the same number of bytes: the width written is the width read.
template <class T> void RundReise(const std::vector<T>& werte, uint32_t breite)
{
    for (const T& wert : werte)
    {
        TSpeicher s;
        {
            TSegmentSchreiber w(s, KART, 1);
            w << wert;
        }
        ASSERT_EQ(s.GetGroesse(), 20u + breite) << typeid(T).name();
        s.Zurueckspulen();
        LogMitschnitt log;
        TSegmentLeser r(s, KART, 1);
        T zurueck{};
        r >> zurueck;
        EXPECT_EQ(s.GetPosition(), 16u + breite) << typeid(T).name();
        EXPECT_TRUE(Gleich(zurueck, wert)) << typeid(T).name();
        r.Ende();
        EXPECT_TRUE(log.zeilen.empty()) << typeid(T).name();
    }
}

// Types that would otherwise convert to a streamed one of another width (a pointer to bool, a byte or char to
// int, a double to float) are refused at compile time.
template <class T>
concept Schreibbar = requires(TSegmentSchreiber& w, T wert)
{
    w << wert;
};
static_assert(!Schreibbar<const char*>);
static_assert(!Schreibbar<const char (&)[4]>);
static_assert(!Schreibbar<char*>);
static_assert(!Schreibbar<const void*>);
static_assert(!Schreibbar<const uint32_t*>);
static_assert(!Schreibbar<char>);
static_assert(!Schreibbar<int8_t>);
static_assert(!Schreibbar<int16_t>);
static_assert(!Schreibbar<uint16_t>);
static_assert(!Schreibbar<int64_t>);
static_assert(!Schreibbar<uint64_t>);
static_assert(!Schreibbar<long>);
static_assert(!Schreibbar<unsigned long>);
static_assert(!Schreibbar<double>);
static_assert(!Schreibbar<long double>);
static_assert(Schreibbar<uint32_t> && Schreibbar<int32_t> && Schreibbar<float> && Schreibbar<bool> &&
              Schreibbar<uint8_t> && Schreibbar<TZeit> && Schreibbar<std::string> && Schreibbar<TVektor> &&
              Schreibbar<TAlphaFarbe>);
}

TEST(TSegment, JederStromTypKommtSoZurueckWieErGeschriebenWurde)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const float klein = std::numeric_limits<float>::denorm_min();
    RundReise<uint32_t>({0u, 1u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu}, 4);
    RundReise<int32_t>({0, -1, 1, INT_MIN, INT_MAX}, 4);
    RundReise<float>({0.0f, -0.0f, -1.0f, 1.5f, nan, -nan, inf, -inf, klein, std::numeric_limits<float>::max()}, 4);
    RundReise<bool>({false, true}, 1);
    RundReise<uint8_t>({0, 1, 7, 0x80, 0xFF}, 1);
    RundReise<TZeit>({TZeit(0), TZeit(-1), TZeit(1), TZeit(INT64_MIN + 1), TZeit(INT64_MAX)}, 16);
    RundReise<std::string>({""}, 12);
    RundReise<std::string>({"abc", std::string(3, '\0')}, 15);
    RundReise<std::string>({std::string(300, 'x')}, 312);
    RundReise<TVektor>({TVektor(0, -1, 1.5f), TVektor(nan, inf, -inf)}, 12);
    RundReise<TAlphaFarbe>({TAlphaFarbe(0, 0.5f, 1, -1), TAlphaFarbe(nan, -0.0f, inf, klein)}, 16);
}
