// AnimZustand.h -- which sprite animation an object shows, how far it has run and what follows it.
#pragma once

#include <cstdint>

#include "Kern/TZeit.h"

struct TAlphaFarbe;
class TSpeicher;
struct TVektor;

namespace Logik
{
class AnimSequenz;
class GrafikVerwaltung;
class ZeichenDurchgang;

// A value member of its object. The sequences belong to the graphics manager and are only pointed at.
class AnimZustand
{
public:
    enum Modus : uint32_t
    {
        EINMAL = 0,   // play once, then the queued sequence (or stop)
        HALTEN = 1,   // play once and hold the last frame
        SCHLEIFE = 2, // loop
    };
    static constexpr uint32_t Version = 256;

    // Starts the sequence at its first frame at speed 1. A new sequence empties the queue; restarting the
    // one that plays keeps it.
    void SetAnim(const AnimSequenz* sequenz, uint32_t modus);
    // The current sequence finishes once and the given one loops after it; with nothing playing it starts
    // looping at once.
    void SpieleDanach(const AnimSequenz* sequenz);
    // The current sequence finishes once and the one before the last change returns with its mode.
    void SpieleZurueck();
    // Swaps the picture of a running cycle (walking direction, weapon): the time stays and the frame is kept
    // where the new sequence has it, else its last.
    void WechsleSequenz(const AnimSequenz* sequenz);

    void Bewege(TZeit delta);
    // Draws the current frame centred at the position through the graphics manager's atlas for the pass.
    void Zeichne(ZeichenDurchgang& durchgang, const TVektor& position, const TAlphaFarbe& farbe, float winkel,
                 float skalierung, float hoehe) const;
    void Zeichne(const GrafikVerwaltung& grafik, ZeichenDurchgang& durchgang, const TVektor& position,
                 const TAlphaFarbe& farbe, float winkel, float skalierung, float hoehe) const;

    // The segment 'ANZU'; sequences are stored by their name in the graphics manager. The forms without a
    // manager use the global one: loading without it throws, saving without it writes empty names.
    void Lade(TSpeicher& speicher);
    void Lade(TSpeicher& speicher, const GrafikVerwaltung& grafik);
    void Speichere(TSpeicher& speicher) const;
    void Speichere(TSpeicher& speicher, const GrafikVerwaltung& grafik) const;

    // The graphic of the current frame, -1 when nothing is shown.
    int32_t GetGrafik() const;

    const AnimSequenz* sequenz = nullptr;
    uint32_t modus = EINMAL;
    // Factor on the elapsed time; negative plays backward.
    float geschwindigkeit = 1.0f;
    // Spent in the current frame.
    TZeit zeit;
    uint32_t frame = 0;
    const AnimSequenz* danach = nullptr;
    uint32_t danachModus = EINMAL;
    const AnimSequenz* vorher = nullptr;
    uint32_t vorherModus = EINMAL;

private:
    // The queued sequence takes over at its start, or the animation stops without one.
    void NimmDanach();
    void BewegeVorwaerts();
    void BewegeRueckwaerts();
    void SchreibeSegment(TSpeicher& speicher, const GrafikVerwaltung* grafik) const;
};
}
