// ModusZustand.cpp -- the mode state's operations: each one forwards to the current mode, if there is one.
#include "ModusZustand.h"

#include "SpielModus.h"

namespace Spiel
{
void ModusZustand::LoescheModus()
{
    // Cleared before the delete, so a mode's destructor that asks for the current mode never sees itself.
    SpielModus* alt = modus;
    modus = nullptr;
    delete alt;
}

void ModusZustand::SetAktiv(bool neuAktiv)
{
    aktiv = neuAktiv;
    if (modus)
        modus->SetAktiv(neuAktiv);
}

void ModusZustand::Bewege()
{
    if (modus)
        modus->Bewege();
}

void ModusZustand::Zeichne()
{
    if (modus)
        modus->Zeichne();
}

void ModusZustand::Pausiere()
{
    if (modus)
        modus->SetPausiert(true);
}

void ModusZustand::SetModus(SpielModus* neu)
{
    LoescheModus();
    modus = neu;
    if (modus)
        modus->SetAktiv(aktiv);
}
}
