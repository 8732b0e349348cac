// RodezizaviAnzeige.h -- the golden gun's celebration: each newly found part flies into the gun under glowing
// stars and a shower of sparks while the world slows to a standstill.
#pragma once

#include <cstdint>

#include "Grafik/Quarn_ZeichenAtlas.h"
#include "Kern/TZeit.h"
#include "Partikel/PartikelWelt.h"

namespace Spiel
{
// A member of the campaign mode, drawn by it every frame; its times are the engine clock's. The mode reads
// `verlangsamung` every frame and multiplies the world's speed by 1 - verlangsamung while it is not 0.
class RodezizaviAnzeige
{
public:
    struct Teil
    {
        float x, y, breite, hoehe;
    };
    // Where the eight parts sit in the gun picture (graphic 0 of the atlas); part p is graphic p + 1.
    static constexpr Teil Teile[8] = {{72, 238, 106, 91}, {85, 157, 118, 112}, {111, 103, 97, 87},  {191, 109, 105, 78},
                                      {83, 41, 120, 97},  {186, 53, 124, 67},  {289, 61, 130, 113}, {372, 59, 108, 89}};
    // The picture's point placed at the screen centre.
    static constexpr float MitteX = 272.0f, MitteY = 176.5f;
    static constexpr uint32_t Unbekannt = 0xFFFFFFFFu;
    static constexpr const char* AtlasDatei = "rodezizavi.bgfx";

    // Reads the atlas from the data folder; a missing file is only logged (the celebration then shows stars
    // and sparks without the gun).
    RodezizaviAnzeige();

    // Notices new parts in the profile, celebrates them and sets the slow-down value.
    void Zeichne();
    // Takes the profile's parts as already shown: after a loaded save game nothing is celebrated.
    void Angleichen();
    // The celebration's length for the parts held now: 8.8 s once the gun is complete, else 5.8 s.
    static float Dauer();

    // Read by the campaign and tests.
    Quarn_ZeichenAtlas atlas;
    uint32_t gezeigteTeile = Unbekannt;
    uint32_t neueTeile = 0;
    TZeit startZeit;
    Logik::PartikelWelt partikel;
    bool funkenGestartet = false;
    float verlangsamung = 0.0f;

private:
    void ZeichneSterne(float cx, float cy, float e, float v);
    void StarteFunken();
    // The parts of the mask at their places, f times their size; neu: flying in with k.
    void ZeichneTeile(uint32_t maske, float cx, float cy, float f, float g, float v, bool neu, float k);
};
}
