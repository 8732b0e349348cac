// Quarn_GrafikListe.h -- sprites of one atlas queued for a single instanced draw.
#pragma once

#include <cstddef>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "Grafik/Quarn_GrafikInstanz.h"
#include "Grafik/Quarn_TexturAtlas.h"
#include "Kern/TAlphaFarbe.h"
#include "Kern/TVektor.h"

class Quarn_GrafikListe
{
public:
    explicit Quarn_GrafikListe(Quarn_TexturAtlas* atlas, size_t n = 0) : atlas(atlas) { instanzen.reserve(n); }

    // Queues graphic id at the position. A size of exactly 0 takes the graphic's own size; an id without
    // graphic queues an empty sprite.
    void AddGrafik(uint32_t id, const TVektor& position, const TAlphaFarbe& farbe, float breite, float hoehe,
                   float winkel);

    Quarn_TexturAtlas* atlas; // not owned
    std::vector<Quarn_GrafikInstanz> instanzen;
    // Decides each sprite's pivot as it is queued: its centre when set, else its top-left corner.
    bool zentriert = false;

private:
    // Doubles the storage; out of the per-sprite path.
    [[gnu::noinline, gnu::cold]] void Wachse() { instanzen.reserve(instanzen.empty() ? 64 : 2 * instanzen.size()); }

    // What one record is made of. emplace_back converts it in the list's own storage (the record is returned
    // by value into the new slot), so each record is written once, in a few wide stores, instead of being
    // zeroed first or copied from a temporary.
    struct Bau
    {
        const Quarn_GfxAtlas::Eintrag& e;
        // By value: taken by reference, a caller's temporaries would go through memory first.
        TVektor p;
        TAlphaFarbe f;
        float breite, hoehe, winkel, drehpunkt;

        operator Quarn_GrafikInstanz() const;
    };
};

// The rectangle is read as four 32-bit integers at once.
static_assert(offsetof(Quarn_GfxAtlas::Eintrag, x) == 0 && offsetof(Quarn_GfxAtlas::Eintrag, y) == 4 &&
              offsetof(Quarn_GfxAtlas::Eintrag, breite) == 8 && offsetof(Quarn_GfxAtlas::Eintrag, hoehe) == 12);

// Inline, like AddGrafik: both run once per sprite.
inline Quarn_GrafikListe::Bau::operator Quarn_GrafikInstanz() const
{
#if defined(__SSE2__)
    Quarn_GrafikInstanz i;
    // Atlas rectangles stay below MaxSeite, so the signed conversion is exact.
    const __m128 quelle = _mm_cvtepi32_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(&e.x)));
    const float gb = _mm_cvtss_f32(_mm_movehl_ps(quelle, quelle));
    const float gh = _mm_cvtss_f32(_mm_shuffle_ps(quelle, quelle, 3));
    // The fourth lane is overwritten by the size right after.
    _mm_storeu_ps(&i.zielX, _mm_setr_ps(p.x, p.y, p.z, 0.0f));
    i.breite = breite == 0.0f ? gb : breite;
    i.hoehe = hoehe == 0.0f ? gh : hoehe;
    _mm_storeu_ps(&i.quelleX, quelle);
    _mm_storeu_ps(&i.r, _mm_setr_ps(f.r, f.g, f.b, f.a));
    _mm_storel_pi(reinterpret_cast<__m64*>(&i.winkel), _mm_unpacklo_ps(_mm_set_ss(winkel), _mm_set_ss(drehpunkt)));
    return i;
#else
    const float gb = float(e.breite), gh = float(e.hoehe);
    const float b = breite == 0.0f ? gb : breite, h = hoehe == 0.0f ? gh : hoehe;
    return {p.x, p.y, p.z, b, h, float(e.x), float(e.y), gb, gh, f.r, f.g, f.b, f.a, winkel, drehpunkt};
#endif
}

inline void Quarn_GrafikListe::AddGrafik(uint32_t id, const TVektor& p, const TAlphaFarbe& f, float breite, float hoehe,
                                         float winkel)
{
    // An id without graphic reads this empty rectangle rather than branching on every field.
    static constexpr Quarn_GfxAtlas::Eintrag leer{};
    const Quarn_GfxAtlas::Eintrag* e = atlas->GetEintrag(id);
    if (instanzen.size() == instanzen.capacity())
        Wachse();
    // emplace_back's own growth would need the builder in memory on every call; there is room now.
    if (instanzen.size() == instanzen.capacity())
        __builtin_unreachable();
    instanzen.emplace_back(Bau{e ? *e : leer, p, f, breite, hoehe, winkel, zentriert ? 0.5f : 0.0f});
}
