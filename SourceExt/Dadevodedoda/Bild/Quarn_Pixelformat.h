// Quarn_Pixelformat.h -- the pixel formats of images, regions and textures, with their sizes.
#pragma once

#include <cstdint>

enum Quarn_Pixelformat : int32_t
{
    PXFMT_A8R8G8B8 = 0,
    PXFMT_R5G6B5 = 1,
    PXFMT_A2B10G10R10 = 2,
    PXFMT_R16F = 3,
    PXFMT_G16R16F = 4,
    PXFMT_A16B16G16R16F = 5,
    PXFMT_R32F = 6,
    PXFMT_G32R32F = 7,
    PXFMT_A32B32G32R32F = 8,
    PXFMT_G16R16 = 9,
    PXFMT_A16B16G16R16 = 10,
    PXFMT_DXT1 = 11,
    PXFMT_DXT3 = 12,
    PXFMT_DXT5 = 13,
    PXFMT_A8 = 14,
    PXFMT_ANZAHL = 15,
};

// Bits per pixel, used for pitches and sizes; 0 for a value that is no format.
constexpr uint32_t PixelformatBits(Quarn_Pixelformat f)
{
    constexpr uint32_t bits[PXFMT_ANZAHL] = {32, 16, 32, 16, 32, 64, 32, 64, 128, 32, 64, 4, 8, 8, 8};
    return f >= 0 && f < PXFMT_ANZAHL ? bits[f] : 0;
}

// Bytes per pixel, used to address single pixels (1 for the block-compressed formats).
constexpr uint32_t PixelformatBytes(Quarn_Pixelformat f)
{
    constexpr uint32_t bytes[PXFMT_ANZAHL] = {4, 2, 4, 2, 4, 8, 4, 8, 16, 4, 8, 1, 1, 1, 1};
    return f >= 0 && f < PXFMT_ANZAHL ? bytes[f] : 0;
}

constexpr bool IstDxt(Quarn_Pixelformat f) { return f == PXFMT_DXT1 || f == PXFMT_DXT3 || f == PXFMT_DXT5; }

// Bytes of one 4 x 4 block of a block-compressed format.
constexpr uint32_t DxtBlockGroesse(Quarn_Pixelformat f) { return f == PXFMT_DXT1 ? 8 : 16; }

constexpr bool IstPixelformat(int32_t f) { return f >= 0 && f < PXFMT_ANZAHL; }
