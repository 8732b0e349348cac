// EingabeAuswahl.h -- which input back end to start: evdev when /dev/input is readable, XInput2
// raw events on X11 otherwise, GLFW alone last; TELLWICK_EINGABE (evdev, xi2, glfw) forces one.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "InputSystem.h"

enum class EingabeArt
{
    Evdev,
    Xi2,
    Glfw
};

struct EingabeProbe
{
    bool evdevLesbar = false; // some /dev/input/event* can be opened for reading
    bool x11 = false;         // the window lives on an X server
    std::string erzwungen;    // the environment's choice, empty when none
};

const char* EingabeName(EingabeArt art);

// The back ends to try, in order.
std::vector<EingabeArt> EingabeReihenfolge(const EingabeProbe& probe);

// Tries the back ends in order and logs the one chosen ("Orvix: using %s input") and each that
// failed; throws std::runtime_error when none could be started.
Orvix::InputSystem* WaehleEingabe(const EingabeProbe& probe,
                                  const std::function<Orvix::InputSystem*(EingabeArt)>& erzeuge);
