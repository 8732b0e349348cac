// UpdateTest.cpp -- the update check, which has no source to ask.
#include "Menus/UpdateTest.h"

namespace Online
{
UpdateTestErgebnis TesteAufUpdate() { return {}; }
}
