// FensterTitel.cpp -- the window title text.
#include "FensterTitel.h"

namespace Spiel
{
const char* const gFensterTitel = "Tellwick";
}
