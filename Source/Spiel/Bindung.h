// Bindung.h -- one binding of a control action to a key, button or axis of a numbered device.
#pragma once

#include <array>
#include <cstdint>

namespace Spiel
{
enum BindungsGeraet : int32_t
{
    GERAET_KEINS = 0,
    GERAET_TASTATUR = 1,
    GERAET_MAUS = 2,
    GERAET_PAD = 3,
};

enum BindungsSorte : int32_t
{
    SORTE_ACHSE_POSITIV = 0,
    SORTE_ACHSE_NEGATIV = 1,
    SORTE_TASTE = 2, // key or button
};

struct Bindung
{
    int32_t geraet = GERAET_KEINS;
    int32_t geraetindex = -1; // number among the devices of that kind, 0 = first
    int32_t sorte = SORTE_TASTE;
    // Key scan code, mouse button (0 left, 1 right, 2 middle), pad button, or axis number; -1 none.
    // Mouse axes: 0 x, 1 y, 2 wheel. Pad axes: 0/1 left stick, 2 left trigger, 3/4 right stick,
    // 5 right trigger. Pad buttons: 0 A, 1 B, 2 X, 3 Y, 4/5 left/right bumper, 6 start, 7 back.
    int32_t taste = -1;

    bool IstLeer() const { return geraet == GERAET_KEINS; }
    bool IstAchse() const { return sorte != SORTE_TASTE; }
    bool operator==(const Bindung&) const = default;
};

// The two slots of one row; an action is triggered by either.
using BindungsPaar = std::array<Bindung, 2>;

// The control actions, in the order of their display texts TXT_STEUERAKTION_*.
enum SteuerAktion : int
{
    STEUER_LAUFLINKS = 0,
    STEUER_LAUFRECHTS = 1,
    STEUER_LAUFHOCH = 2,
    STEUER_LAUFRUNTER = 3,
    STEUER_ZIELEN = 4,       // mouse, both axes
    STEUER_ZIELEN_HORIZ = 5, // stick
    STEUER_ZIELEN_VERT = 6,  // stick
    STEUER_SCHUSS = 7,
    STEUER_WURF = 8,
    STEUER_WAFFEWEITER = 9,
    STEUER_WAFFEZURUECK = 10,
    STEUER_WAFFE1 = 11, // weapon n (1..7) is STEUER_WAFFE1 + n - 1
    STEUER_WAFFE7 = 17,
    STEUER_ABBRUCH = 18,
    STEUER_LADEN = 19,
    STEUER_SPEICHERN = 20,
    STEUER_SCREENSHOT = 21,
    STEUER_AKTIONEN = 22,
};
}
