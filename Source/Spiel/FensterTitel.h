// FensterTitel.h -- the game's name as the window shows it.
#pragma once

namespace Spiel
{
extern const char* const gFensterTitel;
}
