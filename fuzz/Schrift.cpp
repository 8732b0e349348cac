// Schrift.cpp -- fuzz target: a TrueType font file rendered into the game's font pages, as every start renders the
// shipped fonts: FreeType reads the file, and the game copies each glyph's bitmap (its offset, rows, pitch and
// metrics as FreeType gives them) into its staging picture and the font's atlas. The first byte picks the pixel
// size: 8 to 32 (the game's 20, 28 and 32 among them), or 128, the game's largest, where a glyph of several em is
// large enough to cost the start; the rest is the file. A font that was rendered is drawn again from its file, as its
// first draw and a lost texture have it drawn, into the same size. At 128 a font fills its pixel budget with seven
// glyphs of 8 em, seconds of work under the sanitizer for every mutation of such a seed: only small fonts are tried
// there (the corpus's "quadrat" class), so that the run spends its time on the sizes the game draws text at, and the
// many-glyph fonts at 128 are the font generator's tests.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "FuzzOrdner.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Schrift/Quarn_Font3D.h"
#include "Schrift/Quarn_FontGenerator.h"

namespace
{
constexpr size_t MaxBytesBei128 = 2048;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    if (groesse < 1 || groesse > (1u << 20))
        return 0;
    const unsigned wahl = daten[0] % 26;
    const unsigned pixel = wahl == 25 ? 128 : 8 + wahl;
    if (pixel == 128 && groesse > MaxBytesBei128)
        return 0;
    const std::filesystem::path pfad = SchreibeFuzzDatei("schrift.ttf", daten + 1, groesse - 1);
    alignas(Quarn_Font3D) unsigned char speicher[sizeof(Quarn_Font3D)];
    Quarn_Font3D* font = nullptr;
    try
    {
        font = Quarn_FontGenerator::ErzeugeSchriftart(pfad, speicher, pixel);
    }
    catch (const Quarn_Ausnahme&)
    {
        return 0;
    }
    const uint32_t breite = font->atlas.bild.breite, hoehe = font->atlas.bild.hoehe;
    if (!font->atlas.HolePixel() || font->atlas.bild.breite != breite || font->atlas.bild.hoehe != hoehe ||
        (hoehe > 0 && !font->atlas.bild.pixel))
        __builtin_trap();
    // Every glyph the font holds lies inside its atlas.
    for (auto it = font->atlas.grafiken.begin(); it != font->atlas.grafiken.end(); ++it)
    {
        const Quarn_GfxAtlas::Eintrag& e = *it;
        if (uint64_t(e.x) + e.breite > breite || uint64_t(e.y) + e.hoehe > hoehe)
            __builtin_trap();
    }
    font->GetTextBreite("ABC 0a \xc3\xa4\xd0\x96");
    font->~Quarn_Font3D();
    return 0;
}
