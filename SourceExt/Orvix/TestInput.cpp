// TestInput.cpp -- the platform-free back end.
#include "TestInput.h"

#include <stdexcept>

namespace Orvix
{

// Replaces the platform with public fields a test fills in: the overrides answer reads from them
// and record what is set. Fabrik throws on a null window, and the device creators assign an id
// before calling AddDevice.
InputSystem* TestInput::Fabrik(void* fenster)
{
    if (!fenster)
        throw std::runtime_error("Window is not valid");
    return new TestInput();
}

StandardMouse* TestInput::NeueMaus()
{
    auto* m = new StandardMouse(this);
    m->id = NaechsteId();
    AddDevice(m);
    return m;
}

StandardKeyboard* TestInput::NeueTastatur()
{
    auto* k = new StandardKeyboard(this);
    k->id = NaechsteId();
    AddDevice(k);
    return k;
}

StandardJoystick* TestInput::NeuerJoystick(int tasten, int achsen)
{
    // Pads are numbered 0, 1, 2 in order of creation, apart from their ids; LiesPad looks up the
    // state under this number.
    auto* j = new StandardJoystick(this, tasten, achsen, naechstesPad++);
    j->id = NaechsteId();
    AddDevice(j);
    return j;
}

void TestInput::LiesEreignisse()
{
    if (ereignisse)
        ereignisse();
}

bool TestInput::LiesPad(StandardJoystick& pad, PadZustand& zustand)
{
    auto it = pads.find(pad.plattformId);
    if (it == pads.end())
        return false;
    zustand = it->second;
    return true;
}

bool TestInput::GetCursor(float& x, float& y)
{
    x = cursorX;
    y = cursorY;
    return cursorLesbar;
}

void TestInput::SetCursor(float x, float y)
{
    cursorX = x;
    cursorY = y;
    // Repeated positions are kept too, so the list shows every call in order.
    gesetzteCursor.emplace_back(x, y);
}

void TestInput::GetFenstergroesse(int& b, int& h)
{
    b = breite;
    h = hoehe;
}

} // namespace Orvix
