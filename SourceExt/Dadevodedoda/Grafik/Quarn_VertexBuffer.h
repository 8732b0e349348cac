// Quarn_VertexBuffer.h -- vertices or per-instance records on the device, with a CPU copy to rebuild them.
#pragma once

#include "Grafik/Quarn_GeraeteBuffer.h"

class Quarn_VertexBuffer : public Quarn_GeraeteBuffer
{
public:
    // groesse 0 takes the data's size. datenModus 1: the buffer takes the malloc'ed block (keeps or frees it).
    // With FLAG_FLUECHTIG it keeps no CPU copy.
    Quarn_VertexBuffer(Quarn_ZeichenKontext& kontext, unsigned groesse, unsigned flags, const void* daten,
                       unsigned datenGroesse, int datenModus);

    void Benutzen() override;

    // Replaces the start of a dynamic buffer's content; the rest of the device buffer is undefined after it.
    void SchreibeInhalt(const void* daten, unsigned bytes, int datenModus);
};
