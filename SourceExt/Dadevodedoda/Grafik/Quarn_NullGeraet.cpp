// Quarn_NullGeraet.cpp -- the recording device: keeps buffer and texture bytes so tests can read them back.
#include "Grafik/Quarn_NullGeraet.h"

#include <algorithm>
#include <cstring>

namespace
{
// Stands in for a graphics device: calls named in Op pass through Notiere, which counts them,
// records them if wanted and hands out planned failures. Creations build an Objekt and give it to
// Erzeuge, which assigns a handle and stores it in objekte; the write calls look it up there and
// copy the bytes in. State and draw calls leave nothing but their record, while shader constants
// are also kept in register arrays. Presenting, the cooperation test and resets take their answers
// from queues that a test fills beforehand.
uint32_t BitsProPixel(GeraetFormat f)
{
    // One entry for each format value 0 to 14, in the order of the enumeration; a new format needs
    // its entry here.
    static constexpr uint8_t bits[] = {32, 16, 32, 16, 32, 64, 32, 64, 128, 32, 64, 4, 8, 8, 8};
    return bits[size_t(f)];
}
bool IstDxt(GeraetFormat f) { return f == GeraetFormat::DXT1 || f == GeraetFormat::DXT3 || f == GeraetFormat::DXT5; }

// The next queued answer of a device call, Ok once the queue is empty.
GeraetErgebnis NaechsteAntwort(std::deque<GeraetErgebnis>& antworten)
{
    if (antworten.empty())
        return GeraetErgebnis::Ok;
    const GeraetErgebnis e = antworten.front();
    antworten.pop_front();
    return e;
}
} // namespace

Quarn_NullGeraet::Quarn_NullGeraet(GeraetGrenzen g) : grenzen(g) {}

// Counts recorded calls, so it misses those made while aufzeichnen was off or before the last
// Vergiss; zaehler still includes them.
size_t Quarn_NullGeraet::Anzahl(Op op) const
{
    return size_t(std::count_if(aufrufe.begin(), aufrufe.end(), [op](const Aufruf& a) { return a.op == op; }));
}

std::vector<Quarn_NullGeraet::Aufruf> Quarn_NullGeraet::Alle(Op op) const
{
    std::vector<Aufruf> ergebnis;
    for (const auto& a : aufrufe)
        if (a.op == op)
            ergebnis.push_back(a);
    return ergebnis;
}

const Quarn_NullGeraet::Objekt* Quarn_NullGeraet::Finde(GeraetHandle h) const
{
    auto it = objekte.find(h);
    return it == objekte.end() ? nullptr : &it->second;
}

// Counts and records the call before deciding on failure, so failed calls show up too. With
// fehlerNoch at 2 for an operation, its next two calls return Fehler and the third returns Ok.
inline GeraetErgebnis Quarn_NullGeraet::Notiere(Op op, uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t e,
                                                uint32_t f)
{
    ++zaehler[size_t(op)];
    if (aufzeichnen)
        aufrufe.push_back({op, a, b, c, d, e, f});
    if (fehlerNoch[size_t(op)] > 0)
    {
        --fehlerNoch[size_t(op)];
        return GeraetErgebnis::Fehler;
    }
    return GeraetErgebnis::Ok;
}

// The common end of every creation. A planned Fehler is checked first and leaves videoRamVollNoch
// untouched; then come the two ways of running out of video memory. On each failure the handle
// stays 0 and the object is dropped.
GeraetErgebnis Quarn_NullGeraet::Erzeuge(Op op, Objekt objekt, GeraetHandle& handle, uint32_t a, uint32_t b)
{
    handle = 0;
    GeraetErgebnis e = Notiere(op, a, b);
    if (e != GeraetErgebnis::Ok)
        return e;
    if (videoRamImmerVoll)
        return GeraetErgebnis::VideoRamVoll;
    if (videoRamVollNoch > 0)
    {
        --videoRamVollNoch;
        return GeraetErgebnis::VideoRamVoll;
    }
    handle = naechstesHandle++;
    objekt.art = op;
    objekte.emplace(handle, std::move(objekt));
    // Notiere has just appended this call, so the last record is its own. Failed creations keep 0
    // in f.
    if (aufzeichnen)
        aufrufe.back().f = handle;
    return GeraetErgebnis::Ok;
}

GeraetErgebnis Quarn_NullGeraet::BeginneSzene() { return Notiere(Op::BeginneSzene); }
GeraetErgebnis Quarn_NullGeraet::BeendeSzene() { return Notiere(Op::BeendeSzene); }

GeraetErgebnis Quarn_NullGeraet::Praesentiere()
{
    // The result is dropped: what the caller sees comes from the queue alone, not from fehlerNoch.
    Notiere(Op::Praesentiere);
    return NaechsteAntwort(praesentiereAntworten);
}

GeraetErgebnis Quarn_NullGeraet::TesteKooperation()
{
    Notiere(Op::TesteKooperation);
    return NaechsteAntwort(kooperationsAntworten);
}

// The answer is chosen in a fixed order: a planned Fehler, then resetImmerVerloren, then the
// queue, which is not consumed while one of the others applies. Stored objects survive a reset, so
// releasing them is up to the caller.
GeraetErgebnis Quarn_NullGeraet::Zuruecksetzen(const GeraetModus& m)
{
    const GeraetErgebnis e = Notiere(Op::Zuruecksetzen, m.breite, m.hoehe, m.bit16, m.vollbild, m.vsync);
    if (e != GeraetErgebnis::Ok)
        return e;
    if (resetImmerVerloren)
        return GeraetErgebnis::GeraetVerloren;
    return NaechsteAntwort(resetAntworten);
}

void Quarn_NullGeraet::Warte(unsigned ms) { Notiere(Op::Warte, ms); }

GeraetErgebnis Quarn_NullGeraet::ErzeugeVertexBuffer(uint32_t groesse, bool dynamisch, GeraetHandle& handle)
{
    Objekt o;
    o.groesse = groesse;
    o.dynamisch = dynamisch;
    // The fill pattern makes bytes that were never written recognisable in a read-back.
    o.inhalt.assign(groesse, 0xCD);
    return Erzeuge(Op::ErzeugeVertexBuffer, std::move(o), handle, groesse, dynamisch);
}

GeraetErgebnis Quarn_NullGeraet::ErzeugeIndexBuffer(uint32_t groesse, bool index32, GeraetHandle& handle)
{
    Objekt o;
    o.groesse = groesse;
    o.inhalt.assign(groesse, 0xCD);
    return Erzeuge(Op::ErzeugeIndexBuffer, std::move(o), handle, groesse, index32);
}

GeraetErgebnis Quarn_NullGeraet::SchreibeBuffer(GeraetHandle buffer, const void* daten, uint32_t bytes, bool verwerfen)
{
    GeraetErgebnis e = Notiere(Op::SchreibeBuffer, buffer, bytes, verwerfen);
    auto it = objekte.find(buffer);
    // Rejected writes leave the content as it was. The size check also keeps the fill below inside
    // the buffer: writing 60 bytes to a buffer of 100 with verwerfen sets bytes 60 to 99 to 0xDD,
    // without it they keep their old values.
    if (e != GeraetErgebnis::Ok || it == objekte.end() || bytes > it->second.groesse)
        return GeraetErgebnis::Fehler;
    // Only the part not written over shows the discarded content.
    if (verwerfen)
        std::fill(it->second.inhalt.begin() + bytes, it->second.inhalt.end(), uint8_t(0xDD));
    // With 0 bytes daten may be null, which memcpy does not allow even for an empty copy.
    if (bytes)
        std::memcpy(it->second.inhalt.data(), daten, bytes);
    return GeraetErgebnis::Ok;
}

GeraetErgebnis Quarn_NullGeraet::ErzeugeVertexDeklaration(const GeraetVertexElement* elemente, unsigned anzahl,
                                                          GeraetHandle& handle)
{
    Objekt o;
    // Copied, so the caller's array need not outlive the call.
    o.elemente.assign(elemente, elemente + anzahl);
    return Erzeuge(Op::ErzeugeVertexDeklaration, std::move(o), handle, anzahl);
}

GeraetErgebnis Quarn_NullGeraet::ErzeugeVertexShader(const std::string& code,
                                                     const std::vector<GeraetSamplerBindung>& sampler,
                                                     GeraetHandle& handle)
{
    Objekt o;
    o.code = code;
    o.sampler = sampler;
    return Erzeuge(Op::ErzeugeVertexShader, std::move(o), handle);
}

GeraetErgebnis Quarn_NullGeraet::ErzeugePixelShader(const std::string& code,
                                                    const std::vector<GeraetSamplerBindung>& sampler,
                                                    GeraetHandle& handle)
{
    Objekt o;
    o.code = code;
    o.sampler = sampler;
    return Erzeuge(Op::ErzeugePixelShader, std::move(o), handle);
}

GeraetErgebnis Quarn_NullGeraet::ErzeugeTextur(const GeraetTexturBeschreibung& b, GeraetHandle& handle)
{
    Objekt o;
    o.textur = b;
    // Four switches packed into one record field: a dynamic render target without the other two
    // gives 2 + 4 = 6.
    uint32_t flags =
        uint32_t(b.wuerfel) | uint32_t(b.dynamisch) << 1 | uint32_t(b.renderziel) << 2 | uint32_t(b.autoMipMaps) << 3;
    GeraetErgebnis e = Erzeuge(Op::ErzeugeTextur, std::move(o), handle, b.breite, b.hoehe);
    // Erzeuge records failed calls as well, so the last entry belongs to this texture either way.
    // Its f already holds the handle.
    if (aufzeichnen)
    {
        aufrufe.back().c = b.stufen;
        aufrufe.back().d = uint32_t(b.format);
        aufrufe.back().e = flags;
    }
    return e;
}

GeraetErgebnis Quarn_NullGeraet::SchreibeTextur(GeraetHandle textur, unsigned seite, unsigned stufe, uint32_t w,
                                                uint32_t h, const void* pixel, uint32_t zeilenBytes, bool direkt,
                                                bool verwerfen)
{
    GeraetErgebnis e = Notiere(Op::SchreibeTextur, textur, seite << 8 | stufe, w, h, direkt, verwerfen);
    auto it = objekte.find(textur);
    if (e != GeraetErgebnis::Ok || it == objekte.end())
        return GeraetErgebnis::Fehler;
    const GeraetFormat f = it->second.textur.format;
    // Block-compressed formats are stored in rows of 4 x 4 blocks, with partial blocks rounded up.
    // For 10 x 6 pixels at 4 bits each, zeilen is 2, breite is 12 and bytes is 12 * 4 * 4 / 8 =
    // 24, or three blocks of 8 bytes per row.
    const uint32_t zeilen = IstDxt(f) ? (h + 3) / 4 : h;
    const uint32_t breite = IstDxt(f) ? (w + 3) / 4 * 4 : w;
    const uint32_t bytes = IstDxt(f) ? breite * 4 * BitsProPixel(f) / 8 : breite * BitsProPixel(f) / 8;
    // Face and level share one key, so face 2, level 3 is 515. A level gets its entry with the
    // first write to it.
    std::vector<uint8_t>& ziel = it->second.stufen[seite << 8 | stufe];
    ziel.resize(size_t(zeilen) * bytes);
    // The source advances by its own pitch while the target is packed. The minimum drops padding
    // at the end of longer source rows and avoids reading beyond shorter ones.
    for (uint32_t z = 0; z < zeilen; ++z)
        std::memcpy(ziel.data() + size_t(z) * bytes, static_cast<const uint8_t*>(pixel) + size_t(z) * zeilenBytes,
                    std::min(bytes, zeilenBytes));
    return GeraetErgebnis::Ok;
}

GeraetErgebnis Quarn_NullGeraet::ErzeugeMipStufen(GeraetHandle textur) { return Notiere(Op::ErzeugeMipStufen, textur); }

// Leaves a record only; the bytes in stufen do not change.
GeraetErgebnis Quarn_NullGeraet::FuelleTextur(GeraetHandle textur, uint32_t argb)
{
    return Notiere(Op::FuelleTextur, textur, argb);
}

// An unknown handle, 0 included, erases nothing but is still recorded. Pointers obtained from
// Finde for this handle end here.
void Quarn_NullGeraet::Freigeben(GeraetHandle handle)
{
    Notiere(Op::Freigeben, handle);
    objekte.erase(handle);
}

GeraetErgebnis Quarn_NullGeraet::SetRenderZiel(unsigned slot, GeraetFlaeche fl)
{
    return Notiere(Op::SetRenderZiel, slot, fl.textur, fl.seite);
}
GeraetErgebnis Quarn_NullGeraet::SetTiefenFlaeche(GeraetFlaeche fl)
{
    return Notiere(Op::SetTiefenFlaeche, fl.textur, fl.seite);
}
GeraetErgebnis Quarn_NullGeraet::SetViewport(uint32_t x, uint32_t y, uint32_t b, uint32_t h)
{
    return Notiere(Op::SetViewport, x, y, b, h);
}
GeraetErgebnis Quarn_NullGeraet::Leeren(unsigned flags, uint32_t argb) { return Notiere(Op::Leeren, flags, argb); }
GeraetErgebnis Quarn_NullGeraet::LeereRechteck(uint32_t x, uint32_t y, uint32_t b, uint32_t h, uint32_t argb)
{
    return Notiere(Op::LeereRechteck, x, y, b, h, argb);
}
GeraetErgebnis Quarn_NullGeraet::SetZustand(GeraetZustand z, uint32_t wert)
{
    return Notiere(Op::SetZustand, uint32_t(z), wert);
}
GeraetErgebnis Quarn_NullGeraet::SetSamplerZustand(unsigned slot, GeraetSamplerZustand z, uint32_t wert)
{
    return Notiere(Op::SetSamplerZustand, slot, uint32_t(z), wert);
}
GeraetErgebnis Quarn_NullGeraet::SetTextur(unsigned slot, GeraetHandle t) { return Notiere(Op::SetTextur, slot, t); }
GeraetErgebnis Quarn_NullGeraet::SetVertexDeklaration(GeraetHandle d) { return Notiere(Op::SetVertexDeklaration, d); }
GeraetErgebnis Quarn_NullGeraet::SetVertexShader(GeraetHandle s) { return Notiere(Op::SetVertexShader, s); }
GeraetErgebnis Quarn_NullGeraet::SetPixelShader(GeraetHandle s) { return Notiere(Op::SetPixelShader, s); }
GeraetErgebnis Quarn_NullGeraet::SetStreamQuelle(unsigned stream, GeraetHandle b, uint32_t stride, uint32_t offset)
{
    return Notiere(Op::SetStreamQuelle, stream, b, stride, offset);
}
GeraetErgebnis Quarn_NullGeraet::SetStreamFrequenz(unsigned stream, uint32_t f)
{
    return Notiere(Op::SetStreamFrequenz, stream, f);
}
GeraetErgebnis Quarn_NullGeraet::SetIndizes(GeraetHandle b) { return Notiere(Op::SetIndizes, b); }

GeraetErgebnis Quarn_NullGeraet::SetVertexKonstanten(unsigned erstes, const float* werte, unsigned anzahl)
{
    GeraetErgebnis e = Notiere(Op::SetVertexKonstanten, erstes, anzahl);
    // A register is four floats, hence 16 bytes. Six registers from 250 on end exactly at 255 and
    // are stored; seven would pass the end, so none of them is. The copy does not depend on e.
    if (erstes + anzahl <= 256)
        std::memcpy(vertexKonstanten[erstes], werte, anzahl * 16);
    return e;
}

GeraetErgebnis Quarn_NullGeraet::SetPixelKonstanten(unsigned erstes, const float* werte, unsigned anzahl)
{
    GeraetErgebnis e = Notiere(Op::SetPixelKonstanten, erstes, anzahl);
    // Same rule as for vertex constants, with 224 registers.
    if (erstes + anzahl <= 224)
        std::memcpy(pixelKonstanten[erstes], werte, anzahl * 16);
    return e;
}

GeraetErgebnis Quarn_NullGeraet::ZeichneIndiziert(uint32_t vertexAnzahl, uint32_t dreiecke)
{
    return Notiere(Op::ZeichneIndiziert, vertexAnzahl, dreiecke);
}

GeraetErgebnis Quarn_NullGeraet::LiesRueckseite(void* ziel, uint32_t zeilenBytes, uint32_t breite, uint32_t hoehe)
{
    GeraetErgebnis e = Notiere(Op::LiesRueckseite, zeilenBytes, breite, hoehe);
    // Row y, pixel x reads 0xFF000000 | y << 8 | x (low bytes), so tests can see the row order.
    const uint32_t bpp = zeilenBytes >= breite * 4 ? 4 : 2;
    for (uint32_t y = 0; y < hoehe; ++y)
        for (uint32_t x = 0; x < breite; ++x)
        {
            // Coordinates wrap at 256. Pixel x = 2 in row y = 1 becomes 0xFF000102; in 16-bit mode
            // a little-endian machine copies just the low half, 0x0102.
            uint32_t p = 0xFF000000u | (y & 0xFF) << 8 | (x & 0xFF);
            std::memcpy(static_cast<uint8_t*>(ziel) + size_t(y) * zeilenBytes + x * bpp, &p, bpp);
        }
    return e;
}
