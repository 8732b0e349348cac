// Errungenschaft.cpp -- forwards awarded achievements to whoever stores them.
#include "Profil/Errungenschaft.h"

namespace Logik
{
std::function<void(const std::string&)> gErrungenschaftsZiel;

void GibErrungenschaft(const std::string& id)
{
    if (gErrungenschaftsZiel)
        gErrungenschaftsZiel(id);
}
}
