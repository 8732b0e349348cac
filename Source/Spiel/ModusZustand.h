// ModusZustand.h -- the application's current game mode and whether it is the active module; the still picture under
// its pause page and the watch on its level's memory.
#pragma once

#include <cstdint>

#include "Modi/LevelWache.h"
#include "Modi/Standbild.h"

namespace Spiel
{
class SpielModus;

// Every mode is moved and drawn through here, so the two things every level gets whatever mode runs it live here.
// While the mode is paused it is drawn once and then laid down as a still picture. At every frame the memory the
// level grew the process by is read; past its bound the level is ended before the process nears the machine's
// memory: the pages over it close, the mode goes (what a mode keeps of the player is written as at any end, and
// nothing of the runaway level is saved) and a page says what happened, leading to the main menu.
class ModusZustand
{
public:
    ModusZustand() = default;
    ~ModusZustand();
    ModusZustand(const ModusZustand&) = delete;
    ModusZustand& operator=(const ModusZustand&) = delete;

    // While a level runs, what every level's view needs is made (again) at the back buffer's size: the renderer's
    // shared pictures, with those of the picture effects the modes draw their worlds through; the watch counts it
    // with the base. Called when the back buffer changes size; without a level nothing is made.
    void BereiteRenderer();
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
    Standbild standbild;
    LevelWache wache;

private:
    // The level crossed its bound.
    void BeendeLevel();
    // The watch follows the world the mode runs now, after GibLevelFrei, so that it finds the process back at its
    // size. A level that begins gets what every level's view needs first, and the watch counts it with the base.
    void FolgeWelt();
    // When `jetzt` (a new world, or none) ends the level the watch follows, what the renderer made for that level
    // goes; with none after it, what every level's view needs goes too.
    void GibLevelFrei(const Logik::Welt* jetzt);
    // The watch's share for what the renderer holds for levels, as it stands.
    void ZaehleRenderer();
};
}
