// TSpeicherPacken.h -- zlib packing and unpacking of serialisation buffers.
#pragma once

#include <cstddef>
#include <cstdint>

class TSpeicher;

// Unpacked streams larger than this are refused: a few hundred bytes of input must not claim gigabytes.
inline constexpr uint32_t ZLib_MaxEntpackt = 256u << 20;

// Packs the source's content (offset 0 to its size) as one zlib stream (level 9) at the target's position;
// the target's size ends behind the stream. Logs and returns false on failure. Source and target differ.
bool ZLib_Packen(TSpeicher& quelle, TSpeicher& ziel);

// Unpacks the zlib stream at the source's position into the target from offset 0, replacing its content;
// the target's size and position end at the unpacked length, the source's position behind the stream.
// Logs and returns false for a corrupt, incomplete or oversized stream (more than maxGroesse bytes);
// the target keeps what was unpacked.
bool ZLib_Entpacken(TSpeicher& quelle, TSpeicher& ziel, uint32_t maxGroesse = ZLib_MaxEntpackt);

// zlib's CRC-32 of the bytes: the check a cache file carries to tell damage on disk. Pieces read one after
// another give the sum of the whole when each continues from the sum of those before (bisher).
uint32_t ZLib_Pruefsumme(const void* daten, size_t laenge, uint32_t bisher = 0);
