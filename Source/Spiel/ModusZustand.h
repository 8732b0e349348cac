// ModusZustand.h -- the application's current game mode and whether it is the active module.
#pragma once

namespace Spiel
{
class SpielModus;

class ModusZustand
{
public:
    ModusZustand() = default;
    ~ModusZustand() { LoescheModus(); }
    ModusZustand(const ModusZustand&) = delete;
    ModusZustand& operator=(const ModusZustand&) = delete;

    // Deletes the current mode; afterwards there is none.
    void LoescheModus();
    // Stores the flag and passes it on to the current mode.
    void SetAktiv(bool neuAktiv);
    void Bewege();
    void Zeichne();
    // The current mode gets SetPausiert(true).
    void Pausiere();
    // Deletes the old mode, stores the new one and gives it SetAktiv with the stored flag.
    void SetModus(SpielModus* neu);

    // No menu page lies over the mode.
    bool aktiv = false;
    // Owned.
    SpielModus* modus = nullptr;
};
}
