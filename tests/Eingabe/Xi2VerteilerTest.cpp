// Xi2VerteilerTest.cpp -- XInput2 raw events of several physical devices, split by source.
#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

#include "FesteBelegung.h"
#include "OrvixProtokoll.h"
#include "TestInput.h"
#include "Xi2Verteiler.h"

namespace
{

// A raw event as the server sends it: valuator values packed in the order of the mask's bits.
struct Roh
{
    int typ, quelle, detail;
    // Valuator number and value. List them by rising number: Sende packs the values in this order,
    // and a reader of the mask takes them from the lowest bit up.
    std::vector<std::pair<int, double>> werte;
};

// Sends made-up raw events through the distributor to three mice and two keyboards. Two numberings
// meet here: events name the X source, 10, 11 and 14 for the mice and 12 and 13 for the keyboards,
// while the log shows the system's ids, 0 to 2 and 3 to 4 in the order of creation.
class Xi2Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        sys = std::make_unique<Orvix::TestInput>();
        sys->SetMultiDeviceMode(true);
        auto* m0 = sys->NeueMaus();
        auto* m1 = sys->NeueMaus();
        auto* tablett = sys->NeueMaus();
        auto* k0 = sys->NeueTastatur();
        auto* k1 = sys->NeueTastatur();
        verteiler.AddMaus(10, m0, false);
        verteiler.AddMaus(11, m1, false);
        // The flag marks a device whose valuators are positions rather than movements.
        verteiler.AddMaus(14, tablett, true);
        verteiler.AddTastatur(12, k0, &belegung, {});
        // The second flag is Caps Lock, on for this keyboard from the start.
        verteiler.AddTastatur(13, k1, &belegung, {false, true});
        sys->Update();
        for (auto* d : sys->GetDevices())
            d->hadActivity = true;
        sys->handler = &h;
        h.nimmt = {"Key", "Button", "Wheel", "Move"};
    }
    void Sende(const Roh& r)
    {
        // Four bytes hold bits for valuators 0 to 31; a larger number would write past the end.
        unsigned char maske[4] = {};
        std::vector<double> werte;
        for (auto [valuator, wert] : r.werte)
        {
            XISetMask(maske, valuator);
            werte.push_back(wert);
        }
        XIRawEvent e{};
        e.type = GenericEvent;
        e.evtype = r.typ;
        e.deviceid = 2; // the master; the physical device is the source
        e.sourceid = r.quelle;
        e.detail = r.detail;
        e.valuators.mask_len = sizeof maske;
        // The event only points at these local arrays, so they have to live until Verarbeite
        // returns.
        e.valuators.mask = maske;
        // Raw and accelerated values are the same array here, so these tests cannot tell which of
        // the two is read.
        e.raw_values = werte.data();
        e.valuators.values = werte.data();
        verteiler.Verarbeite(e);
    }

    FesteBelegung belegung;
    std::unique_ptr<Orvix::TestInput> sys;
    Xi2Verteiler verteiler;
    Protokoll h;
};

TEST_F(Xi2Test, EventsAreSplitBySourceDevice)
{
    // X buttons 1 and 3 become 0 and 1, and 9 becomes 4. Buttons 4 and 5 are wheel steps of 120
    // and -120 that count on the press, so the release of 4 logs nothing. Key details are evdev
    // codes plus 8: 8 + 103 is the Up key, logged as 200.
    for (const Roh& r : std::vector<Roh>{
             {XI_RawMotion, 10, 0, {{0, 4.0}, {1, 1.0}}},
             {XI_RawMotion, 11, 0, {{1, -6.0}}},
             {XI_RawButtonPress, 11, 1, {}},
             {XI_RawButtonPress, 10, 3, {}},
             {XI_RawButtonPress, 10, 4, {}},
             {XI_RawButtonRelease, 10, 4, {}},
             {XI_RawButtonPress, 11, 5, {}},
             {XI_RawButtonPress, 11, 9, {}},
             {XI_RawButtonPress, 11, 6, {}},
             {XI_RawKeyPress, 13, 8 + 30, {}},
             {XI_RawKeyPress, 12, 8 + 103, {}},
             {XI_RawKeyRelease, 13, 8 + 30, {}},
             {XI_RawKeyPress, 99, 8 + 30, {}},
             {XI_RawButtonPress, 99, 1, {}},
             {XI_RawMotion, 10, 0, {{2, 7.0}}},
         })
        Sende(r);
    // Movement is held back until here, which is why both Move calls stand last although motion
    // was sent first.
    sys->Update();
    EXPECT_EQ(h.Hole(), (std::vector<std::string>{"Button 1 0 down", "Button 0 1 down", "Wheel 0 120", "Wheel 1 -120",
                                                  "Button 1 4 down", "Key 4 30 down", "Key 3 200 down", "Key 4 30 up",
                                                  "Wheel 0 0", "Wheel 1 0", "Move 0 4 1", "Move 1 0 -6"}))
        << "unknown sources, tilt wheels and foreign valuators are ignored";
}

TEST_F(Xi2Test, AbsoluteDevicesReportPositions)
{
    // The second event has no y, so the 50 from the first must be kept; x is replaced, giving 103
    // and not the sum 203.
    Sende({XI_RawMotion, 14, 0, {{0, 100.0}, {1, 50.0}}});
    Sende({XI_RawMotion, 14, 0, {{0, 103.0}}});
    sys->Update();
    EXPECT_EQ(h.Hole(), (std::vector<std::string>{"Move 2 103 50"}));
    auto* tablett = sys->GetMouse(2);
    EXPECT_EQ(tablett->GetRelMouseX(), 103.0f);
    EXPECT_EQ(tablett->GetRelMouseY(), 50.0f);
}

TEST_F(Xi2Test, TextOfEachKeyboardUsesItsOwnShift)
{
    // Replaces the fixture's list: while Key calls are taken there, no Unicode call would follow.
    h.nimmt = {"Digital"};
    // Keyboard 13 starts with Caps Lock on; it capitalises letters and Shift undoes it.
    for (auto [quelle, taste, runter] : std::vector<std::tuple<int, int, bool>>{{12, KEY_LEFTSHIFT, true},
                                                                                {13, KEY_A, true},
                                                                                {12, KEY_A, true},
                                                                                {13, KEY_GRAVE, true},
                                                                                {13, KEY_E, true},
                                                                                {13, KEY_CAPSLOCK, true},
                                                                                {13, KEY_CAPSLOCK, false},
                                                                                {13, KEY_A, false},
                                                                                {13, KEY_A, true},
                                                                                {13, KEY_A, false},
                                                                                {13, KEY_CAPSLOCK, true},
                                                                                {13, KEY_RIGHTSHIFT, true},
                                                                                {13, KEY_A, true},
                                                                                {13, KEY_GRAVE, false},
                                                                                {13, KEY_GRAVE, true}})
        Sende({runter ? XI_RawKeyPress : XI_RawKeyRelease, quelle, 8 + taste, {}});
    std::vector<std::string> zeichen;
    // Traced for keyboard 13, id 4: Caps Lock gives 65, then the dead circumflex and E give 202, a
    // capital Ê. With Caps Lock off A is 97, and with Caps Lock and Shift together 97 again. The
    // last 176 is the degree sign from Shift on the circumflex key, which Caps Lock does not undo.
    // The 65 of id 3 comes from keyboard 12's own Shift.
    for (auto& s : h.Hole())
        if (s.rfind("Unicode", 0) == 0)
            zeichen.push_back(s);
    EXPECT_EQ(zeichen, (std::vector<std::string>{"Unicode 4 65", "Unicode 3 65", "Unicode 4 202", "Unicode 4 97",
                                                 "Unicode 4 97", "Unicode 4 176"}))
        << "Shift on a key that is no letter keeps its own meaning";
}

} // namespace
