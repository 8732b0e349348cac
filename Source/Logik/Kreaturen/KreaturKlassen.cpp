// KreaturKlassen.cpp -- registers every creature class of the game with the object factory by its class name.
#include "Kreaturen/KreaturKlassen.h"

#include "Kreaturen/CyborgObjekt.h"
#include "Kreaturen/FroschObjekt.h"
#include "Kreaturen/GluehwuermchenObjekt.h"
#include "Kreaturen/HugoObjekt.h"
#include "Kreaturen/ImpObjekt.h"
#include "Kreaturen/KaeferGrossObjekt.h"
#include "Kreaturen/KaeferObjekt.h"
#include "Kreaturen/KuerbisObjekt.h"
#include "Kreaturen/MenschObjekt.h"
#include "Kreaturen/MineObjekt.h"
#include "Kreaturen/PhasenspringerObjekt.h"
#include "Kreaturen/WurmObjekt.h"
#include "Kreaturen/ZombieObjekt.h"
#include "Kreaturen/ZominbieObjekt.h"
#include "Kreaturen/ZumboObjekt.h"
#include "Objekte/ObjekteHelfer.h"

namespace Logik
{
namespace
{
// Makes creatures available to the object factory: for each class a helper is created that builds
// it as a BasisObjekt from a Welt*, and it is handed to ObjektFabrik under the given name. The
// class and its name are passed separately, so the compiler does not notice when the two disagree.
template <class T> void Registriere(const char* name)
{
    ObjektFabrik::Registriere(new Quarn_FabrikHelfer::Helfer<BasisObjekt, T, Welt*>(name));
}
}

// A new creature class needs its include and a line here, and its constructor must accept a Welt*.
void RegistriereKreaturKlassen()
{
    // Alphabetically, with the pumpkin mine last, as the game has always listed them.
    Registriere<CyborgObjekt>("CyborgObjekt");
    Registriere<FroschObjekt>("FroschObjekt");
    Registriere<GluehwuermchenObjekt>("GluehwuermchenObjekt");
    Registriere<HugoObjekt>("HugoObjekt");
    Registriere<ImpObjekt>("ImpObjekt");
    Registriere<KaeferGrossObjekt>("KaeferGrossObjekt");
    Registriere<KaeferObjekt>("KaeferObjekt");
    Registriere<MenschObjekt>("MenschObjekt");
    Registriere<MineObjekt>("MineObjekt");
    Registriere<PhasenspringerObjekt>("PhasenspringerObjekt");
    Registriere<WurmObjekt>("WurmObjekt");
    Registriere<ZombieObjekt>("ZombieObjekt");
    Registriere<ZominbieObjekt>("ZominbieObjekt");
    Registriere<ZumboObjekt>("ZumboObjekt");
    // Another mine uses the same record tag, so the name given here is what tells their records
    // apart.
    Registriere<KuerbisObjekt>("KuerbisObjekt");
}
}
