// Quarn_TextUmbruch.cpp -- line breaking for text in a box.
#include "Schrift/Quarn_TextUmbruch.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Kern/Utf8.h"

namespace
{
// Kept between calls so that laying out text allocates nothing once warmed up.
std::vector<Quarn_TextUmbruch::Zeile> gZeilen;
} // namespace

const std::vector<Quarn_TextUmbruch::Zeile>& Quarn_TextUmbruch::Umbreche(char* puffer, float breite, float hoehe,
                                                                         float zeilenHoehe,
                                                                         const Quarn_Glyphenmass& mass)
{
    gZeilen.clear();
    const float e = mass.GetBreite("...");
    int z = 1;
    // An empty font has no line height; a box then takes one line rather than dividing by zero.
    if (zeilenHoehe > 0.0f)
    {
        const float anteil = hoehe / zeilenHoehe;
        if (anteil > 1.0f)
            z = int(std::min(std::floor(anteil), float(MaxZeilen)));
    }

    const char* const anfang = puffer;
    const char* p = puffer;
    for (int i = 0; i < z && *p; ++i)
    {
        const float a = i == z - 1 ? std::max(breite - e, e) : breite;
        const char* zeilenStart = p;
        const char* q = p;
        float w = 0.0f;
        const char* umbruch = nullptr;
        float umbruchBreite = 0.0f;
        const char* ende = nullptr;
        float endeBreite = 0.0f;
        while (w < a)
        {
            const char* vor = q;
            const uint32_t c = DekodiereUtf8(q);
            if (c == 0)
            {
                ende = q;
                endeBreite = w;
                break;
            }
            if (c == '\n')
            {
                ende = q;
                endeBreite = w;
                break;
            }
            bool glyphe;
            const float vorschub = mass.GetVorschub(c, glyphe);
            if (!glyphe)
            {
                umbruch = q;
                umbruchBreite = w;
            }
            if (w + vorschub > a)
            {
                q = vor;
                break;
            }
            w += vorschub;
        }
        if (!ende)
        {
            if (umbruch && a > 0.0f)
            {
                ende = umbruch;
                endeBreite = umbruchBreite;
            }
            else
            {
                ende = q;
                endeBreite = w;
            }
        }
        gZeilen.push_back({uint32_t(zeilenStart - anfang), uint32_t(ende - anfang), endeBreite});
        p = ende;
    }
    if (int(gZeilen.size()) == z && *p)
    {
        // The formatting limit leaves Reserve bytes behind any end position, so this stays in the buffer.
        std::memcpy(puffer + gZeilen.back().ende, "...", 4);
        gZeilen.back().ende += 3;
        gZeilen.back().breite += e;
    }
    return gZeilen;
}
