// DefWerte.h -- an object's definition numbers with the code's defaults, also for objects without definition.
#pragma once

#include <cstdint>
#include <string>

namespace Logik
{
class ObjektDef;

// The value under the name, else the default (also for a null definition).
float DefFloat(const ObjektDef* def, const std::string& name, float standard);
// As DefFloat, but a value that is no finite number (a broken definition) also reads as the default.
float DefZahl(const ObjektDef* def, const std::string& name, float standard = 0.0f);
std::string DefString(const ObjektDef* def, const std::string& name, const std::string& standard);
// A count from a definition or a formula: floored, NaN and negatives give 0, and at most 1000.
uint32_t DefAnzahl(float wert);
// The graphics manager's active definition of that name, else its empty default one; without a graphics
// manager one empty definition of our own. Never null.
const ObjektDef* ObjektDefNachName(const std::string& name);
}
