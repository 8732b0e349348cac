// SkriptMatrix3x3.cpp -- TMatrix3x3 as scripts see it: identity by default, products, transpose, inverse.
#include <cstddef>
#include <new>
#include <utility>

#include "Kern/TMatrix3x3.h"
#include "Kern/TMatrix4x4.h"
#include "Kern/TVektor.h"
#include "Skript/SkriptBasisTypen.h"
#include "Skript/SkriptMatrixFeld.h"
#include "Skript/SkriptVerwaltung.h"

using namespace AngelScript;

namespace Logik::SkriptBasisTypen
{
namespace
{
using M3 = TMatrix3x3;
using M4 = TMatrix4x4;
using V = TVektor;

// The size is given explicitly because it cannot be deduced from the matrix; AlsFeld checks at
// compile time that it fits.
M3 Produkt(const M3& links, const M3& rechts) { return SkriptBasisTypen::Produkt<3>(links, rechts); }
M3& Skaliere(M3& m, float v) { return SkriptBasisTypen::Skaliere<3>(m, v); }

M3 Transponiert(const M3& m)
{
    // Works on a copy, so the argument stays as it was. Exchanging the three pairs across the
    // diagonal is the whole transpose.
    M3 t = m;
    std::swap(t.a2, t.b1);
    std::swap(t.a3, t.c1);
    std::swap(t.b3, t.c2);
    return t;
}

// The memory at p is raw, so the matrix is constructed in place; an assignment would presume an
// existing object.
void Erzeuge(M3* p) { new (p) M3{1, 0, 0, 0, 1, 0, 0, 0, 1}; }
void Zerstoere(M3*) {}
// Keeps the upper left 3x3 part; the fourth column, with any translation, and row d are lost.
void ErzeugeAus4x4(const M4& m, M3* p) { new (p) M3{m.a1, m.a2, m.a3, m.b1, m.b2, m.b3, m.c1, m.c2, m.c3}; }

M3& Zuweisen(M3* a, const M3& b) { return *a = b; }
M3& MulMitWert(M3* a, float v) { return Skaliere(*a, v); }
// The argument multiplies from the left: m *= n stores n·m.
M3& MulMit(M3* a, const M3& n) { return *a = Produkt(n, *a); }
// Divides once and multiplies nine times. A zero v gives infinities, and NaN where an element was
// 0.
M3& DivDurch(M3* a, float v) { return Skaliere(*a, 1.0f / v); }
// The script's a * b is b·a, so (a * b) * v equals b·(a·v): a acts on the vector first, then b.
M3 Mal(const M3* a, const M3& n) { return Produkt(n, *a); }
// Treats v as a column: each row of the matrix gives one component of the result.
V MalVektor(const M3* m, const V& v)
{
    return V(m->a1 * v.x + m->a2 * v.y + m->a3 * v.z, m->b1 * v.x + m->b2 * v.y + m->b3 * v.z,
             m->c1 * v.x + m->c2 * v.y + m->c3 * v.z);
}
M3& Transponieren(M3* a) { return *a = Transponiert(*a); }
// For a rotation n the transpose is the inverse, so this undoes an earlier m *= n.
M3& MultipliziereTransponiert(M3* a, const M3& n) { return *a = Produkt(Transponiert(n), *a); }

// Cofactors times 1/determinant; a singular matrix gives infinities or NaN, as scripts expect.
M3& Invert(M3* p)
{
    const M3 m = *p;
    // The cofactors of the first row serve twice, for the determinant and as the first column of
    // the inverse. With 2, 4, 5 on the diagonal k11 is 20 and f is 1/40, so a1 becomes 0.5.
    const float k11 = m.b2 * m.c3 - m.b3 * m.c2;
    const float k12 = m.b3 * m.c1 - m.b1 * m.c3;
    const float k13 = m.b1 * m.c2 - m.b2 * m.c1;
    const float f = 1.0f / (m.a1 * k11 + m.a2 * k12 + m.a3 * k13);
    *p = M3{k11 * f, (m.a3 * m.c2 - m.a2 * m.c3) * f, (m.a2 * m.b3 - m.a3 * m.b2) * f,
            k12 * f, (m.a1 * m.c3 - m.a3 * m.c1) * f, (m.a3 * m.b1 - m.a1 * m.b3) * f,
            k13 * f, (m.a2 * m.c1 - m.a1 * m.c2) * f, (m.a1 * m.b2 - m.a2 * m.b1) * f};
    return *p;
}
}

// Adds to a type the script engine must already know, as it must the TMatrix4x4 and TVektor named
// in the signatures.
void RegistriereMatrix3x3()
{
    const char* t = "TMatrix3x3";
    using S = SkriptVerwaltung;
    S::RegistriereKlassenverhalten(t, asBEHAVE_CONSTRUCT, "void f()", asFUNCTION(Erzeuge));
    S::RegistriereKlassenverhalten(t, asBEHAVE_DESTRUCT, "void f()", asFUNCTION(Zerstoere));
    S::RegistriereKlassenverhalten(t, asBEHAVE_CONSTRUCT, "void f( const TMatrix4x4& in)", asFUNCTION(ErzeugeAus4x4));

    // The order must be that of the floats in memory, since the loop derives each offset from the
    // index: i = 3 is b1, 12 bytes after a1.
    const char* namen[] = {"float a1", "float a2", "float a3", "float b1", "float b2",
                           "float b3", "float c1", "float c2", "float c3"};
    for (int i = 0; i < 9; ++i)
        S::RegistriereKlassenvariable(t, namen[i], int(offsetof(M3, a1) + size_t(i) * sizeof(float)));

    // The operators and methods take the matrix as their first parameter, and this convention has
    // to match that.
    const asDWORD erst = asCALL_CDECL_OBJFIRST;
    S::RegistriereKlassenoperator(t, "TMatrix3x3& opAssign(const TMatrix3x3& in)", asFUNCTION(Zuweisen), erst);
    S::RegistriereKlassenoperator(t, "TMatrix3x3& opMulAssign(float)", asFUNCTION(MulMitWert), erst);
    S::RegistriereKlassenoperator(t, "TMatrix3x3& opMulAssign(const TMatrix3x3& in)", asFUNCTION(MulMit), erst);
    S::RegistriereKlassenoperator(t, "TMatrix3x3& opDivAssign(float)", asFUNCTION(DivDurch), erst);
    S::RegistriereKlassenoperator(t, "TMatrix3x3 opMul( const TMatrix3x3& in) const", asFUNCTION(Mal), erst);
    S::RegistriereKlassenoperator(t, "TVektor opMul( const TVektor& in) const", asFUNCTION(MalVektor), erst);

    S::RegistriereKlassenmethode(t, "TMatrix3x3& Transponieren()", asFUNCTION(Transponieren), erst);
    S::RegistriereKlassenmethode(t, "TMatrix3x3& MultipliziereTransponiert( const TMatrix3x3& in)",
                                 asFUNCTION(MultipliziereTransponiert), erst);
    S::RegistriereKlassenmethode(t, "TMatrix3x3& Invert()", asFUNCTION(Invert), erst);
}
}
