// SkriptSpeicher.h -- the allocator every unaligned new and delete of the program goes through, so that the bytes a
// script run makes the engine, the checked string and array types or a native allocate count against the script.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Logik
{
namespace SkriptIntern
{
struct Konto;
}

// Null only when the system has no memory: new throws std::bad_alloc then. A block is never refused for a script's
// bound: the string and array types ask before they allocate (SkriptKonten::Erlaube), and for what the engine and
// the game's natives allocate the run is stopped as soon as the native it is in returns.
void* HoleNeuSpeicher(size_t groesse) noexcept;
void GibNeuSpeicherFrei(void* adresse) noexcept;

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

// For tests of what a failed allocation leaves behind: while one lives, the n-th allocation of this thread from its
// start fails as when the system has no memory (and every one after it succeeds again).
class ScheiterndeZuteilung
{
public:
    explicit ScheiterndeZuteilung(uint64_t n) noexcept;
    ~ScheiterndeZuteilung();
    ScheiterndeZuteilung(const ScheiterndeZuteilung&) = delete;
    ScheiterndeZuteilung& operator=(const ScheiterndeZuteilung&) = delete;
    // Whether the allocation has failed yet.
    bool Gescheitert() const;
};

// The allocator itself, for the accounts and the checked types.
class SkriptSpeicher
{
public:
    // Blocks this large are large: their first touch costs time no clock of a run interrupts.
    static constexpr size_t GrosserBlock = size_t(1) << 20;
    // Every block is headed by its size and its account.
    static constexpr size_t KopfGroesse = 16;

    static void* Hole(size_t groesse) noexcept;
    static void Gib(void* adresse) noexcept;
    // The account a block of this allocator is charged to; null for one allocated outside any run.
    static SkriptIntern::Konto* KontoDes(const void* block);
    // The account of the large block the address lies in; null when it lies in none charged to a script.
    static SkriptIntern::Konto* KontoImGrossenBlock(const void* adresse);
    // Whether new goes through this allocator: a program may bring its own (a sanitizer runtime's wins over the
    // weak forms), and then a string's text has no head to read.
    static bool NeuHier();
    // The engine's allocations go through the accounts; once for the process, before the first engine.
    static void RichteEin();
};
}
