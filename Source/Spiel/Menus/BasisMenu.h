// BasisMenu.h -- the base of every menu and dialog page: full screen by default, modal, closed with a fade.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "GuiAbstand.h"
#include "GuiButton.h"
#include "GuiSeite.h"
#include "GuiTasten.h"
#include "GuiText.h"

namespace Spiel
{
class ModulSteuerung;
class SpielModus;

// A page is built by its creator, shown through the application (which sets `besitzer` and hands the page
// to the GUI surface, which owns it from then on), operated, and closed with Schliessen: it hides, fades out
// and is deleted a little later by a timer of the engine clock. What must wait for the fade (quit, start a
// mode, apply settings, show the next page) runs in the page class's destructor.
class BasisMenu : public Gui::Seite
{
public:
    // Look variants read by the renderer's page background.
    static constexpr int AussehenNormal = 0;
    static constexpr int AussehenDialog = 1;
    static constexpr int AussehenHauptmenu = 2;

    // A plain page of 90 % of the screen at 5 % from its corner, both marked automatic.
    BasisMenu();
    ~BasisMenu() override;

    // Only the topmost visible page takes input.
    bool IstModal() const override { return true; }

    // A page of fixed size that does not fit the window (w x h pixels) is shrunk as a whole, with everything of
    // fixed size in it, to the largest size that leaves a margin of FensterRand of the window on each side; one
    // that fits keeps the size it was built with. Measured always from the size as built, so a window that grows
    // again gives the page its size back. Automatic pages follow the window anyway and are left alone.
    void PasseEin(float w, float h);
    static constexpr float FensterRand = 0.04f;

    // Forward to the owner.
    void ZeigeMenu(BasisMenu* seite);
    void SetzeModus(SpielModus* modus);
    // For the start pages' destructors: makes the mode and hands it to the owner. A level that cannot be read
    // (Quarn_Ausnahme from the mode's start, logged) or a mode that cannot play (`mache` gives null) leads to the page
    // `sonst` instead, so that the player is never left in a game without a world.
    void StarteModus(const std::function<SpielModus*()>& mache, const std::function<BasisMenu*()>& sonst);
    // The multiplayer start pages' case: the mode made from the settings `e` when it has a world to play, else the
    // start page again with the same settings.
    template <class Modus, class Seite, class Einstellungen> void StarteModusOderSeite(const Einstellungen& e)
    {
        StarteModus(
            [&e]() -> SpielModus* {
                auto modus = std::make_unique<Modus>(e);
                return modus->GetWelt() ? modus.release() : nullptr;
            },
            [&e] { return new Seite(e); });
    }
    // Hides the page and deletes it once it has faded out (the theme's "wechselDauer", 0.2 s by default,
    // plus 0.1 s). A second call does nothing.
    void Schliessen();
    bool IstGeschlossen() const { return geschlossen; }
    // True while the page is shown: false once it is closed or gone. For a holder that must not keep the page itself,
    // which the GUI deletes when it likes.
    std::shared_ptr<const bool> Offen() const { return offen; }

    // Deferred actions run only while this is true: pages that go because the GUI host is torn down (the
    // game ends) were never closed and must not start anything.
    static bool AktionenErlaubt();
    // Set by the GUI host around its own teardown.
    static void SetAbbau(bool laeuft);

    int aussehen = AussehenNormal;
    ModulSteuerung* besitzer = nullptr;

protected:
    // Building blocks of the pages. Texts are translated from their keys here.
    static Gui::Text* NeuerText(const std::string& schluessel, int flags);
    // A button with the translated caption, the translation of key + "_HINWEIS" as tooltip, an optional
    // hotkey and its click handler.
    template <class F>
    static Gui::Button* NeuerKnopf(const std::string& schluessel, F&& klick, int taste = Gui::TASTE_KEINE)
    {
        Gui::Button* knopf = ErzeugeKnopf(schluessel, taste);
        knopf->klickSignal.connect(std::forward<F>(klick));
        return knopf;
    }
    // A row or column: a page with layout {richtung, 0.5, 0.5} and the stretch factors.
    static Gui::Seite* NeueZeile(int richtung, const TVektor& dehnung = TVektor(1.0f, 1.0f, 0.0f));
    // A spacer along x (horizontal) or y (vertical).
    static Gui::Abstand* NeuerAbstand(float laenge, float dehnung, bool vertikal);
    // Replaces the page's layout by {richtung, 0.5, 0.5}.
    void SetzeLayout(int richtung);
    // A fixed size: not stretched, not resized with the screen.
    void SetzeFesteGroesse(float breite, float hoehe);

private:
    static Gui::Button* ErzeugeKnopf(const std::string& schluessel, int taste);
    bool geschlossen = false;
    std::shared_ptr<bool> offen = std::make_shared<bool>(true);
    // The factor PasseEin last shrank the page by.
    float einpassung = 1.0f;
};
}
