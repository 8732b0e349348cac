// ShaderUebersetzer.h -- compiles the engine's HLSL for OpenGL: glslang to SPIR-V, SPIRV-Cross to GLSL 330,
// with Direct3D 9's constant registers, sampler numbers and semantics kept.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "ShaderKonstantenTabelle.h"

// A value passed from the vertex to the pixel shader, named after its semantic in the GLSL text.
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

namespace ShaderUebersetzer
{
// Registers each shader kind has, as the device's shadow copies.
inline constexpr unsigned kVertexRegister = 256;
inline constexpr unsigned kPixelRegister = 224;

// Compiles HLSL text (entry point "main") for the vertex or pixel stage. debug adds debug information.
ShaderErgebnis Uebersetze(const char* text, size_t laenge, bool pixelShader, bool debug);

// The name a value with this semantic has in the GLSL text of both stages.
std::string VaryingName(const std::string& semantik);

// Re-declares pixel-shader inputs that the vertex shader writes with more components with the vertex
// shader's type, and reads only the components the pixel shader declared. Returns the pixel code
// unchanged when nothing needs it; geaendert tells whether anything did.
std::string PasseEingaengeAn(const std::string& pixelCode, const std::vector<ShaderVarying>& pixelEingaenge,
                             const std::vector<ShaderVarying>& vertexAusgaenge, bool& geaendert);
} // namespace ShaderUebersetzer
