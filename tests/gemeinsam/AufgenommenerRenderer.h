// AufgenommenerRenderer.h -- the game's renderer and picture effects on the recording device, for tests that count
// what the renderer makes and lets go without a window.
#pragma once

#include <cstddef>
#include <memory>

#include "Grafik/Quarn_NullGeraet.h"
#include "Grafik/Quarn_Screen3D.h"
#include "Grafik/Quarn_ZeichenKontext.h"
#include "Grafik/ZeichenKontextZugang.h"
#include "Zeichnen/BildEffektVerwaltung.h"
#include "Zeichnen/Renderer.h"

struct AufgenommenerRenderer
{
    Quarn_ZeichenKontext kontext;
    Quarn_Darstellungsmodus vorher = gScreen.modus;

    // The screen's mode is the back buffer's size the renderer makes its pictures at.
    explicit AufgenommenerRenderer(Quarn_Darstellungsmodus modus)
        : kontext(std::make_unique<Quarn_NullGeraet>(), modus, 8)
    {
        gScreen.modus = modus;
        SetZeichenKontext(&kontext);
        Logik::gBildEffektVerwaltung = new Logik::BildEffektVerwaltung;
        Logik::gRenderer = new Logik::Renderer;
    }
    ~AufgenommenerRenderer()
    {
        delete Logik::gRenderer;
        Logik::gRenderer = nullptr;
        delete Logik::gBildEffektVerwaltung;
        Logik::gBildEffektVerwaltung = nullptr;
        SetZeichenKontext(nullptr);
        gScreen.modus = vorher;
    }
    AufgenommenerRenderer(const AufgenommenerRenderer&) = delete;
    AufgenommenerRenderer& operator=(const AufgenommenerRenderer&) = delete;

    // The device's objects alive now.
    size_t Objekte() const
    {
        size_t n = 0;
        for (auto it = kontext.Objekte().begin(); it != kontext.Objekte().end(); ++it)
            ++n;
        return n;
    }
};
