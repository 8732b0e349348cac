// GrafikTestHilfe.h -- a draw context over the recording null device, with the log captured.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Grafik/Quarn_NullGeraet.h"
#include "Grafik/Quarn_ZeichenKontext.h"
#include "Grafik/ZeichenKontextZugang.h"
#include "Kern/Quarn_Zeit.h"
#include "Konsole/Quarn_Konsole.h"
#include "Konsole/Quarn_KonsolenVariable.h"
#include "LogMitschnitt.h"

// How many captured lines contain the text.
inline size_t Zaehle(const LogMitschnitt& log, const std::string& text)
{
    size_t n = 0;
    for (const auto& z : log.zeilen)
        n += z.find(text) != std::string::npos;
    return n;
}

class NullKontextTest : public ::testing::Test
{
protected:
    std::unique_ptr<LogMitschnitt> log;
    Quarn_NullGeraet* geraet = nullptr;
    std::unique_ptr<Quarn_ZeichenKontext> kontext;
    using Op = Quarn_NullGeraet::Op;

    void SetUp() override
    {
        log = std::make_unique<LogMitschnitt>();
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
    }
    void Sekunden(double s) { gGlobaleZeit.jetzt = TZeit(int64_t(s * double(gZeitFrequenz))); }
    size_t Fehler(const std::string& text) const { return Zaehle(*log, "!Ausnahme \"" + text + "\""); }
    size_t Zeilen(const std::string& text) const { return Zaehle(*log, text); }
};

// The same context, also installed as the global one that drawers and the console reach it through.
class GlobalerNullKontextTest : public NullKontextTest
{
protected:
    void SetUp() override
    {
        NullKontextTest::SetUp();
        SetZeichenKontext(kontext.get());
    }
    void TearDown() override
    {
        SetZeichenKontext(nullptr);
        NullKontextTest::TearDown();
    }
};
