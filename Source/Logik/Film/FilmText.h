// FilmText.h -- a film element writing a translated text into a box.
#pragma once

#include <string>

#include "Film/FilmBasis.h"

namespace Logik
{
// The box is centred on the placed position, "gr" x times the area's width wide and "gr" y times its height
// high; lines wrap at its width. Written with the 28-pixel GUI font, smaller (down to half its size) where the
// text does not fit the box at that size, and cut at the box's height only beyond that.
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

    // The smallest share of the font's size a text is written at to fit its box.
    static constexpr float MinSkalierung = 0.5f;

private:
    // The share of the font's size that fits the text into a box of that size; the last one is kept.
    float Einpassen(float breite, float hoehe);

    std::string text;
    struct
    {
        float breite = -1.0f, hoehe = -1.0f, zeilenhoehe = -1.0f, skalierung = 1.0f;
    } einpassung;
};
}
