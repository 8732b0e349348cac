// Quarn_TexturBasis.h -- what 2D and cube textures share: format, mip levels, the device texture and the
// steps that create it, fill its levels and keep their CPU copy.
#pragma once

#include <vector>

#include "Grafik/Quarn_BasisObjekt.h"
#include "Grafik/Quarn_InternHelfer.h"

class Quarn_TexturBasis : public Quarn_BasisObjekt
{
public:
    bool BelegtVideoRAM() const override { return true; }
    void Freigeben() override { GibGeraeteObjektFrei(geraetTextur); }
    void NachReset() override {}
    void Rauswerfen() override { Freigeben(); }
    GeraetHandle GeraeteTextur() const override { return geraetTextur; }

    unsigned mipStufen = 0;
    Quarn_Pixelformat pixelformat = PXFMT_A8R8G8B8;
    GeraetHandle geraetTextur = 0;
    GeraetFormat geraetFormat = GeraetFormat::A8R8G8B8;

protected:
    // flagWort bits 0-7 are the pixel format, checked by the texture.
    Quarn_TexturBasis(Quarn_ZeichenKontext& kontext, unsigned flagWort, unsigned mipStufen)
        : Quarn_BasisObjekt(kontext, flagWort), mipStufen(mipStufen), pixelformat(Quarn_Pixelformat(flagWort & 0xFF))
    {
    }

    // Levels of the full mip chain down to 1x1.
    static unsigned VolleKette(uint32_t w, uint32_t h);

    bool ManuelleMips() const { return (flags & FLAG_MANUELLE_MIPMAPS) != 0; }
    unsigned GehalteneStufen() const { return ManuelleMips() ? mipStufen : 1; }

    // Completes the description (size and cube flag set by the caller) from format, flags and mip levels and
    // creates the device texture, making room in video memory when needed.
    GeraetErgebnis ErzeugeGeraeteTextur(GeraetTexturBeschreibung& b);
    // Writes as much of the region as fits into a level of lw x lh, converted to the texture's format first.
    void SchreibeStufe(unsigned geraeteSeite, unsigned stufe, uint32_t lw, uint32_t lh, const TBereich& quelle,
                       const char* funktion);
    // The CPU copy of a level of lw x lh, packed tightly. With data mode 1 a fitting block of exactly that layout
    // becomes the copy itself and joins genommen; otherwise a new zeroed block, holding the region when it fits.
    // A block is adopted once only: a caller that hands the same block for several levels or faces gets copies
    // for the others, so no block is owned twice.
    uint8_t* ErzeugeKopie(const TBereich& vorgabe, bool passt, int datenModus, uint32_t lw, uint32_t lh,
                          std::vector<uint8_t*>& genommen) const;
    // Data mode 1: frees every distinct supplied block that did not become a copy.
    static void GibUebrigeBloeckeFrei(const std::vector<uint8_t*>& geliefert, const std::vector<uint8_t*>& genommen);
};
