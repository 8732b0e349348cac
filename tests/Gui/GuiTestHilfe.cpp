// GuiTestHilfe.cpp -- the recording renderer and the probe's focus log.
#include "GuiTestHilfe.h"

#include "GuiButton.h"
#include "GuiFokusEreignis.h"
#include "GuiSchieber.h"
#include "GuiScrollBereich.h"
#include "GuiText.h"

// Turns the calls made on a renderer into entries of text and box in aufrufe, which a test reads
// after drawing. Calls for a single element go through Notiere, which adds a name where it finds
// one, while frame and page calls push their entries directly. The probe's focus hook writes to a
// separate list of strings, which it only points to.
void AufzeichnungsRenderer::Notiere(const std::string& operation, Gui::Basis& element)
{
    // Stays empty for an element that is none of the three types below, which leaves the bare
    // operation. A Sonde named "a" is recorded as "Element:a".
    std::string name;
    if (auto* s = dynamic_cast<Sonde*>(&element))
        name = ":" + s->name;
    else if (auto* t = dynamic_cast<Gui::Text*>(&element))
        name = ":" + t->text;
    else if (auto* b = dynamic_cast<Gui::Button*>(&element))
        name = ":" + b->beschriftung;
    aufrufe.push_back({operation + name, element.GetAbsolutePosition(), element.groesse});
}

void AufzeichnungsRenderer::BeginneFrame() { aufrufe.push_back({"BeginneFrame", {}, {}}); }
void AufzeichnungsRenderer::BeendeFrame() { aufrufe.push_back({"BeendeFrame", {}, {}}); }
void AufzeichnungsRenderer::BeginneSeite(Gui::Basis&, const TVektor& position, const TVektor& groesse)
{
    aufrufe.push_back({"BeginneSeite", position, groesse});
}
void AufzeichnungsRenderer::BeendeSeite(Gui::Basis&) { aufrufe.push_back({"BeendeSeite", {}, {}}); }
void AufzeichnungsRenderer::ZeichneButton(Gui::Button& e) { Notiere("Button", e); }
void AufzeichnungsRenderer::ZeichneText(Gui::Text& e) { Notiere("Text", e); }
void AufzeichnungsRenderer::ZeichneSchieber(Gui::Schieber& e) { Notiere("Schieber", e); }
void AufzeichnungsRenderer::ZeichneScrollBereich(Gui::ScrollBereich& e) { Notiere("ScrollBereich", e); }
void AufzeichnungsRenderer::ZeichneElement(Gui::Basis& e)
{
    Notiere(dynamic_cast<Gui::Oberflaeche*>(&e) ? "Oberflaeche" : "Element", e);
}

std::vector<std::string> AufzeichnungsRenderer::Texte() const
{
    std::vector<std::string> texte;
    for (const Aufruf& a : aufrufe)
        texte.push_back(a.text);
    return texte;
}

void Sonde::OnFokus(Gui::FokusEreignis& e)
{
    // Probes may be made without a log, as many widget tests do.
    if (protokoll)
        protokoll->push_back(name + (e.gewonnen ? ":fokus+" : ":fokus-"));
    Gui::Basis::OnFokus(e);
}
