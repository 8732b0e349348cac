// KomponentenHelfer.h -- the component factory: components created, named and cloned by class name.
#pragma once

#include <string>

#include "Kern/Quarn_FabrikHelfer.h"

namespace Logik
{
class BasisKomponente;

using KomponentenFabrik = Quarn_FabrikHelfer::Fabrik<BasisKomponente>;

// Object records store each component under its class name. The first call fills the factory.
class KomponentenHelfer
{
public:
    KomponentenHelfer() = delete;

    // The new component has no carrier. An unknown name throws "Unbekannte Komponentenklasse.".
    static BasisKomponente* ErstelleKomponente(const std::string& klassenName);
    // Null for a component whose class is not registered.
    static const char* GetKlassenName(const BasisKomponente* komponente);
    // A copy with every setting of its class and no carrier; throws when the class cannot be copied.
    static BasisKomponente* ErstelleKopieVon(const BasisKomponente& quelle);
    // Whether a class of that name is registered. Ask here, never the factory itself: the list is filled on first
    // use, and a question before it would get the empty list's answer until something else happened to fill it.
    static bool KenntKlasse(const std::string& klassenName);

    static void FuelleFabrik();
};
}
