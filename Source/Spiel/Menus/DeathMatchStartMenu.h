// DeathMatchStartMenu.h -- setting up a local deathmatch: match time, map, kill limit, start weapons, supply,
// player lights and respawn protection; the mode starts after the fade.
#pragma once

#include <array>

#include "GuiAuswahl.h"
#include "GuiCheckbox.h"
#include "GuiHSchieber.h"
#include "Menus/BasisMenu.h"
#include "Menus/EinstellungsZeilen.h"
#include "Modi/DeathMatchModus.h"

namespace Spiel
{
// Shows the record it is given (the defaults from the multiplayer page, or the last match's settings from the
// deathmatch pause page) and reads its widgets only when it is destroyed after a start. Without a "dm_" level
// the start button is disabled.
class DeathMatchStartMenu : public BasisMenu
{
public:
    // The options' values in seconds and kills.
    static constexpr std::array<float, 5> RundenSekunden = SpielzeitSekunden;
    static constexpr std::array<uint32_t, 5> Kills{0, 3, 5, 10, 30};
    static constexpr std::array<float, 5> SchutzSekunden{0.0f, 1.0f, 2.0f, 3.0f, 5.0f};

    explicit DeathMatchStartMenu(const DeathMatchEinstellungen& einstellungen);
    ~DeathMatchStartMenu() override;

    void Starte();
    void Zurueck();
    // The record as the widgets show it now (the player count as received).
    DeathMatchEinstellungen LiesEinstellungen() const;

    bool starten = false;
    DeathMatchEinstellungen einstellungen;
    Gui::Auswahl* kartenAuswahl = nullptr;
    Gui::Auswahl* rundenAuswahl = nullptr;
    Gui::Auswahl* killAuswahl = nullptr;
    Gui::HSchieber* startWaffenSchieber = nullptr;
    Gui::HSchieber* nachschubSchieber = nullptr;
    Gui::Checkbox* lichtCheckbox = nullptr;
    Gui::Auswahl* schutzAuswahl = nullptr;
    Gui::Button* startKnopf = nullptr;
};
}
