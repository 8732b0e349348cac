// Quarn_ShaderUebersetzer.h -- the shader compiler the engine needs: HLSL in, the device's language out, with
// Direct3D 9's constant registers, sampler numbers and semantics kept. The application plugs the platform's
// compiler in at start; until then the null twin answers.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "Shading/Quarn_ShaderKonstantenTabelle.h"

// A value passed from the vertex to the pixel shader, named after its semantic in the compiled text.
struct ShaderVarying
{
    std::string semantik;     // "TEXCOORD0"
    std::string glslTyp;      // "vec2"
    unsigned komponenten = 0; // 1 to 4 for scalars and vectors, 0 for anything else
};

struct ShaderErgebnis
{
    bool ok = false;
    // The compiler's messages: the errors of a failed compile, remarks of a good one (may be empty).
    std::string meldungen;
    // GLSL 330. The constant registers are the uniform blocks VSC { vec4 vsC[256]; } and PSC { vec4 psC[224]; }.
    std::string code;
    // Sampler names with their sampler numbers (as register(sN) gives them, otherwise the lowest free).
    std::vector<std::pair<std::string, unsigned>> sampler;
    ShaderKonstantenTabelle tabelle;
    // The vertex shader's outputs without the position, or the pixel shader's inputs.
    std::vector<ShaderVarying> varyings;
};

class Quarn_ShaderUebersetzer
{
public:
    // Compiles HLSL text (entry point "main") for the vertex or pixel stage. debug adds debug information.
    virtual ShaderErgebnis Uebersetze(const char* text, size_t laenge, bool pixelShader, bool debug) = 0;

    // Re-declares pixel-shader inputs that the vertex shader writes with more components with the vertex
    // shader's type, and reads only the components the pixel shader declared. Returns the pixel code
    // unchanged when nothing needs it; geaendert tells whether anything did.
    virtual std::string PasseEingaengeAn(const std::string& pixelCode, const std::vector<ShaderVarying>& pixelEingaenge,
                                         const std::vector<ShaderVarying>& vertexAusgaenge, bool& geaendert) = 0;

protected:
    ~Quarn_ShaderUebersetzer() = default;
};

// The plugged-in compiler; null puts the null twin back.
void SetShaderUebersetzer(Quarn_ShaderUebersetzer* uebersetzer);
Quarn_ShaderUebersetzer& ShaderUebersetzerDienst();
