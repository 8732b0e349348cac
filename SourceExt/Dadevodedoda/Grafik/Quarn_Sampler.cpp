// Quarn_Sampler.cpp -- translation of a sampler description into device values.
#include "Grafik/Quarn_Sampler.h"

#include <algorithm>
#include <cmath>

#include "Kern/Quarn_Ausnahme.h"

namespace
{
// Turns the packed bit fields and floats of a sampler description into device enums and integers.
// The constructor does this once: it decodes the three address modes in its initialiser list, then
// derives the filters, border colour, mip level and anisotropy. Out-of-range input falls back to a
// usable value.
GeraetAdresse Adresse(uint32_t bits)
{
    switch (bits & 3)
    {
    case 0: return GeraetAdresse::Wiederholen;
    case 1: return GeraetAdresse::Klemmen;
    case 2: return GeraetAdresse::Rand;
    default:
        // Mode 3 means nothing; wrapping is what an unset mode does.
        QUARN_INTERNER_FEHLER("Ungültiger Adressmodus", "Quarn_Sampler::Quarn_Sampler");
        return GeraetAdresse::Wiederholen;
    }
}

uint32_t Kanal(float c)
{
    // Written as a negated comparison because NaN fails c > 0 and so lands here, never reaching
    // the integer conversion.
    if (!(c > 0.0f)) // also NaN
        return 0;
    // Adding 0.5 rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, and 1.0 or more gives 255.
    return uint32_t(std::min(c, 1.0f) * 255.0f + 0.5f);
}
} // namespace

Quarn_Sampler::Quarn_Sampler(Quarn_ZeichenKontext& k, const Quarn_SamplerBeschreibung& b)
    : Quarn_BasisObjekt(k, 0), beschreibung(b), adresseU(Adresse(b.adresse)), adresseV(Adresse(b.adresse >> 2)),
      adresseW(Adresse(b.adresse >> 4))
{
    nutztRand = adresseU == GeraetAdresse::Rand || adresseV == GeraetAdresse::Rand || adresseW == GeraetAdresse::Rand;
    if (b.filter & FILTER_ANISOTROP)
    {
        // The anisotropic bit overrides bits 0-5, so a point filter set beside it has no effect.
        anisotrop = true;
        minFilter = GeraetFilter::Anisotrop;
        magFilter = GeraetFilter::Linear;
        mipFilter = GeraetFilter::Linear;
    }
    else
    {
        auto f = [](uint32_t bits) { return (bits & 3) ? GeraetFilter::Linear : GeraetFilter::Punkt; };
        minFilter = f(b.filter);
        magFilter = f(b.filter >> 2);
        mipFilter = f(b.filter >> 4);
    }
    randFarbe =
        Kanal(b.randFarbe[3]) << 24 | Kanal(b.randFarbe[0]) << 16 | Kanal(b.randFarbe[1]) << 8 | Kanal(b.randFarbe[2]);
    // Rounded up; negative or absurd values are clamped before the conversion.
    const double stufe = std::ceil(double(b.maxMipStufe));
    // 2.3 becomes 3 and 40 becomes 16; NaN fails the comparison and gives 0.
    maxMipStufe = stufe > 0.0 ? uint32_t(std::min(stufe, 16.0)) : 0;
    maxAnisotropie = b.maxAnisotropie > 0 ? uint32_t(b.maxAnisotropie) : 0;
    zustand = AufGeraet;
}
