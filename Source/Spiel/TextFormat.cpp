// TextFormat.cpp -- translated texts and numbers written the language's way.
#include "TextFormat.h"

#include <algorithm>
#include <cstdio>

#include "Sprache/Quarn_Lokalisierung.h"

namespace Spiel
{
std::string Text(const std::string& id)
{
    // The catalogues file their header under the empty id: an empty text is no message.
    if (id.empty())
        return id;
    return Quarn_Lokalisierung::Uebersetze(id.c_str());
}

std::string Dezimalzahl(double wert, int stellen)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", std::clamp(stellen, 0, 9), wert);
    const char* schluessel = "TXT_ZAHL_DEZIMALZEICHEN";
    std::string zeichen = Text(schluessel);
    if (zeichen == schluessel || zeichen.empty())
        zeichen = ".";
    std::string zahl = text;
    if (const size_t punkt = zahl.find('.'); punkt != std::string::npos)
        zahl.replace(punkt, 1, zeichen);
    return zahl;
}
}
