// GuiMausBewegungEreignis.h -- the mouse moved (or the focus changed under it).
#pragma once

#include "GuiBasisEreignis.h"
#include "Kern/TVektor.h"

namespace Gui
{
class MausBewegungEreignis : public BasisEreignis
{
public:
    MausBewegungEreignis(const TVektor& position, const TVektor& bewegung)
        : BasisEreignis(TYP_MAUSBEWEGUNG), position(position), bewegung(bewegung)
    {
    }

    TVektor position; // screen coordinates as given to the surface
    TVektor bewegung; // since the previous position
};
}
