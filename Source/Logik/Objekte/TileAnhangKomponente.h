// TileAnhangKomponente.h -- ties its carrier to the tiles under it: gone when they are destroyed.
#pragma once

#include "Objekte/BasisKomponente.h"

namespace Logik
{
// A picture or lamp on a destructible wall: as soon as no layer of the carrier's cell holds a tile that is
// destructible or passable for monsters, the carrier is deleted at the end of the world update.
class TileAnhangKomponente : public BasisKomponente
{
public:
    static constexpr uint32_t Version = 256;

    void Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht) override;
    // 'TANK' holding only 'BKMP', the same with or without state.
    void Lade(TSpeicher& speicher, bool mitZustand) override;
    void Speichere(TSpeicher& speicher, bool mitZustand) override;
};
}
