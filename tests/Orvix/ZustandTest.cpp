// ZustandTest.cpp -- instance life, log lines, focus, mouse grab and multi-device mode.
#include "OrvixFixture.h"

#include <stdexcept>

namespace
{

class ZustandTest : public OrvixTest
{
protected:
    void SetUp() override
    {
        OrvixTest::SetUp();
        pad = sys->NeuerJoystick();
        maus = sys->NeueMaus();
        tastatur = sys->NeueTastatur();
        Bereit();
    }
    Orvix::StandardJoystick* pad;
    Orvix::StandardMouse* maus;
    Orvix::StandardKeyboard* tastatur;
};

TEST_F(ZustandTest, FocusLossReleasesEverythingWithOrdinaryEvents)
{
    sys->GetDigitalChannel(1).AddButton(tastatur->id, 0x39);
    sys->GetDigitalChannel(2).AddButton(maus->id, 0);
    sys->GetDigitalChannel(3).AddButton(pad->id, 0);
    sys->GetAnalogChannel(4).AddAxis(pad->id, 1);
    Orvix::PadZustand z;
    z.tasten = 1;
    z.achsen[1] = 0.75f;
    sys->pads[pad->plattformId] = z;
    Frame(16);
    Taste(tastatur, 0x39, true);
    Knopf(maus, 0, true);
    sys->handler = nullptr;
    sys->SetFocus(false);
    EXPECT_EQ(gOrvixLog, (Aufrufe{"Orvix: lost focus"}));
    for (int id : {1, 2, 3})
        EXPECT_FALSE(sys->GetDigitalChannel(id).state) << id;
    EXPECT_EQ(sys->GetAnalogChannel(4).value, 0.0f);
    EXPECT_TRUE(tastatur->WasKeyReleased(0x39));
    EXPECT_TRUE(maus->WasButtonReleased(0));
    EXPECT_TRUE(pad->WasButtonReleased(0));

    // Unfocused, pads are not read; a second loss changes nothing.
    Frame(16);
    EXPECT_FALSE(pad->IsButtonDown(0));
    sys->SetFocus(false);
    EXPECT_EQ(gOrvixLog.size(), 1u);

    // Regaining the focus puts mouse 0 on the cursor.
    sys->handler = &h;
    h.Hole();
    sys->cursorX = 40.0f;
    sys->SetFocus(true);
    EXPECT_EQ(gOrvixLog.back(), "Orvix: got focus");
    EXPECT_EQ(h.Hole(), (Aufrufe{"Move 1 40 0", "Analog 1 0 40"}));
}

TEST_F(ZustandTest, GrabFollowsWishFocusAndMode)
{
    sys->SetMouseGrab(true);
    EXPECT_EQ(gOrvixLog, (Aufrufe{"Orvix: enabled mouse grab", "Orvix: grabbing mouse"}));
    EXPECT_TRUE(sys->IsGrabbed());
    EXPECT_TRUE(sys->gefangen);
    // The pointer is put where the first mouse is (it starts at the corner here), not at the centre.
    ASSERT_FALSE(sys->gesetzteCursor.empty());
    EXPECT_EQ(sys->gesetzteCursor.back(), (std::pair{0.0f, 0.0f}));

    // Grabbed: the pointer stays where it is put (an absolute pointer, a warp) and the mouse is there; the
    // pointer is not pulled back anywhere.
    h.Hole();
    const size_t gesetzt = sys->gesetzteCursor.size();
    struct
    {
        float cx, cy;
    } const ziele[] = {{410.0f, 300.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {740.0f, 460.0f}};
    for (const auto& z : ziele)
    {
        const float x0 = maus->GetMouseX(), y0 = maus->GetMouseY();
        sys->cursorX = z.cx;
        sys->cursorY = z.cy;
        Frame(16);
        EXPECT_EQ(maus->GetMouseX(), z.cx);
        EXPECT_EQ(maus->GetMouseY(), z.cy);
        EXPECT_EQ(maus->GetRelMouseX(), z.cx - x0);
        EXPECT_EQ(maus->GetRelMouseY(), z.cy - y0);
    }
    EXPECT_EQ(sys->gesetzteCursor.size(), gesetzt);
    EXPECT_EQ(h.Hole().size(), 9u); // three moves of both axes: the move and an analog event per axis

    gOrvixLog.clear();
    sys->SetMultiDeviceMode(true);
    EXPECT_EQ(gOrvixLog, (Aufrufe{"Orvix: enabled multi mouse mode", "Orvix: releasing mouse"}));
    EXPECT_FALSE(sys->gefangen);
    EXPECT_EQ(sys->gesetzteCursor.back(), (std::pair{740.0f, 460.0f}));

    gOrvixLog.clear();
    sys->SetMultiDeviceMode(false);
    sys->SetFocus(false);
    sys->SetMouseGrab(false);
    sys->SetMouseGrab(false);
    EXPECT_EQ(gOrvixLog, (Aufrufe{"Orvix: disabled multi mouse mode", "Orvix: grabbing mouse", "Orvix: lost focus",
                                  "Orvix: releasing mouse", "Orvix: disabled mouse grab"}));
}

TEST_F(ZustandTest, ReleasedGrabPutsTheCursorOnTheMouseWithinTheWindow)
{
    sys->SetMultiDeviceMode(true);
    Orvix::MausBericht weit;
    weit.x = 5000.5f;
    weit.y = -30.0f;
    maus->VerarbeiteBericht(weit);
    sys->SetMultiDeviceMode(false);
    sys->SetMouseGrab(true);
    sys->SetMouseGrab(false);
    EXPECT_EQ(sys->gesetzteCursor.back(), (std::pair{800.0f, 0.0f}));
}

TEST_F(ZustandTest, AfterTheMultiMouseModeThePointerAndTheMouseAgree)
{
    sys->SetMouseGrab(true);
    sys->cursorX = 100.0f;
    sys->cursorY = 100.0f;
    Frame(16);
    // Each mouse steers its own player: the first one drifts by its reports, the system pointer elsewhere.
    sys->SetMultiDeviceMode(true);
    Orvix::MausBericht weg;
    weg.x = 150.0f;
    weg.y = 215.0f;
    maus->VerarbeiteBericht(weg);
    sys->cursorX = 983.0f;
    sys->cursorY = 119.0f;
    sys->SetMultiDeviceMode(false);
    // Grabbed again: the pointer is put where the mouse's cursor is, and follows the pointer from there.
    EXPECT_TRUE(sys->gefangen);
    EXPECT_EQ(sys->gesetzteCursor.back(), (std::pair{250.0f, 315.0f}));
    Frame(16);
    EXPECT_EQ(maus->GetMouseX(), 250.0f);
    EXPECT_EQ(maus->GetMouseY(), 315.0f);
    sys->cursorX = 740.0f;
    sys->cursorY = 460.0f;
    Frame(16);
    EXPECT_EQ(maus->GetMouseX(), 740.0f);
    EXPECT_EQ(maus->GetMouseY(), 460.0f);
}

TEST_F(ZustandTest, CursorOutsideTheUsableRangeIsIgnored)
{
    sys->cursorX = 50.0f;
    sys->cursorY = 60.0f;
    Frame(16);
    sys->cursorX = -1.0f;
    Frame(16);
    EXPECT_EQ(maus->GetMouseX(), 50.0f);
    sys->cursorX = 20000.0f;
    Frame(16);
    EXPECT_EQ(maus->GetMouseX(), 50.0f);
}

TEST(OrvixInstanz, InitializeLogsFailureAndRefusesASecondInstance)
{
    gOrvixLog.clear();
    Orvix::InputSystem::SetLogCallback(OrvixLogMerken);
    EXPECT_FALSE(Orvix::InputSystem::Initialize(nullptr)) << "no back end installed";
    Orvix::InputSystem::SetBackEnd(Orvix::TestInput::Fabrik);
    gOrvixLog.clear();
    EXPECT_FALSE(Orvix::InputSystem::Initialize(nullptr));
    EXPECT_EQ(gOrvixLog, (Aufrufe{"Exception while creating Orvix instance: Window is not valid"}));
    EXPECT_EQ(Orvix::InputSystem::GetInstance(), nullptr);

    int fenster = 0;
    gOrvixLog.clear();
    ASSERT_TRUE(Orvix::InputSystem::Initialize(&fenster));
    EXPECT_EQ(gOrvixLog, (Aufrufe{"Orvix instance created."}));
    EXPECT_THROW(Orvix::InputSystem::Initialize(&fenster), std::runtime_error);
    delete Orvix::InputSystem::GetInstance();
    EXPECT_EQ(gOrvixLog.back(), "Orvix instance going down.");
    EXPECT_EQ(Orvix::InputSystem::GetInstance(), nullptr);

    // Long lines are cut to 1022 characters.
    Orvix::InputSystem::Log("%s", std::string(5000, 'x').c_str());
    EXPECT_EQ(gOrvixLog.back().size(), 1022u);
    Orvix::InputSystem::SetLogCallback(nullptr);
    Orvix::InputSystem::Log("nothing");
    EXPECT_EQ(gOrvixLog.back().size(), 1022u);
    Orvix::InputSystem::SetBackEnd(nullptr);
}

} // namespace
