// Quarn_GrafikListe.h -- sprites of one atlas queued for a single instanced draw.
#pragma once

#include <vector>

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
};

// Inline: it runs once per sprite, and the record is built straight in the list's storage.
inline void Quarn_GrafikListe::AddGrafik(uint32_t id, const TVektor& p, const TAlphaFarbe& f, float breite, float hoehe,
                                         float winkel)
{
    const Quarn_GfxAtlas::Eintrag* e = atlas->GetEintrag(id);
    const float gx = e ? float(e->x) : 0.0f, gy = e ? float(e->y) : 0.0f;
    const float gb = e ? float(e->breite) : 0.0f, gh = e ? float(e->hoehe) : 0.0f;
    // Braces, not emplace_back's parentheses: clang 14 lacks parenthesised aggregate initialisation.
    instanzen.push_back({p.x, p.y, p.z, breite == 0.0f ? gb : breite, hoehe == 0.0f ? gh : hoehe, gx, gy, gb, gh, f.r,
                         f.g, f.b, f.a, winkel, zentriert ? 0.5f : 0.0f});
}
