// GuiAbstand.h -- an invisible spacer of fixed length that may stretch.
#pragma once

#include "GuiBasis.h"

namespace Gui
{
class Abstand : public Basis
{
public:
    Abstand(float laenge, float dehnungsFaktor, bool vertikal);

    void Zeichne(Renderer& renderer) override;
    // The spacer size times the surface scale.
    TVektor GetGroesse() override;

    TVektor abstand;
};
}
