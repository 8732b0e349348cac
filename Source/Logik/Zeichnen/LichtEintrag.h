// LichtEintrag.h -- a light as the renderer handles it in one frame, and the vertices of light and shadow quads.
#pragma once

#include <cstdint>

#include "Kern/TVektor.h"

namespace Logik
{
// Built anew every frame from the lights the objects queued.
struct LichtEintrag
{
    uint8_t art = 0; // 0 point or spot, 1 parallel
    // The light's position; for a parallel light the direction term, which points back towards the light and is
    // 2 high where the light comes down steeply enough.
    TVektor position;
    TVektor achse;
    TVektor farbe;
    TVektor kegel; // range, inner and outer cone angle
    bool schatten = false;
    TVektor ausdehnung; // round extent, half-extent x, half-extent y
    uint32_t reserviert = 0;
    // The lit rectangle of ground in tiles (z unused).
    TVektor min, max;
    // The shadow's rectangle in the shadow atlas, in pixels; the atlas's last pixel without a shadow.
    uint32_t atlasX = 0, atlasY = 0, atlasBreite = 1, atlasHoehe = 1;
};

// A corner of a light quad, 88 bytes: the light program's vertex layout.
struct LichtVertex
{
    float position[3]; // clip coordinates
    float welt[3];     // the ground point (z 0)
    float licht[3];    // the light; for a parallel light the ground point plus the direction term
    float achse[3];
    float farbe[3];
    float kegel[3];  // range, cos outer angle, 1 / max(cos inner - cos outer, 0.001)
    float schirm[2]; // coordinates in the screen-sized pictures, v 1 at the top
    float atlas[2];  // coordinates in the shadow atlas, v 1 at the top
};
static_assert(sizeof(LichtVertex) == 88);

// A corner of a shadow quad, 84 bytes: the shadow programs' vertex layout.
struct SchattenVertex
{
    float position[3];  // clip coordinates in the shadow atlas
    float welt[3];      // the ground point (z 0)
    float abbildung[4]; // occluder-map coordinates = world xy * (x, y) + (z, w)
    float licht[3];     // as in LichtVertex
    float info[4];      // this corner in the atlas (pixels, later texture coordinates), parallel flag, extent
    float rechteck[4];  // the atlas rectangle: left, top, right, bottom (pixels, later texture coordinates)
};
static_assert(sizeof(SchattenVertex) == 84);
}
