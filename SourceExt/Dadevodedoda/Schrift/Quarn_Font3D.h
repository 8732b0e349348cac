// Quarn_Font3D.h -- a bitmap font: glyphs in its own atlas, UTF-8 text queued as sprites.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "Grafik/Quarn_ZeichenAtlas.h"
#include "Kern/TAlphaFarbe.h"
#include "Schrift/Quarn_Glyphenmass.h"

class TSpeicher;

class Quarn_Font3D : public Quarn_Glyphenmass
{
public:
    struct Buchstabe
    {
        // In the font's own pixels: the glyph's top-left corner from the pen, and the pen advance.
        int32_t xVersatz = 0, yVersatz = 0, vorschub = 0;
    };
    enum Ausrichtung
    {
        LINKS = 0,
        MITTE_H = 1,
        RECHTS = 2,
        OBEN = 0,
        MITTE_V = 4,
        UNTEN = 8
    };
    // Formatted text is cut at TextGrenze - 1 bytes.
    static constexpr size_t TextGrenze = 10000;

    Quarn_Font3D();
    Quarn_Font3D(Quarn_Font3D&& quelle);
    ~Quarn_Font3D() override;

    // Reads an "FNTH" font file. False (logged) for an unreadable or malformed file; then the font keeps
    // its glyphs.
    bool Laden(const std::filesystem::path& pfad);
    // The same on a file already in memory; the path only names it in messages.
    bool Laden(TSpeicher& speicher, const std::filesystem::path& pfad);
    // Adds one glyph; false (logged) when its height differs from the font's line height.
    bool AddBuchstabe(uint32_t codepunkt, const TBereich& quelle, uint32_t x, uint32_t y, uint32_t breite,
                      uint32_t hoehe, int32_t xVersatz, int32_t yVersatz, int32_t vorschub, uint32_t zeilenHoehe);
    // Draws the code point as `wie`, a glyph the font has: the same metrics and the same place in the atlas, whose
    // room it takes once. False when `wie` has no glyph.
    bool AddAlias(uint32_t codepunkt, uint32_t wie);

    // Positions are viewport pixels, y down; y is the top of the line.
    void SchreibeText(float x, float y, const char* text);
    void SchreibeAusgerichtet(float x, float y, const char* text);
    void SchreibeFormatiert(float x, float y, const char* format, ...) __attribute__((format(printf, 4, 5)));
    // Wraps into the box at break characters (or inside a word that is too long) and ends a text that does
    // not fit with "...".
    void SchreibeInRechteck(float x, float y, float breite, float hoehe, const char* format, ...)
        __attribute__((format(printf, 6, 7)));
    float GetTextBreite(const char* text) const { return GetBreite(text); }
    // Writes at s times the font's own size. The gaps between letters and words follow `groesse`, so the two
    // are set together: a size left behind by another text (a menu's) would squeeze or spread them.
    void SetSkalierung(float s)
    {
        skalierung = s;
        groesse = s * zeilenhoehe;
    }
    // Draws and empties everything queued.
    void Zeichne();

    bool HatGlyphe(uint32_t c) const { return c < buchstaben.size() && atlas.IstGrafik(c); }
    float GetVorschub(uint32_t c, bool& hatGlyphe) const override;

    float zeilenhoehe = 0.0f;
    float groesse = 0.0f;
    float skalierung = 1.0f;
    TAlphaFarbe farbe{1, 1, 1, 1};
    int32_t ausrichtungH = 0;
    int32_t ausrichtungV = 0;
    float winkel = 0.0f;
    std::vector<Buchstabe> buchstaben;
    Quarn_ZeichenAtlas atlas;
    // TextGrenze bytes for formatted text plus room for a "..." written behind the last byte.
    std::unique_ptr<char[]> textpuffer;

private:
    void SchreibeBereich(float x, float y, const char* text, const char* ende);
    void Formatiere(const char* format, va_list argumente);
};
