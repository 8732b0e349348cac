// SkriptSpeicherNeu.cpp -- the program's unaligned new and delete, through the script accounts. Linked as an object
// into every program that links Logik (see the folder's CMakeLists.txt). Every form is weak: a program that brings
// its own (a fuzz target, a benchmark counting allocations) replaces all ten unaligned forms, and its whole set wins,
// so that new and delete never meet across two allocators. The aligned forms stay the runtime's, as a pair. Under
// a sanitizer the blocks still come from malloc and go back to free, so it sees every byte.
#include <new>

#include "Skript/SkriptSpeicher.h"

#define TELLWICK_SCHWACH __attribute__((weak))

TELLWICK_SCHWACH void* operator new(std::size_t n)
{
    if (void* p = Logik::HoleNeuSpeicher(n ? n : 1))
        return p;
    throw std::bad_alloc();
}
TELLWICK_SCHWACH void* operator new[](std::size_t n)
{
    if (void* p = Logik::HoleNeuSpeicher(n ? n : 1))
        return p;
    throw std::bad_alloc();
}
TELLWICK_SCHWACH void* operator new(std::size_t n, const std::nothrow_t&) noexcept
{
    return Logik::HoleNeuSpeicher(n ? n : 1);
}
TELLWICK_SCHWACH void* operator new[](std::size_t n, const std::nothrow_t&) noexcept
{
    return Logik::HoleNeuSpeicher(n ? n : 1);
}
TELLWICK_SCHWACH void operator delete(void* p) noexcept { Logik::GibNeuSpeicherFrei(p); }
TELLWICK_SCHWACH void operator delete[](void* p) noexcept { Logik::GibNeuSpeicherFrei(p); }
TELLWICK_SCHWACH void operator delete(void* p, std::size_t) noexcept { Logik::GibNeuSpeicherFrei(p); }
TELLWICK_SCHWACH void operator delete[](void* p, std::size_t) noexcept { Logik::GibNeuSpeicherFrei(p); }
TELLWICK_SCHWACH void operator delete(void* p, const std::nothrow_t&) noexcept { Logik::GibNeuSpeicherFrei(p); }
TELLWICK_SCHWACH void operator delete[](void* p, const std::nothrow_t&) noexcept { Logik::GibNeuSpeicherFrei(p); }
