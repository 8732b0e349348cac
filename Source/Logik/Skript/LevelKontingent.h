// LevelKontingent.h -- what all the scripts of one level together may cause beyond their runs. Each script function
// has its own allowances (SkriptKontingent.h), but a level of three hundred objects with texts of their own has three
// hundred of them: the level is what the player trusts, so the level's totals are what bound the log and what costs
// every frame. The totals are far beyond what the game's own levels and films ask for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "Kern/TZeit.h"

namespace Logik
{
class BasisKomponente;
class BasisObjekt;
class Welt;

class LevelKontingent
{
public:
    enum class Art
    {
        Log,
        Effekt,
        Explosion,
        Fleck,
        Licht,
        Ziel,
        Sound,
        Objekt,
        Komponente,
    };
    static constexpr int Arten = 9;

    // The world's, made on first use; the world forgets it as it goes.
    static LevelKontingent& Von(const Welt& welt);
    static void Vergiss(const Welt& welt);

    // Lines and bytes all scripts of the level write into the log, per second of the real clock and per frame:
    // twice what one script may write, so that one script alone meets its own allowance first.
    static constexpr unsigned LogZeilenJeSekunde = 400;
    static constexpr size_t LogBytesJeSekunde = 64 * 1024;
    static constexpr unsigned LogZeilenJeBild = 100;
    static constexpr size_t LogBytesJeBild = 16 * 1024;
    // What lasts is bounded by what it costs a frame, counted per second of the world's time: a level whose scripts
    // ask for more than a bound allows, at that bound, keeps well over half the frame rate it has without them, drawn
    // by the software rasterizer. Effects: starts, and the effects and particles the world holds (an effect may emit
    // for ever; its particles are drawn, a puff of smoke over many pixels).
    static constexpr unsigned EffekteJeSekunde = 600;
    static constexpr unsigned MaxEffekte = 500;
    static constexpr unsigned MaxPartikel = 500;
    // An explosion is several effects, a light with shadows, a sound and a hit on everything around it.
    static constexpr unsigned ExplosionenJeSekunde = 4;
    static constexpr unsigned ExplosionenJeBild = 2;
    // Decals are drawn every frame and kept in every save.
    static constexpr unsigned FleckenJeSekunde = 200;
    static constexpr unsigned MaxFlecken = 1000;
    // Each light lights the scene once more every frame, so the lights the scripts made that still shine count.
    static constexpr unsigned LichterJeSekunde = 20;
    static constexpr unsigned MaxLichter = 16;
    // Objective markers on screen, sounds begun.
    static constexpr unsigned MaxZiele = 32;
    static constexpr unsigned SoundsJeSekunde = 30;
    // Objects made (creatures, bolts, copies of the map's objects): each one the world holds is moved, thought for
    // and drawn every frame, so the ones the level's scripts made that are still there count.
    static constexpr unsigned ObjekteJeSekunde = 1000;
    static constexpr unsigned MaxObjekte = 300;
    // Components added to objects: each is updated every frame with its object, however many one object has.
    static constexpr unsigned MaxKomponenten = 200;

    // Whether the level's scripts may do one more of that kind now: `jetzt` on the kind's clock (the counter for the
    // log, the world's clock for the rest), `bytes` of output; `lebend` counts what of the kind the world holds now
    // where that bounds it, asked only once the counts per span and frame allow one more. A refusal is logged once
    // per level and kind, naming the script that met it. Each allowed one is counted.
    bool Erlaube(Art art, TZeit jetzt, size_t bytes = 0, const std::function<unsigned()>& lebend = {});
    // What bounds the effects' starts: the effects running, and the particles living in the world or that the running
    // effects keep alive, weighed against their own bound.
    static unsigned LebendeEffekte(Welt& welt);

    // Whether the level's scripts may make one more object now, counting those they made that are still there.
    static bool ObjektErlaubt(Welt& welt);

    // A world update begins: the frame's counts start anew.
    void NeuesBild() { ++bild; }

    // The lights and objects the level's scripts made; those gone from the world drop out as they are counted.
    void MerkeLicht(const Welt& welt, const BasisObjekt& licht) { Merke(lichter, welt, licht); }
    unsigned LebendeLichter(const Welt& welt) { return Lebende(lichter, welt); }
    void MerkeObjekt(const Welt& welt, const BasisObjekt& objekt) { Merke(objekte, welt, objekt); }
    unsigned LebendeObjekte(const Welt& welt) { return Lebende(objekte, welt); }
    void MerkeKomponente(const Welt& welt, const BasisObjekt& objekt, const BasisKomponente& komponente);
    unsigned LebendeKomponenten(const Welt& welt);

    // What was refused so far, for tests and diagnostics.
    unsigned Verweigert(Art art) const { return staende[int(art)].verweigert; }

private:
    struct Stand
    {
        bool begonnen = false;
        TZeit beginn;
        unsigned inSpanne = 0;
        size_t bytesInSpanne = 0;
        uint64_t bild = 0;
        unsigned imBild = 0;
        size_t bytesImBild = 0;
        bool gemeldet = false;
        unsigned verweigert = 0;
        // What lives, as last counted in this frame; counted again once one more was allowed. A script asking in a
        // loop past the bound would otherwise count the world's particles at every call.
        uint64_t gezaehltImBild = 0;
        unsigned gezaehlt = 0;
    };
    // An object by its id and the number it was registered under, which no later object in its slot has.
    struct Gemerkt
    {
        int id;
        uint64_t nummer;
        // A component of the object, which goes with it or before it.
        const BasisKomponente* komponente = nullptr;
    };
    static void Merke(std::vector<Gemerkt>& liste, const Welt& welt, const BasisObjekt& objekt);
    static unsigned Lebende(std::vector<Gemerkt>& liste, const Welt& welt);
    Stand staende[Arten];
    uint64_t bild = 1;
    std::vector<Gemerkt> lichter;
    std::vector<Gemerkt> objekte;
    std::vector<Gemerkt> komponenten;
};
}
