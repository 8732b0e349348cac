// GuiUtf8Zeichen.cpp -- lead-byte character steps for the input line.
#include "GuiUtf8Zeichen.h"

#include <algorithm>

namespace Gui
{
// Steps through UTF-8 text by lead bytes alone, without checking the bytes that follow. The other
// two functions advance by this length and clamp to the end of the text.
size_t Utf8ZeichenLaenge(unsigned char lead)
{
    if (lead <= 0xBF)
        return 1;
    if (lead <= 0xDF)
        return 2;
    if (lead <= 0xEF)
        return 3;
    return 4;
}

size_t Utf8Vorwaerts(std::string_view text, size_t von, size_t n)
{
    // A start beyond the end becomes the end, so no byte outside is read.
    size_t pos = std::min(von, text.size());
    for (; n > 0 && pos < text.size(); --n)
        pos = std::min(text.size(), pos + Utf8ZeichenLaenge(static_cast<unsigned char>(text[pos])));
    return pos;
}

size_t ZaehleUtf8Zeichen(std::string_view text)
{
    size_t anzahl = 0;
    for (size_t pos = 0; pos < text.size(); ++anzahl)
        pos = std::min(text.size(), pos + Utf8ZeichenLaenge(static_cast<unsigned char>(text[pos])));
    return anzahl;
}
}
