// FilmText.h -- a film element writing a translated text into a box.
#pragma once

#include <string>

#include "Film/FilmBasis.h"

namespace Logik
{
// The box is centred on the placed position, "gr" x times the area's width wide and "gr" y times its height
// high; lines wrap at its width and are cut at its height. Written with the 28-pixel GUI font.
class FilmText : public FilmBasis
{
public:
    explicit FilmText(FilmBasis* vater);
    // Keeps the translation of the text.
    FilmText(const std::string& name, FilmBasis* vater, const std::string& text);

    void Zeichne(const TVektor& position, float rotation, const TVektor& skalierung) override;
    // The segment 'FTXT' holding 'FLMB' and the translated text.
    void Lade(TSpeicher& speicher) override;
    void Speichere(TSpeicher& speicher) const override;

    const std::string& GetText() const { return text; }

private:
    std::string text;
};
}
