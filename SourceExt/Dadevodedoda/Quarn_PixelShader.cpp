// Quarn_PixelShader.cpp -- creation of the device pixel shader.
#include "Quarn_PixelShader.h"

#include "Quarn_Ausnahme.h"
#include "Quarn_Konsole.h"
#include "Quarn_ZeichenKontext.h"

// Manages one device pixel shader: creating a new one releases its predecessor first, and the
// destructor gives back whatever is left. A handle of 0 means there is nothing to release.
Quarn_PixelShader::~Quarn_PixelShader()
{
    if (geraetShader)
        kontext.Geraet().Freigeben(geraetShader);
}

bool Quarn_PixelShader::InternErzeugeShader(const std::string& code, const std::vector<GeraetSamplerBindung>& sampler)
{
    if (geraetShader)
        kontext.Geraet().Freigeben(geraetShader);
    if (kontext.Geraet().ErzeugePixelShader(code, sampler, geraetShader) != GeraetErgebnis::Ok)
    {
        // The old handle was already released above, so it must not stay here, or the destructor
        // would release it a second time.
        geraetShader = 0;
        gKonsole.Print("!Quarn_PixelShader::ErzeugeShader(...): Shader-Erzeugung gescheitert.");
        QUARN_INTERNER_FEHLER("PixelShader-Erzeugung gescheitert.", "Quarn_PixelShader::InternErzeugeShader");
        zustand = Neu;
        return false;
    }
    zustand = AufGeraet;
    return true;
}
