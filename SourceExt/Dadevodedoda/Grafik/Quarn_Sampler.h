// Quarn_Sampler.h -- an immutable set of texture addressing and filtering values, translated once.
#pragma once

#include "Grafik/Quarn_BasisObjekt.h"

struct Quarn_SamplerBeschreibung
{
    // Bits 0-1 minification, 2-3 magnification, 4-5 mip filter (0 point, else linear); bit 6 anisotropic.
    uint32_t filter = 0;
    // Bits 0-1 u, 2-3 v, 4-5 w: 0 wrap, 1 clamp, 2 border colour.
    uint32_t adresse = 0;
    int maxAnisotropie = 0;
    float randFarbe[4] = {0, 0, 0, 0}; // r, g, b, a
    // The finest mip level the sampler may use; rounded up to a whole level.
    float maxMipStufe = 0;
};

class Quarn_Sampler final : public Quarn_BasisObjekt
{
public:
    static constexpr uint32_t FILTER_ANISOTROP = 0x40;

    Quarn_Sampler(Quarn_ZeichenKontext& kontext, const Quarn_SamplerBeschreibung& beschreibung);

    bool BelegtVideoRAM() const override { return false; }
    void Freigeben() override {}
    void NachReset() override {}
    void Rauswerfen() override {}

    const Quarn_SamplerBeschreibung beschreibung;
    GeraetAdresse adresseU, adresseV, adresseW;
    GeraetFilter minFilter, magFilter, mipFilter;
    bool nutztRand = false;
    bool anisotrop = false;
    uint32_t randFarbe = 0; // 0xAARRGGBB
    uint32_t maxMipStufe = 0;
    uint32_t maxAnisotropie = 0;
};
