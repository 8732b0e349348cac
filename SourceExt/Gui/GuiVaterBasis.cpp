// GuiVaterBasis.cpp -- owning children, attaching them to the parent's surface, drawing them in order.
#include "GuiVaterBasis.h"

#include <algorithm>

#include "GuiOberflaeche.h"

namespace Gui
{
// Holds owned children as raw pointers in drawing order and passes visibility and surface down to
// them. AddKind and EntferneKind keep the list and the child's parent pointer in step, and changes
// to children, parent or layout request a new layout.
VaterBasis::VaterBasis() = default;

VaterBasis::~VaterBasis()
{
    layout.reset();
    LoescheKinder();
}

void VaterBasis::LoescheKinder()
{
    while (!kinder.empty())
    {
        Basis* kind = kinder.back();
        // The child's destructor takes it out of the vector (and may take others, such as a tooltip).
        delete kind;
        // Only the address is compared. If the destructor left the entry in place, it must go now
        // or the loop would delete the child twice.
        if (!kinder.empty() && kinder.back() == kind)
            kinder.pop_back();
    }
}

void VaterBasis::Zeichne(Renderer& renderer)
{
    for (size_t i = 0; i < kinder.size(); ++i)
        kinder[i]->Zeichne(renderer);
}

void VaterBasis::SetSichtbar(bool wert)
{
    Basis::SetSichtbar(wert);
    for (size_t i = 0; i < kinder.size(); ++i)
        kinder[i]->SetSichtbar(wert);
}

TVektor VaterBasis::GetGroesse()
{
    if (layout)
        return BerechneLayoutGroesse();
    return TVektor(100.0f, 40.0f, 0.0f);
}

void VaterBasis::SetVater(VaterBasis* neuerVater, Oberflaeche* neueOberflaeche)
{
    Basis::SetVater(neuerVater, neueOberflaeche);
    for (size_t i = 0; i < kinder.size(); ++i)
        kinder[i]->SetVater(this, neueOberflaeche);
    FordereLayoutAn();
}

void VaterBasis::AddKind(Basis* kind)
{
    if (!kind || kind == this)
        return;
    // Keeps a child in one list at a time. Adding a child again to its own container therefore
    // moves it to the end, where it is drawn last.
    if (kind->vater)
        kind->vater->EntferneKind(kind);
    kinder.push_back(kind);
    kind->SetVater(this, oberflaeche);
    kind->SetSichtbar(sichtbar);
    FordereLayoutAn();
}

void VaterBasis::EntferneKind(Basis* kind)
{
    auto it = std::find(kinder.begin(), kinder.end(), kind);
    if (it == kinder.end())
        return;
    kinder.erase(it);
    kind->SetVater(nullptr, nullptr);
    FordereLayoutAn();
}

void VaterBasis::SetLayout(Layout* neuesLayout)
{
    layout.reset(neuesLayout);
    FordereLayoutAn();
}
}
