// BasisKomponente.cpp -- the component base: carrier bookkeeping and the empty default behaviour.
#include "Objekte/BasisKomponente.h"

#include "Objekte/BasisObjekt.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"

namespace Logik
{
void BasisKomponente::Bewege(const TZeit&, const ZeichenDurchgang&) {}
void BasisKomponente::Deaktiviere() {}
namespace
{
constexpr uint32_t BKMP = SegmentKennung("BKMP");
constexpr uint32_t BkmpVersion = 256;
}

void BasisKomponente::Lade(TSpeicher& speicher, bool)
{
    TSegmentLeser leser(speicher, BKMP, BkmpVersion);
    leser.Ende();
}

void BasisKomponente::Speichere(TSpeicher& speicher, bool)
{
    TSegmentSchreiber schreiber(speicher, BKMP, BkmpVersion);
    schreiber.Ende();
}

void BasisKomponente::SetTraeger(BasisObjekt* neu) { traeger = neu; }
void BasisKomponente::SetWelt(Welt*) {}
void BasisKomponente::TrenneVomTraeger() { traeger = nullptr; }
void BasisKomponente::TraegerBewegt() {}
void BasisKomponente::TraegerGedreht() {}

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
