// GlKontextHilfe.h -- a draw context on a surfaceless GL device of a given size, and its back buffer read back.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Grafik/Quarn_ZeichenKontext.h"
#include "Quarn_EglGeraet.h"

// Null when the machine offers no surfaceless EGL context.
inline std::unique_ptr<Quarn_ZeichenKontext> ErzeugeGlKontext(int breite, int hoehe)
{
    GeraetModus m;
    m.breite = breite;
    m.hoehe = hoehe;
    auto geraet = Quarn_EglGeraet::Erzeuge(m);
    if (!geraet)
        return nullptr;
    return std::make_unique<Quarn_ZeichenKontext>(std::move(geraet), Quarn_Darstellungsmodus{breite, hoehe, 0, 0}, 0);
}

// The back buffer as 32-bit pixels, row by row from the top.
inline std::vector<uint32_t> LiesRueckseite(Quarn_ZeichenKontext& kontext, int breite, int hoehe)
{
    std::vector<uint32_t> bild(size_t(breite) * size_t(hoehe), 0);
    TBereich ziel;
    ziel.pixel = reinterpret_cast<uint8_t*>(bild.data());
    ziel.breite = uint32_t(breite);
    ziel.hoehe = uint32_t(hoehe);
    ziel.pitch = uint32_t(breite) * 4;
    kontext.LiesBildschirmInhalt(ziel);
    return bild;
}
