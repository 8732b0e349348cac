// KeysymText.cpp -- keysym to text.
#include "KeysymText.h"

#include <X11/keysym.h>

// Finds the text of a keysym by range first, then by a table of single keysyms; whatever matches
// nothing, 0 included, gives an empty result. TastenUebersetzer calls it with the keysym found at
// the level that TastenEbene helps to choose.
KeysymText TextAusKeysym(uint32_t k)
{
    auto zeichen = [](uint32_t c) { return KeysymText{static_cast<char16_t>(c), false}; };
    auto tot = [](char16_t c) { return KeysymText{c, true}; };
    if ((k >= 0x20 && k <= 0x7E) || (k >= 0xA0 && k <= 0xFF))
        return zeichen(k);
    // Unicode keysyms carry the code point in the low 24 bits: 0x010020AC gives 0x20AC, the euro
    // sign.
    if ((k & 0xFF000000u) == 0x01000000u)
    {
        uint32_t u = k & 0x00FFFFFFu;
        // One UTF-16 unit only; surrogates are no characters of their own.
        if (u < 0x10000 && (u < 0xD800 || u > 0xDFFF))
            return zeichen(u);
        return {};
    }
    if (k >= XK_KP_0 && k <= XK_KP_9)
        return zeichen('0' + (k - XK_KP_0));
    switch (k)
    {
    case XK_BackSpace: return zeichen(0x08);
    case XK_Tab: return zeichen(0x09);
    case XK_Return:
    case XK_KP_Enter: return zeichen(0x0D);
    case XK_Escape: return zeichen(0x1B);
    case XK_KP_Space: return zeichen(' ');
    case XK_KP_Multiply: return zeichen('*');
    case XK_KP_Add: return zeichen('+');
    case XK_KP_Separator: return zeichen(',');
    case XK_KP_Subtract: return zeichen('-');
    case XK_KP_Decimal: return zeichen('.');
    case XK_KP_Divide: return zeichen('/');
    case XK_EuroSign: return zeichen(0x20AC);
    case XK_dead_grave: return tot(u'`');
    case XK_dead_acute: return tot(0xB4);
    case XK_dead_circumflex: return tot(u'^');
    case XK_dead_tilde: return tot(u'~');
    case XK_dead_diaeresis: return tot(0xA8);
    case XK_dead_cedilla: return tot(0xB8);
    default: return {};
    }
}

// Shift is bit 0 and AltGr bit 1. TastenUebersetzer relies on this when it flips Shift for Caps
// Lock with ^ 1 or masks out one of the two.
int TastenEbene(bool umschalt, bool altGr) { return (umschalt ? 1 : 0) + (altGr ? 2 : 0); }
