// GlfwPad.h -- a GLFW gamepad state in the XInput pad layout: 13 buttons and 8 axes.
#pragma once

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "StandardJoystick.h"

constexpr int padTasten = 13;
constexpr int padAchsen = 8;

// Axes: 0 left x, 1 left y, 2 left trigger, 3 right x, 4 right y, 5 right trigger, 6 d-pad x,
// 7 d-pad y. Sticks run from -1 (left, up) to 1, triggers from 0 (rest) to 1. Buttons: A 0, B 1,
// X 2, Y 3, left shoulder 4, right shoulder 5, start 6, back 7, left thumb 9, right thumb 10.
Orvix::PadZustand PadAusGlfw(const GLFWgamepadstate& zustand);
