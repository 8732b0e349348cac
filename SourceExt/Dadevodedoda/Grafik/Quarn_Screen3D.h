// Quarn_Screen3D.h -- the game's window and display mode, and the owner of the draw context.
#pragma once

#include <boost/signals2/signal.hpp>
#include <functional>
#include <vector>

#include "Grafik/Quarn_Darstellungsmodus.h"
#include "Grafik/Quarn_FensterSystem.h"

class Quarn_ZeichenKontext;

class Quarn_Screen3D : public Quarn_FensterEreignisse
{
public:
    // Flag bits; other bits are ignored.
    static constexpr int FLAG_VOLLBILD = 1;
    static constexpr int FLAG_REFERENZ = 4;
    static constexpr int FLAG_VSYNC = 8;
    static constexpr int FLAG_RAHMENLOS = 16;

    Quarn_Screen3D() = default;
    ~Quarn_Screen3D() override;
    Quarn_Screen3D(const Quarn_Screen3D&) = delete;
    Quarn_Screen3D& operator=(const Quarn_Screen3D&) = delete;

    // The window library the screen works with; set once before Init (the platform layer provides it).
    void SetFensterSystem(Quarn_FensterSystem* system) { fensterSystem = system; }

    bool Init(const char* titel, Quarn_Darstellungsmodus modus, int flags);
    void Schliessen();
    // Applies a display change and resets the device, then emits the signal.
    void AendereDarstellung(Quarn_Darstellungsmodus modus, bool vollbild, bool vsync);
    std::vector<Quarn_Darstellungsmodus> GetBildschirmModi(int farbtiefe, unsigned minBreite);
    Quarn_Darstellungsmodus FindeNaechstenModus(const Quarn_Darstellungsmodus& gewuenscht);
    // The primary monitor's current mode (the desktop's size while windowed); empty without a monitor.
    Quarn_Darstellungsmodus GetDesktopModus();
    // 0 hidden, 1 normal, 3 captured.
    void SetMauszeigerModus(unsigned char modus);

    // Window events.
    void FensterGroesse(int breite, int hoehe) override;
    void FensterFokus(bool fokus) override;
    void FensterMinimiert(bool minimiert) override;
    void FensterSchliessen() override;

    // Read by callers.
    bool fensterbibliothekGestartet = false;
    Quarn_Darstellungsmodus modus;
    bool initialisiert = false;
    bool vollbildAktiv = false;
    bool modusWechsel = false;
    int flags = 0;
    bool eigenesFenster = true;
    Quarn_ZeichenKontext* kontext = nullptr;
    void* nativesFenster = nullptr;
    boost::signals2::signal<void()> darstellungGeaendert;
    // The input system's focus, set while an input system exists.
    std::function<void(bool)> eingabeFokus;

private:
    Quarn_FensterSystem* fensterSystem = nullptr;
    bool selbstGestartet = false;

    bool StarteFensterbibliothek();
    // Whether a window of that size can be asked for: no negative side, none beyond the monitor's largest mode.
    bool PasstZumMonitor(const Quarn_Darstellungsmodus& m, bool gestartet);
};

extern Quarn_Screen3D gScreen;
