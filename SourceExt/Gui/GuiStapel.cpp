// GuiStapel.cpp -- the stack keeps every child at its own size and shows one.
#include "GuiStapel.h"

namespace Gui
{
// Keeps the children on top of each other at the stack's origin and size, with gezeigt pointing at
// the one on display. Size changes go to all children, visibility only to gezeigt, which adding
// and removing keep up to date.
Stapel::Stapel() { dehnung = TVektor(1.0f, 1.0f, 0.0f); }

void Stapel::SetGroesse(const TVektor& wert, bool automatisch)
{
    if ((wert - groesse).LaengeQuad() < 0.001f)
        return;
    Basis::SetGroesse(wert, automatisch);
    for (size_t i = 0; i < kinder.size(); ++i)
        kinder[i]->SetGroesse(wert, automatisch);
}

void Stapel::SetSichtbar(bool wert)
{
    Basis::SetSichtbar(wert);
    if (gezeigt)
        gezeigt->SetSichtbar(wert);
}

void Stapel::AddKind(Basis* kind)
{
    if (!kind || kind == this)
        return;
    VaterBasis::AddKind(kind);
    kind->SetPosition(TVektor(), false);
    kind->SetGroesse(groesse, false);
    // The base has just given the child the stack's visibility, so a further child must be hidden
    // again.
    if (gezeigt && gezeigt != kind)
        kind->SetSichtbar(false);
    else
    {
        gezeigt = kind;
        kind->SetSichtbar(true);
    }
}

void Stapel::EntferneKind(Basis* kind)
{
    const size_t vorher = kinder.size();
    VaterBasis::EntferneKind(kind);
    // An unchanged count means the base did not know the child.
    if (kinder.size() == vorher || kind != gezeigt)
        return;
    kind->SetSichtbar(false);
    gezeigt = kinder.empty() ? nullptr : kinder.front();
    if (gezeigt)
        gezeigt->SetSichtbar(sichtbar);
}

void Stapel::ZeigeKind(Basis* kind)
{
    if (gezeigt)
        gezeigt->SetSichtbar(false);
    gezeigt = kind;
    if (gezeigt)
        gezeigt->SetSichtbar(sichtbar);
}
}
