// BasisMenu.cpp -- building, forwarding and the fade-out close of menu pages.
#include "Menus/BasisMenu.h"

#include <algorithm>

#include "Grafik/Quarn_Screen3D.h"
#include "GuiLayout.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Konsole/Quarn_Konsole.h"
#include "ModulSteuerung.h"
#include "TextFormat.h"

namespace Spiel
{
namespace
{
// Sizes the menu pages, passes their wishes on to besitzer and takes them off the screen. Closing
// happens in two steps: Schliessen marks and hides the page at once, and a timer deletes it after
// the fade, which is when the destructors of derived pages do their deferred work. The teardown
// flag is shared by all pages and tells those destructors whether they may still start something.
constexpr float StandardWechselDauer = 0.2f;
// Deleted this long after the fade, so the renderer has drawn the page's last faded frame.
constexpr float LoeschNachlauf = 0.1f;
bool gAbbau = false;
}

BasisMenu::BasisMenu()
{
    const float w = float(gScreen.modus.breite), h = float(gScreen.modus.hoehe);
    SetGroesse(TVektor(0.9f * w, 0.9f * h, 0.0f), true);
    SetPosition(TVektor(0.05f * w, 0.05f * h, 0.0f), true);
}

// Also covers a page deleted without Schliessen. Holders share the flag itself, so they can read
// it after the page is gone.
BasisMenu::~BasisMenu() { *offen = false; }

void BasisMenu::PasseEin(float w, float h)
{
    if (groesseAutomatisch || w <= 0.0f || h <= 0.0f)
        return;
    // Dividing by the last factor gives back the size as built. A page of 1000 x 500 in a window
    // of 800 x 600 gets min(0.736, 1.104, 1) = 0.736; when the window grows to 1200 x 900, 736 /
    // 0.736 is 1000 again, which fits, and the factor returns to 1.
    const float breite = groesse.x / einpassung, hoehe = groesse.y / einpassung;
    float ziel = 1.0f;
    if (breite > w || hoehe > h)
        ziel = std::min({(1.0f - 2.0f * FensterRand) * w / breite, (1.0f - 2.0f * FensterRand) * h / hoehe, 1.0f});
    if (ziel == einpassung || !(ziel > 0.0f))
        return;
    SkaliereFesteMasse(ziel / einpassung);
    einpassung = ziel;
}

bool BasisMenu::AktionenErlaubt() { return !gAbbau; }

void BasisMenu::SetAbbau(bool laeuft) { gAbbau = laeuft; }

void BasisMenu::ZeigeMenu(BasisMenu* seite)
{
    // The caller gives the page away in either case: without an owner to show it, it is deleted
    // here.
    if (besitzer)
        besitzer->ZeigeMenu(seite);
    else
        delete seite;
}

void BasisMenu::SetzeModus(SpielModus* modus)
{
    if (besitzer)
        besitzer->SetzeModus(modus);
}

void BasisMenu::StarteModus(const std::function<SpielModus*()>& mache, const std::function<BasisMenu*()>& sonst)
{
    SpielModus* modus = nullptr;
    try
    {
        // Only Quarn_Ausnahme is caught; any other exception passes through to the caller. A null
        // result takes the same way to the other page as a caught one.
        modus = mache();
    }
    catch (const Quarn_Ausnahme& a)
    {
        gKonsole.Print("!Spiel::BasisMenu::StarteModus(): das Spiel startet nicht: %s", a.meldung.c_str());
    }
    if (modus)
        SetzeModus(modus);
    else
        ZeigeMenu(sonst());
}

void BasisMenu::Schliessen()
{
    if (geschlossen)
        return;
    geschlossen = true;
    *offen = false;
    SetSichtbar(false);
    const float dauer = GetThemaWert("wechselDauer", StandardWechselDauer);
    // With the default duration the page is deleted after 0.2 + 0.1 = 0.3 s; until then its
    // members can still be used.
    Gui::LoescheVerzoegert(this, TZeit::AusSekunden(dauer + LoeschNachlauf));
}

Gui::Text* BasisMenu::NeuerText(const std::string& schluessel, int flags)
{
    return new Gui::Text(Text(schluessel), flags);
}

Gui::Button* BasisMenu::ErzeugeKnopf(const std::string& schluessel, int taste)
{
    auto* knopf = new Gui::Button(Text(schluessel));
    knopf->hinweisText = Text(schluessel + "_HINWEIS");
    if (taste != Gui::TASTE_KEINE)
        knopf->SetTaste(taste);
    return knopf;
}

Gui::Seite* BasisMenu::NeueZeile(int richtung, const TVektor& dehnung) { return new Gui::Seite(richtung, dehnung); }

Gui::Abstand* BasisMenu::NeuerAbstand(float laenge, float dehnung, bool vertikal)
{
    return new Gui::Abstand(laenge, dehnung, vertikal);
}

void BasisMenu::SetzeLayout(int richtung) { SetLayout(new Gui::Layout{richtung, 0.5f, 0.5f}); }

void BasisMenu::SetzeFesteGroesse(float breite, float hoehe) { SetGroesse(TVektor(breite, hoehe, 0.0f), false); }
}
