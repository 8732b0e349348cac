// ObjekteHelfer.h -- the object factory: world objects created, named and copied by class name.
#pragma once

#include <string>

#include "Kern/Quarn_FabrikHelfer.h"

namespace Logik
{
class BasisObjekt;
class ObjektBasisEigenschaft;
class Welt;

using ObjektFabrik = Quarn_FabrikHelfer::Fabrik<BasisObjekt, Welt*>;

// Level files, save games, the editor and scripts name classes; this turns the names into objects.
// The first call fills the factory with the game's object classes in their fixed order.
class ObjekteHelfer
{
public:
    ObjekteHelfer() = delete;

    // With a world the new object registers itself there; without one its id is -1. An unknown name
    // throws "Unbekannte Objektklasse.".
    static BasisObjekt* ErstelleObjekt(const std::string& klassenName, Welt* welt);
    // Null for an object whose class is not registered.
    static const char* GetKlassenName(const BasisObjekt* objekt);
    // A fresh object of the source's class without a world that took over the source's settings; the
    // caller registers it in a world and calls its SetWelt.
    static BasisObjekt* ErstelleKopieVon(const BasisObjekt& quelle);
    // A copy of an editor property of a registered kind; null for the action entries, which are not.
    static ObjektBasisEigenschaft* ErstelleKopieVon(const ObjektBasisEigenschaft& quelle);
    // Whether a class of that name is registered; the list is filled first, as for every question here.
    static bool KenntKlasse(const std::string& klassenName);

    // Fills the factory once; the operations above call it.
    static void FuelleFabrik();
};
}
