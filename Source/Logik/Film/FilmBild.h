// FilmBild.h -- a film element showing a picture file, optionally clipping its children to its rectangle.
#pragma once

#include <memory>
#include <string>

#include "Film/FilmBasis.h"

class Quarn_ZeichenAtlas;

namespace Logik
{
// The picture keeps its aspect: its width is "gr" x times the target's width, and "gr" y only reaches its
// children. With the float "grenze" above 0 and no rotation, its children are drawn only inside its rectangle.
class FilmBild : public FilmBasis
{
public:
    // The factory's form: no name, no picture until Lade.
    explicit FilmBild(FilmBasis* vater);
    FilmBild(const std::string& name, FilmBasis* vater, const std::string& datei);

    // An empty name shows the graphics manager's plain block. Otherwise the name is the playing level's and passes
    // the door of names (DatenNamen.h) with it; then, first that applies: the parent picture's atlas when it shows
    // the same file, the film image cache, the picture the level holds or loads (FilmRessourcen::HoleFuerLevel). A
    // picture refused or that does not load draws nothing, children included; one that must wait for a later frame
    // is loaded in the update of that frame.
    void SetBild(const std::string& datei);

    void Bewege() override;
    void Zeichne(const TVektor& position, float rotation, const TVektor& skalierung) override;
    // The segment 'FBLD' holding 'FLMB', the file name and the own-atlas flag (recomputed by SetBild).
    void Lade(TSpeicher& speicher) override;
    void Speichere(TSpeicher& speicher) const override;

    const std::string& GetDatei() const { return datei; }
    Quarn_ZeichenAtlas* GetAtlas() const { return atlas.get(); }
    // True when the element loaded its atlas itself rather than borrowing it.
    bool HatEigenenAtlas() const { return eigenerAtlas; }

private:
    std::string datei;
    // The door's name of the file; empty for none.
    std::string kanonisch;
    std::shared_ptr<Quarn_ZeichenAtlas> atlas;
    bool eigenerAtlas = true;
    bool wartet = false;
};
}
