// GlKontextHilfe.h -- a draw context on a surfaceless GL device of a given size, and its back buffer read back.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Grafik/Quarn_GrafikZeichner.h"
#include "Grafik/Quarn_Screen3D.h"
#include "Grafik/Quarn_ZeichenKontext.h"
#include "Grafik/ZeichenKontextZugang.h"
#include "Logik.h"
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

// What the application's GL tests draw on: a context of the size as the current one, the screen's mode at that
// size, the shipped data folder and the shared sprite objects; all undone in reverse. `kontext` is null where
// the machine offers no surfaceless EGL context (the test then fails on it).
struct GlSpielBildschirm
{
    GlSpielBildschirm(int breite, int hoehe) : kontext(ErzeugeGlKontext(breite, hoehe))
    {
        if (!kontext)
            return;
        SetZeichenKontext(kontext.get());
        vorherModus = gScreen.modus;
        gScreen.modus = {breite, hoehe, 0, 0};
        vorherDaten = Logik::gDatenVerzeichnis;
        Logik::gDatenVerzeichnis = std::string(TELLWICK_QUELLE) + "/Daten/";
        Quarn_GrafikZeichner::ErzeugeGemeinsameObjekte();
    }
    ~GlSpielBildschirm()
    {
        if (!kontext)
            return;
        Quarn_GrafikZeichner::GibGemeinsameObjekteFrei();
        Logik::gDatenVerzeichnis = vorherDaten;
        gScreen.modus = vorherModus;
        SetZeichenKontext(nullptr);
    }
    GlSpielBildschirm(const GlSpielBildschirm&) = delete;
    GlSpielBildschirm& operator=(const GlSpielBildschirm&) = delete;

    std::unique_ptr<Quarn_ZeichenKontext> kontext;
    Quarn_Darstellungsmodus vorherModus;
    std::string vorherDaten;
};
