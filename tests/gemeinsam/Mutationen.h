// Mutationen.h -- the deterministic damage the binary readers' mutation tests apply to a good record:
// every prefix, flipped bits in every byte, and big-endian 32-bit numbers written over every position (of a long
// run of equal bytes, the places near its ends).
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace MutationenDetail
{
// A long run of equal bytes (an empty ring of slots, a blank tile layer) is damaged near its ends only: every
// place in its middle reads the same way, and records with thousands of them made the tests quadratic.
constexpr size_t RandEinesLaufs = 32;

inline std::vector<bool> MitteLangerLaeufe(const std::vector<uint8_t>& gut)
{
    std::vector<bool> mitte(gut.size(), false);
    for (size_t anfang = 0; anfang < gut.size();)
    {
        size_t ende = anfang + 1;
        while (ende < gut.size() && gut[ende] == gut[anfang])
            ++ende;
        if (ende - anfang > 2 * RandEinesLaufs)
            for (size_t i = anfang + RandEinesLaufs; i < ende - RandEinesLaufs; ++i)
                mitte[i] = true;
        anfang = ende;
    }
    return mitte;
}
} // namespace MutationenDetail

// Calls versuch(bytes, length) for each damaged copy; the prefixes pass the good record with a shorter length.
template <class Versuch>
void FuehreMutationenAus(const std::vector<uint8_t>& gut, std::initializer_list<uint32_t> zahlen, Versuch&& versuch)
{
    const std::vector<bool> mitte = MutationenDetail::MitteLangerLaeufe(gut);
    for (size_t n = 0; n < gut.size(); ++n)
        if (!mitte[n])
            versuch(gut, n);
    for (size_t i = 0; i < gut.size(); ++i)
    {
        if (mitte[i])
            continue;
        for (uint8_t maske : {uint8_t(0x01), uint8_t(0x80), uint8_t(0xFF)})
        {
            std::vector<uint8_t> m = gut;
            m[i] ^= maske;
            versuch(m, m.size());
        }
    }
    for (size_t i = 0; i + 4 <= gut.size(); ++i)
    {
        if (mitte[i] && mitte[i + 3])
            continue;
        for (uint32_t wert : zahlen)
        {
            std::vector<uint8_t> m = gut;
            const uint32_t be = __builtin_bswap32(wert);
            std::memcpy(&m[i], &be, 4);
            versuch(m, m.size());
        }
    }
}
