// DispatchTest.cpp -- the order in which events reach the receiver and the channels.
#include "OrvixFixture.h"

namespace
{

// Feeds reports to a mouse, a keyboard and a pad and compares the resulting calls, as text, with
// the expected order: first the receiver, from specific to generic call, then the channels bound
// to the control. Ids follow creation, so the mouse is 0, the keyboard 1 and the pad made later 2.
// Bereit comes last in SetUp because a keyboard ignores reports in its first frame. Hole hands
// over the calls made since the previous Hole, so leftovers must be fetched before the next
// comparison.
class DispatchTest : public OrvixTest
{
protected:
    void SetUp() override
    {
        OrvixTest::SetUp();
        maus = sys->NeueMaus();
        tastatur = sys->NeueTastatur();
        sys->GetDigitalChannel(7).AddButton(tastatur->id, 0x1E);
        sys->GetDigitalChannel(8).AddButton(maus->id, 0);
        Bereit();
    }
    Orvix::StandardMouse* maus;
    Orvix::StandardKeyboard* tastatur;
};

TEST_F(DispatchTest, KeyPressGoesSpecificThenUnicodeThenGenericThenChannels)
{
    struct Fall
    {
        std::set<std::string> nimmt;
        Aufrufe erwartet;
        bool kanal;
    };
    // The receiver claims the call named in nimmt, and the list ends with that call; channel 7
    // switches on only in the row where nothing is claimed. Key 0x1E shows as 30, u'a' as 97.
    const Fall faelle[] = {
        {{}, {"Key 1 30 down", "Unicode 1 97", "Digital 1 30 down", "DChannel 7 on"}, true},
        {{"Key"}, {"Key 1 30 down"}, false},
        {{"Unicode"}, {"Key 1 30 down", "Unicode 1 97"}, false},
        {{"Digital"}, {"Key 1 30 down", "Unicode 1 97", "Digital 1 30 down"}, false},
    };
    for (const Fall& f : faelle)
    {
        h.nimmt = f.nimmt;
        Taste(tastatur, 0x1E, true, u'a');
        EXPECT_EQ(h.Hole(), f.erwartet);
        EXPECT_EQ(sys->GetDigitalChannel(7).state, f.kanal);
        h.nimmt.clear();
        // Unclaimed, the release reaches channel 7 and switches off what the first row left on, so
        // the next row starts from off.
        Taste(tastatur, 0x1E, false);
        h.Hole();
    }
}

TEST_F(DispatchTest, ReleaseNeverCallsUnicodeAndNoReceiverFeedsChannels)
{
    Taste(tastatur, 0x1E, true, u'a');
    h.Hole();
    Taste(tastatur, 0x1E, false, u'a');
    EXPECT_EQ(h.Hole(), (Aufrufe{"Key 1 30 up", "Digital 1 30 up", "DChannel 7 off"}));

    sys->handler = nullptr;
    Taste(tastatur, 0x1E, true);
    EXPECT_TRUE(sys->GetDigitalChannel(7).state);
    EXPECT_TRUE(sys->GetDigitalChannel(7).changed);
}

TEST_F(DispatchTest, MouseButtonWheelAndMove)
{
    Knopf(maus, 0, true);
    EXPECT_EQ(h.Hole(), (Aufrufe{"Button 0 0 down", "Digital 0 0 down", "DChannel 8 on"}));
    h.nimmt = {"Button"};
    Knopf(maus, 0, false);
    EXPECT_EQ(h.Hole(), (Aufrufe{"Button 0 0 up"}));
    EXPECT_TRUE(sys->GetDigitalChannel(8).state) << "a handled event leaves the channels alone";
    h.nimmt.clear();

    Orvix::MausBericht rad;
    rad.rad = 120.0f;
    maus->VerarbeiteBericht(rad);
    EXPECT_EQ(h.Hole(), (Aufrufe{"Wheel 0 120", "Analog 0 2 120"}));
    EXPECT_EQ(maus->GetAxisAbsolute(2), 120.0f);
    // No new report arrives, yet the return to 0 is an event of its own, with a difference of 0 -
    // 120 = -120.
    Frame(16);
    EXPECT_EQ(h.Hole(), (Aufrufe{"Wheel 0 0", "Analog 0 2 0"})) << "the wheel comes to rest next frame";
    EXPECT_EQ(maus->GetAxisDifference(2), -120.0f);
    Frame(16);
    EXPECT_TRUE(h.Hole().empty());

    // Along x only: the generic event names axis 0 with the new absolute value, axis 1 stays quiet.
    sys->cursorX = 30.0f;
    sys->cursorY = 0.0f;
    Frame(16);
    EXPECT_EQ(h.Hole(), (Aufrufe{"Move 0 30 0", "Analog 0 0 30"}));
    // Claiming the move also holds back the generic event for axis 1, but the mouse still takes
    // the new position.
    h.nimmt = {"Move"};
    sys->cursorY = 5.0f;
    Frame(16);
    EXPECT_EQ(h.Hole(), (Aufrufe{"Move 0 30 5"}));
    EXPECT_EQ(maus->GetRelMouseY(), 5.0f);
}

TEST_F(DispatchTest, PadAxesAndButtonsThroughOrdinaryEvents)
{
    auto* pad = sys->NeuerJoystick();
    sys->GetAnalogChannel(300).AddAxis(pad->id, 0);
    Orvix::PadZustand z;
    z.achsen[0] = 0.5f;
    z.tasten = 1u << 6;
    sys->pads[pad->plattformId] = z;
    Frame(16);
    EXPECT_TRUE(h.Hole().empty()) << "a new pad takes its state silently";
    EXPECT_TRUE(pad->IsButtonDown(6));

    // Axis 0 goes from 0.5 to -1, a difference of -1.5. Bit 6 gives way to bit 0, so one frame
    // yields a press and a release, ordered by button number and after the axis.
    z.achsen[0] = -1.0f;
    z.tasten = 1u << 0;
    sys->pads[pad->plattformId] = z;
    Frame(16);
    EXPECT_EQ(h.Hole(), (Aufrufe{"PadAxis 2 0 -1", "Analog 2 0 -1", "AChannel 300 -1", "PadButton 2 0 down",
                                 "Digital 2 0 down", "PadButton 2 6 up", "Digital 2 6 up"}));
    EXPECT_FLOAT_EQ(pad->GetAxisDifference(0), -1.5f);
    EXPECT_TRUE(pad->WasButtonPressed(0));
    EXPECT_TRUE(pad->WasButtonReleased(6));

    // A failed read counts as an all-zero state.
    sys->pads.clear();
    Frame(16);
    EXPECT_EQ(h.Hole(),
              (Aufrufe{"PadAxis 2 0 0", "Analog 2 0 0", "AChannel 300 0", "PadButton 2 0 up", "Digital 2 0 up"}));
    EXPECT_FALSE(pad->IsButtonDown(64));
    EXPECT_EQ(pad->GetAxisAbsolute(16), 0.0f);
}

} // namespace
