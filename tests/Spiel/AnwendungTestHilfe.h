// AnwendungTestHilfe.h -- the application in a real window for tests: its data and user folders of its own, a
// small window, a test counter as the clock that each turn advances by one frame, and the test input back end.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Anwendung.h"
#include "Grafik/Quarn_Screen3D.h"
#include "HandUhr.h"
#include "InputSystem.h"
#include "Kern/Quarn_System.h"
#include "Kern/Quarn_Zeit.h"
#include "Konsole/Quarn_Konsole.h"
#include "Konsole/Quarn_KonsolenVariable.h"
#include "Logik.h"
#include "Quarn_GlfwFensterSystem.h"
#include "TestDatei.h"
#include "TestInput.h"
#include "TestOrdner.h"

inline constexpr int64_t Bild = 166'666; // one frame at 60 Hz in counter ticks
inline int64_t gTestZaehler = 0;
inline int64_t TestZaehler() { return gTestZaehler; }
inline uint64_t StehendeUhr() { return 1000; }

class AnwendungFensterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gKonsole.StarteLog(ordner.pfad, "spiel.log");
        vorherBenutzer = gSystem.benutzerOrdner;
        gSystem.benutzerOrdner = ordner.pfad;
        gScreen.SetFensterSystem(&gGlfwFensterSystem);
        displaywidth.SetInt(320);
        displayheight.SetInt(240);
        fullscreen.SetBool(false);
        vsync.SetBool(false);
        heldVorlanModus.SetBool(false);
        vorherDaten = Logik::gDatenVerzeichnis;
        // The logic layer finds its data beside the application and writes its caches there: a copy.
        for (const char* daten : {"Daten", "Sprachen"})
            std::filesystem::copy(std::filesystem::path(TELLWICK_QUELLE) / daten, ordner.pfad / daten,
                                  std::filesystem::copy_options::recursive);
        vorherAnwendung = gSystem.anwendungsOrdner;
        gSystem.anwendungsOrdner = ordner.pfad;
        vorherQuelle = gZaehlerQuelle;
        gTestZaehler = LiesZaehler();
        gZaehlerQuelle = TestZaehler;
        system.emplace(TestZaehler);
        Orvix::InputSystem::SetUhr(StehendeUhr);
        sys = new Orvix::TestInput();
        tastatur = sys->NeueTastatur();
        sys->NeueMaus();
        gSystem.beenden = false;
        gSystem.SetFokus(true);
    }
    void TearDown() override
    {
        anwendung.reset();
        delete sys;
        Orvix::InputSystem::SetUhr(nullptr);
        system.reset();
        gZaehlerQuelle = vorherQuelle;
        Logik::gDatenVerzeichnis = vorherDaten;
        gSystem.anwendungsOrdner = vorherAnwendung;
        gSystem.benutzerOrdner = vorherBenutzer;
        gSystem.beenden = false;
        gSystem.SetFokus(true);
        heldVorlanModus.SetBool(false);
        gKonsole.BeendeLog();
    }

    void Starte()
    {
        anwendung = std::make_unique<Spiel::Anwendung>();
        ASSERT_TRUE(gScreen.initialisiert);
    }
    // One turn, a frame's time after the last one; the reports reach the input library inside the pump.
    void Runde(std::function<void()> ereignisse = {})
    {
        gTestZaehler += Bild;
        sys->ereignisse = std::move(ereignisse);
        anwendung->LaufeRunde();
        sys->ereignisse = nullptr;
    }
    void Taste(int code, bool runter, char16_t einheit = 0)
    {
        Orvix::TastenBericht b;
        b.code = code;
        b.down = runter;
        b.einheit = einheit;
        tastatur->VerarbeiteBericht(b);
    }
    std::string Log() const { return LiesTestDatei(ordner.pfad / "spiel.log"); }
    // Position of the first line holding the text, npos when none.
    size_t Zeile(const std::string& text) const { return Log().find("): " + text); }

    TestOrdner ordner;
    Orvix::TestInput* sys = nullptr;
    Orvix::StandardKeyboard* tastatur = nullptr;
    std::unique_ptr<Spiel::Anwendung> anwendung;

private:
    std::filesystem::path vorherBenutzer;
    std::filesystem::path vorherAnwendung;
    std::string vorherDaten;
    ZaehlerQuelle vorherQuelle = nullptr;
    std::optional<HandUhr> system;
};
