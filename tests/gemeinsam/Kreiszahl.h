// Kreiszahl.h -- pi as the game's float angles use it.
#pragma once

#include <numbers>

inline constexpr float Pi = std::numbers::pi_v<float>;
