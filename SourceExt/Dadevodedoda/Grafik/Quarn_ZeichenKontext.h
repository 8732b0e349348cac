// Quarn_ZeichenKontext.h -- the one object through which the game creates GPU objects, binds them and draws.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Bild/TBereich.h"
#include "Grafik/Quarn_AlphaZustand.h"
#include "Grafik/Quarn_BasisObjekt.h"
#include "Grafik/Quarn_Darstellungsmodus.h"
#include "Grafik/Quarn_GrafikGeraet.h"
#include "Grafik/Quarn_IndexBuffer.h"
#include "Grafik/Quarn_VertexBuffer.h"
#include "Kern/Quarn_Zeit.h"
#include "Kern/TAlphaFarbe.h"
#include "Kern/TSlotVektor.h"
#include "Shading/Quarn_Programm.h"

class Quarn_VertexBuffer;
class Quarn_IndexBuffer;
class Quarn_VertexEingabe;
class Quarn_VertexShader;
class Quarn_PixelShader;
class Quarn_Programm;
class Quarn_Textur;
class Quarn_WuerfelTextur;
class Quarn_Renderziel;
class Quarn_Sampler;
class Quarn_AlphaZustand;
class Quarn_TiefeZustand;
struct Quarn_TexturVorgabedaten;
struct Quarn_WuerfelTexturVorgabedaten;
struct Quarn_RenderzielBeschreibung;
struct Quarn_SamplerBeschreibung;
struct Quarn_AlphaZustandBeschreibung;

class Quarn_ZeichenKontext
{
public:
    // The frame statistics: calls that reached the device, cleared by every Praesentiere.
    enum StatistikZaehler
    {
        ST_INDEX_ZEICHNEN,
        ST_INSTANZ_ZEICHNEN,
        ST_TEXTUREN,
        ST_PROGRAMME,
        ST_RENDERZIELE,
        ST_KONSTANTEN,
        ST_VIEWPORTS,
        ST_VERTEXBUFFER,
        ST_INDEXBUFFER,
        ST_ALPHAZUSTAENDE,
        ST_TIEFEZUSTAENDE,
        ST_RUECKSEITEN,
        ST_ANZAHL
    };
    // Screen flag bits the context reads.
    static constexpr int FLAG_VOLLBILD = 1;
    static constexpr int FLAG_VSYNC = 8;

    // Takes the device over; the mode and screen flags give the back buffer's size and kind.
    Quarn_ZeichenKontext(std::unique_ptr<Quarn_GrafikGeraet> geraet, const Quarn_Darstellungsmodus& modus,
                         int bildschirmFlags);
    ~Quarn_ZeichenKontext();
    Quarn_ZeichenKontext(const Quarn_ZeichenKontext&) = delete;
    Quarn_ZeichenKontext& operator=(const Quarn_ZeichenKontext&) = delete;

    // Creation. Every object is registered; it leaves only through VernichteObjekt or the destructor.
    Quarn_VertexBuffer* ErzeugeVertexBuffer(unsigned groesse, unsigned flags, const void* daten, unsigned datenGroesse,
                                            int datenModus);
    Quarn_IndexBuffer* ErzeugeIndexBuffer(const void* daten, unsigned datenGroesse, int datenModus);
    Quarn_VertexEingabe* ErzeugeVertexEingabe();
    Quarn_VertexShader* ErzeugeVertexShader();
    Quarn_PixelShader* ErzeugePixelShader();
    Quarn_Programm* ErzeugeProgramm(Quarn_VertexEingabe* eingabe, Quarn_VertexShader* vertexShader,
                                    Quarn_PixelShader* pixelShader);
    Quarn_Textur* ErzeugeTextur(unsigned breite, unsigned hoehe, unsigned mipStufen, unsigned flagWort,
                                const Quarn_TexturVorgabedaten& vorgabe);
    Quarn_WuerfelTextur* ErzeugeWuerfelTextur(unsigned kante, unsigned mipStufen, unsigned flagWort,
                                              const Quarn_WuerfelTexturVorgabedaten& vorgabe);
    Quarn_Renderziel* ErzeugeRenderziel(const Quarn_RenderzielBeschreibung& beschreibung);
    Quarn_Sampler* ErzeugeSampler(const Quarn_SamplerBeschreibung& beschreibung);
    Quarn_AlphaZustand* ErzeugeAlphaZustand(const Quarn_AlphaZustandBeschreibung& beschreibung);
    // Null is ignored.
    void VernichteObjekt(Quarn_BasisObjekt* objekt);

    // Binding and drawing.
    // Null binds the back buffer; binding the bound target again only resets the viewport.
    void SetRenderZiel(Quarn_Renderziel* ziel);
    // The bound target; null for the back buffer.
    Quarn_Renderziel* GetRenderZiel() const { return ziel; }
    // Cut at the target's edges; (0, 0, -1, -1) is the whole target.
    void SetRenderBereich(unsigned x, unsigned y, unsigned breite, unsigned hoehe);
    // Flag bit 0 colour, bit 1 depth.
    void Leeren(unsigned flags, const TAlphaFarbe& farbe);
    void LeereTextur(Quarn_Textur* textur, const TAlphaFarbe& farbe);
    // The colour of a rectangle of the bound target, cut at its edges; nothing for an empty one.
    void LeereRechteck(unsigned x, unsigned y, unsigned breite, unsigned hoehe, const TAlphaFarbe& farbe);
    // Switches back-face culling off.
    void SetRueckseite();
    void SetProgramm(Quarn_Programm* programm);
    // Handle bits 0-11 the vertex register, 12-23 the pixel register; 4095 in a field = none.
    void SetProgrammKonstante(uint32_t handle, float x, float y, float z, float w);
    // The stream's vertices begin offset bytes into the buffer.
    void SetVertexBuffer(unsigned stream, Quarn_VertexBuffer* buffer, unsigned stride, unsigned offset = 0);
    void SetIndexBuffer(Quarn_IndexBuffer* buffer);
    // Handle bits 8-15 the vertex sampler, 0-7 the pixel sampler, 255 = none; 0xFFFF does nothing.
    // The texture is a Quarn_Textur or Quarn_WuerfelTextur; null unbinds.
    void SetTextur(unsigned samplerHandle, Quarn_Sampler* sampler, Quarn_BasisObjekt* textur);
    void SetAlphaZustand(Quarn_AlphaZustand* zustand);
    void SetTiefeZustand();
    void ZeichneIndexElemente(unsigned dreiecke);
    // One quad (two triangles) per instance.
    void ZeichneIndexInstanzen(unsigned instanzen);
    void Praesentiere();
    void Zuruecksetzen();
    // Copies the overlapping part of the back buffer (top row first; A8R8G8B8, or R5G6B5 on a 16-bit screen)
    // into the region, converting to its format.
    void LiesBildschirmInhalt(TBereich& ziel);
    void GibStatistikAus();

    // On (the default), work no pixel needs is left out, by the callers that ask and by the device. Off, everything
    // is drawn the long way, as the plain twin the tests compare pictures with.
    void SetSparsam(bool an);
    bool Sparsam() const { return sparsam; }
    // Sprite drawers filter anisotropically only sprites minified at different scales along their axes; for the
    // others a GPU's anisotropic filter gives what trilinear filtering gives, which costs a software rasteriser
    // far less. Off, every sprite goes as the drawer's sampler says.
    bool anisotropNurGestreckt = true;

    // Measuring (benchmarks). Returns once the device has done all work queued so far.
    void WarteAufGeraet();
    // With a measurement on, every Abschnitt closes the open stretch of work and opens one under the name;
    // LiesAbschnitte closes the open one, waits for the device and returns the stretches since its last call in
    // order, with nanoseconds for each. GPU_ZEIT asks the device for the GPU's time (none on a device that cannot
    // time its work); EINZELN waits for the device at every mark and takes the real time in between, so each
    // stretch runs alone, from the first call to its last pixel.
    enum class Zeitmessung : uint8_t
    {
        AUS,
        GPU_ZEIT,
        EINZELN
    };
    Zeitmessung zeitMessung = Zeitmessung::AUS;
    void Abschnitt(std::string_view name)
    {
        if (zeitMessung != Zeitmessung::AUS)
            MarkiereAbschnitt(name);
    }
    std::vector<std::pair<std::string, uint64_t>> LiesAbschnitte();

    // The screen's current mode, read by the next reset and by binding the back buffer.
    void SetDarstellung(const Quarn_Darstellungsmodus& modus, int bildschirmFlags);
    // Evicts the video-memory objects unused for the last 90 % of the age of the oldest; returns the count.
    unsigned SchaffeVideoRAMPlatz();

    // For the GPU object classes only; everyone else goes through the operations above.
    Quarn_GrafikGeraet& Geraet() { return *geraet; }

    // Read by callers.
    struct Bereich
    {
        int x = 0, y = 0, breite = 0, hoehe = 0;
        bool operator==(const Bereich&) const = default;
    };
    GeraetGrenzen grenzen;
    Bereich viewport;
    int zielBreite = 0, zielHoehe = 0;
    uint32_t statistik[ST_ANZAHL] = {};
    bool geraetVerloren = false;
    Quarn_AlphaZustand* standardAlphaZustand = nullptr;
    Quarn_TiefeZustand* standardTiefeZustand = nullptr;

    // The registry; its slot numbers are the objects' registry indices.
    const TSlotVektor<Quarn_BasisObjekt*>& Objekte() const { return objekte; }

private:
    // Cache values no real setting has.
    static constexpr int64_t kUnbekannt = -1;

    // A binding is cached by the device handle it gave the device: an object evicted (handle 0) or
    // re-created (a new handle) since no longer matches and is bound again.
    struct Stream
    {
        Quarn_VertexBuffer* buffer = nullptr;
        GeraetHandle handle = 0;
        int32_t stride = -1;
        uint32_t offset = 0;
    };
    struct SamplerCache
    {
        GeraetHandle textur = 0;
        int64_t adresse = kUnbekannt, filter = kUnbekannt, rand = kUnbekannt, maxMip = kUnbekannt,
                maxAniso = kUnbekannt;
        int32_t samplerID = -1; // the sampler whose values were all set last
    };
    struct Bereichsmarke
    {
        unsigned erstes, ende; // [erstes, ende); empty when erstes > ende
    };

    std::unique_ptr<Quarn_GrafikGeraet> geraet;
    Quarn_Darstellungsmodus modus;
    int bildschirmFlags = 0;

    TSlotVektor<Quarn_BasisObjekt*> objekte;

    // The context's binding caches, by AllocID.
    int32_t zielID = -2;
    Quarn_Renderziel* ziel = nullptr;
    int32_t programmID = -1;
    Quarn_Programm* programm = nullptr;
    int rueckseite = 3;
    int32_t tiefeID = -2, alphaID = -2;
    Stream streams[4];
    Quarn_IndexBuffer* indexBuffer = nullptr;
    GeraetHandle indexHandle = 0;
    // Set when eviction released objects: the next draw re-creates and re-binds those still bound.
    bool neuBinden = false;

    // The device's state as last set.
    GeraetFlaeche farbFlaeche[4];
    GeraetFlaeche tiefenFlaeche;
    GeraetHandle deklaration = 0, vertexShader = 0, pixelShader = 0;
    float vertexKonst[256][4];
    float pixelKonst[224][4];
    Bereichsmarke vertexBereich, pixelBereich;
    int64_t zustaende[size_t(GeraetZustand::Anzahl)];
    SamplerCache sampler[kSamplerSlots];
    uint32_t streamFrequenz[4] = {};
    // The stream layout (count, per-instance streams) and instance count the frequencies were last set for.
    uint32_t frequenzStreams = ~0u, frequenzInstanzStreams = 0, frequenzInstanzen = 0;
    // The vertex count of the last draw, for the stream-0 size and stride it came from.
    uint32_t anzahlGroesse = 0, anzahlStride = 0, vertexAnzahl = 0;
    bool szeneOffen = false;
    bool sparsam = true;
    // Names of measured stretches; a stretch goes to the device as its index + 1.
    std::vector<std::string> abschnittNamen;
    // EINZELN: the stretches closed so far and the open one's number and start.
    std::vector<GeraetZeitabschnitt> einzelne;
    uint32_t offenerAbschnitt = 0;
    int64_t abschnittBeginn = 0;

    // Reports an internal error of the named operation. Kept out of line and cold so the setters' fast
    // paths carry no string work.
    [[gnu::cold, gnu::noinline]] static void Fehler(const char* meldung, const char* funktion, const char* datei,
                                                    int zeile);

    template <class T, class... A> T* Registriere(A&&... argumente);
    void Trage(Quarn_BasisObjekt* objekt);
    void Entferne(Quarn_BasisObjekt* objekt);

    void SetzeZustaendeZurueck();
    void SetzeGeraeteZustaendeZurueck();
    GeraetModus Modus() const;
    void BindeZiel(Quarn_Renderziel* ziel);
    void SetzeFlaeche(unsigned slot, GeraetFlaeche flaeche, bool melden);
    void SetzeZustand(GeraetZustand zustand, uint32_t wert, const char* fehler, const char* funktion);
    void BindeSampler(unsigned eintrag, unsigned slot, Quarn_Sampler* s, GeraetHandle textur);
    void BindeProgramm(Quarn_Programm& programm);
    void BindeAlphaZustand(Quarn_AlphaZustand& zustand);
    void PruefeUndBindeStream(unsigned stream, Quarn_VertexBuffer* buffer, unsigned stride, unsigned offset);
    void BindeStream(unsigned stream, Quarn_VertexBuffer& buffer, unsigned stride, unsigned offset);
    void BindeIndizes(Quarn_IndexBuffer& buffer);
    void BindeRausgeworfeneNeu();
    void UngueltigeKonstante();
    void SetzeFrequenzen(unsigned instanzen);
    void LadeKonstantenHoch();
    void BeginneSzene();
    void Zeichne(unsigned instanzen, unsigned dreiecke, const char* funktion);
    void MarkiereAbschnitt(std::string_view name);
    void MarkiereNummer(uint32_t nummer);
};

template <class T, class... A> T* Quarn_ZeichenKontext::Registriere(A&&... argumente)
{
    auto objekt = std::make_unique<T>(*this, std::forward<A>(argumente)...);
    Trage(objekt.get());
    return objekt.release();
}

// The binding fast paths: a draw of unchanged state costs a few compares. A cached buffer is still a use.

inline void Quarn_ZeichenKontext::SetProgramm(Quarn_Programm* p)
{
    if (p && p->allocID != programmID)
        BindeProgramm(*p);
}

inline void Quarn_ZeichenKontext::SetAlphaZustand(Quarn_AlphaZustand* a)
{
    if (a && a->allocID != alphaID)
        BindeAlphaZustand(*a);
}

inline void Quarn_ZeichenKontext::SetVertexBuffer(unsigned stream, Quarn_VertexBuffer* buffer, unsigned stride,
                                                  unsigned offset)
{
    if (stream < 4 && buffer)
    {
        const Stream& s = streams[stream];
        if (s.handle != 0 && s.handle == buffer->geraetBuffer && s.stride == int32_t(stride) && s.offset == offset)
        {
            // Bound every frame is used every frame: eviction must not take it for idle.
            buffer->letzteNutzung = gGlobaleZeit.jetzt;
            return;
        }
    }
    PruefeUndBindeStream(stream, buffer, stride, offset);
}

inline void Quarn_ZeichenKontext::SetIndexBuffer(Quarn_IndexBuffer* buffer)
{
    if (!buffer)
        return;
    if (indexHandle != 0 && indexHandle == buffer->geraetBuffer)
    {
        buffer->letzteNutzung = gGlobaleZeit.jetzt;
        return;
    }
    BindeIndizes(*buffer);
}

inline void Quarn_ZeichenKontext::SetProgrammKonstante(uint32_t handle, float x, float y, float z, float w)
{
    ++statistik[ST_KONSTANTEN];
    const unsigned v = handle & 0xFFF, p = (handle >> 12) & 0xFFF;
    // One register of a bank, widening the range that goes to the device before the next draw.
    auto setze = [x, y, z, w](float* r, Bereichsmarke& bereich, unsigned i) {
        r[0] = x;
        r[1] = y;
        r[2] = z;
        r[3] = w;
        bereich.erstes = i < bereich.erstes ? i : bereich.erstes;
        bereich.ende = i + 1 > bereich.ende ? i + 1 : bereich.ende;
    };
    if (v != 4095)
    {
        if (v < 256)
            setze(vertexKonst[v], vertexBereich, v);
        else
            UngueltigeKonstante();
    }
    if (p != 4095)
    {
        if (p < 224)
            setze(pixelKonst[p], pixelBereich, p);
        else
            UngueltigeKonstante();
    }
}
