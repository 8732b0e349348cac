// Quarn_VertexBuffer.h -- vertices or per-instance records on the device, with a CPU copy to rebuild them.
#pragma once

#include "Quarn_BasisObjekt.h"

class Quarn_VertexBuffer : public Quarn_BasisObjekt
{
public:
    // groesse 0 takes the data's size. datenModus 1: the buffer takes the malloc'ed block (keeps or frees it).
    Quarn_VertexBuffer(Quarn_ZeichenKontext& kontext, unsigned groesse, unsigned flags, const void* daten,
                       unsigned datenGroesse, int datenModus);
    ~Quarn_VertexBuffer() override;

    void Benutzen() override;
    bool BelegtVideoRAM() const override { return true; }
    void Freigeben() override { GibGeraeteObjektFrei(geraetBuffer); }
    void NachReset() override {}
    void Rauswerfen() override { Freigeben(); }
    uint64_t GetGroesse() const override { return groesse; }

    // Replaces the start of a dynamic buffer's content; the rest of the device buffer is undefined after it.
    void SchreibeInhalt(const void* daten, unsigned bytes, int datenModus);

    const uint32_t groesse;
    // Null with FLAG_FLUECHTIG.
    uint8_t* kopie = nullptr;
    GeraetHandle geraetBuffer = 0;

private:
    void Hochladen(const void* daten, uint32_t bytes, const char* fehler, const char* funktion);
};
