// DefWerte.cpp -- definition look-ups that tolerate a missing definition or graphics manager.
#include "Objekte/DefWerte.h"

#include <cmath>

#include "Inhalte/GrafikVerwaltung.h"
#include "Objekte/ObjektDef.h"

namespace Logik
{
// Definition values are read here with a fallback, so callers need not test for a null definition
// or a missing graphics manager.
float DefFloat(const ObjektDef* def, const std::string& name, float standard)
{
    return def ? def->GetFloat(name, standard) : standard;
}

float DefZahl(const ObjektDef* def, const std::string& name, float standard)
{
    const float wert = DefFloat(def, name, standard);
    return std::isfinite(wert) ? wert : standard;
}

std::string DefString(const ObjektDef* def, const std::string& name, const std::string& standard)
{
    return def ? def->GetString(name, standard) : standard;
}

uint32_t DefAnzahl(float wert)
{
    const float f = std::floor(wert);
    // Written as a negation so that NaN also gives 0; converting it to an integer would be
    // undefined.
    if (!(f > 0.0f))
        return 0;
    return f > 1000.0f ? 1000u : uint32_t(f);
}

const ObjektDef* ObjektDefNachName(const std::string& name)
{
    // Static, so the returned pointer stays valid after the call.
    static const ObjektDef leer;
    return gGrafikVerwaltung ? gGrafikVerwaltung->GetObjektDef(name) : &leer;
}
}
