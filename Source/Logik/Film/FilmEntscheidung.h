// FilmEntscheidung.h -- a film element showing up to three choice panels and highlighting the one under the cursor.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "Film/FilmBasis.h"

class Quarn_ZeichenAtlas;

namespace Logik
{
// Shows the choice only: the choice reaches the film as the module's click signals ("ell", "elm", "elr"),
// which the film's signal code evaluates. The panels are laid out at the bottom of the 16:9 band of the
// screen; "pos" and "gr" place only the element's children. An empty text hides its panel.
class FilmEntscheidung : public FilmBasis
{
public:
    enum Seite
    {
        LINKS = 0,
        MITTE = 1,
        RECHTS = 2
    };

    explicit FilmEntscheidung(FilmBasis* vater);
    FilmEntscheidung(const std::string& name, FilmBasis* vater, const std::string& links, const std::string& mitte,
                     const std::string& rechts);
    ~FilmEntscheidung() override;

    // The highlights follow the module's choice cursor; a click of player 1 makes the highlighted panel flash.
    void Bewege() override;
    void Zeichne(const TVektor& position, float rotation, const TVektor& skalierung) override;
    // The segment 'FENT' holding 'FLMB', the three texts and the three highlights.
    void Lade(TSpeicher& speicher) override;
    void Speichere(TSpeicher& speicher) const override;

    const std::array<std::string, 3>& GetTexte() const { return texte; }
    const std::array<float, 3>& GetHervorhebung() const { return hervor; }
    float GetBlitz() const { return blitz; }
    Quarn_ZeichenAtlas* GetAtlas() const { return atlas.get(); }

private:
    // Graphic 0 the plain block, 1 the panel, 2 the mouse and 3 the pad symbol.
    void BaueAtlas();

    std::array<std::string, 3> texte;
    std::array<float, 3> hervor{};
    float blitz = 0.0f;
    std::unique_ptr<Quarn_ZeichenAtlas> atlas;
};
}
