// WegenetzWahlTest.cpp -- the path search's choices: the plain build and the machine's build give the same answer,
// bit for bit, on random inputs full of ties, empty and consumed entries and signed zeros.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <vector>

#include "Kern/Zufall.h"
#include "Welt/Wegenetz.h"
#include "Welt/WegenetzWahl.h"

#if defined(__x86_64__)
namespace
{
using namespace Logik::WegWahl;
using Logik::WegSuche;

constexpr int gRunden = 20000;

uint32_t Bits(float v) { return std::bit_cast<uint32_t>(v); }

// Priorities as the open list holds them: few distinct values, so that ties are common, the marks of empty and
// consumed entries, the edge of what can be taken, and +0. (A priority is a sum of absolute values, never -0.)
float Prioritaet()
{
    static const float werte[] = {0.0f,   0.5f, 1.0f,       1.0f,
                                  2.5f,   7.0f, 123.25f,    std::nextafter(Grenze, 0.0f),
                                  Grenze, Leer, Verbraucht, Verbraucht};
    if (Zufall() % 4 == 0)
        return float(Zufall()) / 64.0f;
    return werte[Zufall() % std::size(werte)];
}

TEST(WegenetzWahl, BedingteWahlGleich)
{
    SetzeZufallsZustand(48);
    for (int i = 0; i < gRunden; ++i)
    {
        const bool b = Zufall() % 2 == 0;
        const uint32_t ja = Zufall() << 17 ^ Zufall(), nein = Zufall() << 17 ^ Zufall();
        ASSERT_EQ(Waehle(Sse{}, b, ja, nein), Waehle(Schlicht{}, b, ja, nein));
        ASSERT_EQ(Waehle(Schlicht{}, b, ja, nein), b ? ja : nein);
        const size_t gross = size_t(ja) << 32 | nein;
        ASSERT_EQ(Waehle(Sse{}, b, gross, size_t(nein)), Waehle(Schlicht{}, b, gross, size_t(nein)));
    }
}

// The open list's tail with a random length before the window; ende is where the window ends.
struct Liste
{
    std::vector<float> prio;
    size_t ende;
};

Liste ZufallsListe(bool mitNull)
{
    Liste l;
    l.ende = Fenster + 1 + Zufall() % 12;
    l.prio.resize(l.ende);
    // As in the search: a run of empty entries in front, and sometimes nothing but consumed ones after it.
    const size_t leer = Zufall() % 3 == 0 ? Zufall() % l.ende : 0;
    const bool verbraucht = Zufall() % 8 == 0;
    for (size_t i = 0; i < l.ende; ++i)
        l.prio[i] = i < leer ? Leer : verbraucht ? Verbraucht : Prioritaet();
    // The choice of the window only orders values: -0 must tie with +0 there.
    if (mitNull)
        for (float& p : l.prio)
            if (p == 0.0f && Zufall() % 2 == 0)
                p = -0.0f;
    return l;
}

TEST(WegenetzWahl, FensterWahlGleich)
{
    SetzeZufallsZustand(4801);
    int keine = 0, gleiche = 0;
    for (int i = 0; i < gRunden; ++i)
    {
        const Liste l = ZufallsListe(i % 2 == 0);
        const size_t sse = WaehleOffen(Sse{}, l.prio.data(), l.ende);
        ASSERT_EQ(sse, WaehleOffen(Schlicht{}, l.prio.data(), l.ende)) << "round " << i;
        // Both against the rule itself: the first of the smallest below Grenze in the window.
        size_t erwartet = l.ende;
        for (size_t k = l.ende - Fenster; k < l.ende; ++k)
            if (l.prio[k] < Grenze && (erwartet == l.ende || l.prio[k] < l.prio[erwartet]))
                erwartet = k;
        ASSERT_EQ(sse, erwartet) << "round " << i;
        keine += sse == l.ende;
        for (size_t k = sse + 1; k < l.ende && sse != l.ende; ++k)
            gleiche += l.prio[k] == l.prio[sse];
    }
    // The inputs did reach the cases that matter: windows with nothing to take, and chosen entries with equals
    // after them.
    EXPECT_GT(keine, gRunden / 50);
    EXPECT_GT(gleiche, gRunden / 10);
}

TEST(WegenetzWahl, VorwahlGleich)
{
    SetzeZufallsZustand(4802);
    int nehmbar = 0;
    for (int i = 0; i < gRunden; ++i)
    {
        const Liste l = ZufallsListe(false);
        const size_t genommen = l.ende - Fenster + Zufall() % Fenster;
        Vorwahl sse{}, schlicht{};
        BereiteVor(Sse{}, sse, l.prio.data(), l.ende, genommen);
        BereiteVor(Schlicht{}, schlicht, l.prio.data(), l.ende, genommen);
        for (size_t k = 0; k < 6; ++k)
        {
            ASSERT_EQ(sse.wert[k], schlicht.wert[k]) << "round " << i << ", " << k;
            ASSERT_EQ(sse.lage[k], schlicht.lage[k]) << "round " << i << ", " << k;
        }
        // Against the rule: [1 + k] is the first smallest of the newest Fenster - k, the taken one left out; [0]
        // the same over the entry before the window and the rest of it. Where the smallest is never taken, only its
        // value counts (the taken entry, marked consumed, may tie with consumed ones).
        auto Erwartet = [&](size_t von) {
            size_t wahl = von == genommen ? von + 1 : von;
            for (size_t j = wahl; j < l.ende; ++j)
                if (j != genommen && l.prio[j] < l.prio[wahl])
                    wahl = j;
            return wahl;
        };
        for (size_t k = 0; k <= 5; ++k)
        {
            const size_t wahl = Erwartet(k == 0 ? l.ende - Fenster - 1 : l.ende - Fenster + k - 1);
            ASSERT_EQ(sse.wert[k], Bits(l.prio[wahl])) << "round " << i << ", " << k;
            if (l.prio[wahl] < Grenze)
            {
                ASSERT_EQ(sse.lage[k], wahl) << "round " << i << ", " << k;
                ++nehmbar;
            }
        }
    }
    EXPECT_GT(nehmbar, 3 * gRunden);
}

// A link's window from small whole numbers, as the grid makes them (cells), often narrower than the mover.
WegSuche::Kante ZufallsKante()
{
    WegSuche::Kante e{};
    for (int a = 0; a < 2; ++a)
    {
        e.unten[a] = float(Zufall() % 40);
        e.oben[a] = e.unten[a] + float(Zufall() % 4);
    }
    return e;
}

// A coordinate near the window: on its ends, between them, beyond them, and signed zeros.
float Koordinate(const WegSuche::Kante& e, int a, float r)
{
    switch (Zufall() % 6)
    {
    case 0: return e.unten[a] + r;
    case 1: return e.oben[a] - r;
    case 2: return Zufall() % 2 ? 0.0f : -0.0f;
    default: return float(Zufall()) / 512.0f - 4.0f;
    }
}

TEST(WegenetzWahl, EintrittGleich)
{
    SetzeZufallsZustand(4803);
    const float radien[] = {0.0f, 0.5f, 0.6f, 1.0f, 1.2f};
    int leer = 0, nullen = 0;
    for (int i = 0; i < gRunden; ++i)
    {
        const WegSuche::Kante e = ZufallsKante();
        const float r = Zufall() % 3 ? radien[Zufall() % std::size(radien)] : float(Zufall()) / 16384.0f;
        // A window left empty once the radius is taken off, and an entry point with a signed zero.
        if (e.unten[0] + r > e.oben[0] - r)
            ++leer;
        const float kx = Koordinate(e, 0, r), ky = Koordinate(e, 1, r), gx = Koordinate(e, 0, r),
                    gy = Koordinate(e, 1, r), kosten = float(Zufall()) / 100.0f;
        nullen += kx == 0.0f || ky == 0.0f;
        const Eintritt sse = Betrete(e, Ebene(Sse{}, kx, ky, gx, gy, r), kosten);
        const Eintritt schlicht = Betrete(e, Ebene(Schlicht{}, kx, ky, gx, gy, r), kosten);
        ASSERT_EQ(Bits(sse.x), Bits(schlicht.x)) << "round " << i;
        ASSERT_EQ(Bits(sse.y), Bits(schlicht.y)) << "round " << i;
        ASSERT_EQ(Bits(sse.kosten), Bits(schlicht.kosten)) << "round " << i;
        ASSERT_EQ(Bits(sse.zumZiel), Bits(schlicht.zumZiel)) << "round " << i;
    }
    EXPECT_GT(leer, gRunden / 10);
    EXPECT_GT(nullen, gRunden / 10);
}
}
#endif
