// ZeichenDurchgang.h -- one render pass over the world: its kind, the camera, the visible area and its lights.
#pragma once

#include <cstdint>
#include <vector>

#include "Kern/TAlphaFarbe.h"
#include "Kern/TVektor.h"
#include "Objekte/Licht.h"

class Quarn_Font3D;
class Quarn_ZeichenAtlas;

namespace Logik
{
// Made on the stack of its maker for one pass. World units are tiles, 64 pixels each at zoom 1; the visible
// rectangle is the viewport of the draw context at the moment the record is made.
class ZeichenDurchgang
{
public:
    enum Art : int
    {
        FARBE = 0,
        NORMALE = 1,
        LICHTER = 2,   // objects add their lights; nothing is drawn
        RELIEF = 3,    // heights, and the shadow casters of a light
        UEBERLAGE = 4, // drawn over the lit picture
        EFFEKT = 5,    // the distortion source of the picture effect
    };
    static constexpr float PixelProTile = 64.0f;

    ZeichenDurchgang(float zoom, int art, const TVektor& zentrum);

    void AddLicht(const TVektor& positionMitHoehe, const TVektor& richtung, const TVektor& farbe, const TVektor& kegel,
                  int32_t schatten, const TVektor& ausdehnung);
    void AddParallelLicht(const TVektor& richtung, const TVektor& farbe, int32_t schatten, const TVektor& ausdehnung);

    // Queues a graphic at a world position (its centre or top-left corner as the atlas list is set up).
    // A width or height of 0 takes the graphic's own; both are scaled by the zoom.
    void ZeichneGrafik(float x, float y, Quarn_ZeichenAtlas& atlas, uint32_t id, const TAlphaFarbe& farbe, float breite,
                       float hoehe, float winkel) const;
    // Queues a text centred on a world position at the zoom's size, moved into the view, half a line from its edge,
    // where it would stand partly outside; the font is left at its own size, scale 1, alignment 0 and the given
    // colour.
    void ZeichneText(float x, float y, Quarn_Font3D& font, const char* text, const TAlphaFarbe& farbe) const;

    // Whether drawing the sprite (viewport pixels, drawn size) would leave every pixel as it is, where the context
    // leaves out such work.
    bool LaesstBildGleich(float px, float py, const Quarn_ZeichenAtlas& atlas, const TAlphaFarbe& farbe, float b,
                          float h) const;

    // Viewport pixels of a world point.
    float BildschirmX(float x) const { return (x - linksOben.x) * PixelProTile * zoom; }
    float BildschirmY(float y) const { return (y - linksOben.y) * PixelProTile * zoom; }

    int art;
    // Set by the renderer in relief passes that collect casters for a parallel light.
    bool parallelSchatten = false;
    float schattenFaktor = 1.0f;
    TVektor zentrum;
    float zoom;
    // Visible width and height in tiles.
    TVektor groesse;
    TVektor linksOben;
    TVektor rechtsUnten;
    std::vector<Licht> lichter;
};
}
