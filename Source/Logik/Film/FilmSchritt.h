// FilmSchritt.h -- one step of a film: the script code run on entering it and on signals, and their functions.
#pragma once

#include <string>

namespace AngelScript
{
class asIScriptFunction;
}

namespace Logik
{
// The function handles belong to the script module of the film definitions that hold the step; they are null
// until that module compiled, and for empty code.
struct FilmSchritt
{
    std::string startCode;
    AngelScript::asIScriptFunction* startFunktion = nullptr;
    std::string signalCode;
    AngelScript::asIScriptFunction* signalFunktion = nullptr;
};
}
