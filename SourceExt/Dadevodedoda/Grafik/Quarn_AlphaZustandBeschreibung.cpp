// Quarn_AlphaZustandBeschreibung.cpp -- the one-line set-up of a blend description for sprites.
#include "Grafik/Quarn_AlphaZustand.h"

void Quarn_AlphaZustandBeschreibung::SetzeMischung(int operation, int zielFaktor)
{
    *this = Quarn_AlphaZustandBeschreibung{};
    Quarn_AlphaEintrag& e = eintrag[0];
    e.an = true;
    e.op = operation;
    e.quelle = 1;
    e.ziel = zielFaktor;
    e.alphaOp = operation;
    e.alphaQuelle = 1;
    e.alphaZiel = zielFaktor;
    e.maske = 15;
}
