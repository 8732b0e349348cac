// SpielAtlas.cpp -- the pointer to the application's sprite atlas.
#include "SpielAtlas.h"

namespace Spiel
{
Quarn_ZeichenAtlas* SpielAtlas = nullptr;
}
