// GuiRenderer.h -- the drawing interface: the toolkit hands every element to one of these operations.
#pragma once

#include "Kern/TVektor.h"

namespace Gui
{
class Auswahl;
class Basis;
class Bild;
class Button;
class Checkbox;
class EingabeZeile;
class Hinweis;
class Schieber;
class ScrollBereich;
class Seite;
class Tabelle;
class Text;

// Implemented by the application. Every widget operation defaults to ZeichneElement, so one override can
// handle every kind. Positions are relative to the parent: an implementation accumulates them (or keeps a
// stack of origins) while the tree is walked. Hidden elements are handed over too, for fading.
class Renderer
{
public:
    virtual ~Renderer() = default;

    virtual void BeginneFrame() {}
    // Brackets a region (absolute top-left position and size) an implementation may clip to.
    virtual void BeginneSeite(Basis& element, const TVektor& position, const TVektor& groesse);
    virtual void BeendeSeite(Basis& element);
    virtual void BeendeFrame() {}
    virtual void ZeichneScrollBereich(ScrollBereich& element);
    virtual void ZeichneSchieber(Schieber& element);
    virtual void ZeichneTabelle(Tabelle& element);
    virtual void ZeichneEingabeZeile(EingabeZeile& element);
    virtual void ZeichneAuswahl(Auswahl& element);
    virtual void ZeichneCheckbox(Checkbox& element);
    virtual void ZeichneHinweis(Hinweis& element);
    virtual void ZeichneSeite(Seite& element);
    virtual void ZeichneButton(Button& element);
    virtual void ZeichneBild(Bild& element);
    virtual void ZeichneText(Text& element);
    virtual void ZeichneElement(Basis& element);
};
}
