// Xi2Verteiler.h -- XInput2 raw events, split by their physical source device into reports of
// that device's mouse or keyboard.
#pragma once

#include <map>
#include <memory>

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

#include "StandardMouse.h"
#include "TastenUebersetzer.h"

class Xi2Verteiler
{
public:
    // absolut: the device reports positions on valuators 0 and 1, not movements.
    void AddMaus(int quelle, Orvix::StandardMouse* maus, bool absolut);
    void AddTastatur(int quelle, Orvix::StandardKeyboard* tastatur, Tastenbelegung* belegung, Sperrlichter lichter);
    bool Kennt(int quelle) const { return maeuse.count(quelle) || tastaturen.count(quelle); }
    // The mouse reading the source, or null.
    Orvix::StandardMouse* GetMaus(int quelle) const
    {
        const auto it = maeuse.find(quelle);
        return it == maeuse.end() ? nullptr : it->second.maus;
    }
    // Forgets a source; its device, or null when the source was unknown.
    Orvix::Device* Entferne(int quelle);

    // Events of unknown sources are ignored.
    void Verarbeite(const XIRawEvent& e);

private:
    struct Maus
    {
        Orvix::StandardMouse* maus;
        bool absolut;
    };
    struct Tastatur
    {
        Orvix::StandardKeyboard* tastatur;
        TastenUebersetzer uebersetzer;
    };
    std::map<int, Maus> maeuse;
    std::map<int, Tastatur> tastaturen;
};
