// SystemEingabe.h -- the input library's back-end factory on Linux, installed by the host with
// Orvix::InputSystem::SetBackEnd before Initialize. The window is the GLFWwindow*.
#pragma once

#include "InputSystem.h"

Orvix::InputSystem* ErzeugeSystemEingabe(void* fenster);
