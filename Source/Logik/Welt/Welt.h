// Welt.h -- the level being played: its clock, map, objects by stable id and name, teams and per-frame update.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "Film/FilmModul.h"
#include "Film/FilmVerwaltung.h"
#include "Kern/Quarn_Zeit.h"
#include "Kern/TSlotVektor.h"
#include "Objekte/GetrageneMarken.h"
#include "Objekte/ObjektSkript.h"
#include "Partikel/PartikelWelt.h"
#include "Profil/BosskampfEhre.h"
#include "Skript/SkriptTor.h"
#include "Welt/Karte.h"
#include "Welt/ObjektRaster.h"
#include "Welt/PunkteZaehler.h"
#include "Welt/Treffer.h"
#include "Welt/Wegenetz.h"
#include "Welt/WeltSignale.h"
#include "Welt/Zerstoerung.h"
#include "Welt/ZielAnzeige.h"

class TSpeicher;

namespace Logik
{
class BasisObjekt;
class MonsterObjekt;
class ZeichenDurchgang;

// Created with new by a game mode or a menu preview and deleted by it; owns every object registered in it.
// Other code refers to objects across frames by id and resolves them through GetObjekt on every use.
// The script engine must outlive every world: the object-script entries hold references into it.
class Welt
{
public:
    static constexpr int AnzahlTeams = 32;
    static constexpr float DeaktivierRand = 10.0f;

    Welt();
    Welt(const Welt&) = delete;
    Welt& operator=(const Welt&) = delete;
    ~Welt();

    // New for every world made within the program's run: a script's decal handle tells its world by it.
    const uint64_t laufNummer = ++laufZaehler;

    // The level file and the world part of a save game: the segment 'LEVL', always written in the newest
    // version with the running state. Loading is meant for a freshly constructed world: it deletes the
    // objects already there. A broken record throws Quarn_Ausnahme and leaves a world that can still be
    // deleted; other worlds are never touched.
    static constexpr uint32_t LevelVersion = 274;
    void Speichere(TSpeicher& speicher) const;
    void LadeAusSpeicher(TSpeicher& speicher);
    void Lade(const std::string& pfad);
    // The file the world's object and film scripts are named by when one of them is stopped or refused: the
    // level, or the save game they were read from. Lade sets it.
    void SetSkriptHerkunft(const std::string& datei);

    // Registry. Object constructors and destructors call these two; code that puts an object made
    // without a world into one calls RegistriereObjekt itself.
    int RegistriereObjekt(BasisObjekt* objekt);
    void EntferneObjekt(int id, BasisObjekt* objekt);
    // Null for an id outside the registry or a free slot.
    BasisObjekt* GetObjekt(int id) const;
    // Counts registrations: unlike the id and the address, which both return for a later object, the number
    // names one object. 0 for a free slot. Holders of an id keep it to notice that the id passed on.
    uint64_t GetRegistrierNummer(int id) const;
    // Null for a name nobody holds.
    BasisObjekt* FindeObjekt(const std::string& name) const;
    // Erases the entry under the object's current name (whoever holds it) and enters the new one; the
    // caller stores the name in the object (BasisObjekt::SetEigename does both). Nothing for a destroyed object.
    void SetzeEigenname(BasisObjekt* objekt, const std::string& neu);
    const TSlotVektor<BasisObjekt*>& GetObjekte() const { return objekte; }
    // Every write of a registered object's position ends here, so that the area queries find it where it is
    // now; nothing for an object that is not the one registered under its id.
    void ObjektVersetzt(const BasisObjekt& objekt);
    // Every change of a registered object's parent ends here (BasisObjekt::SetVater), so that the objects without
    // one are filed apart.
    void VaterGeaendert(const BasisObjekt& objekt);
    // Hands besuche the objects without a parent, those a moving platform may carry, filed in a cell the box touches
    // (objects outside the box may come along), each once and in no particular order; every such object when the box
    // is too wide for the cells. Attached objects are filed apart: a platform among a thousand others hung on one
    // carrier never looks at them. The work is taken from rest (ObjektRaster::FuerBoxBegrenzt): false when it ran out.
    template <class F> bool FuerFreieInBox(float x0, float y0, float x1, float y1, uint64_t& rest, F&& besuche) const
    {
        return freieObjekte.FuerBoxBegrenzt(x0, y0, x1, y1, rest, besuche);
    }

    // One frame: the clock, then every object in slot order, then the deferred deletions.
    void Bewege(const ZeichenDurchgang& ansicht);
    // Destroys the object for the game at once: it leaves the registry (its id is free again), its name, the
    // position cells and the markers, so no update, query, hit, save or draw meets it any more. Its memory
    // goes at the end of the next Bewege (or with the world): a script asks from inside native code (an
    // update, a damage walk over collected creatures, a death film) that may still hold the object, and no
    // caller has to remember that. Nothing more for an object already destroyed.
    void Vernichte(BasisObjekt* objekt);
    // Deleted at the end of the next Bewege, and in the game until then; queued once however often asked.
    void VernichteObjektSpaeter(BasisObjekt* objekt);

    void SetZeitSkalierung(float faktor);
    // Releasing the pause does nothing while an exclusive film holds the world.
    void SetPausiert(bool pausiert);
    void SetzeFort();
    bool IstPausiert() const { return zeit.pausiert; }

    // Starts a film of this level by name at a step; an unknown name is logged. An exclusive film belongs
    // to the global film module and holds the world paused.
    void StarteFilm(const std::string& filmName, bool exklusiv, uint32_t startSchritt);

    // Both directions. Teams outside 0..31 are ignored.
    void SetVerfeindet(unsigned team, unsigned anderesTeam, bool ja);
    // False for teams outside 0..31.
    bool IstVerfeindet(unsigned team, unsigned anderesTeam) const;

    // A floor, not a cap: the shake becomes at least 15 after every raise.
    void AddBildGewackel(float menge);

    // Object scripts: shared by script name and code, reference-counted, compiled together into the
    // world's module. The entry's address is the handle and stays valid until its last use is released. The file
    // is where the code came from, when that is not the world's own file.
    ObjektSkript* ErzeugeObjektSkript(BasisObjekt* objekt, const std::string& name, const std::string& code,
                                      const std::string& parameter, const std::string& typ,
                                      const std::string& datei = {});
    void GibObjektSkriptFrei(ObjektSkript* skript);
    // Builds the world's module of every entry now. A text new while the level plays is built at the beginning of
    // the next frame instead, once for any number of new texts, in the line of the level's runs and charged to it
    // (SkriptTor, hinten); meanwhile its entry's function is null, and BautObjektSkripteNeu says so.
    void KompiliereObjektSkripte();
    bool BautObjektSkripteNeu() const { return neuBauen; }
    const std::string& GetModulName() const { return modulName; }
    const std::map<std::string, ObjektSkript>& GetObjektSkripte() const { return objektSkripte; }

    // Queries (WeltAbfragen.cpp). Teams outside 0..31 leave nobody out. The collections empty their out
    // vector first and fill it in slot order. They look only in the position cells their area touches,
    // and find the same objects as a walk over every slot would.
    // The nearest hit of the segment start .. start + delta among living creatures and the map.
    void TesteStrecke(Treffer& treffer, const TVektor& start, const TVektor& delta, int art, unsigned ohneTeam,
                      int ohneId1, int ohneId2) const;
    // Whether TesteStrecke would find nothing (anteil 1 or more), stopping at the first thing in the way.
    bool IstStreckeFrei(const TVektor& start, const TVektor& delta, int art, unsigned ohneTeam, int ohneId1,
                        int ohneId2) const;
    // Positions strictly inside the circle (z ignored); a non-empty class name must equal the registered one.
    void SammleObjekteImKreis(float radius, std::vector<BasisObjekt*>& aus, const TVektor& zentrum,
                              const std::string& klasse) const;
    // Living creatures with a flag of the mask whose hit circle reaches into the circle.
    void SammleMonsterImKreis(float radius, std::vector<MonsterObjekt*>& aus, const TVektor& zentrum, unsigned ohneTeam,
                              uint32_t flagMaske) const;
    // Positions in the closed rectangle.
    void SammleObjekteImRechteck(std::vector<BasisObjekt*>& aus, const TVektor& linksOben, const TVektor& rechtsUnten,
                                 const std::string& klasse) const;
    void SammleMonsterImRechteck(std::vector<MonsterObjekt*>& aus, const TVektor& linksOben, const TVektor& rechtsUnten,
                                 unsigned ohneTeam, uint32_t flagMaske) const;

    // Drawing (WeltZeichnen.cpp). One render pass: map layers, decals, objects, particles, border darkness
    // and overlays, then every shared sprite and glyph queue is drawn and emptied. Bits 0-7 of maske enable
    // the map layers, bit 8 the objects.
    void Zeichne(ZeichenDurchgang& durchgang, uint32_t maske);
    void ZeichneObjekte(ZeichenDurchgang& durchgang);
    void ZeichneGrenzDunkel(ZeichenDurchgang& durchgang);
    // Draw steps of parts that join the world later, each called in its place when set: the particle
    // world's decal ring and particles, the path grid's overlay and the objective markers.
    struct ZeichenSchritte
    {
        std::function<void(ZeichenDurchgang&)> flecken, partikel, wegenetz, ziele;
    };
    ZeichenSchritte zeichenSchritte;

    // A copy of the player's score state; a fresh state for a player outside 0..3.
    Punktestand GetPunkteZaehler(int spielerIndex) const;

    std::string name;
    Quarn_Zeit zeit;
    // The gate of the level's script runs: its frame's budget, its line, its large blocks. Every run of the world's
    // objects, tiles, decorations and films passes it; the exclusive films of the playing level (aktuelleWelt) too.
    SkriptTor skriptTor;
    // An exclusive film of this world runs in the global film module and holds the world paused.
    bool globalerFilm = false;
    Karte karte;
    // The player characters by index, set and cleared by the player objects themselves.
    std::array<BasisObjekt*, 4> spieler{};
    float bildGewackel = 0.0f;
    PartikelWelt partikelWelt{this, zeit};
    FilmVerwaltung filmVerwaltung;
    FilmModul filmModul{zeit};
    BosskampfEhre ehre;
    GetrageneMarken getragen;
    // Set while a level or save game is read: object scripts are collected, not compiled.
    bool laedt = false;
    WeltSignale signale;
    // Bit j of word i: team i is hostile to team j.
    std::array<uint32_t, AnzahlTeams> feindschaft{};
    std::string umgebungsbild;
    float zeitFaktor = 1.0f;
    // Left, right, top, bottom.
    std::array<float, 4> grenzBreite{1.5f, 1.5f, 1.5f, 1.5f};
    // Stands in for the map's segment test in TesteStrecke when set: walls for tests without tile pictures.
    std::function<void(Treffer&, const TVektor& start, const TVektor& delta, uint32_t flagMaske)> tileStrecke;
    Zerstoerung zerstoerung{this};
    // Built by the level loader with Initialisiere; map changes mark it and the update rebuilds them.
    Wegenetz wegenetz;
    ZielAnzeige zielAnzeige;
    // By player index.
    std::array<PunkteZaehler, 4> punkteZaehler;

private:
    // Steps 1 to 11 of Bewege.
    void BewegeSchritte(const ZeichenDurchgang& ansicht);
    void VernichteAufgeschobene();
    // The running state behind the level part of a 'LEVL' segment, and what follows a load.
    void SpeichereZustandsTeile(TSpeicher& speicher) const;
    void LadeZustandsTeile(TSpeicher& speicher, uint32_t version);
    void NachDemLaden();
    // At least the largest absolute hit radius among the creatures: how far beyond a query's own area a
    // creature's position may lie and still count.
    float KreaturRadiusGrenze() const;
    // Slot order, as a walk over the slots would have found them.
    template <class T> static void NachSlot(std::vector<T*>& aus);

    TSlotVektor<BasisObjekt*> objekte;
    ObjektRaster raster;
    // The registered objects without a parent, by the same cells.
    ObjektRaster freieObjekte;
    // The bound of KreaturRadiusGrenze and the count of grown shapes when it was taken.
    mutable float kreaturRadiusGrenze = 0.0f;
    mutable uint64_t kreaturRadiusStand = ~uint64_t(0);
    std::map<std::string, BasisObjekt*> eigennamen;
    std::map<std::string, ObjektSkript> objektSkripte;
    // Entries let go since the last build, and those let go before it, which it built as well: a text that comes
    // back (a decoration turned into another and back) takes its entry again without a rebuild. The module holds
    // what is in use and what was let go in the time of the last two builds, no more.
    std::map<std::string, ObjektSkript> abgelegteSkripte;
    std::map<std::string, ObjektSkript> vorherAbgelegteSkripte;
    bool neuBauen = false;
    // In queue order; an entry whose object was deleted by other means is null. The index finds an object's
    // entry, so that mass destruction in one frame stays linear.
    std::vector<BasisObjekt*> spaeterVernichten;
    std::unordered_map<const BasisObjekt*, size_t> spaeterIndex;
    std::string modulName;
    unsigned naechsteSkriptNr = 0;
    // By slot.
    static inline uint64_t laufZaehler = 0;
    std::vector<uint64_t> registrierNummern;
    uint64_t naechsteRegistrierNummer = 1;
};

// The world being played, for scripts and console commands. The game modes set and clear it.
extern Welt* aktuelleWelt;

// Adds to the counter of the object's score player in the object's world; nothing for a null object, one
// without a world or a score player outside 0..3.
void GibPunkte(const BasisObjekt* objekt, int32_t punkte, bool abschuss);
}
