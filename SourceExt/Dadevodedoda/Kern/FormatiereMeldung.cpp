// FormatiereMeldung.cpp -- printf-style formatting into a std::string, for error messages.
#include "Kern/FormatiereMeldung.h"

#include <cstdio>

// Formats in two passes, the first measuring the text and the second writing it; the variadic form
// just forwards its arguments.
std::string FormatiereMeldung(const char* format, ...)
{
    va_list argumente;
    va_start(argumente, format);
    std::string text = FormatiereMeldungV(format, argumente);
    va_end(argumente);
    return text;
}

std::string FormatiereMeldungV(const char* format, va_list argumente)
{
    va_list kopie;
    // vsnprintf uses up the list it reads, so measuring works on a copy.
    va_copy(kopie, argumente);
    const int laenge = std::vsnprintf(nullptr, 0, format, kopie);
    va_end(kopie);
    std::string text;
    // A formatting error gives a negative length and thus an empty string.
    if (laenge > 0)
    {
        text.resize(size_t(laenge));
        std::vsnprintf(text.data(), size_t(laenge) + 1, format, argumente);
    }
    return text;
}
