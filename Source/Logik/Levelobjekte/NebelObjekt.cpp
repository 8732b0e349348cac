// NebelObjekt.cpp -- the fog's wall masks, its grid of blocked cells, the push field and the puffs' life.
#include "Levelobjekte/NebelObjekt.h"

#include <algorithm>
#include <cmath>

#include "Inhalte/TileVerwaltung.h"
#include "Kern/Zufall.h"
#include "Levelobjekte/LevelobjektHilfe.h"
#include "Objekte/DefWerte.h"
#include "Objekte/MonsterObjekt.h"
#include "Welt/Welt.h"

namespace Logik
{
namespace
{
// Simulates fog as many puffs over a grid of cells an eighth of a tile wide. Each update marks the
// cells on walls, adds the push of walls and living creatures to a shared field, then moves the
// puffs by that field and empties it. Pushes made from outside between two updates collect in the
// field until the next one. A change of size empties the grid, the field and the puffs, and the
// next update fills them again in that order.
constexpr float ZweiPi = 6.2831855f;

// A cell coordinate truncated toward zero; NaN counts as 0 and the range is cut far beyond any grid.
int64_t Index(float v)
{
    // NaN is the only value unequal to itself. std::clamp would let it through, and converting it
    // to an integer is undefined.
    if (!(v == v))
        return 0;
    return int64_t(std::clamp(v, -1.0e9f, 1.0e9f));
}

// Maps the draw from 0 to 32767 onto -a to a. Both ends can occur, which Platziere has to allow
// for.
float Zufall(float a) { return float(::Zufall()) * 2.0f * a / 32767.0f - a; }

// Any solid pixel of an 8 x 8 block of the tile's picture sets the block's bit.
uint64_t GrobeMaske(const PixelMaske& maske)
{
    // A solid pixel at bit 20 of row 9 falls into block row 1, column 2, and sets bit 10. The
    // break leaves only the loop over the block's pixel rows, since one hit settles the block.
    uint64_t grob = 0;
    for (uint32_t r = 0; r < 8; ++r)
        for (uint32_t c = 0; c < 8; ++c)
            for (uint32_t zeile = 8 * r; zeile < 8 * r + 8; ++zeile)
                if ((maske.zeilen[zeile] >> (8 * c)) & 0xFFu)
                {
                    grob |= uint64_t(1) << (8 * r + c);
                    break;
                }
    return grob;
}
}

NebelObjekt::NebelObjekt(Welt* welt) : BasisObjekt(welt, 0)
{
    def = ObjektDefNachName("nebel");
    if (gTileVerwaltung)
    {
        const TileVerwaltung& tv = *gTileVerwaltung;
        // The table is indexed by tile number and filled only here, so the tiles must be loaded
        // before the fog is constructed. Tiles that block neither walking nor shooting keep mask 0
        // and never hinder the fog.
        wandMasken.assign(tv.tiles.GetKapazitaet(), 0);
        for (uint32_t i = 0; i < tv.tiles.GetKapazitaet(); ++i)
            if (tv.tiles.IstBelegt(i) && (tv.tiles[i].flags & (blockiertLauf | blockiertSchuss)) &&
                tv.masken.IstBelegt(i))
                wandMasken[i] = GrobeMaske(tv.masken[i]);
    }
    SetAusdehnung(ausdehnung);
}

void NebelObjekt::SetAusdehnung(const TVektor& neu)
{
    ausdehnung = TVektor(std::clamp(neu.x, MinHalbeSeite, MaxHalbeSeite),
                         std::clamp(neu.y, MinHalbeSeite, MaxHalbeSeite), neu.z);
    // A half width of 4 gives 4 * 2 * 8 = 64 columns. Fractions are cut off: 0.55 gives 8.8 and
    // thus 8 columns, so a narrow strip at the right edge belongs to no cell.
    gitterBreite = uint32_t(ausdehnung.x * 2.0f * float(ZellenProTile));
    gitterHoehe = uint32_t(ausdehnung.y * 2.0f * float(ZellenProTile));
    // Cells are addressed by column + row * gitterBreite, so old contents would be misplaced in a
    // grid of another width.
    blockiert.clear();
    schub.clear();
    puffs.clear();
}

void NebelObjekt::KopiereVon(const BasisObjekt& quelle)
{
    BasisObjekt::KopiereVon(quelle);
    const auto* n = dynamic_cast<const NebelObjekt*>(&quelle);
    if (!n)
        return;
    // Going through SetAusdehnung fits the grid to the new size and drops the copy's puffs. The
    // wall masks need no copying, because the constructor has built them.
    SetAusdehnung(n->ausdehnung);
    puffAnzahl = n->puffAnzahl;
    farbe = n->farbe;
}

bool NebelObjekt::Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht)
{
    if (!BasisObjekt::Bewege(delta, ansicht))
        return false;
    if (!welt)
        return true;
    BaueBlockiert();
    SchiebeVonWaenden();
    std::vector<MonsterObjekt*> kreaturen;
    welt->SammleMonsterImRechteck(kreaturen, TVektor(position.x - ausdehnung.x, position.y - ausdehnung.y, 0.0f),
                                  TVektor(position.x + ausdehnung.x, position.y + ausdehnung.y, 0.0f), 0xFFFFFFFFu,
                                  Objekt_IstLebendig);
    // A creature with a collision radius of 0.5 pushes cells up to 2 tiles away and drags them
    // along with a tenth of its speed.
    for (const MonsterObjekt* m : kreaturen)
        Schiebe(4.0f * m->LaufKollRadius, m->GetPosition(), m->Tempo * 0.1f, 0.1f);
    BewegePuffs(welt->zeit.letzterSchritt.Sekunden());
    return true;
}

void NebelObjekt::BaueBlockiert()
{
    // Clears every cell and also gives the vector its size after a change of extent.
    blockiert.assign(size_t(gitterBreite) * gitterHoehe, 0);
    if (!gTileVerwaltung || !welt)
        return;
    const Karte& karte = welt->karte;
    const float links = position.x - ausdehnung.x, oben = position.y - ausdehnung.y;
    const float rechts = position.x + ausdehnung.x, unten = position.y + ausdehnung.y;
    const float w = float(karte.breite), h = float(karte.hoehe);
    // Only cells on the map are examined; the others stay open.
    const int64_t s0 = links < 0.0f ? Index(-links * 8.0f + 0.5f) : 0;
    // If the rectangle reaches 2 tiles past the right edge of the map, the last 16 of 64 columns
    // are left out. Adding 0.5 before truncating rounds to the nearest cell.
    const int64_t s1 = rechts > w ? int64_t(gitterBreite) - Index((rechts - w) * 8.0f + 0.5f) : gitterBreite;
    const int64_t z0 = oben < 0.0f ? Index(-oben * 8.0f + 0.5f) : 0;
    const int64_t z1 = unten > h ? int64_t(gitterHoehe) - Index((unten - h) * 8.0f + 0.5f) : gitterHoehe;
    for (int64_t r = std::max<int64_t>(z0, 0); r < std::min<int64_t>(z1, gitterHoehe); ++r)
        for (int64_t c = std::max<int64_t>(s0, 0); c < std::min<int64_t>(s1, gitterBreite); ++c)
        {
            const float cx = links + (float(c) + 0.5f) / 8.0f, cy = oben + (float(r) + 0.5f) / 8.0f;
            const int64_t tx = Index(cx), ty = Index(cy);
            // Rounding at the map's edge can still leave a cell centre outside, and GetZelle must
            // not be asked for that.
            if (tx < 0 || ty < 0 || tx >= int64_t(karte.breite) || ty >= int64_t(karte.hoehe))
                continue;
            const Logik::Zelle& zelle = karte.GetZelle(uint32_t(tx), uint32_t(ty));
            uint64_t maske = 0;
            // The masks of all layers from 4 up are merged, so a solid block in any one of them
            // blocks the cell.
            for (uint32_t ebene = 4; ebene < Karte::EbenenAnzahl; ++ebene)
                maske |= GetWandMaske(zelle.tile[ebene]);
            if (!maske)
                continue;
            // With the fog's corner at (0, 0), column 25 and row 22 have their centre at (3.1875,
            // 2.8125). That is block column 1 and row 6 of tile (3, 2), so bit 49 is tested.
            const uint32_t bit = 8 * uint32_t((cy - float(ty)) * 8.0f) + uint32_t((cx - float(tx)) * 8.0f);
            blockiert[size_t(c) + size_t(r) * gitterBreite] = uint8_t((maske >> (bit & 63)) & 1u);
        }
}

int NebelObjekt::B(int64_t spalte, int64_t zeile) const
{
    // Counting the outside as wall makes the rim of the rectangle push puffs inwards.
    if (spalte < 0 || zeile < 0 || spalte >= int64_t(gitterBreite) || zeile >= int64_t(gitterHoehe))
        return 1;
    return blockiert[size_t(spalte) + size_t(zeile) * gitterBreite];
}

void NebelObjekt::SchiebeVonWaenden()
{
    // Only an empty field is created anew. Clearing it every time would lose pushes that arrived
    // since the last update.
    if (schub.empty())
        schub.assign(size_t(gitterBreite) * gitterHoehe, Schub{});
    for (int64_t r = 0; r < int64_t(gitterHoehe); ++r)
        for (int64_t t = 0; t < int64_t(gitterBreite); ++t)
        {
            Schub& s = schub[size_t(t) + size_t(r) * gitterBreite];
            // Three blocked cells on the left and none on the right push by 0.3 to the right.
            // Equal walls on both sides cancel out, as they do deep inside a wall.
            s.x += 0.1f * float(B(t - 3, r) + B(t - 2, r) + B(t - 1, r) - B(t + 1, r) - B(t + 2, r) - B(t + 3, r));
            s.y += 0.1f * float(B(t, r - 3) + B(t, r - 2) + B(t, r - 1) - B(t, r + 1) - B(t, r + 2) - B(t, r + 3));
        }
}

void NebelObjekt::Schiebe(float radius, const TVektor& zentrum, const TVektor& zug, float staerke)
{
    if (blockiert.empty() || schub.empty())
        return;
    const TVektor d = zentrum - position;
    // With half width 4, a centred push of radius 1 covers columns 24 to 40. The factor 1.9999 and
    // the limit of gitterBreite - 1 keep the last index inside the grid.
    const int64_t s0 = Index(std::max(ausdehnung.x + d.x - radius, 0.0f) * 8.0f);
    const int64_t s1 = std::min(Index(std::min(ausdehnung.x + d.x + radius, 1.9999f * ausdehnung.x) * 8.0f),
                                int64_t(gitterBreite) - 1);
    const int64_t z0 = Index(std::max(ausdehnung.y + d.y - radius, 0.0f) * 8.0f);
    const int64_t z1 =
        std::min(Index(std::min(ausdehnung.y + d.y + radius, 1.9999f * ausdehnung.y) * 8.0f), int64_t(gitterHoehe) - 1);
    const float links = position.x - ausdehnung.x, oben = position.y - ausdehnung.y;
    for (int64_t r = z0; r <= z1; ++r)
        for (int64_t c = s0; c <= s1; ++c)
        {
            const size_t i = size_t(c) + size_t(r) * gitterBreite;
            if (blockiert[i])
                continue;
            // The height difference only lengthens the distance and so weakens the push; the push
            // itself stays in the plane.
            const TVektor o(links + (float(c) + 0.5f) / 8.0f - zentrum.x, oben + (float(r) + 0.5f) / 8.0f - zentrum.y,
                            -ausdehnung.z - d.z);
            // The lower limit prevents a division by zero at the centre. At radius 2 and distance
            // 0.5 the weight is 0.75; a radius of 0 makes it negative, and nothing is pushed.
            const float l = std::max(o.Laenge(), 0.1f);
            const float w = 1.0f - l / radius;
            if (w >= 0.0f)
            {
                schub[i].x += (zug.x + staerke * o.x / l) * w;
                schub[i].y += (zug.y + staerke * o.y / l) * w;
            }
        }
}

void NebelObjekt::BewegePuffs(float dt)
{
    // New puffs rest at x = -10000, outside any rectangle, so the loop below places each of them
    // in this same step.
    if (puffs.empty())
        puffs.assign(std::clamp(puffAnzahl, MinPuffs, MaxPuffs), Puff{});
    // Raising to the power of dt makes the relaxing independent of the frame rate: two steps of
    // half a second shrink the displacement to 0.8, just like one step of a second.
    const float daempfung = std::pow(0.8f, dt);
    for (Puff& p : puffs)
    {
        if (std::fabs(p.ruheX) >= ausdehnung.x || std::fabs(p.ruheY) >= ausdehnung.y || p.alter >= 1.0f)
            Platziere(p);
        p.alter += 0.5f * dt;
        // The cell is looked up at the displaced position. A puff driven off the grid gets no push
        // and only drifts back. The field must already exist here, which is why SchiebeVonWaenden
        // runs first.
        const int64_t c = Index((p.ruheX + p.versatzX + ausdehnung.x) * 8.0f);
        const int64_t r = Index((p.ruheY + p.versatzY + ausdehnung.y) * 8.0f);
        if (c >= 0 && r >= 0 && c < int64_t(gitterBreite) && r < int64_t(gitterHoehe))
        {
            const Schub& s = schub[size_t(c) + size_t(r) * gitterBreite];
            p.versatzX += 10.0f * dt * s.x;
            p.versatzY += 10.0f * dt * s.y;
        }
        p.versatzX *= daempfung;
        p.versatzY *= daempfung;
    }
    // Each push acts for a single step. Without emptying, the walls' push would add up from update
    // to update.
    std::fill(schub.begin(), schub.end(), Schub{});
}

void NebelObjekt::Platziere(Puff& p)
{
    // A brand-new puff starts at a random age, so that the first puffs do not all pulse together.
    p.alter = p.ruheX < -9999.0f ? float(::Zufall()) / 32767.0f : 0.0f;
    p.versatzX = p.versatzY = 0.0f;
    p.groesse = float(::Zufall()) * ZweiPi / 32767.0f;
    for (int versuch = 0; versuch < PlatzVersuche; ++versuch)
    {
        const float x = Zufall(ausdehnung.x), y = Zufall(ausdehnung.y);
        // A point exactly on the rim would count as unplaced in BewegePuffs and be moved again at
        // once.
        if (std::fabs(x) >= ausdehnung.x || std::fabs(y) >= ausdehnung.y)
            continue;
        const int64_t c = Index((x + ausdehnung.x) * 8.0f), r = Index((y + ausdehnung.y) * 8.0f);
        // Points in the strip beyond the last whole cell are accepted. The size test comes first
        // because B reports everything outside the grid as blocked.
        if (c < int64_t(gitterBreite) && r < int64_t(gitterHoehe) && B(c, r))
            continue;
        p.ruheX = x;
        p.ruheY = y;
        return;
    }
    // No free place: hidden (its age is over) and placed anew at the next update.
    p.alter = 1.0f;
}
}
