// Quarn_WuerfelTextur.h -- a cube texture: six square faces with mip levels and their CPU copy.
#pragma once

#include "Grafik/Quarn_TexturBasis.h"

// Per engine face (0 +Y, 1 -Y, 2 +X, 3 -X, 4 +Z, 5 -Z) one region per mip level; datenModus as for textures (blocks
// from new[]).
class Quarn_Bild;

struct Quarn_WuerfelTexturVorgabedaten
{
    TBereich seite[6][16];
    int datenModus = 0;

    // For each face of a cube image one region per mip level (at most 16); data mode 0.
    static Quarn_WuerfelTexturVorgabedaten AusBildern(const Quarn_Bild& wuerfel);
};

class Quarn_WuerfelTextur : public Quarn_TexturBasis
{
public:
    // Edge 0 takes face 0's level-0 width; mipStufen 0 the full chain; flagWort bits 0-7 the pixel format.
    Quarn_WuerfelTextur(Quarn_ZeichenKontext& kontext, unsigned kante, unsigned mipStufen, unsigned flagWort,
                        const Quarn_WuerfelTexturVorgabedaten& vorgabe);
    ~Quarn_WuerfelTextur() override;

    void Benutzen() override;
    uint64_t GetGroesse() const override;

    // Writes a region into a level of an engine face from (0, 0), as much as fits.
    void InternSchreibeInhalt(unsigned seite, unsigned stufe, const TBereich& quelle);

    uint32_t kante = 0;
    uint8_t* kopie[6][16] = {};
};
