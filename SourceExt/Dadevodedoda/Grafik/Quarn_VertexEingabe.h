// Quarn_VertexEingabe.h -- how the bytes of up to four streams are read: channels and the vertex declaration.
#pragma once

#include "Grafik/Quarn_BasisObjekt.h"

// 0 float1 .. 3 float4, 4 ubyte4, 5 ubyte4 normalised, 6 short2 normalised, 7 short4 normalised, 8 short2,
// 9 short4, 10 float3x3, 11 float3x4, 12 float4x4.
enum Quarn_VertexDatenTyp
{
    VDT_FLOAT1,
    VDT_FLOAT2,
    VDT_FLOAT3,
    VDT_FLOAT4,
    VDT_UBYTE4,
    VDT_UBYTE4N,
    VDT_SHORT2N,
    VDT_SHORT4N,
    VDT_SHORT2,
    VDT_SHORT4,
    VDT_FLOAT3X3,
    VDT_FLOAT3X4,
    VDT_FLOAT4X4
};

class Quarn_VertexEingabe : public Quarn_BasisObjekt
{
public:
    static constexpr unsigned MAX_KANAELE = 16;
    static constexpr unsigned MAX_ELEMENTE = 16;
    static constexpr unsigned MAX_STREAMS = 4;

    explicit Quarn_VertexEingabe(Quarn_ZeichenKontext& kontext) : Quarn_BasisObjekt(kontext, 0) {}
    ~Quarn_VertexEingabe() override;

    bool BelegtVideoRAM() const override { return false; }
    void Freigeben() override {}
    void NachReset() override {}
    void Rauswerfen() override {}

    // The first element is POSITION0, every later one TEXCOORDn in order. Returns the elements added
    // (0 when the channel is refused).
    unsigned AddKanal(unsigned stream, int datenTyp, unsigned offset, bool proInstanz);
    // Creates the declaration on the device; channels are added before.
    void Beenden();

    struct Kanal
    {
        unsigned stream;
        int typ;
        unsigned offset;
        bool proInstanz;
    };

    unsigned streamAnzahl = 0;
    unsigned benutzteStreams = 0;
    unsigned instanzStreams = 0;
    uint16_t strides[MAX_STREAMS] = {};
    Kanal kanaele[MAX_KANAELE] = {};
    unsigned kanalAnzahl = 0;
    GeraetVertexElement elemente[MAX_ELEMENTE] = {};
    unsigned elementAnzahl = 0;
    GeraetHandle geraetDeklaration = 0;
};
