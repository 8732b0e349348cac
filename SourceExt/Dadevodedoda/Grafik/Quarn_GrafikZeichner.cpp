// Quarn_GrafikZeichner.cpp -- the instanced sprite drawer and its shared GPU objects.
#include "Grafik/Quarn_GrafikZeichner.h"

#include <algorithm>
#include <cmath>

#include "Grafik/GrafikShaderQuellen.h"
#include "Grafik/Quarn_AlphaZustand.h"
#include "Grafik/Quarn_GrafikInstanz.h"
#include "Grafik/Quarn_GrafikListe.h"
#include "Grafik/Quarn_IndexBuffer.h"
#include "Grafik/Quarn_Sampler.h"
#include "Grafik/Quarn_Textur.h"
#include "Grafik/Quarn_TexturAtlas.h"
#include "Grafik/Quarn_VertexBuffer.h"
#include "Grafik/Quarn_VertexEingabe.h"
#include "Grafik/Quarn_ZeichenKontext.h"
#include "Grafik/ZeichenKontextZugang.h"
#include "Shading/Quarn_PixelShader.h"
#include "Shading/Quarn_Programm.h"
#include "Shading/Quarn_VertexShader.h"

namespace
{
// Main thread only, like everything that draws.
Quarn_GrafikZeichner::Gemeinsam gGemeinsam;

// Corners as x, y pairs of a unit square. The triangles 0 1 2 and 1 3 2 share the edge between
// corners 1 and 2 and wind the same way.
constexpr float QuadEcken[8] = {0, 0, 1, 0, 0, 1, 1, 1};
constexpr uint16_t QuadIndizes[6] = {0, 1, 2, 1, 3, 2};

// Links against gGemeinsam.eingabe, so the shared vertex input must be complete before this runs.
void ErzeugeProgramm(Quarn_ZeichenKontext& k, Quarn_GrafikZeichner::Gemeinsam::Programmsatz& p, bool normalkarte)
{
    p.vertexShader = k.ErzeugeVertexShader();
    p.pixelShader = k.ErzeugePixelShader();
    GrafikShaderQuellen::Uebersetze(p.vertexShader, p.pixelShader, normalkarte);
    p.programm = k.ErzeugeProgramm(gGemeinsam.eingabe, p.vertexShader, p.pixelShader);
    GrafikShaderQuellen::FindeHandles(p.programm, p.quellGroesse, p.zielGroesse, p.textur);
}

void VernichteProgramm(Quarn_ZeichenKontext& k, Quarn_GrafikZeichner::Gemeinsam::Programmsatz& p)
{
    k.VernichteObjekt(p.programm);
    k.VernichteObjekt(p.vertexShader);
    k.VernichteObjekt(p.pixelShader);
}
} // namespace

// Takes a reference on the shared objects even without a context. With n = 0 or no context, the
// instance buffer is left to Vorbereiten.
Quarn_GrafikZeichner::Quarn_GrafikZeichner(unsigned n)
{
    ErzeugeGemeinsameObjekte();
    kontext = GetZeichenKontext();
    if (n > 0 && kontext)
        instanzBuffer =
            kontext->ErzeugeVertexBuffer(n * InstanzBytes,
                                         Quarn_BasisObjekt::FLAG_DYNAMISCH | Quarn_BasisObjekt::FLAG_FLUECHTIG, nullptr,
                                         0, 0);
}

Quarn_GrafikZeichner::~Quarn_GrafikZeichner()
{
    GibGemeinsameObjekteFrei();
    // The buffer is destroyed only through the context that made it, and only while that one is
    // still current.
    if (instanzBuffer && kontext && kontext == GetZeichenKontext())
        kontext->VernichteObjekt(instanzBuffer);
}

const Quarn_GrafikZeichner::Gemeinsam& Quarn_GrafikZeichner::GetGemeinsam() { return gGemeinsam; }

unsigned Quarn_GrafikZeichner::GetKapazitaet() const
{
    return instanzBuffer ? instanzBuffer->groesse / InstanzBytes : 0;
}

void Quarn_GrafikZeichner::ErzeugeGemeinsameObjekte()
{
    // The count rises even when no context exists. Later drawers then no longer see 1, and
    // Vorbereiten builds the objects instead.
    if (++gGemeinsam.referenzen == 1)
        if (Quarn_ZeichenKontext* k = GetZeichenKontext())
            Erzeuge(*k);
}

void Quarn_GrafikZeichner::Erzeuge(Quarn_ZeichenKontext& k)
{
    Gemeinsam& g = gGemeinsam;
    g.kontext = &k;
    g.eingabe = k.ErzeugeVertexEingabe();
    g.eingabe->AddKanal(0, VDT_FLOAT2, 0, false);
    // Stream 1 follows Quarn_GrafikInstanz: position at 0, size at 12, source rectangle at 20,
    // colour at 36, angle and pivot at 52. A change to the record's layout must be repeated here.
    g.eingabe->AddKanal(1, VDT_FLOAT3, 0, true);
    g.eingabe->AddKanal(1, VDT_FLOAT2, 12, true);
    g.eingabe->AddKanal(1, VDT_FLOAT4, 20, true);
    g.eingabe->AddKanal(1, VDT_FLOAT4, 36, true);
    g.eingabe->AddKanal(1, VDT_FLOAT2, 52, true);
    g.eingabe->Beenden();
    ErzeugeProgramm(k, g.normal, false);
    ErzeugeProgramm(k, g.normalkarte, true);
    g.quadVertices = k.ErzeugeVertexBuffer(sizeof(QuadEcken), 0, QuadEcken, sizeof(QuadEcken), 0);
    g.quadIndizes = k.ErzeugeIndexBuffer(QuadIndizes, sizeof(QuadIndizes), 0);
    Quarn_AlphaZustandBeschreibung mischung;
    // The result is source + destination x (1 - source alpha). Output with alpha 0 leaves the
    // destination whole and adds its colour, so additive sprites fit the same state.
    mischung.SetzeMischung(0, 4);
    g.alphaZustand = k.ErzeugeAlphaZustand(mischung);
    Quarn_SamplerBeschreibung sampler;
    sampler.filter = 64;
    sampler.adresse = 21;
    sampler.maxAnisotropie = 16;
    sampler.maxMipStufe = 0;
    g.sampler = k.ErzeugeSampler(sampler);
    // Only the filter changes; address mode, anisotropy limit and mip limit carry over from the
    // first sampler.
    sampler.filter = 0x15;
    g.isotropSampler = k.ErzeugeSampler(sampler);
}

void Quarn_GrafikZeichner::GibGemeinsameObjekteFrei()
{
    Gemeinsam& g = gGemeinsam;
    // The zero test keeps an unmatched release from wrapping the count; otherwise only the last
    // reference goes on to the clean-up.
    if (g.referenzen == 0 || --g.referenzen > 0)
        return;
    // Objects of a context that is gone went with it; only the living context's objects are destroyed.
    if (g.kontext && g.kontext == GetZeichenKontext())
    {
        Quarn_ZeichenKontext& k = *g.kontext;
        k.VernichteObjekt(g.eingabe);
        VernichteProgramm(k, g.normal);
        VernichteProgramm(k, g.normalkarte);
        k.VernichteObjekt(g.quadVertices);
        k.VernichteObjekt(g.quadIndizes);
        k.VernichteObjekt(g.alphaZustand);
        k.VernichteObjekt(g.sampler);
        k.VernichteObjekt(g.isotropSampler);
    }
    // Clears the pointers together with the context, so the next first drawer builds everything
    // anew.
    g = Gemeinsam{};
}

// Must run before ZeichneListe: it sizes the instance buffer, binds all state and sets zeichenbar
// only at the very end, so each early return leaves the list undrawn.
void Quarn_GrafikZeichner::Vorbereiten(Quarn_GrafikListe& liste)
{
    zeichenbar = false;
    Quarn_ZeichenKontext* k = GetZeichenKontext();
    if (!k)
        return;
    Gemeinsam& g = gGemeinsam;
    if (g.kontext != k)
    {
        // Drawers made before the context existed (or in an earlier one) find the shared objects here.
        g.kontext = nullptr;
        // Replaces the shared objects but not the reference count, because the existing drawers
        // still hold their references.
        Erzeuge(*k);
    }
    if (kontext != k)
    {
        // This buffer belonged to the earlier context, so the pointer is dropped and not destroyed
        // through the new one.
        instanzBuffer = nullptr;
        kontext = k;
    }
    const uint64_t bytes = uint64_t(liste.instanzen.size()) * InstanzBytes;
    // The buffer grows when the list needs more room and is otherwise reused, so a shorter list
    // keeps the larger buffer.
    if (!instanzBuffer || instanzBuffer->groesse < bytes)
    {
        k->VernichteObjekt(instanzBuffer);
        instanzBuffer = nullptr;
        if (bytes > 0)
            instanzBuffer =
                k->ErzeugeVertexBuffer(unsigned(bytes),
                                       Quarn_BasisObjekt::FLAG_DYNAMISCH | Quarn_BasisObjekt::FLAG_FLUECHTIG, nullptr,
                                       0, 0);
    }
    Quarn_TexturAtlas* atlas = liste.atlas;
    if (atlas->BrauchtNeueTextur())
        atlas->ErzeugeTextur();
    // An atlas with an empty image has no texture: there is nothing to draw from.
    if (!atlas->textur || !instanzBuffer)
        return;
    const Gemeinsam::Programmsatz& p = (atlas->flags & Quarn_GfxAtlas::FLAG_NORMALMAP) ? g.normalkarte : g.normal;
    k->SetProgramm(p.programm);
    // With the filtering of the first run.
    anisotrop = liste.instanzen.empty() || BrauchtAnisotropie(liste.instanzen.front(), k->anisotropNurGestreckt);
    k->SetTextur(p.textur, anisotrop ? g.sampler : g.isotropSampler, atlas->textur);
    // Remembered so that ZeichneListe can bind the same texture again with the other sampler.
    texturHandle = p.textur;
    textur = atlas->textur;
    // The size of one texel: a 512 x 256 atlas gives 1/512 and 1/256.
    k->SetProgrammKonstante(p.quellGroesse, 1.0f / float(atlas->textur->breite), 1.0f / float(atlas->textur->hoehe),
                            0.0f, 1.0f);
    // The viewport is read here, so a later change of its size needs another Vorbereiten.
    k->SetProgrammKonstante(p.zielGroesse, 1.0f / float(k->viewport.breite), 1.0f / float(k->viewport.hoehe), 0.0f,
                            1.0f);
    // The drawer's own blend state wins, then the shared one, then the context's default.
    Quarn_AlphaZustand* alpha = alphaZustand ? alphaZustand : g.alphaZustand;
    k->SetAlphaZustand(alpha ? alpha : k->standardAlphaZustand);
    k->SetTiefeZustand();
    k->SetVertexBuffer(0, g.quadVertices, 8);
    k->SetVertexBuffer(1, instanzBuffer, InstanzBytes);
    k->SetIndexBuffer(g.quadIndizes);
    zeichenbar = true;
}

bool Quarn_GrafikZeichner::BrauchtAnisotropie(const Quarn_GrafikInstanz& i, bool nurGestreckt)
{
    if (!nurGestreckt)
        return true;
    // Screen pixels per texture pixel along each axis of the sprite; an empty graphic gives no number and is
    // drawn as it comes.
    const float sx = std::fabs(i.breite) / i.quelleBreite, sy = std::fabs(i.hoehe) / i.quelleHoehe;
    // Drawing 100 x 100 source pixels at 50 x 100 gives scales 0.5 and 1, which needs anisotropy.
    // At 50 x 50 both are 0.5, and at 200 x 100 neither is below 1, so both do without.
    const float klein = std::min(sx, sy), gross = std::max(sx, sy);
    // Scales that differ in the last bits only (sizes times a zoom) count as equal.
    return klein < 1.0f && gross > klein * 1.001f;
}

void Quarn_GrafikZeichner::ZeichneListe(Quarn_GrafikListe& liste)
{
    // A context replaced since Vorbereiten would leave the buffer and bindings stale, so nothing
    // is drawn then.
    if (liste.instanzen.empty() || !zeichenbar || !instanzBuffer || kontext != GetZeichenKontext())
        return;
    const Gemeinsam& g = gGemeinsam;
    const bool nurGestreckt = kontext->anisotropNurGestreckt;
    // A list that outgrew the buffer after Vorbereiten is drawn in rounds: 250 sprites with room
    // for 100 go as 100, 100 and 50.
    const size_t proRunde = instanzBuffer->groesse / InstanzBytes;
    const Quarn_GrafikInstanz* naechste = liste.instanzen.data();
    size_t rest = liste.instanzen.size();
    while (rest > 0)
    {
        const size_t n = std::min(proRunde, rest);
        // Each round overwrites the buffer from its start, so its sprites must be drawn before the
        // next upload.
        instanzBuffer->SchreibeInhalt(naechste, unsigned(n * InstanzBytes), 0);
        // Each run of sprites with the same filtering from where it lies in the buffer.
        for (size_t erster = 0; erster < n;)
        {
            // Runs keep the list's order, on which blending depends. Filter needs of yes, yes, no,
            // yes become three draws of 2, 1 and 1 sprites, not two sorted ones.
            const bool lauf = BrauchtAnisotropie(naechste[erster], nurGestreckt);
            size_t bis = erster + 1;
            while (bis < n && BrauchtAnisotropie(naechste[bis], nurGestreckt) == lauf)
                ++bis;
            // anisotrop holds the sampler bound last, by Vorbereiten or an earlier run, so the
            // texture is bound again only when the filtering changes.
            if (lauf != anisotrop)
            {
                kontext->SetTextur(texturHandle, lauf ? g.sampler : g.isotropSampler, textur);
                anisotrop = lauf;
            }
            // The byte offset makes the run's first sprite instance 0 of the draw; the quad in
            // stream 0 stays bound.
            kontext->SetVertexBuffer(1, instanzBuffer, InstanzBytes, unsigned(erster * InstanzBytes));
            kontext->ZeichneIndexInstanzen(unsigned(bis - erster));
            erster = bis;
        }
        naechste += n;
        rest -= n;
    }
}
