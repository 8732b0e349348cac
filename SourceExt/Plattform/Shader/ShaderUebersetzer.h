// ShaderUebersetzer.h -- compiles the engine's HLSL for OpenGL: glslang to SPIR-V, SPIRV-Cross to GLSL 330,
// with Direct3D 9's constant registers, sampler numbers and semantics kept.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "Shading/Quarn_ShaderUebersetzer.h"

namespace ShaderUebersetzer
{
// Registers each shader kind has, as the device's shadow copies.
inline constexpr unsigned kVertexRegister = 256;
inline constexpr unsigned kPixelRegister = 224;

// Compiles HLSL text (entry point "main") for the vertex or pixel stage. debug adds debug information. Waits for a
// warm-up still running.
ShaderErgebnis Uebersetze(const char* text, size_t laenge, bool pixelShader, bool debug);

// Compiles a small shader of each stage on a thread of its own, so that the compiler's tables of built-in functions
// exist before the first real shader asks: they cost more than the shader itself. For the time a window is opened.
void WaermeVor();

// The name a value with this semantic has in the GLSL text of both stages.
std::string VaryingName(const std::string& semantik);

// Re-declares pixel-shader inputs that the vertex shader writes with more components with the vertex
// shader's type, and reads only the components the pixel shader declared. Returns the pixel code
// unchanged when nothing needs it; geaendert tells whether anything did.
std::string PasseEingaengeAn(const std::string& pixelCode, const std::vector<ShaderVarying>& pixelEingaenge,
                             const std::vector<ShaderVarying>& vertexAusgaenge, bool& geaendert);
} // namespace ShaderUebersetzer
