// WurmRenderer.h -- draws worm and tentacle bodies as instanced free quads with the tentacle shaders.
#pragma once

#include <cstdint>
#include <vector>

#include "Zeichnen/WurmInstanz.h"
#include "Zeichnen/WurmSegment.h"

class Quarn_IndexBuffer;
class Quarn_PixelShader;
class Quarn_Programm;
class Quarn_TexturAtlas;
class Quarn_VertexBuffer;
class Quarn_VertexEingabe;
class Quarn_VertexShader;
class Quarn_ZeichenKontext;

namespace Logik
{
class ZeichenDurchgang;

// Segments are queued during one pass's drawing and flushed at its end; all segments of one flush are drawn
// from the atlas of the last one queued. Without a draw context (tools, tests without graphics) nothing is
// created or read, and a flush only empties the queue.
class WurmRenderer
{
public:
    static constexpr int32_t Kapazitaet = 500;
    static constexpr const char* VertexShaderDatei = "Daten/TentakelShader.vs";
    static constexpr const char* FarbShaderDatei = "Daten/TentakelShaderFarbe.ps";
    static constexpr const char* NormalShaderDatei = "Daten/TentakelShaderNormale.ps";

    // Reads the shader files below the application folder; one that cannot be read throws Quarn_Ausnahme.
    WurmRenderer();
    ~WurmRenderer();
    WurmRenderer(const WurmRenderer&) = delete;
    WurmRenderer& operator=(const WurmRenderer&) = delete;

    // Queues one segment: corners to target pixels of the pass, colours by the pass kind.
    void AddSegment(const ZeichenDurchgang& durchgang, Quarn_TexturAtlas* atlas, const float grafik[4],
                    const WurmSegment& segment);
    // Draws the queue in chunks of Kapazitaet and empties it. An empty queue touches nothing.
    void Zeichne();

    const std::vector<WurmInstanz>& GetWarteschlange() const { return warteschlange; }
    const Quarn_TexturAtlas* GetAtlas() const { return atlas; }

    // Read by tests.
    struct Programmsatz
    {
        Quarn_PixelShader* pixelShader = nullptr;
        Quarn_Programm* programm = nullptr;
        uint32_t quellGroesse = 0xFFFFFF, zielGroesse = 0xFFFFFF;
        unsigned textur = 0xFFFF;
    };
    Quarn_VertexBuffer* quadVertices = nullptr;
    Quarn_IndexBuffer* quadIndizes = nullptr;
    Quarn_VertexBuffer* instanzBuffer = nullptr;
    Quarn_VertexEingabe* eingabe = nullptr;
    Quarn_VertexShader* vertexShader = nullptr;
    Programmsatz farbe, normale;

private:
    void Vernichte();

    Quarn_ZeichenKontext* kontext = nullptr; // the context the objects were made in; null without one
    Quarn_TexturAtlas* atlas = nullptr;
    std::vector<WurmInstanz> warteschlange;
};
}
