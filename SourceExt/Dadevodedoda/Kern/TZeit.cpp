// TZeit.cpp -- the process-wide counter source.
#include "Kern/TZeit.h"

namespace
{
int64_t ZaehlerDerDienste() { return SystemDienste().Zaehlerstand(); }
}

constinit ZaehlerQuelle gZaehlerQuelle = &ZaehlerDerDienste;
