// TileAnhangKomponente.cpp -- the tile attachment component: the cell test and its record.
#include "Objekte/TileAnhangKomponente.h"

#include "Inhalte/TileVerwaltung.h"
#include "Objekte/BasisObjekt.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"
#include "Welt/Welt.h"

namespace Logik
{
namespace
{
// Checks on each update whether the cell under the carrier still holds a supporting tile, and has
// the world remove the carrier when none is left. The component keeps no data of its own, so its
// record only wraps that of the base class.
constexpr uint32_t TANK = SegmentKennung("TANK");
}

void TileAnhangKomponente::Bewege(const TZeit&, const ZeichenDurchgang&)
{
    Welt* welt = traeger ? traeger->GetWelt() : nullptr;
    if (!welt)
        return;
    const TVektor& p = traeger->GetPosition();
    const Karte& karte = welt->karte;
    // Outside the map (NaN included) the carrier is never removed.
    if (!karte.IstInnen(p.x, p.y))
        return;
    // The cast cuts off the fraction: position (3.7, 5.2) lies in cell (3, 5).
    const Zelle& zelle = karte.GetZelle(uint32_t(p.x), uint32_t(p.y));
    // One supporting layer is enough. A tile without data supports nothing.
    for (uint32_t tile : zelle.tile)
    {
        const TileDaten* daten = gTileVerwaltung ? gTileVerwaltung->GetTile(tile) : nullptr;
        if (daten && (daten->flags & (zerstoerbar | durchMonster)))
            return;
    }
    // Removal is deferred because this update is still working with the carrier.
    welt->VernichteObjektSpaeter(traeger);
}

void TileAnhangKomponente::Speichere(TSpeicher& speicher, bool mitZustand)
{
    TSegmentSchreiber schreiber(speicher, TANK, Version);
    BasisKomponente::Speichere(speicher, mitZustand);
    schreiber.Ende();
}

// The base part must be read between opening and closing the segment, just as Speichere nests it.
void TileAnhangKomponente::Lade(TSpeicher& speicher, bool mitZustand)
{
    TSegmentLeser leser(speicher, TANK, Version);
    BasisKomponente::Lade(speicher, mitZustand);
    leser.Ende();
}
}
