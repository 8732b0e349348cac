// Quarn_FensterSystem.h -- the window library as the screen uses it: monitors, one window, its events and device.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Grafik/Quarn_GrafikGeraet.h"

struct Quarn_MonitorModus
{
    int breite = 0, hoehe = 0;
    int rotBits = 8, gruenBits = 8, blauBits = 8;
    int bildfrequenz = 0;
};

struct Quarn_FensterWunsch
{
    int breite = 0, hoehe = 0;
    std::string titel;
    bool vollbild = false; // on the primary monitor
    int bildfrequenz = 0;  // wanted in full screen
    bool rahmen = true;    // decorated
    bool bit16 = false;    // 5, 6, 5 colour bits
};

// What the window reports; called from inside PumpeEreignisse (or directly by tests).
class Quarn_FensterEreignisse
{
public:
    virtual ~Quarn_FensterEreignisse() = default;
    virtual void FensterGroesse(int breite, int hoehe) = 0;
    virtual void FensterFokus(bool fokus) = 0;
    virtual void FensterMinimiert(bool minimiert) = 0;
    virtual void FensterSchliessen() = 0;
};

class Quarn_FensterSystem
{
public:
    virtual ~Quarn_FensterSystem() = default;

    // Starting and ending the library; PumpeEreignisse does nothing while it is not running.
    virtual bool Starte() = 0;
    virtual void Beende() = 0;
    virtual void PumpeEreignisse() = 0;

    // The primary monitor.
    virtual bool HatMonitor() = 0;
    virtual bool AktuellerModus(Quarn_MonitorModus& modus) = 0;
    virtual std::vector<Quarn_MonitorModus> Modi() = 0;

    // The one window.
    virtual bool ErzeugeFenster(const Quarn_FensterWunsch& wunsch, Quarn_FensterEreignisse* ereignisse) = 0;
    virtual void ZerstoereFenster() = 0;
    virtual bool AufMonitor() = 0;
    virtual void SetPosition(int x, int y) = 0;
    // Onto the primary monitor (vollbild) or back into a window, centred on that monitor as a new window is.
    virtual void SetMonitor(bool vollbild, int breite, int hoehe, int bildfrequenz) = 0;
    virtual void GetGroesse(int& breite, int& hoehe) = 0;
    virtual void SetGroesse(int breite, int hoehe) = 0;
    // 0 hidden, 1 normal, 3 captured; others are refused by the library and change nothing.
    virtual void SetMauszeiger(unsigned char modus) = 0;
    virtual void GibMauszeigerFrei() = 0;
    virtual void* NativesFenster() = 0;

    // The graphics device that draws into the window.
    virtual std::unique_ptr<Quarn_GrafikGeraet> ErzeugeGeraet(const GeraetModus& modus) = 0;
};
