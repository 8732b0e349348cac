// BodenDaten.h -- one ground type: step sounds, damage over time and the script run on it.
#pragma once

#include <cstdint>
#include <string>

namespace AngelScript
{
class asIScriptFunction;
}

namespace Logik
{
struct BodenDaten
{
    std::string name;
    std::string schrittSound; // empty: no step sounds
    int32_t schrittAnzahl = 0;
    float schrittAbstand = 0.0f;
    float schadenMenge = 0.0f; // 0: no damage
    int32_t schadenArt = 0;
    std::string skript;
    // Compiled from `skript` after a load; not owned.
    AngelScript::asIScriptFunction* bodenBeitritt = nullptr;
};
}
