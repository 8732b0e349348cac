// Quarn_GfxAtlas.cpp -- placing, growing, tidying, reading and writing texture atlases.
#include "Bild/Quarn_GfxAtlas.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Kern/Quarn_Ausnahme.h"
#include "Konsole/Quarn_Konsole.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TSpeicher.h"

namespace
{
constexpr uint32_t Version = 262;

// The part of (x, y, breite, hoehe) that lies in a region of breite x hoehe pixels.
bool Schneide(uint32_t rb, uint32_t rh, uint32_t x, uint32_t y, uint32_t& breite, uint32_t& hoehe)
{
    if (x >= rb || y >= rh)
        return false;
    breite = std::min(breite, rb - x);
    hoehe = std::min(hoehe, rh - y);
    return breite > 0 && hoehe > 0;
}

// Graphics of the same place are one graphic under several ids (AddAlias): packed once, by the lowest id.
struct Platz
{
    uint32_t x, y, breite, hoehe;
    bool operator==(const Platz&) const = default;
};
struct PlatzHash
{
    size_t operator()(const Platz& p) const
    {
        return std::hash<uint64_t>()((uint64_t(p.x) << 32 | p.y) ^ (uint64_t(p.breite) << 48) ^
                                     (uint64_t(p.hoehe) << 16));
    }
};
Platz PlatzVon(const Quarn_GfxAtlas::Eintrag& e) { return {e.x, e.y, e.breite, e.hoehe}; }

// The image's size and format without pixels: the atlas keeps its graphics' places while the pixels wait in
// its file.
void NurGroesse(Quarn_Bild& bild, uint32_t breite, uint32_t hoehe)
{
    bild.SetGroesse(0, 0, PXFMT_A8R8G8B8, 1);
    bild.breite = breite;
    bild.hoehe = hoehe;
    bild.pitch = breite * 4;
}
} // namespace

Quarn_GfxAtlas::Quarn_GfxAtlas(uint32_t anfangsSeite, uint32_t flags) : flags(flags)
{
    if (anfangsSeite > 0)
        Vergroessere(std::min(anfangsSeite, MaxSeite));
}

Quarn_GfxAtlas::~Quarn_GfxAtlas() = default;

void Quarn_GfxAtlas::AddGrafik(uint32_t id, const TBereich& quelle, uint32_t x, uint32_t y, uint32_t breite,
                               uint32_t hoehe)
{
    Aendere();
    if (!Platziere(id, breite, hoehe))
        return;
    const Eintrag& e = grafiken[id];
    // Only the part of the rectangle that the source really has is copied.
    uint32_t b = breite, h = hoehe;
    if (!quelle.pixel || !Schneide(quelle.breite, quelle.hoehe, x, y, b, h))
        return;
    TBereich von, nach;
    const_cast<TBereich&>(quelle).LockSubBereich(von, x, y, b, h);
    bild.LockSubBereich(nach, e.x, e.y, b, h);
    von.Kopiere(nach);
}

bool Quarn_GfxAtlas::AddAlias(uint32_t id, uint32_t wie)
{
    if (!IstGrafik(wie))
        return false;
    Aendere();
    const Eintrag e = grafiken[wie];
    grafiken.SetzeAn(id, e);
    return true;
}

bool Quarn_GfxAtlas::AddGrafikAusDatei(uint32_t id, const std::filesystem::path& pfad)
{
    Quarn_Bild temp;
    const bool geladen = temp.LadeBildAusDatei(pfad);
    if (!geladen)
        gKonsole.Print("Quarn_GfxAtlas::AddGrafikAusDatei( \"%s\"): Datei konnte nicht gelesen werden.",
                       pfad.string().c_str());
    AddGrafik(id, temp, 0, 0, geladen ? temp.breite : 0, geladen ? temp.hoehe : 0);
    return geladen;
}

TBereich Quarn_GfxAtlas::GetGrafikdaten(uint32_t id)
{
    TBereich bereich;
    if (!IstGrafik(id))
    {
        gKonsole.Print("!Quarn_GfxAtlas::GetGrafikdaten( %d): Keine Grafik mit dieser ID definiert.", int(id));
        return bereich;
    }
    HolePixel();
    const Eintrag& e = grafiken[id];
    uint32_t b = e.breite, h = e.hoehe;
    if (bild.pixel && Schneide(bild.breite, bild.hoehe, e.x, e.y, b, h) && b == e.breite && h == e.hoehe)
        bild.LockSubBereich(bereich, e.x, e.y, b, h);
    return bereich;
}

bool Quarn_GfxAtlas::Platziere(uint32_t id, uint32_t breite, uint32_t hoehe)
{
    uint32_t x, y;
    while (!packer.FindePlatz(breite, hoehe, x, y))
    {
        const uint32_t seite = bild.hoehe == 0 ? 512 : std::bit_floor(std::max(bild.breite, bild.hoehe)) * 2;
        if (breite > MaxSeite || hoehe > MaxSeite || seite > MaxSeite || !Vergroessere(seite))
        {
            gKonsole.Print("!Quarn_GfxAtlas::Platziere( %u, %u, %u): Grafik passt nicht in den Atlas.", id, breite,
                           hoehe);
            return false;
        }
    }
    const float kw = 1.0f / float(bild.breite);
    const float kh = 1.0f / float(bild.hoehe);
    grafiken.SetzeAn(id,
                     Eintrag{x, y, breite, hoehe, float(x) * kw, float(y) * kh, float(breite) * kw, float(hoehe) * kh});
    return true;
}

bool Quarn_GfxAtlas::Passt(uint32_t breite, uint32_t hoehe) const
{
    Quarn_RechteckPacker probe;
    probe.Init(breite, hoehe, 0);
    uint32_t x, y;
    std::unordered_set<Platz, PlatzHash> gepackt;
    for (const Eintrag& e : grafiken)
        if (gepackt.insert(PlatzVon(e)).second && !probe.FindePlatz(e.breite, e.hoehe, x, y))
            return false;
    return true;
}

uint32_t Quarn_GfxAtlas::PassendeSeite(uint32_t seite) const
{
    // Re-adding runs the same packer in the same order, so a side that passes here never grows again
    // half-way through re-adding (which would copy from a half-built image).
    for (; seite > 0 && seite <= MaxSeite; seite *= 2)
        if (Passt(seite, seite))
            return seite;
    return 0;
}

bool Quarn_GfxAtlas::Vergroessere(uint32_t seite)
{
    if (bild.breite == seite && bild.hoehe == seite)
        return true;
    const uint32_t s = PassendeSeite(seite);
    if (s == 0)
        return false;
    Quarn_Bild alt(std::move(bild));
    // Zeroed without being written: the pages of a large atlas that a loaded one replaces, or that no graphic
    // reaches, are never touched.
    bild.SetGroesseGeleert(s, s, PXFMT_A8R8G8B8);
    packer.Init(s, s, grafiken.GetKapazitaet());
    packer.Leere();
    ReAddiere(alt);
    return true;
}

void Quarn_GfxAtlas::ReAddiere(const Quarn_Bild& quelle)
{
    std::vector<std::pair<uint32_t, Eintrag>> alle;
    for (auto it = grafiken.begin(); it != grafiken.end(); ++it)
        alle.emplace_back(it.GetIndex(), *it);
    // The first id of a place is packed; the others follow it to its new place.
    std::unordered_map<Platz, uint32_t, PlatzHash> erste;
    std::vector<std::pair<uint32_t, uint32_t>> aliase;
    for (const auto& [id, e] : alle)
        if (const auto [eintrag, neu] = erste.try_emplace(PlatzVon(e), id); neu)
            AddGrafik(id, quelle, e.x, e.y, e.breite, e.hoehe);
        else
            aliase.emplace_back(id, eintrag->second);
    for (const auto& [id, wie] : aliase)
        if (IstGrafik(wie))
            grafiken.SetzeAn(id, Eintrag(grafiken[wie]));
}

void Quarn_GfxAtlas::Aufraeumen()
{
    if (flags & FLAG_VIDEORAM)
    {
        QUARN_INTERNER_FEHLER("Kein Zugriff auf Bildinhalt, weil nur im VideoRAM", "Quarn_GfxAtlas::Aufraeumen");
        return;
    }
    Aendere();
    const Quarn_Bild kopie(bild);
    packer.Leere();
    if (!Passt(packer.flaechenBreite, packer.flaechenHoehe))
    {
        // A new packing order can need more room than the old one had: grow before re-adding.
        const uint32_t s = PassendeSeite(std::bit_floor(std::max({bild.breite, bild.hoehe, 256u})) * 2);
        if (s == 0)
            return;
        bild.SetGroesseGeleert(s, s, PXFMT_A8R8G8B8);
        packer.Init(s, s, grafiken.GetKapazitaet());
    }
    ReAddiere(kopie);
}

void Quarn_GfxAtlas::Leeren()
{
    grafiken.Leere();
    packer.Leere();
    // The file's pixels belong to the graphics just forgotten: the image is reused empty.
    herkunft.reset();
    neuaufbau = nullptr;
}

bool Quarn_GfxAtlas::HolePixel()
{
    if (bild.pixel || bild.breite == 0 || bild.hoehe == 0)
        return true;
    if (herkunft && LiesPixel(*herkunft))
        return true;
    if (!herkunft && neuaufbau)
    {
        const uint32_t breite = bild.breite, hoehe = bild.hoehe;
        bild.SetGroesseGeleert(breite, hoehe, PXFMT_A8R8G8B8);
        if (neuaufbau(bild) && bild.pixel && bild.breite == breite && bild.hoehe == hoehe)
            return true;
        neuaufbau = nullptr;
        bild.SetGroesseGeleert(breite, hoehe, PXFMT_A8R8G8B8);
        return false;
    }
    const bool ohneDatei = !herkunft;
    herkunft.reset();
    bild.SetGroesseGeleert(bild.breite, bild.hoehe, PXFMT_A8R8G8B8);
    return ohneDatei;
}

bool Quarn_GfxAtlas::LiesPixel(const Herkunft& h)
{
    const std::string name = h.pfad.string();
    std::error_code fehler;
    const uintmax_t groesse = std::filesystem::file_size(h.pfad, fehler);
    const auto zeit = fehler ? std::filesystem::file_time_type() : std::filesystem::last_write_time(h.pfad, fehler);
    if (fehler || groesse != h.groesse || zeit != h.zeit)
    {
        gKonsole.Print("!Quarn_GfxAtlas::HolePixel( \"%s\"): Atlasdatei fehlt oder wurde seit dem Laden geändert, "
                       "ihre Grafiken bleiben leer.",
                       name.c_str());
        return false;
    }
    const uint64_t bytes = uint64_t(bild.breite) * bild.hoehe * 4;
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> datei(std::fopen(name.c_str(), "rb"), std::fclose);
    if (!datei || bytes + h.versatz > groesse)
    {
        gKonsole.Print("!Quarn_GfxAtlas::HolePixel( \"%s\"): Atlasdatei nicht lesbar.", name.c_str());
        return false;
    }
    bild.SetGroesse(bild.breite, bild.hoehe, PXFMT_A8R8G8B8, 1);
    if (std::fseek(datei.get(), long(h.versatz), SEEK_SET) != 0 ||
        std::fread(bild.pixel, 1, size_t(bytes), datei.get()) != size_t(bytes))
    {
        gKonsole.Print("!Quarn_GfxAtlas::HolePixel( \"%s\"): Atlasdatei nicht lesbar.", name.c_str());
        return false;
    }
    // The file holds each pixel byte-swapped, as TSpeicher writes blocks.
    uint32_t* wort = reinterpret_cast<uint32_t*>(bild.pixel);
    for (uint64_t i = 0; i < bytes / 4; ++i)
        wort[i] = __builtin_bswap32(wort[i]);
    return true;
}

void Quarn_GfxAtlas::LegePixelAb()
{
    if ((herkunft || neuaufbau) && bild.pixel && !(flags & FLAG_VIDEORAM))
        NurGroesse(bild, bild.breite, bild.hoehe);
}

void Quarn_GfxAtlas::Aendere()
{
    HolePixel();
    herkunft.reset();
    neuaufbau = nullptr;
}

uint32_t Quarn_GfxAtlas::GenutzteHoehe() const
{
    uint64_t unten = 0;
    for (const Eintrag& e : grafiken)
        unten = std::max(unten, uint64_t(e.y) + e.hoehe);
    // Rounded up to 16 rows, but never past the image: an atlas of a side that is no multiple of 16 has
    // no rows to write there.
    return uint32_t(std::min<uint64_t>((unten + 15) / 16 * 16, bild.hoehe));
}

void Quarn_GfxAtlas::Speichern(TSpeicher& s) const
{
    s.SchreibeUInt(SegmentKennung("BLKG"));
    s.SchreibeUInt(SegmentKennung("FX3D"));
    s.SchreibeUInt(Version);
    s.SchreibeUInt(flags);
    s.SchreibeUInt(SegmentKennung("INFO"));
    const uint32_t slots = grafiken.GetKapazitaet();
    s.SchreibeUInt(slots);
    for (uint32_t i = 0; i < slots; ++i)
    {
        if (!grafiken.IstBelegt(i))
        {
            s.SchreibeByte(0);
            continue;
        }
        const Eintrag& e = grafiken[i];
        s.SchreibeByte(1);
        s.SchreibeUInt(e.x);
        s.SchreibeUInt(e.y);
        s.SchreibeUInt(e.breite);
        s.SchreibeUInt(e.hoehe);
        s.SchreibeFloat(e.u);
        s.SchreibeFloat(e.v);
        s.SchreibeFloat(e.du);
        s.SchreibeFloat(e.dv);
    }
    packer.Speichern(s);
    s.SchreibeUInt(SegmentKennung("GRFK"));
    s.SchreibeUInt(bild.breite);
    if (flags & FLAG_VIDEORAM)
    {
        s.SchreibeUInt(0);
        return;
    }
    const uint32_t hoehe = GenutzteHoehe();
    s.SchreibeUInt(hoehe);
    const uint32_t zeile = bild.breite * 4;
    s.Reserviere(zeile * hoehe);
    // Pixels still in the atlas file are read for the write and let go again.
    Quarn_GfxAtlas geholt;
    const Quarn_Bild* quelle = &bild;
    if (!bild.pixel && hoehe > 0)
    {
        NurGroesse(geholt.bild, bild.breite, bild.hoehe);
        geholt.herkunft = herkunft;
        geholt.neuaufbau = neuaufbau;
        geholt.HolePixel();
        quelle = &geholt.bild;
    }
    for (uint32_t y = 0; y < hoehe; ++y)
        s.SchreibeMemEndianKorrekt(static_cast<const uint8_t*>(quelle->pixel) + size_t(y) * quelle->pitch, zeile);
}

bool Quarn_GfxAtlas::Speichern(const std::filesystem::path& pfad) const
{
    TSpeicher s(
        uint32_t(std::min<uint64_t>((uint64_t(bild.breite) * bild.hoehe + 8ull * grafiken.GetKapazitaet()) * 4 + 5000,
                                    0xFFFFFFF0ull)));
    Speichern(s);
    return s.SpeichereDatei(pfad, 0);
}

bool Quarn_GfxAtlas::Laden(const std::filesystem::path& pfad)
{
    // The file as it is read: its pixels are taken from it later only while it is still the same.
    std::error_code fehler;
    Herkunft h{pfad, std::filesystem::file_size(pfad, fehler), {}, 0};
    if (!fehler)
        h.zeit = std::filesystem::last_write_time(pfad, fehler);
    TSpeicher s;
    if (!s.LadeDatei(pfad, 0))
    {
        gKonsole.Print("!Quarn_GfxAtlas::Laden( \"%s\"): Datei konnte nicht geladen werden.", pfad.string().c_str());
        return false;
    }
    pixelInDateiLassen = !fehler && s.GetGroesse() == h.groesse;
    const bool geladen = Laden(s);
    pixelInDateiLassen = false;
    if (geladen && !bild.pixel && bild.hoehe > 0)
    {
        h.versatz = pixelVersatz;
        herkunft = std::move(h);
    }
    return geladen;
}

bool Quarn_GfxAtlas::Laden(TSpeicher& s)
{
    const uint32_t start = s.GetPosition();
    try
    {
        if (s.GetRest() < 8 || s.LiesUInt() != SegmentKennung("BLKG") || s.LiesUInt() != SegmentKennung("FX3D"))
        {
            s.SetPosition(start);
            return false;
        }
        const uint32_t version = s.LiesUInt();
        if (version < 261)
            s.PruefeRest(13), s.Springe(13);
        else if (version == 261)
            s.PruefeRest(5), s.Springe(5);
        uint32_t neueFlags = flags;
        if (version >= 258)
            neueFlags = s.LiesUInt();
        s.LiesUInt(); // "INFO"
        const uint32_t slots = s.LiesUInt();
        // Every slot takes at least one byte, so the count cannot ask for more than the body holds; and no
        // table of ids (code points, tile numbers) comes near MaxSlots, so a larger count is a broken file.
        s.PruefeRest(slots);
        if (slots > MaxSlots)
            QUARN_MELDE_UND_WIRF("Zu viele Grafikplätze im Atlas", "Quarn_GfxAtlas::Laden");
        TSlotVektor<Eintrag> neueGrafiken;
        neueGrafiken.Reserviere(slots, false);
        for (uint32_t i = 0; i < slots; ++i)
        {
            if (s.LiesByte() != 1)
                continue;
            s.PruefeRest(32);
            Eintrag e;
            e.x = s.LiesUInt();
            e.y = s.LiesUInt();
            e.breite = s.LiesUInt();
            e.hoehe = s.LiesUInt();
            e.u = s.LiesFloat();
            e.v = s.LiesFloat();
            e.du = s.LiesFloat();
            e.dv = s.LiesFloat();
            neueGrafiken.SetzeAn(i, e);
        }
        Quarn_RechteckPacker neuerPacker;
        neuerPacker.Laden(s);
        s.LiesUInt(); // "GRFK"
        const uint32_t breite = s.LiesUInt();
        const uint32_t hoehe = version >= 259 ? s.LiesUInt() : breite;
        if (breite > MaxSeite || hoehe > MaxSeite)
            QUARN_MELDE_UND_WIRF("Atlasbild ist zu groß", "Quarn_GfxAtlas::Laden");
        if (hoehe > 0)
        {
            s.PruefeRest(uint64_t(breite) * hoehe * 4);
            for (const Eintrag& e : neueGrafiken)
                if (uint64_t(e.x) + e.breite > breite || uint64_t(e.y) + e.hoehe > hoehe)
                    QUARN_MELDE_UND_WIRF("Grafik liegt außerhalb des Atlasbildes", "Quarn_GfxAtlas::Laden");
        }
        // Nothing below can fail: the pixels are known to be in the buffer.
        flags = neueFlags;
        grafiken = std::move(neueGrafiken);
        packer = std::move(neuerPacker);
        packer.flaechenBreite = breite;
        packer.flaechenHoehe = hoehe;
        herkunft.reset();
        neuaufbau = nullptr;
        if (pixelInDateiLassen && hoehe > 0)
        {
            NurGroesse(bild, breite, hoehe);
            pixelVersatz = s.GetPosition();
            s.Springe(breite * hoehe * 4);
            return true;
        }
        bild.SetGroesse(breite, hoehe, PXFMT_A8R8G8B8, 1);
        if (hoehe > 0)
            s.LiesMemEndianKorrekt(bild.pixel, breite * hoehe * 4);
        return true;
    }
    catch (const Quarn_Ausnahme&)
    {
        s.SetPosition(start);
        return false;
    }
}
