// PlattformAbsturz.h -- the operating-system half of the crash report: signal handlers, modules, stack
// frames, files and the minidump writer. Everything here may be called from the crash handler: no
// allocation, no stdio, no locks.
#pragma once

#include <cstddef>
#include <cstdint>

class PlattformAbsturz
{
public:
    // One fatal signal as the handler saw it.
    struct Absturz
    {
        int signal = 0;
        int code = 0;                  // the signal's si_code
        const char* signalName = "";   // "SIGSEGV"
        const char* beschreibung = ""; // "Segmentation fault"
        const char* ursache = "";      // the si_code's meaning ("address not mapped"), may be empty
        uint64_t befehl = 0;           // instruction pointer of the faulting thread
        uint64_t datenAdresse = 0;     // the address the fault concerns (si_addr)
        uint64_t stapelZeiger = 0;
        bool stapelUeberlauf = false;  // a fault next to the stack pointer on an exhausted stack
        const void* kontext = nullptr; // the faulting thread's machine context
        uint32_t thread = 0;           // kernel id of the faulting thread
    };

    // Called inside the handler, on the faulting thread; afterwards the previously installed handler runs
    // and the process ends by the signal.
    using Filter = void (*)(const Absturz& absturz);

    // Installs the handler for SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT on an alternate stack, keeping
    // the handlers it replaces. A second call only changes the filter.
    static void Installiere(Filter filter);
    // Puts the replaced handlers back.
    static void Entferne();
    // Gives the calling thread an alternate signal stack of its own until it ends. Threads do not inherit
    // one, and without it a thread whose stack ran out dies without a report; every thread the engine starts
    // calls this first (the thread that calls Installiere has one already).
    static void RichteThreadEin();

    // The loaded module (executable or shared object) holding an address.
    struct Modul
    {
        char pfad[256] = {};
        uint64_t basis = 0; // where its first mapping starts
        uint64_t ende = 0;  // where its last mapping ends
        int segment = 0;    // number of its mapping holding the address, from 1; 0 when none
        uint64_t segmentVersatz = 0;
    };
    static bool FindeModul(uint64_t adresse, Modul& modul);
    // Every loaded module once, in address order.
    using ModulRueckruf = void (*)(void* nutzer, const Modul& modul);
    static void ZaehleModuleAuf(ModulRueckruf rueckruf, void* nutzer);

    // One frame of a stack walk.
    struct Rahmen
    {
        uint64_t adresse = 0;
        uint64_t ruecksprung = 0; // 0 on the outermost frame
        char name[1024] = {};     // the symbol as the module's symbol table spells it; empty if unknown
        uint64_t nameVersatz = 0;
        Modul modul;
        bool modulBekannt = false;
    };
    // Walks the stack from the given machine context (null: the caller's own), at most maxRahmen frames.
    // The callback returns false to stop. Returns false when the walk could not start.
    using RahmenRueckruf = bool (*)(void* nutzer, const Rahmen& rahmen);
    static bool WalkeStapel(const void* kontext, int maxRahmen, RahmenRueckruf rueckruf, void* nutzer);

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
