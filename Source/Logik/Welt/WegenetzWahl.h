// WegenetzWahl.h -- the path search's choices, each in two builds: plain C++ (Schlicht) and the x86-64 one with
// vector minimums and conditional moves (Sse). The search takes the machine's (Schnell); the tests run both and
// compare them, so the plain ones are checked on this platform too.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#if defined(__x86_64__)
#include <emmintrin.h>
#endif

#include "Welt/Wegenetz.h"

namespace Logik::WegWahl
{
struct Schlicht
{
};
#if defined(__x86_64__)
struct Sse
{
};
using Schnell = Sse;
#else
using Schnell = Schlicht;
#endif

// The open list keeps this many entries in its window, the newest ones.
constexpr size_t Fenster = 20;
// Fills the open list's front: never taken (not below 1e10) and never dropped as consumed (not above 1e20).
constexpr float Leer = 1e20f;
// Marks a taken entry: consumed, dropped once it is the newest.
constexpr float Verbraucht = 1e21f;
// Entries of this priority and more are never taken.
constexpr float Grenze = 1e10f;
// The bits of Grenze, and of a priority that is never taken. Priorities are sums of absolute values, never negative
// and never -0, so their bits order them as the floats do.
constexpr uint32_t Nimmt = 0x501502F9u, Nie = 0x7F000000u;
static_assert(std::bit_cast<uint32_t>(Grenze) == Nimmt && std::bit_cast<float>(Nie) > Verbraucht);

// b ? ja : nein. The Sse build has no branch: which it is follows no pattern the processor could guess, and the
// compiler would turn a plain select back into a branch.
template <class T> T Waehle(Schlicht, bool b, T ja, T nein) { return nein ^ ((ja ^ nein) & (T(0) - T(b))); }

// The entry to take among the newest Fenster of the open priorities that end at ende (at least Fenster are readable
// before it): the first one of the smallest value below Grenze; ende when there is none.
inline size_t WaehleOffen(Schlicht, const float* prio, size_t ende)
{
    const float* p = prio + ende - Fenster;
    float kleinste = Grenze;
    size_t wahl = ende;
    for (size_t i = 0; i < Fenster; ++i)
        if (p[i] < kleinste)
        {
            kleinste = p[i];
            wahl = ende - Fenster + i;
        }
    return wahl;
}

// The choice of the next step made ready while the present step follows its links: for each number k of entries
// it may open (up to four), the first smallest entry among the window's newest Fenster - k, the one just taken left
// out. Those are the entries that stay in the window when k new ones are opened and none are dropped.
struct Vorwahl
{
    // [0]: the taken entry was the newest, opened nothing and was dropped, and the entry before the window came in.
    // [1 + k]: k entries were opened.
    uint32_t wert[6]; // a priority's bits
    uint32_t lage[6];
};

// Verbraucht in the middle, 0 elsewhere: read from Fenster - 1 - i, it makes lane i of a window never the smallest.
constexpr std::array<float, 2 * Fenster - 1> Ausschluss = [] {
    std::array<float, 2 * Fenster - 1> a{};
    a[Fenster - 1] = Verbraucht;
    return a;
}();

// The window's entries from the fifth on reduced to their first smallest; the front four follow in BereiteVor.
struct Hinten
{
    float vorne[4];
    float wert;
    uint32_t lage; // in the window
};

// The window with the taken entry left out: aus is Verbraucht in its lane, 0 elsewhere.
inline Hinten FindeHinten(Schlicht, const float* p, const float* aus)
{
    Hinten h;
    for (size_t i = 0; i < 4; ++i)
        h.vorne[i] = std::max(p[i], aus[i]);
    h.wert = std::max(p[4], aus[4]);
    h.lage = 4;
    for (uint32_t i = 5; i < Fenster; ++i)
        if (std::max(p[i], aus[i]) < h.wert)
        {
            h.wert = std::max(p[i], aus[i]);
            h.lage = i;
        }
    return h;
}

template <class Art> void BereiteVor(Art art, Vorwahl& vor, const float* prio, size_t ende, size_t genommen)
{
    const size_t basis = ende - Fenster;
    const float* p = prio + basis;
    const Hinten h = FindeHinten(art, p, Ausschluss.data() + (Fenster - 1) - (genommen - basis));
    float w = h.wert;
    uint32_t l = h.lage;
    vor.wert[5] = std::bit_cast<uint32_t>(w);
    vor.lage[5] = uint32_t(basis) + l;
#pragma GCC unroll 4
    for (int i = 3; i >= 0; --i)
    {
        // The earlier of two equal entries wins.
        l = Waehle(art, h.vorne[i] <= w, uint32_t(i), l);
        w = std::min(h.vorne[i], w);
        vor.wert[1 + i] = std::bit_cast<uint32_t>(w);
        vor.lage[1 + i] = uint32_t(basis) + l;
    }
    const float davor = p[-1];
    vor.lage[0] = Waehle(art, davor <= w, uint32_t(basis - 1), uint32_t(basis) + l);
    vor.wert[0] = std::bit_cast<uint32_t>(std::min(davor, w));
}

// Where a link is entered from the point (kx, ky): the point clamped into the link's window shrunk by the radius
// (an empty window takes its low end), the cost of getting there from kosten, and the distance from there to the
// goal; all in the order of the plain float sums, so that every bit comes out alike.
struct Eintritt
{
    float x, y, kosten, zumZiel;
};

// What Betrete needs of the node being expanded and of the goal.
struct EbeneSchlicht
{
    float kx, ky, gx, gy, r;
};

inline EbeneSchlicht Ebene(Schlicht, float kx, float ky, float gx, float gy, float r) { return {kx, ky, gx, gy, r}; }

inline Eintritt Betrete(const WegSuche::Kante& e, const EbeneSchlicht& ebene, float kosten)
{
    const float x = std::max(e.unten[0] + ebene.r, std::min(e.oben[0] - ebene.r, ebene.kx));
    const float y = std::max(e.unten[1] + ebene.r, std::min(e.oben[1] - ebene.r, ebene.ky));
    return {x, y, kosten + std::fabs(ebene.kx - x) + std::fabs(ebene.ky - y),
            std::fabs(y - ebene.gy) + std::fabs(x - ebene.gx)};
}

#if defined(__x86_64__)
template <class T> T Waehle(Sse, bool b, T ja, T nein)
{
    static_assert(sizeof(T) >= 4, "a conditional move takes 32 or 64 bits");
    asm("test %2, %2\n\tcmovne %1, %0" : "+r"(nein) : "r"(ja), "q"(b) : "cc");
    return nein;
}

// The smallest value of the lanes of v in every lane, and the lanes holding it as bits: lane j of v[i] at bit 4i + j.
struct Kleinste
{
    __m128 wert;
    uint32_t gleich;
};

template <size_t N> Kleinste FindeKleinste(const __m128 (&v)[N])
{
    static_assert(N == 4 || N == 5);
    __m128 m = _mm_min_ps(_mm_min_ps(v[0], v[1]), _mm_min_ps(v[2], v[3]));
    if constexpr (N == 5)
        m = _mm_min_ps(m, v[4]);
    m = _mm_min_ps(m, _mm_shuffle_ps(m, m, _MM_SHUFFLE(2, 3, 0, 1)));
    m = _mm_min_ps(m, _mm_shuffle_ps(m, m, _MM_SHUFFLE(1, 0, 3, 2)));
    uint32_t gleich = 0;
#pragma GCC unroll 5
    for (size_t i = 0; i < N; ++i)
        gleich |= uint32_t(_mm_movemask_ps(_mm_cmpeq_ps(v[i], m))) << (4 * i);
    return {m, gleich};
}

inline size_t WaehleOffen(Sse, const float* prio, size_t ende)
{
    const float* p = prio + ende - Fenster;
    const __m128 v[5] = {_mm_loadu_ps(p), _mm_loadu_ps(p + 4), _mm_loadu_ps(p + 8), _mm_loadu_ps(p + 12),
                         _mm_loadu_ps(p + 16)};
    const Kleinste k = FindeKleinste(v);
    if (!(_mm_cvtss_f32(k.wert) < Grenze))
        return ende;
    // The lowest set bit is the first entry of the smallest value.
    return ende - Fenster + size_t(__builtin_ctz(k.gleich));
}

inline Hinten FindeHinten(Sse, const float* p, const float* aus)
{
    const __m128 hinten[4] = {_mm_max_ps(_mm_loadu_ps(p + 4), _mm_loadu_ps(aus + 4)),
                              _mm_max_ps(_mm_loadu_ps(p + 8), _mm_loadu_ps(aus + 8)),
                              _mm_max_ps(_mm_loadu_ps(p + 12), _mm_loadu_ps(aus + 12)),
                              _mm_max_ps(_mm_loadu_ps(p + 16), _mm_loadu_ps(aus + 16))};
    const Kleinste k = FindeKleinste(hinten);
    Hinten h;
    _mm_storeu_ps(h.vorne, _mm_max_ps(_mm_loadu_ps(p), _mm_loadu_ps(aus)));
    h.wert = _mm_cvtss_f32(k.wert);
    h.lage = 4 + uint32_t(__builtin_ctz(k.gleich));
    return h;
}

// x and y side by side. The operands stand as in std::max (low, std::min (high, point)), so that equal values and
// signed zeros come out as there.
struct EbeneSse
{
    __m128 k, ziel, r;
};

inline EbeneSse Ebene(Sse, float kx, float ky, float gx, float gy, float r)
{
    return {_mm_setr_ps(kx, ky, 0.0f, 0.0f), _mm_setr_ps(gx, gy, 0.0f, 0.0f), _mm_set1_ps(r)};
}

// Two floats that lie side by side into the low lanes, the others 0; copied, not read through another type.
inline __m128 LadePaar(const float* paar)
{
    double d;
    std::memcpy(&d, paar, sizeof d);
    return _mm_castpd_ps(_mm_load_sd(&d));
}

inline Eintritt Betrete(const WegSuche::Kante& e, const EbeneSse& ebene, float kosten)
{
    const __m128 vorzeichen = _mm_set1_ps(-0.0f);
    const __m128 unten = _mm_add_ps(LadePaar(e.unten), ebene.r);
    const __m128 oben = _mm_sub_ps(LadePaar(e.oben), ebene.r);
    const __m128 p = _mm_max_ps(_mm_min_ps(ebene.k, oben), unten);
    const __m128 hin = _mm_andnot_ps(vorzeichen, _mm_sub_ps(ebene.k, p));
    const __m128 weiter = _mm_andnot_ps(vorzeichen, _mm_sub_ps(p, ebene.ziel));
    const auto y = [](__m128 v) { return _mm_cvtss_f32(_mm_shuffle_ps(v, v, 1)); };
    return {_mm_cvtss_f32(p), y(p), kosten + _mm_cvtss_f32(hin) + y(hin), y(weiter) + _mm_cvtss_f32(weiter)};
}
#endif
}
