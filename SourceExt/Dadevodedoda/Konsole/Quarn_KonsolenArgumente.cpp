// Quarn_KonsolenArgumente.cpp -- the console's argument splitter.
#include "Konsole/Quarn_KonsolenArgumente.h"

#include <cstdlib>

// Cuts the argument text in one pass, with p at the start of the current argument and q at the
// character being read. Each piece goes through Neu, which fills texte and zahlen in step, so one
// index serves both. Repeated blanks add nothing, but a comma with nothing before it adds an empty
// argument: "a,,b" gives "a", "" and "b".
Quarn_KonsolenArgumente::Quarn_KonsolenArgumente(const std::string& text)
{
    size_t p = 0;
    bool zitat = false;
    for (size_t q = 0; q < text.size(); ++q)
    {
        const char c = text[q];
        if (zitat)
        {
            if (c != '"')
                continue;
            Neu(text.substr(p, q - p));
            p = q + 1;
            zitat = false;
            // The comma after a closing quote belongs to it; read as a separator, it would add an
            // empty argument.
            if (p < text.size() && text[p] == ',')
            {
                ++p;
                ++q;
            }
        }
        else if (c == '"')
        {
            // Whatever stood between the previous separator and the quote is dropped.
            zitat = true;
            p = q + 1;
        }
        else if (c == ' ' || c == ',')
        {
            if (p == q && c == ' ')
                p = q + 1;
            else
            {
                Neu(text.substr(p, q - p));
                p = q + 1;
            }
        }
    }
    // Also takes an unclosed quotation's rest.
    if (p < text.size())
        Neu(text.substr(p));
}

void Quarn_KonsolenArgumente::Neu(const std::string& text)
{
    texte.push_back(text);
    zahlen.push_back(text.empty() ? 0.0f : float(std::atof(text.c_str())));
}

bool Quarn_KonsolenArgumente::IstZahl(size_t index) const
{
    const std::string& t = texte.at(index);
    bool punkt = false;
    for (size_t i = 0; i < t.size(); ++i)
    {
        const char c = t[i];
        if (c >= '0' && c <= '9')
            continue;
        if ((c == '+' || c == '-') && i == 0)
            continue;
        if (c == '.' && !punkt)
        {
            punkt = true;
            continue;
        }
        // Lets "1.5f" pass; atof stops before the f.
        if (c == 'f' && i + 1 == t.size())
            continue;
        return false;
    }
    return true;
}

float Quarn_KonsolenArgumente::GetZahl(size_t index) const { return index < zahlen.size() ? zahlen[index] : 0.0f; }
