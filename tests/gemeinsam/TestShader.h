// TestShader.h -- a sprite shader pair in the engine's dialect, for tests and benchmarks of the shader path.
#pragma once

namespace TestShader
{
// The corner is turned by instParam.x radians about the pivot instParam.y, then mapped so that p *
// gZielGroesse of (0, 0) lands at clip (-1, 1) and (1, 1) at (1, -1). fragTexGrenz insets the
// source rectangle by m, which grows as the sprite shrinks: at 0.3 of its size r rounds down to
// 0.25 and m is 2, at full size or larger m is 0.5.
inline const char* kSpriteVS = R"($rein float2 vertexPos;
$rein float3 instZielPos;
$rein float2 instGroesse;
$rein float4 instGrafik;
$rein float4 instFarbe;
$rein float2 instParam;
$raus float4 fragPos;
$raus float4 fragFarbe;
$raus float2 fragTex;
$raus float4 fragTexGrenz;

float2 gQuellGroesse;
float2 gZielGroesse;

$main()
{
    float s = sin( instParam.x);
    float c = cos( instParam.x);
    float2 vx = float2( c, s);
    float2 vy = float2( -s, c);
    float2 quad = (vertexPos - MachV2( instParam.y)) * instGroesse;
    float2 p = instZielPos.xy + quad.x * vx + quad.y * vy;
#if GRAFIK_DIRECTX == 9
    p += float2( -0.5f, 0.5f);
#endif
    fragPos = float4( p * gZielGroesse * float2( 2.0f, -2.0f) + float2( -1.0f, 1.0f), instZielPos.z, 1.0f);
    fragFarbe = instFarbe;
    fragTex = (instGrafik.xy + vertexPos * instGrafik.zw) * gQuellGroesse;
    float r = min( abs( instGroesse.x) / instGrafik.z, abs( instGroesse.y) / instGrafik.w);
    r = exp2( floor( log2( r)));
    float m = 0.5f / clamp( r, 1.0f / 16.0f, 1.0f);
    fragTexGrenz = float4( instGrafik.x + m, instGrafik.y + m, instGrafik.x + instGrafik.z - m,
                           instGrafik.y + instGrafik.w - m) * gQuellGroesse.xyxy;
}
)";

// Colour is multiplied by abs(f.a) before alpha is clamped: an alpha of -0.5 keeps half the colour
// and writes alpha 0, while clamping first would give black.
inline const char* kSpritePS = R"($rein float4 fragFarbe;
$rein float2 fragTex;
$rein float4 fragTexGrenz;
$raus float4 ergFarbe;

DEF_SAMPLER_2D( Textur);

$main()
{
    float4 t = SAMPLE_2D( Textur, clamp( fragTex, fragTexGrenz.xy, fragTexGrenz.zw));
    float4 f = t * fragFarbe;
    f.rgb *= abs( f.a);
    f.a = max( 0.0f, f.a);
    ergFarbe = f;
}
)";
} // namespace TestShader
