// ShaderDialekt.cpp -- libFuzzer target: the shader dialect's translation, then the compile of its HLSL.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Quarn_ShaderDialekt.h"
#include "ShaderUebersetzer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    if (groesse > 4096)
        return 0;
    // The first byte chooses the kind; the rest is the source.
    const bool pixel = groesse > 0 && (daten[0] & 1);
    const std::string quelle(reinterpret_cast<const char*>(daten) + (groesse > 0), groesse - (groesse > 0));
    TSpeicher text;
    std::vector<std::string> deklarationen;
    UebersetzeShaderDialekt(text, quelle.c_str(), {{"EFFEKTSTUFE", "1"}}, pixel, &deklarationen);
    if (text.GetGroesse() == 0 || text.GetDaten()[text.GetGroesse() - 1] != 0)
        std::abort();
    // The shader objects refuse these before the compiler sees them.
    for (const std::string& d : deklarationen)
        if (!IstVollstaendigeDeklaration(d))
            return 0;
    const ShaderErgebnis e =
        ShaderUebersetzer::Uebersetze(reinterpret_cast<const char*>(text.GetDaten()), text.GetGroesse(), pixel, false);
    if (e.ok == e.code.empty())
        std::abort();
    return 0;
}
