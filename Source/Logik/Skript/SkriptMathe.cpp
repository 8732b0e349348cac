// SkriptMathe.cpp -- the math and random functions scripts call as globals.
#include <cmath>

#include "Kern/Geometrie.h"
#include "Kern/TVektor.h"
#include "Kern/Zufall.h"
#include "Skript/SkriptBasisTypen.h"
#include "Skript/SkriptVerwaltung.h"

using namespace AngelScript;

namespace Logik::SkriptBasisTypen
{
namespace
{
// The game's one 15-bit generator, shared with everything else: the same sequence in every run.
constexpr float Kehrwert = 3.0518509e-05f; // 1/32767

// Scales the 15-bit number to 0 to 1, both ends included: 0 gives 0, 16384 gives about 0.50002 and
// 32767 gives 1. Each call moves the shared sequence on, so one more call in a script changes the
// numbers everyone draws after it.
float SkriptZufall() { return float(Zufall()) * Kehrwert; }
float SkriptZufallM11() { return ZufallM11(); }
float SkriptZufallXY(float a, float b) { return ZufallXY(a, b); }
float SkriptWinkelDiff(float a, float b) { return WinkelDiff(a, b); }
// The unit vector for an angle in radians: 0 points along x, a quarter turn along y.
TVektor Richtung(float w) { return TVektor(std::cos(w), std::sin(w), 0.0f); }
// The reverse of Richtung, from -pi to pi; z plays no part.
float Winkel(const TVektor& v) { return std::atan2(v.y, v.x); }
// Turns about the z axis, from x towards y, keeping z: (1, 0, 5) by a quarter turn becomes about
// (0, 1, 5).
TVektor DreheVektor(const TVektor& v, float w)
{
    const float c = std::cos(w), s = std::sin(w);
    return TVektor(v.x * c - v.y * s, v.y * c + v.x * s, v.z);
}
// std::sin and its like are overloaded; these wrappers give each registration one plain float
// function to point at.
float Sinus(float x) { return std::sin(x); }
float Kosinus(float x) { return std::cos(x); }
// Outside -1 to 1 the result is NaN, as it is for ArkusKosinus.
float ArkusSinus(float x) { return std::asin(x); }
float ArkusKosinus(float x) { return std::acos(x); }
float Tangens(float x) { return std::tan(x); }
float ArkusTangens(float x) { return std::atan(x); }
// A negative number gives NaN.
float Wurzel(float x) { return std::sqrt(x); }
float Betrag(float x) { return std::fabs(x); }
// A comparison with NaN is false, so b is returned: (NaN, 1) gives 1, but (1, NaN) gives NaN.
// Maximum behaves alike.
float Minimum(float a, float b) { return a < b ? a : b; }
float Maximum(float a, float b) { return a > b ? a : b; }
float Potenz(float a, float b) { return std::pow(a, b); }
}

// The strings hold the names scripts use, partly unlike the C++ ones; renaming one breaks the
// scripts that call it.
void RegistriereMathe()
{
    using S = SkriptVerwaltung;
    S::RegistriereGlobaleFunktion("float Zufall()", asFUNCTION(SkriptZufall));
    S::RegistriereGlobaleFunktion("float ZufallM11()", asFUNCTION(SkriptZufallM11));
    S::RegistriereGlobaleFunktion("float ZufallXY(float, float)", asFUNCTION(SkriptZufallXY));
    S::RegistriereGlobaleFunktion("float WinkelDiff( float, float)", asFUNCTION(SkriptWinkelDiff));
    S::RegistriereGlobaleFunktion("TVektor Richtung( float)", asFUNCTION(Richtung));
    S::RegistriereGlobaleFunktion("float Winkel( const TVektor& in)", asFUNCTION(Winkel));
    S::RegistriereGlobaleFunktion("TVektor DreheVektor( const TVektor& in, float)", asFUNCTION(DreheVektor));
    S::RegistriereGlobaleFunktion("float sin( float)", asFUNCTION(Sinus));
    S::RegistriereGlobaleFunktion("float cos( float)", asFUNCTION(Kosinus));
    S::RegistriereGlobaleFunktion("float asin( float)", asFUNCTION(ArkusSinus));
    S::RegistriereGlobaleFunktion("float acos( float)", asFUNCTION(ArkusKosinus));
    S::RegistriereGlobaleFunktion("float tan( float)", asFUNCTION(Tangens));
    S::RegistriereGlobaleFunktion("float atan( float)", asFUNCTION(ArkusTangens));
    S::RegistriereGlobaleFunktion("float sqrt( float)", asFUNCTION(Wurzel));
    S::RegistriereGlobaleFunktion("float abs( float)", asFUNCTION(Betrag));
    S::RegistriereGlobaleFunktion("float min( float, float)", asFUNCTION(Minimum));
    S::RegistriereGlobaleFunktion("float max( float, float)", asFUNCTION(Maximum));
    S::RegistriereGlobaleFunktion("float pow( float, float)", asFUNCTION(Potenz));
}
}
