// GuiFokusEreignis.h -- an element gaining or losing the focus of its surface.
#pragma once

#include "GuiBasisEreignis.h"

namespace Gui
{
class Basis;

class FokusEreignis : public BasisEreignis
{
public:
    FokusEreignis(Basis* element, bool gewonnen) : BasisEreignis(TYP_FOKUS), element(element), gewonnen(gewonnen) {}

    Basis* element;
    bool gewonnen;
};
}
