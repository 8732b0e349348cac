// ShaderGlsl.cpp -- SPIRV-Cross turns the SPIR-V into GLSL 330. Direct3D 9 gives every constant whole float4
// registers and keeps them as device state; here the constants are laid out register by register and read
// from two uniform blocks that every program shares. Inputs and outputs are matched by semantic.
#include "ShaderGlsl.h"

#include <spirv_cross/spirv_cross_c.h>

#include <cctype>
#include <string>

namespace
{
// Registers of one element of a constant, with the rules of Direct3D 9.
class Anordnung
{
public:
    // Table and error text belong to the caller and are held by reference. The text must be empty
    // at the start, because Lege takes anything in it as a failure and stops.
    Anordnung(spvc_compiler c, ShaderKonstantenTabelle& t, std::string& f) : compiler(c), tabelle(t), fehler(f) {}

    // Lays out the members of a structure from register basis on and enters them below eltern; returns the
    // registers the structure takes.
    unsigned Lege(spvc_type_id struktur, unsigned basis, ShaderKonstantenTabelle::Handle eltern)
    {
        spvc_type t = spvc_compiler_get_type_handle(compiler, struktur);
        // Counts registers relative to this structure. Offset decorations use r alone, since
        // SPIR-V counts them from the structure's start, while the table gets the absolute basis +
        // r.
        unsigned r = 0;
        for (unsigned i = 0; i < spvc_type_get_num_member_types(t); ++i)
        {
            const spvc_type_id glied = spvc_type_get_member_type(t, i);
            const char* n = spvc_compiler_get_member_name(compiler, struktur, i);
            const std::string name = n ? n : "";
            const bool zeilen = spvc_compiler_has_member_decoration(compiler, struktur, i, SpvDecorationRowMajor);
            spvc_type gt = spvc_compiler_get_type_handle(compiler, glied);
            const unsigned dimensionen = spvc_type_get_num_array_dimensions(gt);
            if (dimensionen > 1)
            {
                fehler += "Konstante \"" + name + "\": mehrdimensionale Felder werden nicht unterstützt.\n";
                return r;
            }
            unsigned elemente = 1;
            if (dimensionen == 1)
            {
                if (!spvc_type_array_dimension_is_literal(gt, 0))
                {
                    fehler += "Konstante \"" + name + "\": Feldgröße unbekannt.\n";
                    return r;
                }
                elemente = spvc_type_get_array_dimension(gt, 0);
            }
            // The base type id drops the array dimension, so size and matrix shape below are asked
            // for a single element.
            const spvc_type_id element = dimensionen ? spvc_type_get_base_type_id(gt) : glied;
            spvc_type et = spvc_compiler_get_type_handle(compiler, element);
            const bool istStruktur = spvc_type_get_basetype(et) == SPVC_BASETYPE_STRUCT;
            // A nested structure is walked twice: here for its size, and again further down to
            // enter its members, once the parent's handle exists. Both walks set the same
            // decorations, because offsets do not depend on basis.
            const unsigned proElement = Register(element, zeilen, name);
            if (!fehler.empty())
                return r;
            // Each member starts a new register. For { float a; float4x4 m; float3 c[2]; } a gets
            // offset 0, m offset 16 with four registers, and c offset 80 with two, so the
            // structure takes 7 registers.
            spvc_compiler_set_member_decoration(compiler, struktur, i, SpvDecorationOffset, r * 16);
            if (!istStruktur && spvc_type_get_columns(et) > 1)
                spvc_compiler_set_member_decoration(compiler, struktur, i, SpvDecorationMatrixStride, 16);
            // The stride belongs to the array type, not to its element: a structure of three
            // registers gives 48 bytes.
            if (dimensionen)
                spvc_compiler_set_decoration(compiler, glied, SpvDecorationArrayStride, proElement * 16);

            ShaderKonstantenBeschreibung b;
            b.name = name;
            b.registerIndex = basis + r;
            b.registerAnzahl = proElement * elemente;
            b.elemente = elemente;
            b.glieder = istStruktur ? spvc_type_get_num_member_types(et) : 0;
            const ShaderKonstantenTabelle::Handle h = tabelle.Fuege(eltern, b);
            // The members of an array of structures are entered once, with the registers of
            // element 0. Later elements follow at multiples of registerAnzahl / elemente.
            if (istStruktur)
                Lege(element, basis + r, h);
            r += proElement * elemente;
        }
        return r;
    }

private:
    spvc_compiler compiler;
    ShaderKonstantenTabelle& tabelle;
    std::string& fehler;

    // Registers of one element, arrays already stripped. A float4x3 arrives as four SPIR-V columns
    // of three components, so it takes 3 registers with RowMajor set and 4 without. A scalar or
    // vector takes a whole register whatever its width.
    unsigned Register(spvc_type_id element, bool zeilen, const std::string& name)
    {
        spvc_type t = spvc_compiler_get_type_handle(compiler, element);
        switch (spvc_type_get_basetype(t))
        {
        case SPVC_BASETYPE_FP32:
            // A matrix's rows are the SPIR-V columns; a column_major matrix takes one register per column.
            if (spvc_type_get_columns(t) > 1)
                return zeilen ? spvc_type_get_vector_size(t) : spvc_type_get_columns(t);
            return 1;
        case SPVC_BASETYPE_STRUCT: {
            // Only the size is wanted here; the members are entered by the caller.
            ShaderKonstantenTabelle leer;
            // The inner layout shares fehler, so a member refused deep inside a structure stops
            // the outer layout too.
            Anordnung innen(compiler, leer, fehler);
            return innen.Lege(element, 0, ShaderKonstantenTabelle::kKein);
        }
        default:
            fehler += "Konstante \"" + name +
                      "\": bool- und int-Konstanten werden nicht unterstützt; Shader-Konstanten sind float.\n";
            // The 0 is never used as a size: Lege sees the message and returns first.
            return 0;
        }
    }
};

// Upper case, because HLSL ignores case in semantics while Nummer and the varying names compare
// exactly: "TexCoord0" in one stage must meet "TEXCOORD0" in the other. A variable without a
// semantic gives an empty string.
std::string Semantik(spvc_compiler c, spvc_variable_id id)
{
    const char* s = spvc_compiler_get_decoration_string(c, id, SpvDecorationUserSemantic);
    std::string text = s ? s : "";
    for (char& z : text)
        z = char(std::toupper(static_cast<unsigned char>(z)));
    return text;
}

// The number after a semantic's name ("TEXCOORD12" -> 12), or -1 when the name differs.
int Nummer(const std::string& semantik, const char* name)
{
    const std::string n = name;
    if (semantik.compare(0, n.size(), n) != 0)
        return -1;
    // A bare name counts as number 0, so "POSITION" and "POSITION0" are treated alike.
    if (semantik.size() == n.size())
        return 0;
    int wert = 0;
    for (size_t i = n.size(); i < semantik.size(); ++i)
    {
        // A longer word such as "POSITIONT" ends here with -1. The bound is tested before
        // multiplying, so wert stays at 10009 or less and cannot overflow.
        if (!std::isdigit(static_cast<unsigned char>(semantik[i])) || wert > 1000)
            return -1;
        wert = wert * 10 + (semantik[i] - '0');
    }
    return wert;
}

// Only a float scalar or vector gets a component count and a GLSL type. Matrices, arrays and other
// base types keep the defaults of ShaderVarying.
ShaderVarying Varying(spvc_compiler c, spvc_type_id typ, const std::string& semantik)
{
    ShaderVarying v;
    v.semantik = semantik;
    spvc_type t = spvc_compiler_get_type_handle(c, typ);
    const unsigned n = spvc_type_get_vector_size(t);
    if (spvc_type_get_basetype(t) == SPVC_BASETYPE_FP32 && spvc_type_get_columns(t) == 1 &&
        spvc_type_get_num_array_dimensions(t) == 0 && n >= 1 && n <= 4)
    {
        v.komponenten = n;
        v.glslTyp = n == 1 ? "float" : "vec" + std::to_string(n);
    }
    return v;
}

// Owns the SPIRV-Cross context. Destroying it frees everything made from it: the parsed module,
// the compiler, the resource lists and the generated text. The error callback holds this object's
// address, so it has to stay in place while the context is in use.
struct Kontext
{
    spvc_context c = nullptr;
    std::string fehler;
    ~Kontext()
    {
        if (c)
            spvc_context_destroy(c);
    }
};

void Fehler(void* daten, const char* text) { static_cast<Kontext*>(daten)->fehler += std::string(text) + "\n"; }

// The array belongs to the resources and must not be freed. anzahl is cleared first, so that a
// failed query reads as an empty list.
const spvc_reflected_resource* Liste(spvc_resources r, spvc_resource_type art, size_t& anzahl)
{
    const spvc_reflected_resource* liste = nullptr;
    anzahl = 0;
    spvc_resources_get_resource_list_for_type(r, art, &liste, &anzahl);
    return liste;
}
} // namespace

// Changes names and decorations on the reflected module first, then lets SPIRV-Cross print it, and
// finally patches the printed text; a decoration set after the compile call would have no effect
// on the text. ok is set only at the very end, so on an early return the messages tell why, while
// table and sampler entries may already be filled.
void ShaderGlsl::Erzeuge(const std::vector<unsigned>& spirv, bool pixel, ShaderErgebnis& ergebnis)
{
    Kontext k;
    if (spvc_context_create(&k.c) != SPVC_SUCCESS)
    {
        ergebnis.meldungen += "SPIRV-Cross nicht verfügbar.\n";
        return;
    }
    spvc_context_set_error_callback(k.c, Fehler, &k);
    spvc_parsed_ir ir = nullptr;
    spvc_compiler compiler = nullptr;
    spvc_resources ressourcen = nullptr;
    if (spvc_context_parse_spirv(k.c, spirv.data(), spirv.size(), &ir) != SPVC_SUCCESS ||
        spvc_context_create_compiler(k.c, SPVC_BACKEND_GLSL, ir, SPVC_CAPTURE_MODE_TAKE_OWNERSHIP, &compiler) !=
            SPVC_SUCCESS ||
        spvc_compiler_create_shader_resources(compiler, &ressourcen) != SPVC_SUCCESS)
    {
        ergebnis.meldungen += k.fehler;
        return;
    }

    std::string fehler;
    const unsigned registerMax = pixel ? ShaderUebersetzer::kPixelRegister : ShaderUebersetzer::kVertexRegister;
    const std::string feld = pixel ? "psC" : "vsC";
    size_t n = 0;
    const spvc_reflected_resource* bloecke = Liste(ressourcen, SPVC_RESOURCE_TYPE_UNIFORM_BUFFER, n);
    bool konstanten = false;
    for (size_t i = 0; i < n; ++i)
    {
        // Registers are counted from 0 within a block, so a second block would land on the
        // registers of the first. It is reported, and the loop goes on to name further ones.
        if (konstanten)
        {
            fehler += "Konstantenpuffer \"" + std::string(bloecke[i].name) + "\" wird nicht unterstützt.\n";
            continue;
        }
        konstanten = true;
        Anordnung anordnung(compiler, ergebnis.tabelle, fehler);
        const unsigned belegt = anordnung.Lege(bloecke[i].base_type_id, 0, ShaderKonstantenTabelle::kKein);
        // The count is complete only when the layout succeeded. A pixel shader may use 224
        // registers; 225 are refused.
        if (fehler.empty() && belegt > registerMax)
            fehler += "Die Konstanten belegen " + std::to_string(belegt) + " Register, erlaubt sind " +
                      std::to_string(registerMax) + ".\n";
        // The flattened array takes the block type's name.
        spvc_compiler_set_name(compiler, bloecke[i].id, feld.c_str());
        spvc_compiler_set_name(compiler, bloecke[i].base_type_id, feld.c_str());
        // Flattening turns the block into one vec4 array indexed by register, following the
        // offsets set by Lege. It needs a single basic type throughout the block, which the
        // float-only rule in Register provides.
        if (fehler.empty() && spvc_compiler_flatten_buffer_block(compiler, bloecke[i].id) != SPVC_SUCCESS)
            fehler += k.fehler;
    }

    const spvc_reflected_resource* sampler = Liste(ressourcen, SPVC_RESOURCE_TYPE_SAMPLED_IMAGE, n);
    for (size_t i = 0; i < n; ++i)
    {
        const unsigned nummer = spvc_compiler_get_decoration(compiler, sampler[i].id, SpvDecorationBinding);
        ergebnis.sampler.emplace_back(sampler[i].name, nummer);
        ShaderKonstantenBeschreibung b;
        b.name = sampler[i].name;
        // For a sampler this is the sampler number, not a float register; the sampler flag tells
        // the two apart.
        b.registerIndex = nummer;
        b.sampler = true;
        ergebnis.tabelle.Fuege(ShaderKonstantenTabelle::kKein, b);
    }

    const spvc_reflected_resource* eingaenge = Liste(ressourcen, SPVC_RESOURCE_TYPE_STAGE_INPUT, n);
    for (size_t i = 0; i < n; ++i)
    {
        // Vertex inputs get fixed locations: POSITION takes 0 and TEXCOORDn takes n + 1, so
        // TEXCOORD3 lands on 4. Other vertex semantics keep the location they arrived with.
        const std::string s = Semantik(compiler, eingaenge[i].id);
        if (pixel)
        {
            // GLSL 330 links the stages by name and has no location on a fragment input or vertex
            // output. The location goes, and a name made from the semantic takes its place on both
            // sides.
            spvc_compiler_unset_decoration(compiler, eingaenge[i].id, SpvDecorationLocation);
            spvc_compiler_set_name(compiler, eingaenge[i].id, ShaderUebersetzer::VaryingName(s).c_str());
            ergebnis.varyings.push_back(Varying(compiler, eingaenge[i].type_id, s));
        }
        else if (Nummer(s, "POSITION") == 0)
            spvc_compiler_set_decoration(compiler, eingaenge[i].id, SpvDecorationLocation, 0);
        else if (int t = Nummer(s, "TEXCOORD"); t >= 0)
            spvc_compiler_set_decoration(compiler, eingaenge[i].id, SpvDecorationLocation, unsigned(t) + 1);
    }
    const spvc_reflected_resource* ausgaenge = Liste(ressourcen, SPVC_RESOURCE_TYPE_STAGE_OUTPUT, n);
    for (size_t i = 0; i < n; ++i)
    {
        const std::string s = Semantik(compiler, ausgaenge[i].id);
        if (pixel)
        {
            // COLORn is written to render target n.
            if (int f = Nummer(s, "COLOR"); f >= 0)
                spvc_compiler_set_decoration(compiler, ausgaenge[i].id, SpvDecorationLocation, unsigned(f));
        }
        else if (Nummer(s, "POSITION") == 0)
        {
            // The position becomes gl_Position; a built-in carries no location, so the old one is
            // removed first.
            spvc_compiler_unset_decoration(compiler, ausgaenge[i].id, SpvDecorationLocation);
            spvc_compiler_set_decoration(compiler, ausgaenge[i].id, SpvDecorationBuiltIn, SpvBuiltInPosition);
        }
        else
        {
            spvc_compiler_unset_decoration(compiler, ausgaenge[i].id, SpvDecorationLocation);
            spvc_compiler_set_name(compiler, ausgaenge[i].id, ShaderUebersetzer::VaryingName(s).c_str());
            ergebnis.varyings.push_back(Varying(compiler, ausgaenge[i].type_id, s));
        }
    }
    // Errors from the constants are held back until here, before any text is generated.
    if (!fehler.empty())
    {
        ergebnis.meldungen += fehler;
        return;
    }

    spvc_compiler_options optionen = nullptr;
    spvc_compiler_create_compiler_options(compiler, &optionen);
    spvc_compiler_options_set_uint(optionen, SPVC_COMPILER_OPTION_GLSL_VERSION, 330);
    spvc_compiler_options_set_bool(optionen, SPVC_COMPILER_OPTION_GLSL_ES, SPVC_FALSE);
    // Without the extension the text holds no layout(binding), which plain GLSL 330 lacks. Sampler
    // numbers travel in ergebnis.sampler instead.
    spvc_compiler_options_set_bool(optionen, SPVC_COMPILER_OPTION_GLSL_ENABLE_420PACK_EXTENSION, SPVC_FALSE);
    spvc_compiler_install_compiler_options(compiler, optionen);
    const char* glsl = nullptr;
    if (spvc_compiler_compile(compiler, &glsl) != SPVC_SUCCESS || !glsl)
    {
        ergebnis.meldungen += k.fehler;
        return;
    }
    // Copied, because the text dies with the context when k goes out of scope.
    ergebnis.code = glsl;
    // The flattened constants become the shared register file of their kind.
    const std::string alt = "uniform vec4 " + feld + "[";
    // Not found when the shader has no constants; the text then stays as it is.
    const size_t stelle = ergebnis.code.find(alt);
    if (stelle != std::string::npos)
    {
        const size_t ende = ergebnis.code.find(';', stelle);
        // "uniform vec4 vsC[7];" becomes "layout(std140) uniform VSC { vec4 vsC[256]; };". The
        // full size gives every program the same block layout, whatever it uses, and since the
        // block has no instance name, the uses of vsC[...] in the body stay valid.
        ergebnis.code.replace(stelle, ende - stelle + 1,
                              "layout(std140) uniform " + std::string(pixel ? "PSC" : "VSC") + " { vec4 " + feld + "[" +
                                  std::to_string(registerMax) + "]; };");
    }
    ergebnis.ok = true;
}
