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
// What one menu word did in a frame, as the controls tell it.
struct MenuWortImBild;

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
    // The frame's input; nothing in the very clock tick in which the host was activated. Presses reach only a page
    // the player has seen (NimmtDruecke); the pointer's moves and typed characters go on regardless.
    void Bewege();
    // Draws the pages and notes what this picture shows the player.
    void Zeichne();
    // Whether the page on top takes presses now: it stood on top, whole (faded in, with nothing fading out over
    // it), in the last picture and in the one before it, which is what the player had before him while he pressed
    // what this frame brings. A press made before he could see the page is not his answer to it.
    bool NimmtDruecke() const;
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
    // The page gate for the frame's menu word i: whether it is kept from the page on top, which the player could not
    // see as it went down; its release still reaches the surface.
    bool HaeltZurueck(size_t i, const MenuWortImBild& wort);
    // The page stands on top faded in, and no page closed over it is still fading out.
    bool Ganz(const Gui::Basis& seite) const;
    // What a picture showed: the page that stood whole on top, and when it was shown (an address alone could be a
    // newer page's, made where a deleted one was).
    struct Bild
    {
        const Gui::Basis* seite = nullptr;
        TZeit gezeigt;
        bool Zeigt(const Gui::Basis* s) const;
    };

    bool aktiv = false;
    // The last picture drawn and the one before it.
    Bild letztesBild, bildDavor;
    // Per menu word: it went down before the page on top could be seen, so it does not act there until it is let go.
    std::array<bool, MenuWorte> vorDerSeite{};
    TZeit aktivSeit;
    std::unique_ptr<Gui::Oberflaeche> oberflaeche;
    std::unique_ptr<Gui::Renderer> zeichner;
};
}
