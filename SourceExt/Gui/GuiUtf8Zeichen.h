// GuiUtf8Zeichen.h -- counting and stepping over UTF-8 characters by their lead bytes.
#pragma once

#include <cstddef>
#include <string_view>

namespace Gui
{
// A byte up to 0xBF is one character of one byte (stray continuation bytes count singly), 0xC0..0xDF
// starts two bytes, 0xE0..0xEF three, 0xF0..0xFF four. A sequence cut short by the end ends there.
size_t Utf8ZeichenLaenge(unsigned char lead);
size_t ZaehleUtf8Zeichen(std::string_view text);
// The byte offset n characters after byte offset `von`; stops at the end of the text.
size_t Utf8Vorwaerts(std::string_view text, size_t von, size_t n);
}
