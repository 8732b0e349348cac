// SteuerungVorgaben.cpp -- the rows each options list shows, the default bindings and the channels.
#include <algorithm>

#include "InputSystem.h"
#include "Steuerung.h"
#include "Tastennamen.h"

namespace Spiel
{
namespace
{
Bindung Taste(int index, int code) { return {GERAET_TASTATUR, index, SORTE_TASTE, code}; }
Bindung MausKnopf(int index, int knopf) { return {GERAET_MAUS, index, SORTE_TASTE, knopf}; }
// Takes the axis before the kind, while Bindung stores the kind first; both parameters are int, so
// swapped arguments would still compile.
Bindung MausAchse(int index, int achse, int sorte) { return {GERAET_MAUS, index, sorte, achse}; }
Bindung PadKnopf(int index, int knopf) { return {GERAET_PAD, index, SORTE_TASTE, knopf}; }
Bindung PadAchse(int index, int achse, int sorte) { return {GERAET_PAD, index, sorte, achse}; }

// Puts a binding into the row of an action; the lists are fixed, so every action named here has a row.
void Setze(std::vector<BindungsPaar>& belegung, const std::vector<int>& zeilen, int aktion, int slot,
           const Bindung& bindung)
{
    // The position in the row list is also the index into the bindings, so belegung must already
    // be as long as zeilen.
    auto it = std::find(zeilen.begin(), zeilen.end(), aktion);
    if (it != zeilen.end())
        belegung[size_t(it - zeilen.begin())][size_t(slot)] = bindung;
}
}

// Must run before FuelleVorgaben, which sizes and fills the bindings by these lists. Zeile finds a
// binding by its action's position here, so reordering a list without its bindings would give
// actions the wrong inputs.
void Steuerung::FuelleZeilen()
{
    mausZeilen = {STEUER_LAUFLINKS, STEUER_LAUFRECHTS, STEUER_LAUFHOCH,     STEUER_LAUFRUNTER, STEUER_ZIELEN,
                  STEUER_SCHUSS,    STEUER_WURF,       STEUER_WAFFEZURUECK, STEUER_WAFFEWEITER};
    // Aiming takes two rows here and one in the mouse list, so later rows shift: STEUER_SCHUSS is
    // row 5 for the mouse but row 6 for the pad.
    padZeilen = {STEUER_LAUFLINKS,   STEUER_LAUFRECHTS, STEUER_LAUFHOCH, STEUER_LAUFRUNTER,   STEUER_ZIELEN_HORIZ,
                 STEUER_ZIELEN_VERT, STEUER_SCHUSS,     STEUER_WURF,     STEUER_WAFFEZURUECK, STEUER_WAFFEWEITER};
    for (int waffe = STEUER_WAFFE1; waffe <= STEUER_WAFFE7; ++waffe)
    {
        mausZeilen.push_back(waffe);
        padZeilen.push_back(waffe);
    }
    // BindeKanaele turns each entry into a channel by its distance from STEUER_ABBRUCH, so these
    // actions must be numbered in the order of their channels.
    allgemeineZeilen = {STEUER_ABBRUCH, STEUER_LADEN, STEUER_SPEICHERN, STEUER_SCREENSHOT};
}

// Replaces every player's configuration and the general bindings, but leaves the channels alone:
// BindeKanaele has to run before the new bindings take effect.
void Steuerung::FuelleVorgaben()
{
    konfigurationen.assign(Logik::SpielerAnzahlMax, SpielerKonfig{});
    for (int p = 0; p < Logik::SpielerAnzahlMax; ++p)
    {
        SpielerKonfig& k = konfigurationen[size_t(p)];
        // Player 1 plays with keyboard and mouse, the others with pads; every default names the
        // player's own device number, which binding clamps to the devices attached.
        k.art = p == 0 ? ART_MAUS_TASTATUR : ART_PAD;
        k.nachBlick = false;
        // Both layouts are filled whatever the player's kind, so a later change of k.art finds
        // defaults ready.
        k.mausBelegung.assign(mausZeilen.size(), BindungsPaar{});
        k.padBelegung.assign(padZeilen.size(), BindungsPaar{});

        auto& m = k.mausBelegung;
        Setze(m, mausZeilen, STEUER_LAUFLINKS, 0, Taste(p, 0x1E));
        Setze(m, mausZeilen, STEUER_LAUFLINKS, 1, Taste(p, Orvix::Taste::Links));
        Setze(m, mausZeilen, STEUER_LAUFRECHTS, 0, Taste(p, 0x20));
        Setze(m, mausZeilen, STEUER_LAUFRECHTS, 1, Taste(p, Orvix::Taste::Rechts));
        Setze(m, mausZeilen, STEUER_LAUFHOCH, 0, Taste(p, 0x11));
        Setze(m, mausZeilen, STEUER_LAUFHOCH, 1, Taste(p, Orvix::Taste::Hoch));
        Setze(m, mausZeilen, STEUER_LAUFRUNTER, 0, Taste(p, 0x1F));
        Setze(m, mausZeilen, STEUER_LAUFRUNTER, 1, Taste(p, Orvix::Taste::Runter));
        // One binding covers both directions: BindeSpieler binds axis 0 to x and, with an offset
        // of 1, axis 1 to y.
        Setze(m, mausZeilen, STEUER_ZIELEN, 0, MausAchse(p, 0, SORTE_ACHSE_POSITIV));
        Setze(m, mausZeilen, STEUER_SCHUSS, 0, MausKnopf(p, 0));
        Setze(m, mausZeilen, STEUER_WURF, 0, MausKnopf(p, 1));
        Setze(m, mausZeilen, STEUER_WAFFEZURUECK, 0, MausAchse(p, 2, SORTE_ACHSE_POSITIV));
        Setze(m, mausZeilen, STEUER_WAFFEWEITER, 0, MausAchse(p, 2, SORTE_ACHSE_NEGATIV));
        // Seven consecutive codes, 0x02 for n = 0 up to 0x08 for n = 6.
        for (int n = 0; n < 7; ++n)
            Setze(m, mausZeilen, STEUER_WAFFE1 + n, 0, Taste(p, 0x02 + n));

        auto& g = k.padBelegung;
        // Left and right share axis 0 of one pad, so BindeAchsenPaar adds it once with its full
        // range instead of two thresholds.
        Setze(g, padZeilen, STEUER_LAUFLINKS, 0, PadAchse(p, 0, SORTE_ACHSE_NEGATIV));
        Setze(g, padZeilen, STEUER_LAUFRECHTS, 0, PadAchse(p, 0, SORTE_ACHSE_POSITIV));
        Setze(g, padZeilen, STEUER_LAUFHOCH, 0, PadAchse(p, 1, SORTE_ACHSE_NEGATIV));
        Setze(g, padZeilen, STEUER_LAUFRUNTER, 0, PadAchse(p, 1, SORTE_ACHSE_POSITIV));
        // For aiming, BindeAchse only checks that the kind is an axis; the sign has no effect.
        Setze(g, padZeilen, STEUER_ZIELEN_HORIZ, 0, PadAchse(p, 3, SORTE_ACHSE_POSITIV));
        Setze(g, padZeilen, STEUER_ZIELEN_VERT, 0, PadAchse(p, 4, SORTE_ACHSE_POSITIV));
        // An axis bound to an action acts as a button: BindeDigital lets it switch at half
        // deflection.
        Setze(g, padZeilen, STEUER_SCHUSS, 0, PadAchse(p, 5, SORTE_ACHSE_POSITIV));
        Setze(g, padZeilen, STEUER_SCHUSS, 1, PadKnopf(p, 0));
        Setze(g, padZeilen, STEUER_WURF, 0, PadAchse(p, 2, SORTE_ACHSE_POSITIV));
        Setze(g, padZeilen, STEUER_WURF, 1, PadKnopf(p, 2));
        Setze(g, padZeilen, STEUER_WAFFEZURUECK, 0, PadKnopf(p, 5));
        Setze(g, padZeilen, STEUER_WAFFEWEITER, 0, PadKnopf(p, 4));
    }

    allgemeineBelegung.assign(allgemeineZeilen.size(), BindungsPaar{});
    // Escape thus reaches MENU_ZURUECK both as a key and through this channel; MenuEreignis counts
    // the press once.
    Setze(allgemeineBelegung, allgemeineZeilen, STEUER_ABBRUCH, 0, Taste(0, Orvix::Taste::Escape));
    Setze(allgemeineBelegung, allgemeineZeilen, STEUER_ABBRUCH, 1, PadKnopf(0, 1));
    Setze(allgemeineBelegung, allgemeineZeilen, STEUER_LADEN, 0, Taste(0, 0x43));
    Setze(allgemeineBelegung, allgemeineZeilen, STEUER_SPEICHERN, 0, Taste(0, 0x3F));
    Setze(allgemeineBelegung, allgemeineZeilen, STEUER_SCREENSHOT, 0, Taste(0, 0x3B));
}

// Needs konfigurationen filled first, as its size decides how many players get channels.
void Steuerung::ErzeugeKanaele()
{
    Orvix::InputSystem* system = Orvix::InputSystem::GetInstance();
    if (!system)
        return;
    for (size_t p = 0; p < konfigurationen.size(); ++p)
    {
        // OnDigitalChannelChanged reads the player back as id / 256 - 1, so player 0's channels
        // have to lie from 256 to 511.
        const int32_t basis = KanalBasis(int(p));
        for (int32_t k = KANAL_BEWEGUNG_X; k <= KANAL_ZIEL_Y; ++k)
            system->GetAnalogChannel(basis + k);
        for (int32_t k = KANAL_SCHUSS; k <= KANAL_WAFFE7; ++k)
            system->GetDigitalChannel(basis + k);
    }
    // These ids carry no player base; OnDigitalChannelChanged tests for them before it splits an
    // id into player and offset.
    for (int32_t k = KANAL_ABBRUCH; k <= KANAL_SCREENSHOT; ++k)
        system->GetDigitalChannel(k);
}
}
