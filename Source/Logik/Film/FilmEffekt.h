// FilmEffekt.h -- a film element that renders its children into a texture and puts them on screen through a
// picture effect.
#pragma once

#include <cstdint>
#include <string>

#include "Film/FilmBasis.h"
#include "Zeichnen/Sichtfenster.h"

class Quarn_ZeichenKontext;

namespace Logik
{
// Its children are drawn unplaced into its texture; its own placement reaches the effect as "gPosSkal"
// (x, y, x scale, y scale), "gRotation" and "gFarbe", beside the colour parameters the effect declares.
class FilmEffekt : public FilmBasis
{
public:
    explicit FilmEffekt(FilmBasis* vater);
    FilmEffekt(const std::string& name, FilmBasis* vater, const std::string& datei);
    ~FilmEffekt() override;

    // The effect of that file in the data directory; each parameter it declares becomes a colour parameter
    // of the element at (0, 0, 0, 1).
    void SetEffekt(const std::string& datei);

    void Zeichne(const TVektor& position, float rotation, const TVektor& skalierung) override;
    // The segment 'FEFF' holding 'FLMB' and the effect's file name.
    void Lade(TSpeicher& speicher) override;
    void Speichere(TSpeicher& speicher) const override;

    int32_t GetEffektIndex() const { return effektIndex; }
    const ZielTextur& GetZiel() const { return ziel; }

private:
    void GibZielFrei();

    ZielTextur ziel;
    // The context the texture was made in: another one (or none) has already taken it down.
    Quarn_ZeichenKontext* zielKontext = nullptr;
    std::string datei;
    int32_t effektIndex = -1;
};
}
