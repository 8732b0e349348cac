// TZeit.cpp -- the process-wide counter source.
#include "TZeit.h"

constinit ZaehlerQuelle gZaehlerQuelle = &PlattformSystem::Zaehlerstand;
