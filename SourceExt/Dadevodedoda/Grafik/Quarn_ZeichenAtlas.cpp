// Quarn_ZeichenAtlas.cpp -- queue during the frame, flush once.
#include "Grafik/Quarn_ZeichenAtlas.h"

// Queues graphics of its own atlas in liste and draws them together through zeichner. Zeichne
// prepares the drawer with the list, draws it and then empties the queue for the next frame.
Quarn_ZeichenAtlas::Quarn_ZeichenAtlas(uint32_t anfangsSeite, unsigned n, uint32_t flags)
    : Quarn_TexturAtlas(anfangsSeite, flags), liste(this, n), zeichner(n)
{
}

Quarn_ZeichenAtlas::Quarn_ZeichenAtlas(uint32_t anfangsSeite, uint32_t flags, unsigned listenReserve,
                                       unsigned zeichnerKapazitaet)
    : Quarn_TexturAtlas(anfangsSeite, flags), liste(this, listenReserve), zeichner(zeichnerKapazitaet)
{
}

// List and drawer are built anew because the list is tied to its atlas through this; only its
// centring setting is carried over.
Quarn_ZeichenAtlas::Quarn_ZeichenAtlas(Quarn_ZeichenAtlas&& quelle)
    : Quarn_TexturAtlas(0, quelle.flags), liste(this, quelle.liste.instanzen.size()),
      zeichner(quelle.zeichner.GetKapazitaet())
{
    UebernimmVon(quelle);
    liste.zentriert = quelle.liste.zentriert;
}

void Quarn_ZeichenAtlas::Zeichne()
{
    if (!liste.instanzen.empty())
    {
        zeichner.Vorbereiten(liste);
        zeichner.ZeichneListe(liste);
    }
    liste.instanzen.clear();
}
