// SkriptAlphaFarbe.cpp -- TAlphaFarbe as scripts see it; alpha takes part in every operation, scaling included.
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

// Alpha is multiplied like the colour, so two colours of alpha 0.5 give 0.25. Both opMul and
// opMulAssign with a colour come here, which keeps them in agreement.
A Komponentenweise(const A& x, const A& y) { return A(x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a); }
// Nothing is clamped: 0.8 + 0.5 gives 1.3 and stays so until the script calls Begrenzen.
A Summe(const A& x, const A& y) { return A(x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a); }

// The constructors build in storage the caller hands over, hence placement new; the object pointer
// comes last, after the script's arguments.
void Erzeuge(A* p) { new (p) A(); }
// Four floats own nothing, so there is nothing to release.
void Zerstoere(A*) {}
void ErzeugeGepackt(uint32_t argb, A* p) { new (p) A(argb); }
void ErzeugeRGBA(float r, float g, float b, float a, A* p) { new (p) A(r, g, b, a); }
// A colour without alpha becomes fully opaque here, whereas assigning one to an existing
// TAlphaFarbe leaves that object's alpha alone.
void ErzeugeAusFarbe(const F& f, A* p) { new (p) A(f.r, f.g, f.b, 1.0f); }

A& Zuweisen(A* x, const A& y) { return *x = y; }
// Alpha keeps its value.
A& ZuweisenFarbe(A* x, const F& f) { return x->Set(f.r, f.g, f.b, x->a); }
// The right side is taken by value because the script declaration says TAlphaFarbe without "& in";
// declaration and signature must change together.
A& AddZu(A* x, A y) { return *x = Summe(*x, y); }
A& SubVon(A* x, A y) { return *x = *x - y; }
A& MulMitWert(A* x, float v) { return *x *= v; }
A& MulMit(A* x, A y) { return *x = Komponentenweise(*x, y); }
// A divisor of 0 is not caught: the factor becomes infinite, and a component of 0 then turns into
// NaN.
A& DivDurch(A* x, float v) { return *x *= 1.0f / v; }
A& Setze(A* x, float r, float g, float b, float a) { return x->Set(r, g, b, a); }
// Nominal colour range: 0 to 1 in every component, alpha included.
A& Begrenzen(A* x)
{
    // For example (1.3, -0.2, 0.5, 2.0) becomes (1.0, 0.0, 0.5, 1.0). The object itself is changed
    // and returned, so calls can be chained.
    return x->Set(std::clamp(x->r, 0.0f, 1.0f), std::clamp(x->g, 0.0f, 1.0f), std::clamp(x->b, 0.0f, 1.0f),
                  std::clamp(x->a, 0.0f, 1.0f));
}
A Plus(const A* x, const A& y) { return Summe(*x, y); }
A Minus(const A* x, const A& y) { return *x - y; }
A Produkt(const A* x, const A& y) { return Komponentenweise(*x, y); }
A Mal(const A* x, float v) { return *x * v; }
// Serves float * colour. The number is the left operand and comes first, so the object is the last
// parameter, unlike in the neighbouring functions.
A MalLinks(float v, const A* x) { return A(v * x->r, v * x->g, v * x->b, v * x->a); }
A Geteilt(const A* x, float v) { return *x * (1.0f / v); }
}

void RegistriereAlphaFarbe()
{
    // The type name must already be registered, and TFarbe's as well, since declarations below
    // mention both; RegistriereWertTypNamen does that beforehand.
    const char* t = "TAlphaFarbe";
    using S = SkriptVerwaltung;
    S::RegistriereKlassenverhalten(t, asBEHAVE_CONSTRUCT, "void f()", asFUNCTION(Erzeuge));
    S::RegistriereKlassenverhalten(t, asBEHAVE_DESTRUCT, "void f()", asFUNCTION(Zerstoere));
    S::RegistriereKlassenverhalten(t, asBEHAVE_CONSTRUCT, "void f( uint)", asFUNCTION(ErzeugeGepackt));
    S::RegistriereKlassenverhalten(t, asBEHAVE_CONSTRUCT, "void f( float, float, float, float)",
                                   asFUNCTION(ErzeugeRGBA));
    S::RegistriereKlassenverhalten(t, asBEHAVE_CONSTRUCT, "void f( const TFarbe& in)", asFUNCTION(ErzeugeAusFarbe));

    // Scripts read and write the fields directly at these offsets, so the members must remain
    // floats.
    S::RegistriereKlassenvariable(t, "float r", offsetof(A, r));
    S::RegistriereKlassenvariable(t, "float g", offsetof(A, g));
    S::RegistriereKlassenvariable(t, "float b", offsetof(A, b));
    S::RegistriereKlassenvariable(t, "float a", offsetof(A, a));

    // Tells the engine to pass the object as the first argument, matching the leading A* of the
    // functions registered with it.
    const asDWORD erst = asCALL_CDECL_OBJFIRST;
    S::RegistriereKlassenoperator(t, "TAlphaFarbe& opAssign(const TAlphaFarbe& in)", asFUNCTION(Zuweisen), erst);
    S::RegistriereKlassenoperator(t, "TAlphaFarbe& opAssign(const TFarbe& in)", asFUNCTION(ZuweisenFarbe), erst);
    S::RegistriereKlassenoperator(t, "TAlphaFarbe& opAddAssign(TAlphaFarbe)", asFUNCTION(AddZu), erst);
    S::RegistriereKlassenoperator(t, "TAlphaFarbe& opSubAssign(TAlphaFarbe)", asFUNCTION(SubVon), erst);
    S::RegistriereKlassenoperator(t, "TAlphaFarbe& opMulAssign(float)", asFUNCTION(MulMitWert), erst);
    S::RegistriereKlassenoperator(t, "TAlphaFarbe& opMulAssign(TAlphaFarbe)", asFUNCTION(MulMit), erst);
    S::RegistriereKlassenoperator(t, "TAlphaFarbe& opDivAssign(float)", asFUNCTION(DivDurch), erst);
    S::RegistriereKlassenmethode(t, "TAlphaFarbe& Set( float, float, float, float)", asFUNCTION(Setze), erst);
    S::RegistriereKlassenmethode(t, "TAlphaFarbe& Begrenzen()", asFUNCTION(Begrenzen), erst);
    S::RegistriereKlassenoperator(t, "TAlphaFarbe opAdd( const TAlphaFarbe& in) const", asFUNCTION(Plus), erst);
    S::RegistriereKlassenoperator(t, "TAlphaFarbe opSub( const TAlphaFarbe& in) const", asFUNCTION(Minus), erst);
    S::RegistriereKlassenoperator(t, "TAlphaFarbe opMul( const TAlphaFarbe& in) const", asFUNCTION(Produkt), erst);
    S::RegistriereKlassenoperator(t, "TAlphaFarbe opMul( float) const", asFUNCTION(Mal), erst);
    // The engine tries opMul_r when the object stands on the right, as in 2.0f * farbe; MalLinks
    // takes the object last, so it needs the other convention.
    S::RegistriereKlassenoperator(t, "TAlphaFarbe opMul_r( float) const", asFUNCTION(MalLinks), asCALL_CDECL_OBJLAST);
    S::RegistriereKlassenoperator(t, "TAlphaFarbe opDiv( float) const", asFUNCTION(Geteilt), erst);
}
}
