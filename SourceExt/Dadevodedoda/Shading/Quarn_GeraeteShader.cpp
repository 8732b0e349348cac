// Quarn_GeraeteShader.cpp -- creation of the device shader from dialect source or device code.
#include "Shading/Quarn_GeraeteShader.h"

#include "Grafik/Quarn_ZeichenKontext.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Konsole/Quarn_Konsole.h"

// Turns dialect source into a shader on the device and owns its handle, where 0 means none.
// UebersetzeQuelltext compiles first, passes code and sampler slots to InternErzeugeShader and
// reads the constant names last, so a failed step leaves the later ones undone. The destructor
// gives the handle back to the device.
Quarn_GeraeteShader::~Quarn_GeraeteShader()
{
    if (geraetShader)
        kontext.Geraet().Freigeben(geraetShader);
}

bool Quarn_GeraeteShader::InternErzeugeShader(const std::string& code, const std::vector<GeraetSamplerBindung>& sampler)
{
    if (geraetShader)
        kontext.Geraet().Freigeben(geraetShader);
    const GeraetErgebnis e = pixelShader ? kontext.Geraet().ErzeugePixelShader(code, sampler, geraetShader)
                                         : kontext.Geraet().ErzeugeVertexShader(code, sampler, geraetShader);
    if (e != GeraetErgebnis::Ok)
    {
        const std::string art = pixelShader ? "PixelShader" : "VertexShader";
        // The old shader was already freed above; zero keeps the destructor from freeing a stale
        // handle.
        geraetShader = 0;
        gKonsole.Print("!Quarn_%s::ErzeugeShader(...): Shader-Erzeugung gescheitert.", art.c_str());
        QUARN_INTERNER_FEHLER(art + "-Erzeugung gescheitert.", "Quarn_" + art + "::InternErzeugeShader");
        zustand = Neu;
        return false;
    }
    zustand = AufGeraet;
    return true;
}

bool Quarn_GeraeteShader::UebersetzeQuelltext(const char* quelle, const Quarn_ShaderDefines& defines)
{
    if (!Uebersetze(quelle, defines, pixelShader))
        return false;
    // Vertex shader samplers sit behind the pixel shader's on the device.
    const unsigned erster = pixelShader ? 0 : kVertexSampler0;
    // Sampler number 2 of a pixel shader gets slot 2, that of a vertex shader kVertexSampler0 + 2.
    std::vector<GeraetSamplerBindung> slots;
    for (const auto& [name, n] : sampler)
        slots.push_back({name, erster + n});
    if (!InternErzeugeShader(code, slots))
        return false;
    LiesKonstantenTabelle();
    return true;
}
