// EvdevLeser.h -- the records of one evdev device, turned into reports of its mouse or keyboard.
#pragma once

#include <linux/input.h>

#include "StandardMouse.h"
#include "TastenUebersetzer.h"

class EvdevLeser
{
public:
    explicit EvdevLeser(Orvix::StandardMouse* maus) : maus(maus), uebersetzer(nullptr, {}) {}
    EvdevLeser(Orvix::StandardKeyboard* tastatur, Tastenbelegung* belegung, Sperrlichter lichter)
        : tastatur(tastatur), uebersetzer(belegung, lichter)
    {
    }

    // Kernel repeats (value 2) are dropped: the input system repeats keys itself.
    void Verarbeite(const input_event& e);

    Orvix::StandardMouse* maus = nullptr;
    Orvix::StandardKeyboard* tastatur = nullptr;
    TastenUebersetzer uebersetzer;
};
