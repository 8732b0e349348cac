// Quarn_VertexShader.h -- a vertex shader on the device; survives device resets.
#pragma once

#include <string>
#include <vector>

#include "Quarn_BasisObjekt.h"

class Quarn_VertexShader : public Quarn_BasisObjekt
{
public:
    explicit Quarn_VertexShader(Quarn_ZeichenKontext& kontext) : Quarn_BasisObjekt(kontext, 0) {}
    ~Quarn_VertexShader() override;

    bool BelegtVideoRAM() const override { return false; }
    void Freigeben() override {}
    void NachReset() override {}
    void Rauswerfen() override {}

    // Creates the device shader from code in the device's own language (the compiler's output).
    bool InternErzeugeShader(const std::string& geraeteCode, const std::vector<GeraetSamplerBindung>& sampler);

    GeraetHandle geraetShader = 0;
};
