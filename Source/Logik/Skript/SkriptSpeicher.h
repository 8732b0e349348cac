// SkriptSpeicher.h -- the allocator every unaligned new and delete of the program goes through, so that the bytes a
// script run makes the string add-on or a native allocate count against the script (SkriptSpeicher.cpp).
#pragma once

#include <cstddef>

namespace Logik
{
// Null only when the system has no memory, or when a script run is refused the block (its function holds too
// much): new throws std::bad_alloc then.
void* HoleNeuSpeicher(size_t groesse) noexcept;
void GibNeuSpeicherFrei(void* adresse) noexcept;
}
