// Quarn_GrafikInstanz.h -- one queued sprite, laid out exactly as the per-instance vertex record.
#pragma once

#include <cstddef>

// 15 floats, uploaded unchanged (stream 1, stride 60).
struct Quarn_GrafikInstanz
{
    float zielX, zielY, zielZ;                         // viewport pixels, origin top left, y down; z the depth
    float breite, hoehe;                               // drawn size; negative mirrors along that axis
    float quelleX, quelleY, quelleBreite, quelleHoehe; // the graphic's rectangle in the atlas image
    float r, g, b, a;                                  // not premultiplied; negative a draws additively
    float winkel;                                      // radians, clockwise on screen
    float drehpunkt;                                   // 0.5: position is the centre; 0: the top-left corner
};

static_assert(sizeof(Quarn_GrafikInstanz) == 60);
static_assert(offsetof(Quarn_GrafikInstanz, breite) == 12 && offsetof(Quarn_GrafikInstanz, quelleX) == 20 &&
              offsetof(Quarn_GrafikInstanz, r) == 36 && offsetof(Quarn_GrafikInstanz, winkel) == 52);
