// Quarn_KonsolenZeilen.cpp -- bounded line store and scrolling of the on-screen console.
#include "Konsole/Quarn_KonsolenZeilen.h"

#include "Kern/FormatiereMeldung.h"

void Quarn_KonsolenZeilen::NeueZeile(const char* text, unsigned laenge)
{
    // The cut keeps a line's final line feed; it does not split a character's bytes.
    const bool umbruch = laenge > 0 && text[laenge - 1] == '\n';
    const size_t inhalt = laenge - (umbruch ? 1 : 0);
    if (inhalt <= MaxZeilenLaenge)
        zeilen.emplace_back(text, laenge);
    else
    {
        size_t behalten = MaxZeilenLaenge;
        while (behalten > 0 && (static_cast<unsigned char>(text[behalten]) & 0xC0) == 0x80)
            --behalten;
        std::string zeile(text, behalten);
        zeile += FormatiereMeldung(" [... %zu Bytes]", inhalt - behalten);
        if (umbruch)
            zeile += '\n';
        zeilen.push_back(std::move(zeile));
    }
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
