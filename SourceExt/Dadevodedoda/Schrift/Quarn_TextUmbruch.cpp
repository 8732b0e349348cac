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
    // One line from p at most a wide: its end (at a break character when the next character does not fit, inside
    // the word otherwise), its width, and whether the text ends with it.
    struct Stueck
    {
        const char* ende;
        float breite;
        bool textEnde;
    };
    auto Zeile = [&mass](const char* p, float a) -> Stueck {
        const char* q = p;
        float w = 0.0f;
        const char* umbruch = nullptr;
        float umbruchBreite = 0.0f;
        while (w < a)
        {
            const char* vor = q;
            const uint32_t c = DekodiereUtf8(q);
            if (c == 0)
                return {q, w, true};
            if (c == '\n')
                return {q, w, false};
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
        if (umbruch && a > 0.0f)
            return {umbruch, umbruchBreite, false};
        return {q, w, *q == 0};
    };
    const char* p = puffer;
    for (int i = 0; i < z && *p; ++i)
    {
        Stueck zeile = Zeile(p, breite);
        // The last line keeps room for "..." only when text is left over: a text that fits is never cut.
        if (i == z - 1 && !zeile.textEnde)
            zeile = Zeile(p, std::max(breite - e, e));
        gZeilen.push_back({uint32_t(p - anfang), uint32_t(zeile.ende - anfang), zeile.breite});
        p = zeile.ende;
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
