// PlattformAbsturz.h -- the operating-system half of the crash report: signal handlers, modules, stack
// frames, files and the minidump writer. Everything here may be called from the crash handler: no
// allocation, no stdio, no locks.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Absturz/Quarn_AbsturzDienste.h"

class PlattformAbsturz
{
public:
    // The engine's vocabulary: a crash, a module, a frame.
    using Absturz = Quarn_AbsturzDienste::Absturz;
    using Filter = Quarn_AbsturzDienste::Filter;
    using Modul = Quarn_AbsturzDienste::Modul;
    using ModulRueckruf = Quarn_AbsturzDienste::ModulRueckruf;
    using Rahmen = Quarn_AbsturzDienste::Rahmen;
    using RahmenRueckruf = Quarn_AbsturzDienste::RahmenRueckruf;

    // Installs the handler for SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT on an alternate stack, keeping
    // the handlers it replaces. A second call only changes the filter.
    static void Installiere(Filter filter);
    // Puts the replaced handlers back.
    static void Entferne();
    // Gives the calling thread an alternate signal stack of its own until it ends. Threads do not inherit
    // one, and without it a thread whose stack ran out dies without a report; every thread the engine starts
    // calls this first (the thread that calls Installiere has one already).
    static void RichteThreadEin();

    // The loaded module holding an address.
    static bool FindeModul(uint64_t adresse, Modul& modul);
    // Every loaded module once, in address order.
    static void ZaehleModuleAuf(ModulRueckruf rueckruf, void* nutzer);

    // Walks the stack from the given machine context (null: the caller's own), at most maxRahmen frames.
    // The callback returns false to stop. Returns false when the walk could not start.
    static bool WalkeStapel(const void* kontext, int maxRahmen, RahmenRueckruf rueckruf, void* nutzer);

    // Fills the frames' function names (as the source spells them), source files and lines from the modules' debug
    // information, looking each frame up at its search address (a return address less one: the call itself). Works
    // in a child process it waits for at most a while; frames it could not look up stay as they are.
    static void FindeQuellen(Rahmen* rahmen, const uint64_t* suchAdressen, int anzahl);
    static constexpr int MaxQuellen = 128;
    // Maps the memory the lookup's child writes into; done at installation, so that the crash handler needs no new
    // mapping.
    static void BereiteQuellenVor();

    // Kernel id of the calling thread.
    static uint32_t ThreadId();

    // Plain file access for the handler. Oeffne returns -1 on failure (see LetzterFehler).
    static int OeffneZumAnhaengen(const char* pfad);
    static void Schreibe(int datei, const char* text, size_t laenge);
    static void Schliesse(int datei);
    static int LetzterFehler();
    // The process's error output.
    static void SchreibeFehlerausgabe(const char* text, size_t laenge);

    // Writes a minidump of this process (system, the faulting thread with its context and stack, the
    // exception, the modules, the memory maps) to the path, replacing the file. On failure returns false
    // with the system error in fehler; erstellt tells whether the file could be created at all.
    static bool SchreibeMiniDump(const char* pfad, const Absturz& absturz, int& fehler, bool& erstellt);
};
