// Quarn_EglGeraet.h -- an OpenGL device without window or X server (EGL surfaceless), for tests and tools.
#pragma once

#include <memory>

#include "Grafik/Quarn_GrafikGeraet.h"

namespace Quarn_EglGeraet
{
// A device with a back buffer of the mode's size; null when no surfaceless GL 3.3 core context can be made.
std::unique_ptr<Quarn_GrafikGeraet> Erzeuge(const GeraetModus& modus);
}
