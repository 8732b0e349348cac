// Xi2Verteiler.cpp -- raw events to device reports.
#include "Xi2Verteiler.h"

namespace
{
// Turns each raw event into a report for the one device registered under its sourceid, so several
// mice and keyboards stay apart. Key events pass through that keyboard's own TastenUebersetzer,
// while button, wheel and motion events become a MausBericht. The maps hold plain pointers:
// sources have to be added before their events count, and removing one does not delete its device.
constexpr float radRaste = 120.0f;

// X numbers the buttons 1 left, 2 middle, 3 right, 4-7 wheel, 8 back, 9 forward.
int MausKnopf(int x)
{
    // The result is a bit position that Verarbeite shifts: X button 3 gives 1 and so mask 2, X
    // button 2 gives 2 and so mask 4. Buttons 6 and 7 fall to -1 and are dropped.
    switch (x)
    {
    case 1: return 0;
    case 3: return 1;
    case 2: return 2;
    case 8: return 3;
    case 9: return 4;
    default: return -1;
    }
}

// Values are packed in the order of the set bits of the mask.
bool Wert(const XIRawEvent& e, int valuator, double& wert)
{
    // mask_len counts bytes, hence the 8.
    if (valuator >= e.valuators.mask_len * 8 || !XIMaskIsSet(e.valuators.mask, valuator))
        return false;
    // If only bit 1 is set, y is raw_values[0]; if bits 0 and 1 are set, it is raw_values[1].
    int stelle = 0;
    for (int i = 0; i < valuator; ++i)
        if (XIMaskIsSet(e.valuators.mask, i))
            ++stelle;
    wert = e.raw_values[stelle];
    return true;
}
} // namespace

void Xi2Verteiler::AddMaus(int quelle, Orvix::StandardMouse* maus, bool absolut) { maeuse[quelle] = {maus, absolut}; }

void Xi2Verteiler::AddTastatur(int quelle, Orvix::StandardKeyboard* tastatur, Tastenbelegung* belegung,
                               Sperrlichter lichter)
{
    // A source added again gets a fresh translator, with nothing left over from the old one.
    tastaturen.insert_or_assign(quelle, Tastatur{tastatur, TastenUebersetzer(belegung, lichter)});
}

Orvix::Device* Xi2Verteiler::Entferne(int quelle)
{
    if (auto it = maeuse.find(quelle); it != maeuse.end())
    {
        Orvix::Device* d = it->second.maus;
        maeuse.erase(it);
        return d;
    }
    if (auto it = tastaturen.find(quelle); it != tastaturen.end())
    {
        Orvix::Device* d = it->second.tastatur;
        tastaturen.erase(it);
        return d;
    }
    return nullptr;
}

void Xi2Verteiler::Verarbeite(const XIRawEvent& e)
{
    if (e.evtype == XI_RawKeyPress || e.evtype == XI_RawKeyRelease)
    {
        auto it = tastaturen.find(e.sourceid);
        if (it == tastaturen.end())
            return;
        // X keycodes are the Linux key codes plus 8.
        auto bericht = it->second.uebersetzer.Uebersetze(e.detail - 8, e.evtype == XI_RawKeyPress);
        it->second.tastatur->VerarbeiteBericht(bericht);
        return;
    }
    auto it = maeuse.find(e.sourceid);
    if (it == maeuse.end())
        return;
    Orvix::MausBericht b;
    if (e.evtype == XI_RawButtonPress || e.evtype == XI_RawButtonRelease)
    {
        bool runter = e.evtype == XI_RawButtonPress;
        if (e.detail == 4 || e.detail == 5)
        {
            // Wheel notches arrive as presses of buttons 4 (away) and 5; their releases carry nothing.
            if (!runter)
                return;
            b.rad = e.detail == 4 ? radRaste : -radRaste;
        }
        else
        {
            int knopf = MausKnopf(e.detail);
            if (knopf < 0)
                return;
            (runter ? b.runter : b.hoch) = 1u << knopf;
        }
    }
    else if (e.evtype == XI_RawMotion)
    {
        double x = 0.0, y = 0.0;
        bool hatX = Wert(e, 0, x), hatY = Wert(e, 1, y);
        if (!hatX && !hatY)
            return;
        // What x and y mean was settled when the mouse was added.
        b.absolut = it->second.absolut;
        if (b.absolut)
        {
            // A position report names only the axes that changed.
            b.x = hatX ? static_cast<float>(x) : it->second.maus->GetMouseX();
            b.y = hatY ? static_cast<float>(y) : it->second.maus->GetMouseY();
        }
        else
        {
            // An axis missing from the event is still 0 here, which means no movement.
            b.x = static_cast<float>(x);
            b.y = static_cast<float>(y);
        }
    }
    else
        return;
    it->second.maus->VerarbeiteBericht(b);
}
