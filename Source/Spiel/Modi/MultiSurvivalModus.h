// MultiSurvivalModus.h -- co-op survival: two to four players survive together on an arcade map, each with his
// own points; the dead stay dead, and when the last one dies the ranking is shown.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Hud/SpielerAnzeige.h"
#include "Modi/FortsetzungsMarker.h"
#include "SpielModus.h"
#include "Welt/MehrspielerKamera.h"
#include "Zeichnen/BildEffekt.h"

namespace Logik
{
class BasisObjekt;
class MonsterObjekt;
class Welt;
}

namespace Spiel
{
// Filled by the co-op start page and handed back to it.
struct MultiSurvivalEinstellungen
{
    bool zufallsKarte = true;
    int32_t kartenIndex = 0;
    uint32_t spielerAnzahl = 2;
};

// The level must place a player for every slot below the player count; an empty slot is skipped. Without a
// "surv_" level the mode refuses with a log line and stays without a world. The start page follows once, 15 s of
// world time after the last death (or at once with the cancel key).
class MultiSurvivalModus : public SpielModus
{
public:
    static constexpr int32_t BonusPunkte = 20;

    // Starts the level; the loader's Quarn_Ausnahme reaches the caller.
    explicit MultiSurvivalModus(const MultiSurvivalEinstellungen& einstellungen);
    ~MultiSurvivalModus() override;

    // Points of player 0..3's score counter; 0 without a world.
    uint32_t GetPunkte(int spieler) const;
    void BehandleMonsterTod(Logik::MonsterObjekt* tot, Logik::BasisObjekt* ursache);

    void SetAktiv(bool neuAktiv) override;
    void SetPausiert(bool neuPausiert) override;
    void Bewege() override;
    void Zeichne() override;

    // Player indices by points, highest first; equal points in player order.
    std::vector<int> Rangfolge() const;
    // The ranking's lines in that order.
    std::vector<std::string> ErgebnisZeilen() const;
    Logik::Welt* GetWelt() const { return welt; }

    MultiSurvivalEinstellungen einstellungen;
    std::vector<std::string> level;
    std::array<SpielerAnzeige, 4> anzeigen;
    FortsetzungsMarker fortsetzung;
    Logik::BildEffektParameter effektParameter;
    Logik::MehrspielerKamera kamera;
    bool jemandLebt = false;
    TZeit spielVorbeiZeit;
    TZeit naechsterBonus;
    // The slots that began with a player: they keep earning the bonus while anyone lives.
    std::array<bool, 4> mitSpieler{};
    bool startGezeigt = false;

private:
    void StarteLevel();
    void ZeigeStart();
    void ZeichneErgebnis();

    Logik::Welt* welt = nullptr;
};
}
