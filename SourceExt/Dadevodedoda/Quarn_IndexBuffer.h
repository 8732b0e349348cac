// Quarn_IndexBuffer.h -- 16-bit triangle indices on the device, with the CPU copy that rebuilds them.
#pragma once

#include "Quarn_BasisObjekt.h"

class Quarn_IndexBuffer : public Quarn_BasisObjekt
{
public:
    // datenModus 1: the buffer takes the malloc'ed block (keeps or frees it).
    Quarn_IndexBuffer(Quarn_ZeichenKontext& kontext, const void* daten, unsigned datenGroesse, int datenModus);
    ~Quarn_IndexBuffer() override;

    void Benutzen() override;
    bool BelegtVideoRAM() const override { return true; }
    void Freigeben() override { GibGeraeteObjektFrei(geraetBuffer); }
    void NachReset() override {}
    void Rauswerfen() override { Freigeben(); }
    uint64_t GetGroesse() const override { return groesse; }

    const uint32_t groesse;
    // 1 = 16-bit indices (the only format created), 2 = 32-bit.
    int format = 1;
    uint8_t* kopie = nullptr;
    GeraetHandle geraetBuffer = 0;

private:
    void Hochladen(const void* daten, const char* fehler, const char* funktion);
};
