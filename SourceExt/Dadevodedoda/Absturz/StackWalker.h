// StackWalker.h -- walks the calling thread's stack and hands one formatted line per frame to Ausgabe.
#pragma once

#include <cstdint>

#include "Absturz/Quarn_AbsturzDienste.h"

class StackWalker
{
public:
    enum EintragArt
    {
        Erster = 0,
        Naechster = 1,
        Letzter = 2
    };

    // One frame. The name comes from the module's symbol table; the fully undecorated name, the source file and
    // the line from its debug information, where the crash services found them.
    struct Eintrag
    {
        uint64_t adresse = 0;
        char name[1024] = {};
        char undName[1024] = {};
        char undFullName[1024] = {};
        int zeile = 0;
        char zeilenDatei[256] = {};
        char modulName[320] = {};
        char bildName[256] = {};
        const char* symbolTyp = "";
    };

    StackWalker() = default;
    virtual ~StackWalker() = default;
    StackWalker(const StackWalker&) = delete;
    StackWalker& operator=(const StackWalker&) = delete;

    // Walks the calling thread from the given machine context (a crash's) or, with null, from here.
    // Safe inside a signal handler as long as the overrides are.
    bool ZeigeAufrufstapel(const void* kontext = nullptr);

    // The most frames one walk reports; an overflowed stack would otherwise give a line per recursion.
    static constexpr int MaxRahmen = 100;

protected:
    virtual void ModulGeladen(const char* bildName, const char* modulName, uint64_t basis, uint64_t groesse);
    virtual void AufrufEintrag(EintragArt art, Eintrag& eintrag);
    virtual void MeldeFehler(const char* funktion, int fehler, uint64_t adresse);
    // The base writes to the error output.
    virtual void Ausgabe(const char* text);

private:
    static bool Rahmen(void* nutzer, const Quarn_AbsturzDienste::Rahmen& rahmen);
    static void Modul(void* nutzer, const Quarn_AbsturzDienste::Modul& modul);
    bool moduleGeladen = false;
    int anzahl = 0;
};
