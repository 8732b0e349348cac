// Quarn_GrafikListe.cpp -- queueing sprites: one append per sprite.
#include "Quarn_GrafikListe.h"

#include "Quarn_TexturAtlas.h"

// Turns each request into one instance record, taking the source rectangle from the atlas entry.
// Width and height fall back separately: a 32 x 16 graphic queued with breite 64 and hoehe 0
// becomes 64 x 16.
void Quarn_GrafikListe::AddGrafik(uint32_t id, const TVektor& p, const TAlphaFarbe& f, float breite, float hoehe,
                                  float winkel)
{
    const Quarn_GfxAtlas::Eintrag* e = atlas->GetEintrag(id);
    const float gx = e ? float(e->x) : 0.0f, gy = e ? float(e->y) : 0.0f;
    const float gb = e ? float(e->breite) : 0.0f, gh = e ? float(e->hoehe) : 0.0f;
    instanzen.push_back({p.x, p.y, p.z, breite == 0.0f ? gb : breite, hoehe == 0.0f ? gh : hoehe, gx, gy, gb, gh,
                         f.r, f.g, f.b, f.a, winkel, zentriert ? 0.5f : 0.0f});
}
