// FilmParamAnimBasis.h -- a film variable moved from a start to a target value over a time along an easing curve.
#pragma once

#include <cstdint>
#include <string>

#include "Kern/AnimKurve.h"
#include "Kern/TZeit.h"

class TEigenschaften;
class TSpeicher;

namespace Logik
{
// Owned by a film module, which applies it once per frame and drops it after the frame in which its end has
// passed. Times are absolute module-clock times, so a world module's animations survive saving with the world.
class FilmParamAnimBasis
{
public:
    static constexpr uint32_t Version = 256;

    FilmParamAnimBasis() = default;
    FilmParamAnimBasis(const std::string& name, AnimKurveTyp kurve, TZeit start, TZeit dauer)
        : name(name), start(start), dauer(dauer), kurve(kurve)
    {
    }
    virtual ~FilmParamAnimBasis() = default;

    // Writes the value at that time to the variable named by name (nodes created as needed); nothing before
    // the start.
    virtual void Bewege(TZeit jetzt, TEigenschaften& variablen) const = 0;
    // The segment 'FANO', which holds 'FANI' and the values.
    virtual void Lade(TSpeicher& speicher) = 0;
    virtual void Speichere(TSpeicher& speicher) const = 0;
    // "float", "TVektor" or "TAlphaFarbe": what the module writes before the animation.
    virtual const char* GetTypName() const = 0;

    TZeit GetEnde() const { return start + dauer; }
    // The curve value at that time; false before the start. The fraction of the duration is cut at 1; a
    // duration of 0 or less is over as soon as it has begun.
    bool Kurvenwert(TZeit jetzt, float& wert) const;

    std::string name;
    TZeit start;
    TZeit dauer;
    AnimKurveTyp kurve = Kurve_Linear;

protected:
    // The 'FANI' part.
    void LadeBasis(TSpeicher& speicher);
    void SpeichereBasis(TSpeicher& speicher) const;
};
}
