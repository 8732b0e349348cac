// Quarn_HighLevelShaderBasis.cpp -- compile of a translated source, the debugging dumps and the name map.
#include "Shading/Quarn_HighLevelShaderBasis.h"

#include <atomic>
#include <cstdio>

#include "Kern/Quarn_Ausnahme.h"
#include "Konsole/Quarn_Konsole.h"
#include "Konsole/Quarn_KonsolenVariable.h"

namespace
{
// Numbers of the dump files, one counter per kind for the whole run.
std::atomic<int> gVertexDumps{0}, gPixelDumps{0};
} // namespace

Quarn_HighLevelShaderBasis::~Quarn_HighLevelShaderBasis()
{
    konstantenTabelle.Leere();
    konstanten.clear();
}

// Results move into the members on success alone. After a failure code, sampler, varyings and
// konstantenTabelle still hold what an earlier compile left there, while meldungen already belongs
// to the failed one.
bool Quarn_HighLevelShaderBasis::Uebersetze(const char* quelle, const Quarn_ShaderDefines& defines, bool pixelShader)
{
    const char* klasse = pixelShader ? "Quarn_PixelShader" : "Quarn_VertexShader";
    TSpeicher text;
    std::vector<std::string> deklarationen;
    UebersetzeShaderDialekt(text, quelle, defines, pixelShader, &deklarationen);

    auto kompiliere = [&](const TSpeicher& hlsl, bool debug) {
        ShaderErgebnis e;
        // glslang crashes on an entry point parameter without a name instead of reporting it.
        for (const std::string& d : deklarationen)
            if (!IstVollstaendigeDeklaration(d))
                e.meldungen += "Deklaration \"" + d + "\" nennt keinen Typ und Namen.\n";
        if (e.meldungen.empty())
            e = ShaderUebersetzerDienst().Uebersetze(reinterpret_cast<const char*>(hlsl.GetDaten()), hlsl.GetGroesse(),
                                                     pixelShader, debug);
        return e;
    };
    ShaderErgebnis e;
    if (!debugShader.boolWert)
        e = kompiliere(text, false);
    else
    {
        // Counting and reading are one atomic step, so compiles running at once get different
        // files. The first pixel shader dump is ps000.txt.
        const int nummer = (pixelShader ? gPixelDumps : gVertexDumps).fetch_add(1);
        char name[32];
        std::snprintf(name, sizeof name, pixelShader ? "ps%03d.txt" : "vs%03d.txt", nummer);
        // The compiler reads the file it was given, so what is dumped is exactly what was compiled.
        TSpeicher datei;
        if (text.SpeichereDatei(name, 1) && datei.LadeDatei(name, 1))
            e = kompiliere(datei, true);
        else
            e.meldungen = std::string(name) + ": Datei nicht schreib- oder lesbar.";
    }
    // Stored before the result is checked, so the caller can read the messages of a failed compile
    // too.
    meldungen = e.meldungen;
    if (!e.ok)
    {
        gKonsole.Print("!%s::UebersetzeQuelltext(...): Übersetzung gescheitert. DirectX meinte:", klasse);
        gKonsole.Print("?%s", e.meldungen.empty() ? "(null)" : e.meldungen.c_str());
        if (pixelShader)
            QUARN_INTERNER_FEHLER("PixelShader-Übersetzung gescheitert.", "Quarn_PixelShader::UebersetzeAusString");
        else
            QUARN_INTERNER_FEHLER("VertexShader-Übersetzung gescheitert.", "Quarn_VertexShader::UebersetzeAusString");
        return false;
    }
    if (!e.meldungen.empty())
    {
        gKonsole.PrintDebug("?%s::UebersetzeQuelltext(...): Bemerkungen von DirectX zum Shader:", klasse);
        gKonsole.PrintDebug("?%s", e.meldungen.c_str());
    }
    code = std::move(e.code);
    sampler = std::move(e.sampler);
    varyings = std::move(e.varyings);
    konstantenTabelle = std::move(e.tabelle);
    return true;
}

// Starts from an empty map, because emplace would otherwise keep the registers of an earlier
// shader for names that occur again. kKein as the parent asks for the top-level constants;
// LiesKonstante descends from there.
void Quarn_HighLevelShaderBasis::LiesKonstantenTabelle()
{
    konstanten.clear();
    for (unsigned i = 0; i < konstantenTabelle.GetAnzahl(); ++i)
        LiesKonstante(konstantenTabelle.GetKonstante(ShaderKonstantenTabelle::kKein, i), "", 0);
}

// Recurses through arrays and structs, building names such as "a[1].b". The name without an index
// is entered as well and points to the first element. When a name comes up twice, the first entry
// stays.
void Quarn_HighLevelShaderBasis::LiesKonstante(ShaderKonstantenTabelle::Handle handle, const std::string& praefix,
                                               int basis)
{
    ShaderKonstantenBeschreibung beschreibungen[10];
    unsigned anzahl = 10;
    if (!konstantenTabelle.GetBeschreibung(handle, beschreibungen, anzahl))
        return;
    // The second bound keeps the loop inside the array even if anzahl comes back larger than 10.
    for (unsigned d = 0; d < anzahl && d < 10; ++d)
    {
        const ShaderKonstantenBeschreibung& b = beschreibungen[d];
        const std::string name = praefix + b.name;
        const int reg = basis + int(b.registerIndex);
        konstanten.emplace(name, reg);
        if (b.elemente != 1)
        {
            // Registers per element: 12 registers for 3 elements give 4, so an array at register 8
            // has its elements at 8, 12 and 16. With no elements the division is avoided and the
            // loop below does not run.
            const int r = b.elemente ? int(b.registerAnzahl / b.elemente) : 0;
            for (unsigned j = 0; j < b.elemente; ++j)
            {
                const std::string element = name + "[" + std::to_string(j) + "]";
                konstanten.emplace(element, reg + r * int(j));
                // The same member handles serve every element, so the shift goes into basis. With
                // 3 registers per element, a member b described at register 9 is entered as 9 for
                // a[0].b and as 12 for a[1].b.
                for (unsigned m = 0; m < b.glieder; ++m)
                    LiesKonstante(konstantenTabelle.GetKonstante(handle, m), element + ".", basis + r * int(j));
            }
        }
        else
            for (unsigned m = 0; m < b.glieder; ++m)
                LiesKonstante(konstantenTabelle.GetKonstante(handle, m), name + ".", basis);
    }
}
