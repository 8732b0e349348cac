// FehlNamen.cpp -- the miss listener's slot and the kinds' names.
#include "Kern/FehlNamen.h"

namespace FehlNamen
{
Melder gMelder = nullptr;

const char* Name(Art art)
{
    switch (art)
    {
    case Art::ObjektDef: return "ObjektDef";
    case Art::Sequenz: return "Sequenz";
    case Art::Partikel: return "Partikel";
    case Art::Sound: return "Sound";
    case Art::Text: return "Text";
    }
    return "?";
}
}
