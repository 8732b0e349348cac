// Quarn_Glyphenmass.h -- what text measuring asks of a font: the advance of a code point.
#pragma once

#include <cstdint>

class Quarn_Glyphenmass
{
public:
    virtual ~Quarn_Glyphenmass() = default;
    // The pen advance of c at the font's current settings; hatGlyphe tells whether c draws anything
    // (code points without glyph are where a line may break).
    virtual float GetVorschub(uint32_t c, bool& hatGlyphe) const = 0;

    // The sum of the advances of a UTF-8 text up to its zero or up to ende; 0 for a null text.
    float GetBreite(const char* text, const char* ende = nullptr) const;
};
