// SkriptFarbe.cpp -- TFarbe as scripts see it: packed and component constructors, arithmetic, clamping.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>

#include "Kern/TAlphaFarbe.h"
#include "Kern/TFarbe.h"
#include "Skript/SkriptBasisTypen.h"
#include "Skript/SkriptVerwaltung.h"

using namespace AngelScript;

namespace Logik::SkriptBasisTypen
{
namespace
{
using F = TFarbe;
using A = TAlphaFarbe;

// As with TAlphaFarbe, the constructors fill storage supplied by the caller, and the object
// pointer follows the script's arguments.
void Erzeuge(F* p) { new (p) F(); }
void Zerstoere(F*) {}
// Bits 24 to 31 are ignored.
void ErzeugeGepackt(uint32_t argb, F* p)
{
    // Unpacking goes through TAlphaFarbe, so the same packed number yields the same red, green and
    // blue in both types.
    const A a(argb);
    new (p) F(a.r, a.g, a.b);
}
void ErzeugeRGB(float r, float g, float b, F* p) { new (p) F(r, g, b); }
// Alpha is dropped, not multiplied in: (1, 0.5, 0) with alpha 0.2 stays (1, 0.5, 0).
void ErzeugeAusAlpha(const A& a, F* p) { new (p) F(a.r, a.g, a.b); }

F& Zuweisen(F* a, const F& b) { return *a = b; }
// Taken by value, as the declaration "opAssign(TAlphaFarbe)" demands; the other direction in
// TAlphaFarbe uses a reference.
F& ZuweisenAlpha(F* a, A b) { return *a = F(b.r, b.g, b.b); }
// Sums are not limited to 1: 0.7 + 0.6 gives 1.3, which leaves room for further arithmetic before
// Begrenzen.
F& AddZu(F* a, F b) { return *a = F(a->r + b.r, a->g + b.g, a->b + b.b); }
F& SubVon(F* a, F b) { return *a = *a - b; }
F& MulMitWert(F* a, float v) { return *a *= v; }
// Works per component, so one colour tints the other: (0.5, 1, 0) times (0.5, 0.5, 1) gives (0.25,
// 0.5, 0).
F& MulMit(F* a, F b) { return *a = F(a->r * b.r, a->g * b.g, a->b * b.b); }
// Dividing by 4 multiplies by 0.25. Zero is let through and makes the factor infinite, so
// components that were 0 become NaN.
F& DivDurch(F* a, float v) { return *a *= 1.0f / v; }
F& Setze(F* a, float r, float g, float b) { return *a = F(r, g, b); }
// Nominal colour range: 0 to 1 in every component.
F& Begrenzen(F* a)
{
    // (1.3, -0.2, 0.5) becomes (1.0, 0.0, 0.5); values already in range are unchanged.
    return *a = F(std::clamp(a->r, 0.0f, 1.0f), std::clamp(a->g, 0.0f, 1.0f), std::clamp(a->b, 0.0f, 1.0f));
}
// The const operators from here on return a new colour and leave both operands as they were, while
// the assigning forms above change the left one.
F Summe(const F* a, const F& b) { return F(a->r + b.r, a->g + b.g, a->b + b.b); }
F Differenz(const F* a, const F& b) { return *a - b; }
F Produkt(const F* a, const F& b) { return F(a->r * b.r, a->g * b.g, a->b * b.b); }
F Mal(const F* a, float v) { return *a * v; }
// For a number on the left, as in 0.5f * farbe; the object therefore arrives as the last argument.
F MalLinks(float v, const F* a) { return F(v * a->r, v * a->g, v * a->b); }
F Geteilt(const F* a, float v) { return *a * (1.0f / v); }
}

void RegistriereFarbe()
{
    // Only members are added here. Both colour names must be known to the engine first, because
    // each type's declarations mention the other.
    const char* t = "TFarbe";
    using S = SkriptVerwaltung;
    S::RegistriereKlassenverhalten(t, asBEHAVE_CONSTRUCT, "void f()", asFUNCTION(Erzeuge));
    S::RegistriereKlassenverhalten(t, asBEHAVE_DESTRUCT, "void f()", asFUNCTION(Zerstoere));
    S::RegistriereKlassenverhalten(t, asBEHAVE_CONSTRUCT, "void f( uint)", asFUNCTION(ErzeugeGepackt));
    S::RegistriereKlassenverhalten(t, asBEHAVE_CONSTRUCT, "void f( float, float, float)", asFUNCTION(ErzeugeRGB));
    S::RegistriereKlassenverhalten(t, asBEHAVE_CONSTRUCT, "void f( const TAlphaFarbe& in)",
                                   asFUNCTION(ErzeugeAusAlpha));

    // Direct field access bypasses Set and Begrenzen, so scripts can store values outside 0 to 1.
    S::RegistriereKlassenvariable(t, "float r", offsetof(F, r));
    S::RegistriereKlassenvariable(t, "float g", offsetof(F, g));
    S::RegistriereKlassenvariable(t, "float b", offsetof(F, b));

    // Holds for each function whose first parameter is the F* object; a mismatch would hand the
    // function its arguments in the wrong places.
    const asDWORD erst = asCALL_CDECL_OBJFIRST;
    S::RegistriereKlassenoperator(t, "TFarbe& opAssign(const TFarbe& in)", asFUNCTION(Zuweisen), erst);
    S::RegistriereKlassenoperator(t, "TFarbe& opAssign(TAlphaFarbe)", asFUNCTION(ZuweisenAlpha), erst);
    S::RegistriereKlassenoperator(t, "TFarbe& opAddAssign(TFarbe)", asFUNCTION(AddZu), erst);
    S::RegistriereKlassenoperator(t, "TFarbe& opSubAssign(TFarbe)", asFUNCTION(SubVon), erst);
    S::RegistriereKlassenoperator(t, "TFarbe& opMulAssign(float)", asFUNCTION(MulMitWert), erst);
    S::RegistriereKlassenoperator(t, "TFarbe& opMulAssign(TFarbe)", asFUNCTION(MulMit), erst);
    S::RegistriereKlassenoperator(t, "TFarbe& opDivAssign(float)", asFUNCTION(DivDurch), erst);
    S::RegistriereKlassenmethode(t, "TFarbe& Set( float, float, float)", asFUNCTION(Setze), erst);
    S::RegistriereKlassenmethode(t, "TFarbe& Begrenzen()", asFUNCTION(Begrenzen), erst);
    S::RegistriereKlassenoperator(t, "TFarbe opAdd( const TFarbe& in) const", asFUNCTION(Summe), erst);
    S::RegistriereKlassenoperator(t, "TFarbe opSub( const TFarbe& in) const", asFUNCTION(Differenz), erst);
    S::RegistriereKlassenoperator(t, "TFarbe opMul( const TFarbe& in) const", asFUNCTION(Produkt), erst);
    S::RegistriereKlassenoperator(t, "TFarbe opMul( float) const", asFUNCTION(Mal), erst);
    // The one entry with the object last, since MalLinks has the float in front.
    S::RegistriereKlassenoperator(t, "TFarbe opMul_r( float) const", asFUNCTION(MalLinks), asCALL_CDECL_OBJLAST);
    S::RegistriereKlassenoperator(t, "TFarbe opDiv( float) const", asFUNCTION(Geteilt), erst);
}
}
