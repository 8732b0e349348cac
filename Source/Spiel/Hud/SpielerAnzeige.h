// SpielerAnzeige.h -- one player's corner of the HUD: health arc with armour, weapons, hit flash, low-health warning.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "Kern/TAlphaFarbe.h"
#include "Kern/TVektor.h"
#include "Kern/TZeit.h"

namespace Logik
{
class ObjektDef;
class SpielerObjekt;
struct BildBereich;
}

namespace Spiel
{
// Every mode owns one per player and draws it after its world. The layout comes from the definition "hud",
// the sprites from the application atlas; all fades run on the engine clock, so they go on during pauses.
class SpielerAnzeige
{
public:
    static constexpr int AnzahlSlots = 8;
    // Application sprites.
    static constexpr uint32_t GrafikBlitz = 0, GrafikPistolenMuni = 2, GrafikHinten = 4, GrafikBogenGetoent = 5,
                              GrafikBogenWeiss = 6, GrafikWaffe0 = 7, GrafikRahmen = 15, GrafikGoldpistole = 16,
                              GrafikExtraGetoent = 17, GrafikExtraWeiss = 18;
    static constexpr int WarnSound = 25;

    SpielerAnzeige();

    // spielerIndex 0..3 picks the corner and the colour; spieler may be null. voll: the single-player display
    // with weapon bar, flash and warning at full size; spielerFarbe: the arc in the player's colour;
    // sichtbar: fades the display in, else out.
    void Zeichne(int spielerIndex, const Logik::SpielerObjekt* spieler, bool voll, bool spielerFarbe, bool sichtbar);

    // A ring piece from `start` over `breite` (radians) between the radius and radius + dicke, filled up to
    // the share `anteil` in 40 pieces, each a slice of the application graphic along its width. Points are
    // screen pixels: zentrum + (cos, sin) x radius x skalierung. Queued on the worm renderer.
    static void ZeichneBogen(const TVektor& zentrum, const TVektor& skalierung, uint32_t grafik,
                             const TAlphaFarbe& farbe, float radius, float dicke, float start, float breite,
                             float anteil);
    // Draws and empties the application atlas, the worm renderer and the middle font, in this order.
    static void ZeichneWarteschlangen();
    // Where player 1's full display stands on a screen of that size, every weapon carried and the selected one
    // at its largest: the health ring with its panel and the weapon bar with its numbers.
    static std::vector<Logik::BildBereich> Bereiche(float breite, float hoehe);

    // Read by the modes and tests.
    const Logik::ObjektDef* def;
    TZeit letzteWarnung;
    float sichtbarkeit = 0.0f;
    float gesundheitAnzeige = 0.0f;
    std::array<int32_t, AnzahlSlots> munition{};
    std::array<float, AnzahlSlots> slotSichtbarkeit{};
    std::array<float, AnzahlSlots> slotAktiv{};

private:
    void BewegeBlenden(const Logik::SpielerObjekt* spieler, bool sichtbar, float k);
    void Warne(const Logik::SpielerObjekt& spieler);
    void ZeichneGesundheit(const TVektor& mitte, float x, float y, int spielerIndex, bool spielerFarbe);
    void ZeichneWaffenleiste(float eckeX, float eckeY, float x, float y, float v);
};
}
