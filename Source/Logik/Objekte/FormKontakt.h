// FormKontakt.h -- the answer of a collision shape test: how deep or how far, and which way out.
#pragma once

#include "Kern/TVektor.h"

namespace Logik
{
struct FormKontakt
{
    // 1 with a zero normal means no contact. Below 1: the depth ratio for points and circles (0 at the centre
    // of the touched element), the fraction of the way for segments.
    float Anteil = 1.0f;
    TVektor Normale;

    bool IstKontakt() const { return Anteil < 1.0f; }
};
}
