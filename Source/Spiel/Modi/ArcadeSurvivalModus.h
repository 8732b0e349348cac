// ArcadeSurvivalModus.h -- arcade survival: player 1 alone on an arcade map until he dies; points for kills and
// for every second alive, a personal record per map and an online high-score board.
#pragma once

#include <cstdint>
#include <future>
#include <string>

#include "Hud/PunkteAnzeige.h"
#include "Hud/SpielerAnzeige.h"
#include "Modi/FortsetzungsMarker.h"
#include "SpielModus.h"
#include "Welt/Kamera.h"
#include "Zeichnen/BildEffekt.h"

namespace Logik
{
class BasisObjekt;
class MonsterObjekt;
class SpielerObjekt;
class Welt;
}

namespace Spiel
{
// Made by the arcade start page with a map ("surv_..." without ".lvl"); its pause page continues, restarts or
// leaves it. On death the record is stored and, while "online" is on, the score goes to the board "arcade_" + map
// in the background; the start page returns once, 15 s after the death.
class ArcadeSurvivalModus : public SpielModus
{
public:
    static constexpr int32_t BonusPunkte = 20;

    // Starts the map; a level that cannot be read throws Quarn_Ausnahme to the caller.
    explicit ArcadeSurvivalModus(std::string karte);
    // Waits for a running upload, pumping the online services meanwhile.
    ~ArcadeSurvivalModus() override;

    // (Re)starts the map with a fresh world; the loader's Quarn_Ausnahme reaches the caller.
    void StarteLevel();
    void BehandleMonsterTod(Logik::MonsterObjekt* tot, Logik::BasisObjekt* ursache);

    void SetAktiv(bool neuAktiv) override;
    void SetPausiert(bool neuPausiert) override;
    void Bewege() override;
    void Zeichne() override;

    // "arcade.survival." + map + ".punkte".
    std::string RekordSchluessel() const { return "arcade.survival." + karte + ".punkte"; }
    // The line under the score of the game-over display.
    std::string RekordText() const;
    Logik::Welt* GetWelt() const { return welt; }
    Logik::SpielerObjekt* Spieler1() const;
    int32_t Punkte() const;

    std::string karte;
    SpielerAnzeige spielerAnzeige;
    PunkteAnzeige punkteAnzeige;
    FortsetzungsMarker fortsetzung;
    Logik::BildEffektParameter effektParameter;
    Logik::Kamera kamera;
    bool laufend = false;
    bool rueckkehrBereit = false;
    // The start page was shown after this run's death: it is never shown twice.
    bool rueckkehrGezeigt = false;
    TZeit todesZeit;
    TZeit naechsterBonus;
    uint32_t alterRekord = 0;
    uint32_t letztePunkte = 0;
    std::future<void> upload;

private:
    void ZeigeStart();
    void ZeichneSpielVorbei();

    Logik::Welt* welt = nullptr;
};
}
