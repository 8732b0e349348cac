// TastenWiederholungTest.cpp -- key repeat against a clock the test moves.
#include "OrvixFixture.h"

namespace
{

class WiederholungTest : public OrvixTest
{
protected:
    void SetUp() override
    {
        OrvixTest::SetUp();
        tastatur = sys->NeueTastatur();
        sys->GetDigitalChannel(1).AddButton(tastatur->id, 0x1E);
        Bereit();
    }
    // Frames of 10 ms; the repeat's own rounding may shift a repeat by one of them.
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            Frame(10);
    }
    Orvix::StandardKeyboard* tastatur;
};

const Aufrufe wiederholung = {"Key 0 30 up", "Digital 0 30 up", "Key 0 30 down", "Unicode 0 97", "Digital 0 30 down"};

TEST_F(WiederholungTest, RepeatsAfterDelayThenEveryIntervalAndStopsOnRelease)
{
    Taste(tastatur, 0x1E, true, u'a');
    h.Hole();
    Frames(69);
    EXPECT_TRUE(h.Hole().empty());
    Frames(2);
    EXPECT_EQ(h.Hole(), wiederholung);
    EXPECT_TRUE(sys->GetDigitalChannel(1).state) << "the key stays down";
    EXPECT_FALSE(sys->GetDigitalChannel(1).changed);
    Frames(8);
    EXPECT_TRUE(h.Hole().empty());
    Frames(2);
    EXPECT_EQ(h.Hole(), wiederholung);

    Taste(tastatur, 0x1E, false);
    h.Hole();
    Frame(5000);
    Frame(100);
    EXPECT_TRUE(h.Hole().empty());
}

TEST_F(WiederholungTest, LongFramesGiveAtMostOneRepeatEach)
{
    Taste(tastatur, 0x1E, true, u'a');
    h.Hole();
    int wiederholungen = 0;
    for (int i = 0; i < 10; ++i)
    {
        Frame(3000);
        wiederholungen += static_cast<int>(h.Hole().size() / wiederholung.size());
    }
    // 0.7 s at 0.1 s per frame: the first repeat comes in frame 7, then one in each frame.
    EXPECT_EQ(wiederholungen, 4);
}

TEST_F(WiederholungTest, NewPressReplacesTheRepeatingKeyAndDisabledRepeatArmsNothing)
{
    Taste(tastatur, 0x1E, true, u'a');
    Taste(tastatur, 0x30, true, u'b');
    Taste(tastatur, 0x1E, false); // not the repeating key: the repeat of B goes on
    h.Hole();
    Frames(71);
    EXPECT_EQ(h.Hole(),
              (Aufrufe{"Key 0 48 up", "Digital 0 48 up", "Key 0 48 down", "Unicode 0 98", "Digital 0 48 down"}));
    Taste(tastatur, 0x30, false);

    sys->keyRepeatEnabled = false;
    Taste(tastatur, 0x1E, true);
    h.Hole();
    Frames(100);
    EXPECT_TRUE(h.Hole().empty());
}

TEST_F(WiederholungTest, ARepeatNeitherSwitchesATakenKeysChannelOnNorFollowsTheKeyToAnotherReceiver)
{
    // A receiver that takes typed characters, as a console does: the held key types again and again, but
    // its channel (a movement) stays off.
    h.nimmt = {"Unicode"};
    Taste(tastatur, 0x1E, true, u'a');
    Frames(100);
    const Aufrufe aufrufe = h.Hole();
    EXPECT_GE(aufrufe.size(), 10u) << "repeats reached the receiver";
    EXPECT_FALSE(sys->GetDigitalChannel(1).state);
    Taste(tastatur, 0x1E, false);
    EXPECT_FALSE(sys->GetDigitalChannel(1).state);

    // Held while the receiver changes (the console opens): the new one gets no repeats of it.
    h.nimmt.clear();
    Taste(tastatur, 0x1E, true, u'a');
    EXPECT_TRUE(sys->GetDigitalChannel(1).state);
    Protokoll konsole;
    sys->handler = &konsole;
    Frames(100);
    EXPECT_TRUE(konsole.aufrufe.empty());
    sys->handler = &h;
    h.Hole();
    Frames(100);
    EXPECT_TRUE(h.Hole().empty()) << "the repeat ended with the change";
}

} // namespace
