// LevelKontingent.h -- what all the scripts of one level together may cause beyond their runs. Each script function
// has its own allowances (SkriptKontingent.h), but a level of three hundred objects with texts of their own has three
// hundred of them: the level is what the player trusts, so the level's totals are what bound the log and what costs
// every frame. The totals are far beyond what the game's own levels and films ask for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "Kern/TVektor.h"
#include "Kern/TZeit.h"

class Quarn_KonsolenKonto;
class TEigenschaften;
struct Partikeleffektdefinition;

namespace Logik
{
class BasisObjekt;
struct Licht;
class Welt;
class ZeichenDurchgang;

// What the level's scripts bring into the world is counted at the door it enters by (the world's registry, the light
// pass, the film module, the page opener, the camera, a size setter, the particle world, the path grid) whenever a
// script runs then, whichever native brought it. What lasts carries the mark of the scripts (an object's, a
// component's, a changed effect's) and is counted from the world, so a loaded save keeps the level's bounds.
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
        FilmElement,
        Seite,
        Partikel,
        Zoom,
        Wegenetz,
        Datei,
        SpielerWert,
    };
    static constexpr int Arten = 16;

    LevelKontingent();
    ~LevelKontingent();
    LevelKontingent(const LevelKontingent&) = delete;
    LevelKontingent& operator=(const LevelKontingent&) = delete;

    // The world's, made on first use; the world forgets it as it goes.
    static LevelKontingent& Von(const Welt& welt);
    static void Vergiss(const Welt& welt);
    // The totals belong to the run of levels a mode plays, not to one world: a level that loads itself again, or the
    // next one in a loop, goes on with the allowances and the log's account where the one before left them. Its lines
    // are said once per level of the run (by its name, so that a level loading itself again says nothing new). The
    // mode hands each world it makes its run's ledger (one made here, shared by the mode and its worlds); what the
    // world held of its own before (the files it loaded) goes along. What lives is still counted from the world that
    // runs.
    static void Teile(const Welt& welt, const std::shared_ptr<LevelKontingent>& lauf);

    // Lines and bytes the game writes into the log because of the level (its scripts' lines, the natives' and the
    // engine's for it), per second of the real clock and per frame: under a megabyte a minute, prefixes included. One
    // script may write more in a second of its own (SkriptKontingent.h) and then meets the level's allowance first. A
    // line of the game's repeated with only other names in it is folded into a count before it is counted here.
    static constexpr unsigned LogZeilenJeSekunde = 400;
    static constexpr size_t LogBytesJeSekunde = 15 * 1024;
    static constexpr unsigned LogZeilenJeBild = 100;
    static constexpr size_t LogBytesJeBild = 8 * 1024;
    // What lasts is bounded by what it costs a frame, counted per second of the world's time: a level whose scripts
    // ask for more than a bound allows, at that bound, keeps well over half the frame rate it has without them, drawn
    // by the software rasterizer. Effects: starts, and the effects and particles the world holds (an effect may emit
    // for ever; its particles are drawn, a puff of smoke over many pixels). Effects a script changed once running emit
    // together no more than keeps this many particles alive.
    static constexpr unsigned EffekteJeSekunde = 600;
    static constexpr unsigned MaxEffekte = 500;
    static constexpr unsigned MaxPartikel = 500;
    // A particle as large as this (in pixels at the camera's usual zoom, about two tiles square: the smoke's puffs
    // grow to one) counts once; a larger one, as its definition draws it, as many as its area holds.
    static constexpr double PartikelBezugsFlaeche = 128.0 * 128.0;
    // An explosion is several effects, a light with shadows, a sound and a hit on everything around it.
    static constexpr unsigned ExplosionenJeSekunde = 4;
    static constexpr unsigned ExplosionenJeBild = 2;
    // Decals are drawn every frame and kept in every save.
    static constexpr unsigned FleckenJeSekunde = 200;
    static constexpr unsigned MaxFlecken = 1000;
    // Each light lights the part of the scene it reaches once more every frame, with a shadow of its own where it
    // casts one: of the lights in the view, whoever made them or changed them last (the level's file, the game, a
    // script), only so many are drawn, and only while together they light no more than so many times the view (a
    // light that reaches past the view counts as the whole view). A bolt of lightning is a row of small lights, one
    // every half tile: the final fight's storm puts up to three in view at once, over the level's own lamps.
    static constexpr unsigned MaxLichter = 512;
    static constexpr float MaxLichtFlaeche = 16.0f;
    // A shadow costs far more than the light: the ray from each of its pixels towards the light is walked in four
    // passes, some thirty samples where the light takes three. Of the lit area, only so many views cast shadows; a
    // light past that shines without its shadow, as it does where the shadow atlas is full. The game's own levels
    // shadow at most three and a third views (four players' torches in one yard), which leaves room for the shadowed
    // lights of two explosions at once.
    static constexpr float MaxSchattenFlaeche = 5.0f;
    // Objective markers on screen, sounds begun.
    static constexpr unsigned MaxZiele = 32;
    static constexpr unsigned SoundsJeSekunde = 30;
    // Objects made (creatures, bolts, copies of the map's objects, whatever a native or the world makes while a script
    // runs): each one the world holds is moved, thought for and drawn every frame, so the ones the level's scripts
    // brought in that are still there count, one drawn larger than its kind by a script as many as its area holds.
    static constexpr unsigned ObjekteJeSekunde = 1000;
    static constexpr unsigned MaxObjekte = 300;
    // Components added to objects: each is updated every frame with its object, however many one object has.
    static constexpr unsigned MaxKomponenten = 200;
    // Film elements (pictures, texts, masks, picture effects, sounds, animations, choices) in the film modules: each
    // picture is drawn over the scene every frame, and two dozen halved the frame rate of a small level. The game's
    // films show two at a time.
    static constexpr unsigned FilmElementeJeSekunde = 60;
    static constexpr unsigned MaxFilmElemente = 12;
    // Pages (a shop, a question, the level's end): each is built whole, pauses the world and waits for the player; a
    // level shows each of its pages once at a time (its end may bring the shop and a question over it).
    static constexpr unsigned MaxSeiten = 1;
    // The view a script may ask of the camera: the map drawn and the objects woken grow with the square of how far
    // it zooms out, and the game's own films look from 0.8 to 1.
    static constexpr float MinZoom = 0.75f;
    static constexpr float MaxZoom = 4.0f;
    // Cells of the path grid (half a tile each way) the scripts' map changes have rebuilt per second of the world's
    // time: a rebuild waits while the last ones spent more, so a script that marks the whole of a large map every
    // frame has it rebuilt every few seconds.
    static constexpr double WegenetzZellenJeSekunde = 1024.0 * 1024.0;
    // Files the level names that the game's caches load and keep for it (a sound decoded, a music opened, a picture in
    // an atlas; the door of names, DatenNamen.h), whatever kind and whoever names them: so many new ones a frame, and
    // a new one only while what the frame and the last second of the real clock loaded holds less than so many bytes,
    // since each is read and decoded while the frame waits (a file that must wait comes in a later frame; one larger
    // than the bound comes alone). A picture of the data folder's largest decodes to 9 MB. And so many held, one of
    // more than a DateiEinheit counting as many as it holds. The game's own levels name a few dozen small files.
    static constexpr unsigned DateienJeBild = 4;
    static constexpr size_t DateiBytesJeBild = size_t(4) << 20;
    static constexpr size_t DateiBytesJeSekunde = size_t(16) << 20;
    static constexpr unsigned MaxDateien = 256;
    static constexpr uint64_t DateiEinheit = uint64_t(1) << 20;

    // What an entrance asks the door for: so much of one kind, brought in by a script now.
    struct Bitte
    {
        Art art;
        // What it weighs among what lives of its kind (an object drawn larger its area, a film element that replaces
        // one of its name nothing); of a kind held back, how much is asked (the particles the changed effects keep
        // alive).
        double menge = 1.0;
        // The bytes it writes (the log's lines).
        size_t bytes = 0;
        // What lives of the kind where the asker holds it (the pages of one name a level has open); otherwise the
        // door counts it as the kind's rule says.
        std::optional<unsigned> lebend = std::nullopt;
    };
    // The one question of every entrance: how much of what it asks may enter now, as a share (1 all of it, 0 none). A
    // counted kind answers all or none; a kind held back answers part (effects emit less) or none for now (the path
    // grid rebuilt later). A refusal or a holding back is logged once per level and kind, naming the script that met
    // it. What the door lets in it counts, but for the kinds counted where they enter: an object as the world
    // registers it (whatever made it, and the parts it makes while it is built), a rebuild of the path grid by the
    // cells it took.
    static double Einlass(Welt& welt, const Bitte& bitte);
    // Counted as it entered, whatever the bounds: what was made is there.
    static void Zaehle(Welt& welt, Art art, double menge = 1.0);
    // An object leaves the world's registry: one the scripts brought in no longer counts, also in this frame.
    static void Geht(const Welt& welt, const BasisObjekt& objekt);
    // The account of the lines the game writes because of the level, which asks the door on the log's clock, a counter
    // of real time: the world opens it (Quarn_KonsolenKonto::Offen) around its update, and the scripts' lines are
    // written in it wherever they run.
    Quarn_KonsolenKonto& LogKonto() { return *logKonto; }
    // The ledger of the world that runs now: the lines other threads queue are its (Quarn_KonsolenKonto::FuerAndere).
    static void NimmZeilenAndererThreads(const Welt& welt);

    // The particles an effect of that definition keeps alive: its rate over the shorter of its length and its
    // particles' life (stretched by the effect's time scale), each drawn larger than its kind (the effect's size
    // scale) counting as many as its area holds.
    static double Partikel(const Partikeleffektdefinition& definition, float zeitSkalierung = 1.0f,
                           const TVektor& groesseSkalierung = TVektor(1.0f, 1.0f, 1.0f));
    // What a particle drawn at that size scale weighs among those of its kind: its area, at least 1, and beyond every
    // bound for one that is no number.
    static double PartikelGewicht(const TVektor& groesseSkalierung);
    // What the largest particle that definition draws weighs beside PartikelBezugsFlaeche: at least 1, and beyond
    // every bound for one that is no number.
    static double DefinitionsGewicht(const Partikeleffektdefinition& definition);

    // The size door of an object a script makes cover that many times the area its kind covers: an object the scripts
    // brought in weighs as many objects as that area (at least one), and one of the level's own the script makes
    // larger becomes theirs. False (the size stays) where the level's objects may not weigh that much more.
    static bool ErlaubeFlaeche(BasisObjekt& objekt, float flaeche);
    // Two kinds are bounded within one draw and one value, not counted over time: they hold back through doors of
    // their own and share the door's line. The light door, in the light pass after an object added its lights from
    // index `ab` on: of those cast into the view, the ones past MaxLichter or MaxLichtFlaeche in the pass are taken
    // out again, and those past MaxSchattenFlaeche lose their shadows. What a light costs is read from it as it is
    // drawn, so a lamp of the level that a script grows or shadows weighs what it weighs now; the line names the
    // level, since its file may have placed them.
    struct LichtStand
    {
        unsigned gezeigt = 0;
        // In views: the share of the pass's view each light's reach covers, summed; and of the lights drawn with
        // their shadows.
        float flaeche = 0.0f;
        float schattenFlaeche = 0.0f;
    };
    static void BegrenzeLichter(Welt& welt, ZeichenDurchgang& durchgang, size_t ab, LichtStand& stand);
    // What a light weighs at the light door: the share of the view its reach covers, 1 for a parallel light, one
    // whose reach is no number or a pass without a view.
    static float LichtFlaeche(const Licht& licht, const ZeichenDurchgang& durchgang);
    // The camera's door: the zoom a script's view may have, the current target for one that is no number.
    static float BegrenzeZoom(Welt* welt, float zoom, float bisher);

    // A cache took in a file for the level (after the door allowed it, Art::Datei), holding that many bytes for it,
    // which the frame and the second it came in have loaded; or
    // one of its entries left the level's keeping (the game took it over) before the level ended. What the level's
    // files hold goes when its world goes, whichever way (Vergiss, through DatenNamen::LevelEndet).
    static void DateiKommt(const Welt& welt, uint64_t bytes);
    static void DateiGeht(uint64_t laufNummer, uint64_t bytes);
    struct Dateien
    {
        unsigned eintraege = 0;
        uint64_t bytes = 0;
        // What the bound counts: each entry its units of DateiEinheit, at least one.
        unsigned gewicht = 0;
    };
    // Nothing for a world that holds none.
    static Dateien DateienVon(const Welt& welt);

    // The door of a player's named values, which outlive the level: sets the value at that path of `werte` (a
    // player's) where SpielerWerteGrenze, the bound of their reader, takes it; a refusal is the level's, with its line.
    static bool SpielerWert(Welt& welt, TEigenschaften& werte, std::string_view pfad, float wert);

    // An object's weight among the scripts' objects: its drawn area in objects of its kind, at least 1.
    static unsigned Gewicht(const BasisObjekt& objekt);

    // A world update begins: the frame's counts start anew.
    void NeuesBild() { ++bild; }

    // What was refused or held back so far, for tests and diagnostics.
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
        // The levels of the run (by name) whose line for the kind was said.
        std::set<std::string, std::less<>> gemeldet;
        unsigned verweigert = 0;
        // What lives, as last counted in this frame, with what entered since. A script asking in a loop past the
        // bound would otherwise walk the world at every call.
        uint64_t gezaehltImBild = 0;
        unsigned gezaehlt = 0;
        // An allowance filled with the clock (the path grid's cells), and when it was last filled.
        bool guthabenBegonnen = false;
        double guthaben = 0.0;
        TZeit guthabenStand;
    };
    // The counts of this frame and span for the kind at that time.
    Stand& Neu(Art art, TZeit jetzt);
    // The door at that time. Without a world (the log's clock) nothing that lives is counted.
    double Frage(Welt* welt, TZeit jetzt, const Bitte& bitte);
    void Zaehle(Stand& s, Art art, size_t bytes, double menge);
    // The line once per level and kind; a kind the level holds as it stands (its lights) names the level.
    void Verweigere(Art art, const Welt* level = nullptr);
    Stand staende[Arten];
    // The level of the run that plays now, whose lines are said in its name; and how many levels of a run the lines
    // name at most, so that a run of ever new level names does not keep them all.
    std::string levelName;
    static constexpr size_t MaxGemeldeteLevel = 64;
    uint64_t bild = 1;
    Dateien dateien;
    // Last: it says what it held back as it goes, asking the counts above.
    std::unique_ptr<Quarn_KonsolenKonto> logKonto;
};
}
