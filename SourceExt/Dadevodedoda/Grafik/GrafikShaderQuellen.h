// GrafikShaderQuellen.h -- the sprite drawer's built-in shaders, written in the engine's shader dialect.
#pragma once

#include <cstdint>

class Quarn_VertexShader;
class Quarn_PixelShader;
class Quarn_Programm;

namespace GrafikShaderQuellen
{
extern const char* const Vertex;
extern const char* const VertexNormalkarte;
extern const char* const Pixel;
extern const char* const PixelNormalkarte;

// Translates and compiles one shader pair (failures are reported by the shader layer).
bool Uebersetze(Quarn_VertexShader* vertexShader, Quarn_PixelShader* pixelShader, bool normalkarte);
// The program's handles of gQuellGroesse, gZielGroesse and the sampler Textur.
void FindeHandles(Quarn_Programm* programm, uint32_t& quellGroesse, uint32_t& zielGroesse, unsigned& textur);
} // namespace GrafikShaderQuellen
