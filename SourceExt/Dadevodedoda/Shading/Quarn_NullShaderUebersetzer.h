// Quarn_NullShaderUebersetzer.h -- a shader compiler without a compiler: it records every request and
// answers what the test put in.
#pragma once

#include "Shading/Quarn_ShaderUebersetzer.h"

class Quarn_NullShaderUebersetzer final : public Quarn_ShaderUebersetzer
{
public:
    struct Anfrage
    {
        std::string text;
        bool pixelShader = false;
        bool debug = false;
    };

    ShaderErgebnis Uebersetze(const char* text, size_t laenge, bool pixelShader, bool debug) override;
    // The pixel code as it is.
    std::string PasseEingaengeAn(const std::string& pixelCode, const std::vector<ShaderVarying>& pixelEingaenge,
                                 const std::vector<ShaderVarying>& vertexAusgaenge, bool& geaendert) override;

    std::vector<Anfrage> anfragen;
    // Every compile answers this; without a compiler nothing compiles.
    ShaderErgebnis antwort = KeinUebersetzer();

private:
    static ShaderErgebnis KeinUebersetzer()
    {
        ShaderErgebnis e;
        e.meldungen = "Kein Shader-Übersetzer eingesteckt.";
        return e;
    }
};
