// SystemEingabe.cpp -- probing the machine and starting the back end it allows.
#include "SystemEingabe.h"

#include <cstdlib>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#define GLFW_EXPOSE_NATIVE_X11
#include <GLFW/glfw3native.h>

#include "EingabeAuswahl.h"
#include "EvdevEingabe.h"
#include "GlfwEingabe.h"
#include "Xi2Eingabe.h"

// Gathers what the machine offers, readable event devices, an X11 display and a choice from the
// environment, and lets WaehleEingabe decide. The back end is built only when the callback is
// called with a kind.
Orvix::InputSystem* ErzeugeSystemEingabe(void* fenster)
{
    EingabeProbe probe;
    probe.evdevLesbar = EvdevLesbar();
    // The display is null when GLFW does not run on X11 or is not initialized.
    probe.x11 = glfwGetX11Display() != nullptr;
    if (const char* wahl = std::getenv("TELLWICK_EINGABE"))
        probe.erzwungen = wahl;
    return WaehleEingabe(probe, [&](EingabeArt art) -> Orvix::InputSystem* {
        switch (art)
        {
        case EingabeArt::Evdev: return new EvdevEingabe(fenster);
        case EingabeArt::Xi2: return new Xi2Eingabe(fenster);
        case EingabeArt::Glfw: break;
        }
        return new GlfwEingabe(fenster);
    });
}
