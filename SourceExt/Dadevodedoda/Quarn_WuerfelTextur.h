// Quarn_WuerfelTextur.h -- a cube texture: six square faces with mip levels and their CPU copy.
#pragma once

#include "Quarn_BasisObjekt.h"
#include "Quarn_InternHelfer.h"

// Per engine face (0 +Y, 1 -Y, 2 +X, 3 -X, 4 +Z, 5 -Z) one region per mip level; datenModus as for textures (blocks from new[]).
class Quarn_Bild;

struct Quarn_WuerfelTexturVorgabedaten
{
    TBereich seite[6][16];
    int datenModus = 0;

    // For each face of a cube image one region per mip level (at most 16); data mode 0.
    static Quarn_WuerfelTexturVorgabedaten AusBildern(const Quarn_Bild& wuerfel);
};

class Quarn_WuerfelTextur : public Quarn_BasisObjekt
{
public:
    // Edge 0 takes face 0's level-0 width; mipStufen 0 the full chain; flagWort bits 0-7 the pixel format.
    Quarn_WuerfelTextur(Quarn_ZeichenKontext& kontext, unsigned kante, unsigned mipStufen, unsigned flagWort,
                        const Quarn_WuerfelTexturVorgabedaten& vorgabe);
    ~Quarn_WuerfelTextur() override;

    void Benutzen() override;
    bool BelegtVideoRAM() const override { return true; }
    void Freigeben() override { GibGeraeteObjektFrei(geraetTextur); }
    void NachReset() override {}
    void Rauswerfen() override { Freigeben(); }
    uint64_t GetGroesse() const override;
    GeraetHandle GeraeteTextur() const override { return geraetTextur; }

    // Writes a region into a level of an engine face from (0, 0), as much as fits.
    void InternSchreibeInhalt(unsigned seite, unsigned stufe, const TBereich& quelle);

    uint32_t kante = 0;
    unsigned mipStufen = 0;
    Quarn_Pixelformat pixelformat = PXFMT_A8R8G8B8;
    uint8_t* kopie[6][16] = {};
    GeraetHandle geraetTextur = 0;
    GeraetFormat geraetFormat = GeraetFormat::A8R8G8B8;

private:
    bool ManuelleMips() const { return (flags & FLAG_MANUELLE_MIPMAPS) != 0; }
    unsigned GehalteneStufen() const { return ManuelleMips() ? mipStufen : 1; }
};
