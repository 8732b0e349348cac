// EvdevLeserTest.cpp -- recorded evdev records of two mice and two keyboards.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "EvdevLeser.h"
#include "FesteBelegung.h"
#include "OrvixProtokoll.h"
#include "TestInput.h"

namespace
{

// Plays hand-written kernel input records into four evdev readers, two for mice and two for
// keyboards, and compares the calls that reach the receiver with an expected log. The fixture
// links each reader to one device of a test input system, so a record's reader index is also the
// device id in the log. Keys, buttons and wheel steps reach the receiver while the records are
// played; mouse movement is only collected and comes out with the system's next Update. Reading
// the log with Hole also empties it, so each expectation covers just what was played since the
// last read.
struct Satz
{
    int quelle; // index into the readers
    uint16_t typ, code;
    int32_t wert;
};

class EvdevLeserTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        sys = std::make_unique<Orvix::TestInput>();
        auto* m0 = sys->NeueMaus();
        auto* m1 = sys->NeueMaus();
        auto* k0 = sys->NeueTastatur();
        auto* k1 = sys->NeueTastatur();
        // The readers must be added in the order the devices were made: the tests address them as
        // 0 to 3 and expect the same numbers as ids in the log.
        leser.emplace_back(m0);
        leser.emplace_back(m1);
        leser.emplace_back(k0, &belegung, Sperrlichter{});
        // Lock state at the start: the first flag is Num Lock, so keyboard 3 begins with it on and
        // keyboard 2 with it off.
        leser.emplace_back(k1, &belegung, Sperrlichter{true, false});
        sys->Update();
        for (auto* d : sys->GetDevices())
            d->hadActivity = true;
        // Attached after the first Update, so nothing from that frame gets into the log.
        sys->handler = &h;
    }
    void Spiele(const std::vector<Satz>& saetze)
    {
        for (const Satz& s : saetze)
        {
            input_event e{};
            e.type = s.typ;
            e.code = s.code;
            e.value = s.wert;
            leser[static_cast<size_t>(s.quelle)].Verarbeite(e);
        }
    }

    // Declared before the readers, which are given its address, so it is destroyed after them; the
    // same holds for sys and its devices.
    FesteBelegung belegung;
    std::unique_ptr<Orvix::TestInput> sys;
    std::vector<EvdevLeser> leser;
    Protokoll h;
};

TEST_F(EvdevLeserTest, TwoMiceAndTwoKeyboardsArriveAsFourDevices)
{
    sys->SetMultiDeviceMode(true);
    // A call named here ends its event: no Unicode or Digital call follows the Key calls in this
    // log.
    h.nimmt = {"Key", "Button", "Wheel", "Move"};
    Spiele({
        {0, EV_REL, REL_X, 5},
        {0, EV_REL, REL_Y, -2},
        {0, EV_SYN, SYN_REPORT, 0},
        {1, EV_KEY, BTN_RIGHT, 1},
        {1, EV_SYN, SYN_REPORT, 0},
        {2, EV_KEY, KEY_W, 1},
        {2, EV_SYN, SYN_REPORT, 0},
        {3, EV_KEY, KEY_UP, 1},
        {3, EV_SYN, SYN_REPORT, 0},
        {1, EV_REL, REL_X, -3},
        {1, EV_REL, REL_WHEEL, -1},
        {1, EV_SYN, SYN_REPORT, 0},
        {2, EV_KEY, KEY_W, 2},
        {0, EV_KEY, BTN_SIDE, 1},
        {0, EV_KEY, BTN_TOUCH, 1},
        {3, EV_KEY, KEY_UP, 0},
        {0, EV_REL, REL_HWHEEL, 1},
    });
    // Ends the frame: the wheel goes back to 0, then each mouse reports its summed movement, 5 and
    // -2 for mouse 0, -3 and 0 for mouse 1.
    sys->Update();
    EXPECT_EQ(h.Hole(),
              (std::vector<std::string>{"Button 1 1 down", "Key 2 17 down", "Key 3 200 down", "Wheel 1 -120",
                                        "Button 0 3 down", "Key 3 200 up", "Wheel 1 0", "Move 0 5 -2", "Move 1 -3 0"}))
        << "kernel repeats, touch and horizontal wheels are not the game's";
    EXPECT_TRUE(sys->GetKeyboard(0)->IsKeyDown(0x11));
    EXPECT_FALSE(sys->GetKeyboard(1)->IsKeyDown(0x11));
}

TEST_F(EvdevLeserTest, SingleDeviceModeMergesKeyboardsButKeepsTheirModifiersApart)
{
    h.nimmt = {"Key"};
    // Shift on keyboard 1 does not make keyboard 0's "a" capital.
    Spiele({{3, EV_KEY, KEY_LEFTSHIFT, 1}, {2, EV_KEY, KEY_A, 1}, {3, EV_KEY, KEY_A, 1}});
    EXPECT_EQ(h.Hole(), (std::vector<std::string>{"Key 2 42 down", "Key 2 30 down"}))
        << "the second A is already down on keyboard 0";
    // Keyboard 3 presses A again after keyboard 2 let it go, so the shared A is down when the next
    // records begin.
    Spiele({{2, EV_KEY, KEY_A, 0}, {3, EV_KEY, KEY_A, 1}});
    // With nothing taken, Unicode calls appear as well; the read below throws away what was logged
    // so far.
    h.nimmt.clear();
    h.Hole();
    // The first release brings the shared A up and logs two calls, the second finds it up already
    // and logs none. The press is therefore at index 2 and its text at 3: 65, a capital, because
    // keyboard 3 still holds Shift.
    Spiele({{2, EV_KEY, KEY_A, 0}, {3, EV_KEY, KEY_A, 0}, {3, EV_KEY, KEY_A, 1}});
    auto a = h.Hole();
    ASSERT_GE(a.size(), 4u);
    EXPECT_EQ(a[2], "Key 2 30 down");
    EXPECT_EQ(a[3], "Unicode 2 65");
}

TEST_F(EvdevLeserTest, TextWithDeadKeysAltGrAndTheKeypad)
{
    sys->SetMultiDeviceMode(true);
    std::vector<std::string> tasten;
    // Returns the Unicode calls since the last read and adds the Digital presses to tasten, which
    // is never emptied; that is why the checks on tasten count from its end.
    auto zeichen = [&] {
        std::vector<std::string> u;
        for (auto& s : h.Hole())
            if (s.rfind("Unicode", 0) == 0)
                u.push_back(s);
            else if (s.rfind("Digital", 0) == 0 && s.find("down") != std::string::npos)
                tasten.push_back(s);
        return u;
    };
    h.nimmt = {"Digital"};
    Spiele({{2, EV_KEY, KEY_GRAVE, 1}, {2, EV_KEY, KEY_GRAVE, 0}, {2, EV_KEY, KEY_E, 1}, {2, EV_KEY, KEY_E, 0}});
    EXPECT_EQ(zeichen(), (std::vector<std::string>{"Unicode 2 234"})) << "^ then e is one ê";
    // AltGr selects level 2, the euro sign 8364; once it is released Q is plain again, 113 and not
    // the at sign.
    Spiele({{2, EV_KEY, KEY_RIGHTALT, 1},
            {2, EV_KEY, KEY_E, 1},
            {2, EV_KEY, KEY_E, 0},
            {2, EV_KEY, KEY_RIGHTALT, 0},
            {2, EV_KEY, KEY_Q, 1},
            {2, EV_KEY, KEY_Q, 0}});
    EXPECT_EQ(zeichen(), (std::vector<std::string>{"Unicode 2 8364", "Unicode 2 113"}));
    // Keyboard 2 starts with Num Lock off, keyboard 3 with it on; the LED event switches it.
    Spiele({{2, EV_KEY, KEY_KPDOT, 1}, {2, EV_KEY, KEY_KPDOT, 0}, {3, EV_KEY, KEY_KP1, 1}, {3, EV_KEY, KEY_KP1, 0}});
    EXPECT_EQ(zeichen(), (std::vector<std::string>{"Unicode 3 49"}));
    EXPECT_EQ(tasten.end()[-2], "Digital 2 179 down") << "the keypad's Delete";
    // Keyboard 2 is switched by its LED record, keyboard 3 by the key press alone: its KP1 was "1"
    // before and now gives no text.
    Spiele({{2, EV_LED, LED_NUML, 1},
            {2, EV_KEY, KEY_KPDOT, 1},
            {2, EV_KEY, KEY_KPDOT, 0},
            {3, EV_KEY, KEY_NUMLOCK, 1},
            {3, EV_KEY, KEY_NUMLOCK, 0},
            {3, EV_KEY, KEY_KP1, 1}});
    EXPECT_EQ(zeichen(), (std::vector<std::string>{"Unicode 2 44"}));
    EXPECT_EQ(tasten.end()[-3], "Digital 2 83 down");
    // Num Lock switched off while the decimal key is held: the key still comes up.
    Spiele({{2, EV_KEY, KEY_KPDOT, 1}, {2, EV_LED, LED_NUML, 0}, {2, EV_KEY, KEY_KPDOT, 0}});
    EXPECT_FALSE(sys->GetKeyboard(0)->IsKeyDown(0x53));
    EXPECT_FALSE(sys->GetKeyboard(0)->IsKeyDown(0xB3));
    // Never released since its last press, so it must still be down after keyboard 2's changes.
    EXPECT_TRUE(sys->GetKeyboard(1)->IsKeyDown(0x4F));
}

} // namespace
