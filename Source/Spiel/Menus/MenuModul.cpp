// MenuModul.cpp -- the GUI host: construction, activation, menu input and drawing.
#include "Menus/MenuModul.h"

#include <algorithm>
#include <boost/bind/bind.hpp>
#include <filesystem>

#include "Grafik/Quarn_Screen3D.h"
#include "GuiOberflaeche.h"
#include "GuiRenderer.h"
#include "GuiSeite.h"
#include "GuiUnicodeEreignis.h"
#include "InputSystem.h"
#include "Kern/Quarn_Zeit.h"
#include "Keyboard.h"
#include "Logik.h"
#include "Menus/BasisMenu.h"
#include "Menus/FunkyGuiZeichner.h"
#include "Menus/MenuAnimation.h"
#include "Steuerung.h"
#include "Tastennamen.h"

namespace Spiel
{
struct MenuWortImBild
{
    bool hoch, runter, gehalten;
    // Taps that began and ended between the frame's first press and its last.
    int weitere;
    // How many of the frame's presses were made under Shift or Ctrl; -1 where the keyboard cannot say.
    int mitModifikator;
};

namespace
{
// Menu actions in the order they are handed on, with their GUI keys.
struct Zuordnung
{
    int aktion;
    int taste;
};
constexpr Zuordnung Reihenfolge[] = {
    {MENU_BESTAETIGEN, Gui::TASTE_MAUS1},       {MENU_ZWEITE, Gui::TASTE_MAUS2},
    {MENU_ENTER, Gui::TASTE_BESTAETIGEN},       {MENU_ZURUECK, Gui::TASTE_ZURUECK},
    {MENU_LOESCHEN, Gui::TASTE_LOESCHEN_VOR},   {MENU_MODIFIKATOR, Gui::TASTE_MODIFIKATOR},
    {MENU_RAD_VOR, Gui::TASTE_SCROLL_HOCH},     {MENU_RAD_ZURUECK, Gui::TASTE_SCROLL_RUNTER},
    {MENU_ENTFERNEN, Gui::TASTE_LOESCHEN_NACH}, {MENU_LINKS, Gui::TASTE_LINKS},
    {MENU_RECHTS, Gui::TASTE_RECHTS},           {MENU_HOCH, Gui::TASTE_HOCH},
    {MENU_RUNTER, Gui::TASTE_RUNTER},
};

static_assert(std::size(Reihenfolge) == MenuModul::MenuWorte);

// The keyboard key behind a deleting menu word; 0 for the other words.
int LoeschTaste(int aktion)
{
    return aktion == MENU_LOESCHEN ? Orvix::Taste::Backspace : aktion == MENU_ENTFERNEN ? Orvix::Taste::Entfernen : 0;
}

// How often the key went down this frame while Shift or Ctrl was held, from the keyboard's events; -1 without a
// keyboard. A press under Shift and Ctrl together counts once.
int DrueckeMitModifikator(int taste)
{
    const Orvix::InputSystem* system = Orvix::InputSystem::GetInstance();
    const Orvix::Keyboard* tastatur = system ? system->GetFirstKeyboard() : nullptr;
    if (!tastatur || taste == 0)
        return -1;
    int anzahl = 0;
    for (int modifikator :
         {Orvix::Taste::LinksStrg, Orvix::Taste::RechtsStrg, Orvix::Taste::LinksUmschalt, Orvix::Taste::RechtsUmschalt})
        anzahl = std::max(anzahl, tastatur->GetPressesWhileHeld(taste, modifikator));
    return anzahl;
}

MenuWortImBild LiesWort(int aktion)
{
    const int32_t wort = gSteuerung.GetMenuAktion(aktion);
    return {(wort & Logik::AKTION_HOCH) != 0, (wort & Logik::AKTION_RUNTER) != 0, (wort & Logik::AKTION_GEHALTEN) != 0,
            std::max(gSteuerung.GetMenuDruecke(aktion) - 1, 0), DrueckeMitModifikator(LoeschTaste(aktion))};
}

// Replays one menu word's frame to the surface under its GUI key, in the order the player made its presses and
// releases: released and pressed again within the frame, release first; pressed and released again (a quick click,
// the word no longer held), press first, so the click is not left hanging as held. Taps that began and ended between
// the frame's first press and its last are clicks of their own (a slow frame, a busy machine, can span several).
// `nimmt` is asked before every press: a press it refuses, and every later one of the frame, is not handed on.
// Answers false when the word ends the frame down without its press handed on.
template <class Nimmt>
bool SpieleNach(Gui::Oberflaeche& oberflaeche, int taste, const MenuWortImBild& wort, const Nimmt& nimmt)
{
    // Backspace and Delete under Shift or Ctrl reach the start or the end of a text. The words of the frame, handed
    // on one after the other, cannot say whether the modifier was down at each press: at a low frame rate Ctrl and
    // Backspace both go down and up between two frames, and Ctrl is let go in the surface before or after Backspace,
    // never around it. The keyboard's events can; each such press goes to the surface as made under the modifier,
    // each other one without it, whatever the surface holds. Which of them came first changes nothing: a plain
    // delete before a whole one, or after it, leaves the same text.
    int mitModifikator = wort.mitModifikator;
    const auto druecke = [&](bool loslassen) {
        if (!nimmt())
            return false;
        if (mitModifikator < 0)
            oberflaeche.VerarbeiteTaste(taste, 1);
        else
        {
            oberflaeche.VerarbeiteTaste(taste, 1, mitModifikator > 0);
            mitModifikator = std::max(mitModifikator - 1, 0);
        }
        if (loslassen)
            oberflaeche.VerarbeiteTaste(taste, 4);
        return true;
    };
    const bool klick = wort.hoch && wort.runter && !wort.gehalten;
    if (wort.hoch && !klick)
        oberflaeche.VerarbeiteTaste(taste, 4);
    for (int n = 0; n < wort.weitere + (klick ? 1 : 0); ++n)
        if (!druecke(true))
            break;
    return klick || !wort.runter || druecke(false);
}

// Typed characters to the focus. They arrive as UTF-16 units; a pair of surrogates is one code point.
void GibZeichenWeiter(Gui::Oberflaeche& oberflaeche)
{
    const std::vector<char16_t> zeichen = gSteuerung.GetZeichen();
    for (size_t i = 0; i < zeichen.size(); ++i)
    {
        uint32_t c = zeichen[i];
        if (c == 0)
            break;
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < zeichen.size() && zeichen[i + 1] >= 0xDC00 && zeichen[i + 1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (uint32_t(zeichen[++i]) - 0xDC00);
        oberflaeche.letzteEingabe = gGlobaleZeit.jetzt;
        Gui::UnicodeEreignis ereignis(c);
        oberflaeche.SendeAnFokus(ereignis);
    }
}

// The surface's children are its pages and, over them, the tooltip, which covers nothing.
bool IstSeite(const Gui::Basis* kind) { return dynamic_cast<const Gui::Seite*>(kind) != nullptr; }

std::wstring ThemaPfad(const std::string& datei)
{
    return datei.empty() ? std::wstring() : std::filesystem::path(datei).wstring();
}
}

MenuModul::MenuModul() : MenuModul(nullptr, Logik::gDatenVerzeichnis + "GuiKonfig.xml") {}

MenuModul::MenuModul(std::unique_ptr<Gui::Renderer> renderer, const std::string& themaDatei)
{
    oberflaeche = std::make_unique<Gui::Oberflaeche>(ThemaPfad(themaDatei));
    oberflaeche->skalierung = Skalierung(float(gScreen.modus.breite), float(gScreen.modus.hoehe));
    zeichner = renderer ? std::move(renderer) : std::make_unique<FunkyGuiZeichner>();
    Verbinde();
}

void MenuModul::Verbinde()
{
    // The trackable base ends the connection with the host.
    gScreen.darstellungGeaendert.connect(boost::bind(&MenuModul::BeiDarstellungsAenderung, this));
}

MenuModul::~MenuModul()
{
    BasisMenu::SetAbbau(true);
    oberflaeche.reset();
    BasisMenu::SetAbbau(false);
    zeichner.reset();
}

float MenuModul::Skalierung(float breite, float hoehe) { return std::min({breite / 1440.0f, hoehe / 900.0f, 1.0f}); }

void MenuModul::BeiDarstellungsAenderung()
{
    const float w = float(gScreen.modus.breite), h = float(gScreen.modus.hoehe);
    oberflaeche->skalierung = Skalierung(w, h);
    oberflaeche->SetGroesse(TVektor(w, h, 0.0f), false);
    // A copy: resizing asks for a layout, which never changes the list, but the pages are not ours to trust.
    const std::vector<Gui::Basis*> seiten = oberflaeche->GetKinder();
    for (Gui::Basis* kind : seiten)
    {
        auto* seite = dynamic_cast<BasisMenu*>(kind);
        if (!seite)
            continue;
        if (seite->groesseAutomatisch)
            seite->SetGroesse(TVektor(0.9f * w, 0.9f * h, 0.0f), false);
        // A page of its own size is fitted to the new window, and every page stands in its middle again: a position
        // kept from the old size would leave it off centre, or partly outside a smaller window.
        seite->PasseEin(w, h);
        seite->SetPosition((oberflaeche->groesse - seite->groesse) * 0.5f, seite->positionAutomatisch);
    }
}

bool MenuModul::HatSeiten() const { return !oberflaeche->GetKinder().empty(); }

void MenuModul::SetAktiv(bool an)
{
    aktiv = an;
    if (an)
    {
        gSteuerung.SetMausModus(true, -1);
        aktivSeit = gGlobaleZeit.jetzt;
        return;
    }
    for (int taste = 0; taste < Gui::ANZAHL_TASTEN; ++taste)
        if (oberflaeche->tastenZustand[size_t(taste)] & Gui::TASTE_ZUSTAND_GEHALTEN)
            oberflaeche->VerarbeiteTaste(taste, 4);
    gSteuerung.SetMausModus(false, -1);
    gSteuerung.SetTextEingabe(false);
}

const Gui::Basis* MenuModul::ObersteSeite() const
{
    const std::vector<Gui::Basis*>& seiten = oberflaeche->GetKinder();
    for (size_t i = seiten.size(); i-- > 0;)
        if (IstSeite(seiten[i]) && seiten[i]->IstSichtbar())
            return seiten[i];
    return nullptr;
}

bool MenuModul::Ganz(const Gui::Basis& seite) const
{
    const TZeit jetzt = gGlobaleZeit.jetzt;
    if (MenuAnimation::Sichtbarkeit(seite, jetzt) < 1.0f)
        return false;
    // The pages above the one on top are closed; each is drawn on over it until its fade is through.
    const std::vector<Gui::Basis*>& seiten = oberflaeche->GetKinder();
    for (auto it = std::find(seiten.begin(), seiten.end(), &seite); it != seiten.end(); ++it)
        if (*it != &seite && IstSeite(*it) &&
            (jetzt - (*it)->versteckZeit).Sekunden() < MenuAnimation::WechselDauer(**it))
            return false;
    return true;
}

bool MenuModul::Bild::Zeigt(const Gui::Basis* s) const { return s && seite == s && gezeigt == s->zeigZeit; }

bool MenuModul::NimmtDruecke() const
{
    const Gui::Basis* oben = ObersteSeite();
    return letztesBild.Zeigt(oben) && bildDavor.Zeigt(oben);
}

bool MenuModul::HaeltZurueck(size_t i, const MenuWortImBild& wort)
{
    // A word that goes down, or is held, while the page on top cannot be seen yet presses nothing there until it is
    // released: fire still held as a level ends, a key whose repeat runs on, or a key pressed as the page came, at a
    // low frame rate long before the player could see it. Its release still lets go of it in the surface.
    if ((wort.runter || wort.gehalten) && !NimmtDruecke())
        vorDerSeite[i] = true;
    if (!vorDerSeite[i])
        return false;
    if (!wort.gehalten)
    {
        vorDerSeite[i] = false;
        if (wort.hoch)
            oberflaeche->VerarbeiteTaste(Reihenfolge[i].taste, 4);
    }
    return true;
}

void MenuModul::Bewege()
{
    if (!aktiv || gGlobaleZeit.jetzt == aktivSeit)
        return;
    Gui::Basis* fokus = oberflaeche->fokusElement;
    gSteuerung.SetTextEingabe(fokus && fokus->WillText());
    oberflaeche->VerarbeiteMausBewegung(gSteuerung.GetZeiger(0));
    oberflaeche->klickAmZeiger = gSteuerung.IstZeigerKlick();
    // The page gate is asked anew before every press: one press may close the page on top or open another, and the
    // rest of the frame (the second click of a double click, a key pressed twice) was meant for what the player saw,
    // not for the page that comes up now.
    const auto nimmtDruecke = [this] { return NimmtDruecke(); };
    for (size_t i = 0; i < std::size(Reihenfolge); ++i)
    {
        const MenuWortImBild wort = LiesWort(Reihenfolge[i].aktion);
        if (!HaeltZurueck(i, wort) && !SpieleNach(*oberflaeche, Reihenfolge[i].taste, wort, nimmtDruecke))
            vorDerSeite[i] = true;
    }
    GibZeichenWeiter(*oberflaeche);
}

void MenuModul::Zeichne()
{
    const bool zeichnen = HatSeiten() && gScreen.modus.breite > 0 && gScreen.modus.hoehe > 0 && zeichner;
    const Gui::Basis* oben = zeichnen ? ObersteSeite() : nullptr;
    bildDavor = letztesBild;
    letztesBild = oben && Ganz(*oben) ? Bild{oben, oben->zeigZeit} : Bild{};
    if (zeichnen)
        oberflaeche->ZeichneFrame(*zeichner);
}

void MenuModul::ZeigeSeite(Gui::Seite* seite)
{
    // The element the mouse rests on lies beneath the new page now: forgetting it keeps the mouse, which has
    // not moved, from taking the new page's first focus away in the next frame.
    oberflaeche->hoverElement = nullptr;
    // Its tooltip would stay over the new page until the mouse moved.
    oberflaeche->VergissHinweis();
    oberflaeche->AddKind(seite);
    if (auto* menu = dynamic_cast<BasisMenu*>(seite))
        menu->PasseEin(oberflaeche->groesse.x, oberflaeche->groesse.y);
    seite->SetPosition((oberflaeche->groesse - seite->groesse) * 0.5f, false);
}
}
