// Quarn_GfxAtlas.h -- numbered graphics packed into one 32-bit image, and the atlas file that caches them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

#include "Bild/Quarn_Bild.h"
#include "Bild/Quarn_RechteckPacker.h"
#include "Kern/TSlotVektor.h"

class TSpeicher;

// Graphic ids are the caller's (tile numbers, definition indices, code points). The atlas grows in
// squares as graphics are added; placing never fails below the size limit.
class Quarn_GfxAtlas
{
public:
    struct Eintrag
    {
        uint32_t x = 0, y = 0, breite = 0, hoehe = 0;
        // x, breite over the image width and y, hoehe over its height when the graphic was placed.
        float u = 0, v = 0, du = 0, dv = 0;
    };
    enum Flag : uint32_t
    {
        FLAG_NORMALMAP = 1,  // drawn with the program that turns normals with the sprite
        FLAG_VIDEORAM = 2,   // the texture is a render target: no pixels in the file, no tidying
        FLAG_EINE_STUFE = 4, // drawn at its own size only: the texture has no smaller levels to make
    };
    // The largest side an atlas grows to; a graphic that would need more is refused.
    static constexpr uint32_t MaxSeite = 16384;
    // The largest table an atlas file may ask for: every Unicode code point and then some.
    static constexpr uint32_t MaxSlots = 1u << 21;

    explicit Quarn_GfxAtlas(uint32_t anfangsSeite = 0, uint32_t flags = 0);
    virtual ~Quarn_GfxAtlas();
    Quarn_GfxAtlas(const Quarn_GfxAtlas&) = delete;
    Quarn_GfxAtlas& operator=(const Quarn_GfxAtlas&) = delete;

    // Places a breite x hoehe graphic under id and copies the region (x, y, breite, hoehe) of the source
    // into it. An id used before is overwritten; its old rectangle stays reserved.
    virtual void AddGrafik(uint32_t id, const TBereich& quelle, uint32_t x, uint32_t y, uint32_t breite,
                           uint32_t hoehe);
    // Gives id the place of the graphic `wie`, which takes its room once for both (a font's characters that share a
    // glyph). Graphics of one place stay together when the atlas packs them anew. False when `wie` has no graphic.
    bool AddAlias(uint32_t id, uint32_t wie);
    // Adds a whole PNG or DDS file; a file that cannot be read adds a 0 x 0 graphic and answers false.
    bool AddGrafikAusDatei(uint32_t id, const std::filesystem::path& pfad);
    // The atlas pixels of a graphic (shared, not copied); an empty region for an id without graphic. Pixels
    // left in the atlas file are read back first and then kept.
    TBereich GetGrafikdaten(uint32_t id);
    // 0 for an id without graphic.
    unsigned GetGrafikX(uint32_t id) const { return IstGrafik(id) ? grafiken[id].x : 0; }
    unsigned GetGrafikY(uint32_t id) const { return IstGrafik(id) ? grafiken[id].y : 0; }
    unsigned GetGrafikBreite(uint32_t id) const { return IstGrafik(id) ? grafiken[id].breite : 0; }
    unsigned GetGrafikHoehe(uint32_t id) const { return IstGrafik(id) ? grafiken[id].hoehe : 0; }
    bool IstGrafik(uint32_t id) const { return grafiken.IstBelegt(id); }
    const Eintrag* GetEintrag(uint32_t id) const { return IstGrafik(id) ? &grafiken[id] : nullptr; }

    // A file's pixels stay in the file: they are read when a texture, a graphic's pixels or a change need
    // them (see HolePixel), so a loaded atlas costs no memory until it is drawn.
    bool Laden(const std::filesystem::path& pfad);
    // Reads an atlas file body at the buffer position. A body that is not an atlas, or is cut short or
    // inconsistent, answers false and leaves the atlas as it was.
    virtual bool Laden(TSpeicher& speicher);
    void Speichern(TSpeicher& speicher) const;
    bool Speichern(const std::filesystem::path& pfad) const;
    // Re-packs every graphic, in ascending id order; graphics of one place are one.
    virtual void Aufraeumen();
    // Forgets every graphic and the packing; the image keeps its size and pixels, so the atlas is reused.
    void Leeren();
    // Makes the pixels present: those left in the atlas file are read back. A file that changed or cannot be
    // read since is logged with its name and leaves the atlas transparent; false then.
    bool HolePixel();
    // Whether the pixels are only in the atlas file (size and graphics are known all the same).
    bool PixelInDatei() const { return herkunft.has_value() && !bild.pixel; }

    // Draws a built atlas's graphics again into its image (its size, cleared); false when it cannot, having said
    // why.
    using Neuaufbau = std::function<bool(Quarn_Bild& bild)>;
    // A built atlas whose pixels can be drawn again lets them go like a loaded atlas once its texture has them,
    // and has them drawn again when a texture, a graphic's pixels or a change need them. A change to the
    // graphics, loading and emptying forget it. A failed redraw leaves the atlas transparent.
    void SetNeuaufbau(Neuaufbau neu) { neuaufbau = std::move(neu); }
    // Frees the pixels of an atlas whose file holds them or that can draw them again; size and graphics stay.
    void LegePixelAb();

    uint32_t flags;
    Quarn_Bild bild;
    Quarn_RechteckPacker packer;
    TSlotVektor<Eintrag> grafiken;

protected:
    // Where the pixels of an unchanged loaded atlas lie in its file, and how the file was when read.
    struct Herkunft
    {
        std::filesystem::path pfad;
        uintmax_t groesse = 0;
        std::filesystem::file_time_type zeit;
        uint32_t versatz = 0;
    };
    // The pixels are about to change: present them and forget the file.
    void Aendere();

    std::optional<Herkunft> herkunft;
    Neuaufbau neuaufbau;

    // False only when the graphic cannot fit even at the largest side.
    bool Platziere(uint32_t id, uint32_t breite, uint32_t hoehe);
    // False when the graphics cannot be packed even at the largest side.
    bool Vergroessere(uint32_t seite);

private:
    // The smallest square side from `seite` on (doubling) into which every graphic packs, 0 when none.
    uint32_t PassendeSeite(uint32_t seite) const;
    bool Passt(uint32_t breite, uint32_t hoehe) const;
    void ReAddiere(const Quarn_Bild& quelle);
    uint32_t GenutzteHoehe() const;
    // Reads the pixels from the file into bild, which has its size but no pixels.
    bool LiesPixel(const Herkunft& h);

    // Set while Laden(pfad) reads: the body's pixels are skipped and their place noted.
    bool pixelInDateiLassen = false;
    uint32_t pixelVersatz = 0;
};
