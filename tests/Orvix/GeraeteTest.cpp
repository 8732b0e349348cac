// GeraeteTest.cpp -- single-device redirection, the first-activity exchange and dead keys.
#include "OrvixFixture.h"

#include <vector>

namespace
{

// Checks which device answers for a report when two mice and two keyboards are attached. In
// single-device mode a button or key on the second device changes the state of the first one and
// is reported under its id; in multi-device mode each mouse stands for itself, and the one used
// first can take over place 0. Further tests cover short taps, combinations, dead keys and key
// names. Ids follow creation: mice 0 and 1, keyboards 2 and 3. Pressed and released are relative
// to the last Frame, so the place of each Frame call matters.
class GeraeteTest : public OrvixTest
{
protected:
    void SetUp() override
    {
        OrvixTest::SetUp();
        maus0 = sys->NeueMaus();
        maus1 = sys->NeueMaus();
        tastatur0 = sys->NeueTastatur();
        tastatur1 = sys->NeueTastatur();
        Bereit();
        // Both touched: no exchange gets in the way of the redirection cases.
        maus0->hadActivity = maus1->hadActivity = tastatur0->hadActivity = tastatur1->hadActivity = true;
    }
    Orvix::StandardMouse *maus0, *maus1;
    Orvix::StandardKeyboard *tastatur0, *tastatur1;
};

TEST_F(GeraeteTest, SingleDeviceModeActsOnTheFirstDeviceOfEachKind)
{
    Knopf(maus1, 1, true);
    EXPECT_EQ(h.Hole(), (Aufrufe{"Button 0 1 down", "Digital 0 1 down"}));
    EXPECT_TRUE(sys->GetMouse(0)->IsButtonDown(1));
    EXPECT_FALSE(maus1->IsButtonDown(1));

    Taste(tastatur1, 0x10, true, u'q');
    EXPECT_EQ(h.Hole(), (Aufrufe{"Key 2 16 down", "Unicode 2 113", "Digital 2 16 down"}));
    EXPECT_TRUE(tastatur0->IsKeyDown(0x10));
    Frame(16);
    EXPECT_FALSE(tastatur0->WasKeyPressed(0x10)) << "pressed reports changes since the frame's copy";
    // The release comes from the second keyboard as well, and it ends the press held in the first
    // one's state.
    Taste(tastatur1, 0x10, false);
    EXPECT_TRUE(tastatur0->WasKeyReleased(0x10));

    // Relative movement is ignored in single-device mode and followed in multi-device mode.
    Orvix::MausBericht bewegung;
    bewegung.x = 7.0f;
    maus1->VerarbeiteBericht(bewegung);
    Frame(16);
    EXPECT_EQ(maus1->GetMouseX(), 0.0f);
    sys->SetMultiDeviceMode(true);
    h.Hole();
    // The earlier movement was dropped, not stored: x becomes 7, not 14. The button is reported at
    // once and the movement only in the next Frame, so the click comes first in the list although
    // its report came second.
    maus1->VerarbeiteBericht(bewegung);
    Knopf(maus1, 0, true);
    Frame(16);
    EXPECT_EQ(h.Hole(), (Aufrufe{"Button 1 0 down", "Digital 1 0 down", "Move 1 7 0", "Analog 1 0 7"}));
    EXPECT_EQ(maus1->GetRelMouseX(), 7.0f);
    EXPECT_FALSE(maus0->IsButtonDown(0));
    Frame(16);
    EXPECT_EQ(maus1->GetRelMouseX(), 0.0f);
}

TEST_F(GeraeteTest, EinKurzerTastendruckZwischenZweiFramesIstGedruecktUndLosgelassen)
{
    // A tap (a key sent by a tool, a quick finger) goes down and up before the game looks: it still counts.
    Frame(16);
    Taste(tastatur0, 0x57, true);
    Taste(tastatur0, 0x57, false);
    // The key is up both before and after the tap, so comparing the two states would show nothing.
    // Press and release have to be remembered separately until the next Frame.
    EXPECT_FALSE(tastatur0->IsKeyDown(0x57));
    EXPECT_TRUE(tastatur0->WasKeyPressed(0x57));
    EXPECT_TRUE(tastatur0->WasKeyReleased(0x57));
    Frame(16);
    EXPECT_FALSE(tastatur0->WasKeyPressed(0x57));
    EXPECT_FALSE(tastatur0->WasKeyReleased(0x57));
    // Held over a frame boundary it is pressed only in its first frame.
    Taste(tastatur0, 0x57, true);
    EXPECT_TRUE(tastatur0->WasKeyPressed(0x57));
    Frame(16);
    EXPECT_FALSE(tastatur0->WasKeyPressed(0x57));
    EXPECT_TRUE(tastatur0->IsKeyDown(0x57));
}

// A combination is read from the events as they came, not from the state at the frame's end: at a low frame rate
// Alt and Return both go down and up between two frames.
TEST_F(GeraeteTest, EineTastenkombinationZaehltInDerReihenfolgeDerEreignisse)
{
    constexpr int Alt = 0x38, Ret = 0x1C;
    struct Ereignis
    {
        // Index into tastaturen below, not a device id.
        int tastatur;
        int code;
        bool runter;
    };
    struct Fall
    {
        const char* name;
        std::vector<Ereignis> ereignisse;
        int erwartet;
    };
    // A Return press counts when Alt is down at that moment. In the third row Return goes down
    // twice under one Alt, which gives 2; in the fourth Alt comes after Return, which gives 0
    // although both are down together for a while.
    const Fall faelle[] = {
        {"ganz zwischen zwei Frames", {{0, Alt, true}, {0, Ret, true}, {0, Ret, false}, {0, Alt, false}}, 1},
        {"Alt bleibt gehalten", {{0, Alt, true}, {0, Ret, true}, {0, Ret, false}}, 1},
        {"zweimal unter einem Alt", {{0, Alt, true}, {0, Ret, true}, {0, Ret, false}, {0, Ret, true}}, 2},
        {"Return vor Alt", {{0, Ret, true}, {0, Alt, true}, {0, Ret, false}, {0, Alt, false}}, 0},
        {"Alt schon los", {{0, Alt, true}, {0, Alt, false}, {0, Ret, true}, {0, Ret, false}}, 0},
        // Single-device mode: two keyboards type as one.
        {"ueber zwei Tastaturen", {{1, Alt, true}, {0, Ret, true}, {0, Ret, false}, {1, Alt, false}}, 1},
    };
    Orvix::StandardKeyboard* const tastaturen[] = {tastatur0, tastatur1};
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.name);
        Frame(16);
        for (const Ereignis& e : f.ereignisse)
            Taste(tastaturen[e.tastatur], e.code, e.runter);
        // Asking the first keyboard is enough even for the row that types on both, since
        // single-device mode gathers their keys there.
        EXPECT_EQ(tastatur0->GetPressesWhileHeld(Ret, Alt), f.erwartet);
        // The next frame starts without them; what is still held is let go for the next case.
        Frame(16);
        EXPECT_EQ(tastatur0->GetPressesWhileHeld(Ret, Alt), 0);
        // The second and third rows end with Alt down. Left that way, the Return that opens the
        // fourth row would arrive under Alt and spoil its expected 0.
        for (int code : {Alt, Ret})
            if (tastatur0->IsKeyDown(code))
                Taste(tastatur0, code, false);
    }
    // Held from an earlier frame, Alt still counts for a Return tapped in this one.
    Taste(tastatur0, Alt, true);
    Frame(16);
    Taste(tastatur0, Ret, true);
    Taste(tastatur0, Ret, false);
    EXPECT_EQ(tastatur0->GetPressesWhileHeld(Ret, Alt), 1);
    // Code 0xB8 is a different key from 0x38 and was not pressed, so the same Return does not
    // count for it.
    EXPECT_EQ(tastatur0->GetPressesWhileHeld(Ret, 0xB8), 0);
}

TEST_F(GeraeteTest, SecondMouseUsedFirstBecomesPrimary)
{
    maus0->hadActivity = maus1->hadActivity = false;
    sys->SetMultiDeviceMode(true);
    // Switching the mode writes a log line too; it is dropped so that only the exchange remains.
    gOrvixLog.clear();
    Knopf(maus1, 0, true);
    EXPECT_EQ(gOrvixLog, (Aufrufe{"Swap mice due to activity: 1,1 and 0,0"}));
    EXPECT_EQ(sys->GetMouse(0), maus1);
    EXPECT_EQ(sys->GetFirstMouse(), maus1);
    // The objects stay where they are and the pointers remain valid; id, index and place in the
    // lists change hands. The exchange happens before the event goes out, which is why the click
    // is already reported as mouse 0.
    EXPECT_EQ(maus1->id, 0);
    EXPECT_EQ(maus1->index, 0u);
    EXPECT_EQ(maus0->id, 1);
    EXPECT_EQ(sys->GetDevices()[0], maus1);
    EXPECT_EQ(h.Hole(), (Aufrufe{"Button 0 0 down", "Digital 0 0 down"}));

    Knopf(maus0, 0, true);
    EXPECT_EQ(gOrvixLog.size(), 1u) << "a device is exchanged only on its first activity";
}

TEST_F(GeraeteTest, NewDevicesTakePartLate)
{
    auto* neu = sys->NeueTastatur();
    Taste(neu, 0x1E, true, u'a');
    EXPECT_TRUE(h.Hole().empty()) << "a keyboard ignores reports in its first frame";
    EXPECT_FALSE(neu->hadActivity);

    // Unlike the new keyboard, the new mouse is heard in its first frame. Its click lands on
    // maus0, as single-device mode demands.
    auto* neueMaus = sys->NeueMaus();
    Knopf(neueMaus, 0, true);
    EXPECT_FALSE(neueMaus->hadActivity) << "a new mouse clicks but is not exchanged";
    EXPECT_TRUE(maus0->IsButtonDown(0));
}

TEST_F(GeraeteTest, DeadKeyComposesWithTheNextCharacter)
{
    struct Fall
    {
        // An ergebnis of 0 marks a pair without a composed character. For u'^' and u'e' it is
        // 0xEA, so the expected call is Unicode 2 234.
        char16_t tot, basis, ergebnis;
    };
    for (const Fall& f : {Fall{u'^', u'e', 0xEA}, Fall{0xB4, u'E', 0xC9}, Fall{u'`', u'a', 0xE0},
                          Fall{0xA8, u'u', 0xFC}, Fall{0xB8, u'c', 0xE7}, Fall{u'^', u'q', 0}})
    {
        Taste(tastatur0, 0x29, true, f.tot, true);
        Taste(tastatur0, 0x29, false);
        EXPECT_EQ(h.Hole(), (Aufrufe{"Key 2 41 down", "Digital 2 41 down", "Key 2 41 up", "Digital 2 41 up"}))
            << "the dead key itself delivers no character";
        Taste(tastatur0, 0x12, true, f.basis);
        Taste(tastatur0, 0x12, false);
        auto a = h.Hole();
        // Entry 0 is the key call and entry 1 the character. Without a character the generic call
        // moves up to entry 1, so the list must hold at least two entries before it is indexed.
        ASSERT_GE(a.size(), 2u);
        if (f.ergebnis)
            EXPECT_EQ(a[1], "Unicode 2 " + std::to_string(f.ergebnis));
        else
            EXPECT_EQ(a[1], "Digital 2 18 down") << "no precomposed form: no character";
    }
    // The last pair, u'^' and u'q', composed nothing, but it must still consume the mark: a plain
    // u'e' gives 101, not 234.
    Taste(tastatur0, 0x12, true, u'e');
    EXPECT_EQ(h.Hole()[1], "Unicode 2 101") << "the mark was used up";
}

TEST_F(GeraeteTest, KeyNamesAndCounts)
{
    // One string serves all codes, so a code without a name must empty it: 0xFF follows Num Enter
    // and would otherwise still show that name.
    std::string text;
    for (auto [code, name] : {std::pair{0x01, "Esc"},
                              {0x36, "Right Shift"},
                              {0xC5, "Pause"},
                              {0xB3, "Num Del"},
                              {0xD3, "Delete"},
                              {0x9C, "Num Enter"},
                              {0xFF, ""},
                              {300, ""}})
    {
        tastatur0->GetButtonText(text, code);
        EXPECT_EQ(text, name) << code;
    }
    EXPECT_EQ(tastatur0->GetButtonCount(), 256);
    EXPECT_EQ(maus0->GetButtonCount(), 8);
    EXPECT_EQ(maus0->GetAxisCount(), 3);
    // Valid codes run from 0 to 255; the values just outside must read as not down.
    EXPECT_FALSE(tastatur0->IsKeyDown(-1));
    EXPECT_FALSE(tastatur0->IsKeyDown(256));
    EXPECT_EQ(sys->GetMouseCount(), 2u);
    EXPECT_EQ(sys->GetKeyboardCount(), 2u);
    EXPECT_EQ(sys->GetKeyboard(1), tastatur1);
    EXPECT_EQ(sys->GetKeyboard(2), nullptr);
}

} // namespace
