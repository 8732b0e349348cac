// KreaturKlassen.cpp -- registers every creature class of the game with the object factory by its class name.
#include "Kreaturen/KreaturKlassen.h"

#include "Kreaturen/ZombieObjekt.h"
#include "Kreaturen/ZominbieObjekt.h"
#include "Kreaturen/ZumboObjekt.h"
#include "Objekte/ObjekteHelfer.h"

namespace Logik
{
namespace
{
template <class T> void Registriere(const char* name)
{
    ObjektFabrik::Registriere(new Quarn_FabrikHelfer::Helfer<BasisObjekt, T, Welt*>(name));
}
}

void RegistriereKreaturKlassen()
{
    Registriere<ZombieObjekt>("ZombieObjekt");
    Registriere<ZominbieObjekt>("ZominbieObjekt");
    Registriere<ZumboObjekt>("ZumboObjekt");
}
}
