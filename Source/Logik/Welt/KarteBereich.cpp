// KarteBereich.cpp -- moving and copying rectangular blocks of cells and their decals (the scripts' map edits).
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "Welt/Karte.h"

namespace Logik
{
namespace
{
// Whether a decal's centre lies in the closed rectangle [x, x + b] x [y, y + h].
bool LiegtIn(const Fleck& f, uint32_t x, uint32_t y, uint32_t b, uint32_t h)
{
    return f.px >= float(x) && f.px <= float(x) + float(b) && f.py >= float(y) && f.py <= float(y) + float(h);
}
}

void Karte::VerschiebeBereich(uint32_t x, uint32_t y, uint32_t b, uint32_t h, int32_t dx, int32_t dy)
{
    // Scripts pass their values unchecked: only the part of the rectangle on the map is touched.
    if (x >= breite || y >= hoehe)
        return;
    b = std::min(b, breite - x);
    h = std::min(h, hoehe - y);
    if (b == 0 || h == 0)
        return;

    const int64_t adx = std::llabs(int64_t(dx)), ady = std::llabs(int64_t(dy));
    if (adx < b && ady < h)
    {
        const uint32_t zeilen = h - uint32_t(ady), spalten = b - uint32_t(adx);
        const uint32_t vonX = x + uint32_t(std::max<int64_t>(0, -int64_t(dx)));
        const uint32_t nachX = x + uint32_t(std::max<int64_t>(0, dx));
        // Rows are walked against the direction of the shift so that no source row is overwritten first;
        // cells the block leaves keep their old content.
        for (uint32_t k = 0; k < zeilen; ++k)
        {
            uint32_t nach, von;
            if (dy > 0)
            {
                nach = y + h - 1 - k;
                von = nach - uint32_t(dy);
            }
            else
            {
                nach = y + k;
                von = y + uint32_t(-int64_t(dy)) + k;
            }
            std::memmove(&GetZelle(nachX, nach), &GetZelle(vonX, von), size_t(spalten) * sizeof(Zelle));
        }
    }

    for (uint32_t i = 0; i < flecken.GetKapazitaet(); ++i)
    {
        if (!flecken.IstBelegt(i) || !LiegtIn(flecken[i], x, y, b, h))
            continue;
        Fleck& f = flecken[i];
        f.px += float(dx);
        f.py += float(dy);
        if (!LiegtIn(f, x, y, b, h))
            flecken.Entferne(i);
    }
}

void Karte::KopiereBereich(uint32_t x, uint32_t y, uint32_t b, uint32_t h, uint32_t zielX, uint32_t zielY)
{
    if (x >= breite || y >= hoehe || zielX >= breite || zielY >= hoehe)
        return;
    b = std::min({b, breite - x, breite - zielX});
    h = std::min({h, hoehe - y, hoehe - zielY});
    if (b == 0 || h == 0)
        return;

    // Top down, one block per row: a target overlapping the source below it repeats rows.
    for (uint32_t k = 0; k < h; ++k)
        std::memmove(&GetZelle(zielX, zielY + k), &GetZelle(x, y + k), size_t(b) * sizeof(Zelle));

    for (uint32_t i = 0; i < flecken.GetKapazitaet(); ++i)
        if (flecken.IstBelegt(i) && LiegtIn(flecken[i], zielX, zielY, b, h))
            flecken.Entferne(i);
    // Copies land in free slots while the walk goes on; one that lands later in the walk and again inside
    // the source is copied once more. Each copy moves further by the shift, so the walk ends.
    const float versatzX = float(int64_t(zielX) - int64_t(x)), versatzY = float(int64_t(zielY) - int64_t(y));
    for (uint32_t i = 0; i < flecken.GetKapazitaet(); ++i)
    {
        if (!flecken.IstBelegt(i) || !LiegtIn(flecken[i], x, y, b, h))
            continue;
        Fleck kopie = flecken[i];
        kopie.px += versatzX;
        kopie.py += versatzY;
        flecken.Einfuegen(kopie);
    }
}
}
