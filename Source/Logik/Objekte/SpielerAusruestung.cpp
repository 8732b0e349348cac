// SpielerAusruestung.cpp -- taking, giving, saving and reading a player's equipment.
#include "Objekte/SpielerAusruestung.h"

#include <algorithm>

#include "Objekte/SpielerObjekt.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TEigenschaften_Serialisierung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"
#include "Waffen/BasisWaffe.h"
#include "Waffen/WaffeWurffackel.h"

namespace Logik
{
namespace
{
constexpr uint32_t SPAU = SegmentKennung("SPAU");
}

void SpielerAusruestung::Uebernimm(const SpielerObjekt& spieler)
{
    aktWaffe = spieler.GetAktWaffe();
    fackelVorhanden = spieler.GetWurffackel()->Vorhanden;
    fackeln = spieler.GetWurffackel()->Muni;
    Taschenlampe = spieler.HatTaschenlampe();
    const auto& liste = spieler.GetWaffen();
    for (size_t i = 0; i < liste.size() && i < waffen.size(); ++i)
        waffen[i] = {liste[i]->Vorhanden, liste[i]->Muni};
    SpielerWerte = spieler.SpielerWerte;
}

void SpielerAusruestung::WendeAn(SpielerObjekt& spieler) const
{
    WaffeWurffackel* fackel = spieler.GetWurffackel();
    fackel->Vorhanden = fackelVorhanden;
    fackel->Muni = std::min(fackeln, SpielerObjekt::MaxMuni);
    spieler.GibTaschenlampe(Taschenlampe);
    const auto& liste = spieler.GetWaffen();
    for (size_t i = 0; i < liste.size() && i < waffen.size(); ++i)
    {
        liste[i]->Vorhanden = waffen[i].vorhanden;
        liste[i]->Muni = std::min(waffen[i].muni, SpielerObjekt::MaxMuni);
    }
    spieler.SetAktWaffe(aktWaffe);
    spieler.SpielerWerte = SpielerWerte;
}

void SpielerAusruestung::Speichere(TSpeicher& speicher) const
{
    TSegmentSchreiber schreiber(speicher, SPAU, Version);
    schreiber << aktWaffe << fackelVorhanden << fackeln << Taschenlampe;
    for (const WaffenEintrag& w : waffen)
        schreiber << w.vorhanden << w.muni;
    TEigenschaften_Serialisierung::SchreibeBinaer(SpielerWerte, schreiber);
    schreiber.Ende();
}

void SpielerAusruestung::Lade(TSpeicher& speicher)
{
    TSegmentLeser leser(speicher, SPAU, Version);
    SpielerAusruestung neu;
    leser >> neu.aktWaffe >> neu.fackelVorhanden >> neu.fackeln >> neu.Taschenlampe;
    for (WaffenEintrag& w : neu.waffen)
        leser >> w.vorhanden >> w.muni;
    TEigenschaften_Serialisierung::LiesBinaer(neu.SpielerWerte, leser);
    leser.Ende();
    *this = std::move(neu);
}
}
