// WurmRenderer.cpp -- worm segments queued per pass and drawn as instanced quads in chunks of 500.
#include "Zeichnen/WurmRenderer.h"

#include <algorithm>
#include <string>

#include "Grafik/Quarn_AlphaZustand.h"
#include "Grafik/Quarn_GrafikZeichner.h"
#include "Grafik/Quarn_IndexBuffer.h"
#include "Grafik/Quarn_Textur.h"
#include "Grafik/Quarn_TexturAtlas.h"
#include "Grafik/Quarn_VertexBuffer.h"
#include "Grafik/Quarn_VertexEingabe.h"
#include "Grafik/Quarn_ZeichenKontext.h"
#include "Grafik/ZeichenKontextZugang.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Kern/Quarn_System.h"
#include "Shading/Quarn_PixelShader.h"
#include "Shading/Quarn_Programm.h"
#include "Shading/Quarn_VertexShader.h"
#include "Speicher/TSpeicher.h"
#include "Zeichnen/ZeichenDurchgang.h"

namespace Logik
{
namespace
{
constexpr float QuadEcken[8] = {0, 0, 1, 0, 0, 1, 1, 1};
// Two triangles that share the diagonal from corner 1 to corner 2 and turn the same way.
constexpr uint16_t QuadIndizes[6] = {0, 1, 2, 1, 3, 2};
constexpr unsigned InstanzBytes = sizeof(WurmInstanz);
constexpr int BinaerModus = 0;

// The file's text, zero-terminated by the buffer's own tail of zero bytes.
void LadeShaderText(TSpeicher& text, const char* datei)
{
    if (!text.LadeDatei(gSystem.anwendungsOrdner / datei, BinaerModus))
        QUARN_WIRF(std::string("Shadercode \"") + datei + "\" not readable.", "Logik::WurmRenderer::WurmRenderer");
}

// The pointer belongs to the buffer and is valid only while that lives unchanged.
const char* Text(const TSpeicher& s) { return reinterpret_cast<const char*>(s.GetDaten()); }
}

WurmRenderer::WurmRenderer()
{
    Quarn_ZeichenKontext* k = GetZeichenKontext();
    // kontext stays null here, and that is what makes Zeichne and Vernichte leave the graphics
    // alone later.
    if (!k)
        return;
    // All three files are read before anything is created, so a missing one leaves nothing behind.
    TSpeicher vsText, farbText, normalText;
    LadeShaderText(vsText, VertexShaderDatei);
    LadeShaderText(farbText, FarbShaderDatei);
    LadeShaderText(normalText, NormalShaderDatei);

    // Set only after the files are read. If reading throws, the destructor does not run, so
    // nothing created before that point would be released.
    kontext = k;
    quadVertices = k->ErzeugeVertexBuffer(sizeof(QuadEcken), 0, QuadEcken, sizeof(QuadEcken), 0);
    quadIndizes = k->ErzeugeIndexBuffer(QuadIndizes, sizeof(QuadIndizes), 0);
    // Room for 500 records of 112 bytes, 56000 bytes in all, without contents until Zeichne writes
    // each chunk.
    instanzBuffer =
        k->ErzeugeVertexBuffer(Kapazitaet * InstanzBytes,
                               Quarn_BasisObjekt::FLAG_DYNAMISCH | Quarn_BasisObjekt::FLAG_FLUECHTIG, nullptr, 0, 0);
    eingabe = k->ErzeugeVertexEingabe();
    // Stream 0 gives the unit corner per vertex. Stream 1 advances per instance and covers
    // WurmInstanz in seven float4: corners at 0 and 16, grafik at 32, colours at 48 to 96. A
    // change to that struct has to be repeated here and in the shaders.
    eingabe->AddKanal(0, VDT_FLOAT2, 0, false);
    for (unsigned i = 0; i < 7; ++i)
        eingabe->AddKanal(1, VDT_FLOAT4, 16 * i, true);
    eingabe->Beenden();

    // A shader that does not compile is logged by the shader layer; its program then draws nothing.
    vertexShader = k->ErzeugeVertexShader();
    // Both programs share this vertex shader and the input layout; they differ in the pixel shader
    // alone.
    vertexShader->UebersetzeQuelltext(Text(vsText), {});
    for (auto [satz, text] : {std::pair{&farbe, &farbText}, std::pair{&normale, &normalText}})
    {
        satz->pixelShader = k->ErzeugePixelShader();
        satz->pixelShader->UebersetzeQuelltext(Text(*text), {});
        satz->programm = k->ErzeugeProgramm(eingabe, vertexShader, satz->pixelShader);
        satz->quellGroesse = satz->programm->FindeKonstante("gQuellGroesse");
        satz->zielGroesse = satz->programm->FindeKonstante("gZielGroesse");
        satz->textur = satz->programm->FindeSampler("Textur");
    }
}

WurmRenderer::~WurmRenderer() { Vernichte(); }

// Resets every handle at the end, so a second call finds no context and releases nothing.
void WurmRenderer::Vernichte()
{
    // Objects of a context that is gone went with it.
    if (kontext && kontext == GetZeichenKontext())
    {
        // The programs go first, then the shaders and the layout they were built from.
        for (Programmsatz* satz : {&farbe, &normale})
        {
            kontext->VernichteObjekt(satz->programm);
            kontext->VernichteObjekt(satz->pixelShader);
        }
        kontext->VernichteObjekt(vertexShader);
        kontext->VernichteObjekt(eingabe);
        kontext->VernichteObjekt(instanzBuffer);
        kontext->VernichteObjekt(quadIndizes);
        kontext->VernichteObjekt(quadVertices);
    }
    farbe = normale = Programmsatz{};
    vertexShader = nullptr;
    eingabe = nullptr;
    instanzBuffer = quadVertices = nullptr;
    quadIndizes = nullptr;
    kontext = nullptr;
}

void WurmRenderer::AddSegment(const ZeichenDurchgang& durchgang, Quarn_TexturAtlas* neuerAtlas, const float grafik[4],
                              const WurmSegment& segment)
{
    // One atlas is kept for the whole queue, so a change of atlas between two segments also
    // affects those already waiting.
    atlas = neuerAtlas;
    // The reference holds only until the next segment is queued, as the vector may move its
    // contents.
    WurmInstanz& i = warteschlange.emplace_back();
    for (int e = 0; e < 4; ++e)
    {
        const WurmSegment::Ecke& ecke = segment.ecken[e];
        i.ecken[e][0] = durchgang.BildschirmX(ecke.position.x);
        i.ecken[e][1] = durchgang.BildschirmY(ecke.position.y);
        float* f = i.farben[e];
        switch (durchgang.art)
        {
        // The height goes into red alone; green and blue stay at 1.
        case ZeichenDurchgang::RELIEF: f[0] = ecke.relief, f[1] = 1.0f, f[2] = 1.0f; break;
        case ZeichenDurchgang::NORMALE: f[0] = 1.0f, f[1] = 1.0f, f[2] = 1.0f; break;
        default: f[0] = ecke.farbe.r, f[1] = ecke.farbe.g, f[2] = ecke.farbe.b; break;
        }
        // Alpha comes from the corner's colour in every kind of pass, so a fading segment also
        // fades in relief and normals.
        f[3] = ecke.farbe.a;
    }
    std::copy(grafik, grafik + 4, i.grafik);
}

void WurmRenderer::Zeichne()
{
    if (warteschlange.empty())
        return;
    Quarn_TexturAtlas* quelle = atlas;
    Quarn_ZeichenKontext* k = GetZeichenKontext();
    // Buffers and programs belong to the context they were made in; under another one the queue is
    // dropped undrawn.
    if (quelle && k && k == kontext)
    {
        const Programmsatz& p = (quelle->flags & Quarn_GfxAtlas::FLAG_NORMALMAP) ? normale : farbe;
        // This has to precede the test of quelle->textur below, since the texture may come into
        // being only here.
        if (quelle->BrauchtNeueTextur())
            quelle->ErzeugeTextur();
        // An atlas without pixels has no texture, and a shader that failed to compile has no device shader:
        // either way there is nothing that could be drawn.
        if (quelle->textur && vertexShader->geraetShader && p.pixelShader->geraetShader)
        {
            const Quarn_GrafikZeichner::Gemeinsam& g = Quarn_GrafikZeichner::GetGemeinsam();
            // The shared sampler and blend state are used only if they belong to this context;
            // otherwise the sampler is null and the blend the context's standard one.
            const bool gemeinsamHier = g.kontext == k;
            k->SetProgramm(p.programm);
            k->SetTextur(p.textur, gemeinsamHier ? g.sampler : nullptr, quelle->textur);
            // Reciprocals turn the atlas pixels in grafik into fractions by multiplication: pixel
            // 256 of a texture 1024 wide becomes 0.25.
            k->SetProgrammKonstante(p.quellGroesse, 1.0f / float(quelle->textur->breite),
                                    1.0f / float(quelle->textur->hoehe), 0.0f, 1.0f);
            // The negative height turns y round, as target pixels count downwards. The viewport is
            // read now, not when the segments were queued, so it should still be the one the pass
            // was made with.
            k->SetProgrammKonstante(p.zielGroesse, 1.0f / float(k->viewport.breite), -1.0f / float(k->viewport.hoehe),
                                    0.0f, 1.0f);
            k->SetTiefeZustand();
            k->SetAlphaZustand(gemeinsamHier && g.alphaZustand ? g.alphaZustand : k->standardAlphaZustand);
            k->SetVertexBuffer(0, quadVertices, 8);
            k->SetVertexBuffer(1, instanzBuffer, InstanzBytes);
            k->SetIndexBuffer(quadIndizes);
            const WurmInstanz* naechste = warteschlange.data();
            size_t rest = warteschlange.size();
            while (rest > 0)
            {
                // 1200 segments go out as 500, 500 and 200. Each chunk overwrites the buffer from
                // the start and is drawn before the next is written.
                const size_t n = std::min(size_t(Kapazitaet), rest);
                instanzBuffer->SchreibeInhalt(naechste, unsigned(n * InstanzBytes), 0);
                k->ZeichneIndexInstanzen(unsigned(n));
                naechste += n;
                rest -= n;
            }
        }
    }
    // Emptied even when nothing could be drawn, so that no segment slips into the next pass with
    // the wrong coordinates and colours.
    warteschlange.clear();
    atlas = nullptr;
}
}
