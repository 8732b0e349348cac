// SkriptKonten.h -- what the script functions hold, and the bounds on it: of one function, of all together, and of
// the large blocks of a frame (GrosseBloecke.h); what a native asks before its library allocates.
#pragma once

#include <cstdint>

namespace Logik
{
namespace SkriptIntern
{
struct Konto;
}

class SkriptKonten
{
public:
    // A native whose library will allocate for the running script asks first, with what the library will ask for:
    // that many bytes in that many blocks, the largest of them that large. A request past a bound stops the running
    // script with that bound's reason (as soon as the native returns) and is refused: the native then returns
    // without calling the library, leaving everything as it was. Past the bound of all functions together the
    // function holding most is switched off instead (the request is granted), and past the objects a function may
    // hold the collector runs first. Outside any run only a request larger than one function may hold is refused,
    // with a script exception.
    static bool Erlaube(uint64_t bytes, uint64_t bloecke, uint64_t groessterBlock) noexcept;

    // For the allocator. The account the running script's allocations are charged to; a run the engine starts itself
    // finds its own at its first allocation.
    static SkriptIntern::Konto* AktuellesKonto();
    // A block the run is about to be given: a bound it crosses stops the run when the native it is in returns; the
    // block is given all the same (the engine and the game's natives are not written for a refusal).
    static void Pruefe(SkriptIntern::Konto* konto, uint64_t groesse);
    // The block was given, or freed (on any thread).
    static void Belaste(SkriptIntern::Konto* konto, uint64_t groesse);
    static void Entlaste(SkriptIntern::Konto* konto, uint64_t groesse);

    // For tests: the most the scripts held at once (SkriptVerwaltung::AngerechneterSpeicher) since the last call of
    // VergissSpitze, which starts it at what they hold now.
    static uint64_t Spitze();
    static void VergissSpitze();
};
}
