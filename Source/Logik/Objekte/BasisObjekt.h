// BasisObjekt.h -- the base of every object that lives in a level: pose, hierarchy, flags, script, name, components.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Kern/TSlotVektor.h"
#include "Kern/TVektor.h"
#include "Kern/TZeit.h"
#include "Objekte/ObjektFlags.h"
#include "Skript/SkriptGriff.h"

class TSpeicher;

namespace Logik
{
class BasisKomponente;
class EigenschaftsListe;
class MonsterObjekt;
class ObjektBasisEigenschaft;
class ObjektDef;
class ObjektSkript;
class Welt;
class ZeichenDurchgang;

// A world owns its objects: an object made with a world registers itself there (its slot is its id) and
// leaves it in its destructor. Objects are never copy-constructed: a copy is a fresh object of the same
// registered class that takes the settings over with KopiereVon (ObjekteHelfer::ErstelleKopieVon).
// Scripts hold it through its SkriptGriff, which it clears when it goes.
class BasisObjekt
{
public:
    BasisObjekt(Welt* welt, unsigned flags = 0);
    BasisObjekt(const BasisObjekt&) = delete;
    BasisObjekt& operator=(const BasisObjekt&) = delete;
    virtual ~BasisObjekt();

    // Takes the pose, definition, flags, score player, persistent script and copies of the components
    // of another object; not its world, id, parent, children or name. Derived classes call it first.
    virtual void KopiereVon(const BasisObjekt& quelle);
    // The per-frame update with the world clock's last step; false asks the world to delete the object. The
    // base answers false when its script destroyed the object, and derived updates then stop too.
    virtual bool Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht);
    // Called once by the world when the object drifts out of the widened view.
    virtual void Deaktiviere();
    virtual void Zeichne(ZeichenDurchgang& durchgang);
    // The editor's view: the base entries, then each component's under "K!<slot> ", then the add entry.
    virtual void GetEigenschaften(EigenschaftsListe& liste) const;
    // Applies one changed entry; a known name of the wrong kind and an unknown name change nothing.
    // Every entry without the "K!" prefix is also offered to every component.
    virtual void SetEigenschaft(const ObjektBasisEigenschaft& eigenschaft);
    virtual void SetPosition(const TVektor& p);
    // Moving or turning an object moves its whole subtree, each descendant once and after its parent (its own
    // SetSubPosition, then SetSubWinkel when the move turned it): the cost is the subtree's size.
    virtual void SetSubPosition(const TVektor& p);
    virtual void SetWinkel(float w);
    virtual void SetSubWinkel(float w);
    // Keeps the world pose; null leaves the parent. A parent PruefeVater refuses changes nothing.
    virtual void SetVater(BasisObjekt* vater);
    virtual void LoeseVomVater();
    // False for null and for this object or one of its descendants, which would close a loop.
    bool KannVaterWerden(const BasisObjekt* kandidat) const;

    // A tree of attached objects is moved as a whole wherever its root moves, every frame for a creature: its
    // size and depth bound that work whatever a level attaches. Far above what the game attaches (a burning
    // bubble on a worm segment, with the fire's light, is a chain of four).
    static constexpr unsigned MaxKette = 64;
    static constexpr unsigned MaxBaum = 1024;
    enum class Anhang
    {
        Erlaubt,
        // The candidate is this object or one of its descendants.
        Kreis,
        // A chain from the root down would hold more than MaxKette objects.
        ZuLang,
        // The tree would hold more than MaxBaum objects.
        ZuGross,
    };
    // Whether this object, with its subtree, may hang at the candidate; null (leaving the parent) always may. Costs
    // at most the two trees' bounds.
    Anhang PruefeVater(const BasisObjekt* kandidat) const;
    // What a refusal says, for a line.
    static std::string Grund(Anhang anhang);
    virtual void SchwierigkeitGeaendert(const std::string& alt, const std::string& neu);
    // With a world: takes world and id, compiles the persistent script, enters the proper name and tells
    // the components. With null: forgets world and id only; the destructor frees slot, name and script.
    virtual void SetWelt(Welt* welt, int id);
    // The object's record 'BOBJ' in level files (mitZustand false) and save games (true). Derived classes
    // wrap their base's record in a segment of their own. Lade needs a world to resolve parent and child
    // ids; a broken record is logged and thrown as Quarn_Ausnahme, and the object keeps what was read so
    // far (the caller deletes it).
    virtual void Speichere(TSpeicher& speicher, bool mitZustand) const;
    virtual void Lade(TSpeicher& speicher, bool mitZustand);

    const TVektor& GetPosition() const { return position; }
    const TVektor& GetSubPosition() const { return subPosition; }
    float GetWinkel() const { return winkel; }
    float GetSubWinkel() const { return subWinkel; }
    BasisObjekt* GetVater() const { return vater; }
    const std::vector<BasisObjekt*>& GetKinder() const { return kinder; }
    // -1 without a world and once destroyed.
    int GetId() const { return id; }
    // Destroyed for the game (Welt::Vernichte) while its memory waits for the end of the world's update:
    // registered nowhere, it takes no name and is no parent or child in a record.
    bool IstVernichtet() const { return vernichtet; }
    // For the world's Vernichte only: gives up the id and keeps the world, which its destructor still tells.
    void LegeStill()
    {
        vernichtet = true;
        id = -1;
    }
    Welt* GetWelt() const { return welt; }
    const std::string& GetEigename() const { return eigenname; }
    int GetPunkteZielSpieler() const { return punkteZielSpieler; }
    void SetPunkteZielSpieler(int spieler) { punkteZielSpieler = spieler; }
    uint32_t GetFlags() const { return flags; }
    void SetFlags(uint32_t neu) { flags = neu; }
    bool IstAktiv() const { return aktiv; }
    const ObjektDef* GetDef() const { return def; }
    void SetDef(const ObjektDef* neu) { def = neu; }
    // Brought into its world by a level's script (made, copied or enlarged while one ran): counted in the level's
    // bounds (Skript/LevelKontingent.h), in a save game too.
    bool IstVomSkript() const { return vomSkript; }
    void MarkiereVomSkript() { vomSkript = true; }
    // The area the object is drawn over, in that its kind covers: a script that enlarges one makes it weigh more.
    virtual float Flaeche() const { return 1.0f; }
    // This object as a creature, null for any other. The world's creature queries run for every creature every
    // frame; a cast per object and query would dominate them.
    MonsterObjekt* AlsMonster() const { return alsMonster; }

    // Stores the name; with a world the world's name map follows (an old entry erased, the new one taking
    // over whatever held that name).
    void SetEigename(const std::string& name);

    // The body of "float f(BasisObjekt@ obj, float zeit)", whose result is the seconds until the next run
    // and a negative result stops it; a run that fails or is stopped at a bound of the script manager stops it
    // too. Objects with the same body share one compiled function.
    void SetDauerSkript(const std::string& koerper);
    const std::string& GetDauerSkript() const { return dauerSkript; }
    // Null without a world, without a script, or after the script stopped.
    const ObjektSkript* GetSkriptHandle() const { return skript; }
    TZeit GetSkriptZeit() const { return skriptZeit; }
    TZeit GetSkriptCountdown() const { return skriptCountdown; }

    // Slot -1 takes the first free slot. A component displaced from an explicit slot is deleted: the table
    // owns what it holds. Returns the slot.
    int AddKomponente(BasisKomponente* komponente, int slot);
    const TSlotVektor<BasisKomponente*>& GetKomponenten() const { return komponenten; }
    // Null for a free or out-of-range slot.
    BasisKomponente* GetKomponente(int slot) const;

    // Sounds fade with the distance to player 1: 1 - 0.05 x distance, never below 0; 0.5 when the world
    // has no player 1 (or the object no world).
    float GetSoundLautstaerke() const;
    void SpieleSoundEffekt(int soundSlot);
    void SpieleSound(const std::string& datei, unsigned anzahlVarianten = 1, float relLautstaerke = 1.0f);
    // What scripts hold for the object, without a reference of the caller's own.
    SkriptGriff* GetSkriptGriff() { return skriptGriff.Hole(this, SkriptGriff::Art::Objekt); }

protected:
    // Through the gate of the level's runs: a run that must wait is kept in line, and the object's own turns skip
    // it meanwhile.
    void FuehreDauerSkriptAus(const TZeit& delta);
    void LaufeDauerSkript();
    void LoescheKomponenten();
    // The descendants follow this object's new pose, in pre-order; `gedreht` when its angle changed.
    void BewegeNachfahren(bool gedreht);

    Welt* welt = nullptr;
    const ObjektDef* def = nullptr;
    uint32_t flags = 0;
    int punkteZielSpieler = -1;
    int id = -1;
    bool vernichtet = false;
    bool aktiv = false;
    bool vomSkript = false;
    TVektor position{0.0f, 0.0f, 0.0f};
    TVektor subPosition{0.0f, 0.0f, 0.0f};
    float winkel = 0.0f;
    float subWinkel = 0.0f;
    BasisObjekt* vater = nullptr;
    std::vector<BasisObjekt*> kinder;
    // Set while an ancestor's move walks the subtree: this object's own pose follows, its children are the walk's.
    bool folgtImGang = false;
    std::string dauerSkript;
    ObjektSkript* skript = nullptr;
    TZeit skriptZeit;
    TZeit skriptCountdown;
    // Its run came from the line of the level's runs in this frame.
    bool skriptAusDerReihe = false;
    std::string eigenname;
    TSlotVektor<BasisKomponente*> komponenten;
    // Set by the creature base's constructor.
    MonsterObjekt* alsMonster = nullptr;
    SkriptGriffPlatz skriptGriff;
};

// -1 for a negative value, +1 for a positive one, 0 for both zeros.
int Vorzeichen(const float& wert);

// The point lists of several object classes: 'VCTR', the count as 64 bits, then x, y, z of each point.
void SchreibeTVektorListe(TSpeicher& speicher, const std::vector<TVektor>& liste);
// Its 32-bit sibling in creature records: 'VCTR', the count as 64 bits, then each word.
void SchreibeWortListe(TSpeicher& speicher, const std::vector<uint32_t>& liste);
}
