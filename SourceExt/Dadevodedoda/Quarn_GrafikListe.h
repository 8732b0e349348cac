// Quarn_GrafikListe.h -- sprites of one atlas queued for a single instanced draw.
#pragma once

#include <vector>

#include "Quarn_GrafikInstanz.h"
#include "TAlphaFarbe.h"
#include "TVektor.h"

class Quarn_TexturAtlas;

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
