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
// window of the size. `damals` is what Laeuft said at GLFW's start; nothing happens while it still says the same.
void GleicheAn(GLFWwindow* fenster, bool vollbild, bool damals, int breite, int hoehe);
}
