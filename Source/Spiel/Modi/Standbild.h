// Standbild.h -- the world as one still picture under the pause page.
#pragma once

#include <cstdint>

class Quarn_Textur;
class Quarn_ZeichenKontext;

namespace Spiel
{
// A paused level does not move, so it need not be drawn again: what the back buffer showed once is laid down every
// frame after, and the pause page answers at the speed of the plain menu however much the level costs to draw. The
// picture is the screen's size and goes when the screen changes.
class Standbild
{
public:
    Standbild() = default;
    ~Standbild() { Vergiss(); }
    Standbild(const Standbild&) = delete;
    Standbild& operator=(const Standbild&) = delete;

    // Lays the picture over the whole back buffer; false (and nothing drawn) without one for the screen as it is and
    // the same world (its run number, 0 for none).
    bool Zeige(uint64_t welt);
    // The back buffer as it is now becomes the picture of that world.
    void Nimm(uint64_t welt);
    void Vergiss();
    bool Hat() const { return textur != nullptr; }

private:
    Quarn_ZeichenKontext* kontext = nullptr;
    Quarn_Textur* textur = nullptr;
    int breite = 0, hoehe = 0;
    int32_t effekt = -1;
    uint64_t bildWelt = 0;
};
}
