// ObjektSkript.h -- one shared script function of a world's objects, compiled into the world's module.
#pragma once

#include <string>

#include <angelscript.h>

#include "Kern/TZeit.h"

namespace Logik
{
// The world's table holds one per (script name, code); objects keep a pointer to it as their handle. The
// entry keeps its own reference to the compiled function, so a rebuild of the module that fails leaves
// the previous function alive instead of dangling.
class ObjektSkript
{
public:
    ObjektSkript() = default;
    ObjektSkript(const ObjektSkript&) = delete;
    ObjektSkript& operator=(const ObjektSkript&) = delete;
    ~ObjektSkript() { SetFunktion(nullptr); }

    // Takes a reference to the new function and drops the one to the old.
    void SetFunktion(AngelScript::asIScriptFunction* neu)
    {
        if (neu)
            neu->AddRef();
        if (funktion)
            funktion->Release();
        funktion = neu;
    }

    int referenzen = 0;
    std::string funktionsName;
    std::string quelltext;
    // Where the author's code stands in quelltext, and what the log calls the script.
    size_t codeAnfang = 0;
    size_t codeLaenge = 0;
    std::string skript;
    // The file the code came from where it is not the world's (a decoration's damage script: the graphics
    // definitions); empty for the level or save game the world was read from.
    std::string herkunft;
    // Null until a compilation succeeded; the object does not run it while null.
    AngelScript::asIScriptFunction* funktion = nullptr;
};

// Seconds that a script answered, as ticks truncated toward zero; NaN reads as 0, the range is held to 64 bits.
TZeit SkriptSekundenAlsTicks(float sekunden);
}
