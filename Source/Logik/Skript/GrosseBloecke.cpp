// GrosseBloecke.cpp -- the large blocks of a level's frame: counted for the frame and for the run that asks.
#include "Skript/GrosseBloecke.h"

#include "Skript/SkriptVerwaltung.h"

namespace Logik
{
namespace
{
// Compares against what is left instead of adding, as the sum could wrap around. With 90 held and
// a bound of 100, 20 more fails because 90 > 80; the first test keeps the subtraction from going
// below zero.
bool Passt(uint64_t gehalten, uint64_t dazu, uint64_t grenze) { return dazu <= grenze && gehalten <= grenze - dazu; }
}

void GrosseBloecke::Aktuell()
{
    const uint64_t nummer = SkriptVerwaltung::LaufNummer();
    if (lauf == nummer)
        return;
    lauf = nummer;
    eigene = 0;
}

void GrosseBloecke::BildBeginnt()
{
    *this = GrosseBloecke();
    imBild = true;
    lauf = SkriptVerwaltung::LaufNummer();
}

void GrosseBloecke::BildEndet()
{
    *this = GrosseBloecke();
    lauf = SkriptVerwaltung::LaufNummer();
}

bool GrosseBloecke::Erlaubt(uint64_t groesse)
{
    if (!imBild || Passt(bytes, groesse, SkriptVerwaltung::MaxNeuerSpeicherJeBild))
        return true;
    Aktuell();
    return Passt(eigene, groesse, SkriptVerwaltung::MaxNeuerSpeicherJeLauf);
}

void GrosseBloecke::Verbuche(uint64_t groesse)
{
    // Erlaubt can say yes without reaching Aktuell, so the switch to a new run is made here too;
    // otherwise this block would be added to the previous run's count.
    Aktuell();
    bytes += groesse;
    eigene += groesse;
}

bool GrosseBloecke::Verbraucht() const
{
    return bytes >= (imBild ? SkriptVerwaltung::MaxNeuerSpeicherJeBild : SkriptVerwaltung::MaxSkriptSpeicherGesamt);
}
}
