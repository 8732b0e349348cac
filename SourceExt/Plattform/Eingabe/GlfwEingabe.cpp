// GlfwEingabe.cpp -- GLFW callbacks into the event queue.
#include "GlfwEingabe.h"

// Collects GLFW's key, character, button and scroll callbacks in a queue and hands them to the one
// mouse and keyboard when LiesEreignisse runs. GLFW's callbacks carry no object pointer, so the
// static functions find their instance through aktiv, which holds the instance created last. Each
// of them queues its event first and then calls the callback that was installed before. Cursor
// movement takes another path: LiesEreignisse polls the position and compares it with the one from
// its previous run.
GlfwEingabe* GlfwEingabe::aktiv = nullptr;

GlfwEingabe::GlfwEingabe(void* f) : GlfwBasis(f)
{
    maus = NeueMaus();
    tastatur = NeueTastatur();
    // The starting point for the first difference; from 0,0 the first movement would be a jump
    // across the window.
    glfwGetCursorPos(fenster, &cursorX, &cursorY);

    aktiv = this;
    // Num Lock decides the keypad's decimal key; GLFW reports it only in this mode.
    sperrModusVorher = glfwGetInputMode(fenster, GLFW_LOCK_KEY_MODS);
    glfwSetInputMode(fenster, GLFW_LOCK_KEY_MODS, GLFW_TRUE);
    vorTaste = glfwSetKeyCallback(fenster, TastenRueckruf);
    vorZeichen = glfwSetCharCallback(fenster, ZeichenRueckruf);
    vorKnopf = glfwSetMouseButtonCallback(fenster, KnopfRueckruf);
    vorRad = glfwSetScrollCallback(fenster, RadRueckruf);
}

// Puts back the callbacks and the lock-key mode the constructor found. aktiv is cleared only if it
// still points here, so an instance created later stays registered.
GlfwEingabe::~GlfwEingabe()
{
    glfwSetKeyCallback(fenster, vorTaste);
    glfwSetCharCallback(fenster, vorZeichen);
    glfwSetMouseButtonCallback(fenster, vorKnopf);
    glfwSetScrollCallback(fenster, vorRad);
    glfwSetInputMode(fenster, GLFW_LOCK_KEY_MODS, sperrModusVorher);
    if (aktiv == this)
        aktiv = nullptr;
}

// Reports the movement first, then the queued events, so a click in the same run comes after the
// movement. A cursor going from 100 to 130 gives x = 30.
void GlfwEingabe::LiesEreignisse()
{
    // In multi-device mode mice move by their own movement only; the one mouse GLFW knows
    // takes the cursor's, so it keeps moving when the host switches modes.
    double x = 0.0, y = 0.0;
    glfwGetCursorPos(fenster, &x, &y);
    if (HasFocus() && IsMultiDeviceMode() && (x != cursorX || y != cursorY))
    {
        Orvix::MausBericht b;
        b.x = static_cast<float>(x - cursorX);
        b.y = static_cast<float>(y - cursorY);
        maus->VerarbeiteBericht(b);
    }
    // Stored even without focus or outside multi-device mode, so movement made in the meantime
    // does not arrive later as one big step.
    cursorX = x;
    cursorY = y;
    if (HasFocus())
        verteiler.Verteile(warteschlange, tastatur, maus);
    // Emptied without focus too; otherwise old events would be delivered once the focus returns.
    warteschlange.clear();
}

// The queue keeps the order in which GLFW calls back, and Verteile needs it to match a press with
// the character behind it.
void GlfwEingabe::TastenRueckruf(GLFWwindow* w, int taste, int scancode, int aktion, int mods)
{
    if (aktiv && aktiv->fenster == w)
    {
        GlfwEreignis e{GlfwEreignis::Taste};
        e.taste = taste;
        e.scancode = scancode;
        e.aktion = aktion;
        e.mods = mods;
        aktiv->warteschlange.push_back(e);
        if (aktiv->vorTaste)
            aktiv->vorTaste(w, taste, scancode, aktion, mods);
    }
}

void GlfwEingabe::ZeichenRueckruf(GLFWwindow* w, unsigned zeichen)
{
    if (aktiv && aktiv->fenster == w)
    {
        GlfwEreignis e{GlfwEreignis::Zeichen};
        e.zeichen = zeichen;
        aktiv->warteschlange.push_back(e);
        if (aktiv->vorZeichen)
            aktiv->vorZeichen(w, zeichen);
    }
}

void GlfwEingabe::KnopfRueckruf(GLFWwindow* w, int knopf, int aktion, int mods)
{
    if (aktiv && aktiv->fenster == w)
    {
        GlfwEreignis e{GlfwEreignis::Knopf};
        e.taste = knopf;
        e.aktion = aktion;
        e.mods = mods;
        aktiv->warteschlange.push_back(e);
        if (aktiv->vorKnopf)
            aktiv->vorKnopf(w, knopf, aktion, mods);
    }
}

void GlfwEingabe::RadRueckruf(GLFWwindow* w, double dx, double dy)
{
    if (aktiv && aktiv->fenster == w)
    {
        GlfwEreignis e{GlfwEreignis::Rad};
        // Only the vertical offset is queued; dx still reaches the earlier callback.
        e.rad = dy;
        aktiv->warteschlange.push_back(e);
        if (aktiv->vorRad)
            aktiv->vorRad(w, dx, dy);
    }
}
