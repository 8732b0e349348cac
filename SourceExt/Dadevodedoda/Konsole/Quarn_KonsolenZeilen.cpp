// Quarn_KonsolenZeilen.cpp -- bounded line store and scrolling of the on-screen console.
#include "Konsole/Quarn_KonsolenZeilen.h"

void Quarn_KonsolenZeilen::NeueZeile(const char* text, unsigned laenge)
{
    zeilen.emplace_back(text, laenge);
    if (zeilen.size() == size_t(sichtZeile) + 2)
        sichtZeile = uint32_t(zeilen.size() - 1);
    if (zeilen.size() > MaxZeilen)
    {
        zeilen.erase(zeilen.begin(), zeilen.begin() + Kuerzung);
        sichtZeile = sichtZeile > Kuerzung ? sichtZeile - uint32_t(Kuerzung) : 0;
    }
}

void Quarn_KonsolenZeilen::SeiteHoch()
{
    if (sichtZeile > MinSichtZeile)
        --sichtZeile;
}

void Quarn_KonsolenZeilen::SeiteRunter()
{
    // Compared as view + 1 < count: with no lines, count - 1 would wrap around.
    if (size_t(sichtZeile) + 1 < zeilen.size())
        ++sichtZeile;
}

void Quarn_KonsolenZeilen::ZumNeuesten() { sichtZeile = zeilen.empty() ? 0 : uint32_t(zeilen.size() - 1); }
