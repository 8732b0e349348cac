// GrafikNeuladen.h -- the debug reload of graphics and particle definitions from their XML files.
#pragma once

namespace Logik
{
class GrafikVerwaltung;

// Ends every running particle effect first (they point into the definitions about to be replaced), drops
// "Grafik.defs" (the reload counts graphic ids on from the last one and writes no graphics cache, so the old
// one would no longer match the particle cache written now), then reads "Grafiken.xml" and "Partikel.xml".
void LadeGrafikNeu(GrafikVerwaltung& verwaltung);
}
