// Quarn_Glyphenmass.cpp -- text width as the sum of advances.
#include "Schrift/Quarn_Glyphenmass.h"

#include "Kern/Utf8.h"

// Decodes one code point at a time, which moves text forward, and adds its advance until the zero
// or ende is reached.
float Quarn_Glyphenmass::GetBreite(const char* text, const char* ende) const
{
    if (!text)
        return 0.0f;
    float w = 0.0f;
    bool glyphe;
    while (!ende || text < ende)
    {
        const uint32_t c = DekodiereUtf8(text);
        if (c == 0)
            break;
        w += GetVorschub(c, glyphe);
    }
    return w;
}
