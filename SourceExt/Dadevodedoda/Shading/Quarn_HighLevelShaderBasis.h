// Quarn_HighLevelShaderBasis.h -- what both shader kinds share: the compile of a dialect source, the compiled
// code, and the map from constant and sampler names to their first registers.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "Shading/Quarn_ShaderDialekt.h"
#include "Shading/Quarn_ShaderUebersetzer.h"

class Quarn_HighLevelShaderBasis
{
public:
    virtual ~Quarn_HighLevelShaderBasis();

    // Fills the name map from the constant table of the compiled shader.
    void LiesKonstantenTabelle();
    // Enters one constant (and its elements and members) under praefix, its registers shifted by basis.
    void LiesKonstante(ShaderKonstantenTabelle::Handle handle, const std::string& praefix, int basis);

    // Name -> first register (for samplers the sampler number).
    std::map<std::string, int> konstanten;
    ShaderKonstantenTabelle konstantenTabelle;
    // The compiled code in the device's language and the compiler's messages.
    std::string code;
    std::string meldungen;
    std::vector<std::pair<std::string, unsigned>> sampler;
    // Vertex shader: its outputs besides the position; pixel shader: its inputs.
    std::vector<ShaderVarying> varyings;

protected:
    // Translates and compiles; a failure is logged in the name of the shader kind and returns false.
    bool Uebersetze(const char* quelle, const Quarn_ShaderDefines& defines, bool pixelShader);
};
