// Quarn_IndexBuffer.h -- 16-bit triangle indices on the device, with the CPU copy that rebuilds them.
#pragma once

#include "Grafik/Quarn_GeraeteBuffer.h"

class Quarn_IndexBuffer : public Quarn_GeraeteBuffer
{
public:
    // datenModus 1: the buffer takes the malloc'ed block (keeps or frees it).
    Quarn_IndexBuffer(Quarn_ZeichenKontext& kontext, const void* daten, unsigned datenGroesse, int datenModus);

    void Benutzen() override;

    // 1 = 16-bit indices (the only format created), 2 = 32-bit.
    int format = 1;
};
