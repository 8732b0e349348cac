// BildEffekt.h -- one full-screen picture effect from a ".effekt" file: its pictures, parameters and stages.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Zeichnen/Sichtfenster.h"

class Quarn_AlphaZustand;
class Quarn_IndexBuffer;
class Quarn_PixelShader;
class Quarn_Programm;
class Quarn_Renderziel;
class Quarn_Sampler;
class Quarn_TexturBasis;
class Quarn_VertexBuffer;
class Quarn_VertexEingabe;
class Quarn_VertexShader;
class TiXmlElement;

namespace Logik
{
// Named shader constants the caller hands to an effect, four floats each.
using BildEffektParameter = std::map<std::string, std::array<float, 4>>;

// The file (XML, root "shader") names external pictures ("quelle"), temporary render textures ("textur"),
// parameters ("param") and stages ("stufe"), each stage a shader pair drawing one full-screen quad from some
// pictures into a temporary texture or into the caller's output. Every stage's shaders get the define
// EFFEKTSTUFE: "1" while picture effects are on in the options, else "0".
class BildEffekt
{
public:
    // The manager's shared objects every stage draws with.
    struct Mittel
    {
        Quarn_VertexEingabe* eingabe = nullptr; // float3 position, float2 texture coordinates
        Quarn_VertexBuffer* quad = nullptr;
        Quarn_IndexBuffer* indizes = nullptr;
        Quarn_Sampler* wiederholen = nullptr;
        Quarn_Sampler* klemmen = nullptr;
        Quarn_AlphaZustand* ersetzen = nullptr;
        Quarn_AlphaZustand* additiv = nullptr;
        Quarn_AlphaZustand* vormultipliziert = nullptr;
    };
    struct Quelle
    {
        std::string name;      // the sampler's name in the shaders
        std::string konstante; // a float4 that receives (1 / width, 1 / height, 0, 1) of the picture
        int32_t koords = 0;    // 1: wrapping coordinates, else clamped
        int32_t temporaer = 0; // 0 "quelle" (the caller's), 1 "textur"
        int32_t format = 0;    // Quarn_Pixelformat of a temporary texture
        int32_t yTeiler = 1, xTeiler = 1;
    };
    struct Stufe
    {
        int32_t blend = 0;             // 1 premultiplied, 2 additive, else replace
        std::vector<int32_t> eingaben; // source indices
        int32_t ausgabe = -1;          // a source index, or -1: the caller's output
        std::string vertexCode, pixelCode;
        Quarn_VertexShader* vertexShader = nullptr;
        Quarn_PixelShader* pixelShader = nullptr;
        Quarn_Programm* programm = nullptr;
    };

    // The vertex shader of stages that bring none.
    static const char* const StandardVertexShader;

    explicit BildEffekt(const Mittel& mittel) : mittel(mittel) {}
    ~BildEffekt() { GibFrei(); }
    BildEffekt(const BildEffekt&) = delete;
    BildEffekt& operator=(const BildEffekt&) = delete;

    // Reads the file and builds a program per stage (with a draw context). Throws Quarn_Ausnahme for a file
    // that cannot be read or does not describe a valid effect; a stage whose shaders do not compile is logged
    // with the file's name and draws nothing.
    void Laden(const std::filesystem::path& pfad);
    // The description alone, no GPU objects: what Laden reads before it builds the programs.
    void LiesBeschreibung(const TiXmlElement* wurzel);
    // Draws every stage. texturen and ziele are indexed like the sources (null where there is none); the output
    // rectangle places the caller's output stages, its size the temporary ones.
    void ZeichneStufen(const std::vector<Quarn_TexturBasis*>& texturen, const std::vector<Quarn_Renderziel*>& ziele,
                       const Sichtfenster& ausgabe, const BildEffektParameter& parameter);
    // Destroys the stages' programs and shaders and empties the description.
    void GibFrei();
    // Whether drawing the stages writes every pixel of the caller's output, whatever it held: a stage that draws
    // there replaces what is there.
    bool DecktAusgabe() const;

    std::filesystem::path pfad;
    std::vector<Quelle> quellen;
    std::vector<std::string> parameter;
    std::vector<Stufe> stufen;

private:
    void ErzeugeProgramme();

    Mittel mittel;
};
}
