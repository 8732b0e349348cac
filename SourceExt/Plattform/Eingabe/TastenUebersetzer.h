// TastenUebersetzer.h -- turns the key events of one physical keyboard (evdev codes) into key
// reports with scan code and text, keeping that keyboard's own Shift, AltGr and Num Lock state.
#pragma once

#include "KeysymText.h"
#include "StandardKeyboard.h"

class TastenUebersetzer
{
public:
    // belegung may be null: keys then produce no text.
    TastenUebersetzer(Tastenbelegung* belegung, Sperrlichter lichter)
        : belegung(belegung), numLock(lichter.numLock), capsLock(lichter.capsLock)
    {
    }

    Orvix::TastenBericht Uebersetze(int evdevCode, bool down);

    Tastenbelegung* belegung;
    bool numLock;
    bool capsLock;

private:
    bool umschaltLinks = false, umschaltRechts = false, altGr = false;
    // The keypad's decimal key releases the code it pressed, whatever Num Lock did meanwhile.
    int kommaCode = 0;
};
