// Renderer.h -- draws a view of a world in passes: colour, normals, relief, lights with soft shadows, the lighting
// effect, the overlay and an optional picture effect with its distortion picture.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Bild/Quarn_RechteckPacker.h"
#include "Kern/TVektor.h"
#include "Shading/Quarn_ShaderDialekt.h"
#include "Zeichnen/BildEffekt.h"
#include "Zeichnen/LichtEintrag.h"
#include "Zeichnen/Sichtfenster.h"

class Quarn_AlphaZustand;
class Quarn_IndexBuffer;
class Quarn_PixelShader;
class Quarn_Programm;
class Quarn_Renderziel;
class Quarn_Sampler;
class Quarn_Textur;
class Quarn_TexturBasis;
class Quarn_VertexBuffer;
class Quarn_VertexEingabe;
class Quarn_VertexShader;
class Quarn_ZeichenKontext;

namespace Logik
{
class Welt;
class ZeichenDurchgang;
struct Licht;

// One global object, made by the logic layer's start-up after the picture-effect manager. Init creates what the
// quality settings decide (shaders, light and shadow buffers, the lighting effect); Schluss releases it, so that
// a Schluss/Init pair applies changed settings. Shader files are read from the data folder.
//
// What every level's view needs and no menu draws is made when a level first needs it (BereiteLevel) and let go when
// the last level has ended (GibLevelZustandFrei), so that the menus do not hold it: the six screen-sized pictures at
// the window's size and the light's half-sized one, the shadow targets, the lighting effect's temporary pictures and
// the textures of the game's graphics and tiles. Its size (LevelZustandGroesse) is counted with the process without a
// level, from which each level's memory is measured. A draw finds what it lacks made on the spot (a preview, a view
// of another size, settings applied in a level). What the renderer makes for one level's world (its environment
// picture, lists sized by its lights) goes with VergissLevel.
class Renderer
{
public:
    // Light and shadow quads are drawn in chunks of this many.
    static constexpr unsigned QuadKapazitaet = 500;
    // Lights reach at most this far from the camera (tiles).
    static constexpr float MaxLichtReichweite = 32.0f;

    enum Bild : int
    {
        FARBBILD,
        NORMALBILD,
        LICHTBILD,
        RELIEFBILD,
        VERZERRUNGSBILD,
        EFFEKTQUELLE,
        BILDANZAHL
    };
    using Paar = ZielTextur;

    // Init throws Quarn_Ausnahme when a shader file is missing; what was made until then is released again.
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void Init();
    void Schluss();
    // What every level's view needs: the pictures at the back buffer's size unless they have it, the shadow targets
    // unless made, the lighting effect's temporary pictures at that size, and the textures of the game's graphics
    // and tiles unless uploaded. `effekte` (files below the data folder) are the picture effects the caller's views
    // are drawn through: loaded and their temporary pictures made alike. Called as a level begins and whenever the
    // window changes size while one runs.
    void BereiteLevel(const std::vector<std::string>& effekte = {});
    // The last level has ended (or a menu's preview has gone): what BereiteLevel makes goes, with what VergissLevel
    // lets go. The next draw of a world makes what it needs again.
    void GibLevelZustandFrei();
    // The bytes the device holds for what BereiteLevel makes, as it stands now; 0 when none of it is made.
    uint64_t LevelZustandGroesse() const;
    // The level has ended: what was made for its world is let go; what every level shares stays.
    void VergissLevel();
    // Schluss and Init of the global renderer.
    static void NeuInit();

    // One view. effekt: a picture-effect file below the data folder ("Linse.effekt"), empty for none; its
    // parameters are handed to it. A viewport of width or height 0 reaches to the target's edge.
    void Zeichne(Welt* welt, const TVektor& kamera, float zoom, const std::string& effekt,
                 const BildEffektParameter& parameter, const Sichtfenster& sicht);

    // Reads name + ".vs" and name + ".ps" from the data folder and builds the program; a missing file throws
    // "Datei \"<name>.vs\" nicht gefunden" (or .ps). A compile error is logged once, here, and leaves all three
    // null (false): a program built from a broken shader fails every draw, frame after frame.
    bool LadeShader(const std::string& name, Quarn_VertexEingabe* eingabe, Quarn_VertexShader*& vertexShader,
                    Quarn_PixelShader*& pixelShader, Quarn_Programm*& programm, const Quarn_ShaderDefines& defines);
    // A target with the area (0, 0, viewport size), or null: the viewport's own target and rectangle.
    void SetzeZiel(Quarn_Renderziel* ziel);
    // The six pictures and the half light picture at the given size, made anew only where they have another (or
    // none yet).
    void ErstelleZiele(int32_t breite, int32_t hoehe);
    void GibZieleFrei();
    void KombiniereUmlicht();
    void ZeichneLichter();
    void BerechneSchatten();
    // Makes the three shadow targets when the shadow level has them and they are not made yet.
    void ErstelleSchattenatlas();
    void GibSchattenatlasFrei();
    void SammleLicht(const ZeichenDurchgang& durchgang);
    void LeereSchattenatlas();
    void GibLichtListeFrei();

    // The lit rectangle of a queued light in a pass (before shadows are placed), and for parallel lights the
    // direction term in the record's position. False when it lights nothing there.
    static bool Bereich(const Licht& licht, const ZeichenDurchgang& durchgang, const TVektor& kamera,
                        LichtEintrag& eintrag);

    // Read by tests and callers.
    Welt* welt = nullptr;
    TVektor kamera;
    float zoom = 1.0f;
    Sichtfenster sicht;
    uint32_t weltZeichenFlags = 0xFFFFFFFFu;
    // What of the world each frame's passes draw (the map's layers, the objects with 0x100); the lights are
    // collected all the same. A benchmark measures the passes alone, without the world's drawing, with 0.
    uint32_t weltMaske = 0xFFFFFFFFu;
    std::vector<LichtEintrag> lichter;
    std::array<Paar, BILDANZAHL> bilder{};
    // A light's pass costs in proportion to the area it lights, and a storm of overlapping lights lights the view
    // many times over: beyond HalbesLichtAb views' worth of lit area, a frame's light is drawn into this picture of
    // half the view's size (a quarter of the pixels to shade) and the lighting effect spreads it over the view. Below
    // HalbesLichtBis it goes back to the whole picture; the gap keeps a scene near the edge from changing every frame.
    static constexpr float HalbesLichtAb = 4.0f, HalbesLichtBis = 3.0f;
    Paar halbesLicht{};
    bool lichtHalb = false;
    // Off, every frame's light is drawn whole: the plain reference the tests and the benchmark compare with.
    bool halbesLichtErlaubt = true;
    // The light picture the last frame drew.
    const Paar& LichtBild() const { return lichtHalb ? halbesLicht : bilder[LICHTBILD]; }
    // The area the frame's light quads cover, in views: what the light pass costs, by which the picture is chosen.
    float LichtAnsichten() const;
    Quarn_TexturBasis* umgebung = nullptr;
    std::string umgebungsName;

    Quarn_VertexEingabe* schattenEingabe = nullptr;
    Quarn_VertexShader* schattenInitVS = nullptr;
    Quarn_PixelShader* schattenInitPS = nullptr;
    Quarn_Programm* schattenInit = nullptr;
    Quarn_VertexShader* schattenWeiterVS = nullptr;
    Quarn_PixelShader* schattenWeiterPS = nullptr;
    Quarn_Programm* schattenWeiter = nullptr;
    Quarn_Sampler* linearSampler = nullptr;
    Quarn_Sampler* punktSampler = nullptr;
    // 0 the occluder map, 1 and 2 the shadows drawn back and forth; 2 holds the result. Empty without shadows.
    std::array<Paar, 3> schattenAtlas{};
    // A rectangle of pixels, [x0, x1) x [y0, y1).
    struct Rechteck
    {
        int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool Leer() const { return x1 <= x0 || y1 <= y0; }
        void Nimm(const Rechteck& r);
    };
    // Per shadow target, where its passes drew since it was last cleared: outside, it holds the cleared value. The
    // whole target when made.
    std::array<Rechteck, 3> schattenBeschrieben{};
    int32_t atlasBreite = 0, atlasHoehe = 0;
    Quarn_RechteckPacker packer;

    Quarn_VertexEingabe* lichtEingabe = nullptr;
    Quarn_VertexShader* lichtVS = nullptr;
    Quarn_PixelShader* lichtPS = nullptr;
    Quarn_Programm* lichtProgramm = nullptr;
    Quarn_VertexBuffer* lichtVertices = nullptr;
    Quarn_IndexBuffer* lichtIndizes = nullptr;
    Quarn_AlphaZustand* additiv = nullptr;
    Quarn_AlphaZustand* maximum = nullptr;

    int32_t schattenStufe = 0;
    int32_t schattenFaktor = 4;
    int32_t schattenKarte = 1024;
    int32_t lichtEffekt = -1;
    int32_t lichtQualitaet = 2;
    int32_t bildEffekt = -1;
    bool mitBildEffekt = false;
    // The occluder map's groups: parallel lights, point lights; the bounding rectangles of their shadowed areas,
    // drawn side by side from the map's left edge.
    struct Gruppe
    {
        bool belegt = false;
        TVektor min, max;
        int32_t x = 0, breite = 0, hoehe = 0;
        TVektor linksOben;      // of the pass that drew it
        float pixelProTile = 0; // occluder-map pixels per tile
    };
    std::array<Gruppe, 2> gruppen{};

private:
    // Both shadow passes' programs and shaders; what is not there is left alone.
    void GibSchattenShaderFrei(Quarn_ZeichenKontext* k);
    void LadeUmgebung();
    void ZeichneVerdecker();
    // Uploads the vertices in chunks of QuadKapazitaet quads and draws each chunk.
    template <class V> void ZeichneQuads(const std::vector<V>& vertices);
    // One shadow pass into the bound atlas, reading atlas `quelle`.
    void SchattenPass(Quarn_Programm* programm, int quelle, float strahlLaenge);
    // Binds shadow target i, whole, and clears it to (0, 0, 0, 1): only where its passes drew since the last clear.
    void LeereSchattenziel(size_t i);

    std::vector<LichtVertex> lichtVertexDaten;
    std::vector<SchattenVertex> schattenVertexDaten;
};

// Null before the logic layer's start-up made it and after its shutdown.
extern Renderer* gRenderer;
}
