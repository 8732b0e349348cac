// Quarn_BasisObjekt.h -- the base of every GPU object: identity, use mark, device state, creation flags.
#pragma once

#include <cstdint>

#include "Grafik/Quarn_GrafikGeraet.h"
#include "Kern/Quarn_Zeit.h"
#include "Kern/TZeit.h"

class Quarn_ZeichenKontext;

class Quarn_BasisObjekt
{
public:
    enum Flag : uint32_t
    {
        FLAG_DYNAMISCH = 0x100,
        FLAG_FLUECHTIG = 0x200,
        FLAG_RENDERZIEL = 0x800,
        FLAG_MANUELLE_MIPMAPS = 0x1000
    };
    enum Zustand : int32_t
    {
        Neu = 0,
        AufGeraet = 1,
        Freigegeben = 2
    };

    Quarn_BasisObjekt(Quarn_ZeichenKontext& kontext, uint32_t flags);
    virtual ~Quarn_BasisObjekt() = default;
    Quarn_BasisObjekt(const Quarn_BasisObjekt&) = delete;
    Quarn_BasisObjekt& operator=(const Quarn_BasisObjekt&) = delete;

    // Marks the object as used now; objects holding device memory re-create it here when it was given up.
    virtual void Benutzen() { letzteNutzung = gGlobaleZeit.jetzt; }
    // Only objects in video memory take part in device resets and eviction.
    virtual bool BelegtVideoRAM() const = 0;
    virtual void Freigeben() = 0;
    virtual void NachReset() = 0;
    virtual void Rauswerfen() = 0;

    // Bytes of device memory the object stands for, for the statistics.
    virtual uint64_t GetGroesse() const { return 0; }
    // The device texture of a 2D or cube texture, 0 for every other object or while none exists.
    virtual GeraetHandle GeraeteTextur() const { return 0; }

    const int32_t allocID;
    uint32_t registerIndex = 0;
    TZeit letzteNutzung;
    int32_t zustand = Neu;
    uint32_t flags;

protected:
    Quarn_ZeichenKontext& kontext;

    // Runs a device creation until the device stops answering "video memory full", making room in between.
    // Gives up (answering VideoRamVoll) when a pass evicted nothing, because asking again cannot succeed.
    template <class F> GeraetErgebnis ErzeugeMitPlatz(F&& erzeuge, bool warnen);
    // Gives the device object up while the object is on the device; the next Benutzen() re-creates it.
    void GibGeraeteObjektFrei(GeraetHandle& handle);

private:
    static int32_t naechsteAllocID;
    unsigned SchaffePlatz(bool warnen);
};

template <class F> GeraetErgebnis Quarn_BasisObjekt::ErzeugeMitPlatz(F&& erzeuge, bool warnen)
{
    GeraetErgebnis e = erzeuge();
    while (e == GeraetErgebnis::VideoRamVoll)
    {
        if (SchaffePlatz(warnen) == 0)
            return e;
        e = erzeuge();
    }
    return e;
}
