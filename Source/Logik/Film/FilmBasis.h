// FilmBasis.h -- a node of a film's element tree: name, parent, children and its parameters in the module's variables.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Kern/TAlphaFarbe.h"
#include "Kern/TVektor.h"

class Quarn_ZeichenKontext;
class TEigenschaften;
class TSpeicher;

namespace Logik
{
class FilmModul;

// Where an element is drawn: position in film space, rotation in radians and size factors.
struct FilmPlatzierung
{
    TVektor position;
    float rotation = 0.0f;
    TVektor skalierung{1.0f, 1.0f, 1.0f};
};

// What a visible element draws with: the draw context, its colour, its combined placement and the size of the
// area it lays itself out in.
struct FilmZeichenLage
{
    Quarn_ZeichenKontext* kontext = nullptr;
    TAlphaFarbe farbe;
    FilmPlatzierung platz;
    float breite = 0.0f, hoehe = 0.0f;
};

// Film space: x from -1 (left) to 1 (right) over the width, y from -1 to 1 over a 16:9 band centred in the
// height. The pixel of a film position in an area of that size, at depth 0.5.
TVektor FilmRaumZuPixel(const TVektor& position, float breite, float hoehe);

// The base of the film module and of every element a film shows or plays. Elements read their visible state
// from their parameters every frame, so scripts and animations steer them only by writing variables. An
// element's parameters live in the child of its module's variable root named exactly as the element; they are
// looked up on every use, so an element whose node went away (another element of its name was destroyed)
// reads its defaults instead of a dangling node.
//
// Elements are created with new and owned by their parent; they leave through FilmModul::VernichteElement or
// their parent's destruction. Main thread only.
class FilmBasis
{
public:
    static constexpr uint32_t Version = 257;
    // Deeper element trees in a saved state are refused: loading and destroying a tree recurse.
    static constexpr int MaxLadeTiefe = 64;

    // Appends itself to the parent's children and takes the parent's module; a named element gets its
    // parameter node (an existing one is reused).
    FilmBasis(const std::string& name, FilmBasis* vater);
    virtual ~FilmBasis();
    FilmBasis(const FilmBasis&) = delete;
    FilmBasis& operator=(const FilmBasis&) = delete;

    virtual void Bewege() {}
    virtual void Zeichne(const TVektor& position, float rotation, const TVektor& skalierung) = 0;
    // The segment 'FLMB': name and children by class name. Children are appended to existing ones.
    virtual void Lade(TSpeicher& speicher);
    virtual void Speichere(TSpeicher& speicher) const;

    // A float below the element's parameter node (on a module: below the variable root); nodes are created
    // as needed. Nothing for an element without name.
    void SetFloat(const std::string& pfad, float wert);
    void ZeichneKinder(const TVektor& position, float rotation, const TVektor& skalierung);
    // The film-element factory's name for the element's class; empty for a class it does not know.
    std::string GetKlassenName() const;

    const std::string& GetName() const { return name; }
    FilmBasis* GetVater() const { return vater; }
    FilmModul* GetModul() const { return modul; }
    const std::vector<FilmBasis*>& GetKinder() const { return kinder; }
    // Null for an element without name or outside a module.
    TEigenschaften* GetParameter() const;

    // Parameter values with their defaults for missing nodes. A vector is the float children x, y, z of
    // its node, a colour the float children r, g, b, a.
    float LiesFloat(const char* pfad, float standard) const;
    TVektor LiesVektor(const char* pfad, const TVektor& standard) const;
    TAlphaFarbe LiesFarbe(const char* pfad, const TAlphaFarbe& standard) const;
    // The visible elements' "pos", "gr", "rot" and "farbe" at their defaults.
    void ErzeugeStandardParameter();
    // The element's own placement combined with its parent's.
    FilmPlatzierung Platziere(const TVektor& position, float rotation, const TVektor& skalierung) const;
    // False when there is no draw context or "farbe" hides the element (alpha 0 or less). The area is the current
    // render target with `ganzesZiel`, else the current render area.
    bool BereiteZeichnenVor(const TVektor& position, float rotation, const TVektor& skalierung, bool ganzesZiel,
                            FilmZeichenLage& lage) const;

protected:
    // A module is its own root; it sets this once its variables exist.
    void SetzeModul(FilmModul* wurzel) { modul = wurzel; }
    // Creates the parameter node of a named element.
    void ErzeugeParameterKnoten();

    std::string name;
    FilmBasis* vater = nullptr;
    FilmModul* modul = nullptr;
    std::vector<FilmBasis*> kinder;

private:
    void EntferneKind(FilmBasis* kind);
};
}
