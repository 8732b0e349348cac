// ShaderGlsl.h -- SPIR-V of an HLSL shader to GLSL 330 with Direct3D 9's register layout.
#pragma once

#include <vector>

#include "ShaderUebersetzer.h"

namespace ShaderGlsl
{
// Fills code, sampler, table and varyings of the result and sets ok, or adds to its messages.
void Erzeuge(const std::vector<unsigned>& spirv, bool pixelShader, ShaderErgebnis& ergebnis);
}
