// GrafikShaderQuellen.cpp -- sprite shaders: rotate and place a unit quad per instance, sample inside the graphic.
#include "Grafik/GrafikShaderQuellen.h"

#include "Shading/Quarn_PixelShader.h"
#include "Shading/Quarn_Programm.h"
#include "Shading/Quarn_VertexShader.h"

// Builds the sprite shaders from string pieces and hands them to the shader objects for compiling.
// The declarations and the vertex body are macros joined by literal concatenation, so the plain
// and the normal-map variants differ only in the rotation axes and the pixel code. The vertex
// stage turns the unit quad, moves it into place and passes on a texture position with its limits;
// the pixel stage clamps to those limits, samples, tints and multiplies by alpha. Once a program
// exists, FindeHandles looks up its constants and sampler by the names used in these strings.
#define VERTEX_KOPF                                                                                                    \
    "$rein float2 vertexPos;\n"                                                                                        \
    "$rein float3 instZielPos;\n"                                                                                      \
    "$rein float2 instGroesse;\n"                                                                                      \
    "$rein float4 instGrafik;\n"                                                                                       \
    "$rein float4 instFarbe;\n"                                                                                        \
    "$rein float2 instParam;\n"                                                                                        \
    "$raus float4 fragPos;\n"                                                                                          \
    "$raus float4 fragFarbe;\n"                                                                                        \
    "$raus float2 fragTex;\n"                                                                                          \
    "$raus float4 fragTexGrenz;\n"

// The margin keeps filtering inside the graphic: half a texel at full size, more as smaller mip levels
// are sampled (up to 8 texels), so neighbours in the atlas never bleed in. It never passes the graphic's middle:
// a graphic narrower than two margins is read at its middle rather than from a range turned inside out.
#define VERTEX_RUMPF                                                                                                   \
    "float2 gQuellGroesse;\n"                                                                                          \
    "float2 gZielGroesse;\n"                                                                                           \
    "$main()\n"                                                                                                        \
    "{\n"                                                                                                              \
    "  float s = sin( instParam.x);\n"                                                                                 \
    "  float c = cos( instParam.x);\n"                                                                                 \
    "  float2 vx = float2( c, s);\n"                                                                                   \
    "  float2 vy = float2( -s, c);\n"                                                                                  \
    "  float2 quad = ( vertexPos - MachV2( instParam.y)) * instGroesse;\n"                                             \
    "  float2 p = instZielPos.xy + quad.x * vx + quad.y * vy;\n"                                                       \
    "#if GRAFIK_DIRECTX == 9\n"                                                                                        \
    "  p += float2( -0.5f, 0.5f);\n"                                                                                   \
    "#endif\n"                                                                                                         \
    "  fragPos = float4( p * gZielGroesse * float2( 2.0f, -2.0f) + float2( -1.0f, 1.0f), instZielPos.z, 1.0f);\n"      \
    "  fragFarbe = instFarbe;\n"                                                                                       \
    "  fragTex = ( instGrafik.xy + vertexPos * instGrafik.zw) * gQuellGroesse;\n"                                      \
    "  float r = min( abs( instGroesse.x) / instGrafik.z, abs( instGroesse.y) / instGrafik.w);\n"                      \
    "  r = exp2( floor( log2( r)));\n"                                                                                 \
    "  float2 m = min( MachV2( 0.5f / clamp( r, 1.0f / 16.0f, 1.0f)), 0.5f * instGrafik.zw);\n"                        \
    "  fragTexGrenz = float4( instGrafik.xy + m, instGrafik.xy + instGrafik.zw - m) * gQuellGroesse.xyxy;\n"

// These inputs carry the names and types of the outputs in VERTEX_KOPF and must change with them.
// fragPos is absent because the pixel code does not use the position.
#define PIXEL_KOPF                                                                                                     \
    "$rein float4 fragFarbe;\n"                                                                                        \
    "$rein float2 fragTex;\n"                                                                                          \
    "$rein float4 fragTexGrenz;\n"

namespace GrafikShaderQuellen
{
// VERTEX_RUMPF leaves main open, so the closing brace is added here. An instParam.y of 0.5 puts
// the pivot in the quad's middle. For positions in pixels, gZielGroesse has to hold 1 / size: at x
// = 400 of 800, 400 / 800 * 2 - 1 = 0 is the centre, and y is flipped. For the margin, a graphic
// 64 texels wide and high drawn at 16 gives r = 0.25 and 0.5 / 0.25 = 2 texels; a ratio of 0.3 is
// rounded down to 0.25 as well.
const char* const Vertex = VERTEX_KOPF VERTEX_RUMPF "}\n";

// The extra output is declared before main and set after the shared body, where vx and vy are
// still in scope. It holds the rotated x axis in xy and the rotated y axis in zw, which
// PixelNormalkarte relies on.
const char* const VertexNormalkarte =
    VERTEX_KOPF "$raus float4 fragRotMatrix;\n" VERTEX_RUMPF "  fragRotMatrix = float4( vx, vy);\n}\n";

// Premultiplies; a negative alpha keeps its weight for the colour but writes alpha 0, so the blend
// (one, inverse source alpha) adds the colour to the target.
const char* const Pixel =
    PIXEL_KOPF "$raus float4 ergFarbe;\n"
               "DEF_SAMPLER_2D( Textur);\n"
               "$main()\n"
               "{\n"
               "  float4 f = SAMPLE_2D( Textur, clamp( fragTex, fragTexGrenz.xy, fragTexGrenz.zw));\n"
               "  f *= fragFarbe;\n"
               "  f.rgb *= abs( f.a);\n"
               "  f.a = max( 0.0f, f.a);\n"
               "  ergFarbe = f;\n"
               "}\n";

// Normal maps store directions in 0..1; they are turned with the sprite so lighting follows rotation.
const char* const PixelNormalkarte =
    PIXEL_KOPF "$rein float4 fragRotMatrix;\n"
               "$raus float4 ergFarbe;\n"
               "DEF_SAMPLER_2D( Textur);\n"
               "$main()\n"
               "{\n"
               "  float4 t = SAMPLE_2D( Textur, clamp( fragTex, fragTexGrenz.xy, fragTexGrenz.zw));\n"
               "  t *= fragFarbe;\n"
               "  float x = t.x * 2.0f - 1.0f;\n"
               "  float y = t.y * 2.0f - 1.0f;\n"
               "  t.xy = x * fragRotMatrix.xy + y * fragRotMatrix.zw;\n"
               "  t.xy = t.xy * 0.5f + 0.5f;\n"
               "  t.rgb *= abs( t.a);\n"
               "  ergFarbe = t;\n"
               "}\n";

bool Uebersetze(Quarn_VertexShader* vertexShader, Quarn_PixelShader* pixelShader, bool normalkarte)
{
    // Both results are stored before they are combined. Writing the calls straight into the &&
    // would skip the pixel shader after a failed vertex shader, and its errors would go
    // unreported.
    const bool vertex = vertexShader->UebersetzeQuelltext(normalkarte ? VertexNormalkarte : Vertex);
    // The flag has to pick the same variant for both stages, as fragRotMatrix exists only in the
    // normal-map pair. With a white tint, a stored direction (1, 0.5) decodes to (1, 0); turned by
    // 90 degrees it becomes (0, 1) and is written as (0.5, 1) before the alpha weight. In the
    // plain shader, an opaque texel with a tint alpha of -0.5 adds half its colour and writes
    // alpha 0.
    const bool pixel = pixelShader->UebersetzeQuelltext(normalkarte ? PixelNormalkarte : Pixel);
    return vertex && pixel;
}

void FindeHandles(Quarn_Programm* programm, uint32_t& quellGroesse, uint32_t& zielGroesse, unsigned& textur)
{
    // The strings must match the declarations in VERTEX_RUMPF and the sampler in both pixel
    // shaders; renaming one there means renaming it here.
    quellGroesse = programm->FindeKonstante("gQuellGroesse");
    zielGroesse = programm->FindeKonstante("gZielGroesse");
    textur = programm->FindeSampler("Textur");
}
} // namespace GrafikShaderQuellen
