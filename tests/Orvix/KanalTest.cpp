// KanalTest.cpp -- digital and analog channels: thresholds, sums, changed flags, deltas.
#include "OrvixFixture.h"

namespace
{

// Checks how channels turn bound keys and pad axes into one state or one value. A digital channel
// is on while at least one binding is active; an analog channel adds up what its bindings
// contribute. Key reports act at once, whereas pad values are read in a Frame, which first clears
// the changed flag. The keyboard is created first and has id 0, the pad id 1. The tests keep
// references to channels while they bind, reset and unbind them.
class KanalTest : public OrvixTest
{
protected:
    void SetUp() override
    {
        OrvixTest::SetUp();
        tastatur = sys->NeueTastatur();
        pad = sys->NeuerJoystick();
        Bereit();
    }
    // Sets one axis and runs a frame. The other axes keep their values from earlier calls, while
    // the buttons are replaced, by none unless a mask is passed.
    void Achse(int achse, float wert, uint64_t tasten = 0)
    {
        Orvix::PadZustand& z = sys->pads[pad->plattformId];
        z.achsen[achse] = wert;
        z.tasten = tasten;
        Frame(16);
    }
    Orvix::StandardKeyboard* tastatur;
    Orvix::StandardJoystick* pad;
};

TEST_F(KanalTest, DigitalChannelIsOnWhileAnyBindingIsActive)
{
    auto& kanal = sys->GetDigitalChannel(5);
    kanal.AddButton(tastatur->id, 0xCB);
    kanal.AddAxis(pad->id, 0, -0.5f);
    kanal.AddAxis(pad->id, 0, +0.9f); // same device, control and kind: not added
    ASSERT_EQ(kanal.bindings.size(), 2u);
    EXPECT_EQ(kanal.bindings[1].threshold, -0.5f);

    Taste(tastatur, 0xCB, true);
    EXPECT_TRUE(kanal.state);
    Achse(0, -0.6f);
    EXPECT_TRUE(kanal.state);
    EXPECT_FALSE(kanal.changed) << "already on: no change";
    Taste(tastatur, 0xCB, false);
    EXPECT_TRUE(kanal.state) << "the axis still holds it";
    // The sign of the threshold picks the side: -0.6 lies beyond -0.5, but -0.5 does not. With the
    // key already up, no binding is left to hold the channel.
    Achse(0, -0.5f);
    EXPECT_FALSE(kanal.state) << "the threshold itself is not beyond it";
    EXPECT_TRUE(kanal.changed);
    EXPECT_EQ(h.Hole().back(), "DChannel 5 off");
    Frame(16);
    EXPECT_FALSE(kanal.changed) << "cleared at the start of Update";

    auto& positiv = sys->GetDigitalChannel(6);
    positiv.AddAxis(pad->id, 1, 0.5f);
    Achse(1, 0.5f);
    EXPECT_FALSE(positiv.state);
    Achse(1, 0.51f);
    EXPECT_TRUE(positiv.state);
}

TEST_F(KanalTest, AnalogChannelSumsItsBindings)
{
    auto& kanal = sys->GetAnalogChannel(256);
    kanal.AddButton(tastatur->id, 0x1E, -1.0f);
    kanal.AddButton(tastatur->id, 0x20, +1.0f);
    // Had the second factor replaced the first, the step with both keys down would give 4 instead
    // of 0.
    kanal.AddButton(tastatur->id, 0x20, +5.0f); // kept at +1
    ASSERT_EQ(kanal.bindings.size(), 2u);

    struct Schritt
    {
        int taste;
        bool down;
        float wert;
    };
    for (const Schritt& s : {Schritt{0x1E, true, -1.0f}, Schritt{0x20, true, 0.0f}, Schritt{0x1E, false, 1.0f},
                             Schritt{0x20, false, 0.0f}})
    {
        Taste(tastatur, s.taste, s.down);
        EXPECT_EQ(kanal.value, s.wert);
    }
    EXPECT_EQ(kanal.delta, 0.0f) << "-1, +1, +1, -1 within one frame";

    // Threshold axes push by axis x factor beyond the threshold; raw axes always add.
    auto& ziel = sys->GetAnalogChannel(257);
    // Once past its threshold an axis counts in full, not just by the part beyond it: -0.3 against
    // -0.2 gives -0.3, not -0.1.
    ziel.AddAxisWithThreshold(pad->id, 0, -0.2f, 1.0f);
    ziel.AddAxisWithThreshold(pad->id, 1, 0.2f, -1.0f);
    ziel.AddAxis(pad->id, 3);
    h.Hole();
    Achse(0, -0.1f);
    EXPECT_EQ(ziel.value, 0.0f);
    EXPECT_TRUE(h.Hole().size() == 2u) << "no channel notification without a change";
    Achse(0, -0.3f);
    EXPECT_FLOAT_EQ(ziel.value, -0.3f);
    EXPECT_FLOAT_EQ(ziel.delta, -0.3f);
    // Axis 1 adds 0.5 x -1 = -0.5 while axis 0 still stands at -0.3, hence -0.8 in total.
    Achse(1, 0.5f);
    EXPECT_FLOAT_EQ(ziel.value, -0.8f);
    EXPECT_FLOAT_EQ(ziel.delta, -0.5f) << "only this frame's change";
    Achse(3, 0.25f);
    EXPECT_FLOAT_EQ(ziel.value, -0.55f);

    auto& null = sys->GetAnalogChannel(258);
    null.AddAxisWithThreshold(pad->id, 4, 0.0f, 2.0f);
    Achse(4, -0.25f);
    EXPECT_FLOAT_EQ(null.value, -0.5f) << "threshold 0 passes both sides";
}

TEST_F(KanalTest, BindingsToMissingDevicesAreSkippedAndAxisButtonKindsKeptApart)
{
    auto& kanal = sys->GetDigitalChannel(9);
    kanal.AddButton(tastatur->id, 0x39);
    // No device has id 17 or -1. Such bindings stay in the list, and evaluating the channel must
    // pass over them.
    kanal.AddButton(17, 0x39);
    kanal.AddButton(-1, 0x39);
    Taste(tastatur, 0x39, true);
    EXPECT_TRUE(kanal.state);

    // A button event does not touch an analog channel that only binds that number as an axis.
    auto& analog = sys->GetAnalogChannel(10);
    analog.AddAxis(tastatur->id, 0x1F);
    Taste(tastatur, 0x1F, true);
    EXPECT_EQ(analog.value, 0.0f);
    EXPECT_EQ(h.Hole().back(), "Digital 0 31 down");
}

TEST_F(KanalTest, ResetSwitchesChannelsOffAndRemovingBindingsEmptiesThem)
{
    auto& d = sys->GetDigitalChannel(4);
    auto& a = sys->GetAnalogChannel(3);
    d.AddButton(tastatur->id, 0x02);
    a.AddButton(tastatur->id, 0x02, 0.5f);
    // Channel 15 is off when the reset comes, so it must be missing from the calls: only channels
    // that change are reported.
    sys->GetDigitalChannel(15);
    Taste(tastatur, 0x02, true);
    h.Hole();
    sys->ResetChannels();
    EXPECT_EQ(h.Hole(), (Aufrufe{"DChannel 4 off", "AChannel 3 0"}));
    EXPECT_FALSE(d.state);
    EXPECT_EQ(a.value, 0.0f);
    sys->RemoveAllBindings();
    EXPECT_TRUE(d.bindings.empty());
    EXPECT_TRUE(a.bindings.empty());
    // The reset left the key itself down. It has to go up first so that the next report is a real
    // press, which the unbound channel must then ignore.
    Taste(tastatur, 0x02, false);
    Taste(tastatur, 0x02, true);
    EXPECT_FALSE(d.state);
    EXPECT_EQ(&sys->GetDigitalChannel(4), &d) << "channels stay where they are";
}

} // namespace
