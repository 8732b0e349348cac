// SkriptGriff.h -- what a script holds for a game object or a component instead of its address.
#pragma once

#include <cstdint>
#include <utility>

#include "Skript/SkriptSpeicher.h"

namespace Logik
{
// The engine counts the references scripts hold on it (AddRef, Release); the target holds one more, which it gives
// back when it goes, clearing its address first. A handle a script keeps in a global, a class member or an array
// across frames, levels and save games therefore never reaches freed memory: it reads as gone, and the natives
// answer neutral values for it (SkriptHuelle.h). One per target, so that "is" compares targets.
class SkriptGriff
{
public:
    // What the address stands for; a handle of the wrong kind resolves to nothing.
    enum class Art : uint8_t
    {
        Objekt,
        Komponente
    };

    SkriptGriff(void* ziel, Art art) : ziel(ziel), art(art) {}
    SkriptGriff(const SkriptGriff&) = delete;
    SkriptGriff& operator=(const SkriptGriff&) = delete;

    void AddRef() { ++zaehler; }
    void Release()
    {
        if (--zaehler == 0)
            delete this;
    }
    // Null once the target has gone, and for a handle of another kind.
    void* Ziel(Art gefragt) const { return gefragt == art ? ziel : nullptr; }
    // The target goes: its address is forgotten and its own reference given back.
    void Trenne()
    {
        ziel = nullptr;
        Release();
    }
    int Zaehler() const { return zaehler; }

private:
    ~SkriptGriff() = default;

    void* ziel;
    int zaehler = 1;
    Art art;
};

// A reference of its own to a handle, for what keeps one across frames (a run waiting for its turn): the handle
// outlives its target, and reads as gone then.
class GriffHalter
{
public:
    explicit GriffHalter(SkriptGriff* griff) : griff(griff)
    {
        if (griff)
            griff->AddRef();
    }
    GriffHalter(const GriffHalter& anderer) : GriffHalter(anderer.griff) {}
    GriffHalter(GriffHalter&& anderer) noexcept : griff(std::exchange(anderer.griff, nullptr)) {}
    GriffHalter& operator=(const GriffHalter&) = delete;
    ~GriffHalter()
    {
        if (griff)
            griff->Release();
    }
    SkriptGriff* Get() const { return griff; }

private:
    SkriptGriff* griff;
};

// The place in the target that holds its handle, made when a script first gets the target. Copying a target
// copies no handle; destroying it clears the handle.
class SkriptGriffPlatz
{
public:
    SkriptGriffPlatz() = default;
    SkriptGriffPlatz(const SkriptGriffPlatz&) {}
    SkriptGriffPlatz& operator=(const SkriptGriffPlatz&) { return *this; }
    ~SkriptGriffPlatz() { Trenne(); }

    // The target's handle, without a reference of the caller's own.
    SkriptGriff* Hole(void* ziel, SkriptGriff::Art art)
    {
        // The handle lives with its target, which is the world's.
        if (!griff)
        {
            const FuerDieWelt fuerDieWelt;
            griff = new SkriptGriff(ziel, art);
        }
        return griff;
    }
    void Trenne()
    {
        if (griff)
            griff->Trenne();
        griff = nullptr;
    }

private:
    SkriptGriff* griff = nullptr;
};
}
