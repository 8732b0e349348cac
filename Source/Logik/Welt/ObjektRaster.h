// ObjektRaster.h -- the world's objects filed by position in square cells, for the area queries.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "Kern/TVektor.h"

namespace Logik
{
class BasisObjekt;

// Every registered object sits in the cell of its current position: the world files it when it registers,
// moves it whenever its position is set and takes it out when it leaves. An area query then visits only the
// cells its box touches instead of every object, which keeps a crowd whose members each look around them
// linear in its size. Cells are hashed into buckets, so positions far outside the map (or infinite) need no
// special grid; a box that spans more cells than there are buckets is left to the caller's plain walk.
class ObjektRaster
{
public:
    // A power of two: the cell of a coordinate is then exact, and a coordinate in a box always lies in one
    // of the box's cells.
    static constexpr float ZellenKante = 4.0f;
    // Far beyond any map; clamping keeps the cell arithmetic in range for infinite coordinates.
    static constexpr float RandZelle = float(1 << 24);

    void Einfuegen(int id, BasisObjekt* objekt, const TVektor& position);
    void Entferne(int id);
    // Nothing for an id that holds another object.
    void Versetze(int id, const BasisObjekt* objekt, const TVektor& position);

    // Hands every object filed in a cell of the box (x0..x1, y0..y1) to besuche, each once and in no
    // particular order; objects outside the box may come along. False, with nobody visited, when the box
    // spans more cells than there are buckets.
    template <class F> bool FuerBox(float x0, float y0, float x1, float y1, F&& besuche) const
    {
        const int32_t cx0 = Zelle(x0), cx1 = Zelle(x1), cy0 = Zelle(y0), cy1 = Zelle(y1);
        if (cx1 < cx0 || cy1 < cy0)
            return true;
        if ((int64_t(cx1) - cx0 + 1) * (int64_t(cy1) - cy0 + 1) > int64_t(eimer.size()))
            return false;
        InZellen(cx0, cx1, cy0, cy1, [&](const Eintrag& e) {
            besuche(e.objekt);
            return true;
        });
        return true;
    }

    // FuerBox, or for a box too wide for the cells the walk over all, within an allowance of work taken from rest:
    // each cell asked, each bucket walked and each object handed on costs one. The cells (or the buckets) are taken
    // before any is asked; false, with the walk stopped there, when the allowance does not reach to the end.
    template <class F> bool FuerBoxBegrenzt(float x0, float y0, float x1, float y1, uint64_t& rest, F&& besuche) const
    {
        const int32_t cx0 = Zelle(x0), cx1 = Zelle(x1), cy0 = Zelle(y0), cy1 = Zelle(y1);
        if (cx1 < cx0 || cy1 < cy0)
            return true;
        const uint64_t zellen = uint64_t(int64_t(cx1) - cx0 + 1) * uint64_t(int64_t(cy1) - cy0 + 1);
        const bool alle = zellen > eimer.size();
        const uint64_t vorab = alle ? eimer.size() : zellen;
        if (vorab > rest)
            return false;
        rest -= vorab;
        const auto reiche = [&](const Eintrag& e) {
            if (rest == 0)
                return false;
            --rest;
            besuche(e.objekt);
            return true;
        };
        return alle ? InAllen(reiche) : InZellen(cx0, cx1, cy0, cy1, reiche);
    }

    // Hands every filed object to besuche, each once and in no particular order: the walk for a box too wide for
    // the cells, which then costs the buckets and the objects, never more than that box's cells would have.
    template <class F> void FuerAlle(F&& besuche) const
    {
        InAllen([&](const Eintrag& e) {
            besuche(e.objekt);
            return true;
        });
    }

    // The cell column or row of a coordinate; a NaN goes to 0 (it passes no test a query makes). Inline: every
    // query and every move asks it for each end of its box, and as a call it was a visible share of a crowd's
    // sight lines.
    static int32_t Zelle(float v)
    {
        if (std::isnan(v))
            return 0;
        return int32_t(std::clamp(std::floor(v * (1.0f / ZellenKante)), -RandZelle, RandZelle));
    }

private:
    struct Eintrag
    {
        BasisObjekt* objekt;
        int32_t id, cx, cy;
    };
    // The two walks the queries share: the entries of the cells cx0..cx1, cy0..cy1 (each filed in its own cell, so
    // none comes twice), or every entry; weiter answers false to stop the walk, which then answers false.
    template <class F> bool InZellen(int32_t cx0, int32_t cx1, int32_t cy0, int32_t cy1, F&& weiter) const
    {
        for (int32_t cy = cy0; cy <= cy1; ++cy)
            for (int32_t cx = cx0; cx <= cx1; ++cx)
                for (const Eintrag& e : eimer[Eimer(cx, cy)])
                    if (e.cx == cx && e.cy == cy && !weiter(e))
                        return false;
        return true;
    }
    template <class F> bool InAllen(F&& weiter) const
    {
        for (const std::vector<Eintrag>& liste : eimer)
            for (const Eintrag& e : liste)
                if (!weiter(e))
                    return false;
        return true;
    }
    struct Ort
    {
        BasisObjekt* objekt = nullptr;
        uint32_t eimer = 0, platz = 0;
        int32_t cx = 0, cy = 0;
    };

    size_t Eimer(int32_t cx, int32_t cy) const
    {
        const uint32_t h = uint32_t(cx) * 0x9E3779B1u ^ uint32_t(cy) * 0x85EBCA77u;
        return size_t((h ^ (h >> 15)) & uint32_t(eimer.size() - 1));
    }
    void Lege(int id, BasisObjekt* objekt, int32_t cx, int32_t cy);
    void Nimm(int id);
    void Wachse();

    // By id.
    std::vector<Ort> orte;
    // Always a power of two in size.
    std::vector<std::vector<Eintrag>> eimer = std::vector<std::vector<Eintrag>>(256);
    size_t anzahl = 0;
};
}
