// GlfwEingabe.h -- the single-device back end: one keyboard and one mouse from GLFW's callbacks,
// text from GLFW's character callback. Events are queued and handed out in Update.
#pragma once

#include <vector>

#include "GlfwBasis.h"
#include "GlfwEreignis.h"

class GlfwEingabe : public GlfwBasis
{
public:
    // Installs the key, character, button and scroll callbacks; callbacks installed before are
    // still called and are put back on destruction.
    explicit GlfwEingabe(void* fenster);
    ~GlfwEingabe() override;

protected:
    void LiesEreignisse() override;

private:
    static void TastenRueckruf(GLFWwindow* w, int taste, int scancode, int aktion, int mods);
    static void ZeichenRueckruf(GLFWwindow* w, unsigned zeichen);
    static void KnopfRueckruf(GLFWwindow* w, int knopf, int aktion, int mods);
    static void RadRueckruf(GLFWwindow* w, double dx, double dy);

    static GlfwEingabe* aktiv;

    std::vector<GlfwEreignis> warteschlange;
    GlfwVerteiler verteiler;
    Orvix::StandardMouse* maus;
    Orvix::StandardKeyboard* tastatur;
    GLFWkeyfun vorTaste = nullptr;
    GLFWcharfun vorZeichen = nullptr;
    GLFWmousebuttonfun vorKnopf = nullptr;
    GLFWscrollfun vorRad = nullptr;
    int sperrModusVorher = GLFW_FALSE;
    double cursorX = 0.0, cursorY = 0.0; // at the last frame
};
