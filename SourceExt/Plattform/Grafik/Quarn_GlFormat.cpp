// Quarn_GlFormat.cpp -- the format table: A8R8G8B8 is BGRA bytes, the float formats keep their channels.
#include "Quarn_GlFormat.h"

// Finds the OpenGL description of an engine format by using the enum value as the row number. The
// rows therefore have to stand in the order of GeraetFormat.
const Quarn_GlFormat& Quarn_GlFormat::Von(GeraetFormat f)
{
    // The first row reads a pixel as one 32-bit word, alpha on top: 0xFFFF0000 is opaque red.
    static const Quarn_GlFormat tabelle[] = {
        {GL_RGBA8, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, 4, false, false},
        {GL_RGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 2, false, false},
        {GL_RGB10_A2, GL_RGBA, GL_UNSIGNED_INT_2_10_10_10_REV, 4, false, false},
        {GL_R16F, GL_RED, GL_HALF_FLOAT, 2, false, false},
        {GL_RG16F, GL_RG, GL_HALF_FLOAT, 4, false, false},
        {GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT, 8, false, false},
        {GL_R32F, GL_RED, GL_FLOAT, 4, false, false},
        {GL_RG32F, GL_RG, GL_FLOAT, 8, false, false},
        {GL_RGBA32F, GL_RGBA, GL_FLOAT, 16, false, false},
        {GL_RG16, GL_RG, GL_UNSIGNED_SHORT, 4, false, false},
        {GL_RGBA16, GL_RGBA, GL_UNSIGNED_SHORT, 8, false, false},
        {GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, 0, 0, 8, true, false},
        {GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, 0, 0, 16, true, false},
        {GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 0, 0, 16, true, false},
        {GL_R8, GL_RED, GL_UNSIGNED_BYTE, 1, false, true},
    };
    const size_t i = size_t(f);
    // With 15 rows, 14 is the last valid index; 15 or more falls back to row 0, GL_RGBA8.
    return tabelle[i < sizeof tabelle / sizeof tabelle[0] ? i : 0];
}
