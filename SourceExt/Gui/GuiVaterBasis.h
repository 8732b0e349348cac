// GuiVaterBasis.h -- the container: owns its children and arranges them with an optional layout.
#pragma once

#include <memory>
#include <vector>

#include "GuiBasis.h"
#include "GuiLayout.h"

namespace Gui
{
class VaterBasis : public Basis
{
public:
    VaterBasis();
    // Deletes the layout, then the children from the last to the first.
    ~VaterBasis() override;

    // Draws the children in order: later ones over earlier ones.
    void Zeichne(Renderer& renderer) override;
    void SetSichtbar(bool wert) override;
    // With a layout the size the layout needs for the children, else (100, 40, 0).
    TVektor GetGroesse() override;
    void SetVater(VaterBasis* neuerVater, Oberflaeche* neueOberflaeche) override;
    VaterBasis* AlsVater() override { return this; }

    // Takes ownership; a child of another container is taken from there first.
    virtual void AddKind(Basis* kind);
    // Gives ownership back to the caller; a stranger changes nothing.
    virtual void EntferneKind(Basis* kind);
    // Takes ownership of the layout (null allowed) and frees the old one.
    virtual void SetLayout(Layout* neuesLayout);
    // A visible modal container that is the last child of its parent blocks everything behind it.
    virtual bool IstModal() const { return false; }

    // The layout pass over this container and its subtree: parents before children.
    void OrdneAn();
    // The natural size with a layout object; every child counts, visible or not.
    TVektor BerechneLayoutGroesse();
    // One row or column of the visible children inside the stored size.
    void OrdneKinderAn();
    // Multiplies the own size, when fixed, and every fixed size and position below by the factor (not the own
    // position, which the parent places): a page built for a larger window shrinks as a whole. Stretch factors
    // stay; a relayout is asked for.
    void SkaliereFesteMasse(float faktor);

    const std::vector<Basis*>& GetKinder() const { return kinder; }
    Layout* GetLayout() const { return layout.get(); }

protected:
    // Deletes every child, the last first.
    void LoescheKinder();

    std::vector<Basis*> kinder;
    std::unique_ptr<Layout> layout;
    bool layoutLaeuft = false;
};
}
