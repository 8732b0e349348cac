// OrvixFixture.h -- a test back end with a receiver, a hand-moved clock and recorded log lines.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "OrvixProtokoll.h"
#include "TestInput.h"

class OrvixTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gOrvixLog.clear();
        gTestUhr = 1000;
        Orvix::InputSystem::SetLogCallback(OrvixLogMerken);
        Orvix::InputSystem::SetUhr(TestUhr);
        sys = std::make_unique<Orvix::TestInput>();
    }
    void TearDown() override
    {
        sys.reset();
        Orvix::InputSystem::SetUhr(nullptr);
        Orvix::InputSystem::SetLogCallback(nullptr);
    }

    // Ends the devices' first frame, in which they are new, and starts recording.
    void Bereit()
    {
        sys->Update();
        sys->handler = &h;
        h.aufrufe.clear();
        gOrvixLog.clear();
    }
    void Taste(Orvix::StandardKeyboard* k, int code, bool down, char16_t einheit = 0, bool tot = false)
    {
        Orvix::TastenBericht b;
        b.code = code;
        b.down = down;
        b.einheit = einheit;
        b.tot = tot;
        k->VerarbeiteBericht(b);
    }
    void Knopf(Orvix::StandardMouse* m, int knopf, bool down)
    {
        Orvix::MausBericht b;
        (down ? b.runter : b.hoch) = 1u << knopf;
        m->VerarbeiteBericht(b);
    }
    void Frame(uint64_t ms)
    {
        gTestUhr += ms;
        sys->Update();
    }

    std::unique_ptr<Orvix::TestInput> sys;
    Protokoll h;
};

using Aufrufe = std::vector<std::string>;
