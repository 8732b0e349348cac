// EingabeAuswahl.cpp -- the order of the back ends and the fallback between them.
#include "EingabeAuswahl.h"

#include <exception>
#include <stdexcept>

// Chooses the input back end. EingabeReihenfolge turns the probe's findings into an ordered list,
// and WaehleEingabe starts each entry in turn until one succeeds. The names given here serve both
// the log and the match against a forced choice, so changing one changes what users must enter.
const char* EingabeName(EingabeArt art)
{
    switch (art)
    {
    case EingabeArt::Evdev: return "evdev";
    case EingabeArt::Xi2: return "xi2";
    case EingabeArt::Glfw: return "glfw";
    }
    return "";
}

std::vector<EingabeArt> EingabeReihenfolge(const EingabeProbe& probe)
{
    if (!probe.erzwungen.empty())
    {
        // A forced back end stands alone in the list: if it fails, nothing else is tried. Names
        // must match exactly; an unknown one is logged and ignored.
        for (EingabeArt art : {EingabeArt::Evdev, EingabeArt::Xi2, EingabeArt::Glfw})
            if (probe.erzwungen == EingabeName(art))
                return {art};
        Orvix::InputSystem::Log("Orvix: unknown input back end \"%s\" requested, choosing one",
                                probe.erzwungen.c_str());
    }
    std::vector<EingabeArt> reihe;
    if (probe.evdevLesbar)
        reihe.push_back(EingabeArt::Evdev);
    if (probe.x11)
        reihe.push_back(EingabeArt::Xi2);
    // Added without a condition, so an unforced list is never empty.
    reihe.push_back(EingabeArt::Glfw);
    return reihe;
}

Orvix::InputSystem* WaehleEingabe(const EingabeProbe& probe,
                                  const std::function<Orvix::InputSystem*(EingabeArt)>& erzeuge)
{
    for (EingabeArt art : EingabeReihenfolge(probe))
    {
        try
        {
            // `erzeuge` must report failure by throwing a std::exception; its result is used at
            // once and may not be null.
            Orvix::InputSystem* system = erzeuge(art);
            Orvix::InputSystem::Log("Orvix: using %s input, %u mice, %u keyboards, %u pads", EingabeName(art),
                                    system->GetMouseCount(), system->GetKeyboardCount(), system->GetJoystickCount());
            return system;
        }
        catch (const std::exception& e)
        {
            Orvix::InputSystem::Log("Orvix: %s input unavailable: %s", EingabeName(art), e.what());
        }
    }
    throw std::runtime_error("No input back end could be started");
}
