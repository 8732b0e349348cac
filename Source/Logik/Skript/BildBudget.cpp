// BildBudget.cpp -- what a frame adds to the level's scripts' time, what a run takes from it, and what is owed.
#include "Skript/BildBudget.h"

#include <algorithm>

namespace Logik
{
using SkriptUhren::Ticks;

void BildBudget::Beginne(int64_t jetzt, bool neuLaden)
{
    const int64_t maxBild = Ticks(SkriptVerwaltung::MaxMillisekundenJeBild);
    if (neuLaden)
        guthaben = Ticks(SkriptVerwaltung::MaxMillisekundenBeimLaden);
    else if (laden)
        // What the load took is not owed.
        guthaben = maxBild;
    else
    {
        const int64_t rest = std::max<int64_t>(jetzt - beginn - verbraucht, 0);
        guthaben =
            std::min(guthaben + std::max(Ticks(SkriptVerwaltung::MinSkriptMillisekundenJeBild), rest / 2), maxBild);
    }
    laden = neuLaden;
    beginn = jetzt;
    verbraucht = 0;
    zeilen = 0;
}

void BildBudget::Belaste(int64_t wand, int64_t kosten, uint64_t neueZeilen)
{
    guthaben = std::max(guthaben - std::max<int64_t>(kosten, 0), -MaxSchuld);
    verbraucht += std::max<int64_t>(wand, 0);
    zeilen += neueZeilen;
}
}
