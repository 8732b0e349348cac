// Quarn_RechteckPacker.cpp -- the corner-candidate rectangle packer of the texture atlases.
#include "Bild/Quarn_RechteckPacker.h"

#include <algorithm>

#include "Speicher/SegmentKennung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"
#include "Speicher/TSpeicher.h"

namespace
{
using Rechteck = Quarn_RechteckPacker::Rechteck;

// Sums in 64 bits: a rectangle near the top of the 32-bit range must not wrap into an overlap.
bool Ueberlappen(const Rechteck& a, const Rechteck& b)
{
    // The ranges are half-open, so rectangles that only touch do not overlap: with a at x 0,
    // breite 10 and b at x 10, the test 10 < 0 + 10 fails.
    return uint64_t(a.x) < uint64_t(b.x) + b.breite && uint64_t(b.x) < uint64_t(a.x) + a.breite &&
           uint64_t(a.y) < uint64_t(b.y) + b.hoehe && uint64_t(b.y) < uint64_t(a.y) + a.hoehe;
}
} // namespace

void Quarn_RechteckPacker::Init(uint32_t breite, uint32_t hoehe, uint32_t n)
{
    flaechenBreite = breite;
    flaechenHoehe = hoehe;
    benutzt.reserve(n);
    frei.reserve(n);
}

// Tries the top-left corner of each free rectangle as a position and keeps the one with the
// smallest y. The size of the free rectangle plays no part: only the area's edges and the used
// list decide whether the request fits there.
bool Quarn_RechteckPacker::FindePlatz(uint32_t breite, uint32_t hoehe, uint32_t& x, uint32_t& y)
{
    // Two empty lists mean nothing has been placed yet, as after Leere, so the whole area becomes
    // the first free rectangle. Init must have set the area by then.
    if (benutzt.empty() && frei.empty())
        frei.push_back({0, 0, flaechenBreite, flaechenHoehe});
    // The index one past the end stands for "nothing found yet".
    size_t bester = frei.size();
    for (size_t i = 0; i < frei.size(); ++i)
    {
        const Rechteck kandidat{frei[i].x, frei[i].y, breite, hoehe};
        if (uint64_t(kandidat.x) + breite > flaechenBreite || uint64_t(kandidat.y) + hoehe > flaechenHoehe)
            continue;
        // On equal y the earlier entry stays. This cheap test comes before the walk through the
        // used list.
        if (bester < frei.size() && kandidat.y >= frei[bester].y)
            continue;
        bool frei_ = true;
        for (const Rechteck& u : benutzt)
            if (Ueberlappen(kandidat, u))
            {
                frei_ = false;
                break;
            }
        if (frei_)
            bester = i;
    }
    // The second condition turns away a request of height 0 whose corner lies on the bottom edge,
    // which passes the bounds test above.
    if (bester == frei.size() || frei[bester].y >= flaechenHoehe)
        return false;
    // Taken as a copy, because the split below erases and adds entries in frei and the index
    // bester then no longer holds.
    const Rechteck r{frei[bester].x, frei[bester].y, breite, hoehe};
    TeileFreieRechtecke(r);
    benutzt.push_back(r);
    x = r.x;
    y = r.y;
    return true;
}

// Replaces every free rectangle that r cuts with the strips left around r. Placing {0, 0, 30, 20}
// in a free {0, 0, 100, 100} leaves {30, 0, 70, 20} to the right and {0, 20, 100, 80} below.
void Quarn_RechteckPacker::TeileFreieRechtecke(const Rechteck& r)
{
    for (size_t i = 0; i < frei.size();)
    {
        const Rechteck f = frei[i];
        if (!Ueberlappen(f, r))
        {
            ++i;
            continue;
        }
        // The index stays put, as the next entry moves into this slot. Strips appended below are
        // reached later by the same loop and pass, since they lie outside r.
        frei.erase(frei.begin() + i);
        // Left and right strips cover only the rows that f and r share; the strips above and below
        // take the full width, so the pieces do not overlap each other.
        const uint32_t oben = std::max(f.y, r.y);
        const uint32_t unten = uint32_t(std::min(uint64_t(r.y) + r.hoehe, uint64_t(f.y) + f.hoehe));
        if (f.y < r.y)
            AddFreiesRechteck({f.x, f.y, f.breite, r.y - f.y});
        if (f.x < r.x)
            AddFreiesRechteck({f.x, oben, r.x - f.x, unten - oben});
        if (uint64_t(r.x) + r.breite < uint64_t(f.x) + f.breite)
            AddFreiesRechteck({r.x + r.breite, oben, f.x + f.breite - r.x - r.breite, unten - oben});
        if (uint64_t(r.y) + r.hoehe < uint64_t(f.y) + f.hoehe)
            AddFreiesRechteck({f.x, r.y + r.hoehe, f.breite, f.y + f.hoehe - r.y - r.hoehe});
    }
}

// Grows the first entry that shares a whole edge with q, otherwise appends q. The grown entry is
// not compared with the others again, so one call merges at most once.
void Quarn_RechteckPacker::AddFreiesRechteck(const Rechteck& q)
{
    for (Rechteck& p : frei)
    {
        // Here q sits directly above p: q {0, 0, 10, 5} and p {0, 5, 10, 5} become {0, 0, 10, 10}.
        // The other three cases are q below, left and right of p.
        if (q.x == p.x && q.breite == p.breite && uint64_t(q.y) + q.hoehe == p.y)
        {
            p.y -= q.hoehe;
            p.hoehe += q.hoehe;
            return;
        }
        if (q.x == p.x && q.breite == p.breite && uint64_t(p.y) + p.hoehe == q.y)
        {
            p.hoehe += q.hoehe;
            return;
        }
        if (q.y == p.y && q.hoehe == p.hoehe && uint64_t(q.x) + q.breite == p.x)
        {
            p.x -= q.breite;
            p.breite += q.breite;
            return;
        }
        if (q.y == p.y && q.hoehe == p.hoehe && uint64_t(p.x) + p.breite == q.x)
        {
            p.breite += q.breite;
            return;
        }
    }
    frei.push_back(q);
}

namespace
{
constexpr uint32_t KennungPLTZ = SegmentKennung("PLTZ");
constexpr uint32_t PackerVersion = 258;

void LiesRechtecke(TSpeicher& s, std::vector<Rechteck>& liste)
{
    const uint32_t n = s.LiesUInt();
    // Each entry takes four 32-bit words. The check comes before the resize, and the product is
    // formed in 64 bits because a count of 0x10000000 would wrap to 0 in 32.
    s.PruefeRest(uint64_t(n) * 16);
    liste.resize(n);
    for (Rechteck& r : liste)
    {
        r.x = s.LiesUInt();
        r.y = s.LiesUInt();
        r.breite = s.LiesUInt();
        r.hoehe = s.LiesUInt();
    }
}

void SchreibeRechtecke(TSpeicher& s, const std::vector<Rechteck>& liste)
{
    s.SchreibeUInt(uint32_t(liste.size()));
    for (const Rechteck& r : liste)
    {
        s.SchreibeUInt(r.x);
        s.SchreibeUInt(r.y);
        s.SchreibeUInt(r.breite);
        s.SchreibeUInt(r.hoehe);
    }
}
} // namespace

void Quarn_RechteckPacker::Laden(TSpeicher& s)
{
    // The first word tells the two forms apart; the position is then set back so that either
    // branch reads from the same start.
    const uint32_t start = s.GetPosition();
    const uint32_t kennung = s.LiesUInt();
    s.SetPosition(start);
    Quarn_RechteckPacker neu;
    // Everything is read into a second packer and moved over at the end, so an exception on the
    // way leaves this one as it was. The current area is the default for data that carries none.
    neu.flaechenBreite = flaechenBreite;
    neu.flaechenHoehe = flaechenHoehe;
    if (kennung == KennungPLTZ)
    {
        TSegmentLeser leser(s);
        if (leser.Init(KennungPLTZ, PackerVersion) >= 258)
        {
            neu.flaechenBreite = s.LiesUInt();
            neu.flaechenHoehe = s.LiesUInt();
        }
        LiesRechtecke(s, neu.benutzt);
        LiesRechtecke(s, neu.frei);
        leser.Ende();
    }
    else
    {
        // The form before the segment: a word, then the free list alone.
        s.LiesUInt();
        LiesRechtecke(s, neu.frei);
    }
    *this = std::move(neu);
}

// The order of the fields must stay the one Laden reads: area, used list, free list.
void Quarn_RechteckPacker::Speichern(TSpeicher& s) const
{
    TSegmentSchreiber schreiber(s);
    schreiber.Start(KennungPLTZ, PackerVersion);
    s.SchreibeUInt(flaechenBreite);
    s.SchreibeUInt(flaechenHoehe);
    SchreibeRechtecke(s, benutzt);
    SchreibeRechtecke(s, frei);
    schreiber.Ende();
}
