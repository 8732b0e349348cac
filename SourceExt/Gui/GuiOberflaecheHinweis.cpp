// GuiOberflaecheHinweis.cpp -- showing, fading and forgetting the tooltip.
#include "GuiHinweis.h"
#include "GuiOberflaeche.h"
#include "Kern/Quarn_Zeit.h"

namespace Gui
{
void Oberflaeche::ZeigeHinweis()
{
    hinweisTimer = -1;
    if (!hinweisZiel)
    {
        SetzeHinweisZurueck();
        return;
    }
    Hinweis* hinweis = new Hinweis(hinweisZiel->hinweisText, hinweisZiel);
    AddKind(hinweis);
    hinweisElement = hinweis;
    hinweisZustand = HINWEIS_GEZEIGT;
}

void Oberflaeche::BlendeHinweisAus()
{
    if (!hinweisElement)
        return;
    // The fading tooltip outlives its target's claim on it: it must not point at it any more.
    hinweisElement->ziel = nullptr;
    hinweisElement->SetSichtbar(false);
    LoescheVerzoegert(hinweisElement, TZeit::AusSekunden(HinweisVerzoegerung));
}

void Oberflaeche::VergissHinweis()
{
    if (hinweisZustand == HINWEIS_WARTET)
        gGlobaleZeit.StoppeTimer(hinweisTimer);
    else if (hinweisZustand == HINWEIS_GEZEIGT)
        BlendeHinweisAus();
    SetzeHinweisZurueck();
}

void Oberflaeche::SetzeHinweisZurueck()
{
    hinweisZustand = HINWEIS_RUHT;
    hinweisTimer = -1;
    hinweisZiel = nullptr;
    hinweisElement = nullptr;
}
}
