// ZerstoerungSegment.cpp -- the pending explosion events and the damage budget as the segment 'ZRST'.
#include "Kern/Quarn_Ausnahme.h"
#include "Objekte/BasisObjekt.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"
#include "Welt/Welt.h"
#include "Welt/Zerstoerung.h"

namespace Logik
{
namespace
{
constexpr uint32_t ZRST = SegmentKennung("ZRST");
}

void Zerstoerung::Lade(TSpeicher& speicher)
{
    TSegmentLeser leser(speicher, ZRST, Version);
    const uint32_t version = leser.GetVersion();
    uint32_t anzahl = 0;
    leser >> anzahl;
    // Every slot record takes one byte at least, so the count cannot ask for more than the buffer holds.
    speicher.PruefeRest(anzahl);
    // Read into a copy: the saved events join the table in their own slots, and a broken record leaves it
    // as it was.
    TSlotVektor<ZerstoerEreignis> neu = ereignisse;
    if (anzahl > neu.GetKapazitaet())
        neu.Reserviere(anzahl);
    for (uint32_t i = 0; i < anzahl; ++i)
    {
        uint8_t vorhanden = 0;
        leser >> vorhanden;
        if (!vorhanden)
            continue;
        ZerstoerEreignis e;
        leser >> e.position.x >> e.position.y >> e.position.z >> e.zielId >> e.faellig >> e.winkel >> e.wucht >>
            e.schaden;
        if (version >= 259)
            leser >> e.taeterId >> e.taeterSpieler;
        else if (version >= 257)
        {
            uint32_t taeterId = 0;
            leser >> taeterId;
            BasisObjekt* taeter = welt ? welt->GetObjekt(int(taeterId)) : nullptr;
            e.taeterId = taeter ? taeter->GetId() : -1;
            e.taeter = taeter;
            e.taeterNummer = taeter ? welt->GetRegistrierNummer(e.taeterId) : 0;
        }
        neu.SetzeAn(i, e);
    }
    float vorrat = schadensVorrat;
    if (version >= 258)
        leser >> vorrat;
    leser.Ende();
    ereignisse = std::move(neu);
    schadensVorrat = vorrat;
}

void Zerstoerung::Speichere(TSpeicher& speicher) const
{
    TSegmentSchreiber schreiber(speicher, ZRST, Version);
    schreiber << ereignisse.GetKapazitaet();
    for (uint32_t i = 0; i < ereignisse.GetKapazitaet(); ++i)
    {
        const bool belegt = ereignisse.IstBelegt(i);
        schreiber << belegt;
        if (!belegt)
            continue;
        const ZerstoerEreignis& e = ereignisse[i];
        schreiber << e.position.x << e.position.y << e.position.z << e.zielId << e.faellig << e.winkel << e.wucht
                  << e.schaden << e.taeterId << e.taeterSpieler;
    }
    schreiber << schadensVorrat;
    schreiber.Ende();
}
}
