// SkriptSpeicherNeu.cpp -- the program's unaligned new and delete, through the script accounts. Alone in its file:
// a program that brings its own (a fuzz target) leaves this one out of its link. The aligned forms stay the
// runtime's, as a pair.
#include <new>

#include "Skript/SkriptSpeicher.h"

void* operator new(std::size_t n)
{
    if (void* p = Logik::HoleNeuSpeicher(n ? n : 1))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return Logik::HoleNeuSpeicher(n ? n : 1); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return Logik::HoleNeuSpeicher(n ? n : 1); }
void operator delete(void* p) noexcept { Logik::GibNeuSpeicherFrei(p); }
void operator delete[](void* p) noexcept { Logik::GibNeuSpeicherFrei(p); }
void operator delete(void* p, std::size_t) noexcept { Logik::GibNeuSpeicherFrei(p); }
void operator delete[](void* p, std::size_t) noexcept { Logik::GibNeuSpeicherFrei(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Logik::GibNeuSpeicherFrei(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Logik::GibNeuSpeicherFrei(p); }
