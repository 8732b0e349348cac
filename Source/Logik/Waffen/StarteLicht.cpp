// StarteLicht.cpp -- short lights through the world's light maker.
#include "Waffen/StarteLicht.h"

#include "Welt/Welt.h"

namespace Logik
{
void StarteLicht(Welt* welt, float radius, const TVektor& positionMitHoehe, const TFarbe& farbe, float sekunden,
                 bool schatten)
{
    if (welt && welt->zerstoerung.folgen.starteLicht)
        welt->zerstoerung.folgen.starteLicht(radius, positionMitHoehe, farbe, sekunden, schatten);
}
}
