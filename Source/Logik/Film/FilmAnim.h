// FilmAnim.h -- a film element showing a looping sprite animation of the graphics manager.
#pragma once

#include <string>

#include "Film/FilmBasis.h"
#include "Objekte/AnimZustand.h"

namespace Logik
{
// Drawn at the graphic's own pixel size times the placement's x scale, from the graphics manager's colour
// atlas; an unknown animation name shows the manager's default sequence.
class FilmAnim : public FilmBasis
{
public:
    explicit FilmAnim(FilmBasis* vater);
    FilmAnim(const std::string& name, FilmBasis* vater, const std::string& animName);

    // Advances by the module clock's last step.
    void Bewege() override;
    void Zeichne(const TVektor& position, float rotation, const TVektor& skalierung) override;
    // The segment 'FANM' holding 'FLMB' and the animation state's 'ANZU'.
    void Lade(TSpeicher& speicher) override;
    void Speichere(TSpeicher& speicher) const override;

    const AnimZustand& GetAnim() const { return anim; }

private:
    AnimZustand anim;
};
}
