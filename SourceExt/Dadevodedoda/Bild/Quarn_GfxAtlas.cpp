// Quarn_GfxAtlas.cpp -- placing, growing, tidying, reading and writing texture atlases.
#include "Bild/Quarn_GfxAtlas.h"

#include <algorithm>
#include <bit>
#include <cstring>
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
    for (const Eintrag& e : grafiken)
        if (!probe.FindePlatz(e.breite, e.hoehe, x, y))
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
    for (const auto& [id, e] : alle)
        AddGrafik(id, quelle, e.x, e.y, e.breite, e.hoehe);
}

void Quarn_GfxAtlas::Aufraeumen()
{
    if (flags & FLAG_VIDEORAM)
    {
        QUARN_INTERNER_FEHLER("Kein Zugriff auf Bildinhalt, weil nur im VideoRAM", "Quarn_GfxAtlas::Aufraeumen");
        return;
    }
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
    for (uint32_t y = 0; y < hoehe; ++y)
        s.SchreibeMemEndianKorrekt(static_cast<const uint8_t*>(bild.pixel) + size_t(y) * bild.pitch, zeile);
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
    TSpeicher s;
    if (!s.LadeDatei(pfad, 0))
    {
        gKonsole.Print("!Quarn_GfxAtlas::Laden( \"%s\"): Datei konnte nicht geladen werden.", pfad.string().c_str());
        return false;
    }
    return Laden(s);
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
