// MultiFussballModus.h -- football: the players choose a side by where they stand, a countdown starts the game,
// and goals are counted when the ball rolls into a goal area.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Hud/SpielerAnzeige.h"
#include "Kern/TAlphaFarbe.h"
#include "Modi/FortsetzungsMarker.h"
#include "Modi/SpielerAuftritte.h"
#include "SpielModus.h"
#include "Welt/MehrspielerKamera.h"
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
// What the start page chooses: the level file, the players and the match's limits; the neutral middle strip and
// the two goals the level marks unless they are given.
struct FussballEinstellungen
{
    std::string levelDatei;
    uint32_t spielerAnzahl = 2;
    // From the kick-off; 0: unlimited.
    TZeit spielZeit;
    // The goals of one side that end the match; 0: none.
    uint32_t torLimit = 5;
    float mitteVon = 0.0f, mitteBis = 0.0f;
    // Lower and upper corners of goal 0 and goal 1.
    std::array<TVektor, 2> torUnten{}, torOben{};
};

// The level places the players of the slots below the count and the appearance points of the two sides, named
// "spawn_l..." and "spawn_r...", and the ball's place "sp_ball"; the middle strip and goals the settings leave open
// (empty) come from its markers "mitte_a"/"mitte_b", "tor_l_a"/"tor_l_b" and "tor_r_a"/"tor_r_b". A level without the
// appearance points of both sides refuses with a log line and leaves the mode without a world. A side scores in the
// other side's goal; the match ends when a side reaches the goal limit or the match time from the kick-off is up, and
// the mode then pauses itself: its pause page is the result page.
class MultiFussballModus : public SpielModus
{
public:
    enum Phase : int32_t
    {
        Seitenwahl = 0,
        Anstoss = 1,
        Spiel = 2,
    };
    static constexpr std::array<float, 6> StartWaffenFaktor{2.0f, 10.0f, 1.5f, 2.5f, 10.0f, 10.0f};

    // The loader's Quarn_Ausnahme reaches the caller.
    explicit MultiFussballModus(const FussballEinstellungen& einstellungen);
    ~MultiFussballModus() override;

    // A new match on a freshly loaded level: sides, goals and limits from the start. False (logged) when the level
    // cannot be played; the loader's Quarn_Ausnahme reaches the caller.
    bool StarteLevel();

    void PlatziereBall();
    void Ausruesten(Logik::SpielerObjekt& spieler);
    void PlaneAuftritt(uint32_t spieler);
    void BehandleMonsterTod(Logik::MonsterObjekt* tot, Logik::BasisObjekt* ursache);

    void SetAktiv(bool neuAktiv) override;
    void SetPausiert(bool neuPausiert) override;
    void Bewege() override;
    void Zeichne() override;
    Logik::Welt* GetWelt() const { return welt; }

    // The goals side 0 (left) or 1 (right) scored: those in the other side's goal; none without a side.
    uint32_t ToreVon(int32_t s) const;
    // The colour the score names a side in: its first player's; white while nobody stands on it.
    TAlphaFarbe SeitenFarbe(int32_t s) const;
    // The match time left: all of it before the kick-off; zero without a limit.
    TZeit Restzeit() const;

    FussballEinstellungen einstellungen;
    std::array<SpielerAnzeige, 4> anzeigen;
    FortsetzungsMarker fortsetzung;
    Logik::BildEffektParameter effektParameter;
    Logik::MehrspielerKamera kamera;
    std::array<int32_t, 4> seite{2, 2, 2, 2};
    std::array<std::vector<TVektor>, 2> spawnPunkte;
    SpielerAuftritte auftritte;
    int32_t phase = Seitenwahl;
    TZeit zeitpunkt;
    std::array<uint32_t, 2> tore{};
    bool spielEnde = false;
    // When the match time runs out; 0 before the kick-off or without a limit.
    TZeit ende;

    // The score's top edge: near the screen's top, below the frame counter while it is shown.
    static float StandOben();

private:
    void WaehleSeiten();
    void Anpfiff();
    void ZaehleTore();
    void ZeichneStand();

    Logik::Welt* welt = nullptr;
};
}
