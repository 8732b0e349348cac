// Quarn_GlHilfe.h -- small helpers shared by the parts of the OpenGL device.
#pragma once

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdint>

#include "Grafik/Quarn_GrafikGeraet.h"

namespace GlHilfe
{
// Texture unit for uploads, outside the engine's sampler slots.
constexpr GLuint kHilfsEinheit = 31;

inline void LeereFehler()
{
    while (glGetError() != GL_NO_ERROR)
    {
    }
}

// The errors since the last LeereFehler: out of memory wins over every other error.
inline GeraetErgebnis Ergebnis()
{
    GLenum e = glGetError();
    GeraetErgebnis r = GeraetErgebnis::Ok;
    while (e != GL_NO_ERROR)
    {
        if (e == GL_OUT_OF_MEMORY)
            r = GeraetErgebnis::VideoRamVoll;
        else if (r == GeraetErgebnis::Ok)
            r = GeraetErgebnis::Fehler;
        e = glGetError();
    }
    return r;
}

inline GLenum Seite(unsigned seite) { return GL_TEXTURE_CUBE_MAP_POSITIVE_X + std::min(seite, 5u); }
inline uint32_t Stufe(uint32_t mass, unsigned stufe) { return std::max<uint32_t>(1, mass >> stufe); }
} // namespace GlHilfe
