// SpriteGlsl.h -- GLSL stand-ins for the built-in sprite shaders, for GL tests and benchmarks until the
// shader layer translates the engine's own sources. Same computation, registers and sampler slot.
#pragma once

#include <string>

#include "Quarn_GrafikZeichner.h"
#include "Quarn_PixelShader.h"
#include "Quarn_Programm.h"
#include "Quarn_VertexShader.h"
#include "Quarn_ZeichenKontext.h"

namespace SpriteGlsl
{
inline const char* kVertex = R"(#version 330 core
layout(std140) uniform VSC { vec4 vsC[256]; };
layout(location = 0) in vec2 vertexPos;
layout(location = 1) in vec3 instZielPos;
layout(location = 2) in vec2 instGroesse;
layout(location = 3) in vec4 instGrafik;
layout(location = 4) in vec4 instFarbe;
layout(location = 5) in vec2 instParam;
out vec4 fragFarbe;
out vec2 fragTex;
out vec4 fragTexGrenz;
void main()
{
    vec2 gQuellGroesse = vsC[0].xy;
    vec2 gZielGroesse = vsC[1].xy;
    float s = sin(instParam.x);
    float c = cos(instParam.x);
    vec2 vx = vec2(c, s);
    vec2 vy = vec2(-s, c);
    vec2 quad = (vertexPos - vec2(instParam.y)) * instGroesse;
    vec2 p = instZielPos.xy + quad.x * vx + quad.y * vy;
    gl_Position = vec4(p * gZielGroesse * vec2(2.0, -2.0) + vec2(-1.0, 1.0), instZielPos.z, 1.0);
    fragFarbe = instFarbe;
    fragTex = (instGrafik.xy + vertexPos * instGrafik.zw) * gQuellGroesse;
    float r = min(abs(instGroesse.x) / instGrafik.z, abs(instGroesse.y) / instGrafik.w);
    r = exp2(floor(log2(r)));
    float m = 0.5 / clamp(r, 1.0 / 16.0, 1.0);
    fragTexGrenz = vec4(instGrafik.x + m, instGrafik.y + m, instGrafik.x + instGrafik.z - m,
                        instGrafik.y + instGrafik.w - m) * gQuellGroesse.xyxy;
}
)";

inline const char* kPixel = R"(#version 330 core
uniform sampler2D Textur;
in vec4 fragFarbe;
in vec2 fragTex;
in vec4 fragTexGrenz;
out vec4 ergFarbe;
void main()
{
    vec4 f = texture(Textur, clamp(fragTex, fragTexGrenz.xy, fragTexGrenz.zw)) * fragFarbe;
    f.rgb *= abs(f.a);
    f.a = max(0.0, f.a);
    ergFarbe = f;
}
)";

// Gives the shared plain program device code. Call with a drawer alive (the shared objects exist).
inline bool Installiere(Quarn_ZeichenKontext& k)
{
    auto& g = const_cast<Quarn_GrafikZeichner::Gemeinsam&>(Quarn_GrafikZeichner::GetGemeinsam());
    if (!g.normal.vertexShader->InternErzeugeShader(kVertex, {}) ||
        !g.normal.pixelShader->InternErzeugeShader(kPixel, {{"Textur", 0}}))
        return false;
    k.VernichteObjekt(g.normal.programm);
    g.normal.programm = k.ErzeugeProgramm(g.eingabe, g.normal.vertexShader, g.normal.pixelShader);
    g.normal.quellGroesse = 0xFFF000; // vertex register 0
    g.normal.zielGroesse = 0xFFF001;  // vertex register 1
    g.normal.textur = 0xFF00;         // pixel sampler 0
    return true;
}
} // namespace SpriteGlsl
