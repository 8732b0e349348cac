// Levelobjekte.cpp -- the level object classes in the object factory, by the names levels and scripts use.
#include "Levelobjekte/Levelobjekte.h"

#include "Levelobjekte/BlitzObjekt.h"
#include "Levelobjekte/BlockerObjekt.h"
#include "Levelobjekte/BrrzlObjekt.h"
#include "Levelobjekte/DekoObjekt.h"
#include "Levelobjekte/FahrbarObjekt.h"
#include "Levelobjekte/FahrzeugAnhangObjekt.h"
#include "Levelobjekte/FahrzeugObjekt.h"
#include "Levelobjekte/FleckObjekt.h"
#include "Levelobjekte/GeschuetzObjekt.h"
#include "Levelobjekte/LichtObjekt.h"
#include "Levelobjekte/NebelObjekt.h"
#include "Levelobjekte/NebelPustObjekt.h"
#include "Levelobjekte/PartikelObjekt.h"
#include "Levelobjekte/TriggerObjekt.h"
#include "Levelobjekte/WirkObjekt.h"
#include "Objekte/ObjekteHelfer.h"

namespace Logik
{
namespace
{
// Gives the object factory one creator for each level object class, so that an object can be made
// from a name in text form and a Welt pointer. RegistriereLevelobjekte picks the pairs of class
// and name, and the template turns each pair into a factory helper.
template <class T> void Registriere(const char* name)
{
    // The helper is created here and handed over by raw pointer; this function keeps no copy and
    // does not delete it.
    ObjektFabrik::Registriere(new Quarn_FabrikHelfer::Helfer<BasisObjekt, T, Welt*>(name));
}
}

void RegistriereLevelobjekte()
{
    // The compiler does not check the text against the class. Renaming a class must therefore
    // leave its text alone, or levels and scripts that use the old name no longer find it.
    Registriere<BlitzObjekt>("BlitzObjekt");
    Registriere<BlockerObjekt>("BlockerObjekt");
    Registriere<BrrzlObjekt>("BrrzlObjekt");
    Registriere<DekoObjekt>("DekoObjekt");
    Registriere<FahrbarObjekt>("FahrbarObjekt");
    Registriere<FahrzeugAnhangObjekt>("FahrzeugAnhangObjekt");
    Registriere<FahrzeugObjekt>("FahrzeugObjekt");
    Registriere<FleckObjekt>("FleckObjekt");
    Registriere<GeschuetzObjekt>("GeschuetzObjekt");
    Registriere<LichtObjekt>("LichtObjekt");
    Registriere<NebelObjekt>("NebelObjekt");
    Registriere<NebelPustObjekt>("NebelPustObjekt");
    Registriere<PartikelObjekt>("PartikelObjekt");
    Registriere<TriggerObjekt>("TriggerObjekt");
    Registriere<WirkObjekt>("WirkObjekt");
}
}
