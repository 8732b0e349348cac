// FensterGroesse.cpp -- a side of the window from the settings, judged against the desktop.
#include "FensterGroesse.h"

#include "Grafik/Quarn_Screen3D.h"
#include "Konsole/Quarn_KonsolenVariable.h"

namespace Spiel
{
bool FensterSeitePasst(const Quarn_KonsolenVariable& seite, int wert, std::string* grund)
{
    if (wert == 0)
        return true;
    const Quarn_Darstellungsmodus desktop = gScreen.GetDesktopModus();
    // The side is recognised by the variable's address, not its name or value; anything other than
    // `displaywidth` itself is measured against the desktop's height.
    const bool breite = &seite == &displaywidth;
    const int groesste = breite ? desktop.breite : desktop.hoehe;
    // Without this, an unknown desktop size of 0 would refuse every positive value.
    if (groesste <= 0)
        return true;
    if (wert <= groesste)
        return true;
    // `grund` may be null and is written only on refusal: on a 1920 wide desktop 1920 passes, 1921
    // gets the text.
    if (grund)
        *grund =
            "0 (die des Desktops) oder bis " + std::to_string(groesste) + (breite ? " Pixel breit" : " Pixel hoch");
    return false;
}
}
