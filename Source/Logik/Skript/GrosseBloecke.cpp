// GrosseBloecke.cpp -- the large blocks of a frame: counted for the frame and for the run that asks.
#include "Skript/GrosseBloecke.h"

#include "Skript/SkriptVerwaltung.h"

namespace Logik
{
namespace
{
struct Stand
{
    bool imBild = false;
    // Large blocks given in this frame, or since the last one ended.
    uint64_t bytes = 0;
    // The outermost run whose own large blocks are counted, and what it was given in this frame.
    uint64_t lauf = 0;
    uint64_t eigene = 0;
};
Stand stand;

bool Passt(uint64_t gehalten, uint64_t dazu, uint64_t grenze) { return dazu <= grenze && gehalten <= grenze - dazu; }

// The counts of the run asking now: a new run begins with none of its own.
void Aktuell()
{
    const uint64_t lauf = SkriptVerwaltung::LaufNummer();
    if (stand.lauf == lauf)
        return;
    stand.lauf = lauf;
    stand.eigene = 0;
}
}

void GrosseBloecke::BildBeginnt(bool laden)
{
    stand = Stand();
    stand.imBild = !laden;
    stand.lauf = SkriptVerwaltung::LaufNummer();
}

void GrosseBloecke::BildEndet()
{
    stand = Stand();
    stand.lauf = SkriptVerwaltung::LaufNummer();
}

bool GrosseBloecke::Erlaubt(uint64_t groesse)
{
    if (!stand.imBild || Passt(stand.bytes, groesse, SkriptVerwaltung::MaxNeuerSpeicherJeBild))
        return true;
    Aktuell();
    return Passt(stand.eigene, groesse, SkriptVerwaltung::MaxNeuerSpeicherJeLauf);
}

void GrosseBloecke::Verbuche(uint64_t groesse)
{
    Aktuell();
    stand.bytes += groesse;
    stand.eigene += groesse;
}

bool GrosseBloecke::Verbraucht()
{
    return stand.bytes >= (stand.imBild ? SkriptVerwaltung::MaxNeuerSpeicherJeBild
                                        : SkriptVerwaltung::MaxSkriptSpeicherGesamt);
}
}
