// SkriptSpeicher.h -- the allocator every unaligned new and delete of the program goes through, so that the bytes a
// script run makes the string add-on or a native allocate count against the script (SkriptSpeicher.cpp).
#pragma once

#include <cstddef>
#include <cstdint>

namespace Logik
{
// Null only when the system has no memory, or when a script run is refused the block (its function holds too
// much): new throws std::bad_alloc then.
void* HoleNeuSpeicher(size_t groesse) noexcept;
void GibNeuSpeicherFrei(void* adresse) noexcept;

// A native whose library would ask for a block of that size unchecked, and write into it, asks first: a block larger
// than one function may hold, or than the large blocks of a world update have left, stops the running script with
// that bound's reason before anything is allocated, and the native returns without calling the library.
bool ErlaubeBlockFuerSkript(uint64_t groesse) noexcept;

// What a native makes for the world while a script runs (objects and their parts, the handles the world keeps for
// them, the buffers of the script queries) is the world's, held to the world's own bounds: while one of these
// lives, the native's allocations are charged to no script. A script run the native starts meanwhile is charged
// as any other.
class FuerDieWelt
{
public:
    FuerDieWelt() noexcept;
    ~FuerDieWelt();
    FuerDieWelt(const FuerDieWelt&) = delete;
    FuerDieWelt& operator=(const FuerDieWelt&) = delete;

private:
    void* vorher;
};
}
