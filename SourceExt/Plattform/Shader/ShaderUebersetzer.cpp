// ShaderUebersetzer.cpp -- HLSL to SPIR-V with glslang's Direct3D 9 compatible front end.
#include "ShaderUebersetzer.h"

#include <glslang/Public/ResourceLimits.h>
#include <glslang/Public/ShaderLang.h>
#include <glslang/SPIRV/GlslangToSpv.h>

#include <cctype>
#include <future>
#include <mutex>

#include "ShaderGlsl.h"

namespace
{
// Turns HLSL into SPIR-V with glslang, hands that to ShaderGlsl for the GLSL text, and later fits
// a pixel shader's inputs to the vertex shader it is paired with. Uebersetze and the warm-up
// thread share UebersetzeJetzt; a future records the warm-up, and the next translation waits for
// it. PasseEingaengeAn edits finished text and relies on VaryingName and on the types recorded as
// varyings.
void StarteGlslang()
{
    static std::once_flag einmal;
    std::call_once(einmal, [] { glslang::InitializeProcess(); });
}

// The warm-up's end; waited for at the first translation and, at the latest, when the process ends.
std::future<void>& Vorwaermen()
{
    static std::future<void> laeuft;
    return laeuft;
}

void Haenge(std::string& ziel, const char* text)
{
    if (!text || !*text)
        return;
    if (!ziel.empty() && ziel.back() != '\n')
        ziel += '\n';
    ziel += text;
}

bool IstNamenZeichen(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

ShaderErgebnis UebersetzeJetzt(const char* text, size_t laenge, bool pixelShader, bool debug)
{
    ShaderErgebnis ergebnis;
    StarteGlslang();
    // The text may carry its terminating zero; the compiler reads only what comes before it.
    while (laenge > 0 && text[laenge - 1] == '\0')
        --laenge;
    const EShLanguage stufe = pixelShader ? EShLangFragment : EShLangVertex;
    glslang::TShader shader(stufe);
    const int textLaenge = int(laenge);
    // glslang keeps these two pointers and reads through them in parse, so text and textLaenge
    // must live until then.
    shader.setStringsWithLengths(&text, &textLaenge, 1);
    shader.setEntryPoint("main");
    shader.setSourceEntryPoint("main");
    shader.setEnvInput(glslang::EShSourceHlsl, stufe, glslang::EShClientVulkan, 100);
    shader.setEnvClient(glslang::EShClientVulkan, glslang::EShTargetVulkan_1_0);
    shader.setEnvTarget(glslang::EShTargetSpv, glslang::EShTargetSpv_1_0);
    // Keeps the semantics ("POSITION0", "TEXCOORD3") on the inputs and outputs.
    shader.setEnvTargetHlslFunctionality1();
    // SPIR-V wants a location on inputs and outputs, which HLSL text need not give. mapIO fills
    // them in, and ShaderGlsl replaces those it matches by semantic.
    shader.setAutoMapLocations(true);
    shader.setAutoMapBindings(true);
    // The constant block must not take a sampler number.
    shader.setShiftBinding(glslang::EResUbo, 64);
    const EShMessages art = EShMessages(EShMsgReadHlsl | EShMsgSpvRules | EShMsgVulkanRules | EShMsgHlslDX9Compatible);
    const bool geparst = shader.parse(GetDefaultResources(), 100, false, art);
    // Taken before the result is checked, so warnings of a successful parse reach the caller as
    // well.
    Haenge(ergebnis.meldungen, shader.getInfoLog());
    if (!geparst)
        return ergebnis;

    // Declared after shader and thus destroyed before it, as glslang requires of a program and its
    // shaders.
    glslang::TProgram programm;
    programm.addShader(&shader);
    if (!programm.link(art) || !programm.mapIO())
    {
        Haenge(ergebnis.meldungen, programm.getInfoLog());
        return ergebnis;
    }
    std::vector<unsigned> spirv;
    spv::SpvBuildLogger logger;
    glslang::SpvOptions optionen;
    // The legaliser runs only with the optimiser; HLSL needs it, so a debug build keeps it too.
    optionen.disableOptimizer = false;
    optionen.generateDebugInfo = debug;
    glslang::GlslangToSpv(*programm.getIntermediate(stufe), spirv, &logger, &optionen);
    Haenge(ergebnis.meldungen, logger.getAllMessages().c_str());
    if (spirv.empty())
        return ergebnis;
    ShaderGlsl::Erzeuge(spirv, pixelShader, ergebnis);
    return ergebnis;
}
} // namespace

void ShaderUebersetzer::WaermeVor()
{
    // A warm-up that nobody has waited for yet is not started twice.
    if (Vorwaermen().valid())
        return;
    Vorwaermen() = std::async(std::launch::async, [] {
        static const char vertex[] = "float4 main(float4 p : POSITION0) : POSITION { return p; }";
        static const char pixel[] = "float4 main(float4 f : COLOR0) : COLOR0 { return f; }";
        UebersetzeJetzt(vertex, sizeof vertex - 1, false, false);
        UebersetzeJetzt(pixel, sizeof pixel - 1, true, false);
    });
}

ShaderErgebnis ShaderUebersetzer::Uebersetze(const char* text, size_t laenge, bool pixelShader, bool debug)
{
    // get() empties the future, so later translations skip the wait. It also rethrows whatever the
    // warm-up threw.
    if (std::future<void>& laeuft = Vorwaermen(); laeuft.valid())
        laeuft.get();
    return UebersetzeJetzt(text, laenge, pixelShader, debug);
}

std::string ShaderUebersetzer::VaryingName(const std::string& semantik) { return "xv_" + semantik; }

std::string ShaderUebersetzer::PasseEingaengeAn(const std::string& code, const std::vector<ShaderVarying>& eingaenge,
                                                const std::vector<ShaderVarying>& ausgaenge, bool& geaendert)
{
    // Indexed by the pixel shader's component count; the check below lets only 1 to 3 through.
    static const char* const kAuswahl[] = {"", ".x", ".xy", ".xyz"};
    geaendert = false;
    std::string neu = code;
    for (const ShaderVarying& ein : eingaenge)
    {
        if (ein.komponenten == 0 || ein.komponenten >= 4)
            continue;
        const ShaderVarying* aus = nullptr;
        for (const ShaderVarying& a : ausgaenge)
            if (a.semantik == ein.semantik)
                aus = &a;
        if (!aus || aus->komponenten <= ein.komponenten)
            continue;
        const std::string name = VaryingName(ein.semantik);
        // Has to match the generated declaration character for character. When it is absent, the
        // input is left alone.
        const std::string deklaration = "in " + ein.glslTyp + " " + name + ";";
        const size_t stelle = neu.find(deklaration);
        if (stelle == std::string::npos)
            continue;
        const std::string ersatz = "in " + aus->glslTyp + " " + name + ";";
        neu.replace(stelle, deklaration.size(), ersatz);
        // Every later use reads the declared components of the wider value.
        const std::string lesen = name + kAuswahl[ein.komponenten];
        // With a vec4 output, "in vec2 xv_TEXCOORD0;" becomes "in vec4 xv_TEXCOORD0;" and each use
        // becomes xv_TEXCOORD0.xy. The search starts behind the new declaration, which must not
        // get the selection.
        for (size_t p = neu.find(name, stelle + ersatz.size()); p != std::string::npos; p = neu.find(name, p))
        {
            const size_t ende = p + name.size();
            // Only whole names count: xv_TEXCOORD1 is also found inside xv_TEXCOORD12, which is
            // another input.
            if ((p > 0 && IstNamenZeichen(neu[p - 1])) || (ende < neu.size() && IstNamenZeichen(neu[ende])))
            {
                p = ende;
                continue;
            }
            neu.replace(p, name.size(), lesen);
            // The replacement contains the name itself, so the search must go on behind it or it
            // would never end.
            p += lesen.size();
        }
        geaendert = true;
    }
    return neu;
}
