// Quarn_GeraeteBuffer.h -- what vertex and index buffers share: the device buffer, its size, and the CPU copy
// that rebuilds it after eviction or reset.
#pragma once

#include "Grafik/Quarn_BasisObjekt.h"

class Quarn_GeraeteBuffer : public Quarn_BasisObjekt
{
public:
    ~Quarn_GeraeteBuffer() override;

    bool BelegtVideoRAM() const override { return true; }
    void Freigeben() override { GibGeraeteObjektFrei(geraetBuffer); }
    void NachReset() override {}
    void Rauswerfen() override { Freigeben(); }
    uint64_t GetGroesse() const override { return groesse; }

    const uint32_t groesse;
    // malloc'ed; null while the buffer keeps none.
    uint8_t* kopie = nullptr;
    GeraetHandle geraetBuffer = 0;

protected:
    Quarn_GeraeteBuffer(Quarn_ZeichenKontext& kontext, uint32_t flags, uint32_t groesse)
        : Quarn_BasisObjekt(kontext, flags), groesse(groesse)
    {
    }

    // Writes the start of the device buffer while it exists; a refusal is an internal error of funktion.
    void Hochladen(const void* daten, uint32_t bytes, const char* fehler, const char* funktion);
};
