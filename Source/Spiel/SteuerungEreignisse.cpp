// SteuerungEreignisse.cpp -- the controls as the input library's handler: menu words, typed
// characters, pad activity and the action words of the channels.
#include <cmath>

#include "DigitalChannel.h"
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

int32_t Wort(bool an) { return an ? (Logik::AKTION_RUNTER | Logik::AKTION_GEHALTEN) : Logik::AKTION_HOCH; }
}

bool Steuerung::MenuTastenGesperrt() const
{
    return erfassung.letzteErfassung.ticks != 0 &&
           gGlobaleZeit.jetzt < erfassung.letzteErfassung + TZeit::AusSekunden(ErfassungsSperre);
}

bool Steuerung::OnKeyboardButton(Orvix::Keyboard* tastatur, int taste, bool runter)
{
    if (MenuTastenGesperrt() || !tastatur || tastatur->index != 0)
        return false;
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
        menuAktionen[index] = Wort(runter);
    return false;
}

bool Steuerung::OnMouseMoved(Orvix::Mouse*, float, float) { return false; }

bool Steuerung::OnMouseButton(Orvix::Mouse* maus, int knopf, bool runter)
{
    if (MenuTastenGesperrt() || !maus || maus->index != 0)
        return false;
    if (knopf == 0)
        menuAktionen[MENU_BESTAETIGEN] = Wort(runter);
    else if (knopf == 1)
        menuAktionen[MENU_ZWEITE] = Wort(runter);
    return false;
}

bool Steuerung::OnMouseWheel(Orvix::Mouse*, float) { return false; }

bool Steuerung::OnJoystickButton(Orvix::Joystick*, int, bool)
{
    padAktivitaet();
    return false;
}

bool Steuerung::OnJoystickAxis(Orvix::Joystick*, int, float wert)
{
    if (std::abs(wert) >= PadAktivSchwelle)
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
    const int32_t wort = Wort(kanal.state);
    if (kanal.id >= KANAL_ABBRUCH && kanal.id <= KANAL_SCREENSHOT)
    {
        // Cancel, load, save and screenshot belong to player 1, whichever device is bound to them.
        Logik::gSpielerEingabe[0].aktionen[Logik::SPIELER_ABBRUCH + (kanal.id - KANAL_ABBRUCH)] = wort;
        if (kanal.id == KANAL_ABBRUCH)
            menuAktionen[MENU_ZURUECK] = wort;
        return;
    }
    const int spieler = kanal.id / 256 - 1;
    const int32_t versatz = kanal.id % 256;
    if (spieler < 0 || spieler >= Logik::SpielerAnzahlMax || versatz < KANAL_SCHUSS || versatz > KANAL_WAFFE7)
        return;
    Logik::gSpielerEingabe[spieler].aktionen[versatz - KANAL_SCHUSS] = wort;
    if (spieler == 0 && versatz == KANAL_SCHUSS)
        menuAktionen[MENU_BESTAETIGEN] = wort;
    else if (spieler == 0 && versatz == KANAL_WURF)
        menuAktionen[MENU_ZWEITE] = wort;
}
}
