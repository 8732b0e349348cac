// KomponentenHelfer.cpp -- the component factory's class list, creation by name and clones.
#include "Objekte/KomponentenHelfer.h"

#include <typeinfo>

#include "Kern/FormatiereMeldung.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Kern/Quarn_TypName.h"
#include "Objekte/BasisKomponente.h"
#include "Objekte/GeraeuschKomponente.h"
#include "Objekte/MitbewegungKomponente.h"
#include "Objekte/PartikelKomponente.h"
#include "Objekte/TileAnhangKomponente.h"

namespace Logik
{
namespace
{
// Ties component classes to their names, so that components can be created by name, named and
// cloned through one factory. Each public call runs FuelleFabrik first, so the class list is there
// whichever call comes first. A new component class needs its line in FuelleFabrik, or creating it
// by name and copying it will throw.
template <class T> void Registriere(const char* name)
{
    KomponentenFabrik::Registriere(new Quarn_FabrikHelfer::Helfer<BasisKomponente, T>(name));
}
}

void KomponentenHelfer::FuelleFabrik()
{
    // Shared by all calls, so the classes are registered only once.
    static bool gefuellt = false;
    if (gefuellt)
        return;
    gefuellt = true;
    Registriere<GeraeuschKomponente>("GeraeuschKomponente");
    Registriere<TileAnhangKomponente>("TileAnhangKomponente");
    Registriere<PartikelKomponente>("PartikelKomponente");
    Registriere<MitbewegungKomponente>("MitbewegungKomponente");
}

BasisKomponente* KomponentenHelfer::ErstelleKomponente(const std::string& klassenName)
{
    FuelleFabrik();
    const auto* helfer = KomponentenFabrik::FindeNamen(klassenName);
    // An unknown name throws instead of returning null; KenntKlasse asks without throwing. The new
    // component is kept nowhere here, so it is the caller's to release.
    BasisKomponente* neu = helfer ? helfer->Erstelle() : nullptr;
    if (!neu)
        QUARN_WIRF("Unbekannte Komponentenklasse.", "Logik::KomponentenHelfer::ErstelleKomponente");
    return neu;
}

const char* KomponentenHelfer::GetKlassenName(const BasisKomponente* komponente)
{
    FuelleFabrik();
    if (!komponente)
        return nullptr;
    const auto* helfer = KomponentenFabrik::FindeObjekt(*komponente);
    // The text belongs to the factory's helper and must not be freed. An unregistered class gives
    // null.
    return helfer ? helfer->klassenName.c_str() : nullptr;
}

bool KomponentenHelfer::KenntKlasse(const std::string& klassenName)
{
    FuelleFabrik();
    return KomponentenFabrik::FindeNamen(klassenName) != nullptr;
}

BasisKomponente* KomponentenHelfer::ErstelleKopieVon(const BasisKomponente& quelle)
{
    FuelleFabrik();
    const auto* helfer = KomponentenFabrik::FindeObjekt(quelle);
    // Found by the object itself, not by a name.
    BasisKomponente* kopie = helfer ? helfer->Klone(quelle) : nullptr;
    if (!kopie)
        QUARN_WIRF(FormatiereMeldung("Komponente \"%s\" konnte nicht kopiert werden",
                                     Quarn_TypName(typeid(quelle)).c_str()),
                   "Logik::KomponentenHelfer::ErstelleKopieVon");
    return kopie;
}
}
