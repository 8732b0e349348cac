// Quarn_GrafikZeichner.h -- draws a sprite list with one upload and one instanced draw call.
#pragma once

#include <cstdint>

class Quarn_AlphaZustand;
struct Quarn_GrafikInstanz;
class Quarn_GrafikListe;
class Quarn_IndexBuffer;
class Quarn_PixelShader;
class Quarn_Programm;
class Quarn_Sampler;
class Quarn_VertexBuffer;
class Quarn_VertexEingabe;
class Quarn_VertexShader;
class Quarn_TexturBasis;
class Quarn_ZeichenKontext;

class Quarn_GrafikZeichner
{
public:
    // The GPU objects every drawer shares: made with the first drawer, released with the last.
    struct Gemeinsam
    {
        struct Programmsatz
        {
            Quarn_VertexShader* vertexShader = nullptr;
            Quarn_PixelShader* pixelShader = nullptr;
            Quarn_Programm* programm = nullptr;
            uint32_t quellGroesse = 0xFFFFFF, zielGroesse = 0xFFFFFF;
            unsigned textur = 0xFFFF;
        };
        unsigned referenzen = 0;
        Quarn_ZeichenKontext* kontext = nullptr; // the context they were made in; null while not made
        Quarn_VertexEingabe* eingabe = nullptr;
        Programmsatz normal, normalkarte;
        Quarn_VertexBuffer* quadVertices = nullptr;
        Quarn_IndexBuffer* quadIndizes = nullptr;
        Quarn_AlphaZustand* alphaZustand = nullptr;
        // Anisotropic; and trilinear for sprites whose footprint is not stretched, where both give the same.
        Quarn_Sampler* sampler = nullptr;
        Quarn_Sampler* isotropSampler = nullptr;
    };
    static constexpr unsigned InstanzBytes = 60;

    // With n > 0 the instance buffer is made at once for n sprites.
    explicit Quarn_GrafikZeichner(unsigned n = 0);
    ~Quarn_GrafikZeichner();
    Quarn_GrafikZeichner(const Quarn_GrafikZeichner&) = delete;
    Quarn_GrafikZeichner& operator=(const Quarn_GrafikZeichner&) = delete;

    // Makes the buffer hold the whole list, rebuilds a changed or lost atlas texture and binds program,
    // texture, constants, blend and depth state and the buffers. Then ZeichneListe on the same list.
    void Vorbereiten(Quarn_GrafikListe& liste);
    // Uploads and draws the list; the caller empties it afterwards. Runs of sprites drawn at the same scale
    // along both axes, or magnified, go with the trilinear sampler, where the context asks for that.
    void ZeichneListe(Quarn_GrafikListe& liste);
    // Whether the sprite is minified at different scales along its axes, the only case in which anisotropic
    // filtering differs from trilinear filtering; always when not nurGestreckt.
    static bool BrauchtAnisotropie(const Quarn_GrafikInstanz& instanz, bool nurGestreckt = true);

    static void ErzeugeGemeinsameObjekte();
    static void GibGemeinsameObjekteFrei();
    static const Gemeinsam& GetGemeinsam();

    // Sprites the instance buffer holds (its size over 60).
    unsigned GetKapazitaet() const;

    Quarn_VertexBuffer* instanzBuffer = nullptr;
    Quarn_AlphaZustand* alphaZustand = nullptr; // optional, not owned; null = the shared premultiplied one

private:
    static void Erzeuge(Quarn_ZeichenKontext& kontext);
    Quarn_ZeichenKontext* kontext = nullptr; // the context the instance buffer lives in
    bool zeichenbar = false;                 // set by Vorbereiten for the list it prepared
    // What Vorbereiten bound the atlas texture to, for the sampler of each run.
    unsigned texturHandle = 0xFFFF;
    Quarn_TexturBasis* textur = nullptr;
    bool anisotrop = true; // the sampler bound last
};
