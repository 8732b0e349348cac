// Quarn_InternHelfer.cpp -- device formats and cube faces.
#include "Grafik/Quarn_InternHelfer.h"

#include "Kern/Quarn_Ausnahme.h"
#include "Konsole/Quarn_Konsole.h"

namespace Quarn
{
// Translates engine format and cube face numbers into the device's enumerations, reporting
// out-of-range numbers and returning a usable default. The format cast relies on both enumerations
// numbering their formats alike.
GeraetFormat GetD3DPixelFormat(unsigned format)
{
    if (format >= PXFMT_ANZAHL)
    {
        QUARN_INTERNER_FEHLER("Invalides Pixelformat", "Quarn::GetD3DPixelFormat");
        return GeraetFormat::A8R8G8B8;
    }
    return GeraetFormat(format);
}

GeraetWuerfelSeite GetD3DSeite(unsigned seite)
{
    using S = GeraetWuerfelSeite;
    // Indexed by engine face, whose order starts with Y while Direct3D's starts with X: face 2
    // gives PosX.
    static constexpr S tabelle[] = {S::PosY, S::NegY, S::PosX, S::NegX, S::PosZ, S::NegZ};
    if (seite >= 6)
    {
        gKonsole.Print("!Quarn_WuerfelTextur::GetD3DSeite( %d): Ungültige CubeMap-Seite.", int(seite));
        QUARN_INTERNER_FEHLER("Ungültige CubeMap-Seite.", "Quarn::GetD3DSeite");
        return S::PosX;
    }
    return tabelle[seite];
}
} // namespace Quarn
