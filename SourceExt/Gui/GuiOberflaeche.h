// GuiOberflaeche.h -- the root of a widget tree: theme, scale, input state, focus, tooltips, layout timer.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "GuiTasten.h"
#include "GuiVaterBasis.h"

namespace Gui
{
class BasisEreignis;
class Hinweis;

// The GUI host owns one surface, adds pages to it, feeds it the mouse position, GUI keys and typed
// characters once per frame and draws it with ZeichneFrame. Its own theme tree holds the theme file.
class Oberflaeche : public VaterBasis
{
public:
    // Tooltip states.
    enum
    {
        HINWEIS_RUHT = 0,
        HINWEIS_WARTET = 1,
        HINWEIS_GEZEIGT = 2
    };

    // Reads the theme (an empty name reads none) and covers the current screen. A theme that cannot be
    // read throws Quarn_Ausnahme "Datei nicht geladen".
    explicit Oberflaeche(const std::wstring& themaDatei);
    ~Oberflaeche() override;

    // Draws the background through ZeichneElement; pages are drawn by ZeichneFrame.
    void Zeichne(Renderer& renderer) override;
    // One GUI frame: BeginneFrame, the surface, every child bracketed by BeginneSeite/BeendeSeite,
    // BeendeFrame. Nothing without children.
    void ZeichneFrame(Renderer& renderer);

    void VerarbeiteMausBewegung(const TVektor& neuePosition);
    // Codes outside 0..269 are ignored; zustand is 1 for a press, 4 for a release. Whether the modifier was held is
    // what TASTE_MODIFIKATOR's state says, unless the host says it for this press: it knows better where it hands on
    // several presses of one frame, between which the modifier went down or up.
    void VerarbeiteTaste(int taste, int zustand, std::optional<bool> modifikator = std::nullopt);
    // Delivers to the focus element, then its ancestors, until one handles it.
    void SendeAnFokus(BasisEreignis& ereignis);
    void SetFokus(Basis* element);
    void EntferneTaste(int taste, Basis* element);
    // Appends the element to the key's list unless it is already the last entry.
    void AddTaste(int taste, Basis* element);
    // Hit test of a point relative to the element's origin: the deepest visible element under it.
    Basis* FindeElement(const TVektor& punkt, Basis* element);
    // Moves the focus to the nearest focusable element in the direction of the code 261..264.
    void NavigiereFokus(int richtung);
    // Asks for one layout pass at the clock's next update; requests coalesce.
    void PlaneLayout();
    // The layout timer's callback.
    void FuehreLayoutAus();
    // Whether a modal page on top hides the element.
    bool IstVerdeckt(const Basis* element) const;
    // Forgets every reference to an element that leaves the surface (focus, hover, key lists, tooltip).
    void VergissElement(Basis* element);
    // Whether a mouse button (256..258) is held.
    bool MausGehalten() const;
    // Typing mode of an input line: mouse movement leaves the focus alone.
    void SetFokusSperre(bool wert) { fokusSperre = wert; }
    // Leaves typing mode and lets the focus follow the mouse again.
    void LoeseFokusSperre();
    // Hides the tooltip shown or waiting, as when the mouse leaves its element (a page opened over it).
    void VergissHinweis();

    TVektor mausPosition;
    TVektor mausBewegung;
    Basis* fokusElement = nullptr;
    Basis* hoverElement = nullptr;
    bool fokusSperre = false;
    // Set by the host before it hands on a mouse key: true when a pointing device pressed it. Such a click acts
    // on what lies under the pointer (nothing, over empty space); a key or pad button sending the same code acts
    // on the focus.
    bool klickAmZeiger = false;
    std::array<int, ANZAHL_TASTEN> tastenZustand{};
    std::array<std::vector<Basis*>, ANZAHL_TASTEN> tastenListen;
    int hinweisZustand = HINWEIS_RUHT;
    int hinweisTimer = -1;
    Basis* hinweisZiel = nullptr;
    Hinweis* hinweisElement = nullptr;
    TZeit letzteEingabe;
    TZeit letzterDruckZeit;
    TVektor letzterDruckPosition;
    int letzterDruckTaste = TASTE_KEINE;
    int layoutTimer = -1;
    // Layout spacing and theme sizes are multiplied by it; the host sets it from the screen size.
    float skalierung = 1.0f;

    // Double clicks: same code, within this time and closer than 20 pixels.
    static constexpr float DoppelklickZeit = 0.3f;
    static constexpr float DoppelklickAbstandQuad = 400.0f;
    static constexpr float HinweisVerzoegerung = 0.5f;

private:
    void ZeigeHinweis();
    void BlendeHinweisAus();
    void SetzeHinweisZurueck();
    bool zerstoerung = false;
};
}
