// DeathMatchModus.h -- deathmatch: two to four players on one screen, each his own team, reappearing after each
// death, until the kill limit or the match time ends the match; supply drops on free floor.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Hud/SpielerAnzeige.h"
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
// Filled by the deathmatch start page.
struct DeathMatchEinstellungen
{
    int32_t kartenIndex = -1;
    bool zufallsKarte = true;
    uint32_t spielerAnzahl = 2;
    // 0..1: weapons and rounds at each appearance.
    float startWaffen = 0.5f;
    // 0..1: how often supplies drop; 0 none.
    float nachschub = 0.5f;
    // 0: unlimited.
    TZeit spielZeit;
    // 0: none.
    uint32_t killLimit = 10;
    bool spielerLicht = false;
    // 0: none.
    TZeit schutzZeit;
};

// Without a "dm_" level, or on a level without "spawn" objects, the mode refuses with a log line and stays
// without a world (it then does nothing); the start page does not offer it then.
class DeathMatchModus : public SpielModus
{
public:
    static constexpr uint32_t NachschubArten = 8;
    // Main and neighbour tile of each supply kind.
    static constexpr std::array<std::array<uint32_t, 2>, NachschubArten> NachschubTiles{
        {{558, 558}, {502, 503}, {564, 565}, {566, 567}, {568, 569}, {570, 571}, {572, 573}, {562, 562}}};
    static constexpr std::array<float, 6> StartWaffenFaktor{2.0f, 10.0f, 1.5f, 2.5f, 20.0f, 20.0f};

    explicit DeathMatchModus(const DeathMatchEinstellungen& einstellungen);
    ~DeathMatchModus() override;

    // A match on level index mod the list; false (logged) when it cannot be played. The loader's Quarn_Ausnahme
    // reaches the caller.
    bool StarteLevel(uint32_t index);
    void BehandleMonsterTod(Logik::MonsterObjekt* tot, Logik::BasisObjekt* ursache);

    void SetAktiv(bool neuAktiv) override;
    void SetPausiert(bool neuPausiert) override;
    void Bewege() override;
    void Zeichne() override;

    // Whether the cell takes a supply: on the map, floor in layer 0, nothing in layers 4-7, no player within 4 tiles.
    bool IstFrei(int64_t x, int64_t y) const;
    // One drop of a random kind at up to five random cells.
    void WirfNachschub();
    Logik::Welt* GetWelt() const { return welt; }

    DeathMatchEinstellungen einstellungen;
    std::vector<std::string> level;
    FortsetzungsMarker fortsetzung;
    uint32_t levelIndex = 0;
    Logik::MehrspielerKamera kamera;
    std::vector<TVektor> spawnPunkte;
    SpielerAuftritte auftritte;
    std::array<uint32_t, 4> kills{};
    std::array<uint32_t, 4> tode{};
    bool spielEnde = false;
    TZeit naechsterNachschub;
    std::array<SpielerAnzeige, 4> anzeigen;
    Logik::BildEffektParameter effektParameter;

private:
    void Ausruesten(Logik::SpielerObjekt& spieler);
    // The kind's tiles at the cell; true when the drop is complete.
    bool LegeNachschub(uint32_t x, uint32_t y, uint32_t art);

    Logik::Welt* welt = nullptr;
};
}
