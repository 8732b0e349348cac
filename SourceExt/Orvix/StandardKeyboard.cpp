// StandardKeyboard.cpp -- key set, dead keys, key repeat arming, single-device redirection.
#include "StandardKeyboard.h"

#include "InputSystem.h"
#include "Tastennamen.h"
#include "Zeichenkomposition.h"

namespace Orvix
{

namespace
{
// Turns key reports into a key set, edges and events. VerarbeiteBericht settles the character,
// SetKey picks the keyboard that receives it, and SetzeTaste changes the state, arms the repeat
// and dispatches. BeginneFrame has to run before a frame's reports: the pressed and released
// queries and the press list cover what came since then.
bool Gueltig(int key) { return key >= 0 && key < 256; }
} // namespace

void StandardKeyboard::GetButtonText(std::string& text, int key) const { text = Tastenname(key); }

bool StandardKeyboard::IsButtonDown(int key) const { return Gueltig(key) && tasten[static_cast<size_t>(key)]; }

bool StandardKeyboard::WasButtonPressed(int key) const
{
    const size_t k = static_cast<size_t>(key);
    return Gueltig(key) && (gedrueckt[k] || (tasten[k] && !vorTasten[k]));
}

bool StandardKeyboard::WasButtonReleased(int key) const
{
    const size_t k = static_cast<size_t>(key);
    return Gueltig(key) && (losgelassen[k] || (!tasten[k] && vorTasten[k]));
}

int StandardKeyboard::GetPressesWhileHeld(int key, int heldKey) const
{
    if (!Gueltig(key) || !Gueltig(heldKey))
        return 0;
    int anzahl = 0;
    for (const Druck& d : druecke)
        anzahl += d.taste == key && d.gehalten[static_cast<size_t>(heldKey)];
    return anzahl;
}

void StandardKeyboard::VerarbeiteBericht(const TastenBericht& b)
{
    if (b.code <= 0 || isNew)
        return;
    system->MeldeAktivitaet(this);
    char16_t zeichen = 0;
    if (b.down && b.tot)
        offeneMarke = KombinierendeMarke(b.einheit);
    else if (b.down && b.einheit != 0)
    {
        // Releases and presses without a unit leave the mark pending, so ^, then Shift down, then
        // E still composes: E with U+0302 gives Ê.
        if (offeneMarke != 0)
        {
            zeichen = Komponiere(b.einheit, offeneMarke);
            offeneMarke = 0;
        }
        else
            zeichen = b.einheit;
    }
    SetKey(b.code, zeichen, b.down);
}

void StandardKeyboard::SetKey(int key, char16_t character, bool down)
{
    StandardKeyboard* ziel = this;
    // The pending mark stays with the reporting keyboard; only the finished key change moves to
    // keyboard 0.
    if (!system->IsMultiDeviceMode() && index != 0)
        if (auto* erste = static_cast<StandardKeyboard*>(system->GetKeyboard(0)))
            ziel = erste;
    ziel->SetzeTaste(key, character, down);
}

void StandardKeyboard::SetzeTaste(int key, char16_t character, bool down)
{
    // A down for a key already held stops here, so repeated reports add no press and no event.
    if (!Gueltig(key) || tasten[static_cast<size_t>(key)] == down)
        return;
    // Recorded before the key's own bit is set: with Alt held, Return stores a set holding Alt, so
    // GetPressesWhileHeld(Return, Alt) gives 1 and (Return, Return) gives 0.
    if (down)
        druecke.push_back({static_cast<uint8_t>(key), tasten});
    tasten[static_cast<size_t>(key)] = down;
    (down ? gedrueckt : losgelassen)[static_cast<size_t>(key)] = true;
    if (down)
        system->ArmKeyRepeat(this, key, character);
    else
        system->StopKeyRepeat(key);
    system->DispatchKey(this, key, down ? character : 0, down);
}

void StandardKeyboard::LasseAllesLos()
{
    for (int key = 0; key < 256; ++key)
        if (tasten[static_cast<size_t>(key)])
        {
            SetzeTaste(key, 0, false);
            vorTasten[static_cast<size_t>(key)] = true;
        }
}

} // namespace Orvix
