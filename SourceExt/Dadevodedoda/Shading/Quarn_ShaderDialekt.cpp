// Quarn_ShaderDialekt.cpp -- translation of the shader dialect: preprocessing, declarations, the entry signature.
#include "Shading/Quarn_ShaderDialekt.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "Kern/Quarn_System.h"
#include "Konsole/Quarn_Konsole.h"
#include "Shading/Quarn_Praeprozessor.h"

// GL samples pixel centres at +0.5, so sources must not apply Direct3D 9's half-pixel shift here: the first
// line names this back end.
const char* const kShaderPrelude =
    "#define GRAFIK_OPENGL 1\n"
    "#define DEF_SAMPLER_2D( name) sampler2D name\n"
    "#define DEF_SAMPLER_CUBE( name) samplerCUBE name\n"
    "#define SAMPLE_2D( name, tex) tex2D( name, tex)\n"
    "#define SAMPLE_2D_LOD( name, tex, lod) tex2Dlod( name, float4( tex.xy, 0.0f, lod))\n"
    "#define SAMPLE_CUBE( name, tex) texCUBE( name, tex)\n"
    "#define SAMPLE_CUBE_LOD( name, tex, lod) texCUBElod( name, float4( tex.xyz, lod))\n"
    "#define TEXKOORD( tex) tex\n"
    "float2 TEXKOORD_RT( float2 tex) { return float2( tex.x, 1.0f - tex.y); }\n"
    "float2 TEXKOORD_RTD( float2 texdiff) { return float2( texdiff.x, -texdiff.y); }\n"
    "#define CONST static const\n"
    "#define CONST_ARRAY_START( typ, name) static const typ name[] = {\n"
    "#define CONST_ARRAY_ENDE }\n"
    "float3x3 MachFloat3x3( float a1, float a2, float a3, float b1, float b2, float b3, float c1, float c2, float c3) "
    "{\n"
    "  return float3x3( a1, a2, a3, b1, b2, b3, c1, c2, c3);\n"
    "}\n"
    "float4x4 MachFloat4x4( float a1, float a2, float a3, float a4, float b1, float b2, float b3, float b4, float c1, "
    "float c2, float c3, float c4, float d1, float d2, float d3, float d4) {\n"
    "  return float4x4( a1, a2, a3, a4, b1, b2, b3, b4, c1, c2, c3, c4, d1, d2, d3, d4);\n"
    "}\n"
    "float2 MachV2(float x) { return float2( x, x); }\n"
    "float3 MachV3(float x) { return float3( x, x, x); }\n"
    "float4 MachV4(float x) { return float4( x, x, x, x); }\n"
    "#line 1\n";

namespace
{
// One preprocessor run: the three pieces it reads one after the other (the prelude and the defines with their
// zero bytes, the source without), and the text it writes.
struct Lauf
{
    // laenge counts the bytes to hand out, including the zero byte where the piece has one.
    struct Stueck
    {
        const char* text;
        size_t laenge;
    } stuecke[3];
    unsigned aktuell = 0;
    size_t position = 0;
    TSpeicher ausgabe;
};

// Hands out blocks, not lines, and a block never spans two pieces. With groesse 4, the four bytes
// "abc" and zero give "abc" first and then an empty string, which the preprocessor does not take
// for the end.
char* Lies(char* puffer, int groesse, void* daten)
{
    Lauf& l = *static_cast<Lauf*>(daten);
    // A loop rather than a single test, because a piece can be empty, as the source is when it is
    // null.
    while (l.aktuell < 3 && l.position >= l.stuecke[l.aktuell].laenge)
    {
        ++l.aktuell;
        l.position = 0;
    }
    if (l.aktuell >= 3 || groesse < 1)
        return nullptr;
    const Lauf::Stueck& s = l.stuecke[l.aktuell];
    const size_t n = std::min(size_t(groesse - 1), s.laenge - l.position);
    std::memcpy(puffer, s.text + l.position, n);
    puffer[n] = '\0';
    l.position += n;
    return puffer;
}

void Ausgabe(int zeichen, void* daten) { static_cast<Lauf*>(daten)->ausgabe.SchreibeByte(uint8_t(zeichen)); }

void Meldung(void*, const char* format, va_list argumente) { gKonsole.PrintV(format, argumente); }

// "#include" names are taken below the application folder.
FILE* OeffneInclude(const char* name, const char* modus)
{
    const std::filesystem::path pfad = gSystem.anwendungsOrdner / name;
    return std::fopen(pfad.c_str(), modus);
}

// Registers a declaration takes, by the first matching text anywhere in it.
int RegisterAnzahl(std::string_view deklaration)
{
    // "float4 w[3]" takes 3 registers, "float4x3 m" 4, and "float2 uv", which matches no rule, 1.
    static constexpr struct
    {
        const char* text;
        int register_;
    } kRegeln[] = {{"float3x3", 3}, {"float3x4", 3}, {"float4x3", 4}, {"float4x4", 4},
                   {"[2]", 2},      {"[3]", 3},      {"[4]", 4}};
    for (const auto& r : kRegeln)
        if (deklaration.find(r.text) != std::string_view::npos)
            return r.register_;
    return 1;
}

void SchreibeText(TSpeicher& ziel, std::string_view text) { ziel.SchreibeDaten(text.data(), uint32_t(text.size())); }

void SchreibeSignatur(TSpeicher& ziel, const std::vector<std::string_view>& eingaenge,
                      const std::vector<std::string_view>& ausgaenge, bool pixelShader)
{
    SchreibeText(ziel, "void main( ");
    bool erster = true;
    // One flag serves both lists, so the first output is also set off by a comma when inputs came
    // before it.
    auto trenne = [&] {
        if (!erster)
            SchreibeText(ziel, ", ");
        erster = false;
    };
    // p counts registers from the position on: 0 is POSITION0, 1 is TEXCOORD0, and so on.
    auto semantik = [&](int p) {
        if (p == 0)
            SchreibeText(ziel, " : POSITION0");
        else
            ziel.SchreibeFormatText(" : TEXCOORD%d", p - 1);
    };
    // Pixel inputs start at 1 because the position is not among them, which makes them meet the
    // vertex outputs. Vertex outputs "float4 pos", "float3x3 tbn" and "float2 uv" get POSITION0,
    // TEXCOORD0 and TEXCOORD3; pixel inputs "float3x3 tbn" and "float2 uv" get TEXCOORD0 and
    // TEXCOORD3 as well. This holds only while both shaders declare the values in the same order
    // and sizes.
    int p = pixelShader ? 1 : 0;
    for (std::string_view d : eingaenge)
    {
        trenne();
        SchreibeText(ziel, d);
        semantik(p);
        p += RegisterAnzahl(d);
    }
    p = 0;
    for (std::string_view d : ausgaenge)
    {
        trenne();
        SchreibeText(ziel, "out ");
        SchreibeText(ziel, d);
        // Pixel outputs have no position, so their count goes straight into COLOR.
        if (pixelShader)
            ziel.SchreibeFormatText(" : COLOR%d", p);
        else
            semantik(p);
        p += RegisterAnzahl(d);
    }
    SchreibeText(ziel, ")");
}
} // namespace

// Works in two passes over the preprocessed text: the first collects the declarations, the second
// copies the text. Two are needed because the signature needs the full lists, while a declaration
// may stand after $main(). ergebnis is written to without being cleared, and its text ends with a
// zero byte.
void UebersetzeShaderDialekt(TSpeicher& ergebnis, const char* quelle, const Quarn_ShaderDefines& defines,
                             bool pixelShader, std::vector<std::string>* deklarationen)
{
    TSpeicher defineText;
    for (const Quarn_ShaderDefine& d : defines)
        defineText.SchreibeFormatText("#define %s %s\n", d.name, d.wert);
    // Without any defines the piece is this lone byte, which Lies delivers as an empty string.
    defineText.SchreibeByte(0);

    Lauf lauf;
    lauf.stuecke[0] = {kShaderPrelude, std::strlen(kShaderPrelude) + 1};
    lauf.stuecke[1] = {reinterpret_cast<const char*>(defineText.GetDaten()), defineText.GetGroesse()};
    lauf.stuecke[2] = {quelle ? quelle : "", quelle ? std::strlen(quelle) : 0};
    // Line markers are off, so dropped lines leave no trace and the lines of the result do not
    // match those of the source.
    const Quarn_PraeproTag optionen[] = {
        {PRAEPRO_EINGABENAME, "SpoeSpoe"},
        {PRAEPRO_EINGABE, Quarn_PraeproEingabe(Lies)},
        {PRAEPRO_AUSGABE, Quarn_PraeproAusgabe(Ausgabe)},
        {PRAEPRO_MELDUNG, Quarn_PraeproMeldung(Meldung)},
        {PRAEPRO_BENUTZERDATEN, static_cast<void*>(&lauf)},
        {PRAEPRO_ZEILENMARKEN, false},
        {PRAEPRO_VERSIONSBANNER, false},
        {PRAEPRO_DATEI_OEFFNEN, Quarn_PraeproDateiOeffnen(OeffneInclude)},
        Quarn_PraeproTag(),
    };
    // The result code is not used: after an error, the text written so far is still translated,
    // and the messages have gone to the console.
    Praeprozessiere(optionen);
    TSpeicher& text = lauf.ausgabe;
    // The length is taken before the zero byte is added, so the copying pass does not carry that
    // byte along. The search with strchr does need it.
    const uint32_t laenge = text.GetGroesse();
    text.SchreibeByte(0);
    // All views below point into this buffer, so nothing may be written to it from here on.
    const char* t = reinterpret_cast<const char*>(text.GetDaten());

    // Declarations: "$rein " or "$raus ", white space, then everything up to the next ";".
    std::vector<std::string_view> eingaenge, ausgaenge;
    for (const char* p = std::strchr(t, '$'); p; p = std::strchr(p, '$'))
    {
        // One blank is enough to test for, since the preprocessor writes white space between
        // tokens as a single blank.
        const bool rein = std::strncmp(p + 1, "rein ", 5) == 0;
        if (!rein && std::strncmp(p + 1, "raus ", 5) != 0)
        {
            ++p;
            continue;
        }
        // Steps over the dollar sign, the four letters and the blank.
        p += 6;
        while (std::isspace(static_cast<unsigned char>(*p)))
            ++p;
        const char* ende = p;
        while (*ende && *ende != ';')
            ++ende;
        // No limit on their number: the compiler reports registers the device does not have.
        (rein ? eingaenge : ausgaenge).emplace_back(p, size_t(ende - p));
        p = ende;
    }

    // Copied as strings because the views end with the local buffer. Inputs come first, then
    // outputs.
    if (deklarationen)
    {
        deklarationen->clear();
        for (const auto* liste : {&eingaenge, &ausgaenge})
            for (std::string_view d : *liste)
                deklarationen->emplace_back(d);
    }

    // The text with the declarations dropped and every $main() replaced by the signature.
    std::string_view rest(t, laenge);
    for (;;)
    {
        const size_t dollar = rest.find('$');
        // Without a further dollar sign the count is npos and substr yields the whole remainder.
        SchreibeText(ergebnis, rest.substr(0, dollar));
        if (dollar == std::string_view::npos)
            break;
        rest.remove_prefix(dollar);
        if (rest.substr(1, 4) == "rein" || rest.substr(1, 4) == "raus")
        {
            const size_t semikolon = rest.find(';');
            // A declaration without a semicolon takes the rest of the text with it.
            if (semikolon == std::string_view::npos)
                break;
            rest.remove_prefix(semikolon + 1);
        }
        else if (rest.substr(1, 6) == "main()")
        {
            // Has to be written without blanks, exactly as "$main()". At any other dollar sign
            // just that character is dropped and the text behind it stays.
            SchreibeSignatur(ergebnis, eingaenge, ausgaenge, pixelShader);
            rest.remove_prefix(7);
        }
        else
            rest.remove_prefix(1);
    }
    ergebnis.SchreibeByte(0);
}

// "float4 farbe" and "float4 w[3]" pass; "float4", "float4 w[]", "float4 w[3" and "float4 w[2] x"
// do not.
bool IstVollstaendigeDeklaration(const std::string& deklaration)
{
    // Words (qualifiers, type, name) and then only "[n]" groups: the form the dialect declares.
    auto leer = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    auto namenZeichen = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    size_t i = 0;
    const size_t n = deklaration.size();
    unsigned woerter = 0;
    bool zifferAmAnfang = false;
    while (i < n && deklaration[i] != '[')
    {
        if (leer(deklaration[i]))
        {
            ++i;
            continue;
        }
        if (!namenZeichen(deklaration[i]))
            return false;
        // Overwritten by each word, so after the loop it speaks of the last one, the name.
        zifferAmAnfang = std::isdigit(static_cast<unsigned char>(deklaration[i])) != 0;
        while (i < n && namenZeichen(deklaration[i]))
            ++i;
        ++woerter;
    }
    // A type and a name are the least a declaration needs.
    if (woerter < 2 || zifferAmAnfang)
        return false;
    while (i < n)
    {
        if (leer(deklaration[i]))
        {
            ++i;
            continue;
        }
        if (deklaration[i] != '[')
            return false;
        size_t ziffern = 0;
        for (++i; i < n && std::isdigit(static_cast<unsigned char>(deklaration[i])); ++i)
            ++ziffern;
        // The end of the text is tested before the character is read. A blank after the bracket
        // gives no digits and fails too.
        if (ziffern == 0 || i >= n || deklaration[i] != ']')
            return false;
        ++i;
    }
    return true;
}
