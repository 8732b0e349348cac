// EingabeKonfigDialog.h -- asks for the input to bind to one slot of one action, and reports the outcome.
#pragma once

#include <boost/signals2/signal.hpp>

#include "Menus/BasisMenu.h"

namespace Spiel
{
// The controls catch the input (from 0.2 s after the dialog opened; Escape is never taken and cancels the
// dialog instead). `ergebnis` says true when an input was bound, false when the dialog was cancelled;
// exactly one of the two happens, and the capture has ended afterwards.
class EingabeKonfigDialog : public BasisMenu
{
public:
    EingabeKonfigDialog(unsigned spieler, unsigned zeile, unsigned slot);
    // A capture still running (the dialog went without an answer) is cancelled.
    ~EingabeKonfigDialog() override;

    void Erfasst();
    void Abbrechen();

    boost::signals2::signal<void(bool)> ergebnis;

private:
    bool beantwortet = false;
};
}
