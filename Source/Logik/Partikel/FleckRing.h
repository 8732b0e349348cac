// FleckRing.h -- the places of a particle world's smudge ring, made as the ring fills.
#pragma once

#include <algorithm>
#include <cstdint>

#include "Kern/TSlotVektor.h"

namespace Logik
{
namespace FleckRing
{
// The slots a full ring holds (the slot store rounds to 64); the record always lists this many, whether the ring
// was made or not, so that a world writes the same bytes however many smudges it has had.
inline uint32_t SlotsImRecord(uint32_t ringGroesse) { return (ringGroesse + 63) / 64 * 64; }

// Makes room for the place index. The ring grows by doubling up to its one size: most worlds (and every level
// loaded only to be checked) hold few smudges or none, and a full ring is most of a world's memory.
template <class T> void SichereRingPlatz(TSlotVektor<T>& ring, uint32_t index, uint32_t ringGroesse)
{
    if (index < ring.GetKapazitaet())
        return;
    const uint32_t neu = std::max({64u, ring.GetKapazitaet() * 2, index + 1});
    ring.Reserviere(std::min(neu, ringGroesse));
}
}
}
