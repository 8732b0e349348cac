// TestGlyphen.h -- a font measure with round numbers: letters and digits 10 wide, '.' 2, others missing (3).
#pragma once

#include "Schrift/Quarn_Glyphenmass.h"

struct TestGlyphen : Quarn_Glyphenmass
{
    float GetVorschub(uint32_t c, bool& hatGlyphe) const override
    {
        hatGlyphe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                    c == '_' || c == 0xE4;
        if (!hatGlyphe)
            return 3.0f;
        return c == '.' ? 2.0f : 10.0f;
    }
};
