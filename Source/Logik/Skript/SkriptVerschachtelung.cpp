// SkriptVerschachtelung.cpp -- refuses script text nested deeper than the engine's recursive compiler survives.
//
// AngelScript parses and compiles nesting by recursion on the main thread's stack: a few thousand nested
// brackets, chained conditionals or unbraced if/while statements overflow it, and some dozens of nested
// template arguments ("array<array<...>>") take exponential time. Real scripts stay far below the limits
// here; text beyond them is refused before the engine sees it.
#include "Skript/SkriptQuelltext.h"
#include "Skript/SkriptVerwaltung.h"

#include <cctype>
#include <cstring>

namespace Logik
{
namespace
{
constexpr int MaxKlammerTiefe = 256;
constexpr int MaxKetteProAnweisung = 256;
constexpr int MaxVorlagenTiefe = 16;

bool IstWortZeichen(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

bool IstSteuerwort(const std::string& text, size_t pos, size_t laenge)
{
    static const char* const woerter[] = {"if", "else", "while", "for", "do", "switch"};
    for (const char* w : woerter)
        if (std::strlen(w) == laenge && text.compare(pos, laenge, w) == 0)
            return true;
    return false;
}
}

int SkriptVerwaltung::FindeZuTiefeZeile(const std::string& text)
{
    int zeile = 1;
    int klammern = 0; // ( [ {
    int kette = 0;    // '?', '=' and control words within one statement
    int vorlagen = 0; // '<' not yet closed by '>' since the last separator
    const size_t n = text.size();
    for (size_t i = 0; i < n; ++i)
    {
        const char c = text[i];
        if (c == '\n')
            ++zeile;
        else if (SkriptQuelltext::Ueberspringe(text, i, zeile) != SkriptQuelltext::Stueck::Keins)
            continue;
        else if (IstWortZeichen(c))
        {
            const size_t anfang = i;
            while (i + 1 < n && IstWortZeichen(text[i + 1]))
                ++i;
            if (IstSteuerwort(text, anfang, i + 1 - anfang) && ++kette > MaxKetteProAnweisung)
                return zeile;
        }
        else
        {
            switch (c)
            {
            case '(':
            case '[':
            case '{':
                if (++klammern > MaxKlammerTiefe)
                    return zeile;
                break;
            case ')':
            case ']':
            case '}': klammern -= klammern > 0; break;
            case '<':
                if (++vorlagen > MaxVorlagenTiefe)
                    return zeile;
                break;
            case '>': vorlagen -= vorlagen > 0; break;
            case '?':
            case '=':
                if (++kette > MaxKetteProAnweisung)
                    return zeile;
                break;
            default: break;
            }
            // A comparison's '<' is never closed; separators end what a template argument list could span.
            if (std::strchr("(){};,&|=?:", c))
                vorlagen = 0;
            if (c == ';' || c == '{' || c == '}')
                kette = 0;
        }
    }
    return 0;
}
}
