// FahrbarObjektRecord.cpp -- the harvester's record 'FAHR' and its editor entries.
#include "Geschosse/GeschossHilfe.h"
#include "Levelobjekte/FahrbarObjekt.h"
#include "Levelobjekte/LevelobjektHilfe.h"
#include "Objekte/ObjektEigenschaften.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"

namespace Logik
{
namespace
{
// Writes and reads the harvester's segment and offers its three strings to the editor. Speichere
// and Lade walk the same order: the base record, the strings, then, with state, mode, kill
// counter, back-off time and animation. A field added to one must be added at the same place in
// the other, behind a raised Version and a version test in Lade.
constexpr uint32_t FAHR = SegmentKennung("FAHR");
}

void FahrbarObjekt::Speichere(TSpeicher& speicher, bool mitZustand) const
{
    TSegmentSchreiber s(speicher, FAHR, Version);
    MonsterObjekt::Speichere(speicher, mitZustand);
    s << objektDefName << kollisionsFilm << altFeuerFilm;
    if (mitZustand)
    {
        s << modus << abschuesse << rueckBis;
        anim.Speichere(speicher);
    }
    s.Ende();
}

void FahrbarObjekt::Lade(TSpeicher& speicher, bool mitZustand)
{
    TSegmentLeser leser(speicher);
    const uint32_t version = leser.Init(FAHR, Version);
    MonsterObjekt::Lade(speicher, mitZustand);
    PruefeRecordPose(*this, "Logik::FahrbarObjekt::Lade");
    std::string name;
    leser >> name;
    // Applied after the base record, so shape, collision radius and maximum health come from the
    // definition.
    SetObjektDef(name);
    // A field younger than the record is skipped and keeps its present value. A version 258 record
    // with state yields both films, mode and animation, but leaves abschuesse and rueckBis alone.
    if (version >= 257)
        leser >> kollisionsFilm;
    if (version >= 258)
        leser >> altFeuerFilm;
    if (mitZustand)
    {
        leser >> modus;
        if (version >= 259)
            leser >> abschuesse;
        if (version >= 260)
            leser >> rueckBis;
        // Must follow SetObjektDef, which sets the animation itself and would overwrite the saved
        // one.
        anim.Lade(speicher);
    }
    leser.Ende();
}

void FahrbarObjekt::GetEigenschaften(EigenschaftsListe& liste) const
{
    MonsterObjekt::GetEigenschaften(liste);
    StringEintrag(liste, this, "ObjektDef", objektDefName,
                  "Name der Objektdef, die die Eigenschaften der Maschine beschreibt.");
    StringEintrag(liste, this, "Film bei Kollision", kollisionsFilm,
                  "Name des Films, der im Bosskampf-Modus bei Kollision mit Umgebung laufen soll");
    StringEintrag(liste, this, "Film bei AltFeuer", altFeuerFilm,
                  "Name des Films, der im Fahr-Modus laufen soll, wenn der Spieler AltFeuer (rechte Maustaste) "
                  "drückt.");
}

void FahrbarObjekt::SetEigenschaft(const ObjektBasisEigenschaft& e)
{
    MonsterObjekt::SetEigenschaft(e);
    std::string name;
    // Read into a local first, because the name has to be applied through SetObjektDef, not merely
    // stored.
    if (LiesString(e, "ObjektDef", name))
        SetObjektDef(name);
    else
        (void)(LiesString(e, "Film bei Kollision", kollisionsFilm) || LiesString(e, "Film bei AltFeuer", altFeuerFilm));
}
}
