// Mutationen.h -- the deterministic damage the binary readers' mutation tests apply to a good record:
// every prefix, flipped bits in every byte, and big-endian 32-bit numbers written over every position.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

// Calls versuch(bytes, length) for each damaged copy; the prefixes pass the good record with a shorter length.
template <class Versuch>
void FuehreMutationenAus(const std::vector<uint8_t>& gut, std::initializer_list<uint32_t> zahlen, Versuch&& versuch)
{
    for (size_t n = 0; n < gut.size(); ++n)
        versuch(gut, n);
    for (size_t i = 0; i < gut.size(); ++i)
        for (uint8_t maske : {uint8_t(0x01), uint8_t(0x80), uint8_t(0xFF)})
        {
            std::vector<uint8_t> m = gut;
            m[i] ^= maske;
            versuch(m, m.size());
        }
    for (size_t i = 0; i + 4 <= gut.size(); ++i)
        for (uint32_t wert : zahlen)
        {
            std::vector<uint8_t> m = gut;
            const uint32_t be = __builtin_bswap32(wert);
            std::memcpy(&m[i], &be, 4);
            versuch(m, m.size());
        }
}
