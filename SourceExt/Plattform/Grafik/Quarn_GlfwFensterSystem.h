// Quarn_GlfwFensterSystem.h -- the window library over GLFW 3 with an OpenGL context in the window.
#pragma once

#include "Grafik/Quarn_FensterSystem.h"

struct GLFWwindow;

class Quarn_GlfwFensterSystem : public Quarn_FensterSystem
{
public:
    ~Quarn_GlfwFensterSystem() override;

    bool Starte() override;
    void Beende() override;
    void PumpeEreignisse() override;
    bool HatMonitor() override;
    bool AktuellerModus(Quarn_MonitorModus& modus) override;
    std::vector<Quarn_MonitorModus> Modi() override;
    bool ErzeugeFenster(const Quarn_FensterWunsch& wunsch, Quarn_FensterEreignisse* ereignisse) override;
    void ZerstoereFenster() override;
    bool AufMonitor() override;
    void SetPosition(int x, int y) override;
    void SetMonitor(bool vollbild, int breite, int hoehe, int bildfrequenz) override;
    void GetGroesse(int& breite, int& hoehe) override;
    void SetGroesse(int breite, int hoehe) override;
    void SetMauszeiger(unsigned char modus) override;
    void GibMauszeigerFrei() override;
    void* NativesFenster() override;
    std::unique_ptr<Quarn_GrafikGeraet> ErzeugeGeraet(const GeraetModus& modus) override;

    GLFWwindow* Fenster() const { return fenster; }

private:
    // Centres a window of that size on the primary monitor's work area.
    void Zentriere(int breite, int hoehe);
    // Asks for the input focus of the full-screen window.
    void NimmFokus();
    // A window manager that came or went while the window was on the monitor: the window covers it again, as the
    // game has it, and a later Alt+Enter is seen to switch.
    void FolgeFensterverwaltung();

    bool laeuft = false;
    // Whether a window manager that takes full-screen requests ran when GLFW started.
    bool fensterverwaltungBeimStart = false;
    // The window manager the full-screen window was last put right for (X11Fensterverwaltung::Verwalter).
    unsigned long verwalter = 0;
    GLFWwindow* fenster = nullptr;
    Quarn_FensterEreignisse* ereignisse = nullptr;
};

// The one window system of the process.
extern Quarn_GlfwFensterSystem gGlfwFensterSystem;
