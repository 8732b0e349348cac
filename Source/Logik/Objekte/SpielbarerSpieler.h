// SpielbarerSpieler.h -- whether a world holds a player 1 the game can be played on with: the campaign's saves are
// read only with one.
#pragma once

#include <string>

namespace Logik
{
class Welt;

namespace SpielbarerSpieler
{
// Empty for a world whose player 1 is there and alive, with a finite health and a finite maximum above 0; else why
// not, as a log line's end.
std::string Mangel(const Welt& welt);
}
}
