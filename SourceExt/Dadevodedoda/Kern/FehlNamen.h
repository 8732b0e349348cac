// FehlNamen.h -- a listener for names a lookup was asked for and did not find (definitions, sequences, particle
// effects, sounds, catalogue texts); the content checks set one, the game none.
#pragma once

#include <string>

namespace FehlNamen
{
enum class Art
{
    ObjektDef,
    Sequenz,
    Partikel,
    Sound,
    Text,
};

using Melder = void (*)(Art art, const std::string& name);

// The listener, or null: then a miss costs one test of a pointer.
extern Melder gMelder;

inline void Melde(Art art, const std::string& name)
{
    if (gMelder)
        gMelder(art, name);
}

// "ObjektDef", "Sequenz", "Partikel", "Sound" or "Text".
const char* Name(Art art);
}
