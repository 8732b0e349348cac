// Quarn_PixelShader.h -- a pixel shader on the device; survives device resets.
#pragma once

#include <string>
#include <vector>

#include "Quarn_BasisObjekt.h"

class Quarn_PixelShader : public Quarn_BasisObjekt
{
public:
    explicit Quarn_PixelShader(Quarn_ZeichenKontext& kontext) : Quarn_BasisObjekt(kontext, 0) {}
    ~Quarn_PixelShader() override;

    bool BelegtVideoRAM() const override { return false; }
    void Freigeben() override {}
    void NachReset() override {}
    void Rauswerfen() override {}

    // Creates the device shader from code in the device's own language (the compiler's output).
    bool InternErzeugeShader(const std::string& geraeteCode, const std::vector<GeraetSamplerBindung>& sampler);

    GeraetHandle geraetShader = 0;
};
