// GuiRenderer.cpp -- the defaults: every widget kind falls back to the general element operation.
#include "GuiRenderer.h"

#include "GuiAuswahl.h"
#include "GuiBild.h"
#include "GuiButton.h"
#include "GuiCheckbox.h"
#include "GuiEingabeZeile.h"
#include "GuiHinweis.h"
#include "GuiSchieber.h"
#include "GuiScrollBereich.h"
#include "GuiSeite.h"
#include "GuiTabelle.h"
#include "GuiText.h"

namespace Gui
{
// A renderer that overrides nothing draws nothing: each widget operation forwards to
// ZeichneElement, whose own body is empty like the page brackets. Overriding one widget operation
// takes just that kind out of the fallback.
void Renderer::BeginneSeite(Basis&, const TVektor&, const TVektor&) {}
void Renderer::BeendeSeite(Basis&) {}
// The forwarding converts the widget to Basis&, which needs its full class definition; the header
// only declares the names, so the widget headers are included here.
void Renderer::ZeichneScrollBereich(ScrollBereich& element) { ZeichneElement(element); }
void Renderer::ZeichneSchieber(Schieber& element) { ZeichneElement(element); }
void Renderer::ZeichneTabelle(Tabelle& element) { ZeichneElement(element); }
void Renderer::ZeichneEingabeZeile(EingabeZeile& element) { ZeichneElement(element); }
void Renderer::ZeichneAuswahl(Auswahl& element) { ZeichneElement(element); }
void Renderer::ZeichneCheckbox(Checkbox& element) { ZeichneElement(element); }
void Renderer::ZeichneHinweis(Hinweis& element) { ZeichneElement(element); }
void Renderer::ZeichneSeite(Seite& element) { ZeichneElement(element); }
void Renderer::ZeichneButton(Button& element) { ZeichneElement(element); }
void Renderer::ZeichneBild(Bild& element) { ZeichneElement(element); }
void Renderer::ZeichneText(Text& element) { ZeichneElement(element); }
// Ends the chain: the fallback must not forward to a widget operation that still defaults to it.
void Renderer::ZeichneElement(Basis&) {}
}
