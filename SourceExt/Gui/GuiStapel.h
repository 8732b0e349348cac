// GuiStapel.h -- a stack: all children at its own place and size, one of them shown at a time.
#pragma once

#include "GuiVaterBasis.h"

namespace Gui
{
class Stapel : public VaterBasis
{
public:
    Stapel();

    void SetGroesse(const TVektor& wert, bool automatisch) override;
    // Only the shown child follows the stack's visibility; the others stay hidden.
    void SetSichtbar(bool wert) override;
    void AddKind(Basis* kind) override;
    void EntferneKind(Basis* kind) override;

    // Hides the shown child and shows this one (which need not be a child).
    void ZeigeKind(Basis* kind);

    Basis* gezeigt = nullptr;
};
}
