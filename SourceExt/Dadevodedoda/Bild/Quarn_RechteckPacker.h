// Quarn_RechteckPacker.h -- places rectangles into a fixed area, keeping a list of free corners.
#pragma once

#include <cstdint>
#include <vector>

class TSpeicher;

// The free list is not a partition of the free space: its rectangles may overlap placed ones after
// merging, which is why every candidate corner is tested against the used list.
class Quarn_RechteckPacker
{
public:
    struct Rechteck
    {
        uint32_t x = 0, y = 0, breite = 0, hoehe = 0;
        bool operator==(const Rechteck&) const = default;
    };

    // Sets the area and reserves room for n rectangles in both lists; the lists keep their content.
    void Init(uint32_t breite, uint32_t hoehe, uint32_t n);
    // Finds and reserves a place; false (and nothing changed) when none is left.
    bool FindePlatz(uint32_t breite, uint32_t hoehe, uint32_t& x, uint32_t& y);
    void TeileFreieRechtecke(const Rechteck& r);
    void AddFreiesRechteck(const Rechteck& q);
    void Leere()
    {
        benutzt.clear();
        frei.clear();
    }

    // The "PLTZ" segment of the atlas file. Laden throws a Quarn_Ausnahme on a malformed segment and
    // leaves the packer unchanged then.
    void Laden(TSpeicher& speicher);
    void Speichern(TSpeicher& speicher) const;

    uint32_t flaechenBreite = 0;
    uint32_t flaechenHoehe = 0;
    std::vector<Rechteck> benutzt;
    std::vector<Rechteck> frei;
};
