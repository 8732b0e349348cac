// TZeit.cpp -- the process-wide counter source.
#include "Kern/TZeit.h"

constinit ZaehlerQuelle gZaehlerQuelle = &PlattformSystem::Zaehlerstand;
