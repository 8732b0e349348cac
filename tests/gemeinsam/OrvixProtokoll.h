// OrvixProtokoll.h -- a receiver that records every call as text and handles what a test tells it
// to, the log lines of the input library, and a clock the test moves by hand.
#pragma once

#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "AnalogChannel.h"
#include "DigitalChannel.h"
#include "InputHandler.h"
#include "InputSystem.h"
#include "Joystick.h"
#include "Keyboard.h"
#include "Mouse.h"

// Each callback turns its arguments into one line of text, which Merke appends to aufrufe. Where
// the callback returns bool, the answer is whether the operation's name stands in nimmt. A test
// puts names such as "Key" or "Digital" into nimmt beforehand and takes the recorded lines out
// with Hole. With nimmt empty, every event is still recorded but reported as not handled.
class Protokoll : public Orvix::InputHandler
{
public:
    // Names of the operations that report the event as handled.
    std::set<std::string> nimmt;
    std::vector<std::string> aufrufe;

    static std::string G(const Orvix::Device* d) { return std::to_string(d->id); }
    // %g keeps six significant digits: 1.0f gives "1", a third gives "0.333333", and values that
    // differ only further down read the same.
    static std::string F(float v)
    {
        char text[32];
        std::snprintf(text, sizeof text, "%g", v);
        return text;
    }

    // The line is recorded whether or not the event is taken; "Key" with "3 65 down" becomes "Key
    // 3 65 down".
    bool Merke(const std::string& op, const std::string& text)
    {
        aufrufe.push_back(op + " " + text);
        return nimmt.count(op) > 0;
    }
    bool OnKeyboardButton(Orvix::Keyboard* k, int key, bool down) override
    {
        return Merke("Key", G(k) + " " + std::to_string(key) + (down ? " down" : " up"));
    }
    bool OnMouseMoved(Orvix::Mouse* m, float x, float y) override
    {
        return Merke("Move", G(m) + " " + F(x) + " " + F(y));
    }
    bool OnMouseButton(Orvix::Mouse* m, int b, bool down) override
    {
        return Merke("Button", G(m) + " " + std::to_string(b) + (down ? " down" : " up"));
    }
    bool OnMouseWheel(Orvix::Mouse* m, float d) override { return Merke("Wheel", G(m) + " " + F(d)); }
    bool OnJoystickButton(Orvix::Joystick* j, int b, bool down) override
    {
        return Merke("PadButton", G(j) + " " + std::to_string(b) + (down ? " down" : " up"));
    }
    bool OnJoystickAxis(Orvix::Joystick* j, int a, float v) override
    {
        return Merke("PadAxis", G(j) + " " + std::to_string(a) + " " + F(v));
    }
    // The code unit is written as a decimal number, so 'A' reads "65".
    bool OnUnicode(Orvix::Keyboard* k, char16_t c) override
    {
        return Merke("Unicode", G(k) + " " + std::to_string(static_cast<unsigned>(c)));
    }
    bool OnDigitalEvent(Orvix::Device* d, int b, bool down) override
    {
        return Merke("Digital", G(d) + " " + std::to_string(b) + (down ? " down" : " up"));
    }
    bool OnAnalogEvent(Orvix::Device* d, int a, float v) override
    {
        return Merke("Analog", G(d) + " " + std::to_string(a) + " " + F(v));
    }
    // Channel changes return nothing, so Merke's answer is dropped and "DChannel" in nimmt has no
    // effect.
    void OnDigitalChannelChanged(const Orvix::DigitalChannel& c) override
    {
        Merke("DChannel", std::to_string(c.id) + (c.state ? " on" : " off"));
    }
    void OnAnalogChannelChanged(const Orvix::AnalogChannel& c) override
    {
        Merke("AChannel", std::to_string(c.id) + " " + F(c.value));
    }

    // Empties the record, so each call returns only the lines since the last one; nimmt stays as
    // it is.
    std::vector<std::string> Hole()
    {
        auto a = aufrufe;
        aufrufe.clear();
        return a;
    }
};

// Lines the library hands to its log callback.
inline std::vector<std::string> gOrvixLog;
// The text is copied, so zeile need only live for the call and must not be null.
inline void OrvixLogMerken(const char* zeile) { gOrvixLog.push_back(zeile); }

// Stands still between assignments; reading it through TestUhr does not advance it.
inline uint64_t gTestUhr = 0;
inline uint64_t TestUhr() { return gTestUhr; }
