// Quarn_GlFormat.h -- how each engine pixel format is stored and uploaded in OpenGL.
#pragma once

#include <epoxy/gl.h>

#include "Grafik/Quarn_GrafikGeraet.h"

struct Quarn_GlFormat
{
    GLenum intern;  // internal format
    GLenum format;  // client format (0 for compressed formats)
    GLenum typ;     // client type
    unsigned bytes; // bytes per pixel; for compressed formats bytes per 4 x 4 block
    bool komprimiert;
    bool nurAlpha; // A8: red channel swizzled into alpha

    static const Quarn_GlFormat& Von(GeraetFormat f);
};
