// Quarn_BasisObjekt.cpp -- identity and use marks of GPU objects.
#include "Grafik/Quarn_BasisObjekt.h"

#include "Grafik/Quarn_ZeichenKontext.h"
#include "Kern/Quarn_Zeit.h"
#include "Konsole/Quarn_Konsole.h"

// Numbers GPU objects in order of construction, stamps their first use, and gives derived classes
// the steps for releasing a device handle and for freeing video memory.
int32_t Quarn_BasisObjekt::naechsteAllocID = 0;

Quarn_BasisObjekt::Quarn_BasisObjekt(Quarn_ZeichenKontext& k, uint32_t f)
    : allocID(naechsteAllocID++), letzteNutzung(gGlobaleZeit.jetzt), flags(f), kontext(k)
{
}

void Quarn_BasisObjekt::GibGeraeteObjektFrei(GeraetHandle& handle)
{
    // An object that is new or already released is skipped, so a second call changes nothing.
    if (zustand != AufGeraet)
        return;
    kontext.Geraet().Freigeben(handle);
    handle = 0;
    zustand = Freigegeben;
}

unsigned Quarn_BasisObjekt::SchaffePlatz(bool warnen)
{
    if (warnen)
        gKonsole.Print("?VideoRAM knapp. Versuche, Platz zu schaffen.");
    return kontext.SchaffeVideoRAMPlatz();
}
