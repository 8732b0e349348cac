// TastenUebersetzer.cpp -- key code and text of one keyboard's key events.
#include "TastenUebersetzer.h"

#include <linux/input-event-codes.h>

#include "EvdevTastencode.h"

namespace
{
// The keypad keys whose level Num Lock flips (7 8 9, 4 5 6, 1 2 3, 0 and the decimal key).
bool IstZiffernblock(int code)
{
    return (code >= KEY_KP7 && code <= KEY_KPDOT) && code != KEY_KPMINUS && code != KEY_KPPLUS;
}

bool IstKleinbuchstabe(uint32_t keysym)
{
    return (keysym >= 'a' && keysym <= 'z') || (keysym >= 0xDF && keysym <= 0xFF && keysym != 0xF7);
}
} // namespace

Orvix::TastenBericht TastenUebersetzer::Uebersetze(int code, bool down)
{
    Orvix::TastenBericht b;
    b.code = DikAusEvdev(code, numLock);
    b.down = down;
    if (code == KEY_KPDOT)
    {
        if (down)
            kommaCode = b.code;
        else if (kommaCode != 0)
            b.code = kommaCode;
    }
    switch (code)
    {
    case KEY_LEFTSHIFT: umschaltLinks = down; break;
    case KEY_RIGHTSHIFT: umschaltRechts = down; break;
    case KEY_RIGHTALT: altGr = down; break;
    case KEY_NUMLOCK:
        if (down)
            numLock = !numLock;
        break;
    case KEY_CAPSLOCK:
        if (down)
            capsLock = !capsLock;
        break;
    default: break;
    }
    if (!down || !belegung || b.code == 0)
        return b;
    bool umschalt = umschaltLinks || umschaltRechts;
    int ebene = IstZiffernblock(code) ? (numLock != umschalt ? 1 : 0) : TastenEbene(umschalt, altGr);
    // Caps Lock works like Shift, on letters only.
    if (capsLock && !IstZiffernblock(code) && IstKleinbuchstabe(belegung->Keysym(code, ebene & 2)))
        ebene ^= 1;
    uint32_t keysym = belegung->Keysym(code, ebene);
    // A layout without a level of its own repeats the plain one, as X does.
    if (keysym == 0 && ebene > 0)
        keysym = belegung->Keysym(code, ebene & 1);
    KeysymText text = TextAusKeysym(keysym);
    b.einheit = text.einheit;
    b.tot = text.tot;
    return b;
}
