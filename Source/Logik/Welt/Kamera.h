// Kamera.h -- the view of the story and arcade modes: aims at a point or follows an object, zooms and shakes.
#pragma once

#include <cstdint>

#include "Kern/TVektor.h"

class TSpeicher;

namespace Logik
{
class BasisObjekt;
class Welt;

// Owned by a game mode and moved once per frame after the world, on the game clock's step, so it keeps
// moving while the world is paused. The mode draws at zoom x bildSkalierung around wackelZentrum.
class Kamera
{
public:
    static constexpr uint32_t Version = 256;

    Kamera() = default;

    // With an object of that id, position is the offset from it; otherwise the point looked at. The focus
    // jumps there, only the zoom approaches the target.
    void SetFokus(float zielZoom, int objektId, const TVektor& position);
    void Bewege();
    // The display scale of a window of that many pixels: the game is made for 1440 x 900, shrinks with smaller
    // windows and grows only past 1920 pixels across, so that a small window shows a little more of the map.
    static float BildSkalierung(float breite, float hoehe);

    // 'KAES'. The followed object is resolved again by the next Bewege.
    void LadeZustand(TSpeicher& speicher);
    void SpeichereZustand(TSpeicher& speicher) const;

    Welt* welt = nullptr;
    TVektor zentrum{20.0f, 40.0f, 0.0f};
    // While following: the offset from the object; otherwise the point looked at.
    TVektor fokus{0.0f, 0.0f, 0.0f};
    float zoom = 1.0f;
    int32_t folgeId = -1;
    // The object as last resolved, and its registration number: another object under the same id ends the
    // following, also one that took over the old one's memory.
    BasisObjekt* folgeObjekt = nullptr;
    uint64_t folgeNummer = 0;
    TVektor ziel{20.0f, 40.0f, 0.0f};
    float zielZoom = 1.0f;
    float bildSkalierung = 1.0f;
    TVektor wackelZentrum{0.0f, 0.0f, 0.0f};
};

// The zoom moves towards its target by a factor of 10 per second of step and stops there.
float NaeherZoom(float zoom, float zielZoom, float sekunden);
// The centre shaken by the world's screen shake at the world's time.
TVektor WackelZentrum(const Welt& welt, const TVektor& zentrum);
}
