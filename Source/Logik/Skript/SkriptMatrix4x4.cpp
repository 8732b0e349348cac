// SkriptMatrix4x4.cpp -- TMatrix4x4 as scripts see it: identity by default, products, inverses, transpose.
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
using Feld = MatrixFeld<4>;

// Fixes the size at 4 for the shared template; the matrices here keep the plain left times right
// order, and the reversal for scripts is made in MulMit and Mal.
M4 Produkt(const M4& links, const M4& rechts) { return SkriptBasisTypen::Produkt<4>(links, rechts); }
M4& Skaliere(M4& m, float v) { return SkriptBasisTypen::Skaliere<4>(m, v); }

constexpr M4 Einheit{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// The parameter is taken by value, so the transpose happens in a copy and the caller's matrix is
// untouched.
M4 Transponiert(M4 m) { return m.Transponieren(); }

// The fourth column and row come from the identity: no translation, and a 1 in the corner.
M4 Aus3x3(const M3& m) { return M4{m.a1, m.a2, m.a3, 0, m.b1, m.b2, m.b3, 0, m.c1, m.c2, m.c3, 0, 0, 0, 0, 1}; }

// Constructs in raw memory, so a matrix a script declares without arguments starts as the
// identity.
void Erzeuge(M4* p) { new (p) M4(Einheit); }
void Zerstoere(M4*) {}
void ErzeugeAus3x3(const M3& m, M4* p) { new (p) M4(Aus3x3(m)); }

M4& Zuweisen(M4* a, const M4& b) { return *a = b; }
// All sixteen values are replaced, so a translation the matrix held before is gone afterwards.
M4& Zuweisen3x3(M4* a, const M3& b) { return *a = Aus3x3(b); }
M4& MulMitWert(M4* a, float v) { return Skaliere(*a, v); }
// The argument multiplies from the left: m *= n stores n·m.
M4& MulMit(M4* a, const M4& n) { return *a = Produkt(n, *a); }
M4& DivDurch(M4* a, float v) { return Skaliere(*a, 1.0f / v); }
// As with the 3x3 type, the left operand of a script product acts on a vector first.
M4 Mal(const M4* a, const M4& n) { return Produkt(n, *a); }
// Transforms v as a point, with an implied fourth component of 1: the identity with a4 = 5 turns
// (1, 2, 3) into (6, 2, 3). Row d is not used and nothing is divided by it, so a projection does
// not come out in perspective here.
V MalVektor(const M4* m, const V& v)
{
    return V(m->a1 * v.x + m->a2 * v.y + m->a3 * v.z + m->a4, m->b1 * v.x + m->b2 * v.y + m->b3 * v.z + m->b4,
             m->c1 * v.x + m->c2 * v.y + m->c3 * v.z + m->c4);
}
M4& Transponieren(M4* a) { return a->Transponieren(); }
// The whole of n is transposed, its fourth column ending up in row d; this undoes m *= n only if n
// is a rotation without translation.
M4& MultipliziereTransponiert(M4* a, const M4& n) { return *a = Produkt(Transponiert(n), *a); }
M4& SetEinheit(M4* a) { return *a = Einheit; }

// The adjugate from the 2x2 minors of the upper and lower row pairs, times 1/determinant; a singular
// matrix gives infinities or NaN, as scripts expect.
M4& Invert(M4* p)
{
    // m refers to a copy of the matrix, indexed by row and then column: m[0][3] is a4 and m[3][0]
    // is d1.
    const Feld f = AlsFeld<4>(*p);
    const auto& m = f.e;
    // s0 to s5 are the minors of rows a and b for the column pairs 01, 02, 03, 12, 13 and 23.
    const float s0 = m[0][0] * m[1][1] - m[1][0] * m[0][1];
    const float s1 = m[0][0] * m[1][2] - m[1][0] * m[0][2];
    const float s2 = m[0][0] * m[1][3] - m[1][0] * m[0][3];
    const float s3 = m[0][1] * m[1][2] - m[1][1] * m[0][2];
    const float s4 = m[0][1] * m[1][3] - m[1][1] * m[0][3];
    const float s5 = m[0][2] * m[1][3] - m[1][2] * m[0][3];
    // The same column pairs, in the same numbering, for rows c and d: c0 belongs to pair 01, c5 to
    // pair 23.
    const float c5 = m[2][2] * m[3][3] - m[3][2] * m[2][3];
    const float c4 = m[2][1] * m[3][3] - m[3][1] * m[2][3];
    const float c3 = m[2][1] * m[3][2] - m[3][1] * m[2][2];
    const float c2 = m[2][0] * m[3][3] - m[3][0] * m[2][3];
    const float c1 = m[2][0] * m[3][2] - m[3][0] * m[2][2];
    const float c0 = m[2][0] * m[3][1] - m[3][0] * m[2][1];
    // The determinant pairs each upper minor with the lower one of the two remaining columns, such
    // as s0 with c5. For 2, 4, 5, 1 on the diagonal s0 is 8 and c5 is 5, so k is 1/40 and
    // i.e[0][0] becomes 4 * 5 / 40 = 0.5.
    const float k = 1.0f / (s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0);

    Feld i;
    // In each row the first two entries use the lower minors c, the last two the upper minors s;
    // row r of the result leaves out column r of the source.
    i.e[0][0] = (m[1][1] * c5 - m[1][2] * c4 + m[1][3] * c3) * k;
    i.e[0][1] = (-m[0][1] * c5 + m[0][2] * c4 - m[0][3] * c3) * k;
    i.e[0][2] = (m[3][1] * s5 - m[3][2] * s4 + m[3][3] * s3) * k;
    i.e[0][3] = (-m[2][1] * s5 + m[2][2] * s4 - m[2][3] * s3) * k;
    i.e[1][0] = (-m[1][0] * c5 + m[1][2] * c2 - m[1][3] * c1) * k;
    i.e[1][1] = (m[0][0] * c5 - m[0][2] * c2 + m[0][3] * c1) * k;
    i.e[1][2] = (-m[3][0] * s5 + m[3][2] * s2 - m[3][3] * s1) * k;
    i.e[1][3] = (m[2][0] * s5 - m[2][2] * s2 + m[2][3] * s1) * k;
    i.e[2][0] = (m[1][0] * c4 - m[1][1] * c2 + m[1][3] * c0) * k;
    i.e[2][1] = (-m[0][0] * c4 + m[0][1] * c2 - m[0][3] * c0) * k;
    i.e[2][2] = (m[3][0] * s4 - m[3][1] * s2 + m[3][3] * s0) * k;
    i.e[2][3] = (-m[2][0] * s4 + m[2][1] * s2 - m[2][3] * s0) * k;
    i.e[3][0] = (-m[1][0] * c3 + m[1][1] * c1 - m[1][2] * c0) * k;
    i.e[3][1] = (m[0][0] * c3 - m[0][1] * c1 + m[0][2] * c0) * k;
    i.e[3][2] = (-m[3][0] * s3 + m[3][1] * s1 - m[3][2] * s0) * k;
    i.e[3][3] = (m[2][0] * s3 - m[2][1] * s1 + m[2][2] * s0) * k;
    return *p = AusFeld<4, M4>(i);
}

// A rotation R plus a translation t: R becomes its transpose and t becomes -transpose(R)·t; row d stays.
M4& InvertSchnell(M4* p)
{
    M4& m = *p;
    // The old translation is saved first, since all three sums below need it whole while a4, b4
    // and c4 are being overwritten.
    const float tx = m.a4, ty = m.b4, tz = m.c4;
    // The swaps must come before the sums, which read the rotation already transposed.
    std::swap(m.a2, m.b1);
    std::swap(m.a3, m.c1);
    std::swap(m.b3, m.c2);
    // A quarter turn about z, with a2 = -1 and b1 = 1, and translation (5, 0, 0) gives the new
    // translation (0, 5, 0). The shortcut holds for rotation and translation alone: a scale of 2
    // would stay 2, where Invert gives 0.5.
    m.a4 = -(m.a1 * tx + m.a2 * ty + m.a3 * tz);
    m.b4 = -(m.b1 * tx + m.b2 * ty + m.b3 * tz);
    m.c4 = -(m.c1 * tx + m.c2 * ty + m.c3 * tz);
    return m;
}
}

void RegistriereMatrix4x4()
{
    const char* t = "TMatrix4x4";
    using S = SkriptVerwaltung;
    S::RegistriereKlassenverhalten(t, asBEHAVE_CONSTRUCT, "void f()", asFUNCTION(Erzeuge));
    S::RegistriereKlassenverhalten(t, asBEHAVE_DESTRUCT, "void f()", asFUNCTION(Zerstoere));
    S::RegistriereKlassenverhalten(t, asBEHAVE_CONSTRUCT, "void f( const TMatrix3x3& in)", asFUNCTION(ErzeugeAus3x3));

    // Row by row as the floats lie in memory: the loop turns index 4 into b1, 16 bytes after a1.
    const char* namen[] = {"float a1", "float a2", "float a3", "float a4", "float b1", "float b2",
                           "float b3", "float b4", "float c1", "float c2", "float c3", "float c4",
                           "float d1", "float d2", "float d3", "float d4"};
    for (int i = 0; i < 16; ++i)
        S::RegistriereKlassenvariable(t, namen[i], int(offsetof(M4, a1) + size_t(i) * sizeof(float)));

    const asDWORD erst = asCALL_CDECL_OBJFIRST;
    // Two assignments under one operator name; the engine chooses by the type on the right, so a
    // 3x3 matrix can be assigned directly.
    S::RegistriereKlassenoperator(t, "TMatrix4x4& opAssign(const TMatrix4x4& in)", asFUNCTION(Zuweisen), erst);
    S::RegistriereKlassenoperator(t, "TMatrix4x4& opAssign(const TMatrix3x3& in)", asFUNCTION(Zuweisen3x3), erst);
    S::RegistriereKlassenoperator(t, "TMatrix4x4& opMulAssign(float)", asFUNCTION(MulMitWert), erst);
    S::RegistriereKlassenoperator(t, "TMatrix4x4& opMulAssign(const TMatrix4x4& in)", asFUNCTION(MulMit), erst);
    S::RegistriereKlassenoperator(t, "TMatrix4x4& opDivAssign(float)", asFUNCTION(DivDurch), erst);
    S::RegistriereKlassenoperator(t, "TMatrix4x4 opMul( const TMatrix4x4& in)", asFUNCTION(Mal), erst);
    S::RegistriereKlassenoperator(t, "TVektor opMul( const TVektor& in)", asFUNCTION(MalVektor), erst);

    // The methods that change the matrix return it by reference, so scripts can chain calls on the
    // same object.
    S::RegistriereKlassenmethode(t, "TMatrix4x4& Transponieren()", asFUNCTION(Transponieren), erst);
    S::RegistriereKlassenmethode(t, "TMatrix4x4& MultipliziereTransponiert( const TMatrix4x4& in)",
                                 asFUNCTION(MultipliziereTransponiert), erst);
    S::RegistriereKlassenmethode(t, "TMatrix4x4& SetEinheit()", asFUNCTION(SetEinheit), erst);
    S::RegistriereKlassenmethode(t, "TMatrix4x4& Invert()", asFUNCTION(Invert), erst);
    S::RegistriereKlassenmethode(t, "TMatrix4x4& InvertSchnell()", asFUNCTION(InvertSchnell), erst);
}
}
