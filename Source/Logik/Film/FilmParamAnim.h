// FilmParamAnim.h -- the parameter animation of one value type: a float, a vector or a colour.
#pragma once

#include "Film/FilmParamAnimBasis.h"
#include "Kern/TAlphaFarbe.h"
#include "Kern/TVektor.h"

namespace Logik
{
// Instantiated for float, TVektor and TAlphaFarbe only. A vector is written as the float children x, y, z of
// its variable, a colour as r, g, b, a.
template <class T> class FilmParamAnim : public FilmParamAnimBasis
{
public:
    FilmParamAnim() = default;
    FilmParamAnim(const std::string& name, AnimKurveTyp kurve, const T& startWert, const T& zielWert, TZeit start,
                  TZeit dauer);

    void Bewege(TZeit jetzt, TEigenschaften& variablen) const override;
    void Lade(TSpeicher& speicher) override;
    void Speichere(TSpeicher& speicher) const override;
    const char* GetTypName() const override;

    // The value at curve value k: start + k x difference, component by component.
    T Wert(float k) const;
    T GetZiel() const { return Wert(1.0f); }

    T startWert{};
    T differenz{};
};

extern template class FilmParamAnim<float>;
extern template class FilmParamAnim<TVektor>;
extern template class FilmParamAnim<TAlphaFarbe>;
}
