// Quarn_Programm.h -- a vertex input, a vertex shader and a pixel shader bound together.
#pragma once

#include "Quarn_BasisObjekt.h"

class Quarn_VertexEingabe;
class Quarn_VertexShader;
class Quarn_PixelShader;

class Quarn_Programm : public Quarn_BasisObjekt
{
public:
    // The input must be finished and both shaders created: the program copies their device objects.
    Quarn_Programm(Quarn_ZeichenKontext& kontext, Quarn_VertexEingabe* eingabe, Quarn_VertexShader* vertexShader,
                   Quarn_PixelShader* pixelShader);

    bool BelegtVideoRAM() const override { return false; }
    void Freigeben() override {}
    void NachReset() override {}
    void Rauswerfen() override {}

    Quarn_VertexEingabe* eingabe;
    Quarn_VertexShader* vertexShader;
    Quarn_PixelShader* pixelShader;
    unsigned streamAnzahl = 0;
    unsigned instanzStreams = 0;
    uint16_t strides[4] = {};
    GeraetHandle geraetDeklaration = 0;
    GeraetHandle geraetVertexShader = 0;
    GeraetHandle geraetPixelShader = 0;
};
