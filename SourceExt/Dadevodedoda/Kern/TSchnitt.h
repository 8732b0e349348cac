// TSchnitt.h -- the result of a 2D contact test.
#pragma once

#include "Kern/TVektor.h"

struct TSchnitt
{
    float anteil = 1.0f; // fraction of the way (or depth) at the contact; 1.0 means no contact
    TVektor normale;
};
