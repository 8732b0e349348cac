// Quarn_Textur.h -- a 2D texture with mip levels and the CPU copy that rebuilds it after eviction or reset.
#pragma once

#include "Grafik/Quarn_TexturBasis.h"

// One region per mip level; datenModus 1: the texture takes every pixel block of the record (allocated with malloc)
// (keeps some as its copy, frees the rest with free, as images allocate them), so the caller must not use them
// afterwards.
class Quarn_Bild;

struct Quarn_TexturVorgabedaten
{
    TBereich stufe[16];
    int datenModus = 0;

    // One region per mip level of the image (at most 16), the image keeping its pixels.
    static Quarn_TexturVorgabedaten AusBild(const Quarn_Bild& bild, int datenModus);
    // Takes the pixel memory of every level (at most 16) and leaves those levels empty; data mode 1.
    static Quarn_TexturVorgabedaten UebernimmBild(Quarn_Bild& bild);
};

class Quarn_Textur : public Quarn_TexturBasis
{
public:
    // Width or height 0 takes level 0's size; mipStufen 0 the full chain; flagWort bits 0-7 the pixel format.
    Quarn_Textur(Quarn_ZeichenKontext& kontext, unsigned breite, unsigned hoehe, unsigned mipStufen, unsigned flagWort,
                 const Quarn_TexturVorgabedaten& vorgabe);
    ~Quarn_Textur() override;

    void Benutzen() override;
    uint64_t GetGroesse() const override;

    // Writes a region into a level from (0, 0), as much as fits.
    void InternSchreibeInhalt(unsigned stufe, const TBereich& quelle);

    uint32_t breite = 0, hoehe = 0;
    uint8_t* kopie[16] = {}; // per kept level, tightly packed rows

private:
    TBereich Kopie(unsigned stufe) const;
};
