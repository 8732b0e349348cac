// Tastennamen.h -- DirectInput scan codes the library and its hosts name, and English key names.
#pragma once

namespace Orvix
{

namespace Taste
{
constexpr int Escape = 0x01, Backspace = 0x0E, Tab = 0x0F, Return = 0x1C, LinksStrg = 0x1D, LinksUmschalt = 0x2A,
              RechtsUmschalt = 0x36, LinksAlt = 0x38, Leertaste = 0x39, NumLock = 0x45, Num5 = 0x4C, NumKomma = 0x53,
              NumEnter = 0x9C, RechtsStrg = 0x9D, NumEntfernen = 0xB3, RechtsAlt = 0xB8, Pause = 0xC5, Pos1 = 0xC7,
              Hoch = 0xC8, BildHoch = 0xC9, Links = 0xCB, Rechts = 0xCD, Ende = 0xCF, Runter = 0xD0, BildRunter = 0xD1,
              Einfuegen = 0xD2, Entfernen = 0xD3;
}

// Empty for codes without a name and outside 0..255.
const char* Tastenname(int code);

} // namespace Orvix
