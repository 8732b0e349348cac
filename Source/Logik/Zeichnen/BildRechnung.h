// BildRechnung.h -- what the draws of a level's world cost the frame, weighed in the pass that draws them, as they
// will be drawn: the share of the view each covers with the rectangle, size and extent the draw itself uses, times
// what a pixel of that pass costs. Each pass holds the level's world within its own bound, whoever made or changed a
// thing and through whatever setter, property, record or save it got its size.
#pragma once

#include <cstdint>
#include <vector>

namespace Logik
{
class Welt;
class ZeichenDurchgang;

class BildRechnung
{
public:
    enum Posten : int
    {
        LICHTER,
        SCHATTEN,
        FLECKEN,
        PARTIKEL,
        POSTEN
    };
    // What a pixel of each pass costs beside one blend of a sprite's pixel on the software rasterizer: a light shades
    // its square once; a shadow walks the ray from each of its pixels towards the light in four passes, some thirty
    // samples where the light takes three, over the whole rectangle the light and its casters span; decals and
    // particles are one blend each.
    static constexpr float Faktor[POSTEN] = {1.0f, 3.2f, 1.0f, 1.0f};
    // What each pass may cost the level's world, in views at that factor: sixteen lit views, of them five shadowed
    // (the game's own levels stay under half of both, LevelPruefung), six views of decals and eight of particles.
    // A level held at these bounds keeps well over half the frame rate it has without what it asked for beyond them.
    static constexpr float Grenze[POSTEN] = {16.0f, 16.0f, 6.0f, 8.0f};
    // Lights in a view, however small: each is a draw call and a record of the light list.
    static constexpr unsigned MaxLichter = 512;

    // The share of the pass's view a rectangle (in tiles) covers on screen: 0 for none, and the whole view for one
    // that is no number.
    static float Anteil(float x0, float y0, float x1, float y1, const ZeichenDurchgang& d);
    // The square of a point's distance from the view's centre, the players' place (the camera follows them).
    static float Abstand2(float x, float y, const ZeichenDurchgang& d);

    // The draws of one pass in the order they came, each with what it costs (in views, before the factor) and when
    // it goes if the pass is over its bound: what the level's scripts made or changed first, then the farthest.
    class Rechnung
    {
    public:
        explicit Rechnung(Posten posten) : posten(posten) {}
        void Nimm(float anteil, bool vomSkript, float abstand2);
        // Which draws to leave out (true at their index) so that the rest cost no more than the pass's bound and are
        // no more than `hoechstens`; all false when everything fits.
        const std::vector<uint8_t>& Begrenze(unsigned hoechstens = ~0u);
        // What the draws cost at the pass's factor, all of them and those left in after Begrenze.
        double Summe() const { return summe * Faktor[posten]; }
        double Bleibt() const { return bleibt * Faktor[posten]; }
        bool Gekuerzt() const { return gekuerzt; }

    private:
        Posten posten;
        std::vector<float> anteile;
        std::vector<float> rang;
        std::vector<uint8_t> weg;
        double summe = 0.0, bleibt = 0.0;
        bool gekuerzt = false;
    };

    // The light pass, once every object added its lights (`vomSkript` says for each whether a script's object did):
    // each light weighs the rectangle the renderer lights for it, its source's extent included, and its shadow the
    // whole rectangle its shadow is cast in. Past the bound, lights whose extent reaches past what they light are drawn
    // with the extent of their reach, then lights are left out; past the shadows' bound, lights lose their shadows.
    static void BegrenzeLichter(const Welt& welt, ZeichenDurchgang& d, const std::vector<uint8_t>& vomSkript);

    // The one line, once per level and pass, that the level's world costs that pass more than its bound; it names the
    // level and its file, since its file may have placed what the scripts grew.
    static void Melde(const Welt& welt, Posten posten);
    // The world whose passes are drawn on this thread now (for the passes that do not know it, the map's decals).
    static const Welt* Gezeichnet();
    class Zeichnet
    {
    public:
        explicit Zeichnet(const Welt& welt);
        ~Zeichnet();
        Zeichnet(const Zeichnet&) = delete;
        Zeichnet& operator=(const Zeichnet&) = delete;

    private:
        const Welt* vorher;
    };
    // In how many of a world's passes its draws were left out or drawn smaller so far, per pass (the light pass's
    // shadows with its lights).
    static unsigned Gekuerzt(const Welt& welt, Posten posten);
};
}
