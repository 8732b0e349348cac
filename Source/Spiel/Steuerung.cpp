// Steuerung.cpp -- start and end of the controls, device kinds, mouse mode and grab.
#include "Steuerung.h"

#include <algorithm>

#include "Grafik/Quarn_Screen3D.h"
#include "InputSystem.h"
#include "Joystick.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Keyboard.h"
#include "Konsole/Quarn_Konsole.h"
#include "Mouse.h"
#include "Profil/ProfilVerwaltung.h"

namespace Spiel
{
Steuerung gSteuerung;

Steuerung::~Steuerung()
{
    if (Orvix::InputSystem* system = Orvix::InputSystem::GetInstance(); system && system->handler == this)
        system->handler = nullptr;
}

void Steuerung::Init()
{
    Orvix::InputSystem::SetLogCallback(&Steuerung::EingabeLog);
    // The screen's own window, or the foreign one it was given: either way the handle it keeps.
    void* fenster = gScreen.nativesFenster;
    // An input system started before (a host that installed its own) is taken as it is.
    if (!Orvix::InputSystem::GetInstance())
        Orvix::InputSystem::Initialize(fenster);
    Orvix::InputSystem* system = Orvix::InputSystem::GetInstance();
    if (!system)
    {
        gKonsole.Print("!Eingabe-Initialisierung gescheitert.");
        QUARN_WIRF("Eingabe gescheitert", "Spiel::Steuerung::Init");
    }
    system->handler = this;
    // A new input system holds no key or button yet: nothing held before it may count as held now.
    std::fill(std::begin(menuAktionen), std::end(menuAktionen), 0);
    std::fill(std::begin(menuDruecke), std::end(menuDruecke), 0);
    zeigerKlick = false;
    gScreen.eingabeFokus = [](bool fokus) {
        if (Orvix::InputSystem* s = Orvix::InputSystem::GetInstance())
            s->SetFocus(fokus);
    };

    // In full screen the pointer is hidden and grabbed; the grab keeps it inside the window, which is
    // all the confinement a full-screen window needs.
    if (gScreen.flags & Quarn_Screen3D::FLAG_VOLLBILD)
    {
        gScreen.SetMauszeigerModus(0);
        system->SetMouseGrab(true);
    }
    anzeigeVerbindung = gScreen.darstellungGeaendert.connect([this] { AnzeigeGeaendert(); });
    gKonsole.Print("Eingabe steht, %d Mäuse, %d Tastaturen, %d GamePads.", int(system->GetMouseCount()),
                   int(system->GetKeyboardCount()), int(system->GetJoystickCount()));

    FuelleZeilen();
    FuelleVorgaben();
    ErzeugeKanaele();
    LiesBelegung();
    if (Logik::gProfilVerwaltung)
        VerbindeProfilWechsel(Logik::gProfilVerwaltung->geaendert);
    // Mouse players' cursors start where their mice are, as the system pointer of a window shows.
    for (size_t p = 0; p < konfigurationen.size() && p < size_t(Logik::SpielerAnzahlMax); ++p)
        if (konfigurationen[p].art == ART_MAUS_TASTATUR)
        {
            const int32_t basis = KanalBasis(int(p));
            zeiger[p] = TVektor(system->GetAnalogChannel(basis + KANAL_ZIEL_X).value,
                                system->GetAnalogChannel(basis + KANAL_ZIEL_Y).value, 0.0f);
            zeiger[p].x = std::clamp(zeiger[p].x, 0.0f, float(std::max(gScreen.modus.breite, 0)));
            zeiger[p].y = std::clamp(zeiger[p].y, 0.0f, float(std::max(gScreen.modus.hoehe, 0)));
        }
}

void Steuerung::Schluss()
{
    profilVerbindung.disconnect();
    Orvix::InputSystem::SetLogCallback(nullptr);
}

void Steuerung::EingabeLog(const char* zeile) { gKonsole.Print("%s", zeile); }

bool Steuerung::IstAchsenAktion(int aktion)
{
    return aktion == STEUER_ZIELEN || aktion == STEUER_ZIELEN_HORIZ || aktion == STEUER_ZIELEN_VERT;
}

int32_t Steuerung::GeraeteId(int geraet, int geraetindex)
{
    const Orvix::InputSystem* system = Orvix::InputSystem::GetInstance();
    if (!system)
        return -1;
    uint32_t anzahl = 0;
    switch (geraet)
    {
    case GERAET_TASTATUR: anzahl = system->GetKeyboardCount(); break;
    case GERAET_MAUS: anzahl = system->GetMouseCount(); break;
    case GERAET_PAD: anzahl = system->GetJoystickCount(); break;
    default: return -1;
    }
    if (anzahl == 0)
        return -1;
    // A number from a stored profile may name a device that is not attached now: the last one stands in.
    const uint32_t n = uint32_t(std::clamp<int64_t>(geraetindex, 0, int64_t(anzahl) - 1));
    const Orvix::Device* d = nullptr;
    switch (geraet)
    {
    case GERAET_TASTATUR: d = system->GetKeyboard(n); break;
    case GERAET_MAUS: d = system->GetMouse(n); break;
    default: d = system->GetJoystick(n); break;
    }
    return d ? d->id : -1;
}

void Steuerung::SetGeraeteArt(int spieler, int art)
{
    if (spieler < 0 || size_t(spieler) >= konfigurationen.size() || konfigurationen[size_t(spieler)].art == art)
        return;
    SetzeEingabenZurueck();
    konfigurationen[size_t(spieler)].art = art;
    BindeKanaele();
    SpeichereBelegung();
}

int Steuerung::GetGeraeteArt(int spieler) const
{
    if (spieler < 0 || size_t(spieler) >= konfigurationen.size())
        return ART_MAUS_TASTATUR;
    return konfigurationen[size_t(spieler)].art;
}

void Steuerung::SetMausModus(bool zeigerImMenu, int anzahl)
{
    menuZeiger = zeigerImMenu;
    if (anzahl != -1)
        spielerAnzahl = std::clamp(anzahl, 0, Logik::SpielerAnzahlMax);
    int mausSpieler = 0;
    for (size_t i = 0; i < konfigurationen.size() && i < size_t(spielerAnzahl); ++i)
        if (konfigurationen[i].art == ART_MAUS_TASTATUR)
            ++mausSpieler;
    // The input library logs the change and recomputes the grab itself.
    if (Orvix::InputSystem* system = Orvix::InputSystem::GetInstance())
        system->SetMultiDeviceMode(mausSpieler >= 2);
}

void Steuerung::AnzeigeGeaendert()
{
    Orvix::InputSystem* system = Orvix::InputSystem::GetInstance();
    if (!system)
        return;
    const bool vollbild = (gScreen.flags & Quarn_Screen3D::FLAG_VOLLBILD) != 0;
    if (vollbild == system->IsGrabWanted())
        return;
    gScreen.SetMauszeigerModus(vollbild ? 0 : 1);
    system->SetMouseGrab(vollbild);
}

void Steuerung::UebernimmSpielerOptionen(int spieler, int art, bool nachBlick)
{
    if (spieler < 0 || size_t(spieler) >= konfigurationen.size())
        return;
    konfigurationen[size_t(spieler)].art = art;
    konfigurationen[size_t(spieler)].nachBlick = nachBlick;
}

void Steuerung::VerbindeProfilWechsel(boost::signals2::signal<void()>& profilGewechselt)
{
    profilVerbindung = profilGewechselt.connect([this] { LiesBelegung(); });
}
}
