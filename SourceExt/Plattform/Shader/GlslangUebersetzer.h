// GlslangUebersetzer.h -- the engine's shader compiler over glslang and SPIRV-Cross, for the application
// to plug in.
#pragma once

#include "Shading/Quarn_ShaderUebersetzer.h"

class GlslangUebersetzer final : public Quarn_ShaderUebersetzer
{
public:
    ShaderErgebnis Uebersetze(const char* text, size_t laenge, bool pixelShader, bool debug) override;
    std::string PasseEingaengeAn(const std::string& pixelCode, const std::vector<ShaderVarying>& pixelEingaenge,
                                 const std::vector<ShaderVarying>& vertexAusgaenge, bool& geaendert) override;
};

// Constant-initialised, so it can be plugged in before any static constructor runs.
extern constinit GlslangUebersetzer gGlslangUebersetzer;
