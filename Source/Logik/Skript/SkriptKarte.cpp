// SkriptKarte.cpp -- scripts read and change teams, the world clock, the tile map and the path grid.
#include "Skript/SkriptHelfer.h"
#include "Skript/SkriptKartenBereich.h"
#include "Skript/SkriptNatives.h"
#include "Welt/Welt.h"

using namespace AngelScript;

namespace Logik
{
namespace
{
using namespace SkriptNatives;

// Teams outside 0..31 are ignored by the world.
bool IstVerfeindet(uint32_t team, uint32_t anderesTeam)
{
    Welt* welt = AktWelt();
    return welt && welt->IstVerfeindet(team, anderesTeam);
}

// The result carries no meaning of its own; it repeats the request.
bool SetVerfeindet(uint32_t team, uint32_t anderesTeam, bool ja)
{
    if (Welt* welt = AktWelt())
        welt->SetVerfeindet(team, anderesTeam, ja);
    return ja;
}

// Reads the current world's own clock in seconds, so a script asking without a world gets 0 rather
// than a running time.
float GetZeit()
{
    Welt* welt = AktWelt();
    return welt ? welt->zeit.jetzt.Sekunden() : 0.0f;
}

// Length of the world's last step in seconds, for scaling movement per step.
float GetZeitDiff()
{
    Welt* welt = AktWelt();
    return welt ? welt->zeit.letzterSchritt.Sekunden() : 0.0f;
}

// The cell's layer entry, or null outside the map and for layers above 7.
uint32_t* Feld(uint32_t x, uint32_t y, uint32_t ebene)
{
    Welt* welt = AktWelt();
    // The world is tested first because the bounds come from its map. Coordinates are unsigned, so
    // a script's -1 arrives as 4294967295 and fails here too; with a width of 100, x = 99 passes
    // and x = 100 gives null.
    if (!welt || x >= welt->karte.breite || y >= welt->karte.hoehe || ebene >= Karte::EbenenAnzahl)
        return nullptr;
    // Points into the map itself: SetTile writes through it.
    return &welt->karte.GetZelle(x, y).tile[ebene];
}

uint32_t GetTile(uint32_t x, uint32_t y, uint32_t ebene)
{
    const uint32_t* feld = Feld(x, y, ebene);
    // A 0 may be the stored entry or a cell outside the map; the caller cannot tell them apart.
    return feld ? *feld : 0u;
}

void SetTile(uint32_t x, uint32_t y, uint32_t ebene, uint32_t tile)
{
    uint32_t* feld = Feld(x, y, ebene);
    if (!feld)
        return;
    *feld = tile;
    // Feld gave a cell, so a world exists and needs no second test.
    AktWelt()->wegenetz.MarkiereGeaendert(x, y);
}

// The shift is signed and relative. With x = 10, breite = 5 and dx = 2, an object at 12 moves to
// 14 and stays; one at 14 reaches 16, past the edge at 15, and is destroyed.
void VerschiebeKarte(uint32_t x, uint32_t y, uint32_t breite, uint32_t hoehe, int32_t dx, int32_t dy)
{
    if (Welt* welt = AktWelt())
        SkriptKartenBereich::Verschiebe(*welt, x, y, breite, hoehe, dx, dy);
}

// The target is an absolute cell, not a shift: from x = 10 to zielX = 30, an object at 12.5 gets
// its clone at 32.5.
void KopiereKarte(uint32_t x, uint32_t y, uint32_t breite, uint32_t hoehe, uint32_t zielX, uint32_t zielY)
{
    if (Welt* welt = AktWelt())
        SkriptKartenBereich::Kopiere(*welt, x, y, breite, hoehe, zielX, zielY);
}

void AktualisiereWegenetz(const TVektor& linksOben, const TVektor& rechtsUnten)
{
    if (Welt* welt = AktWelt())
        welt->wegenetz.MarkiereGeaendert(linksOben, rechtsUnten);
}
}

void SkriptHelfer::RegistriereKarte()
{
    // The wrapper takes its types from the native, while the engine believes the string: parameter
    // order and types must be changed in both together.
    Global<&IstVerfeindet>("bool IstVerfeindet( uint Team, uint AnderesTeam)");
    Global<&SetVerfeindet>("bool SetVerfeindet( uint Team, uint AnderesTeam, bool ja)");
    Global<&GetZeit>("float GetZeit()");
    Global<&GetZeitDiff>("float GetZeitDiff()");
    Global<&GetTile>("uint GetTile( uint X, uint Y, uint Layer)");
    Global<&SetTile>("void SetTile( uint X, uint Y, uint Layer, uint TileIndex)");
    Global<&VerschiebeKarte>(
        "void VerschiebeKarte( uint BereichX, uint BereichY, uint BereichBreite, uint BereichHoehe, int DiffX, int "
        "DiffY)");
    Global<&KopiereKarte>(
        "void KopiereKarte( uint BereichX, uint BereichY, uint BereichBreite, uint BereichHoehe, uint ZielX, uint "
        "ZielY)");
    Global<&AktualisiereWegenetz>(
        "void AktualisiereWegenetz( const TVektor& in LinksOben, const TVektor& in RechtsUnten)");
}
}
