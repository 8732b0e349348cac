// GuiBasis.h -- the base of every GUI element: geometry, visibility with fade times, focus, theme values.
#pragma once

#include <boost/signals2/signal.hpp>
#include <string>
#include <string_view>

#include "Kern/TVektor.h"
#include "Kern/TZeit.h"
#include "Speicher/TEigenschaften.h"

namespace Gui
{
class FokusEreignis;
class MausBewegungEreignis;
class Oberflaeche;
class Renderer;
class TasteEreignis;
class UnicodeEreignis;
class VaterBasis;

// Elements are made with new and handed to a container, which owns them from then on. Positions are
// relative to the parent's top-left corner, in screen pixels. The public fields are read by renderers
// and owners; change geometry, visibility and the tree through the operations, which keep the surface
// (focus, key lists, tooltip, deferred layout) consistent.
class Basis
{
public:
    Basis();
    virtual ~Basis();
    Basis(const Basis&) = delete;
    Basis& operator=(const Basis&) = delete;

    virtual void Zeichne(Renderer& renderer) = 0;
    virtual void SetSichtbar(bool wert);
    // Stores the position; the layout only places elements whose flag is set.
    virtual void SetPosition(const TVektor& wert, bool automatisch);
    // A fixed size (automatisch false) zeroes the stretch factors and asks for a relayout; changes below
    // a squared distance of 0.001 are ignored, flag included.
    virtual void SetGroesse(const TVektor& wert, bool automatisch);
    // The natural size: the stored size when fixed, else the theme size of the type name times the scale.
    virtual TVektor GetGroesse();
    virtual std::string GetTypName() const;
    // Attaches to (or, with a null surface, detaches from) a parent and a surface.
    virtual void SetVater(VaterBasis* neuerVater, Oberflaeche* neueOberflaeche);
    virtual bool NimmtFokus();
    virtual bool WillText();
    virtual void OnFokus(FokusEreignis& ereignis);
    virtual void Taste(TasteEreignis& ereignis);
    virtual void Unicode(UnicodeEreignis& ereignis);
    virtual void MausBewegung(MausBewegungEreignis& ereignis);
    // Containers answer with themselves, so tree walks need no dynamic_cast.
    virtual VaterBasis* AlsVater() { return nullptr; }

    // Visible, and so is every ancestor.
    bool IstSichtbar() const;
    // Takes the focus now, or as soon as the element is attached to a surface.
    void Fokussiere();
    // The float at the dotted path of the own theme, else of the surface's theme, else the default.
    float GetThemaWert(std::string_view pfad, float standard) const;
    // The sum of the positions of the element and all its ancestors.
    TVektor GetAbsolutePosition() const;
    // The surface's scale, 1 while detached.
    float GetSkalierung() const;
    // Asks the surface for one deferred layout pass; nothing while detached.
    void FordereLayoutAn();

    Oberflaeche* oberflaeche = nullptr;
    VaterBasis* vater = nullptr;
    TVektor position;
    TVektor groesse{100.0f, 50.0f, 0.0f};
    bool positionAutomatisch = true;
    bool groesseAutomatisch = true;
    // How much of the parent's free space the element takes along each axis; owners may set them.
    TVektor dehnung;
    bool sichtbar = true;
    TZeit versteckZeit;
    TZeit zeigZeit;
    bool fokus = false;
    TZeit fokusGewonnenZeit;
    TZeit fokusVerlorenZeit;
    boost::signals2::signal<void(bool)> fokusSignal;
    // A non-empty text makes the surface show a tooltip when the mouse rests on the element.
    std::string hinweisText;
    // Own theme values; they win over the surface's theme for this element.
    TEigenschaften thema;
    bool fokusAusstehend = false;

private:
    friend void LoescheVerzoegert(Basis* element, TZeit verzoegerung);
    // A pending delayed deletion; stopped when the element goes earlier, so the timer never meets a
    // deleted element.
    int loeschTimer = -1;
};

// Deletes the element once the global clock has passed now + delay (menus delete closed pages after
// their fade-out this way). Null is ignored; a second call replaces the first.
void LoescheVerzoegert(Basis* element, TZeit verzoegerung);
}
