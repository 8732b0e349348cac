// SpielstandEintrag.cpp -- the newest-first order of save-game lists.
#include "Profil/SpielstandEintrag.h"

#include <algorithm>

namespace Logik
{
// Ranks save games by damage, then write number, then unsigned time; equal entries compare false
// both ways, as std::stable_sort demands of its comparison.
bool IstNeuer(const SpielstandEintrag& a, const SpielstandEintrag& b)
{
    if (a.kaputt != b.kaputt)
        return a.kaputt;
    if (a.nummer != b.nummer)
        return a.nummer > b.nummer;
    return uint64_t(a.zeit) > uint64_t(b.zeit);
}

void SortiereNeuesteZuerst(std::vector<SpielstandEintrag>& liste)
{
    std::stable_sort(liste.begin(), liste.end(), IstNeuer);
}
}
