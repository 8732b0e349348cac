// ObjekteHelfer.cpp -- the object factory's class list, creation by name and copies.
#include "Objekte/ObjekteHelfer.h"

#include "Bosse/BossKlassen.h"
#include "Geschosse/FeuerballSchussObjekt.h"
#include "Geschosse/FlammenwerferSchussObjekt.h"
#include "Geschosse/GranatenwerferSchussObjekt.h"
#include "Geschosse/LichtGranateObjekt.h"
#include "Geschosse/PhaserSchussObjekt.h"
#include "Geschosse/PlasmaSchussObjekt.h"
#include "Geschosse/RaketeObjekt.h"
#include "Geschosse/WurfPaketObjekt.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Levelobjekte/Levelobjekte.h"
#include "Kreaturen/KreaturKlassen.h"
#include "Objekte/BasisObjekt.h"
#include "Objekte/ObjektEigenschaften.h"
#include "Objekte/SpielerObjekt.h"

namespace Logik
{
namespace
{
// Keeps two factories, one for world objects and one for editor properties, and answers all
// questions about classes through them. Each entry pairs a class name with a helper that knows the
// concrete type, so a name leads to a new object and an object leads back to its name. The lists
// are filled on first use: creating, naming, copying and looking up call FuelleFabrik before they
// search. Copying an object chains these steps, asking for its class name, creating a fresh object
// by that name and letting it take over the source's settings.
template <class T> void Registriere(const char* name)
{
    ObjektFabrik::Registriere(new Quarn_FabrikHelfer::Helfer<BasisObjekt, T, Welt*>(name));
}
template <class T> void RegistriereEigenschaft(const char* name)
{
    EigenschaftsFabrik::Registriere(new Quarn_FabrikHelfer::Helfer<ObjektBasisEigenschaft, T>(name));
}
}

void ObjekteHelfer::FuelleFabrik()
{
    // One flag for the whole program. It is set before the first entry is made, so a call that
    // comes back here during the filling returns at once instead of registering the classes twice.
    static bool gefuellt = false;
    if (gefuellt)
        return;
    gefuellt = true;
    // The game's object classes, alphabetically with KuerbisObjekt last. Each class joins the list here,
    // at its place, as it is written; MonsterObjekt and other abstract bases stay out.
    Registriere<BasisObjekt>("BasisObjekt");
    // The string is the name that ErstelleObjekt and KenntKlasse search for, so it has to stay as
    // it is even if the C++ class is renamed.
    Registriere<FeuerballSchussObjekt>("FeuerballSchussObjekt");
    Registriere<FlammenwerferSchussObjekt>("FlammenwerferSchussObjekt");
    Registriere<GranatenwerferSchussObjekt>("GranatenwerferSchussObjekt");
    Registriere<LichtGranateObjekt>("LichtGranateObjekt");
    Registriere<PhaserSchussObjekt>("PhaserSchussObjekt");
    Registriere<PlasmaSchussObjekt>("PlasmaSchussObjekt");
    Registriere<RaketeObjekt>("RaketeObjekt");
    Registriere<SpielerObjekt>("SpielerObjekt");
    Registriere<WurfPaketObjekt>("WurfPaketObjekt");
    // The level objects (lights, decorations, machines, triggers, fog and the like) register from their folder.
    RegistriereLevelobjekte();
    RegistriereKreaturKlassen();
    RegistriereBossKlassen();
    // The editor property kinds follow the objects, in their own factory; the action entries stay out.
    RegistriereEigenschaft<ObjektBoolEigenschaft>("ObjektBoolEigenschaft");
    RegistriereEigenschaft<ObjektFloatEigenschaft>("ObjektFloatEigenschaft");
    RegistriereEigenschaft<ObjektIntEigenschaft>("ObjektIntEigenschaft");
    RegistriereEigenschaft<ObjektStringEigenschaft>("ObjektStringEigenschaft");
    RegistriereEigenschaft<ObjektSkriptEigenschaft>("ObjektSkriptEigenschaft");
}

BasisObjekt* ObjekteHelfer::ErstelleObjekt(const std::string& klassenName, Welt* welt)
{
    FuelleFabrik();
    const auto* helfer = ObjektFabrik::FindeNamen(klassenName);
    // A name without an entry takes the same way out as a helper that returns null: both end in
    // the exception below, so callers need no null check. The new object is handed over as a plain
    // pointer.
    BasisObjekt* neu = helfer ? helfer->Erstelle(welt) : nullptr;
    if (!neu)
        QUARN_WIRF("Unbekannte Objektklasse.", "Logik::ObjekteHelfer::ErstelleObjekt");
    return neu;
}

const char* ObjekteHelfer::GetKlassenName(const BasisObjekt* objekt)
{
    FuelleFabrik();
    if (!objekt)
        return nullptr;
    const auto* helfer = ObjektFabrik::FindeObjekt(*objekt);
    // The text belongs to the factory's entry and not to the object, so it outlives the object but
    // must not be freed.
    return helfer ? helfer->klassenName.c_str() : nullptr;
}

bool ObjekteHelfer::KenntKlasse(const std::string& klassenName)
{
    FuelleFabrik();
    return ObjektFabrik::FindeNamen(klassenName) != nullptr;
}

BasisObjekt* ObjekteHelfer::ErstelleKopieVon(const BasisObjekt& quelle)
{
    const char* klasse = GetKlassenName(&quelle);
    // A std::string must not be built from a null pointer, hence the substitute for an
    // unregistered class. The null world keeps the copy out of the source's world.
    BasisObjekt* kopie = ErstelleObjekt(klasse ? klasse : "", nullptr);
    try
    {
        // Until the return nobody else holds the copy, so when taking over the settings throws, it
        // is deleted here and the exception goes on to the caller.
        kopie->KopiereVon(quelle);
    }
    catch (...)
    {
        delete kopie;
        throw;
    }
    return kopie;
}

ObjektBasisEigenschaft* ObjekteHelfer::ErstelleKopieVon(const ObjektBasisEigenschaft& quelle)
{
    FuelleFabrik();
    const auto* helfer = EigenschaftsFabrik::FindeObjekt(quelle);
    return helfer ? helfer->Klone(quelle) : nullptr;
}
}
