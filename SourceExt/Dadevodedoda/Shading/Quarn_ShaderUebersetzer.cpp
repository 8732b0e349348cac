// Quarn_ShaderUebersetzer.cpp -- the plug for the shader compiler and its null twin.
#include "Shading/Quarn_NullShaderUebersetzer.h"

#include "Kern/Quarn_Steckplatz.h"

namespace
{
// Holds the one slot through which callers reach the shader compiler: SetShaderUebersetzer fills
// it and ShaderUebersetzerDienst hands out what answers now. The null twin records requests and
// returns a preset result.
constinit Quarn_Steckplatz<Quarn_ShaderUebersetzer, Quarn_NullShaderUebersetzer> gSteckplatz;
}

void SetShaderUebersetzer(Quarn_ShaderUebersetzer* uebersetzer) { gSteckplatz.Stecke(uebersetzer); }

Quarn_ShaderUebersetzer& ShaderUebersetzerDienst() { return gSteckplatz.Get(); }

ShaderErgebnis Quarn_NullShaderUebersetzer::Uebersetze(const char* text, size_t laenge, bool pixelShader, bool debug)
{
    // Copies exactly laenge bytes, so the record outlives the caller's buffer and the text needs
    // no terminating zero.
    anfragen.push_back({std::string(text, laenge), pixelShader, debug});
    return antwort;
}

std::string Quarn_NullShaderUebersetzer::PasseEingaengeAn(const std::string& pixelCode,
                                                          const std::vector<ShaderVarying>&,
                                                          const std::vector<ShaderVarying>&, bool& geaendert)
{
    geaendert = false;
    return pixelCode;
}
