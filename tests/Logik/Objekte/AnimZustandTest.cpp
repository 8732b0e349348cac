// AnimZustandTest.cpp -- the animation state: play once, hold and loop across time, queue and previous, drawing
// per pass and the 'ANZU' segment.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "Bild/Quarn_Bild.h"
#include "Grafik/Quarn_ZeichenAtlas.h"
#include "Inhalte/AnimSequenz.h"
#include "Inhalte/GrafikVerwaltung.h"
#include "Kern/Quarn_Ausnahme.h"
#include "LogMitschnitt.h"
#include "Mutationen.h"
#include "Objekte/AnimZustand.h"
#include "Speicher/TSegmentSchreiber.h"
#include "Speicher/TSpeicher.h"
#include "Zeichnen/ZeichenDurchgang.h"

using namespace Logik;

namespace
{
// 0.1 s at the counter's 10 MHz.
constexpr int64_t Z = 1000000;

AnimSequenz Sequenz(std::initializer_list<int64_t> dauern, int32_t ersteGrafik)
{
    AnimSequenz s;
    for (int64_t d : dauern)
        s.AddFrame(ersteGrafik++, TZeit(d));
    return s;
}

const AnimSequenz A = Sequenz({Z, Z, Z}, 10);
const AnimSequenz B = Sequenz({Z, 2 * Z}, 20);

struct Schritt
{
    int64_t delta;
    uint32_t frame; // expected afterwards
    int64_t zeit;
    const AnimSequenz* sequenz;
};

void Spiele(AnimZustand& z, std::initializer_list<Schritt> schritte)
{
    int n = 0;
    for (const Schritt& s : schritte)
    {
        SCOPED_TRACE(::testing::Message() << "Schritt " << n++ << " (+" << s.delta << ")");
        z.Bewege(TZeit(s.delta));
        EXPECT_EQ(z.sequenz, s.sequenz);
        EXPECT_EQ(z.frame, s.frame);
        EXPECT_EQ(z.zeit.ticks, s.zeit);
    }
}
}

TEST(AnimZustand, SchleifeWechseltErstHinterDerGrenze)
{
    AnimZustand z;
    z.SetAnim(&A, AnimZustand::SCHLEIFE);
    Spiele(z, {
                  {Z, 0, Z, &A}, // exactly at the boundary: still the first frame
                  {1, 1, 1, &A}, // one tick beyond
                  {2 * Z - 1, 2, Z, &A},
                  {1, 0, 1, &A}, // past the last frame: round again
              });
    EXPECT_EQ(z.GetGrafik(), 10);

    AnimZustand lang;
    lang.SetAnim(&A, AnimZustand::SCHLEIFE);
    Spiele(lang, {
                     {35 * Z / 10, 0, Z / 2, &A},       // 0.35 s ends on frame 0 with 0.05 s spent
                     {1035 * Z / 10, 1, Z, &A},         // 10.35 s more: whole rounds skipped at once
                     {int64_t(1) << 61, 0, 693952, &A}, // (2 Z + 2^61) mod 3 Z
                 });
}

TEST(AnimZustand, EinmalHaltenUndDanach)
{
    AnimZustand einmal;
    einmal.SetAnim(&A, AnimZustand::EINMAL);
    Spiele(einmal, {{2 * Z, 1, Z, &A}, {Z, 2, Z, &A}, {1, 0, 0, nullptr}});
    EXPECT_EQ(einmal.GetGrafik(), -1);
    // Nothing plays: time no longer runs.
    Spiele(einmal, {{Z, 0, 0, nullptr}});

    AnimZustand halten;
    halten.SetAnim(&A, AnimZustand::HALTEN);
    Spiele(halten, {{3 * Z + 5, 2, 0, &A}, {1000 * Z, 2, 0, &A}});
    EXPECT_EQ(halten.GetGrafik(), 12);

    // A loop asked to play B afterwards finishes its round, then B loops; the rest of the step is dropped.
    AnimZustand danach;
    danach.SetAnim(&A, AnimZustand::SCHLEIFE);
    danach.Bewege(TZeit(Z + 7));
    danach.SpieleDanach(&B);
    EXPECT_EQ(danach.modus, AnimZustand::EINMAL);
    Spiele(danach, {{2 * Z - 7, 2, Z, &A}, {Z / 2, 0, 0, &B}, {3 * Z, 1, 2 * Z, &B}, {2 * Z + 1, 1, Z + 1, &B}});
    EXPECT_EQ(danach.modus, AnimZustand::SCHLEIFE);
    EXPECT_EQ(danach.danach, nullptr);

    // With nothing playing SpieleDanach starts the loop at once.
    AnimZustand leer;
    leer.SpieleDanach(&B);
    EXPECT_EQ(leer.sequenz, &B);
    EXPECT_EQ(leer.modus, AnimZustand::SCHLEIFE);
}

TEST(AnimZustand, SetAnimMerktVorherUndSpieleZurueck)
{
    AnimZustand z;
    z.SetAnim(&A, AnimZustand::SCHLEIFE);
    z.SpieleDanach(&B);
    z.Bewege(TZeit(Z + 3));
    z.geschwindigkeit = 2.0f;
    // Restarting what plays: first frame, speed 1, the queue stays. Mode 0 was current: nothing is remembered.
    z.SetAnim(&A, AnimZustand::SCHLEIFE);
    EXPECT_EQ(z.frame, 0u);
    EXPECT_EQ(z.zeit.ticks, 0);
    EXPECT_EQ(z.geschwindigkeit, 1.0f);
    EXPECT_EQ(z.danach, &B);
    EXPECT_EQ(z.vorher, nullptr);

    // A new sequence empties the queue and remembers the loop.
    z.SetAnim(&B, AnimZustand::EINMAL);
    EXPECT_EQ(z.danach, nullptr);
    EXPECT_EQ(z.vorher, &A);
    EXPECT_EQ(z.vorherModus, AnimZustand::SCHLEIFE);

    // B plays out once, then A returns as it was: looping.
    z.SetAnim(&A, AnimZustand::SCHLEIFE);
    z.SetAnim(&B, AnimZustand::HALTEN);
    z.SpieleZurueck();
    EXPECT_EQ(z.modus, AnimZustand::EINMAL);
    Spiele(z, {{3 * Z, 1, 2 * Z, &B}, {1, 0, 0, &A}, {4 * Z, 0, Z, &A}});
    EXPECT_EQ(z.modus, AnimZustand::SCHLEIFE);
}

TEST(AnimZustand, Rueckwaerts)
{
    AnimZustand schleife;
    schleife.SetAnim(&A, AnimZustand::SCHLEIFE);
    schleife.geschwindigkeit = -1.0f;
    Spiele(schleife, {
                         {Z / 2, 2, Z / 2, &A}, // from frame 0 straight to the last frame
                         {Z, 1, Z / 2, &A},
                         {Z / 2, 1, 0, &A},
                         {1035 * Z / 10, 2, Z / 2, &A}, // 10.35 s back from frame 1's start: 0.25 s into the round
                     });

    AnimZustand halten;
    halten.SetAnim(&A, AnimZustand::HALTEN);
    halten.Bewege(TZeit(Z + 5));
    halten.geschwindigkeit = -1.0f;
    Spiele(halten, {{10 * Z, 0, 0, &A}, {Z, 0, 0, &A}});

    AnimZustand einmal;
    einmal.SetAnim(&A, AnimZustand::SCHLEIFE);
    einmal.SpieleDanach(&B);
    einmal.geschwindigkeit = -1.0f;
    Spiele(einmal, {{1, 0, 0, &B}});
    EXPECT_EQ(einmal.modus, AnimZustand::SCHLEIFE);

    // Half speed: a step of 3 ticks is 1.5, truncated to 1.
    AnimZustand halb;
    halb.SetAnim(&A, AnimZustand::SCHLEIFE);
    halb.geschwindigkeit = 0.5f;
    Spiele(halb, {{3, 0, 1, &A}});
    halb.geschwindigkeit = -0.5f;
    Spiele(halb, {{3, 0, 0, &A}, {3, 2, Z - 1, &A}});
}

TEST(AnimZustand, DauernOhneLaengeHaengenNicht)
{
    // Durations as the graphics manager may load them: 0, negative, huge. Every step ends.
    const AnimSequenz null = Sequenz({0, 0}, 1);
    const AnimSequenz negativ = Sequenz({-5 * Z, 2 * Z}, 1);
    const AnimSequenz gemischt = Sequenz({5, -3}, 1);
    // Two frames of the largest duration: the total sticks at the end of the tick range.
    const AnimSequenz riesig = [] {
        AnimSequenz s;
        s.AddFrame(1, TZeit(std::numeric_limits<int64_t>::max()));
        s.AddFrame(2, TZeit(std::numeric_limits<int64_t>::max()));
        return s;
    }();
    EXPECT_EQ(riesig.gesamt.ticks, std::numeric_limits<int64_t>::max());
    const AnimSequenz ohneFrames;
    for (const AnimSequenz* s : {&null, &negativ, &gemischt, &riesig, &ohneFrames})
        for (uint32_t modus : {0u, 1u, 2u, 7u})
            for (float v : {1.0f, -1.0f, 1e30f, -1e30f, std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::infinity()})
            {
                AnimZustand z;
                z.SetAnim(s, modus);
                z.geschwindigkeit = v;
                for (int64_t d : {int64_t(1), Z, std::numeric_limits<int64_t>::max(), int64_t(1) << 40})
                    z.Bewege(TZeit(d));
                if (z.sequenz)
                {
                    ASSERT_TRUE(z.sequenz->frames.empty() || z.frame < z.sequenz->frames.size());
                }
            }
    // A loop whose round takes no time stands on its first frame.
    AnimZustand z;
    z.SetAnim(&null, AnimZustand::SCHLEIFE);
    z.Bewege(TZeit(Z));
    EXPECT_EQ(z.frame, 0u);
    EXPECT_EQ(z.zeit.ticks, 0);
    // A sequence without frames is not advanced.
    z.SetAnim(&ohneFrames, AnimZustand::SCHLEIFE);
    z.Bewege(TZeit(Z));
    EXPECT_EQ(z.zeit.ticks, 0);
    EXPECT_EQ(z.GetGrafik(), -1);
}

TEST(AnimZustand, WechsleSequenzBehaeltDieZeit)
{
    AnimZustand z;
    z.SetAnim(&A, AnimZustand::SCHLEIFE);
    z.Bewege(TZeit(2 * Z + 9));
    z.WechsleSequenz(&B);
    EXPECT_EQ(z.sequenz, &B);
    EXPECT_EQ(z.frame, 1u);
    EXPECT_EQ(z.zeit.ticks, 9);
    EXPECT_EQ(z.GetGrafik(), 21);
    z.WechsleSequenz(&A);
    EXPECT_EQ(z.frame, 1u);
}

namespace
{
class AnimZustandGrafik : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Quarn_Bild bild(32, 32, PXFMT_A8R8G8B8, 1);
        for (Quarn_ZeichenAtlas* a : {grafik.farbAtlas.get(), grafik.normalAtlas.get(), grafik.reliefAtlas.get()})
            a->AddGrafik(300, bild, 0, 0, 32, 24);
        grafik.sequenzen["lauf"] = Sequenz({Z, Z, Z}, 300);
        grafik.sequenzen["stand"] = Sequenz({Z, Z, Z, Z, Z}, 400);
        lauf = &grafik.sequenzen["lauf"];
        stand = &grafik.sequenzen["stand"];
    }
    std::vector<uint8_t> Segment(const char* name, uint32_t modus, uint32_t frame, int64_t zeit, const char* danach,
                                 uint32_t danachModus)
    {
        TSpeicher s;
        TSegmentSchreiber w(s, 0x414E5A55u, 256); // 'ANZU'
        s.SchreibeString(name);
        w << modus << frame << TZeit(zeit);
        s.SchreibeString(danach);
        w << danachModus;
        w.Ende();
        return std::vector<uint8_t>(s.GetDaten(), s.GetDaten() + s.GetGroesse());
    }
    AnimZustand Lade(const std::vector<uint8_t>& b)
    {
        TSpeicher s;
        s.SchreibeDaten(b.data(), uint32_t(b.size()));
        s.Zurueckspulen();
        AnimZustand z;
        z.Lade(s, grafik);
        EXPECT_EQ(s.GetPosition(), s.GetGroesse());
        return z;
    }

    LogMitschnitt log;
    GrafikVerwaltung grafik{64};
    const AnimSequenz* lauf = nullptr;
    const AnimSequenz* stand = nullptr;
};
}

TEST_F(AnimZustandGrafik, ZeichnetDenFrameJeDurchgang)
{
    AnimZustand z;
    const TAlphaFarbe farbe(0.5f, 0.25f, 0.75f, 0.6f);
    const TVektor pos(3, 4, 9);
    {
        ZeichenDurchgang ohne(1.0f, ZeichenDurchgang::FARBE, TVektor(0, 0, 0));
        z.Zeichne(grafik, ohne, pos, farbe, 0.3f, 2.0f, 1.5f);
        EXPECT_TRUE(grafik.farbAtlas->liste.instanzen.empty());
    }
    z.SetAnim(lauf, AnimZustand::SCHLEIFE);
    struct Fall
    {
        int art;
        Quarn_ZeichenAtlas* atlas;
        float r, g, b;
    };
    const Fall faelle[] = {
        {ZeichenDurchgang::FARBE, grafik.farbAtlas.get(), 0.5f, 0.25f, 0.75f},
        {ZeichenDurchgang::NORMALE, grafik.normalAtlas.get(), 1, 1, 1},
        // Height 1.5 times the pass's relief factor 0.5.
        {ZeichenDurchgang::RELIEF, grafik.reliefAtlas.get(), 0.75f, 1, 1},
    };
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.art);
        ZeichenDurchgang d(2.0f, f.art, TVektor(1, 1, 0));
        d.schattenFaktor = 0.5f;
        z.Zeichne(grafik, d, pos, farbe, 0.3f, 2.0f, 1.5f);
        ASSERT_EQ(f.atlas->liste.instanzen.size(), 1u);
        const Quarn_GrafikInstanz& i = f.atlas->liste.instanzen[0];
        EXPECT_FLOAT_EQ(i.zielX, d.BildschirmX(3));
        EXPECT_FLOAT_EQ(i.zielY, d.BildschirmY(4));
        // 32 x 24 at scale 2 and zoom 2.
        EXPECT_FLOAT_EQ(i.breite, 128);
        EXPECT_FLOAT_EQ(i.hoehe, 96);
        EXPECT_FLOAT_EQ(i.winkel, 0.3f);
        EXPECT_FLOAT_EQ(i.r, f.r);
        EXPECT_FLOAT_EQ(i.g, f.g);
        EXPECT_FLOAT_EQ(i.b, f.b);
        EXPECT_FLOAT_EQ(i.a, 0.6f);
        f.atlas->liste.instanzen.clear();
    }
    // No atlas for the light and the overlay passes, nothing at scale 0, nothing after the last frame of a
    // play-once sequence.
    for (int art : {2, 4, 5, 6, -1})
    {
        ZeichenDurchgang d(1.0f, art, TVektor(0, 0, 0));
        z.Zeichne(grafik, d, pos, farbe, 0, 1, 1);
    }
    ZeichenDurchgang farb(1.0f, ZeichenDurchgang::FARBE, TVektor(0, 0, 0));
    z.Zeichne(grafik, farb, pos, farbe, 0, 0, 1);
    z.SetAnim(lauf, AnimZustand::EINMAL);
    z.Bewege(TZeit(4 * Z));
    z.Zeichne(grafik, farb, pos, farbe, 0, 1, 1);
    for (Quarn_ZeichenAtlas* a : {grafik.farbAtlas.get(), grafik.normalAtlas.get(), grafik.reliefAtlas.get()})
        EXPECT_TRUE(a->liste.instanzen.empty());
}

TEST_F(AnimZustandGrafik, SegmentHinUndZurueck)
{
    AnimZustand z;
    z.SetAnim(stand, AnimZustand::SCHLEIFE);
    z.SetAnim(lauf, AnimZustand::SCHLEIFE);
    z.Bewege(TZeit(Z + 77));
    z.SpieleDanach(stand);
    z.geschwindigkeit = -2.0f;

    TSpeicher s;
    z.Speichere(s, grafik);
    const std::vector<uint8_t> b(s.GetDaten(), s.GetDaten() + s.GetGroesse());
    EXPECT_EQ(b, Segment("lauf", 0, 1, 77, "stand", 2));

    const AnimZustand w = Lade(b);
    EXPECT_EQ(w.sequenz, lauf);
    EXPECT_EQ(w.modus, 0u);
    EXPECT_EQ(w.frame, 1u);
    EXPECT_EQ(w.zeit.ticks, 77);
    EXPECT_EQ(w.danach, stand);
    EXPECT_EQ(w.danachModus, 2u);
    // Neither the speed nor the previous sequence is saved.
    EXPECT_EQ(w.geschwindigkeit, 1.0f);
    EXPECT_EQ(w.vorher, nullptr);
    TSpeicher wieder;
    w.Speichere(wieder, grafik);
    EXPECT_EQ(std::vector<uint8_t>(wieder.GetDaten(), wieder.GetDaten() + wieder.GetGroesse()), b);

    // Nothing playing saves empty names and reads back as nothing.
    TSpeicher leer;
    AnimZustand().Speichere(leer, grafik);
    const AnimZustand l = Lade(std::vector<uint8_t>(leer.GetDaten(), leer.GetDaten() + leer.GetGroesse()));
    EXPECT_EQ(l.sequenz, nullptr);
    EXPECT_EQ(l.danach, nullptr);

    // The default sequence has no name: it is saved as nothing at its start.
    AnimZustand standard;
    standard.SetAnim(&grafik.GetStandardSequenz(), AnimZustand::SCHLEIFE);
    standard.Bewege(TZeit(Z / 2));
    standard.SpieleDanach(&grafik.GetStandardSequenz());
    TSpeicher st;
    standard.Speichere(st, grafik);
    EXPECT_EQ(std::vector<uint8_t>(st.GetDaten(), st.GetDaten() + st.GetGroesse()), Segment("", 0, 0, 0, "", 2));
}

TEST_F(AnimZustandGrafik, LadenRuecktUngueltigesZurecht)
{
    struct Fall
    {
        const char* name;
        uint32_t frame;
        int64_t zeit;
        const char* danach;
        const AnimSequenz* sequenz; // expected
        uint32_t frameDanach;
        int64_t zeitDanach;
    };
    const AnimSequenz* standard = &grafik.GetStandardSequenz();
    const Fall faelle[] = {
        {"stand", 7, 5, "", stand, 0, 5}, // frame 7 of 5: the first frame
        {"stand", 5, 5, "", stand, 0, 5},
        {"stand", 4, Z, "", stand, 4, 0}, // a time not below the frame's duration
        {"stand", 4, -1, "", stand, 4, 0},
        {"stand", 4, Z - 1, "", stand, 4, Z - 1},
        {"gibtsnicht", 0, 5, "", standard, 0, 5}, // unknown: the default sequence, one frame of 0.1 s
        {"gibtsnicht", 3, Z, "", standard, 0, 0},
        {"", 3, 5, "", nullptr, 0, 0},
    };
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(::testing::Message() << f.name << " " << f.frame << " " << f.zeit);
        const AnimZustand z = Lade(Segment(f.name, 2, f.frame, f.zeit, f.danach, 0));
        EXPECT_EQ(z.sequenz, f.sequenz);
        EXPECT_EQ(z.frame, f.frameDanach);
        EXPECT_EQ(z.zeit.ticks, f.zeitDanach);
        EXPECT_EQ(z.danach, nullptr);
    }
    EXPECT_EQ(Lade(Segment("lauf", 2, 0, 0, "weg", 1)).danach, standard);
}

TEST_F(AnimZustandGrafik, MutationenLadenGanzOderGarNicht)
{
    const std::vector<uint8_t> gut = Segment("lauf", 0, 2, 5, "stand", 2);
    auto Versuch = [&](const std::vector<uint8_t>& b, size_t n) {
        TSpeicher s;
        s.SchreibeDaten(b.data(), uint32_t(n));
        s.Zurueckspulen();
        AnimZustand z;
        try
        {
            z.Lade(s, grafik);
        }
        catch (const Quarn_Ausnahme&)
        {
        }
        ASSERT_LE(s.GetPosition(), s.GetGroesse());
        if (z.sequenz)
        {
            ASSERT_LT(z.frame, z.sequenz->frames.size());
        }
        ZeichenDurchgang d(1.0f, 0, TVektor(0, 0, 0));
        z.Bewege(TZeit(Z));
        z.Zeichne(grafik, d, TVektor(0, 0, 0), TAlphaFarbe(1, 1, 1, 1), 0, 1, 1);
    };
    FuehreMutationenAus(gut, {0xFFFFFFFFu, 0x80000000u, 0x7FFFFFFFu}, Versuch);
}

TEST(AnimZustandOhneGrafik, LadenWirftSpeichernNicht)
{
    LogMitschnitt log;
    GrafikVerwaltung* alt = gGrafikVerwaltung;
    gGrafikVerwaltung = nullptr;
    AnimZustand z;
    TSpeicher s;
    EXPECT_NO_THROW(z.Speichere(s));
    s.Zurueckspulen();
    EXPECT_THROW(z.Lade(s), Quarn_Ausnahme);
    gGrafikVerwaltung = alt;
}
