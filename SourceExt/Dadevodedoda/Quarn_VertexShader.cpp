// Quarn_VertexShader.cpp -- creation of the device vertex shader.
#include "Quarn_VertexShader.h"

#include "Quarn_Ausnahme.h"
#include "Quarn_Konsole.h"
#include "Quarn_ZeichenKontext.h"

// Manages one device vertex shader, releasing the held handle before each new creation and again
// at destruction if one is left. The state ends as AufGeraet after success.
Quarn_VertexShader::~Quarn_VertexShader()
{
    if (geraetShader)
        kontext.Geraet().Freigeben(geraetShader);
}

bool Quarn_VertexShader::InternErzeugeShader(const std::string& code, const std::vector<GeraetSamplerBindung>& sampler)
{
    if (geraetShader)
        kontext.Geraet().Freigeben(geraetShader);
    if (kontext.Geraet().ErzeugeVertexShader(code, sampler, geraetShader) != GeraetErgebnis::Ok)
    {
        // Cleared before the error is reported: the former shader is already gone, and a stale
        // value here would be released again by the next creation or the destructor.
        geraetShader = 0;
        gKonsole.Print("!Quarn_VertexShader::ErzeugeShader(...): Shader-Erzeugung gescheitert.");
        QUARN_INTERNER_FEHLER("VertexShader-Erzeugung gescheitert.", "Quarn_VertexShader::InternErzeugeShader");
        zustand = Neu;
        return false;
    }
    zustand = AufGeraet;
    return true;
}
