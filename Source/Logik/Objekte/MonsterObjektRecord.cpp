// MonsterObjektRecord.cpp -- the creature record 'MONS' around 'BOBJ', and the creature's editor entries.
#include "Objekte/MonsterObjekt.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Objekte/ObjektEigenschaften.h"
#include "Objekte/ZahlGrenze.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"

namespace Logik
{
namespace
{
// Writes a creature to a record and reads it back, and offers its lasting settings to a level
// editor. Saving nests the base object's record first, then the settings, then, only with state,
// the running values. Loading takes the fields in that same order and asks the version before each
// group, so an older record skips what it does not hold. The health is checked only once the
// maximum and any saved state have been read. An edited entry finds its field again by type and
// name.
constexpr uint32_t MONS = SegmentKennung("MONS");
}

void MonsterObjekt::Speichere(TSpeicher& speicher, bool mitZustand) const
{
    TSegmentSchreiber schreiber(speicher, MONS, Version);
    BasisObjekt::Speichere(speicher, mitZustand);
    schreiber << MaxGesundheit << uint32_t(team) << AufFeindsuche << SterbeFilm;
    // The flag is not written among these fields, so Lade must be called with the same value;
    // otherwise it would read state that is not there or leave it unread.
    if (mitZustand)
    {
        schreiber << Tempo << Gesundheit << Furcht << LaufKollRadius << BodenSkriptZeit;
        form.Speichere(speicher);
        schreiber << Aktivitaet;
    }
    schreiber.Ende();
}

void MonsterObjekt::Lade(TSpeicher& speicher, bool mitZustand)
{
    TSegmentLeser leser(speicher);
    const uint32_t version = leser.Init(MONS, Version);
    BasisObjekt::Lade(speicher, mitZustand);
    if (version >= 257)
    {
        uint32_t t = 0;
        leser >> MaxGesundheit >> t >> AufFeindsuche;
        team = t;
        // Without state this is the final value, so the creature starts at full health; with state
        // the saved health replaces it below.
        Gesundheit = MaxGesundheit;
    }
    if (version >= 258)
        leser >> SterbeFilm;
    if (mitZustand)
    {
        leser >> Tempo >> Gesundheit >> Furcht >> LaufKollRadius >> BodenSkriptZeit;
        // The circle built from the radius serves records before 259, which hold no shape; for
        // newer ones the stored shape is read afterwards.
        form.SetzeKreis(LaufKollRadius);
        if (version >= 259)
            form.Lade(speicher);
        if (version >= 260)
            leser >> Aktivitaet;
    }
    // A health no damage brings to 0 makes a creature nobody can kill, and the difficulty's share of a maximum that
    // is not above 0 or not finite is NaN: such a record is broken, whether a level's or a save's.
    if (!ZahlGrenze::Endlich(MaxGesundheit) || MaxGesundheit < 0.0f)
        QUARN_MELDE_UND_WIRF("Monster - ungültige maximale Gesundheit " + ZahlGrenze::Text(MaxGesundheit) + " im Record.",
                             "Logik::MonsterObjekt::Lade");
    if (!ZahlGrenze::Gesundheit(Gesundheit))
        QUARN_MELDE_UND_WIRF("Monster - ungültige Gesundheit " + ZahlGrenze::Text(Gesundheit) + " im Record.",
                             "Logik::MonsterObjekt::Lade");
    // Creatures of older levels could not burn yet.
    if (version < 261)
        flags |= Objekt_KannBrennen;
    leser.Ende();
}

void MonsterObjekt::GetEigenschaften(EigenschaftsListe& liste) const
{
    BasisObjekt::GetEigenschaften(liste);
    liste.FuegeEigenschaftAn(MitBeschreibung(new ObjektIntEigenschaft("Team", this, int32_t(team), false),
                                             "Team-Nummer. 0 ist der Spieler, 1 ist alles andere."));
    auto* maximum = MitBeschreibung(
        new ObjektFloatEigenschaft("Max. Gesundheit", this, MaxGesundheit),
        "Maximale Hitpoints des Tierchens. Bei Änderung wird Hitpoints immer auf Max-Hitpoints gesetzt.");
    // The minimum counts only with hatMin set: Erlaubt then refuses -1 and takes 0.
    maximum->hatMin = true;
    maximum->min = 0.0f;
    liste.FuegeEigenschaftAn(maximum);
    liste.FuegeEigenschaftAn(
        MitBeschreibung(new ObjektBoolEigenschaft("Feindsuche", this, AufFeindsuche),
                        "Bestimmt, ob das Monster aktiv nach Feinden Ausschau hält. Falls deaktivert, wird es "
                        "nur durch Skript feindlich."));
    liste.FuegeEigenschaftAn(MitBeschreibung(new ObjektStringEigenschaft("Sterbefilm", this, SterbeFilm, false),
                                             "Name des Films, der beim Ableben des Monsters ausgeführt werden soll."));
}

// Type and name must both match, so an entry named "Team" that is not an integer changes no
// creature field here. A new maximum also resets the health: 30 of 100, with the maximum set to
// 80, becomes 80 of 80.
void MonsterObjekt::SetEigenschaft(const ObjektBasisEigenschaft& e)
{
    BasisObjekt::SetEigenschaft(e);
    if (const auto* i = dynamic_cast<const ObjektIntEigenschaft*>(&e); i && e.name == "Team")
        team = unsigned(i->wert);
    else if (const auto* f = dynamic_cast<const ObjektFloatEigenschaft*>(&e); f && e.name == "Max. Gesundheit")
        MaxGesundheit = Gesundheit = f->wert;
    else if (const auto* b = dynamic_cast<const ObjektBoolEigenschaft*>(&e); b && e.name == "Feindsuche")
        AufFeindsuche = b->wert;
    else if (const auto* s = dynamic_cast<const ObjektStringEigenschaft*>(&e); s && e.name == "Sterbefilm")
        SterbeFilm = s->wert;
}
}
