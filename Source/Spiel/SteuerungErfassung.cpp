// SteuerungErfassung.cpp -- capturing the next input as the new binding of one slot.
#include "Kern/Quarn_Zeit.h"
#include "Steuerung.h"

namespace Spiel
{
namespace
{
// The input that opened the capture (a click, Enter still held) must not become the binding.
constexpr float ErfassungsVerzoegerung = 0.2f;
}

void Steuerung::StarteErfassung(int spieler, int zeile, int slot, std::function<void()> rueckruf)
{
    erfassung.aktiv = true;
    erfassung.fruehestens = gGlobaleZeit.jetzt + TZeit::AusSekunden(ErfassungsVerzoegerung);
    erfassung.zielSpieler = spieler;
    erfassung.zielZeile = zeile;
    erfassung.zielSlot = slot;
    if (rueckruf)
        erfassung.fertig.connect(std::move(rueckruf));
}

void Steuerung::BrecheErfassungAb()
{
    erfassung.fertig.disconnect_all_slots();
    erfassung.aktiv = false;
}

bool Steuerung::ErfassungNimmt() const { return erfassung.aktiv && gGlobaleZeit.jetzt > erfassung.fruehestens; }

bool Steuerung::Erfasse(const Bindung& bindung)
{
    erfassung.letzteErfassung = gGlobaleZeit.jetzt;
    erfassung.letzteBindung = bindung;
    if (Bindung* ziel = Slot(erfassung.zielSpieler, erfassung.zielZeile, erfassung.zielSlot))
        *ziel = bindung;
    erfassung.fertig();
    erfassung.fertig.disconnect_all_slots();
    erfassung.aktiv = false;
    SpeichereBelegung();
    return true;
}
}
