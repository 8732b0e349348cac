// FilmMaske.h -- a film element that cuts its children out with the alpha of a mask picture.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Film/FilmBasis.h"
#include "Zeichnen/Sichtfenster.h"

class Quarn_AlphaZustand;
class Quarn_ZeichenAtlas;
class Quarn_ZeichenKontext;

namespace Logik
{
// The children are drawn into a screen-sized texture with the mask's own "pos", "rot" and "gr" (not combined
// with the parent's), the mask picture replaces that image's alpha, and "Kopie.effekt" copies the result onto
// the target that was bound before. A mask whose picture does not load draws nothing, children included.
class FilmMaske : public FilmBasis
{
public:
    explicit FilmMaske(FilmBasis* vater);
    FilmMaske(const std::string& name, FilmBasis* vater, const std::string& datei);
    ~FilmMaske() override;

    // An empty name uses the graphics manager's plain block; otherwise the name passes the door of names as the
    // playing level's, and the film image cache's picture or the one the level holds or loads is used (as a picture
    // element's, FilmBild::SetBild).
    void SetMaske(const std::string& datei);

    // Keeps the texture at the screen's size, and loads a mask picture that had to wait.
    void Bewege() override;
    void Zeichne(const TVektor& position, float rotation, const TVektor& skalierung) override;
    // The segment 'FMSK' holding 'FLMB' and the mask's file name.
    void Lade(TSpeicher& speicher) override;
    void Speichere(TSpeicher& speicher) const override;

    Quarn_ZeichenAtlas* GetAtlas() const { return atlas.get(); }
    bool HatEigenenAtlas() const { return eigenerAtlas; }
    const ZielTextur& GetZiel() const { return ziel; }

private:
    void GibGpuFrei();

    ZielTextur ziel;
    // Blending off, only alpha written.
    Quarn_AlphaZustand* nurAlpha = nullptr;
    // The context texture and blend state were made in.
    Quarn_ZeichenKontext* gpuKontext = nullptr;
    int32_t kopieIndex = -1;
    std::string datei;
    std::shared_ptr<Quarn_ZeichenAtlas> atlas;
    bool eigenerAtlas = false;
    bool wartet = false;
};
}
