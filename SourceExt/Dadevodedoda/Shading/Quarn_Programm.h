// Quarn_Programm.h -- a vertex input, a vertex shader and a pixel shader bound together.
#pragma once

#include "Grafik/Quarn_BasisObjekt.h"

class Quarn_VertexEingabe;
class Quarn_VertexShader;
class Quarn_PixelShader;

class Quarn_Programm : public Quarn_BasisObjekt
{
public:
    // The input must be finished and both shaders created: the program copies their device objects.
    Quarn_Programm(Quarn_ZeichenKontext& kontext, Quarn_VertexEingabe* eingabe, Quarn_VertexShader* vertexShader,
                   Quarn_PixelShader* pixelShader);

    ~Quarn_Programm() override;

    bool BelegtVideoRAM() const override { return false; }
    void Freigeben() override {}
    void NachReset() override {}
    void Rauswerfen() override {}

    // Bits 0-11 the vertex shader's register, 12-23 the pixel shader's; 4095 in a field = that shader lacks it.
    uint32_t FindeKonstante(const char* name) const;
    // Bits 8-15 the vertex shader's sampler, 0-7 the pixel shader's; 255 in a field = none.
    uint32_t FindeSampler(const char* name) const;

    Quarn_VertexEingabe* eingabe;
    Quarn_VertexShader* vertexShader;
    Quarn_PixelShader* pixelShader;
    unsigned streamAnzahl = 0;
    unsigned instanzStreams = 0;
    uint16_t strides[4] = {};
    GeraetHandle geraetDeklaration = 0;
    GeraetHandle geraetVertexShader = 0;
    GeraetHandle geraetPixelShader = 0;

private:
    // The pixel shader re-made for this program when it reads fewer components of a value than the vertex
    // shader writes (GL links only equal types); 0 when the shader's own device shader fits.
    GeraetHandle angepassterPixelShader = 0;
    void PasseAn();
};
