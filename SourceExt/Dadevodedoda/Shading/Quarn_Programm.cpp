// Quarn_Programm.cpp -- a program copies what the draw calls need of its input and shaders.
#include "Shading/Quarn_Programm.h"

#include "Grafik/Quarn_VertexEingabe.h"
#include "Grafik/Quarn_ZeichenKontext.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Shading/Quarn_PixelShader.h"
#include "Shading/Quarn_VertexShader.h"

// Binds an input and two shaders by copying their stream layout and device handles, and finds
// names in both shaders at once. The input and either shader may be null. PasseAn comes after the
// copying because it may replace the copied pixel shader handle with one made for this pair. The
// lookups read the shaders' own tables, so the shaders must outlive the program, which does not
// own them.
Quarn_Programm::Quarn_Programm(Quarn_ZeichenKontext& k, Quarn_VertexEingabe* e, Quarn_VertexShader* vs,
                               Quarn_PixelShader* ps)
    : Quarn_BasisObjekt(k, 0), eingabe(e), vertexShader(vs), pixelShader(ps)
{
    if (e)
    {
        streamAnzahl = e->streamAnzahl;
        instanzStreams = e->instanzStreams;
        for (unsigned i = 0; i < 4; ++i)
            strides[i] = e->strides[i];
        geraetDeklaration = e->geraetDeklaration;
    }
    geraetVertexShader = vs ? vs->geraetShader : 0;
    geraetPixelShader = ps ? ps->geraetShader : 0;
    PasseAn();
    zustand = AufGeraet;
}

Quarn_Programm::~Quarn_Programm()
{
    // The pixel shader's own handle is not released here, only the adapted one.
    if (angepassterPixelShader)
        kontext.Geraet().Freigeben(angepassterPixelShader);
}

void Quarn_Programm::PasseAn()
{
    if (!vertexShader || !pixelShader || !geraetPixelShader || pixelShader->code.empty())
        return;
    bool geaendert = false;
    const std::string code = ShaderUebersetzerDienst().PasseEingaengeAn(pixelShader->code, pixelShader->varyings,
                                                                        vertexShader->varyings, geaendert);
    if (!geaendert)
        return;
    // The new device shader needs the same sampler bindings, rebuilt from the name table.
    std::vector<GeraetSamplerBindung> slots;
    for (const auto& [name, n] : pixelShader->sampler)
        slots.push_back({name, n});
    if (kontext.Geraet().ErzeugePixelShader(code, slots, angepassterPixelShader) != GeraetErgebnis::Ok)
    {
        // With the handle at 0 the destructor releases nothing, and geraetPixelShader keeps the
        // original shader.
        angepassterPixelShader = 0;
        QUARN_INTERNER_FEHLER("PixelShader-Erzeugung gescheitert.", "Quarn_Programm::PasseAn");
        return;
    }
    geraetPixelShader = angepassterPixelShader;
}

uint32_t Quarn_Programm::FindeKonstante(const char* name) const
{
    // A constant at register 5 of the vertex shader alone gives 0xFFF005.
    uint32_t v = 4095, p = 4095;
    if (vertexShader)
        if (auto it = vertexShader->konstanten.find(name); it != vertexShader->konstanten.end())
            v = uint32_t(it->second) & 0xFFF;
    if (pixelShader)
        if (auto it = pixelShader->konstanten.find(name); it != pixelShader->konstanten.end())
            p = uint32_t(it->second) & 0xFFF;
    return v | (p << 12);
}

uint32_t Quarn_Programm::FindeSampler(const char* name) const
{
    // Sampler 3 of the pixel shader alone gives 0xFF03.
    uint32_t v = 0xFF00, p = 255;
    if (vertexShader)
        if (auto it = vertexShader->konstanten.find(name); it != vertexShader->konstanten.end())
            v = (uint32_t(it->second) & 0xFF) << 8;
    if (pixelShader)
        if (auto it = pixelShader->konstanten.find(name); it != pixelShader->konstanten.end())
            p = uint32_t(it->second) & 0xFF;
    return v | p;
}
