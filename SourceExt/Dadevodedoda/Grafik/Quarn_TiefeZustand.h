// Quarn_TiefeZustand.h -- an immutable depth state (test, write, comparison).
#pragma once

#include "Grafik/Quarn_BasisObjekt.h"

// Holds a depth state whose three values are fixed at construction. It creates no device object of
// its own, so it counts as AufGeraet at once, and release, eviction and reset have nothing to do.
class Quarn_TiefeZustand : public Quarn_BasisObjekt
{
public:
    Quarn_TiefeZustand(Quarn_ZeichenKontext& kontext, bool testen, bool schreiben, GeraetVergleich funktion)
        : Quarn_BasisObjekt(kontext, 0), testen(testen), schreiben(schreiben), funktion(funktion)
    {
        zustand = AufGeraet;
    }

    bool BelegtVideoRAM() const override { return false; }
    void Freigeben() override {}
    void NachReset() override {}
    void Rauswerfen() override {}

    const bool testen;
    const bool schreiben;
    const GeraetVergleich funktion;
};
