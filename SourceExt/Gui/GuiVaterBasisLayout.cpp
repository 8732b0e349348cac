// GuiVaterBasisLayout.cpp -- the row and column arrangement of a container and the layout pass.
#include <algorithm>

#include "GuiVaterBasis.h"

namespace Gui
{
namespace
{
// Lays out a container's children in one row or column. BerechneLayoutGroesse reports the size
// they need, OrdneKinderAn fits the visible ones into the stored size, and OrdneAn repeats that
// down the tree. Both calculations start from this natural size: the child's own GetGroesse while
// its size is automatic, the stored size once it is fixed.
TVektor Natuerlich(Basis* kind) { return kind->groesseAutomatisch ? kind->GetGroesse() : kind->groesse; }
}

TVektor VaterBasis::BerechneLayoutGroesse()
{
    if (!layout || (layout->richtung != Layout::HORIZONTAL && layout->richtung != Layout::VERTIKAL))
        return TVektor();
    const float s = GetSkalierung();
    const float sx = GetThemaWert("elmAbstand.x", 0.0f) * s;
    const float sy = GetThemaWert("elmAbstand.y", 0.0f) * s;
    const bool horizontal = layout->richtung == Layout::HORIZONTAL;
    // Member pointers let the same code serve both directions: haupt runs along the row or column,
    // quer across it.
    float TVektor::*haupt = horizontal ? &TVektor::x : &TVektor::y;
    float TVektor::*quer = horizontal ? &TVektor::y : &TVektor::x;
    const float abstandHaupt = horizontal ? sx : sy;
    const float abstandQuer = horizontal ? sy : sx;
    // One gap leads and one follows each child, so children of 50 and 30 with gaps of 10 need 110.
    float summe = abstandHaupt;
    float groesste = 0.0f;
    for (size_t i = 0; i < kinder.size(); ++i)
    {
        const TVektor n = Natuerlich(kinder[i]);
        summe += n.*haupt + abstandHaupt;
        groesste = std::max(groesste, n.*quer);
    }
    TVektor ergebnis;
    ergebnis.*haupt = summe;
    ergebnis.*quer = 2.0f * abstandQuer + groesste;
    return ergebnis;
}

void VaterBasis::OrdneKinderAn()
{
    if (!layout || (layout->richtung != Layout::HORIZONTAL && layout->richtung != Layout::VERTIKAL))
        return;
    const float s = GetSkalierung();
    const float sx = GetThemaWert("elmAbstand.x", 0.0f) * s;
    const float sy = GetThemaWert("elmAbstand.y", 0.0f) * s;
    const bool horizontal = layout->richtung == Layout::HORIZONTAL;
    float TVektor::*haupt = horizontal ? &TVektor::x : &TVektor::y;
    float TVektor::*quer = horizontal ? &TVektor::y : &TVektor::x;
    const float abstandHaupt = horizontal ? sx : sy;
    const float abstandQuer = horizontal ? sy : sx;
    const float ausrichtungHaupt = horizontal ? layout->ausrichtungX : layout->ausrichtungY;
    const float ausrichtungQuer = horizontal ? layout->ausrichtungY : layout->ausrichtungX;

    // The gap test uses the vector index, so a hidden first child still leaves a gap before the next.
    float benutzt = 0.0f;
    float dehnSumme = 0.0f;
    for (size_t i = 0; i < kinder.size(); ++i)
    {
        Basis* kind = kinder[i];
        if (!kind->sichtbar)
            continue;
        benutzt += (i == 0 ? 0.0f : abstandHaupt) + Natuerlich(kind).*haupt;
        // Fixed children use up space but take no share of what is free.
        if (kind->groesseAutomatisch)
            dehnSumme += kind->dehnung.*haupt;
    }
    const float innenHaupt = groesse.*haupt - 2.0f * abstandHaupt;
    const float innenQuer = groesse.*quer - 2.0f * abstandQuer;
    const float frei = innenHaupt - benutzt;

    for (size_t i = 0; i < kinder.size(); ++i)
    {
        Basis* kind = kinder[i];
        if (!kind->sichtbar || !kind->groesseAutomatisch)
            continue;
        const TVektor n = Natuerlich(kind);
        // Width 200 with gaps of 10 leaves 180 inside; children of 50 and 30 use 90, so equal
        // stretch adds 45 to each. A negative remainder shrinks the stretching children in the
        // same proportion.
        const float anteil = dehnSumme > 0.0f ? kind->dehnung.*haupt / dehnSumme * frei : 0.0f;
        TVektor neu;
        neu.*haupt = n.*haupt + anteil;
        // Across the direction, stretch 0 keeps the natural size and 1 fills the inside; 20 in 100
        // with 0.5 becomes 60. Capping at 1 stops larger factors from overshooting.
        neu.*quer = n.*quer + (innenQuer - n.*quer) * std::min(kind->dehnung.*quer, 1.0f);
        neu.z = n.z;
        kind->SetGroesse(neu, true);
        benutzt += anteil;
    }

    // Once shares were handed out the remainder is about zero, so alignment along the direction
    // matters only when nothing stretches.
    float stelle = (innenHaupt - benutzt) * ausrichtungHaupt + abstandHaupt;
    for (size_t i = 0; i < kinder.size(); ++i)
    {
        Basis* kind = kinder[i];
        if (!kind->sichtbar)
            continue;
        if (kind->positionAutomatisch)
        {
            TVektor p;
            p.*haupt = stelle;
            p.*quer = (innenQuer - kind->groesse.*quer) * ausrichtungQuer + abstandQuer;
            kind->SetPosition(p, true);
        }
        // Children with a fixed position still advance the place for the next one. The stored size
        // is read because SetGroesse may end up with more than it was given, as a growing table
        // does.
        stelle += abstandHaupt + kind->groesse.*haupt;
    }
}

void VaterBasis::SkaliereFesteMasse(float faktor)
{
    // Written directly: SetGroesse would zero the stretch factors a fixed element may carry along the other axis.
    const auto Mal = [faktor](const TVektor& v) { return TVektor(v.x * faktor, v.y * faktor, v.z); };
    if (!groesseAutomatisch)
        groesse = Mal(groesse);
    for (Basis* kind : kinder)
    {
        if (!kind->positionAutomatisch)
            kind->position = Mal(kind->position);
        // A container scales its own size inside the recursion, so only other children are scaled
        // here; doing both would apply the factor twice.
        if (VaterBasis* v = kind->AlsVater())
            v->SkaliereFesteMasse(faktor);
        else if (!kind->groesseAutomatisch)
            kind->groesse = Mal(kind->groesse);
    }
    FordereLayoutAn();
}

void VaterBasis::OrdneAn()
{
    // The flag keeps a nested call on this container from arranging it again while OrdneKinderAn
    // is at work.
    if (!layoutLaeuft)
    {
        layoutLaeuft = true;
        OrdneKinderAn();
        layoutLaeuft = false;
    }
    // Comes second because the child containers divide up the sizes just assigned to them.
    for (size_t i = 0; i < kinder.size(); ++i)
        if (VaterBasis* v = kinder[i]->AlsVater())
            v->OrdneAn();
}
}
