// Quarn_GlGeraet.h -- the graphics device over OpenGL 3.3 core with clip control (Direct3D's layout: row 0 is
// the top, depth 0..1). It draws into an offscreen back buffer; presenting blits it upside down to the window.
#pragma once

#include <epoxy/gl.h>

#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "Grafik/Quarn_GrafikGeraet.h"

class Quarn_GlGeraet : public Quarn_GrafikGeraet
{
public:
    // What the window (if any) contributes: swapping its buffers and the swap interval.
    struct Fenster
    {
        std::function<void()> tausche;
        std::function<void(bool)> setzeVsync;
        std::function<void(int&, int&)> groesse; // of the default framebuffer
    };

    // The context must be current. halter keeps whatever owns the context alive until the device is gone.
    // Null when the context lacks what the device needs (clip control).
    static std::unique_ptr<Quarn_GlGeraet> Erzeuge(const GeraetModus& modus, Fenster fenster,
                                                   std::shared_ptr<void> halter);
    ~Quarn_GlGeraet() override;

    GeraetGrenzen GetGrenzen() override { return grenzen; }
    GeraetErgebnis BeginneSzene() override { return GeraetErgebnis::Ok; }
    GeraetErgebnis BeendeSzene() override { return GeraetErgebnis::Ok; }
    GeraetErgebnis Praesentiere() override;
    GeraetErgebnis TesteKooperation() override { return GeraetErgebnis::Ok; }
    GeraetErgebnis Zuruecksetzen(const GeraetModus& modus) override;
    // GL never loses its device, so there is nothing to wait for.
    void Warte(unsigned) override {}
    GeraetErgebnis ErzeugeVertexBuffer(uint32_t groesse, bool dynamisch, GeraetHandle& handle) override;
    GeraetErgebnis ErzeugeIndexBuffer(uint32_t groesse, bool index32, GeraetHandle& handle) override;
    GeraetErgebnis SchreibeBuffer(GeraetHandle buffer, const void* daten, uint32_t bytes, bool verwerfen) override;
    GeraetErgebnis ErzeugeVertexDeklaration(const GeraetVertexElement* elemente, unsigned anzahl,
                                            GeraetHandle& handle) override;
    GeraetErgebnis ErzeugeVertexShader(const std::string& code, const std::vector<GeraetSamplerBindung>& sampler,
                                       GeraetHandle& handle) override;
    GeraetErgebnis ErzeugePixelShader(const std::string& code, const std::vector<GeraetSamplerBindung>& sampler,
                                      GeraetHandle& handle) override;
    GeraetErgebnis ErzeugeTextur(const GeraetTexturBeschreibung& beschreibung, GeraetHandle& handle) override;
    GeraetErgebnis SchreibeTextur(GeraetHandle textur, unsigned seite, unsigned stufe, uint32_t w, uint32_t h,
                                  const void* pixel, uint32_t zeilenBytes, bool direkt, bool verwerfen) override;
    GeraetErgebnis ErzeugeMipStufen(GeraetHandle textur) override;
    GeraetErgebnis FuelleTextur(GeraetHandle textur, uint32_t argb) override;
    void Freigeben(GeraetHandle handle) override;
    GeraetErgebnis SetRenderZiel(unsigned slot, GeraetFlaeche flaeche) override;
    GeraetErgebnis SetTiefenFlaeche(GeraetFlaeche flaeche) override;
    GeraetErgebnis SetViewport(uint32_t x, uint32_t y, uint32_t breite, uint32_t hoehe) override;
    GeraetErgebnis Leeren(unsigned flags, uint32_t argb) override;
    GeraetErgebnis LeereRechteck(uint32_t x, uint32_t y, uint32_t breite, uint32_t hoehe, uint32_t argb) override;
    GeraetErgebnis SetZustand(GeraetZustand zustand, uint32_t wert) override;
    GeraetErgebnis SetSamplerZustand(unsigned slot, GeraetSamplerZustand zustand, uint32_t wert) override;
    GeraetErgebnis SetTextur(unsigned slot, GeraetHandle textur) override;
    GeraetErgebnis SetVertexDeklaration(GeraetHandle deklaration) override;
    GeraetErgebnis SetVertexShader(GeraetHandle shader) override;
    GeraetErgebnis SetPixelShader(GeraetHandle shader) override;
    GeraetErgebnis SetStreamQuelle(unsigned stream, GeraetHandle buffer, uint32_t stride, uint32_t offset) override;
    GeraetErgebnis SetStreamFrequenz(unsigned stream, uint32_t frequenz) override;
    GeraetErgebnis SetIndizes(GeraetHandle buffer) override;
    GeraetErgebnis SetVertexKonstanten(unsigned erstes, const float* werte, unsigned anzahl) override;
    GeraetErgebnis SetPixelKonstanten(unsigned erstes, const float* werte, unsigned anzahl) override;
    GeraetErgebnis ZeichneIndiziert(uint32_t vertexAnzahl, uint32_t dreiecke) override;
    GeraetErgebnis LiesRueckseite(void* ziel, uint32_t zeilenBytes, uint32_t breite, uint32_t hoehe) override;
    void SetSparsam(bool an) override;
    void WarteAufGpu() override { glFinish(); }
    void MarkiereZeitabschnitt(uint32_t nummer) override;
    void LiesZeitabschnitte(std::vector<GeraetZeitabschnitt>& abschnitte) override;

private:
    enum class Art : uint8_t
    {
        VertexBuffer,
        IndexBuffer,
        Deklaration,
        VertexShader,
        PixelShader,
        Textur
    };
    struct Objekt
    {
        explicit Objekt(Art a) : art(a) {}
        Art art;
        GLuint name = 0;
        uint32_t groesse = 0;
        bool dynamisch = false;
        bool index32 = false;
        GeraetTexturBeschreibung textur;
        GLenum ziel = 0; // GL_TEXTURE_2D or GL_TEXTURE_CUBE_MAP
        std::vector<GeraetVertexElement> elemente;
        std::vector<GeraetSamplerBindung> sampler;
    };
    struct SamplerWerte
    {
        uint32_t u = 1, v = 1, min = 1, mag = 1, mip = 0, rand = 0, aniso = 1, maxMip = 0;
    };

    Quarn_GlGeraet(Fenster fenster, std::shared_ptr<void> halter);
    bool Init(const GeraetModus& modus);
    void ErzeugeRueckseite(const GeraetModus& modus);
    GeraetHandle Neu(Objekt objekt);
    Objekt* Finde(GeraetHandle h);
    GeraetErgebnis ErzeugeShader(GLenum art, Art objektArt, const std::string& code,
                                 const std::vector<GeraetSamplerBindung>& sampler, GeraetHandle& handle);
    GeraetErgebnis Erstellt(GLuint name, Objekt objekt, GeraetHandle& handle, void (*loesche)(GLsizei, const GLuint*));
    void BindeZiel();
    bool BindeProgramm();
    void BindeEingaben();
    void SetzeMischung();
    void SetzeSampler(unsigned slot);
    GLenum MinFilter(unsigned slot) const;
    void PruefeMipFilter(unsigned slot);
    void ZielGroesse(GeraetFlaeche f, uint32_t& b, uint32_t& h);

    std::shared_ptr<void> halter; // destroyed last: after every GL object is gone
    Fenster fenster;
    GeraetGrenzen grenzen;
    GeraetModus modus;
    std::unordered_map<GeraetHandle, Objekt> objekte;
    GeraetHandle naechstes = 1;

    GLuint vao = 0, rueckseiteFbo = 0, zielFbo = 0, fuellFbo = 0;
    GLuint farbPuffer = 0, tiefenPuffer = 0;
    GLuint konstantenPuffer[2] = {};
    // The register files as last set; uploaded whole into fresh storage at the next draw, so a draw still
    // reading the old values never makes the upload wait.
    float konstanten[2][256][4] = {};
    bool konstantenGeaendert[2] = {};
    // Each upload takes the next slice of a ring; a full ring is orphaned and starts again.
    GLintptr konstantenOffset[2] = {};
    GLintptr uboAusrichtung = 256;
    static constexpr GLsizeiptr kRingGroesse = 512 * 1024;
    GLuint samplerObjekte[kSamplerSlots] = {};
    SamplerWerte samplerWerte[kSamplerSlots];
    GLenum gebundenesZiel[kSamplerSlots] = {};
    // The texture bound to the slot has a single level: the minification filter leaves out the mip filter.
    bool nurEineStufe[kSamplerSlots] = {};
    uint32_t gebundeneStufen[kSamplerSlots] = {};
    bool sparsam = true;
    std::map<std::pair<GeraetHandle, GeraetHandle>, GLuint> programme;

    GeraetFlaeche flaechen[4];
    GeraetFlaeche tiefe;
    bool zielGeaendert = true;
    GeraetHandle deklaration = 0, vertexShader = 0, pixelShader = 0, indizes = 0;
    struct Stream
    {
        GeraetHandle buffer = 0;
        uint32_t stride = 0, frequenz = 1, offset = 0;
    } streams[4];
    unsigned gelesenStreams = 0; // bit n: the bound declaration reads stream n
    bool eingabenGeaendert = true;
    GLuint aktivesProgramm = 0;
    uint32_t mischung[7] = {}; // op, quelle, ziel, separat, alphaOp, alphaQuelle, alphaZiel
    uint32_t farbmaske = 15;
    bool tiefeSchreiben = true;
    // Timer queries of the stretches marked since the last read, the open one last; and finished queries for reuse.
    struct Messung
    {
        uint32_t nummer;
        GLuint abfrage;
    };
    std::vector<Messung> messungen;
    std::vector<GLuint> freieAbfragen;
    bool messungOffen = false;
};
