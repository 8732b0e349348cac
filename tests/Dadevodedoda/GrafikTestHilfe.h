// GrafikTestHilfe.h -- a draw context over the recording null device, with the log captured.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Quarn_Konsole.h"
#include "Quarn_KonsolenVariable.h"
#include "Quarn_NullGeraet.h"
#include "Quarn_ZeichenKontext.h"
#include "Quarn_Zeit.h"
#include "TestOrdner.h"

struct GrafikLogMitschnitt : Quarn_KonsoleBasisAnzeige
{
    std::vector<std::string> zeilen;
    void NeueZeile(const char* text, unsigned laenge) override { zeilen.emplace_back(text, laenge); }
    bool IstAktiv() override { return true; }
    // How many lines contain the text.
    size_t Zaehle(const std::string& text) const
    {
        size_t n = 0;
        for (const auto& z : zeilen)
            n += z.find(text) != std::string::npos;
        return n;
    }
};

class NullKontextTest : public ::testing::Test
{
protected:
    TestOrdner ordner;
    std::unique_ptr<GrafikLogMitschnitt> log;
    Quarn_NullGeraet* geraet = nullptr;
    std::unique_ptr<Quarn_ZeichenKontext> kontext;
    using Op = Quarn_NullGeraet::Op;

    void SetUp() override
    {
        t_logfile.SetBool(false);
        gKonsole.StarteLog(ordner.pfad, "grafik.log");
        log = std::make_unique<GrafikLogMitschnitt>();
        t_debug.SetBool(true);
        gGlobaleZeit.jetzt = TZeit(0);
        auto g = std::make_unique<Quarn_NullGeraet>();
        geraet = g.get();
        kontext = std::make_unique<Quarn_ZeichenKontext>(std::move(g), Quarn_Darstellungsmodus{800, 600, 0, 0}, 8);
        geraet->Vergiss();
    }
    void TearDown() override
    {
        kontext.reset();
        log.reset();
        gKonsole.BeendeLog();
        t_debug.SetBool(false);
        t_logfile.SetBool(true);
    }
    void Sekunden(double s) { gGlobaleZeit.jetzt = TZeit(int64_t(s * double(gZeitFrequenz))); }
    size_t Fehler(const std::string& text) const { return log->Zaehle("!Ausnahme \"" + text + "\""); }
};
