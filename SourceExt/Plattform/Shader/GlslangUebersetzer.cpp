// GlslangUebersetzer.cpp -- the engine's shader compiler, answered by the layer's compile functions.
#include "GlslangUebersetzer.h"

#include "ShaderUebersetzer.h"

// Connects the engine's compiler interface to the free functions of ShaderUebersetzer: both
// overrides pass their arguments on unchanged and return the result as it comes. The class adds no
// data members, so state such as the warm-up lives behind those functions.
constinit GlslangUebersetzer gGlslangUebersetzer;

ShaderErgebnis GlslangUebersetzer::Uebersetze(const char* text, size_t laenge, bool pixelShader, bool debug)
{
    return ShaderUebersetzer::Uebersetze(text, laenge, pixelShader, debug);
}

std::string GlslangUebersetzer::PasseEingaengeAn(const std::string& pixelCode,
                                                 const std::vector<ShaderVarying>& pixelEingaenge,
                                                 const std::vector<ShaderVarying>& vertexAusgaenge, bool& geaendert)
{
    return ShaderUebersetzer::PasseEingaengeAn(pixelCode, pixelEingaenge, vertexAusgaenge, geaendert);
}
