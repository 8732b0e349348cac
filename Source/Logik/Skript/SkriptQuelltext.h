// SkriptQuelltext.h -- what the checks that read script text before the engine does share: stepping over
// comments and string literals while counting lines.
#pragma once

#include <string>

namespace Logik::SkriptQuelltext
{
enum class Stueck
{
    Keins,
    Kommentar,
    Text,
};

// Steps over a comment or string literal that starts at text[i] and says which it was; i is left on its last
// character and zeile counts the line breaks inside it. An unclosed one runs to the end of the text.
inline Stueck Ueberspringe(const std::string& text, size_t& i, int& zeile)
{
    const size_t n = text.size();
    const char c = text[i];
    if (c == '/' && i + 1 < n && text[i + 1] == '/')
    {
        while (i + 1 < n && text[i + 1] != '\n')
            ++i;
        return Stueck::Kommentar;
    }
    if (c == '/' && i + 1 < n && text[i + 1] == '*')
    {
        for (i += 2; i < n && !(text[i] == '*' && i + 1 < n && text[i + 1] == '/'); ++i)
            zeile += text[i] == '\n';
        ++i;
        return Stueck::Kommentar;
    }
    if (c == '"' && text.compare(i, 3, "\"\"\"") == 0)
    {
        for (i += 3; i < n && text.compare(i, 3, "\"\"\"") != 0; ++i)
            zeile += text[i] == '\n';
        i += 2;
        return Stueck::Text;
    }
    if (c == '"' || c == '\'')
    {
        for (++i; i < n && text[i] != c && text[i] != '\n'; ++i)
            if (text[i] == '\\')
                ++i;
        if (i < n && text[i] == '\n')
            ++zeile;
        return Stueck::Text;
    }
    return Stueck::Keins;
}
}
