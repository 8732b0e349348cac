// Quarn_GrafikGeraet.h -- the device half of the draw context: the raw device operations it needs, nothing else.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Device objects are named by handles that a device never hands out twice, so a cache holding the
// handle of a destroyed object can never match a new one. 0 names nothing.
using GeraetHandle = uint32_t;

enum class GeraetErgebnis
{
    Ok,
    VideoRamVoll,        // creation failed for want of video memory; evicting may help
    GeraetVerloren,      // the device is lost and cannot be reset yet
    NichtZurueckgesetzt, // the device is lost and waits for a reset
    Fehler               // any other failure
};

// Element types of a vertex declaration, as the streams deliver them.
enum class GeraetElementTyp : uint8_t
{
    Float1,
    Float2,
    Float3,
    Float4,
    UByte4,
    UByte4N,
    Short2N,
    Short4N,
    Short2,
    Short4
};

enum class GeraetElementNutzung : uint8_t
{
    Position,
    TexKoord
};

struct GeraetVertexElement
{
    uint8_t stream = 0;
    GeraetElementTyp typ = GeraetElementTyp::Float1;
    uint16_t offset = 0;
    GeraetElementNutzung nutzung = GeraetElementNutzung::Position;
    uint8_t nutzungsIndex = 0;
};

// Pixel formats in the engine's numbering (the low byte of a texture's flag word).
enum class GeraetFormat : uint8_t
{
    A8R8G8B8,
    R5G6B5,
    A2B10G10R10,
    R16F,
    G16R16F,
    A16B16G16R16F,
    R32F,
    G32R32F,
    A32B32G32R32F,
    G16R16,
    A16B16G16R16,
    DXT1,
    DXT3,
    DXT5,
    A8
};

// Cube faces in the device's order: +X, -X, +Y, -Y, +Z, -Z.
enum class GeraetWuerfelSeite : uint8_t
{
    PosX,
    NegX,
    PosY,
    NegY,
    PosZ,
    NegZ
};

struct GeraetTexturBeschreibung
{
    uint32_t breite = 0, hoehe = 0; // a cube texture's edge is its width
    uint32_t stufen = 1;            // 0 = the full chain
    GeraetFormat format = GeraetFormat::A8R8G8B8;
    bool wuerfel = false;
    bool dynamisch = false;
    bool renderziel = false;
    bool autoMipMaps = false;
};

// Level 0 of a texture (or of a cube face) as a render surface. textur 0 = none; kRueckseite = the back
// buffer (as a depth surface: the back buffer's own depth buffer).
struct GeraetFlaeche
{
    GeraetHandle textur = 0;
    uint8_t seite = 0; // GeraetWuerfelSeite for cube textures
    bool operator==(const GeraetFlaeche&) const = default;
};
inline constexpr GeraetHandle kRueckseite = 0xFFFFFFFFu;

enum class GeraetZustand : uint8_t
{
    TiefeAn,
    TiefeSchreiben,
    TiefeFunktion,
    MischenAn,
    MischOp,
    QuellFaktor,
    ZielFaktor,
    AlphaSeparat,
    AlphaOp,
    AlphaQuellFaktor,
    AlphaZielFaktor,
    Farbmaske,
    Rueckseiten,
    Anzahl
};

// Values of the blend states and of the depth comparison.
enum class GeraetMischFaktor : uint32_t
{
    Null = 1,
    Eins,
    QuellFarbe,
    InvQuellFarbe,
    QuellAlpha,
    InvQuellAlpha,
    ZielAlpha,
    InvZielAlpha,
    ZielFarbe,
    InvZielFarbe
};
enum class GeraetMischOp : uint32_t
{
    Addiere = 1,
    Subtrahiere,
    UmgekehrtSubtrahiere,
    Minimum,
    Maximum
};
enum class GeraetVergleich : uint32_t
{
    Nie = 1,
    Kleiner,
    Gleich,
    KleinerGleich,
    Groesser,
    Ungleich,
    GroesserGleich,
    Immer
};
inline constexpr uint32_t kRueckseitenAus = 1;

enum class GeraetSamplerZustand : uint8_t
{
    AdresseU,
    AdresseV,
    MinFilter,
    MagFilter,
    MipFilter,
    Randfarbe,
    MaxAnisotropie,
    MaxMipStufe
};
enum class GeraetAdresse : uint32_t
{
    Wiederholen = 1,
    Klemmen = 3,
    Rand = 4
};
enum class GeraetFilter : uint32_t
{
    Keiner = 0,
    Punkt = 1,
    Linear = 2,
    Anisotrop = 3
};

// Stream frequencies: a stream of per-instance data, or per-vertex data repeated for n instances.
inline constexpr uint32_t kInstanzDaten = 0x80000000u;
inline constexpr uint32_t kIndexDaten = 0x40000000u;

// Sampler slots: 0-15 pixel samplers, 16-19 the vertex texture samplers 0-3.
inline constexpr unsigned kVertexSampler0 = 16;
inline constexpr unsigned kSamplerSlots = 20;

struct GeraetGrenzen
{
    uint32_t maxTexturBreite = 0;
    uint32_t maxTexturHoehe = 0;
    uint32_t maxAnisotropie = 0; // 0 without anisotropic filtering
    uint32_t renderzielAnzahl = 1;
};

// What a reset rebuilds the back buffer with.
struct GeraetModus
{
    uint32_t breite = 0, hoehe = 0;
    bool bit16 = false;
    bool vollbild = false;
    bool vsync = true;
};

// A measured stretch of GPU work: the number it was marked with and how long the GPU took for it.
struct GeraetZeitabschnitt
{
    uint32_t nummer = 0;
    uint64_t nanosekunden = 0;
};

// A sampler name of a shader and the sampler slot it reads.
struct GeraetSamplerBindung
{
    std::string name;
    unsigned slot = 0;
};

class Quarn_GrafikGeraet
{
public:
    virtual ~Quarn_GrafikGeraet() = default;

    virtual GeraetGrenzen GetGrenzen() = 0;

    // Frame protocol and device loss.
    virtual GeraetErgebnis BeginneSzene() = 0;
    virtual GeraetErgebnis BeendeSzene() = 0;
    virtual GeraetErgebnis Praesentiere() = 0;
    virtual GeraetErgebnis TesteKooperation() = 0;
    // Rebuilds the back buffer for the mode; every device object stays valid.
    virtual GeraetErgebnis Zuruecksetzen(const GeraetModus& modus) = 0;
    // The pause a lost device needs between probes.
    virtual void Warte(unsigned millisekunden) = 0;

    // Objects. Creation answers VideoRamVoll when memory ran out; Freigeben takes any handle or 0.
    virtual GeraetErgebnis ErzeugeVertexBuffer(uint32_t groesse, bool dynamisch, GeraetHandle& handle) = 0;
    virtual GeraetErgebnis ErzeugeIndexBuffer(uint32_t groesse, bool index32, GeraetHandle& handle) = 0;
    // Writes bytes to the start of a buffer; verwerfen gives up the rest of the old content.
    virtual GeraetErgebnis SchreibeBuffer(GeraetHandle buffer, const void* daten, uint32_t bytes, bool verwerfen) = 0;
    virtual GeraetErgebnis ErzeugeVertexDeklaration(const GeraetVertexElement* elemente, unsigned anzahl,
                                                    GeraetHandle& handle) = 0;
    // Shader code in the device's own language; the samplers name the slots their names read.
    virtual GeraetErgebnis ErzeugeVertexShader(const std::string& code,
                                               const std::vector<GeraetSamplerBindung>& sampler,
                                               GeraetHandle& handle) = 0;
    virtual GeraetErgebnis ErzeugePixelShader(const std::string& code, const std::vector<GeraetSamplerBindung>& sampler,
                                              GeraetHandle& handle) = 0;
    virtual GeraetErgebnis ErzeugeTextur(const GeraetTexturBeschreibung& beschreibung, GeraetHandle& handle) = 0;
    // Writes w x h pixels (DXT: rounded up to blocks) from rows of zeilenBytes into a level, at (0, 0).
    // direkt: a dynamic texture written in place (verwerfen when the whole level is replaced); otherwise
    // through a staging copy.
    virtual GeraetErgebnis SchreibeTextur(GeraetHandle textur, unsigned seite, unsigned stufe, uint32_t w, uint32_t h,
                                          const void* pixel, uint32_t zeilenBytes, bool direkt, bool verwerfen) = 0;
    virtual GeraetErgebnis ErzeugeMipStufen(GeraetHandle textur) = 0;
    // Fills level 0 (face 0) with a packed 0xAARRGGBB colour.
    virtual GeraetErgebnis FuelleTextur(GeraetHandle textur, uint32_t argb) = 0;
    virtual void Freigeben(GeraetHandle handle) = 0;

    // Binding and drawing.
    virtual GeraetErgebnis SetRenderZiel(unsigned slot, GeraetFlaeche flaeche) = 0;
    virtual GeraetErgebnis SetTiefenFlaeche(GeraetFlaeche flaeche) = 0;
    virtual GeraetErgebnis SetViewport(uint32_t x, uint32_t y, uint32_t breite, uint32_t hoehe) = 0;
    // Bit 0 colour, bit 1 depth (to 1.0) of the whole bound target.
    virtual GeraetErgebnis Leeren(unsigned flags, uint32_t argb) = 0;
    // The colour of a rectangle of the bound target, cut at its edges.
    virtual GeraetErgebnis LeereRechteck(uint32_t x, uint32_t y, uint32_t breite, uint32_t hoehe, uint32_t argb) = 0;
    virtual GeraetErgebnis SetZustand(GeraetZustand zustand, uint32_t wert) = 0;
    virtual GeraetErgebnis SetSamplerZustand(unsigned slot, GeraetSamplerZustand zustand, uint32_t wert) = 0;
    virtual GeraetErgebnis SetTextur(unsigned slot, GeraetHandle textur) = 0;
    virtual GeraetErgebnis SetVertexDeklaration(GeraetHandle deklaration) = 0;
    virtual GeraetErgebnis SetVertexShader(GeraetHandle shader) = 0;
    virtual GeraetErgebnis SetPixelShader(GeraetHandle shader) = 0;
    // The stream's vertices begin offset bytes into the buffer.
    virtual GeraetErgebnis SetStreamQuelle(unsigned stream, GeraetHandle buffer, uint32_t stride, uint32_t offset) = 0;
    virtual GeraetErgebnis SetStreamFrequenz(unsigned stream, uint32_t frequenz) = 0;
    virtual GeraetErgebnis SetIndizes(GeraetHandle buffer) = 0;
    // Registers of four floats each, from register erstes on.
    virtual GeraetErgebnis SetVertexKonstanten(unsigned erstes, const float* werte, unsigned anzahl) = 0;
    virtual GeraetErgebnis SetPixelKonstanten(unsigned erstes, const float* werte, unsigned anzahl) = 0;
    virtual GeraetErgebnis ZeichneIndiziert(uint32_t vertexAnzahl, uint32_t dreiecke) = 0;

    // Copies the back buffer, top row first, as 32-bit 0xAARRGGBB or 16-bit R5G6B5 pixels.
    virtual GeraetErgebnis LiesRueckseite(void* ziel, uint32_t zeilenBytes, uint32_t breite, uint32_t hoehe) = 0;

    // On (the default), the device leaves out work no pixel needs; off, it does everything the long way, as the plain
    // twin that tests compare pictures with.
    virtual void SetSparsam(bool an) = 0;

    // Measuring. Returns once the GPU has done all work queued so far.
    virtual void WarteAufGpu() = 0;
    // Every mark closes the stretch of work opened by the mark before and opens one under its number; number 0
    // opens none. LiesZeitabschnitte waits for the GPU and hands out the stretches closed since its last call, in
    // order. A device that cannot time its work hands out none.
    virtual void MarkiereZeitabschnitt(uint32_t nummer) = 0;
    virtual void LiesZeitabschnitte(std::vector<GeraetZeitabschnitt>& abschnitte) = 0;
};
