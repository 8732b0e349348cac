// MenuModul.h -- the GUI host: the surface with every page, the renderer, and the menu input of player 1.
#pragma once

#include <array>
#include <boost/signals2/trackable.hpp>
#include <memory>

#include "Kern/TZeit.h"

namespace Gui
{
class Basis;
class Oberflaeche;
class Renderer;
class Seite;
}

namespace Spiel
{
// The application owns exactly one. Once per frame it turns player 1's cursor, the controls' menu action
// words and the typed characters into GUI events (only while active), and it draws the pages (whenever
// there are any, so that pages fade out over a mode that has started).
class MenuModul : public boost::signals2::trackable
{
public:
    // The surface reads "GuiKonfig.xml" from the data folder; the renderer is the game's. Throws what they
    // throw (a missing theme or GUI picture).
    MenuModul();
    // A host over another renderer (tests draw nothing or record); an empty theme path reads no theme.
    MenuModul(std::unique_ptr<Gui::Renderer> renderer, const std::string& themaDatei);
    // Deletes every page still on the surface (without their deferred actions), then the renderer.
    ~MenuModul();
    MenuModul(const MenuModul&) = delete;
    MenuModul& operator=(const MenuModul&) = delete;

    // The screen changed its size: the scale follows, automatic full-screen pages are resized, pages of their own
    // size fitted (BasisMenu::PasseEin), and every page is centred again.
    void BeiDarstellungsAenderung();
    bool HatSeiten() const;
    // Activation: the cursor becomes the menu pointer. Deactivation releases every GUI key still held
    // and ends text input.
    void SetAktiv(bool an);
    bool IstAktiv() const { return aktiv; }
    // The frame's input; nothing in the very clock tick in which the host was activated.
    void Bewege();
    void Zeichne();
    // Adds the page to the surface, fitted to it when it is a menu page, centred at a fixed position.
    void ZeigeSeite(Gui::Seite* seite);

    Gui::Oberflaeche& GetOberflaeche() { return *oberflaeche; }
    Gui::Renderer* GetRenderer() { return zeichner.get(); }
    TZeit GetAktivSeit() const { return aktivSeit; }

    // min(w / 1440, h / 900, 1): the GUI is made for 1440 x 900 and only ever shrinks.
    static float Skalierung(float breite, float hoehe);

    // How many menu words the host hands on.
    static constexpr size_t MenuWorte = 13;

private:
    void Verbinde();
    // The topmost page still shown (not fading out), or null.
    const Gui::Basis* ObersteSeite() const;

    bool aktiv = false;
    // The page that was on top at the last frame; null while the host is inactive.
    const Gui::Basis* obersteSeite = nullptr;
    // Per menu word: its press began before the page on top was, so it does not act there until it is let go.
    std::array<bool, MenuWorte> vorDerSeite{};
    TZeit aktivSeit;
    std::unique_ptr<Gui::Oberflaeche> oberflaeche;
    std::unique_ptr<Gui::Renderer> zeichner;
};
}
