// Quarn_ZeichenAtlas.h -- a texture atlas that queues its own graphics and draws them in one call.
#pragma once

#include "Grafik/Quarn_GrafikListe.h"
#include "Grafik/Quarn_GrafikZeichner.h"
#include "Grafik/Quarn_TexturAtlas.h"

class Quarn_ZeichenAtlas : public Quarn_TexturAtlas
{
public:
    // n reserves the list and sizes the drawer.
    Quarn_ZeichenAtlas(uint32_t anfangsSeite, unsigned n, uint32_t flags);
    // The same with list reserve and drawer capacity apart.
    Quarn_ZeichenAtlas(uint32_t anfangsSeite, uint32_t flags, unsigned listenReserve, unsigned zeichnerKapazitaet);
    // Takes the graphics and the texture; the new list and drawer are sized like the source's.
    Quarn_ZeichenAtlas(Quarn_ZeichenAtlas&& quelle);

    void ZeichneGrafik(uint32_t id, const TVektor& position, const TAlphaFarbe& farbe, float breite, float hoehe,
                       float winkel)
    {
        liste.AddGrafik(id, position, farbe, breite, hoehe, winkel);
    }
    // Draws what was queued this frame (if anything) and empties the queue.
    void Zeichne();

    // Declared in this order so that the drawer goes first, then the list, then the atlas.
    Quarn_GrafikListe liste;
    Quarn_GrafikZeichner zeichner;
};
