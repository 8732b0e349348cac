// SteuerungKanaele.cpp -- binding the input library's channels from the players' configurations.
#include <algorithm>

#include "Device.h"
#include "InputSystem.h"
#include "Steuerung.h"

namespace Spiel
{
namespace
{
// Move pairs count an axis from this far out; digital channels switch at half deflection.
constexpr float AchsenSchwelle = 0.2f;
constexpr float DigitalSchwelle = 0.5f;
}

const BindungsPaar* Steuerung::Zeile(const SpielerKonfig& konfig, int aktion) const
{
    const bool pad = konfig.art != ART_MAUS_TASTATUR;
    const std::vector<int>& zeilen = pad ? padZeilen : mausZeilen;
    const std::vector<BindungsPaar>& belegung = konfig.AktiveBelegung();
    auto it = std::find(zeilen.begin(), zeilen.end(), aktion);
    const size_t n = size_t(it - zeilen.begin());
    return it != zeilen.end() && n < belegung.size() ? &belegung[n] : nullptr;
}

void Steuerung::BindeKanaele()
{
    Orvix::InputSystem* system = Orvix::InputSystem::GetInstance();
    if (!system)
        return;
    system->ResetChannels();
    system->RemoveAllBindings();
    for (size_t p = 0; p < konfigurationen.size() && p < size_t(Logik::SpielerAnzahlMax); ++p)
        BindeSpieler(int(p));
    for (size_t r = 0; r < allgemeineZeilen.size() && r < allgemeineBelegung.size(); ++r)
        BindeDigital(KANAL_ABBRUCH + (allgemeineZeilen[r] - STEUER_ABBRUCH), allgemeineBelegung[r]);

    // A mouse player's cursor moves by the change of its aim channels. Left at 0 by the reset, they
    // would jump to the mouse's position at its next movement and throw the cursor across the screen;
    // they start from where their axes are instead. The reset counted its drop to 0 as this frame's change;
    // a rebinding inside the frame's events (a capture) would hand that on as a jump to the corner, so the
    // change is only what the axes really moved. Aim channels hold raw axes only.
    for (size_t p = 0; p < konfigurationen.size() && p < size_t(Logik::SpielerAnzahlMax); ++p)
        for (int32_t k : {KANAL_ZIEL_X, KANAL_ZIEL_Y})
        {
            Orvix::AnalogChannel& c = system->GetAnalogChannel(KanalBasis(int(p)) + k);
            float wert = 0.0f;
            for (const auto& b : c.bindings)
                if (const Orvix::Device* d = system->GetDevice(b.deviceId))
                    wert += d->GetAxisAbsolute(b.control);
            c.delta += wert;
            c.value = wert;
        }
}

void Steuerung::BindeSpieler(int spieler)
{
    const SpielerKonfig& k = konfigurationen[size_t(spieler)];
    const int32_t basis = KanalBasis(spieler);
    const BindungsPaar* links = Zeile(k, STEUER_LAUFLINKS);
    const BindungsPaar* rechts = Zeile(k, STEUER_LAUFRECHTS);
    const BindungsPaar* hoch = Zeile(k, STEUER_LAUFHOCH);
    const BindungsPaar* runter = Zeile(k, STEUER_LAUFRUNTER);
    if (links && rechts)
        BindeAchsenPaar(basis + KANAL_BEWEGUNG_X, *links, *rechts);
    if (hoch && runter)
        BindeAchsenPaar(basis + KANAL_BEWEGUNG_Y, *hoch, *runter);

    if (k.art != ART_MAUS_TASTATUR)
    {
        if (const BindungsPaar* z = Zeile(k, STEUER_ZIELEN_HORIZ))
            BindeAchse(basis + KANAL_ZIEL_X, *z, 0);
        if (const BindungsPaar* z = Zeile(k, STEUER_ZIELEN_VERT))
            BindeAchse(basis + KANAL_ZIEL_Y, *z, 0);
    }
    else if (const BindungsPaar* z = Zeile(k, STEUER_ZIELEN))
    {
        // The aim row names the x axis; y is the next one.
        BindeAchse(basis + KANAL_ZIEL_X, *z, 0);
        BindeAchse(basis + KANAL_ZIEL_Y, *z, 1);
    }

    struct
    {
        int aktion;
        int32_t kanal;
    } const digital[] = {{STEUER_SCHUSS, KANAL_SCHUSS},
                         {STEUER_WURF, KANAL_WURF},
                         {STEUER_WAFFEWEITER, KANAL_WAFFEWEITER},
                         {STEUER_WAFFEZURUECK, KANAL_WAFFEZURUECK}};
    for (const auto& d : digital)
        if (const BindungsPaar* z = Zeile(k, d.aktion))
            BindeDigital(basis + d.kanal, *z);
    for (int n = 0; n < 7; ++n)
        if (const BindungsPaar* z = Zeile(k, STEUER_WAFFE1 + n))
            BindeDigital(basis + KANAL_WAFFE1 + n, *z);
}

void Steuerung::BindeDigital(int32_t kanal, const BindungsPaar& zeile)
{
    Orvix::DigitalChannel& c = Orvix::InputSystem::GetInstance()->GetDigitalChannel(kanal);
    for (const Bindung& b : zeile)
    {
        const int32_t id = b.IstLeer() ? -1 : GeraeteId(b.geraet, b.geraetindex);
        if (id < 0)
            continue;
        if (!b.IstAchse())
            c.AddButton(id, b.taste);
        else
            c.AddAxis(id, b.taste, b.sorte == SORTE_ACHSE_NEGATIV ? -DigitalSchwelle : DigitalSchwelle);
    }
}

void Steuerung::BindeAchse(int32_t kanal, const BindungsPaar& zeile, int versatz)
{
    Orvix::AnalogChannel& c = Orvix::InputSystem::GetInstance()->GetAnalogChannel(kanal);
    for (const Bindung& b : zeile)
    {
        const int32_t id = b.IstLeer() || !b.IstAchse() ? -1 : GeraeteId(b.geraet, b.geraetindex);
        if (id >= 0)
            c.AddAxis(id, b.taste + versatz);
    }
}

void Steuerung::BindeAchsenPaar(int32_t kanal, const BindungsPaar& negativ, const BindungsPaar& positiv)
{
    Orvix::AnalogChannel& c = Orvix::InputSystem::GetInstance()->GetAnalogChannel(kanal);
    for (size_t s = 0; s < 2; ++s)
    {
        const Bindung& n = negativ[s];
        const Bindung& p = positiv[s];
        // Both directions on one axis of one device: its full range is the pair.
        if (!n.IstLeer() && !p.IstLeer() && n.IstAchse() && p.IstAchse() && n.geraet == p.geraet &&
            n.geraetindex == p.geraetindex)
        {
            const int32_t id = GeraeteId(n.geraet, n.geraetindex);
            if (id >= 0)
                c.AddAxis(id, n.taste);
            continue;
        }
        // Otherwise each slot pushes towards its own side, whatever direction its axis is bound in.
        for (const auto& [b, richtung] : {std::pair<const Bindung&, float>{n, -1.0f}, {p, 1.0f}})
        {
            const int32_t id = b.IstLeer() ? -1 : GeraeteId(b.geraet, b.geraetindex);
            if (id < 0)
                continue;
            if (!b.IstAchse())
                c.AddButton(id, b.taste, richtung);
            else if (b.sorte == SORTE_ACHSE_NEGATIV)
                c.AddAxisWithThreshold(id, b.taste, -AchsenSchwelle, -richtung);
            else
                c.AddAxisWithThreshold(id, b.taste, AchsenSchwelle, richtung);
        }
    }
}
}
