// GuiKonfig.cpp -- fuzzes GUI themes: the theme tree read from XML, then a page laid out and hit-tested
// with its spacing and sizes.
#include <cstdint>
#include <string>
#include <tinyxml.h>

#include "GuiButton.h"
#include "GuiEingabeZeile.h"
#include "GuiOberflaeche.h"
#include "GuiScrollBereich.h"
#include "GuiSeite.h"
#include "GuiTabelle.h"
#include "GuiText.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Kern/Quarn_Zeit.h"
#include "Speicher/TEigenschaften_Serialisierung.h"
#include "Speicher/XmlHelfer.h"

// Reads the input as a theme into a GUI surface, builds a fixed page of widgets on it, then
// advances the global clock, moves the mouse across and shifts the focus. Input without a root
// element ends the run before any GUI exists. The global clock outlives the run, so its timers are
// dropped before the surface is made and again once it is gone.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    if (groesse > (64u << 10))
        return 0;
    TiXmlDocument dokument;
    const TiXmlElement* wurzel = XmlHelfer::ParseDokument(dokument, reinterpret_cast<const char*>(daten), groesse)
                                     ? dokument.FirstChildElement()
                                     : nullptr;
    if (!wurzel)
        return 0;
    gGlobaleZeit.VerwirfTimer();
    {
        Gui::Oberflaeche ober(L"");
        try
        {
            // A theme refused halfway does not end the run: the page is built with whatever the
            // tree holds by then.
            TEigenschaften_Serialisierung::LiesXmlElement(ober.thema, wurzel);
        }
        catch (const Quarn_Ausnahme&)
        {
        }
        ober.SetGroesse(TVektor(800, 600, 0), false);
        ober.skalierung = 0.75f;
        auto* seite = Gui::Seite::SeiteMitLayout(Gui::Layout::VERTIKAL, TVektor(1, 1, 0));
        seite->AddKind(new Gui::Button("knopf"));
        seite->AddKind(new Gui::Text("text", 0));
        seite->AddKind(new Gui::EingabeZeile("eingabe"));
        auto* bereich = new Gui::ScrollBereich();
        bereich->AddKind(new Gui::Tabelle(3, 8));
        seite->AddKind(bereich);
        ober.AddKind(seite);
        gGlobaleZeit.Weiter(TZeit::AusSekunden(0.01f));
        // Nine positions, from x = 0 to x = 776 with y = 543.2, so the diagonal stays inside the
        // 800 by 600 surface.
        for (float x = 0; x < 800; x += 97)
            ober.VerarbeiteMausBewegung(TVektor(x, x * 0.7f, 0));
        ober.NavigiereFokus(Gui::TASTE_RUNTER);
    }
    gGlobaleZeit.VerwirfTimer();
    return 0;
}
