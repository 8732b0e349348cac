// SpielstandEintrag.cpp -- the newest-first order of save-game lists.
#include "Profil/SpielstandEintrag.h"

#include <algorithm>

namespace Logik
{
void SortiereNeuesteZuerst(std::vector<SpielstandEintrag>& liste)
{
    std::stable_sort(liste.begin(), liste.end(), [](const SpielstandEintrag& a, const SpielstandEintrag& b) {
        return uint64_t(a.zeit) > uint64_t(b.zeit);
    });
}
}
