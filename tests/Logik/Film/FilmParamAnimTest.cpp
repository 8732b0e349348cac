// FilmParamAnimTest.cpp -- parameter animations of floats, vectors and colours over time, along their curves, and
// their segment 'FANO'.
#include <gtest/gtest.h>

#include <cstring>

#include "Film/FilmModul.h"
#include "Film/FilmParamAnim.h"
#include "Kern/Quarn_Zeit.h"
#include "Speicher/TEigenschaften.h"
#include "Speicher/TSpeicher.h"

using namespace Logik;

namespace
{
// Checks parameter animations by moving time by hand and reading back the variable they write. The
// first two tests call the animation's own update with an explicit time, so no module or clock
// takes part; the third lets a module drive queued animations from a clock the test advances. The
// last sends one animation through a memory buffer and back. Times are given in seconds and turned
// into whole ticks here, any fraction of a tick being cut off.
TZeit S(double sekunden) { return TZeit(int64_t(sekunden * gZeitFrequenzD)); }

// Start at 10 s on the module clock; t is the time since then, NAN where the variable must stay untouched.
TEST(FilmParamAnim, FloatUeberDieZeit)
{
    struct Fall
    {
        AnimKurveTyp kurve;
        double dauer, t;
        float wert;
    };
    // Lies outside the 2 to 6 the animation runs between, so finding it afterwards shows that
    // nothing was written.
    const float unberuehrt = -123.0f;
    // Linear at 0.25 of the way gives 2 + 0.25 * 4 = 3, its inverse 6 - 0.25 * 4 = 5. A duration
    // of zero gives the end value from the start time on, and so does the curve number 17 already
    // at 0.1.
    const Fall faelle[] = {
        {Kurve_Linear, 1.0, -0.5, unberuehrt},  {Kurve_Linear, 1.0, 0.0, 2.0f},
        {Kurve_Linear, 1.0, 0.25, 3.0f},        {Kurve_Linear, 1.0, 1.0, 6.0f},
        {Kurve_Linear, 1.0, 5.0, 6.0f},         {Kurve_Linear, 0.0, -0.01, unberuehrt},
        {Kurve_Linear, 0.0, 0.0, 6.0f},         {Kurve_Linear, 0.0, 3.0, 6.0f},
        {Kurve_Konstant, 1.0, 0.5, 2.0f},       {Kurve_Konstant, 1.0, 1.0, 6.0f},
        {Kurve_InversKonstant, 1.0, 0.5, 6.0f}, {Kurve_InversKonstant, 1.0, 1.0, 2.0f},
        {Kurve_InversLinear, 1.0, 0.25, 5.0f},  {AnimKurveTyp(17), 1.0, 0.1, 6.0f},
    };
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(testing::Message() << int(f.kurve) << " " << f.dauer << " " << f.t);
        TEigenschaften v;
        v.Set<float>("a.wert", unberuehrt);
        const FilmParamAnim<float> anim("a.wert", f.kurve, 2.0f, 6.0f, S(10), S(f.dauer));
        anim.Bewege(S(10 + f.t), v);
        EXPECT_FLOAT_EQ(v.Get<float>("a.wert", 0.0f), f.wert);
    }
}

TEST(FilmParamAnim, VektorUndFarbeKomponentenweise)
{
    TEigenschaften v;
    const FilmParamAnim<TVektor> vektor("b.pos", Kurve_Linear, TVektor(1, 2, 3), TVektor(3, 2, -1), S(0), S(2));
    // Runs a quarter as long as the vector, so from 0.5 s on the colour must hold its end while
    // the vector still moves.
    const FilmParamAnim<TAlphaFarbe> farbe("b.farbe", Kurve_Linear, TAlphaFarbe(1, 1, 1, 0), TAlphaFarbe(1, 1, 1, 1),
                                           S(0), S(0.5));
    struct Fall
    {
        double t;
        TVektor pos;
        float alpha;
    };
    // At 0.25 s the vector is an eighth through: x = 1 + 0.125 * 2 = 1.25 and z = 3 - 0.125 * 4 =
    // 2.5, while alpha is already halfway.
    for (const Fall& f : {Fall{0.0, {1, 2, 3}, 0.0f}, Fall{0.25, {1.25f, 2, 2.5f}, 0.5f}, Fall{1.0, {2, 2, 1}, 1.0f},
                          Fall{3.0, {3, 2, -1}, 1.0f}})
    {
        SCOPED_TRACE(f.t);
        vektor.Bewege(S(f.t), v);
        farbe.Bewege(S(f.t), v);
        EXPECT_FLOAT_EQ(v.Get<float>("b.pos.x", 0), f.pos.x);
        EXPECT_FLOAT_EQ(v.Get<float>("b.pos.y", 0), f.pos.y);
        EXPECT_FLOAT_EQ(v.Get<float>("b.pos.z", 0), f.pos.z);
        // The fallback of -1 tells a missing component from an alpha of 0.
        EXPECT_FLOAT_EQ(v.Get<float>("b.farbe.a", -1), f.alpha);
        EXPECT_FLOAT_EQ(v.Get<float>("b.farbe.r", -1), 1.0f);
    }
    EXPECT_STREQ(vektor.GetTypName(), "TVektor");
    EXPECT_STREQ(farbe.GetTypName(), "TAlphaFarbe");
    EXPECT_EQ(vektor.GetZiel().z, -1.0f);
}

TEST(FilmParamAnim, ModulWendetDasEndeNochEinmalAnUndVerwirftEsDann)
{
    Quarn_Zeit uhr;
    FilmModul modul(uhr);
    const TZeit start = uhr.jetzt;
    modul.AddAnim(std::make_unique<FilmParamAnim<float>>("x", Kurve_Linear, 0.0f, 1.0f, start, S(1)));
    // Queued behind: changes nothing until the first has ended.
    modul.AddAnim(std::make_unique<FilmParamAnim<float>>("x", Kurve_Linear, 5.0f, 7.0f, start + S(1), S(1)));
    // Nothing follows on this variable, so its end value stays readable after the animation is
    // dropped.
    modul.AddAnim(std::make_unique<FilmParamAnim<float>>("y", Kurve_Linear, 0.0f, 1.0f, start, S(1)));
    EXPECT_EQ(modul.FindeNeuesteAnim("x"), modul.GetAnims()[1].get());
    EXPECT_EQ(modul.FindeNeuesteAnim("z"), nullptr);
    uhr.Weiter(S(0.5));
    modul.Bewege(false);
    EXPECT_FLOAT_EQ(modul.GetVariablen().Get<float>("x", 0), 0.5f);
    // Now at 1.25 s, past the first end: the second is a quarter through, 5 + 0.25 * 2 = 5.5.
    uhr.Weiter(S(0.75));
    modul.Bewege(false);
    // The first is over: written at its end, dropped; the second has begun.
    EXPECT_FLOAT_EQ(modul.GetVariablen().Get<float>("x", 0), 5.5f);
    EXPECT_FLOAT_EQ(modul.GetVariablen().Get<float>("y", 0), 1.0f);
    ASSERT_EQ(modul.GetAnims().size(), 1u);
    modul.LoescheAnims("x");
    EXPECT_TRUE(modul.GetAnims().empty());
}

TEST(FilmParamAnim, SegmentHinUndZurueck)
{
    const FilmParamAnim<TAlphaFarbe> vorher("u.farbe", Kurve_Wellig, TAlphaFarbe(0.1f, 0.2f, 0.3f, 0.4f),
                                            TAlphaFarbe(1, 1, 1, 1), S(3), S(0.5));
    TSpeicher eins;
    vorher.Speichere(eins);
    eins.Zurueckspulen();
    FilmParamAnim<TAlphaFarbe> nachher;
    nachher.Lade(eins);
    EXPECT_EQ(eins.GetPosition(), eins.GetGroesse());
    EXPECT_EQ(nachher.name, "u.farbe");
    EXPECT_EQ(nachher.kurve, Kurve_Wellig);
    EXPECT_EQ(nachher.start.ticks, S(3).ticks);
    EXPECT_EQ(nachher.dauer.ticks, S(0.5).ticks);
    EXPECT_FLOAT_EQ(nachher.startWert.b, 0.3f);
    EXPECT_FLOAT_EQ(nachher.GetZiel().a, 1.0f);
    TSpeicher zwei;
    nachher.Speichere(zwei);
    // Must hold before the bytes are compared, since the comparison reads the first buffer's
    // length from both.
    ASSERT_EQ(zwei.GetGroesse(), eins.GetGroesse());
    EXPECT_EQ(std::memcmp(zwei.GetDaten(), eins.GetDaten(), eins.GetGroesse()), 0);
}
}
