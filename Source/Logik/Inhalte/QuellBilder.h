// QuellBilder.h -- the colour, normal-map and relief pictures of one tile source file.
#pragma once

#include "Bild/Quarn_Bild.h"

namespace Logik
{
struct QuellBilder
{
    Quarn_Bild farbe;
    Quarn_Bild normale;
    Quarn_Bild relief;
};
}
