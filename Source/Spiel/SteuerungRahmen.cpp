// SteuerungRahmen.cpp -- the per-frame step of the controls: records, cursors, menu directions.
#include <algorithm>
#include <cmath>

#include "Grafik/Quarn_Screen3D.h"
#include "Grafik/Quarn_ZeichenAtlas.h"
#include "InputSystem.h"
#include "Kern/Quarn_Zeit.h"
#include "Keyboard.h"
#include "Mouse.h"
#include "SpielAtlas.h"
#include "Spieler/SpielerFarbe.h"
#include "Steuerung.h"
#include "Tastennamen.h"

namespace Spiel
{
namespace
{
constexpr float TotZone = 0.2f;
constexpr float StickRuhe = 0.1f;
constexpr float ZielLaenge = 30.0f;
constexpr float ZeigerTempo = 1000.0f; // pixels per second at full deflection
constexpr float MenuSchwelle = 0.5f;
constexpr uint32_t ZeigerGrafik = 1;

// Inside the dead zone nothing; beyond full deflection (two keys of one direction held) no more.
float Stick(float wert) { return std::abs(wert) < TotZone ? 0.0f : std::clamp(wert, -1.0f, 1.0f); }

void Klemme(TVektor& zeiger)
{
    zeiger.x = std::clamp(zeiger.x, 0.0f, float(std::max(gScreen.modus.breite, 0)));
    zeiger.y = std::clamp(zeiger.y, 0.0f, float(std::max(gScreen.modus.hoehe, 0)));
}

bool IstSpielerWort(int i) { return i <= Logik::SPIELER_WAFFE7 || i >= Logik::SPIELER_ABBRUCH; }
}

void Steuerung::Aktualisiere()
{
    zeichen.clear();
    for (Logik::SpielerEingabe& e : Logik::gSpielerEingabe)
        for (int i = 0; i < Logik::SPIELER_AKTIONEN; ++i)
            if (IstSpielerWort(i))
                Logik::LoescheFlanken(e.aktionen[i]);
    for (int32_t& w : menuAktionen)
        Logik::LoescheFlanken(w);
    std::fill(std::begin(menuDruecke), std::end(menuDruecke), 0);

    Orvix::InputSystem* system = Orvix::InputSystem::GetInstance();
    if (!system)
        return;
    // Dispatches this frame's events to the current handler: these controls, or the console.
    system->Update();

    for (size_t p = 0; p < konfigurationen.size() && p < size_t(Logik::SpielerAnzahlMax); ++p)
        AktualisiereSpieler(int(p));

    // While one system pointer drives player 1 (the only mouse player, or a pad player working the menus) his
    // cursor is where that pointer is: a cursor moved by changes alone would stay off by every clamp at the
    // screen's edge, and a pad player's cursor would follow the mouse wherever it had wandered off screen.
    const bool padSpieler = !konfigurationen.empty() && konfigurationen[0].art != ART_MAUS_TASTATUR;
    if (!konfigurationen.empty() && (padSpieler || !system->IsMultiDeviceMode()) && system->GetMouseCount() > 0)
        if (const Orvix::Mouse* maus = system->GetFirstMouse())
        {
            zeiger[0] = TVektor(maus->GetMouseX(), maus->GetMouseY(), 0.0f);
            Klemme(zeiger[0]);
            if (!padSpieler)
                Logik::gSpielerEingabe[0].ziel = zeiger[0];
        }

    AktualisiereMenuRichtungen();
}

void Steuerung::AktualisiereSpieler(int spieler)
{
    Orvix::InputSystem* system = Orvix::InputSystem::GetInstance();
    Logik::SpielerEingabe& e = Logik::gSpielerEingabe[spieler];
    const SpielerKonfig& k = konfigurationen[size_t(spieler)];
    const int32_t basis = KanalBasis(spieler);
    TVektor& z = zeiger[spieler];

    e.bewegung.x = Stick(system->GetAnalogChannel(basis + KANAL_BEWEGUNG_X).value);
    e.bewegung.y = Stick(system->GetAnalogChannel(basis + KANAL_BEWEGUNG_Y).value);

    if (k.art != ART_MAUS_TASTATUR)
    {
        const float u = system->GetAnalogChannel(basis + KANAL_ZIEL_X).value;
        const float v = system->GetAnalogChannel(basis + KANAL_ZIEL_Y).value;
        // A stick at rest keeps the last aim: the player goes on looking where it last pointed.
        if (std::sqrt(u * u + v * v) > StickRuhe)
        {
            const TVektor richtung(ZielLaenge * u, ZielLaenge * v, 0.0f);
            e.zielPerStick = true;
            e.ziel = richtung.Normiert() * std::max(std::abs(richtung.x), std::abs(richtung.y));
            const float schritt = ZeigerTempo * gGlobaleZeit.letzterSchritt.Sekunden();
            z.x += u * schritt;
            z.y += v * schritt;
            Klemme(z);
        }
    }
    else
    {
        // The channels follow the mouse's position; their change this frame is its movement.
        z.x += system->GetAnalogChannel(basis + KANAL_ZIEL_X).delta;
        z.y += system->GetAnalogChannel(basis + KANAL_ZIEL_Y).delta;
        Klemme(z);
        e.zielPerStick = false;
        e.ziel = z;
    }
    e.nachBlick = k.nachBlick;
}

void Steuerung::AktualisiereMenuRichtungen()
{
    Orvix::InputSystem* system = Orvix::InputSystem::GetInstance();
    const Logik::SpielerEingabe& e = Logik::gSpielerEingabe[0];
    const Orvix::Keyboard* tastatur = system->GetFirstKeyboard();
    auto gehalten = [tastatur](int taste) { return tastatur && tastatur->IsKeyDown(taste); };
    SetMenuAktion(MENU_LINKS, e.bewegung.x < -MenuSchwelle || gehalten(Orvix::Taste::Links));
    SetMenuAktion(MENU_RECHTS, e.bewegung.x > MenuSchwelle || gehalten(Orvix::Taste::Rechts));
    SetMenuAktion(MENU_HOCH, e.bewegung.y < -MenuSchwelle || gehalten(Orvix::Taste::Hoch));
    SetMenuAktion(MENU_RUNTER, e.bewegung.y > MenuSchwelle || gehalten(Orvix::Taste::Runter));
    const Orvix::Mouse* maus = system->GetFirstMouse();
    const float rad = maus ? maus->GetAxisAbsolute(2) : 0.0f;
    SetMenuAktion(MENU_RAD_ZURUECK, rad < 0.0f);
    SetMenuAktion(MENU_RAD_VOR, rad > 0.0f);
}

void Steuerung::SetMenuAktion(int index, bool gedrueckt)
{
    if (index < 0 || index >= MENU_AKTIONEN)
        return;
    if (gedrueckt && !(menuAktionen[index] & Logik::AKTION_GEHALTEN))
        ++menuDruecke[index];
    Logik::AktualisiereAktion(menuAktionen[index], gedrueckt);
}

int32_t Steuerung::GetMenuAktion(int index) const
{
    return index >= 0 && index < MENU_AKTIONEN ? menuAktionen[index] : 0;
}

int Steuerung::GetMenuDruecke(int index) const { return index >= 0 && index < MENU_AKTIONEN ? menuDruecke[index] : 0; }

TVektor Steuerung::GetZeiger(int spieler) const
{
    return spieler >= 0 && spieler < Logik::SpielerAnzahlMax ? zeiger[spieler] : TVektor();
}

void Steuerung::SetzeEingabenZurueck()
{
    for (size_t p = 0; p < konfigurationen.size() && p < size_t(Logik::SpielerAnzahlMax); ++p)
    {
        Logik::SpielerEingabe& e = Logik::gSpielerEingabe[p];
        e.bewegung = {};
        for (int i = 0; i <= Logik::SPIELER_WAFFE7; ++i)
            e.aktionen[i] = Logik::AKTION_HOCH;
        if (p == 0)
            for (int i = Logik::SPIELER_ABBRUCH; i <= Logik::SPIELER_SCREENSHOT; ++i)
                e.aktionen[i] = Logik::AKTION_HOCH;
    }
}

void Steuerung::ZeichneZeiger()
{
    if (!SpielAtlas)
        return;
    const Orvix::InputSystem* system = Orvix::InputSystem::GetInstance();
    // Player colours tell the cursors apart only when several mice steer several players.
    const bool bunt = system && system->IsMultiDeviceMode();
    for (int p = 0; p < Logik::SpielerAnzahlMax; ++p)
    {
        const bool mausSpieler = size_t(p) < konfigurationen.size() &&
                                 konfigurationen[size_t(p)].art == ART_MAUS_TASTATUR && p < spielerAnzahl;
        if (!(p == 0 && menuZeiger) && !mausSpieler)
            continue;
        SpielAtlas->ZeichneGrafik(ZeigerGrafik, TVektor(zeiger[p].x, zeiger[p].y, 0.5f),
                                  bunt ? Logik::SpielerFarbe(p) : TAlphaFarbe(1.0f, 1.0f, 1.0f, 1.0f), 0.0f, 0.0f,
                                  0.0f);
    }
    SpielAtlas->Zeichne();
}
}
