// Quarn_NullGeraet.h -- a graphics device without hardware that records its calls and can fail on request.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <vector>

#include "Grafik/Quarn_GrafikGeraet.h"

// Lets rendering code run without hardware and lets a test inspect what it did. A test sets the
// failure fields, runs the code and then reads aufrufe, zaehler, objekte and the constant arrays,
// which are public for that purpose. The overrides feed these through the private Notiere and
// Erzeuge. Calls are logged in the order they arrive, while objects stay readable until Freigeben
// removes them.
class Quarn_NullGeraet : public Quarn_GrafikGeraet
{
public:
    // The values index zaehler and fehlerNoch, so they must stay consecutive from 0.
    enum class Op : uint8_t
    {
        BeginneSzene,
        BeendeSzene,
        Praesentiere,
        TesteKooperation,
        Zuruecksetzen,
        Warte,
        ErzeugeVertexBuffer,
        ErzeugeIndexBuffer,
        SchreibeBuffer,
        ErzeugeVertexDeklaration,
        ErzeugeVertexShader,
        ErzeugePixelShader,
        ErzeugeTextur,
        SchreibeTextur,
        ErzeugeMipStufen,
        FuelleTextur,
        Freigeben,
        SetRenderZiel,
        SetTiefenFlaeche,
        SetViewport,
        Leeren,
        SetZustand,
        SetSamplerZustand,
        SetTextur,
        SetVertexDeklaration,
        SetVertexShader,
        SetPixelShader,
        SetStreamQuelle,
        SetStreamFrequenz,
        SetIndizes,
        SetVertexKonstanten,
        SetPixelKonstanten,
        ZeichneIndiziert,
        LiesRueckseite,
        LeereRechteck,
        // Must stay last: as the number of operations it sizes both arrays.
        Anzahl
    };

    // One recorded call with its arguments in order (flags as 0/1).
    struct Aufruf
    {
        Op op;
        // What a field means depends on op, and unused ones stay 0. Successful creations put the
        // new handle in f; ErzeugeTextur also puts levels, format and packed flags in c, d and e.
        uint32_t a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;
    };

    // A device object as the device holds it.
    struct Objekt
    {
        // The operation that created the object, set by Erzeuge when it stores it; it tells which
        // of the fields below are filled.
        Op art = Op::Anzahl;
        uint32_t groesse = 0;
        bool dynamisch = false;
        GeraetTexturBeschreibung textur;
        std::vector<GeraetVertexElement> elemente;
        std::vector<uint8_t> inhalt;                     // buffers
        std::map<uint32_t, std::vector<uint8_t>> stufen; // textures: (face << 8 | level) -> tightly packed rows
        std::string code;                                // shaders
        std::vector<GeraetSamplerBindung> sampler;
    };

    explicit Quarn_NullGeraet(GeraetGrenzen grenzen = {4096, 4096, 16, 4});

    // Recording, off for benchmarks: then only the counters run.
    bool aufzeichnen = true;
    // Grows with every recorded call until Vergiss, so long runs should clear it or switch
    // recording off.
    std::vector<Aufruf> aufrufe;
    // Runs on regardless of aufzeichnen and is not reset by Vergiss; compare values before and
    // after a step.
    uint64_t zaehler[size_t(Op::Anzahl)] = {};
    // Holds the live objects by value. An entry left over after everything was released points to
    // a handle that was not freed.
    std::map<GeraetHandle, Objekt> objekte;

    // Failures on request.
    unsigned videoRamVollNoch = 0; // the next n creations answer VideoRamVoll
    // Takes precedence over videoRamVollNoch, whose count does not go down meanwhile.
    bool videoRamImmerVoll = false;
    // Indexed by Op. An operation's count goes down with each of its calls, even where the caller
    // gets no result, as with Freigeben.
    unsigned fehlerNoch[size_t(Op::Anzahl)] = {};     // the next n calls of an operation fail with Fehler
    // Answers are taken from the front, one per call, so push them in the order in which they
    // should appear.
    std::deque<GeraetErgebnis> praesentiereAntworten; // then Ok
    std::deque<GeraetErgebnis> kooperationsAntworten; // then Ok
    std::deque<GeraetErgebnis> resetAntworten;        // then Ok
    // While set, resets that do not fail otherwise answer GeraetVerloren, and resetAntworten keeps
    // its entries.
    bool resetImmerVerloren = false;

    // Forgets the records only; counters, objects and planned failures remain.
    void Vergiss() { aufrufe.clear(); }
    size_t Anzahl(Op op) const;
    // The recorded calls of one operation.
    std::vector<Aufruf> Alle(Op op) const;
    // Null for a handle that is unknown or released. The pointer stays valid while other objects
    // come and go, since map nodes do not move.
    const Objekt* Finde(GeraetHandle h) const;

    GeraetGrenzen GetGrenzen() override { return grenzen; }
    GeraetErgebnis BeginneSzene() override;
    GeraetErgebnis BeendeSzene() override;
    GeraetErgebnis Praesentiere() override;
    GeraetErgebnis TesteKooperation() override;
    GeraetErgebnis Zuruecksetzen(const GeraetModus& modus) override;
    void Warte(unsigned millisekunden) override;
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
    void SetSparsam(bool) override {}
    // Without hardware there is nothing to wait for and no time to measure.
    void WarteAufGpu() override {}
    void MarkiereZeitabschnitt(uint32_t) override {}
    // Emptied so that the caller does not take earlier entries for new measurements.
    void LiesZeitabschnitte(std::vector<GeraetZeitabschnitt>& abschnitte) override { abschnitte.clear(); }

    // The constant registers as last uploaded.
    float vertexKonstanten[256][4] = {};
    // Indexed by register, then component; registers never uploaded read as 0.
    float pixelKonstanten[224][4] = {};

private:
    // Only reported to the caller: creations are not checked against these limits.
    GeraetGrenzen grenzen;
    // Starts at 1 because 0 means no object. It only counts up, so a released handle is not given
    // out again soon and stale uses stay visible.
    GeraetHandle naechstesHandle = 1;

    GeraetErgebnis Notiere(Op op, uint32_t a = 0, uint32_t b = 0, uint32_t c = 0, uint32_t d = 0, uint32_t e = 0,
                           uint32_t f = 0);
    // Takes the object by value so that it can be moved into objekte; a and b go into the record.
    GeraetErgebnis Erzeuge(Op op, Objekt objekt, GeraetHandle& handle, uint32_t a = 0, uint32_t b = 0);
};
