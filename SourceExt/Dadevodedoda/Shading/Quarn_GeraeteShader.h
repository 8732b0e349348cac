// Quarn_GeraeteShader.h -- a pixel or vertex shader on the device; survives device resets.
#pragma once

#include <string>
#include <vector>

#include "Grafik/Quarn_BasisObjekt.h"
#include "Shading/Quarn_HighLevelShaderBasis.h"

class Quarn_GeraeteShader : public Quarn_BasisObjekt, public Quarn_HighLevelShaderBasis
{
public:
    ~Quarn_GeraeteShader() override;

    bool BelegtVideoRAM() const override { return false; }
    void Freigeben() override {}
    void NachReset() override {}
    void Rauswerfen() override {}

    // Translates a dialect source with the defines, compiles it, creates the device shader and fills the name
    // map. False after a failure, which is logged; the shader then stays without device shader.
    bool UebersetzeQuelltext(const char* quelle, const Quarn_ShaderDefines& defines = {});

    // Creates the device shader from code in the device's own language (the compiler's output).
    bool InternErzeugeShader(const std::string& geraeteCode, const std::vector<GeraetSamplerBindung>& sampler);

    GeraetHandle geraetShader = 0;

protected:
    Quarn_GeraeteShader(Quarn_ZeichenKontext& kontext, bool pixelShader)
        : Quarn_BasisObjekt(kontext, 0), pixelShader(pixelShader)
    {
    }

private:
    const bool pixelShader;
};
