// TileVerwaltungAbfragen.cpp -- pixel masks of tiles and the point queries against a map that use them.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "Bild/TBereich.h"
#include "Inhalte/TileVerwaltung.h"
#include "Welt/Karte.h"

namespace Logik
{
namespace
{
// Whether a point's cell lies on the map, with the cell and the pixel in it. Coordinates are truncated;
// only non-negative ones reach the casts. The cell's corner is subtracted exactly, so the fraction is the one
// fmod would give, without its library call on every creature's probe.
bool PixelDerKarte(const Karte& karte, const TVektor& p, uint32_t& zx, uint32_t& zy, unsigned& spalte, unsigned& zeile)
{
    if (!karte.IstInnen(p.x, p.y))
        return false;
    zx = uint32_t(p.x);
    zy = uint32_t(p.y);
    spalte = std::min(63u, unsigned((p.x - float(zx)) * 64.0f));
    zeile = std::min(63u, unsigned((p.y - float(zy)) * 64.0f));
    return true;
}

int Vorzeichen(int64_t w) { return (w > 0) - (w < 0); }
}

void TileVerwaltung::ErzeugeMaske(const TBereich& bereich, PixelMaske& maske, bool voll)
{
    if (voll)
    {
        std::fill(std::begin(maske.zeilen), std::end(maske.zeilen), ~uint64_t(0));
        return;
    }
    const bool argb = bereich.format == PXFMT_A8R8G8B8 && bereich.pixel;
    for (unsigned r = 0; r < 64; ++r)
    {
        uint64_t zeile = 0;
        for (unsigned c = 0; c < 64; ++c)
        {
            bool fest = c >= bereich.breite || r >= bereich.hoehe || !argb;
            if (!fest)
            {
                uint32_t wert;
                std::memcpy(&wert, bereich.pixel + size_t(r) * bereich.pitch + size_t(c) * 4, 4);
                fest = wert > 0x80000000u; // alpha above 0x80, or 0x80 with any colour bit
            }
            zeile |= uint64_t(fest) << c;
        }
        maske.zeilen[r] = zeile;
    }
    // Grown by one pixel in every direction: first along each row, then across the rows.
    uint64_t breiter[64];
    for (unsigned r = 0; r < 64; ++r)
        breiter[r] = maske.zeilen[r] | (maske.zeilen[r] << 1) | (maske.zeilen[r] >> 1);
    for (unsigned r = 0; r < 64; ++r)
        maske.zeilen[r] = breiter[r] | (r > 0 ? breiter[r - 1] : 0) | (r < 63 ? breiter[r + 1] : 0);
}

unsigned TileVerwaltung::TestePunkt(const Karte& karte, const TVektor& p, unsigned flagMaske) const
{
    uint32_t zx, zy;
    unsigned spalte, zeile;
    if (!PixelDerKarte(karte, p, zx, zy, spalte, zeile))
        return 0;
    const Zelle& zelle = karte.GetZelle(zx, zy);
    for (unsigned e = 4; e < 8; ++e)
    {
        const uint32_t index = KartenIndex(zelle.tile[e]);
        if (!tiles.IstBelegt(index))
            continue;
        if ((tiles[index].flags & flagMaske) && masken[index].IstGesetzt(spalte, zeile))
            return e;
    }
    return 0;
}

float TileVerwaltung::GetAbprallWinkel(const Karte& karte, const TVektor& p) const
{
    // Far beyond any map nothing blocks; the bound keeps the pixel arithmetic inside 32 bits.
    constexpr float grenze = 1.0e7f;
    if (!(std::fabs(p.x) < grenze && std::fabs(p.y) < grenze))
        return 0.0f;
    const int px = int(p.x * 64.0f), py = int(p.y * 64.0f);
    int sx = 0, sy = 0;
    // Integer division truncates toward zero, so a point just left of or above the map still looks at
    // the cells of column or row 0.
    for (int cy = (py - 7) / 64; cy <= (py + 7) / 64; ++cy)
        for (int cx = (px - 7) / 64; cx <= (px + 7) / 64; ++cx)
        {
            if (cx < 0 || cy < 0 || uint32_t(cx) >= karte.breite || uint32_t(cy) >= karte.hoehe)
                continue;
            const Zelle& zelle = karte.GetZelle(uint32_t(cx), uint32_t(cy));
            PixelMaske maske;
            bool blockiert = false;
            for (unsigned e = 4; e < 8; ++e)
            {
                const uint32_t index = KartenIndex(zelle.tile[e]);
                if (!tiles.IstBelegt(index) || !(tiles[index].flags & blockiertLauf))
                    continue;
                blockiert = true;
                for (unsigned r = 0; r < 64; ++r)
                    maske.zeilen[r] |= masken[index].zeilen[r];
            }
            if (!blockiert)
                continue;
            const int c0 = std::clamp(px - 7 - 64 * cx, 0, 63), c1 = std::clamp(px + 7 - 64 * cx, 0, 63);
            const int r0 = std::clamp(py - 7 - 64 * cy, 0, 63), r1 = std::clamp(py + 7 - 64 * cy, 0, 63);
            for (int r = r0; r <= r1; ++r)
                for (int c = c0; c <= c1; ++c)
                    if (maske.IstGesetzt(unsigned(c), unsigned(r)))
                    {
                        sx += Vorzeichen(int64_t(64) * cx + c - px);
                        sy += Vorzeichen(int64_t(64) * cy + r - py);
                    }
        }
    if (sx == 0 && sy == 0)
        return 0.0f;
    return std::atan2(float(-sy), float(-sx));
}
}
