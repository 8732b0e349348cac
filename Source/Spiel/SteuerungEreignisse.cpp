// SteuerungEreignisse.cpp -- the controls as the input library's handler: menu words, typed
// characters, pad activity and the action words of the channels.
#include <cmath>

#include "DigitalChannel.h"
#include "Joystick.h"
#include "Kern/Quarn_Zeit.h"
#include "Keyboard.h"
#include "Mouse.h"
#include "Steuerung.h"
#include "Tastennamen.h"

namespace Spiel
{
namespace
{
// After a completed capture, the input that completed it must not also act in the menu.
constexpr float ErfassungsSperre = 0.1f;
constexpr float PadAktivSchwelle = 0.5f;

// A menu word collects the edges of a frame: a press and a release between two frames (a quick click)
// leaves both bits, so the GUI host still sees the click.
void Ereignis(int32_t& wort, bool an)
{
    wort = an ? (wort | Logik::AKTION_RUNTER | Logik::AKTION_GEHALTEN)
              : ((wort & ~Logik::AKTION_GEHALTEN) | Logik::AKTION_HOCH);
}
}

void Steuerung::MenuEreignis(int index, bool an)
{
    // A key can reach a word twice (as a menu key and through its channel): only a press of a word not held counts.
    if (an && !(menuAktionen[index] & Logik::AKTION_GEHALTEN))
        ++menuDruecke[index];
    Ereignis(menuAktionen[index], an);
}

bool Steuerung::MenuTastenGesperrt() const
{
    return erfassung.letzteErfassung.ticks != 0 &&
           gGlobaleZeit.jetzt < erfassung.letzteErfassung + TZeit::AusSekunden(ErfassungsSperre);
}

bool Steuerung::OnKeyboardButton(Orvix::Keyboard* tastatur, int taste, bool runter)
{
    // Escape never becomes a binding: it reaches the menu as the back word and cancels the capture there.
    if (ErfassungNimmt() && tastatur && runter && taste != Orvix::Taste::Escape)
        return Erfasse({GERAET_TASTATUR, int32_t(tastatur->index), SORTE_TASTE, taste});
    if (runter)
        zeigerKlick = false;
    if (MenuTastenGesperrt() || !tastatur || tastatur->index != 0)
        return false;
    // Left Alt+Return switches between window and full screen (the application's loop reads the keyboard for it):
    // that Return is taken here, or it would also press the focused button, such as "Quit". It stays taken until
    // the key is let go: a key held down repeats as a release and a press while it is still down.
    if (taste == Orvix::Taste::Return)
    {
        if (runter && tastatur->IsKeyDown(Orvix::Taste::LinksAlt))
            enterDerAnzeige = true;
        if (enterDerAnzeige)
        {
            if (!runter && !tastatur->IsKeyDown(Orvix::Taste::Return))
                enterDerAnzeige = false;
            return true;
        }
    }
    int index = -1;
    switch (taste)
    {
    case Orvix::Taste::Escape: index = MENU_ZURUECK; break;
    case Orvix::Taste::Backspace: index = MENU_LOESCHEN; break;
    case Orvix::Taste::Return:
    case Orvix::Taste::NumEnter: index = MENU_ENTER; break;
    case Orvix::Taste::LinksStrg:
    case Orvix::Taste::RechtsStrg:
    case Orvix::Taste::LinksUmschalt:
    case Orvix::Taste::RechtsUmschalt: index = MENU_MODIFIKATOR; break;
    case Orvix::Taste::Leertaste: index = textEingabe ? -1 : MENU_BESTAETIGEN; break;
    case Orvix::Taste::Hoch: index = MENU_HOCH; break;
    case Orvix::Taste::Links: index = MENU_LINKS; break;
    case Orvix::Taste::Rechts: index = MENU_RECHTS; break;
    case Orvix::Taste::Runter: index = MENU_RUNTER; break;
    case Orvix::Taste::Entfernen: index = MENU_ENTFERNEN; break;
    default: break;
    }
    if (index >= 0)
        MenuEreignis(index, runter);
    return false;
}

bool Steuerung::OnMouseMoved(Orvix::Mouse* maus, float, float)
{
    // Only the aim row takes the mouse itself; its movement binds both axes from axis 0 on.
    if (ErfassungNimmt() && maus && GetZeilenAktion(erfassung.zielSpieler, erfassung.zielZeile) == STEUER_ZIELEN)
        return Erfasse({GERAET_MAUS, int32_t(maus->index), SORTE_ACHSE_POSITIV, 0});
    return false;
}

bool Steuerung::OnMouseButton(Orvix::Mouse* maus, int knopf, bool runter)
{
    if (ErfassungNimmt() && maus && runter)
        return Erfasse({GERAET_MAUS, int32_t(maus->index), SORTE_TASTE, knopf});
    if (runter)
        zeigerKlick = true;
    if (MenuTastenGesperrt() || !maus || maus->index != 0)
        return false;
    if (knopf == 0)
        MenuEreignis(MENU_BESTAETIGEN, runter);
    else if (knopf == 1)
        MenuEreignis(MENU_ZWEITE, runter);
    return false;
}

bool Steuerung::OnMouseWheel(Orvix::Mouse* maus, float delta)
{
    if (ErfassungNimmt() && maus && delta != 0.0f)
        return Erfasse(
            {GERAET_MAUS, int32_t(maus->index), delta < 0.0f ? SORTE_ACHSE_NEGATIV : SORTE_ACHSE_POSITIV, 2});
    return false;
}

bool Steuerung::OnJoystickButton(Orvix::Joystick* pad, int knopf, bool runter)
{
    if (ErfassungNimmt() && pad && runter)
        return Erfasse({GERAET_PAD, int32_t(pad->index), SORTE_TASTE, knopf});
    if (runter)
        zeigerKlick = false;
    padAktivitaet();
    return false;
}

bool Steuerung::OnJoystickAxis(Orvix::Joystick* pad, int achse, float wert)
{
    if (std::abs(wert) < PadAktivSchwelle)
        return false;
    if (ErfassungNimmt() && pad)
        return Erfasse(
            {GERAET_PAD, int32_t(pad->index), wert < 0.0f ? SORTE_ACHSE_NEGATIV : SORTE_ACHSE_POSITIV, achse});
    padAktivitaet();
    return false;
}

bool Steuerung::OnUnicode(Orvix::Keyboard*, char16_t z)
{
    if (!textEingabe)
        return false;
    zeichen.push_back(z);
    return true;
}

void Steuerung::OnDigitalChannelChanged(const Orvix::DigitalChannel& kanal)
{
    // Edges gather over the frame like the menu words: a press and release between two frames (a quick click,
    // a tap) is both a press and a release, not a release alone.
    const bool an = kanal.state;
    if (kanal.id >= KANAL_ABBRUCH && kanal.id <= KANAL_SCREENSHOT)
    {
        // Cancel, load, save and screenshot belong to player 1, whichever device is bound to them.
        Ereignis(Logik::gSpielerEingabe[0].aktionen[Logik::SPIELER_ABBRUCH + (kanal.id - KANAL_ABBRUCH)], an);
        if (kanal.id == KANAL_ABBRUCH)
            MenuEreignis(MENU_ZURUECK, an);
        return;
    }
    const int spieler = kanal.id / 256 - 1;
    const int32_t versatz = kanal.id % 256;
    if (spieler < 0 || spieler >= Logik::SpielerAnzahlMax || versatz < KANAL_SCHUSS || versatz > KANAL_WAFFE7)
        return;
    Ereignis(Logik::gSpielerEingabe[spieler].aktionen[versatz - KANAL_SCHUSS], an);
    if (spieler == 0 && versatz == KANAL_SCHUSS)
        MenuEreignis(MENU_BESTAETIGEN, an);
    else if (spieler == 0 && versatz == KANAL_WURF)
        MenuEreignis(MENU_ZWEITE, an);
}
}
