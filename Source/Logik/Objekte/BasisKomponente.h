// BasisKomponente.h -- the base of a piece of behaviour that hangs on a world object and is driven by it.
#pragma once

#include "Kern/TZeit.h"
#include "Skript/SkriptGriff.h"

class TSpeicher;

namespace Logik
{
class BasisObjekt;
class EigenschaftsListe;
class ObjektBasisEigenschaft;
class Welt;
class ZeichenDurchgang;

// The carrier owns its components and calls every operation below in the slot order of its component
// table. Components keep their copy constructors: the component factory clones them.
class BasisKomponente
{
public:
    BasisKomponente() = default;
    // A copy has every setting but no carrier; it becomes attached when it is added to an object.
    BasisKomponente(const BasisKomponente& quelle) : vomSkript(quelle.vomSkript) {}
    BasisKomponente& operator=(const BasisKomponente&) { return *this; }
    virtual ~BasisKomponente() = default;

    // Every carrier update, after the carrier's persistent script.
    virtual void Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht);
    virtual void Deaktiviere();
    // The base record 'BKMP' carries only the script's mark (none for a component without it, as in level files);
    // a derived component writes it first inside its own segment and reads it back the same way. A broken record
    // throws Quarn_Ausnahme.
    virtual void Lade(TSpeicher& speicher, bool mitZustand);
    virtual void Speichere(TSpeicher& speicher, bool mitZustand);
    virtual void SetTraeger(BasisObjekt* neu);
    // The carrier's new world; null when it leaves its world.
    virtual void SetWelt(Welt* welt);
    // For code that moves a component to another carrier; the base only forgets the carrier.
    virtual void TrenneVomTraeger();
    // After the carrier's pose or angle changed.
    virtual void TraegerBewegt();
    virtual void TraegerGedreht();
    // The editor entries: the base gives the entry that removes the component ("Komponente <slot>");
    // derived components append theirs after it. The carrier prefixes every name with "K!<slot> ".
    virtual void GetEigenschaften(EigenschaftsListe& liste) const;
    // One changed entry under the component's own name, or an entry of the carrier offered to every
    // component. Names a component does not know and entries of the wrong kind change nothing.
    virtual void SetEigenschaft(const ObjektBasisEigenschaft& eigenschaft);

    BasisObjekt* GetTraeger() const { return traeger; }
    // The component's slot in its carrier's table, found by searching it; -1 when it is not there.
    int GetSlot() const;
    // What scripts hold for the component, without a reference of the caller's own; cleared when it goes.
    SkriptGriff* GetSkriptGriff() { return skriptGriff.Hole(this, SkriptGriff::Art::Komponente); }

    // Added by a level's script: counted among the components of the level's scripts (Skript/LevelKontingent.h),
    // in a save game too; a script's particle component starts its effects within the level's allowance.
    bool vomSkript = false;

protected:
    BasisObjekt* traeger = nullptr;

private:
    SkriptGriffPlatz skriptGriff;
};
}
