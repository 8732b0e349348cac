// GuiUnicodeEreignis.h -- one typed character.
#pragma once

#include <cstdint>

#include "GuiBasisEreignis.h"

namespace Gui
{
// Wraps a single 32-bit character value as an event that its base tags TYP_UNICODE.
class UnicodeEreignis : public BasisEreignis
{
public:
    explicit UnicodeEreignis(uint32_t zeichen) : BasisEreignis(TYP_UNICODE), zeichen(zeichen) {}

    uint32_t zeichen;
};
}
