// BasisObjektEigenschaften.cpp -- the object base's editor entries and how a changed entry is applied.
#include <cstring>

#include "Objekte/BasisKomponente.h"
#include "Objekte/BasisObjekt.h"
#include "Objekte/ObjektEigenschaften.h"
#include "Objekte/ObjekteHelfer.h"
#include "Welt/Welt.h"

namespace Logik
{
namespace
{
// One row ties an entry's name to its bit in the object's flags. GetEigenschaften builds a yes/no
// entry from a row and SetEigenschaft finds the row again by the same name, so a new row is both
// shown and applied without further code.
struct FlagEintrag
{
    const char* name;
    uint32_t bit;
    const char* hilfe;
};

// Objekt_ZerstoerbarDurchMonster has no entry.
constexpr FlagEintrag FlagEintraege[] = {
    {"Ist Lebendig", Objekt_IstLebendig,
     "Objektflag: ist das Objekt lebendig? Wenn nicht, wird es bei der Monster-Feindsuche ignoriert."},
    {"Kollision mit Schuss", Objekt_KollidiertMitSchuss, "Objektflag: kollidieren Schüsse mit dem Objekt?"},
    {"Kollision mit Wesen", Objekt_KollidiertMitWesen,
     "Objektflag: kollidieren Wesen in ihrer Eigenwewegung mit dem Objekt?"},
    {"Blockiert Sicht", Objekt_BlockiertSicht, "Objektflag: ist das Objekt ein Sichthindernis?"},
    {"Fackelkleber", Objekt_HaftetFackeln, "Objektflag: haften Wurffackeln bei Direkttreffer am Wesen?"},
    {"Allzeit aktiv", Objekt_IstAllzeitAktiv,
     "Objektflag: ist das Objekt allzeitig, also auch weit weg von der Kamera aktiv?"},
    {"Blockiert Explosionen", Objekt_BlockiertExplosionen,
     "Objektflag: blockiert das Objekt Explosionen, also ist man dahinter sicher?"},
    {"Kann brennen", Objekt_KannBrennen,
     "Objektflag: kann das Objekt brennen? Passiert z.B. durch Flammenwerfer, Laser, MG, Wurffackeln."},
};
}

// The names given here are the keys SetEigenschaft compares, so a renamed entry must change in
// both places, or edits to it no longer reach the object.
void BasisObjekt::GetEigenschaften(EigenschaftsListe& liste) const
{
    // Null is possible here and becomes an empty text below, because a string must not be built
    // from a null pointer.
    const char* klasse = ObjekteHelfer::GetKlassenName(this);
    liste.FuegeEigenschaftAn(
        MitBeschreibung(new ObjektIntEigenschaft("ID", this, id, true),
                        "Registrierungs-ID in der Welt. Die wird automatisch zugeordnet und ist nicht änderbar."));
    liste.FuegeEigenschaftAn(
        MitBeschreibung(new ObjektStringEigenschaft("Klasse", this, klasse ? klasse : "", true),
                        "Name der Objektklasse. Nicht änderbar, wird bei der Erstellung des Objekts festgelegt."));
    liste.FuegeEigenschaftAn(
        MitBeschreibung(new ObjektFloatEigenschaft("Position X", this, position.x), "X-Koordinate der Objektposition"));
    liste.FuegeEigenschaftAn(
        MitBeschreibung(new ObjektFloatEigenschaft("Position Y", this, position.y), "Y-Koordinate der Objektposition"));
    // The world angle in radians, as SetWinkel expects it back. With a parent turned by 1.0, an
    // entered 1.5 is stored as a subWinkel of 0.5.
    liste.FuegeEigenschaftAn(
        MitBeschreibung(new ObjektFloatEigenschaft("Richtung", this, winkel), "Rotation des Objekts"));
    liste.FuegeEigenschaftAn(MitBeschreibung(new ObjektIntEigenschaft("Vater-ID", this, vater ? vater->id : -1, false),
                                             "ID des Vater-Objekts, oder -1"));
    auto* skriptEintrag =
        MitBeschreibung(new ObjektSkriptEigenschaft,
                        "Dauerskript des Objekts - bekommt das Objekt und die seit Skriptstart abgelaufene "
                        "Zeit, muss Zeit bis zum nächsten Aufruf zurückgeben.");
    // This kind is made without arguments, so name, owner and value are filled in by hand before
    // the list gets it.
    skriptEintrag->name = "DauerSkript";
    skriptEintrag->besitzer = this;
    skriptEintrag->wert = dauerSkript;
    liste.FuegeEigenschaftAn(skriptEintrag);
    liste.FuegeEigenschaftAn(MitBeschreibung(new ObjektStringEigenschaft("Eigenname", this, eigenname, false),
                                             "Eigenname des Objekts für globale Suche per Namen."));
    for (const FlagEintrag& f : FlagEintraege)
        liste.FuegeEigenschaftAn(
            MitBeschreibung(new ObjektBoolEigenschaft(f.name, this, (flags & f.bit) != 0), f.hilfe));

    // An iterator instead of a range loop, because GetIndex supplies the slot number that the
    // prefix needs.
    for (auto it = komponenten.begin(); it != komponenten.end(); ++it)
    {
        // Components append to the shared list, so the size beforehand marks where this one's
        // entries begin. Starting from an empty list, the base adds 8 entries and 8 flags, and the
        // first component begins at index 16.
        const size_t erster = liste.eintraege.size();
        (*it)->GetEigenschaften(liste);
        // In slot 3, an entry "Komponente 3" becomes "K!3 Komponente 3". The prefix keeps equal
        // names of two components apart and tells SetEigenschaft where to send a change.
        const std::string praefix = "K!" + std::to_string(it.GetIndex()) + " ";
        for (size_t i = erster; i < liste.eintraege.size(); ++i)
            liste.eintraege[i]->name = praefix + liste.eintraege[i]->name;
    }

    // Added after the loop, so it carries no slot prefix.
    liste.FuegeEigenschaftAn(
        MitBeschreibung(new ObjektKompAddEigenschaft("Neue Komponente", this), "Neue Komponente hinzufügen"));
}

// A prefixed name goes to one component and ends there. Any other is matched by kind and name
// against the object's own entries, then passed on to the components.
void BasisObjekt::SetEigenschaft(const ObjektBasisEigenschaft& e)
{
    const std::string& name = e.name;
    // Searching backwards from position 0 can only match at the very start, so a "K!" further
    // inside a name does not count.
    if (name.rfind("K!", 0) == 0)
    {
        // One digit names the slot, so only slots 0 to 9 can be edited; the own name starts behind the blank.
        if (name.size() < 4 || name[2] < '0' || name[2] > '9' || name[3] != ' ')
            return;
        BasisKomponente* komponente = GetKomponente(name[2] - '0');
        if (!komponente)
            return;
        // The entry is const and the component knows its names only without the prefix, so a copy
        // carries the shortened one.
        ObjektBasisEigenschaft* kopie = ObjekteHelfer::ErstelleKopieVon(e);
        if (!kopie)
            return;
        // Drops the four characters checked above: "K!3 Komponente 3" turns back into "Komponente
        // 3".
        kopie->name = name.substr(4);
        komponente->SetEigenschaft(*kopie);
        // The copy ends here, so a component has to take the value out and must not keep a pointer
        // to the entry.
        delete kopie;
        return;
    }

    // A cast gives null for the wrong kind, which makes the matching branch below fail even when
    // the name fits.
    const auto* f = dynamic_cast<const ObjektFloatEigenschaft*>(&e);
    const auto* i = dynamic_cast<const ObjektIntEigenschaft*>(&e);
    const auto* b = dynamic_cast<const ObjektBoolEigenschaft*>(&e);
    const auto* s = dynamic_cast<const ObjektStringEigenschaft*>(&e);
    const auto* skriptEintrag = dynamic_cast<const ObjektSkriptEigenschaft*>(&e);
    if (f && name == "Position X")
        SetPosition(TVektor(f->wert, position.y, 0.0f));
    else if (f && name == "Position Y")
        SetPosition(TVektor(position.x, f->wert, 0.0f));
    else if (f && name == "Richtung")
        SetWinkel(f->wert);
    else if (i && name == "Vater-ID")
    {
        // Without a world, or when the lookup finds nothing, this is null and the object leaves
        // its parent. SetVater keeps the world pose and still applies the limits on chain and tree
        // size itself.
        BasisObjekt* neu = welt ? welt->GetObjekt(i->wert) : nullptr;
        // An id of this object or one of its children would close a loop: refused.
        if (!neu || KannVaterWerden(neu))
            SetVater(neu);
    }
    else if (skriptEintrag && name == "DauerSkript")
        SetDauerSkript(skriptEintrag->wert);
    else if (s && name == "Eigenname")
        SetEigename(s->wert);
    else if (b)
        for (const FlagEintrag& eintrag : FlagEintraege)
            if (name == eintrag.name)
                flags = b->wert ? (flags | eintrag.bit) : (flags & ~eintrag.bit);

    // Reached even when a branch above has applied the entry, so components can react to changes
    // of their carrier.
    for (BasisKomponente* k : komponenten)
        k->SetEigenschaft(e);
}
}
