// SkriptVektor.cpp -- TVektor as scripts see it: constructors, fields, operators and transforms.
#include <cmath>
#include <cstddef>
#include <new>

#include "Kern/TMatrix3x3.h"
#include "Kern/TMatrix4x4.h"
#include "Kern/TVektor.h"
#include "Skript/SkriptBasisTypen.h"
#include "Skript/SkriptVerwaltung.h"

using namespace AngelScript;

namespace Logik::SkriptBasisTypen
{
namespace
{
using V = TVektor;
using M3 = TMatrix3x3;
using M4 = TMatrix4x4;

// The engine supplies raw memory and placement new builds the vector in it. The address comes last
// because RegistriereKlassenverhalten registers with asCALL_CDECL_OBJLAST.
void Erzeuge(V* p) { new (p) V(); }
void ErzeugeGleich(float v, V* p) { new (p) V(v, v, v); }
void ErzeugeXYZ(float x, float y, float z, V* p) { new (p) V(x, y, z); }
void Zerstoere(V*) {}

V& Zuweisen(V* a, const V& b) { return *a = b; }
V& ZuweisenWert(V* a, float v) { return a->Set(v, v, v); }
V& AddZu(V* a, const V& b) { return *a += b; }
V& SubVon(V* a, const V& b) { return *a -= b; }
V& MulMit(V* a, float v) { return *a *= v; }
// Divides once and scales by the reciprocal: v = 4 multiplies by 0.25. v = 0 gives an infinite
// factor in IEEE arithmetic, not a script exception.
V& DivDurch(V* a, float v) { return *a *= 1.0f / v; }
V Negiert(const V* a) { return V(-a->x, -a->y, -a->z); }
V Summe(const V* a, const V& b) { return *a + b; }
V Differenz(const V* a, const V& b) { return *a - b; }
float Punkt(const V* a, const V& b) { return *a * b; }
// Order matters: (1,0,0) with (0,1,0) gives (0,0,1), swapped it gives (0,0,-1).
V Kreuz(const V* a, const V& b) { return V(a->y * b.z - a->z * b.y, a->z * b.x - a->x * b.z, a->x * b.y - a->y * b.x); }
V MalLinks(float v, const V* a) { return v * *a; }
V Mal(const V* a, float v) { return *a * v; }
V Geteilt(const V* a, float v) { return *a * (1.0f / v); }
V& Normieren(V* a) { return a->Normieren(); }
float Laenge(const V* a) { return a->Laenge(); }
float LaengeQuad(const V* a) { return a->LaengeQuad(); }
V& Setze(V* a, float x, float y, float z) { return a->Set(x, y, z); }

// Rows a, b, c times the column v, written back into v. With a2 = 1, b1 = -1, c3 = 1 and the rest
// 0, (1,0,0) becomes (0,-1,0).
V& Transform3(V* v, const M3& m)
{
    // All three sums are computed from the old v before Set stores anything, so no temporary copy
    // is needed.
    return v->Set(m.a1 * v->x + m.a2 * v->y + m.a3 * v->z, m.b1 * v->x + m.b2 * v->y + m.b3 * v->z,
                  m.c1 * v->x + m.c2 * v->y + m.c3 * v->z);
}
// As Transform3, with a4, b4, c4 added as the shift: an identity with a4 = 5 takes (1,2,3) to
// (6,2,3). The d row is not read and nothing is divided by w.
V& Transform4(V* v, const M4& m)
{
    return v->Set(m.a1 * v->x + m.a2 * v->y + m.a3 * v->z + m.a4, m.b1 * v->x + m.b2 * v->y + m.b3 * v->z + m.b4,
                  m.c1 * v->x + m.c2 * v->y + m.c3 * v->z + m.c4);
}
// Columns take the place of rows, which for a pure rotation undoes Transform3: the matrix of the
// example there takes (0,-1,0) back to (1,0,0).
V& TransformTransponiert3(V* v, const M3& m)
{
    return v->Set(m.a1 * v->x + m.b1 * v->y + m.c1 * v->z, m.a2 * v->x + m.b2 * v->y + m.c2 * v->z,
                  m.a3 * v->x + m.b3 * v->y + m.c3 * v->z);
}
// Here the shift is d1, d2, d3, and a4, b4, c4 are ignored, so this does not undo a Transform4
// that shifts.
V& TransformTransponiert4(V* v, const M4& m)
{
    return v->Set(m.a1 * v->x + m.b1 * v->y + m.c1 * v->z + m.d1, m.a2 * v->x + m.b2 * v->y + m.c2 * v->z + m.d2,
                  m.a3 * v->x + m.b3 * v->y + m.c3 * v->z + m.d3);
}
}

// TVektor and both matrix types must be known to the engine before this runs, since the
// declarations name them. A refused entry is logged and the rest still go in.
void RegistriereVektor()
{
    const char* t = "TVektor";
    using S = SkriptVerwaltung;
    // asFUNCTION takes a plain function name, so script overloads need natives with distinct
    // names.
    S::RegistriereKlassenverhalten(t, asBEHAVE_CONSTRUCT, "void f()", asFUNCTION(Erzeuge));
    S::RegistriereKlassenverhalten(t, asBEHAVE_DESTRUCT, "void f()", asFUNCTION(Zerstoere));
    S::RegistriereKlassenverhalten(t, asBEHAVE_CONSTRUCT, "void f( float)", asFUNCTION(ErzeugeGleich));
    S::RegistriereKlassenverhalten(t, asBEHAVE_CONSTRUCT, "void f( float, float, float)", asFUNCTION(ErzeugeXYZ));

    // Scripts read and write these floats directly at their offsets, with no native call between.
    S::RegistriereKlassenvariable(t, "float x", offsetof(V, x));
    S::RegistriereKlassenvariable(t, "float y", offsetof(V, y));
    S::RegistriereKlassenvariable(t, "float z", offsetof(V, z));

    // The convention must match where each native takes its object; the engine cannot check this,
    // and a mismatch would mix up the arguments.
    const asDWORD erst = asCALL_CDECL_OBJFIRST;
    const asDWORD letzt = asCALL_CDECL_OBJLAST;
    // A reference without in or out is accepted only because Init allows unsafe references before
    // it registers the base types.
    S::RegistriereKlassenoperator(t, "TVektor& opAssign(const TVektor&)", asFUNCTION(Zuweisen), erst);
    S::RegistriereKlassenoperator(t, "TVektor& opAssign(float)", asFUNCTION(ZuweisenWert), erst);
    S::RegistriereKlassenoperator(t, "TVektor& opAddAssign(const TVektor &in)", asFUNCTION(AddZu), erst);
    S::RegistriereKlassenoperator(t, "TVektor& opSubAssign(const TVektor &in)", asFUNCTION(SubVon), erst);
    S::RegistriereKlassenoperator(t, "TVektor& opMulAssign(float)", asFUNCTION(MulMit), erst);
    S::RegistriereKlassenoperator(t, "TVektor& opDivAssign(float)", asFUNCTION(DivDurch), erst);
    S::RegistriereKlassenoperator(t, "TVektor opNeg() const", asFUNCTION(Negiert), letzt);
    S::RegistriereKlassenoperator(t, "TVektor opAdd(const TVektor& in) const", asFUNCTION(Summe), erst);
    S::RegistriereKlassenoperator(t, "TVektor opSub(const TVektor& in) const", asFUNCTION(Differenz), erst);
    S::RegistriereKlassenoperator(t, "float opMul(const TVektor& in) const", asFUNCTION(Punkt), erst);
    S::RegistriereKlassenoperator(t, "TVektor opXor(const TVektor& in) const", asFUNCTION(Kreuz), erst);
    // Serves 2.0f * v: the float is the left operand and comes first, the object last.
    S::RegistriereKlassenoperator(t, "TVektor opMul_r(float) const", asFUNCTION(MalLinks), letzt);
    S::RegistriereKlassenoperator(t, "TVektor opMul(float) const", asFUNCTION(Mal), erst);
    S::RegistriereKlassenoperator(t, "TVektor opDiv(float) const", asFUNCTION(Geteilt), erst);

    S::RegistriereKlassenmethode(t, "TVektor& Normieren()", asFUNCTION(Normieren), erst);
    S::RegistriereKlassenmethode(t, "float Laenge() const", asFUNCTION(Laenge), erst);
    S::RegistriereKlassenmethode(t, "float LaengeQuad() const", asFUNCTION(LaengeQuad), erst);
    S::RegistriereKlassenmethode(t, "TVektor& Set(float, float, float)", asFUNCTION(Setze), erst);
    S::RegistriereKlassenmethode(t, "TVektor& Transform( const TMatrix3x3& in)", asFUNCTION(Transform3), erst);
    S::RegistriereKlassenmethode(t, "TVektor& Transform( const TMatrix4x4& in)", asFUNCTION(Transform4), erst);
    S::RegistriereKlassenmethode(t, "TVektor& TransformTransponiert( const TMatrix3x3& in)",
                                 asFUNCTION(TransformTransponiert3), erst);
    S::RegistriereKlassenmethode(t, "TVektor& TransformTransponiert( const TMatrix4x4& in)",
                                 asFUNCTION(TransformTransponiert4), erst);
}
}
