// Quarn_Font3D.cpp -- reading bitmap fonts and writing text as glyph sprites.
#include "Schrift/Quarn_Font3D.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "Kern/Quarn_Ausnahme.h"
#include "Kern/Utf8.h"
#include "Konsole/Quarn_Konsole.h"
#include "Schrift/Quarn_TextUmbruch.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TSpeicher.h"

namespace
{
constexpr uint32_t KennungFNTH = SegmentKennung("FNTH");
constexpr size_t PufferGroesse = Quarn_Font3D::TextGrenze + Quarn_TextUmbruch::Reserve;
// Code points beyond Unicode are refused: the metrics table is indexed by them.
constexpr uint32_t MaxCodepunkt = 0x10FFFF;
} // namespace

// The trailing parentheses zero the buffer, so it holds an empty string before the first
// formatting.
Quarn_Font3D::Quarn_Font3D() : atlas(0, 0u, 0u), textpuffer(new char[PufferGroesse]()) {}

// The source loses its glyph metrics and text buffer but keeps its plain values, such as
// zeilenhoehe. Formatiere makes a new buffer if a moved-from font is written with again.
Quarn_Font3D::Quarn_Font3D(Quarn_Font3D&& q)
    : zeilenhoehe(q.zeilenhoehe), groesse(q.groesse), skalierung(q.skalierung), farbe(q.farbe),
      ausrichtungH(q.ausrichtungH), ausrichtungV(q.ausrichtungV), winkel(q.winkel), buchstaben(std::move(q.buchstaben)),
      atlas(std::move(q.atlas)), textpuffer(std::move(q.textpuffer))
{
}

Quarn_Font3D::~Quarn_Font3D() = default;

bool Quarn_Font3D::Laden(const std::filesystem::path& pfad)
{
    TSpeicher s;
    if (!s.LadeDatei(pfad, 0))
    {
        gKonsole.Print("!Quarn_Font3D::Laden( \"%s\"): Datei konnte nicht gelesen werden.", pfad.string().c_str());
        return false;
    }
    return Laden(s, pfad);
}

bool Quarn_Font3D::Laden(TSpeicher& s, const std::filesystem::path& pfad)
{
    // The 12 bytes are identifier, version and size, four each. The length test comes first so
    // that nothing is read from a shorter file.
    if (s.GetRest() < 12 || s.LiesUInt() != KennungFNTH)
    {
        gKonsole.Print("!Quarn_Font3D::Laden( \"%s\"): Header ist ungültig.", pfad.string().c_str());
        return false;
    }
    try
    {
        const uint32_t version = s.LiesUInt();
        const float groesseDatei = s.LiesFloat();
        // Everything is checked before anything changes: the body is tried on a plain atlas first, then
        // the font's own atlas reads it (and rebuilds its texture). A broken file leaves size and glyphs.
        const uint32_t atlasStart = s.GetPosition();
        Quarn_GfxAtlas probe;
        if (!probe.Laden(s))
            return false;
        // Three layouts exist: from 258 on the file states its glyph count, 257 has exactly 256
        // metric records, and older ones have no records, so each advance is the glyph's width in
        // the atlas and the offsets stay 0.
        const uint32_t anzahl = version >= 258 ? s.LiesUInt() : 256;
        std::vector<Buchstabe> neu(version >= 257 ? 0 : anzahl);
        if (version >= 257)
        {
            // Checked before the table is sized by a number from the file. The product needs 64
            // bits: 0x20000000 records of 12 bytes would wrap to 0x80000000 in 32.
            s.PruefeRest(uint64_t(anzahl) * 12);
            neu.resize(anzahl);
            for (Buchstabe& b : neu)
            {
                b.xVersatz = int32_t(s.LiesUInt());
                b.yVersatz = int32_t(s.LiesUInt());
                b.vorschub = int32_t(s.LiesUInt());
            }
        }
        else
            for (uint32_t c = 0; c < anzahl; ++c)
                neu[c].vorschub = int32_t(probe.GetGrafikBreite(c));
        const uint32_t metrikEnde = s.GetPosition();
        s.SetPosition(atlasStart);
        atlas.Laden(s);
        // The second atlas read stops before the metrics; this puts the position behind the whole
        // font again.
        s.SetPosition(metrikEnde);
        buchstaben = std::move(neu);
        zeilenhoehe = groesse = groesseDatei;
        skalierung = 1.0f;
        return true;
    }
    catch (const Quarn_Ausnahme&)
    {
        return false;
    }
}

bool Quarn_Font3D::AddBuchstabe(uint32_t c, const TBereich& quelle, uint32_t x, uint32_t y, uint32_t breite,
                                uint32_t hoehe, int32_t xVersatz, int32_t yVersatz, int32_t vorschub,
                                uint32_t zeilenHoehe)
{
    // A line height of 0 marks an empty font, so its first glyph decides the height that later
    // ones must match.
    if (zeilenhoehe == 0.0f)
    {
        zeilenhoehe = groesse = float(zeilenHoehe);
        skalierung = 1.0f;
    }
    else if (zeilenhoehe != float(zeilenHoehe))
    {
        gKonsole.Print("!Quarn_Font3D::AddBuchstabe( '%c', ..., %d, %d, %d, %d): Neuer Buchstabe hat abweichende "
                       "Höhe (%d anstatt %d).",
                       int(c & 0xFF), int(x), int(y), int(breite), int(hoehe), int(zeilenHoehe), int(zeilenhoehe));
        return false;
    }
    if (c > MaxCodepunkt)
        return false;
    atlas.AddGrafik(c, quelle, x, y, breite, hoehe);
    // Grows to a power of two, so rising code points seldom reallocate: c = 255 gives 256 entries,
    // c = 256 gives 512. Entries in between have zero metrics and do not count as glyphs, since
    // HatGlyphe also asks the atlas.
    if (buchstaben.size() <= c)
        buchstaben.resize(std::bit_ceil(size_t(c) + 1));
    buchstaben[c] = {xVersatz, yVersatz, vorschub};
    return true;
}

bool Quarn_Font3D::AddAlias(uint32_t c, uint32_t wie)
{
    // The atlas comes last because its call may change it; by then the code point is in range and
    // the source glyph exists.
    if (c > MaxCodepunkt || !HatGlyphe(wie) || !atlas.AddAlias(c, wie))
        return false;
    if (buchstaben.size() <= c)
        buchstaben.resize(std::bit_ceil(size_t(c) + 1));
    buchstaben[c] = buchstaben[wie];
    return true;
}

// Adds a tenth of groesse as the gap between letters. With an advance of 10, skalierung 2 and
// groesse 40 the pen moves 20 + 4 = 24 pixels; a character without a glyph, such as a space, moves
// it 0.3 * 40 = 12.
float Quarn_Font3D::GetVorschub(uint32_t c, bool& hatGlyphe) const
{
    hatGlyphe = HatGlyphe(c);
    if (hatGlyphe)
        return float(buchstaben[c].vorschub) * skalierung + 0.1f * groesse;
    return 0.3f * groesse;
}

void Quarn_Font3D::SchreibeText(float x, float y, const char* text) { SchreibeBereich(x, y, text, nullptr); }

// Queues one sprite per glyph up to ende, or up to the zero byte when ende is null. The pen starts
// four font pixels above y, scaled: with zeilenhoehe 20 and groesse 40 that is 8 pixels.
void Quarn_Font3D::SchreibeBereich(float x, float y, const char* text, const char* ende)
{
    if (!text)
        return;
    // An empty font has no line height and nothing to draw; its pen simply starts at y.
    float penX = x, penY = y - (zeilenhoehe != 0.0f ? groesse * 4.0f / zeilenhoehe : 0.0f);
    float dx = 1.0f, dy = 0.0f;
    if (winkel != 0.0f)
    {
        dx = std::cos(winkel);
        dy = std::sin(winkel);
    }
    while (!ende || text < ende)
    {
        // Decoding also moves text past the character, which is what ends the loop at ende.
        const uint32_t c = DekodiereUtf8(text);
        if (c == 0)
            break;
        bool glyphe;
        const float vorschub = GetVorschub(c, glyphe);
        if (glyphe)
        {
            const Buchstabe& b = buchstaben[c];
            const Quarn_GfxAtlas::Eintrag& e = *atlas.GetEintrag(c);
            // A glyph less than a pixel wide or high can fall between the pixel centres and leave nothing, as the
            // dot of a small "V1.5" did: it is drawn a pixel wide or high about its own middle, so it always
            // covers one.
            float breite = float(e.breite) * skalierung, hoehe = float(e.hoehe) * skalierung;
            // These hide the parameters x and y and are offsets from the pen.
            float x = float(b.xVersatz) * skalierung, y = float(b.yVersatz) * skalierung;
            if (breite < 1.0f)
            {
                // Keeps the middle in place: a width of 0.4 shifts x by -0.3, and the middle stays
                // at 0.2 from the old left edge.
                x -= 0.5f * (1.0f - breite);
                breite = 1.0f;
            }
            if (hoehe < 1.0f)
            {
                y -= 0.5f * (1.0f - hoehe);
                hoehe = 1.0f;
            }
            atlas.liste.AddGrafik(c, TVektor(penX + x, penY + y, 0.5f), farbe, breite, hoehe, winkel);
        }
        // Advances along the text's direction, also for a character without a glyph, which leaves
        // a gap.
        penX += vorschub * dx;
        penY += vorschub * dy;
    }
}

void Quarn_Font3D::SchreibeAusgerichtet(float x, float y, const char* text)
{
    if (ausrichtungH == 0 && ausrichtungV == 0)
    {
        SchreibeText(x, y, text);
        return;
    }
    const float dx = std::cos(winkel), dy = std::sin(winkel);
    // The direction across the line, pointing down the screen for unrotated text: at angle 0 it is
    // (0, 1). Shifting against it by groesse therefore puts the bottom of the line at y, so y =
    // 100 with groesse 20 starts at 80.
    const float nx = -dy, ny = dx;
    if (ausrichtungV == UNTEN)
    {
        x -= groesse * nx;
        y -= groesse * ny;
    }
    else if (ausrichtungV == MITTE_V)
    {
        x -= 0.5f * groesse * nx;
        y -= 0.5f * groesse * ny;
    }
    if (ausrichtungH == MITTE_H || ausrichtungH == RECHTS)
    {
        // Centring goes back half the width along the text, right alignment all of it: 30 or 60
        // pixels for a text 60 wide.
        const float w = GetTextBreite(text) * (ausrichtungH == MITTE_H ? 0.5f : 1.0f);
        x -= w * dx;
        y -= w * dy;
    }
    SchreibeText(x, y, text);
}

// Replaces the text of the previous call, since the font has a single buffer. No argument may
// point into that buffer, because vsnprintf does not allow overlap.
void Quarn_Font3D::Formatiere(const char* format, va_list argumente)
{
    if (!textpuffer)
        textpuffer.reset(new char[PufferGroesse]());
    std::vsnprintf(textpuffer.get(), TextGrenze, format ? format : "", argumente);
}

void Quarn_Font3D::SchreibeFormatiert(float x, float y, const char* format, ...)
{
    va_list argumente;
    va_start(argumente, format);
    Formatiere(format, argumente);
    va_end(argumente);
    SchreibeAusgerichtet(x, y, textpuffer.get());
}

void Quarn_Font3D::SchreibeInRechteck(float x, float y, float breite, float hoehe, const char* format, ...)
{
    va_list argumente;
    va_start(argumente, format);
    Formatiere(format, argumente);
    va_end(argumente);
    const float h = skalierung * zeilenhoehe;
    // The lines are offsets into textpuffer, so the buffer must stay unchanged until the loop
    // below has written them.
    const auto& zeilen = Quarn_TextUmbruch::Umbreche(textpuffer.get(), breite, hoehe, h, *this);
    const float n = float(zeilen.size());
    // Lines are one pixel apart, matching the h + 1 step below. Three lines of 20 in a box of 100
    // leave 100 - 60 - 2 = 38, so centred text moves down 19 and bottom-aligned text 38.
    const float frei = hoehe - n * h - (n - 1.0f);
    if (ausrichtungV == MITTE_V)
        y += frei / 2.0f;
    else if (ausrichtungV == UNTEN)
        y += frei;
    for (size_t i = 0; i < zeilen.size(); ++i)
    {
        const auto& z = zeilen[i];
        float zx = x;
        if (ausrichtungH == MITTE_H)
            zx += (breite - z.breite) / 2.0f;
        else if (ausrichtungH == RECHTS)
            zx += breite - z.breite;
        SchreibeBereich(zx, y + float(i) * (h + 1.0f), textpuffer.get() + z.start, textpuffer.get() + z.ende);
    }
}

void Quarn_Font3D::Zeichne()
{
    // The queued positions are top-left corners, so the sprites must not be centred on them.
    atlas.liste.zentriert = false;
    atlas.Zeichne();
}
