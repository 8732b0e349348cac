// Quarn_ZeichenKontext.cpp -- registry, binding caches, frame protocol and device reset of the draw context.
#include "Grafik/Quarn_ZeichenKontext.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <typeinfo>

#include "Grafik/Quarn_AlphaZustand.h"
#include "Grafik/Quarn_IndexBuffer.h"
#include "Grafik/Quarn_Renderziel.h"
#include "Grafik/Quarn_Sampler.h"
#include "Grafik/Quarn_Textur.h"
#include "Grafik/Quarn_TiefeZustand.h"
#include "Grafik/Quarn_VertexBuffer.h"
#include "Grafik/Quarn_VertexEingabe.h"
#include "Grafik/Quarn_WuerfelTextur.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Kern/Quarn_System.h"
#include "Kern/Quarn_TypName.h"
#include "Kern/Quarn_Zeit.h"
#include "Konsole/Quarn_Konsole.h"
#include "Shading/Quarn_PixelShader.h"
#include "Shading/Quarn_Programm.h"
#include "Shading/Quarn_VertexShader.h"

// Keeps the registry of graphics objects, shadows the device's state to skip redundant calls, and
// runs draws, presentation and device reset. Binding calls bring an object onto the device with
// Benutzen and record what was bound. Zeichne then sends whatever is still outstanding: evicted
// bindings, stream frequencies, shader constants and the start of the scene. Praesentiere closes
// the scene and handles a lost device, where Zuruecksetzen releases the video memory objects,
// resets the device and forgets the cached state. Eviction only sets neuBinden, and the next draw
// repairs the bindings.
#define KONTEXT_FEHLER(meldung, funktion) Fehler((meldung), (funktion), __FILE__, __LINE__)

namespace
{
constexpr const char* kImpl = "Quarn_ZeichenKontextImplDX9::";
// A device that stays lost must not hold the game in the reset loop: after this many probes
// (about five seconds) the reset gives up and the next frame tries again.
constexpr unsigned kMaxResetVersuche = 50;
} // namespace

Quarn_ZeichenKontext::Quarn_ZeichenKontext(std::unique_ptr<Quarn_GrafikGeraet> g, const Quarn_Darstellungsmodus& m,
                                           int flags)
    : geraet(std::move(g)), modus(m), bildschirmFlags(flags)
{
    // Both resets come first, because they would wipe the surfaces and default states set below.
    SetzeZustaendeZurueck();
    SetzeGeraeteZustaendeZurueck();
    grenzen = geraet->GetGrenzen();
    // Recorded without a device call: a new Direct3D 9 device starts with its back buffer and
    // depth surface bound.
    farbFlaeche[0] = {kRueckseite, 0};
    tiefenFlaeche = {kRueckseite, 0};

    standardAlphaZustand = ErzeugeAlphaZustand(Quarn_AlphaZustandBeschreibung());
    SetAlphaZustand(standardAlphaZustand);
    standardTiefeZustand = Registriere<Quarn_TiefeZustand>(false, false, GeraetVergleich::KleinerGleich);
    SetTiefeZustand();
    SetRueckseite();
}

Quarn_ZeichenKontext::~Quarn_ZeichenKontext()
{
    // The context's own default states go first, so that the loop below reports only objects that
    // others did not release.
    for (Quarn_BasisObjekt* o :
         {static_cast<Quarn_BasisObjekt*>(standardTiefeZustand), static_cast<Quarn_BasisObjekt*>(standardAlphaZustand)})
        VernichteObjekt(o);
    for (Quarn_BasisObjekt* o : objekte)
    {
        gKonsole.PrintDebug("%s mit AllocID %d nicht freigegeben.", Quarn_TypName(typeid(*o)).c_str(), o->allocID);
        // Deleted directly and not through VernichteObjekt, so that the registry does not change
        // while it is walked. The device still exists here, which destructors need to free their
        // handles.
        delete o;
    }
    objekte.Leere();
    if (szeneOffen)
        geraet->BeendeSzene();
}

void Quarn_ZeichenKontext::Fehler(const char* meldung, const char* funktion, const char* datei, int zeile)
{
    MeldeInternenFehler(meldung, std::string(kImpl) + funktion, datei, zeile);
}

// Registry.

void Quarn_ZeichenKontext::Trage(Quarn_BasisObjekt* objekt) { objekt->registerIndex = objekte.Einfuegen(objekt); }

void Quarn_ZeichenKontext::Entferne(Quarn_BasisObjekt* objekt)
{
    const uint32_t i = objekt->registerIndex;
    // Slot and pointer must both match, so an object that is not registered cannot remove another
    // one from its slot.
    if (objekte.IstBelegt(i) && objekte[i] == objekt)
        objekte.Entferne(i);
    // Pointers the context keeps must not outlive their objects.
    if (objekt == ziel)
        ziel = nullptr;
    if (objekt == programm)
        programm = nullptr;
    for (Stream& s : streams)
        if (objekt == s.buffer)
            s.buffer = nullptr;
    if (objekt == indexBuffer)
        indexBuffer = nullptr;
    if (objekt == standardAlphaZustand)
        standardAlphaZustand = nullptr;
    if (objekt == standardTiefeZustand)
        standardTiefeZustand = nullptr;
}

void Quarn_ZeichenKontext::VernichteObjekt(Quarn_BasisObjekt* objekt)
{
    if (!objekt)
        return;
    // Must come before the delete, since it reads registerIndex and compares the object with the
    // kept pointers.
    Entferne(objekt);
    delete objekt;
}

Quarn_VertexBuffer* Quarn_ZeichenKontext::ErzeugeVertexBuffer(unsigned groesse, unsigned flags, const void* daten,
                                                              unsigned datenGroesse, int datenModus)
{
    return Registriere<Quarn_VertexBuffer>(groesse, flags, daten, datenGroesse, datenModus);
}

Quarn_IndexBuffer* Quarn_ZeichenKontext::ErzeugeIndexBuffer(const void* daten, unsigned datenGroesse, int datenModus)
{
    return Registriere<Quarn_IndexBuffer>(daten, datenGroesse, datenModus);
}

Quarn_VertexEingabe* Quarn_ZeichenKontext::ErzeugeVertexEingabe() { return Registriere<Quarn_VertexEingabe>(); }
Quarn_VertexShader* Quarn_ZeichenKontext::ErzeugeVertexShader() { return Registriere<Quarn_VertexShader>(); }
Quarn_PixelShader* Quarn_ZeichenKontext::ErzeugePixelShader() { return Registriere<Quarn_PixelShader>(); }

Quarn_Programm* Quarn_ZeichenKontext::ErzeugeProgramm(Quarn_VertexEingabe* e, Quarn_VertexShader* vs,
                                                      Quarn_PixelShader* ps)
{
    return Registriere<Quarn_Programm>(e, vs, ps);
}

Quarn_Textur* Quarn_ZeichenKontext::ErzeugeTextur(unsigned breite, unsigned hoehe, unsigned mipStufen,
                                                  unsigned flagWort, const Quarn_TexturVorgabedaten& vorgabe)
{
    return Registriere<Quarn_Textur>(breite, hoehe, mipStufen, flagWort, vorgabe);
}

Quarn_WuerfelTextur* Quarn_ZeichenKontext::ErzeugeWuerfelTextur(unsigned kante, unsigned mipStufen, unsigned flagWort,
                                                                const Quarn_WuerfelTexturVorgabedaten& vorgabe)
{
    return Registriere<Quarn_WuerfelTextur>(kante, mipStufen, flagWort, vorgabe);
}

Quarn_Renderziel* Quarn_ZeichenKontext::ErzeugeRenderziel(const Quarn_RenderzielBeschreibung& b)
{
    return Registriere<Quarn_Renderziel>(b);
}

Quarn_Sampler* Quarn_ZeichenKontext::ErzeugeSampler(const Quarn_SamplerBeschreibung& b)
{
    return Registriere<Quarn_Sampler>(b);
}

Quarn_AlphaZustand* Quarn_ZeichenKontext::ErzeugeAlphaZustand(const Quarn_AlphaZustandBeschreibung& b)
{
    return Registriere<Quarn_AlphaZustand>(b);
}

// Eviction.

unsigned Quarn_ZeichenKontext::SchaffeVideoRAMPlatz()
{
    // Two passes: the first finds the longest unused object on the device, the second evicts all
    // whose age exceeds about 90 percent of that age. If the oldest was used 100 seconds ago, one
    // used 95 seconds ago goes and one used 80 seconds ago stays. If nothing is older than the
    // current time, nothing is evicted and the result is 0.
    const TZeit jetzt = gGlobaleZeit.jetzt;
    TZeit aeltestes = jetzt;
    for (Quarn_BasisObjekt* o : objekte)
        if (o->BelegtVideoRAM() && o->zustand == Quarn_BasisObjekt::AufGeraet && o->letzteNutzung < aeltestes)
            aeltestes = o->letzteNutzung;
    const int64_t alter = (jetzt - aeltestes).ticks;
    auto sekunden = [](int64_t ticks) { return float(double(ticks)) * gZeitFrequenzRezF; };
    // If even the oldest object was used less than a second ago, the objects in current use do not
    // fit together and will keep evicting each other.
    if (sekunden(alter) < 1.0f)
        gKonsole.PrintDebug("?Quarn_Screen3D::SchaffeVideoRAMPlatz(): Rausgeworfene Resourcen sind sehr jung! "
                            "Hinweis auf VideoRAM-Mangel.");
    const int64_t grenzAlter = int64_t(double(alter) * double(0.9f));
    const TZeit grenze = jetzt - TZeit(grenzAlter);
    unsigned anzahl = 0;
    for (Quarn_BasisObjekt* o : objekte)
        if (o->BelegtVideoRAM() && o->zustand == Quarn_BasisObjekt::AufGeraet && o->letzteNutzung < grenze)
        {
            o->Rauswerfen();
            ++anzahl;
        }
    gKonsole.PrintDebug("VideoRAM voll, Platz geschaffen: %d Resourcen rausgeworfen, Grenzalter %f", int(anzahl),
                        double(sekunden(grenzAlter)));
    // Evicted objects may still be bound on the device; the next draw binds them again.
    if (anzahl)
        neuBinden = true;
    return anzahl;
}

// Caches.

void Quarn_ZeichenKontext::SetzeZustaendeZurueck()
{
    // -2 differs from the -1 that stands for the back buffer, so the next SetRenderZiel binds in
    // full even for a null target.
    zielID = -2;
    ziel = nullptr;
    zielBreite = modus.breite;
    zielHoehe = modus.hoehe;
    viewport = {0, 0, modus.breite, modus.hoehe};
    programmID = -1;
    programm = nullptr;
    // Any value but 0 makes the next SetRueckseite send its state to the device.
    rueckseite = 3;
    alphaID = tiefeID = -2;
    for (Stream& s : streams)
        s = Stream();
    indexBuffer = nullptr;
    indexHandle = 0;
}

// Forgets what the device is believed to hold. It must run after each successful device reset, or
// the caches would suppress calls that the device needs again.
void Quarn_ZeichenKontext::SetzeGeraeteZustaendeZurueck()
{
    for (GeraetFlaeche& f : farbFlaeche)
        f = {};
    tiefenFlaeche = {};
    deklaration = vertexShader = pixelShader = 0;
    std::memset(vertexKonst, 0, sizeof vertexKonst);
    std::memset(pixelKonst, 0, sizeof pixelKonst);
    // A start above the end marks an empty range, so LadeKonstantenHoch uploads nothing.
    vertexBereich = pixelBereich = {480, 0};
    // kUnbekannt keeps the next setting of a state from being taken as already done.
    for (int64_t& z : zustaende)
        z = kUnbekannt;
    for (SamplerCache& s : sampler)
        s = SamplerCache();
    // 0 matches none of the values SetzeFrequenzen sends, so each stream a program reads is set
    // again.
    std::fill(std::begin(streamFrequenz), std::end(streamFrequenz), 0u);
    // No program has this many streams, so the next draw is sure to call SetzeFrequenzen.
    frequenzStreams = ~0u;
}

void Quarn_ZeichenKontext::SetDarstellung(const Quarn_Darstellungsmodus& m, int flags)
{
    // Only stored here; the device takes the new mode at the next Zuruecksetzen, which reads it
    // through Modus.
    modus = m;
    bildschirmFlags = flags;
}

GeraetModus Quarn_ZeichenKontext::Modus() const
{
    GeraetModus m;
    // A negative size would turn into a huge unsigned number, so -1 becomes 0.
    m.breite = uint32_t(std::max(modus.breite, 0));
    m.hoehe = uint32_t(std::max(modus.hoehe, 0));
    m.bit16 = modus.farbtiefe == 1;
    m.vollbild = (bildschirmFlags & FLAG_VOLLBILD) != 0;
    m.vsync = (bildschirmFlags & FLAG_VSYNC) != 0;
    return m;
}

// Render targets and viewport.

void Quarn_ZeichenKontext::SetzeFlaeche(unsigned slot, GeraetFlaeche flaeche, bool melden)
{
    if (farbFlaeche[slot] == flaeche)
        return;
    // With melden set, a failure leaves the cache unchanged, so the next call tries the same
    // surface again.
    if (geraet->SetRenderZiel(slot, flaeche) != GeraetErgebnis::Ok && melden)
    {
        KONTEXT_FEHLER("Failed to set render target.", "SetRenderZiel");
        return;
    }
    farbFlaeche[slot] = flaeche;
}

void Quarn_ZeichenKontext::BindeZiel(Quarn_Renderziel* z)
{
    if (!z)
    {
        SetzeFlaeche(0, {kRueckseite, 0}, false);
        // The other slots are emptied, or draws to the back buffer would still write into surfaces
        // of the previous target.
        for (unsigned i = 1; i < 4; ++i)
            SetzeFlaeche(i, {}, false);
        if (!(tiefenFlaeche == GeraetFlaeche{kRueckseite, 0}))
        {
            geraet->SetTiefenFlaeche({kRueckseite, 0});
            tiefenFlaeche = {kRueckseite, 0};
        }
        return;
    }
    for (unsigned i = 0; i < 4; ++i)
    {
        GeraetFlaeche soll = z->farbFlaeche[i];
        // Direct3D 9 needs a surface in slot 0, so a target without a colour surface there gets
        // the back buffer.
        if (i == 0 && soll.textur == 0)
            soll = {kRueckseite, 0};
        if (farbFlaeche[i] == soll)
            continue;
        if (geraet->SetRenderZiel(i, soll) != GeraetErgebnis::Ok)
        {
            KONTEXT_FEHLER("Failed to set render target.", "SetRenderZiel");
            // Slots already changed keep their new cache entries and the failed one its old entry,
            // so the cache still matches the device and a later call continues from there.
            return;
        }
        farbFlaeche[i] = soll;
    }
    if (!(tiefenFlaeche == z->tiefenFlaeche))
    {
        if (geraet->SetTiefenFlaeche(z->tiefenFlaeche) != GeraetErgebnis::Ok)
        {
            KONTEXT_FEHLER("Failed to set zbuffer.", "SetRenderZiel");
            return;
        }
        tiefenFlaeche = z->tiefenFlaeche;
    }
}

void Quarn_ZeichenKontext::SetRenderZiel(Quarn_Renderziel* z)
{
    // Targets are compared by allocID, and -1 stands for the back buffer.
    const int32_t id = z ? z->allocID : -1;
    if (id == zielID)
    {
        // Still a use: the target (or a texture of it) may have been evicted or re-created since it was bound.
        if (z)
        {
            z->Benutzen();
            BindeZiel(z);
        }
        // The oversized extent is cut to the target, which restores the full viewport.
        SetRenderBereich(0, 0, ~0u, ~0u);
        return;
    }
    if (z)
    {
        z->Benutzen();
        BindeZiel(z);
        // A size of 0 in the description stands for the size of the current display mode.
        zielBreite = z->beschreibung.breite ? int(z->beschreibung.breite) : modus.breite;
        zielHoehe = z->beschreibung.hoehe ? int(z->beschreibung.hoehe) : modus.hoehe;
    }
    else
    {
        BindeZiel(nullptr);
        zielBreite = modus.breite;
        zielHoehe = modus.hoehe;
    }
    ziel = z;
    zielID = id;
    ++statistik[ST_RENDERZIELE];
    // Only recorded, because Direct3D 9 itself sets the viewport to the full surface when render
    // target 0 is set.
    viewport = {0, 0, zielBreite, zielHoehe};
}

void Quarn_ZeichenKontext::SetRenderBereich(unsigned x, unsigned y, unsigned breite, unsigned hoehe)
{
    // Calculated in 64 bits so that start plus extent cannot overflow with an extent of ~0u. On an
    // 800 wide target, x 700 with ~0u gives a width of 100, and x 900 becomes 800 with a width of
    // 0.
    const uint64_t zb = uint64_t(std::max(zielBreite, 0)), zh = uint64_t(std::max(zielHoehe, 0));
    const uint64_t x1 = std::min<uint64_t>(x, zb), y1 = std::min<uint64_t>(y, zh);
    const uint64_t b = std::min<uint64_t>(x1 + breite, zb) - x1;
    const uint64_t h = std::min<uint64_t>(y1 + hoehe, zh) - y1;
    const Bereich neu{int(x1), int(y1), int(b), int(h)};
    if (neu == viewport)
        return;
    if (geraet->SetViewport(uint32_t(x1), uint32_t(y1), uint32_t(b), uint32_t(h)) != GeraetErgebnis::Ok)
        KONTEXT_FEHLER("Failed to set viewport.", "SetRenderBereich");
    ++statistik[ST_VIEWPORTS];
    viewport = neu;
}

namespace
{
// The result has alpha in the top byte, then red, green and blue. 0.5 gives 128 and 1.0 gives 255;
// larger values wrap and are not clamped, so 1.01 gives 258, cut to 2.
uint32_t Packe(float r, float g, float b, float a)
{
    // Each channel as c * 255 + 0.5 truncated, cut to its low 8 bits; the float goes through a
    // signed 64-bit value so out-of-range colours stay defined.
    auto k = [](float c) {
        const double v = double(c) * 255.0 + 0.5;
        // Written as a negated range test so that NaN, which fails both comparisons, also gives 0.
        if (!(v > -9.0e18 && v < 9.0e18))
            return 0u;
        return uint32_t(int64_t(v)) & 0xFF;
    };
    return k(a) << 24 | k(r) << 16 | k(g) << 8 | k(b);
}
} // namespace

void Quarn_ZeichenKontext::Leeren(unsigned flags, const TAlphaFarbe& farbe)
{
    // Only the two lowest flag bits reach the device.
    if (geraet->Leeren(flags & 3, Packe(farbe.r, farbe.g, farbe.b, farbe.a)) != GeraetErgebnis::Ok)
        KONTEXT_FEHLER("Failed to clear buffers", "Leeren");
}

void Quarn_ZeichenKontext::LeereRechteck(unsigned x, unsigned y, unsigned breite, unsigned hoehe,
                                         const TAlphaFarbe& farbe)
{
    if (breite == 0 || hoehe == 0)
        return;
    if (geraet->LeereRechteck(x, y, breite, hoehe, Packe(farbe.r, farbe.g, farbe.b, farbe.a)) != GeraetErgebnis::Ok)
        KONTEXT_FEHLER("Failed to clear buffers", "LeereRechteck");
}

void Quarn_ZeichenKontext::LeereTextur(Quarn_Textur* textur, const TAlphaFarbe& farbe)
{
    if (!textur)
        return;
    // An evicted texture has no device handle, so it must be brought back before the handle is
    // checked and filled.
    textur->Benutzen();
    if (!textur->geraetTextur)
    {
        KONTEXT_FEHLER("Textur-Surface nicht ermittelbar", "Leeren");
        return;
    }
    if (geraet->FuelleTextur(textur->geraetTextur, farbe.AlsARGB()) != GeraetErgebnis::Ok)
        KONTEXT_FEHLER("Textur leeren gescheitert", "Leeren");
}

void Quarn_ZeichenKontext::SetRueckseite()
{
    // 0 means the state has already been sent; after a reset of the caches the value is 3 and the
    // call goes through once.
    if (!rueckseite)
        return;
    rueckseite = 0;
    if (geraet->SetZustand(GeraetZustand::Rueckseiten, kRueckseitenAus) != GeraetErgebnis::Ok)
        KONTEXT_FEHLER("Rückseiten-Änderung gescheitert.", "SetRueckseite");
    ++statistik[ST_RUECKSEITEN];
}

// Programs, buffers and draws.

void Quarn_ZeichenKontext::BindeProgramm(Quarn_Programm& programmObjekt)
{
    Quarn_Programm* p = &programmObjekt;
    // Must come first, because it may create device objects anew and so change the handles
    // compared below.
    p->Benutzen();
    // Recorded before the device calls, so the program counts as the current one even if one of
    // them fails.
    programm = p;
    programmID = p->allocID;
    ++statistik[ST_PROGRAMME];
    // Declaration and shaders are compared one by one, so two programs that share a vertex shader
    // change only what differs. After a failure the cache keeps the old handle and the next
    // binding tries again.
    if (p->geraetDeklaration != deklaration)
    {
        if (geraet->SetVertexDeklaration(p->geraetDeklaration) != GeraetErgebnis::Ok)
        {
            KONTEXT_FEHLER("Failed to set vertex input declaration.", "SetProgramm");
            return;
        }
        deklaration = p->geraetDeklaration;
    }
    if (p->geraetVertexShader != vertexShader)
    {
        if (geraet->SetVertexShader(p->geraetVertexShader) != GeraetErgebnis::Ok)
        {
            KONTEXT_FEHLER("Failed to set vertex shader.", "SetProgramm");
            return;
        }
        vertexShader = p->geraetVertexShader;
    }
    if (p->geraetPixelShader != pixelShader)
    {
        if (geraet->SetPixelShader(p->geraetPixelShader) != GeraetErgebnis::Ok)
        {
            KONTEXT_FEHLER("Failed to set pixel shader.", "SetProgramm");
            return;
        }
        pixelShader = p->geraetPixelShader;
    }
}

void Quarn_ZeichenKontext::PruefeUndBindeStream(unsigned stream, Quarn_VertexBuffer* buffer, unsigned stride,
                                                unsigned offset)
{
    // The tables hold four streams, and BindeStream takes a reference, so the index and a null
    // buffer must be caught here.
    if (stream >= 4 || !buffer)
    {
        KONTEXT_FEHLER("VertexBuffer-Zuweisung gescheitert", "SetVertexBuffer");
        return;
    }
    BindeStream(stream, *buffer, stride, offset);
}

void Quarn_ZeichenKontext::BindeStream(unsigned stream, Quarn_VertexBuffer& buffer, unsigned stride, unsigned offset)
{
    // May re-create the buffer, so the handle is read only after this call.
    buffer.Benutzen();
    if (geraet->SetStreamQuelle(stream, buffer.geraetBuffer, stride, offset) != GeraetErgebnis::Ok)
        KONTEXT_FEHLER("VertexBuffer-Zuweisung gescheitert", "SetVertexBuffer");
    Stream& s = streams[stream];
    s.buffer = &buffer;
    // Kept beside the pointer so that BindeRausgeworfeneNeu can tell when the buffer has since
    // received another device handle.
    s.handle = buffer.geraetBuffer;
    s.stride = int32_t(stride);
    s.offset = offset;
    ++statistik[ST_VERTEXBUFFER];
}

void Quarn_ZeichenKontext::BindeIndizes(Quarn_IndexBuffer& buffer)
{
    buffer.Benutzen();
    if (geraet->SetIndizes(buffer.geraetBuffer) != GeraetErgebnis::Ok)
        KONTEXT_FEHLER("IndexBuffer-Zuweisung gescheitert", "SetIndexBuffer");
    ++statistik[ST_INDEXBUFFER];
    indexBuffer = &buffer;
    // Remembered for the same comparison as the stream handles.
    indexHandle = buffer.geraetBuffer;
}

void Quarn_ZeichenKontext::BindeRausgeworfeneNeu()
{
    // The device still names the freed objects of whatever was bound when eviction ran. Bringing one back
    // may evict again, but never what was just brought back (it is the youngest): a few passes settle it.
    for (unsigned durchgang = 0; neuBinden && durchgang < 4; ++durchgang)
    {
        // Cleared before the bindings, because bringing an object back may evict others and set it
        // again, which calls for another pass.
        neuBinden = false;
        // A handle that differs from the bound one shows that the buffer was evicted or
        // re-created; the others need no call.
        for (unsigned i = 0; i < 4; ++i)
            if (Quarn_VertexBuffer* b = streams[i].buffer; b && b->geraetBuffer != streams[i].handle)
                BindeStream(i, *b, unsigned(streams[i].stride), streams[i].offset);
        if (indexBuffer && indexBuffer->geraetBuffer != indexHandle)
            BindeIndizes(*indexBuffer);
        if (ziel)
        {
            // Brings the target's surfaces back first; BindeZiel then sends only those whose
            // handles have changed.
            ziel->Benutzen();
            BindeZiel(ziel);
        }
    }
}

void Quarn_ZeichenKontext::SetzeFrequenzen(unsigned instanzen)
{
    if (instanzen > 0)
    {
        for (unsigned i = 0; i < programm->streamAnzahl && i < 4; ++i)
        {
            // Vertex streams are repeated once per instance, while instance streams advance one
            // record per instance. With 100 instances, stream 0 with vertices gets kIndexDaten |
            // 100 and stream 1 with instance data gets kInstanzDaten | 1.
            const uint32_t f =
                (programm->instanzStreams & (1u << i)) ? (kInstanzDaten | 1u) : (kIndexDaten | instanzen);
            if (streamFrequenz[i] != f)
            {
                geraet->SetStreamFrequenz(i, f);
                streamFrequenz[i] = f;
            }
        }
    }
    else
    {
        // Streams the program does not read keep their frequency, on the device and here.
        for (unsigned i = 0; i < programm->streamAnzahl && i < 4; ++i)
            if (streamFrequenz[i] != 1)
            {
                // 1 is the plain frequency and undoes what an earlier instanced draw left on this
                // stream.
                geraet->SetStreamFrequenz(i, 1);
                streamFrequenz[i] = 1;
            }
    }
    // The frequencies depend on nothing but the stream layout and the count: a draw with the same sets none.
    frequenzStreams = programm->streamAnzahl;
    frequenzInstanzStreams = programm->instanzStreams;
    frequenzInstanzen = instanzen;
}

void Quarn_ZeichenKontext::LadeKonstantenHoch()
{
    // The range includes erstes and excludes ende, and is sent as one block with any unchanged
    // registers in between: 10 to 15 sends the five registers 10 to 14.
    if (vertexBereich.erstes < vertexBereich.ende)
    {
        if (geraet->SetVertexKonstanten(vertexBereich.erstes, vertexKonst[vertexBereich.erstes],
                                        vertexBereich.ende - vertexBereich.erstes) != GeraetErgebnis::Ok)
            KONTEXT_FEHLER("Vertexkonstanten-Schreiben gescheitert", "InternVorZeichenAufruf");
        // Emptied after a failure too, so the same upload is not repeated at each draw.
        vertexBereich = {480, 0};
    }
    if (pixelBereich.erstes < pixelBereich.ende)
    {
        if (geraet->SetPixelKonstanten(pixelBereich.erstes, pixelKonst[pixelBereich.erstes],
                                       pixelBereich.ende - pixelBereich.erstes) != GeraetErgebnis::Ok)
            KONTEXT_FEHLER("Pixelkonstanten-Schreiben gescheitert", "InternVorZeichenAufruf");
        pixelBereich = {480, 0};
    }
}

void Quarn_ZeichenKontext::BeginneSzene()
{
    if (geraet->BeginneSzene() != GeraetErgebnis::Ok)
        KONTEXT_FEHLER("Failed to lock screen.", "StartZeichnen");
    // Set after a failure too, so the remaining draws of the frame do not try to open the scene
    // again.
    szeneOffen = true;
}

// The draw itself; whatever changes seldom (frequencies, constants, the scene, evicted bindings) is in
// functions of its own so that the path of an unchanged draw stays short.
inline void Quarn_ZeichenKontext::Zeichne(unsigned instanzen, unsigned dreiecke, const char* funktion)
{
    // Must run before the draw, because the device may still name freed buffers or surfaces.
    if (neuBinden) [[unlikely]]
        BindeRausgeworfeneNeu();
    const Quarn_Programm* p = programm;
    const Quarn_VertexBuffer* b = streams[0].buffer;
    // Without a program or a stream-0 buffer there is no vertex count and nothing sensible to draw.
    if (!p || !b) [[unlikely]]
    {
        KONTEXT_FEHLER("Zeichnen gescheitert", funktion);
        return;
    }
    // Usually equal from one draw to the next, which saves the loop over the streams.
    if (p->streamAnzahl != frequenzStreams || p->instanzStreams != frequenzInstanzStreams ||
        instanzen != frequenzInstanzen)
        SetzeFrequenzen(instanzen);
    if (vertexBereich.erstes < vertexBereich.ende || pixelBereich.erstes < pixelBereich.ende)
        LadeKonstantenHoch();
    if (!szeneOffen) [[unlikely]]
        BeginneSzene();
    const unsigned stride = p->strides[0];
    const uint32_t groesse = b->groesse;
    // The division is repeated only when stride or buffer size changes. A buffer of 4096 bytes
    // with stride 32 gives 128 vertices; stride 0 gives 0 instead of a division by zero.
    if (stride != anzahlStride || groesse != anzahlGroesse) [[unlikely]]
    {
        anzahlStride = stride;
        anzahlGroesse = groesse;
        vertexAnzahl = stride ? groesse / stride : 0;
    }
    if (geraet->ZeichneIndiziert(vertexAnzahl, dreiecke) != GeraetErgebnis::Ok) [[unlikely]]
        KONTEXT_FEHLER("Zeichnen gescheitert", funktion);
}

void Quarn_ZeichenKontext::ZeichneIndexElemente(unsigned dreiecke)
{
    // An instance count of 0 selects the plain stream frequencies.
    Zeichne(0, dreiecke, "ZeichneIndexElemente");
    ++statistik[ST_INDEX_ZEICHNEN];
}

void Quarn_ZeichenKontext::ZeichneIndexInstanzen(unsigned instanzen)
{
    // Each instance is drawn as two triangles, so the bound indices must describe a quad.
    Zeichne(instanzen, 2, "ZeichneIndexInstanzen");
    ++statistik[ST_INSTANZ_ZEICHNEN];
}

// Frame and reset.

void Quarn_ZeichenKontext::Praesentiere()
{
    // Direct3D 9 wants the scene ended before presenting; the next draw opens a new one by itself.
    if (szeneOffen)
    {
        geraet->BeendeSzene();
        szeneOffen = false;
    }
    if (geraet->Praesentiere() == GeraetErgebnis::GeraetVerloren)
        geraetVerloren = true;
    // While the window is minimised the device is not probed, and the flag stays set until it is
    // visible again.
    if (geraetVerloren && gSystem.praesenz != Quarn_System::Minimiert)
    {
        const GeraetErgebnis e = geraet->TesteKooperation();
        // The pause keeps a device that is not ready from being probed in a busy loop.
        if (e != GeraetErgebnis::Ok)
            geraet->Warte(50);
        // Only this answer means that a reset is possible now. A device that is still lost is
        // probed again after the next frame, and other answers end the lost state.
        if (e == GeraetErgebnis::NichtZurueckgesetzt)
            Zuruecksetzen();
        else if (e != GeraetErgebnis::GeraetVerloren)
            geraetVerloren = false;
    }
    // The counters cover one frame each.
    std::fill(std::begin(statistik), std::end(statistik), 0u);
}

void Quarn_ZeichenKontext::Zuruecksetzen()
{
    // A Direct3D 9 reset fails as long as resources in the default pool exist, so everything in
    // video memory is released first.
    for (Quarn_BasisObjekt* o : objekte)
        if (o->BelegtVideoRAM())
            o->Freigeben();
    if (szeneOffen)
    {
        geraet->BeendeSzene();
        szeneOffen = false;
    }
    gKonsole.PrintDebug("ReInit Darstellung: Device zurücksetzen");
    const GeraetModus m = Modus();
    bool zurueckgesetzt = false;
    for (unsigned versuch = 0; versuch < kMaxResetVersuche; ++versuch)
    {
        geraet->Warte(100);
        const GeraetErgebnis e = geraet->Zuruecksetzen(m);
        // Only a device that is still lost is worth another attempt; any other error is reported
        // and ends the loop.
        if (e == GeraetErgebnis::GeraetVerloren)
            continue;
        if (e != GeraetErgebnis::Ok)
            KONTEXT_FEHLER("D3D9-Reset gescheitert", "Zuruecksetzen");
        zurueckgesetzt = e == GeraetErgebnis::Ok;
        break;
    }
    // A device still lost is probed again after the next frame.
    geraetVerloren = !zurueckgesetzt;
    if (geraetVerloren)
        gKonsole.Print("!Quarn_ZeichenKontext::Zuruecksetzen(): Device bleibt verloren, nächster Versuch nach dem "
                       "nächsten Bild.");
    // After the reset the device has default states, so the cache is forgotten before objects are
    // restored or surfaces bound.
    SetzeGeraeteZustaendeZurueck();
    for (Quarn_BasisObjekt* o : objekte)
        if (o->BelegtVideoRAM())
            o->NachReset();
    SetzeZustaendeZurueck();
    // The surface cache is empty at this point, so the back buffer and its depth surface are
    // really sent to the device.
    BindeZiel(nullptr);
    // Replaces the -2 of the reset, since the back buffer is now bound and a null target needs no
    // new binding.
    zielID = -1;
    ++statistik[ST_RENDERZIELE];
}

void Quarn_ZeichenKontext::LiesBildschirmInhalt(TBereich& ziel)
{
    // This variable and the parameter ziel hide the members of the same names; neither the bound
    // target nor the culling state is touched.
    TBereich rueckseite;
    rueckseite.breite = uint32_t(std::max(modus.breite, 0));
    rueckseite.hoehe = uint32_t(std::max(modus.hoehe, 0));
    rueckseite.format = modus.farbtiefe == 1 ? PXFMT_R5G6B5 : PXFMT_A8R8G8B8;
    rueckseite.pitch = TBereich::BerechnePitch(rueckseite.format, rueckseite.breite);
    if (rueckseite.breite == 0 || rueckseite.hoehe == 0 || !ziel.pixel)
        return;
    // The screen is read into a tightly packed buffer in its own format, because Kopiere then does
    // the conversion to the caller's format. The cast makes the product a size_t calculation.
    std::vector<uint8_t> puffer(size_t(rueckseite.pitch) * rueckseite.hoehe);
    rueckseite.pixel = puffer.data();
    if (geraet->LiesRueckseite(puffer.data(), rueckseite.pitch, rueckseite.breite, rueckseite.hoehe) !=
        GeraetErgebnis::Ok)
    {
        KONTEXT_FEHLER("Failed to lock backbuffer.", "LiesBildschirmInhalt");
        return;
    }
    rueckseite.Kopiere(ziel);
}

void Quarn_ZeichenKontext::SetSparsam(bool an)
{
    sparsam = an;
    geraet->SetSparsam(an);
}

void Quarn_ZeichenKontext::WarteAufGeraet() { geraet->WarteAufGpu(); }

void Quarn_ZeichenKontext::MarkiereAbschnitt(std::string_view name)
{
    // Names are numbered from 1 in the order of their first use, and a repeated name gets its old
    // number again. For a new name, i is the old size and so already the index of the entry added
    // next.
    const size_t i = size_t(std::find(abschnittNamen.begin(), abschnittNamen.end(), name) - abschnittNamen.begin());
    if (i == abschnittNamen.size())
        abschnittNamen.emplace_back(name);
    MarkiereNummer(uint32_t(i) + 1);
}

void Quarn_ZeichenKontext::MarkiereNummer(uint32_t nummer)
{
    // In the other modes the device keeps the times itself and LiesAbschnitte collects them from
    // there.
    if (zeitMessung != Zeitmessung::EINZELN)
    {
        geraet->MarkiereZeitabschnitt(nummer);
        return;
    }
    // The wait comes before the clock is read, so that GPU work still queued counts towards the
    // section that ends here.
    geraet->WarteAufGpu();
    const int64_t jetzt =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    // Each mark closes the section before it: number 1 marked at 100 ns and number 2 at 400 ns
    // records 300 ns for number 1. Number 0 stands for no open section.
    if (offenerAbschnitt != 0)
        einzelne.push_back({offenerAbschnitt, uint64_t(jetzt - abschnittBeginn)});
    offenerAbschnitt = nummer;
    abschnittBeginn = jetzt;
}

std::vector<std::pair<std::string, uint64_t>> Quarn_ZeichenKontext::LiesAbschnitte()
{
    // Closes the last open section, which would otherwise have no end time.
    MarkiereNummer(0);
    std::vector<GeraetZeitabschnitt> roh;
    geraet->LiesZeitabschnitte(roh);
    roh.insert(roh.end(), einzelne.begin(), einzelne.end());
    einzelne.clear();
    std::vector<std::pair<std::string, uint64_t>> abschnitte;
    // Numbers are turned back into names, and 0 or numbers without a name are dropped. A section
    // marked several times appears several times, since the times are not added up.
    for (const GeraetZeitabschnitt& a : roh)
        if (a.nummer >= 1 && a.nummer <= abschnittNamen.size())
            abschnitte.emplace_back(abschnittNamen[a.nummer - 1], a.nanosekunden);
    return abschnitte;
}
