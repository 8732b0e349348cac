// BossKlassen.cpp -- registers the chain segment, the starfish and the bosses with the object factory.
#include "Bosse/BossKlassen.h"

#include "Bosse/Boss1Objekt.h"
#include "Bosse/BossFinalMaulObjekt.h"
#include "Bosse/BossFinalObjekt.h"
#include "Bosse/BossKaeferObjekt.h"
#include "Bosse/BossWurmObjekt.h"
#include "Bosse/SeesternObjekt.h"
#include "Bosse/WurmSegmentObjekt.h"
#include "Objekte/ObjekteHelfer.h"

namespace Logik
{
namespace
{
template <class T> void Registriere(const char* name)
{
    // Allocates the helper and hands the bare pointer to the factory, keeping no copy here and not
    // deleting it.
    ObjektFabrik::Registriere(new Quarn_FabrikHelfer::Helfer<BasisObjekt, T, Welt*>(name));
}
}

// Each name is written apart from its type, so renaming a class leaves its registered name as it
// was; a new class needs its own line here and its include above.
void RegistriereBossKlassen()
{
    Registriere<Boss1Objekt>("Boss1Objekt");
    Registriere<BossFinalMaulObjekt>("BossFinalMaulObjekt");
    Registriere<BossFinalObjekt>("BossFinalObjekt");
    Registriere<BossKaeferObjekt>("BossKaeferObjekt");
    Registriere<BossWurmObjekt>("BossWurmObjekt");
    Registriere<SeesternObjekt>("SeesternObjekt");
    Registriere<WurmSegmentObjekt>("WurmSegmentObjekt");
}
}
