// GeschuetzObjektRecord.cpp -- the turret's record 'GSTZ' and its editor entries.
#include "Geschosse/GeschossHilfe.h"
#include "Levelobjekte/GeschuetzObjekt.h"
#include "Levelobjekte/LevelobjektHilfe.h"
#include "Objekte/ObjektEigenschaften.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"

namespace Logik
{
namespace
{
// Saves the turret as one segment, reads it back, and offers its definition name and mode to the
// editor. Lade must take the fields in the order Speichere writes them: base record, name and
// mode, then the running state if asked for. Both loading and editing pass the name through
// SetObjektDef, so health and animations follow the definition.
constexpr uint32_t GSTZ = SegmentKennung("GSTZ");
// Leaves out SKRIPT: an edited 3 is clamped to 2, SPIELER. Lade and SetModus do not use this
// range.
constexpr Bereich ModusBereich = Zwischen(0.0, 2.0);
}

void GeschuetzObjekt::Speichere(TSpeicher& speicher, bool mitZustand) const
{
    TSegmentSchreiber s(speicher, GSTZ, Version);
    MonsterObjekt::Speichere(speicher, mitZustand);
    s << objektDefName << modus;
    // The flag itself is not written here, so Lade has to be called with the same value.
    if (mitZustand)
    {
        s << zielId << zielVektor << naechsteSuche << naechsterSchuss << naechsteIdleDrehung;
        anim.Speichere(speicher);
        fussAnim.Speichere(speicher);
    }
    s.Ende();
}

void GeschuetzObjekt::Lade(TSpeicher& speicher, bool mitZustand)
{
    TSegmentLeser leser(speicher);
    const uint32_t version = leser.Init(GSTZ, Version);
    MonsterObjekt::Lade(speicher, mitZustand);
    PruefeRecordPose(*this, "Logik::GeschuetzObjekt::Lade");
    std::string name;
    leser >> name >> modus;
    // Health back to the definition's and the animations restarted; the running state then overwrites them.
    SetObjektDef(name);
    if (mitZustand)
    {
        leser >> zielId >> zielVektor >> naechsteSuche >> naechsterSchuss;
        PruefeRecordZahlen({zielVektor.x, zielVektor.y, zielVektor.z}, "Logik::GeschuetzObjekt::Lade");
        // A 256 record leaves the idle deadline as it is; records before 258 keep the foot loop
        // that SetObjektDef has just started.
        if (version >= 257)
            leser >> naechsteIdleDrehung;
        anim.Lade(speicher);
        if (version >= 258)
            fussAnim.Lade(speicher);
    }
    leser.Ende();
}

void GeschuetzObjekt::GetEigenschaften(EigenschaftsListe& liste) const
{
    MonsterObjekt::GetEigenschaften(liste);
    StringEintrag(liste, this, "ObjektDef", objektDefName,
                  "Name der Objektdef, die die Eigenschaften des Geschützes beschreibt.");
    IntEintrag(liste, this, "Modus", int32_t(modus), ModusBereich,
               "Arbeitsmodus: 0 inaktiv, 1 automatisch, 2 vom Spieler gesteuert");
}

void GeschuetzObjekt::SetEigenschaft(const ObjektBasisEigenschaft& e)
{
    MonsterObjekt::SetEigenschaft(e);
    std::string name;
    int32_t neu = 0;
    if (LiesString(e, "ObjektDef", name))
        SetObjektDef(name);
    else if (LiesInt(e, "Modus", ModusBereich, neu))
        modus = uint32_t(neu);
}
}
