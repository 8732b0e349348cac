// SkriptZeichenketten.h -- the scripts' string type, the interface of the string add-on registered on std::string by
// the game itself, so that every operation that makes text asks the script's memory bounds before it allocates.
#pragma once

#include <angelscript.h>

namespace Logik
{
// The add-on registers its type whole and asserts on every refusal, and the engine takes no second registration of
// a declaration: a check in front of its functions needs a registration of our own. This one declares what the
// add-on of 2.35.1 declares and does what it does (a test compares both, call for call); a join, a copy, a resize,
// an insert, a part or a formatted number that would cross a bound stops the run before anything is allocated, and
// the string is left as it was (a new one empty). Formatting writes into a block of the text's exact length.
class SkriptZeichenketten
{
public:
    static void Registriere(AngelScript::asIScriptEngine* engine);
};
}
