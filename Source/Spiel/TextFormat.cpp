// TextFormat.cpp -- translated texts.
#include "TextFormat.h"

#include "Sprache/Quarn_Lokalisierung.h"

namespace Spiel
{
std::string Text(const std::string& id) { return Quarn_Lokalisierung::Uebersetze(id.c_str()); }
}
