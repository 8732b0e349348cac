// SteuerungTestHilfe.h -- the controls over the test input back end: devices made by the test, frames
// with injected reports, and the screen and clocks reset around each test.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "Grafik/Quarn_Screen3D.h"
#include "InputSystem.h"
#include "Kern/Quarn_Zeit.h"
#include "OrvixProtokoll.h"
#include "Spieler/SpielerEingabe.h"
#include "Steuerung.h"
#include "TestInput.h"

class SteuerungTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (Logik::SpielerEingabe& e : Logik::gSpielerEingabe)
            e = Logik::SpielerEingabe{};
        vorherModus = gScreen.modus;
        vorherFlags = gScreen.flags;
        vorherSchritt = gGlobaleZeit.letzterSchritt;
        gScreen.modus.breite = 800;
        gScreen.modus.hoehe = 600;
        gScreen.flags = 0;
        gGlobaleZeit.letzterSchritt = TZeit::AusSekunden(0.02f);
        // A clock that stands still: no key repeats.
        gTestUhr = 1000;
        gOrvixLog.clear();
        Orvix::InputSystem::SetUhr(TestUhr);
        sys = new Orvix::TestInput();
    }
    void TearDown() override
    {
        steuerung.reset();
        delete sys;
        Orvix::InputSystem::SetUhr(nullptr);
        Orvix::InputSystem::SetLogCallback(nullptr);
        gScreen.eingabeFokus = nullptr;
        gScreen.modus = vorherModus;
        gScreen.flags = vorherFlags;
        gGlobaleZeit.letzterSchritt = vorherSchritt;
    }

    // Starts the controls on the devices made so far and lets one frame pass, after which the devices
    // are no longer new and take reports.
    void Starte()
    {
        steuerung = std::make_unique<Spiel::Steuerung>();
        steuerung->Init();
        // The log goes to the recorder, so the input library's own lines can be checked.
        Orvix::InputSystem::SetLogCallback(OrvixLogMerken);
        Frame();
    }
    // One frame; the reports are handed over where a platform back end reads its queue.
    void Frame(std::function<void()> ereignisse = {})
    {
        sys->ereignisse = std::move(ereignisse);
        steuerung->Aktualisiere();
        sys->ereignisse = nullptr;
    }

    static void Taste(Orvix::StandardKeyboard* k, int code, bool runter, char16_t einheit = 0)
    {
        Orvix::TastenBericht b;
        b.code = code;
        b.down = runter;
        b.einheit = einheit;
        k->VerarbeiteBericht(b);
    }
    static void Knopf(Orvix::StandardMouse* m, int knopf, bool runter)
    {
        Orvix::MausBericht b;
        (runter ? b.runter : b.hoch) = 1u << knopf;
        m->VerarbeiteBericht(b);
    }
    static void Rad(Orvix::StandardMouse* m, float delta)
    {
        Orvix::MausBericht b;
        b.rad = delta;
        m->VerarbeiteBericht(b);
    }
    // Pad states are read at every frame's start; the pad's platform id is its creation order.
    void Pad(int pad, std::initializer_list<std::pair<int, float>> achsen, uint64_t tasten = 0)
    {
        Orvix::PadZustand z;
        for (auto [a, w] : achsen)
            z.achsen[a] = w;
        z.tasten = tasten;
        sys->pads[pad] = z;
    }

    static const Logik::SpielerEingabe& E(int spieler) { return Logik::gSpielerEingabe[spieler]; }

    Orvix::TestInput* sys = nullptr;
    std::unique_ptr<Spiel::Steuerung> steuerung;

private:
    Quarn_Darstellungsmodus vorherModus;
    int vorherFlags = 0;
    TZeit vorherSchritt;
};
