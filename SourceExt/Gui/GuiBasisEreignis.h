// GuiBasisEreignis.h -- the base of the events that carry input down the widget tree.
#pragma once

namespace Gui
{
// Built on the stack by its sender and passed by reference; a handler that consumes it marks it handled,
// which ends its delivery.
class BasisEreignis
{
public:
    enum Typ
    {
        TYP_TASTE = 0,
        TYP_UNICODE = 1,
        TYP_FOKUS = 2,
        TYP_MAUSBEWEGUNG = 3
    };

    explicit BasisEreignis(int typ) : typ(typ) {}
    virtual ~BasisEreignis() = default;
    virtual void SetBehandelt() { behandelt = true; }

    int typ;
    bool behandelt = false;
};
}
