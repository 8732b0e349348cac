// X11Fensterverwaltung.h -- the window manager as it is now, against the one GLFW found once at its start.
#pragma once

struct GLFWwindow;

// GLFW asks the X server at its start whether a window manager runs that takes full-screen requests (EWMH), and
// switches full screen that way ever after: a request to the manager, or, without one, an override-redirect window
// that moves itself. A manager that starts later frames the window and does not see the override-redirect window
// grow inside the frame (the picture is cut to the old frame); one that ends leaves the requests unanswered (the
// window stays as it was). Both are made good after GLFW's switch, by the way the display needs now.
namespace X11Fensterverwaltung
{
// Whether a window manager that takes full-screen requests runs on GLFW's display now; false off X11.
bool Laeuft();

// After glfwSetWindowMonitor: the window is now meant to be on the monitor (vollbild, at 0, 0 with the size) or a
// window of the size. `damals` is what Laeuft said at GLFW's start; GLFW's own switch stands while it still says the
// same. Without a manager the window's own full-screen state is written as well (see Erneuere).
void GleicheAn(GLFWwindow* fenster, bool vollbild, bool damals, int breite, int hoehe);

// The window that holds the window manager selection of GLFW's screen: another one the moment a manager starts or
// ends, also one that is killed. 0 without a manager or off X11. One request to the server.
unsigned long Verwalter();

// A manager came or went while the game stayed as it was. A manager that ends puts the windows it had back as they
// were before it took them, a full-screen window at its window's size, and leaves their full-screen state in their
// properties for the next one (as EWMH asks). The window is made what the game has: on the monitor (vollbild, at
// 0, 0 with the size) or a window, and without a manager its own full-screen state says so, so that a manager that
// starts later neither spreads a window over the screen nor frames a full-screen one.
void Erneuere(GLFWwindow* fenster, bool vollbild, int breite, int hoehe);
}
