// Quarn_Bild.h -- an image in memory that owns its pixels: a region plus mip levels and cube faces.
#pragma once

#include <cstdint>
#include <filesystem>

#include "Bild/TBereich.h"

class TSpeicher;

class Quarn_Bild : public TBereich
{
public:
    // Cube faces by slot: +Y, -Y, +X, -X (the base face), +Z, -Z.
    enum Seite
    {
        SeitePlusY = 0,
        SeiteMinusY = 1,
        SeitePlusX = 2,
        SeiteMinusX = 3,
        SeitePlusZ = 4,
        SeiteMinusZ = 5
    };

    // Empty 2D image: no pixels, format 0, 0 x 0, one level.
    Quarn_Bild();
    // Pixels are not initialised.
    Quarn_Bild(uint32_t breite, uint32_t hoehe, Quarn_Pixelformat format, uint32_t mipAnzahl);
    Quarn_Bild(const Quarn_Bild& quelle);
    Quarn_Bild& operator=(const Quarn_Bild& quelle);
    // Takes pixels, chain and faces; the source is left empty. A moved cube map's faces follow the new base.
    Quarn_Bild(Quarn_Bild&& quelle) noexcept;
    // Takes pixels, chain and faces like the move constructor. A mip level or a cube face on either side
    // cannot change hands: then this copies (and a refused copy is logged).
    Quarn_Bild& operator=(Quarn_Bild&& quelle);
    ~Quarn_Bild();
    static void Loesche(Quarn_Bild* bild);

    // Reallocates as a 2D image with that many levels (0: the full chain). Refused (logged, false) on a mip
    // level and on a cube face other than the base: then nothing changed.
    bool SetGroesse(uint32_t breite, uint32_t hoehe, Quarn_Pixelformat format, uint32_t mipAnzahl);
    // A one-level 2D image whose pixels are all 0. A large image gets fresh pages that are neither written nor
    // made resident here, so the parts nobody writes cost nothing. Refused like SetGroesse.
    bool SetGroesseGeleert(uint32_t breite, uint32_t hoehe, Quarn_Pixelformat format);
    // Reallocates as a cube map of six size x size faces, this image the base face (slot 3). Refused like
    // SetGroesse.
    bool SetCubeMapGroesse(uint32_t groesse, Quarn_Pixelformat format, uint32_t mipAnzahl);
    // Trims or extends the chain to n levels (0: down to the smaller side reaching 1).
    void SetMipMapAnzahl(uint32_t n);

    // Level 0 is this image; null at or beyond the mip count.
    Quarn_Bild* GetMipMap(uint32_t stufe);
    const Quarn_Bild* GetMipMap(uint32_t stufe) const;
    // The face in a slot (null for a 2D image).
    Quarn_Bild* GetSeite(int slot) const { return slot >= 0 && slot < 6 ? seiten[slot] : nullptr; }
    uint32_t GetMipMapAnzahl() const { return mipAnzahl; }
    bool IstCubeMap() const { return cube; }

    void LockBereich(TBereich& aus) const;
    // Computes every lower level from the top level (all faces of a cube map).
    void ErzeugeMipMaps();

    // Bytes of pixels of one level; 0 when a side is 0.
    static uint64_t GetDatenGroesse(Quarn_Pixelformat format, uint32_t breite, uint32_t hoehe);

    // Loading (PNG or DDS by the first bytes) and saving screenshots.
    bool LadeBildAusDatei(const std::filesystem::path& pfad);
    bool LadePNG(TSpeicher& speicher);
    bool LadeDDS(TSpeicher& speicher);
    void SpeicherePNG(const std::filesystem::path& pfad) const;

    // Sides larger than this are refused by the loaders and by SetGroesse.
    static constexpr uint32_t MaxSeite = 16384;

private:
    void Leere();
    void GibFrei();
    void Uebernimm(Quarn_Bild& quelle) noexcept;
    void Allokiere(uint32_t breite, uint32_t hoehe, Quarn_Pixelformat format, bool geleert = false);
    void SetMipMapAnzahlEinzeln(uint32_t n);
    void VerlinkeSeiten();
    void ErzeugeNaechsteStufe();
    bool IstBasis() const { return cube && seiten[SeiteMinusX] == this && unterStufe == 0; }

    uint32_t mipAnzahl = 1;
    uint8_t unterStufe = 0;
    Quarn_Bild* naechste = nullptr;
    bool cube = false;
    Quarn_Bild* seiten[6] = {};
};
