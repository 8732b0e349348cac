// SpeicherHilfe.h -- what the serialisation tests share: the bytes a buffer holds, and the property trees' tag.
#pragma once

#include <cstdint>

#include "SpeicherTestHilfe.h"

// 'EIGN': the segment a property tree is written in.
inline constexpr uint32_t EIGN = 0x4549474E;
