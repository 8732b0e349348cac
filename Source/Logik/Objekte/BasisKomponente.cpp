// BasisKomponente.cpp -- the component base: carrier bookkeeping and the empty default behaviour.
#include "Objekte/BasisKomponente.h"

#include "Objekte/BasisObjekt.h"
#include "Objekte/KomponentenHelfer.h"
#include "Objekte/ObjektEigenschaften.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"

namespace Logik
{
// Supplies the neutral base of a component: the hooks for movement, world and carrier changes do
// nothing here. Saving and loading wrap one optional flag in a segment whose version tells whether
// the flag follows. The property entry and the slot number rest on the carrier pointer, which
// SetTraeger sets and TrenneVomTraeger clears.
void BasisKomponente::Bewege(const TZeit&, const ZeichenDurchgang&) {}
void BasisKomponente::Deaktiviere() {}
namespace
{
constexpr uint32_t BKMP = SegmentKennung("BKMP");
// 257 carries the script's mark; a component without it is written as 256.
constexpr uint32_t BkmpVersion = 257;
}

void BasisKomponente::Lade(TSpeicher& speicher, bool)
{
    TSegmentLeser leser(speicher, BKMP, BkmpVersion);
    // A 256 record holds no flag, so vomSkript keeps the value it had before loading.
    if (leser.GetVersion() >= 257)
        leser >> vomSkript;
    leser.Ende();
}

void BasisKomponente::Speichere(TSpeicher& speicher, bool)
{
    // Version and field depend on the same flag; if they disagreed, Lade would expect a field that
    // was never written.
    TSegmentSchreiber schreiber(speicher, BKMP, vomSkript ? BkmpVersion : 256);
    if (vomSkript)
        schreiber << vomSkript;
    schreiber.Ende();
}

void BasisKomponente::SetTraeger(BasisObjekt* neu) { traeger = neu; }
void BasisKomponente::SetWelt(Welt*) {}
void BasisKomponente::TrenneVomTraeger() { traeger = nullptr; }
void BasisKomponente::TraegerBewegt() {}
void BasisKomponente::TraegerGedreht() {}

void BasisKomponente::GetEigenschaften(EigenschaftsListe& liste) const
{
    // Without a carrier this is -1, and the entry is named "Komponente -1".
    const int slot = GetSlot();
    auto* entfernen = liste.FuegeEigenschaftAn(new ObjektKompEntfEigenschaft);
    entfernen->name = "Komponente " + std::to_string(slot);
    entfernen->SetBeschreibung("Klick entfernt die Komponente aus dem Objekt.");
    entfernen->besitzer = traeger;
    const char* klasse = KomponentenHelfer::GetKlassenName(this);
    entfernen->komponentenKlasse = klasse ? klasse : "";
    entfernen->slot = slot;
}

void BasisKomponente::SetEigenschaft(const ObjektBasisEigenschaft&) {}

int BasisKomponente::GetSlot() const
{
    if (!traeger)
        return -1;
    const auto& tabelle = traeger->GetKomponenten();
    for (auto it = tabelle.begin(); it != tabelle.end(); ++it)
        if (*it == this)
            return int(it.GetIndex());
    return -1;
}
}
