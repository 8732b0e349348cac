// GuiAbstand.cpp -- the spacer's length along one axis.
#include "GuiAbstand.h"

#include "GuiRenderer.h"

namespace Gui
{
Abstand::Abstand(float laenge, float dehnungsFaktor, bool vertikal)
{
    abstand = vertikal ? TVektor(0.0f, laenge, 0.0f) : TVektor(laenge, 0.0f, 0.0f);
    dehnung = vertikal ? TVektor(0.0f, dehnungsFaktor, 0.0f) : TVektor(dehnungsFaktor, 0.0f, 0.0f);
}

void Abstand::Zeichne(Renderer& renderer) { renderer.ZeichneElement(*this); }

// Reads abstand, not groesse, so a size stored by SetGroesse does not change the result; a length
// of 10 at scale 1.5 gives 15.
TVektor Abstand::GetGroesse() { return abstand * GetSkalierung(); }
}
