// SkriptMatrixFeld.h -- the row-by-column arithmetic the script matrices share, on a plain array view.
#pragma once

#include <cstring>

namespace Logik::SkriptBasisTypen
{
// The matrix types are plain rows of N x N floats; this view lets one loop serve both sizes.
template <int N> struct MatrixFeld
{
    float e[N][N];
};

template <int N, typename M> MatrixFeld<N> AlsFeld(const M& m)
{
    static_assert(sizeof(M) == sizeof(MatrixFeld<N>));
    MatrixFeld<N> f;
    std::memcpy(f.e, &m, sizeof f.e);
    return f;
}

template <int N, typename M> M AusFeld(const MatrixFeld<N>& f)
{
    M m;
    std::memcpy(&m, f.e, sizeof f.e);
    return m;
}

// links * rechts in the usual row-by-column sense.
template <int N, typename M> M Produkt(const M& links, const M& rechts)
{
    const MatrixFeld<N> l = AlsFeld<N>(links), r = AlsFeld<N>(rechts);
    MatrixFeld<N> e{};
    for (int z = 0; z < N; ++z)
        for (int s = 0; s < N; ++s)
            for (int k = 0; k < N; ++k)
                e.e[z][s] += l.e[z][k] * r.e[k][s];
    return AusFeld<N, M>(e);
}

template <int N, typename M> M& Skaliere(M& m, float v)
{
    MatrixFeld<N> f = AlsFeld<N>(m);
    for (auto& zeile : f.e)
        for (float& x : zeile)
            x *= v;
    return m = AusFeld<N, M>(f);
}
}
