// Quarn_FontGenerator.h -- renders a TrueType font at one pixel size into a bitmap font.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>

class Quarn_Bild;
class Quarn_Font3D;

class Quarn_FontGenerator
{
public:
    // The characters every generated font has glyphs for, in the order they are rendered (UTF-8).
    static const char* const Zeichensatz;
    // What the glyphs of one font cover together at most: two em² and 256 pixels for each character of the set. Letters
    // need far less (DejaVu about half an em² each, a pixel or two at the smallest sizes), but a damaged font of 230
    // glyphs of 8 em² each filled a 16384 x 16384 atlas, half a minute at every start. The glyphs past it are not
    // rendered, and are named with the characters that cannot be.
    static constexpr uint64_t MaxEm2JeZeichen = 2;
    static constexpr uint64_t MaxPixelJeZeichen = 256;

    // Constructs the font in `speicher` (room for a Quarn_Font3D) and returns it. Throws a Quarn_Ausnahme
    // when the file cannot be read, opened as a face, is not scalable or cannot be set to the size; then
    // nothing has been constructed. Characters that cannot be rendered are skipped and logged in one line.
    static Quarn_Font3D* ErzeugeSchriftart(const std::filesystem::path& pfad, void* speicher, unsigned pixelGroesse);

    // What the generator asked of FreeType since the start, for tests and diagnostics: glyphs loaded (each once per
    // rendering of a font, however many characters share it), glyphs rendered (those whose measured box fits) and
    // the pixels of the bitmaps taken.
    struct Zaehlung
    {
        std::atomic<uint64_t> geladen{0};
        std::atomic<uint64_t> gerendert{0};
        std::atomic<uint64_t> pixel{0};
    };
    static Zaehlung zaehlung;

private:
    // A font with its pixels in its atlas image.
    static Quarn_Font3D* Rendere(const std::filesystem::path& pfad, void* speicher, unsigned pixelGroesse);
    // The pixels of a font made here, rendered again into its atlas image; false (logged) when the file cannot be
    // rendered any more or no longer packs to the same image.
    static bool RendereNeu(const std::filesystem::path& pfad, unsigned pixelGroesse, Quarn_Bild& bild);
};
