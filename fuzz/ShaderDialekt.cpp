// ShaderDialekt.cpp -- libFuzzer target: the shader dialect's translation and the declaration check.
// The HLSL compiler behind it is not fuzzed here: glslang's own parser crashes on some broken
// sources (glslangValidator does too), and that is not a fault this code can mend.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Shading/Quarn_ShaderDialekt.h"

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
    // The shader objects refuse incomplete declarations before the compiler sees them; the
    // check must hold for whatever the translation produced.
    for (const std::string& d : deklarationen)
        (void)IstVollstaendigeDeklaration(d);
    return 0;
}
