// Quarn_TextUmbruch.h -- breaks a text buffer into the lines of a box, ending a cut text in "...".
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Schrift/Quarn_Glyphenmass.h"

class Quarn_TextUmbruch
{
public:
    struct Zeile
    {
        uint32_t start; // byte offset in the buffer
        uint32_t ende;  // byte offset behind the line (the next line's start, or the text's end)
        float breite;   // what alignment uses: without a trailing break character, with a "..." appended
    };

    // The room a cut text needs behind its last byte for "..." and the zero, on top of the formatting
    // limit: the text buffer holds this much more than the longest formatted text.
    static constexpr size_t Reserve = 4;

    // Breaks the zero-terminated text in puffer into at most as many lines of height zeilenHoehe as fit
    // into hoehe (one at least), each at most breite wide. When text is left over, "..." and a zero are
    // written where the last line ends. The returned list is shared by every caller and is overwritten
    // by the next call.
    static const std::vector<Zeile>& Umbreche(char* puffer, float breite, float hoehe, float zeilenHoehe,
                                              const Quarn_Glyphenmass& mass);
    // The most lines a box can ask for, whatever its height.
    static constexpr int MaxZeilen = 10000;
};
