// Quarn_AbsturzDienste.h -- what the crash report needs of the operating system: signal handlers, modules,
// stack frames, plain files and the minidump writer. The application plugs the platform's services in at
// start; until then the null twin answers. Everything here may be called from a signal handler: the
// platform's services allocate nothing, print nothing and take no locks.
#pragma once

#include <cstddef>
#include <cstdint>

class Quarn_AbsturzDienste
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

    // The loaded module (executable or shared object) holding an address.
    struct Modul
    {
        char pfad[256] = {};
        uint64_t basis = 0; // where its first mapping starts
        uint64_t ende = 0;  // where its last mapping ends
        int segment = 0;    // number of its mapping holding the address, from 1; 0 when none
        uint64_t segmentVersatz = 0;
    };
    using ModulRueckruf = void (*)(void* nutzer, const Modul& modul);

    // One frame of a stack walk.
    struct Rahmen
    {
        uint64_t adresse = 0;
        uint64_t ruecksprung = 0; // 0 on the outermost frame
        char name[1024] = {};     // the symbol as the module's symbol table spells it; empty if unknown
        uint64_t nameVersatz = 0;
        // From the module's debug information, empty (0) where it has none: the function as its source names it,
        // the source file and the line.
        char funktion[1024] = {};
        char datei[256] = {};
        int zeile = 0;
        Modul modul;
        bool modulBekannt = false;
    };
    // Returns false to stop the walk.
    using RahmenRueckruf = bool (*)(void* nutzer, const Rahmen& rahmen);

    // Installs the handler for the fatal signals, keeping the handlers it replaces; a second call only
    // changes the filter.
    virtual void Installiere(Filter filter) = 0;
    // Puts the replaced handlers back.
    virtual void Entferne() = 0;
    // Gives the calling thread what it needs for a report of its own crash; every thread the game starts
    // calls this first.
    virtual void RichteThreadEin() = 0;

    virtual bool FindeModul(uint64_t adresse, Modul& modul) = 0;
    // Every loaded module once, in address order.
    virtual void ZaehleModuleAuf(ModulRueckruf rueckruf, void* nutzer) = 0;
    // Walks the stack from the given machine context (null: the caller's own), at most maxRahmen frames.
    // Returns false when the walk could not start.
    virtual bool WalkeStapel(const void* kontext, int maxRahmen, RahmenRueckruf rueckruf, void* nutzer) = 0;

    // Plain file access for the handler. Oeffne returns -1 on failure.
    virtual int OeffneZumAnhaengen(const char* pfad) = 0;
    virtual void Schreibe(int datei, const char* text, size_t laenge) = 0;
    virtual void Schliesse(int datei) = 0;
    // The process's error output.
    virtual void SchreibeFehlerausgabe(const char* text, size_t laenge) = 0;

    // Writes a minidump of this process to the path, replacing the file. On failure returns false with the
    // system error in fehler; erstellt tells whether the file could be created at all.
    virtual bool SchreibeMiniDump(const char* pfad, const Absturz& absturz, int& fehler, bool& erstellt) = 0;

protected:
    ~Quarn_AbsturzDienste() = default;
};

// The plugged-in services; null puts the null twin back.
void SetAbsturzDienste(Quarn_AbsturzDienste* dienste);
Quarn_AbsturzDienste& AbsturzDienste();
