// FahrzeugObjektRecord.cpp -- the car's record 'FHZG' with its order queue, and its editor entry.
#include "Geschosse/GeschossHilfe.h"
#include "Levelobjekte/FahrzeugObjekt.h"
#include "Levelobjekte/LevelobjektHilfe.h"
#include "Objekte/ObjektEigenschaften.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"

namespace Logik
{
namespace
{
// Saves and restores the car with its unfinished orders, and offers the definition's name to the
// editor. The queue and the animation belong to the running state and are handled only with
// mitZustand. Orders are stored front first, so the one being driven comes back as the first and
// goes on by its stored times.
constexpr uint32_t FHZG = SegmentKennung("FHZG");
// Two times, four floats and an empty string: the least an order takes in a record.
constexpr uint64_t KleinsterAuftrag = 2 * 16 + 4 * 4 + 12;
}

void FahrzeugObjekt::Speichere(TSpeicher& speicher, bool mitZustand) const
{
    TSegmentSchreiber s(speicher, FHZG, Version);
    MonsterObjekt::Speichere(speicher, mitZustand);
    s << objektDefName;
    if (mitZustand)
    {
        anim.Speichere(speicher);
        s << uint32_t(auftraege.size());
        for (const FahrAuftrag& a : auftraege)
            s << a.start << a.ende << a.startWinkel << a.zielWinkel << a.startTempo << a.zielTempo << a.signal;
    }
    s.Ende();
}

void FahrzeugObjekt::Lade(TSpeicher& speicher, bool mitZustand)
{
    TSegmentLeser leser(speicher);
    leser.Init(FHZG, Version);
    MonsterObjekt::Lade(speicher, mitZustand);
    PruefeRecordPose(*this, "Logik::FahrzeugObjekt::Lade");
    std::string name;
    leser >> name;
    // Comes before anim.Lade, since it starts the definition's own animation, which the saved one
    // then replaces.
    SetObjektDef(name);
    if (mitZustand)
    {
        anim.Lade(speicher);
        // The object may already hold orders; without this the loaded ones would be queued behind
        // them.
        auftraege.clear();
        uint32_t anzahl = 0;
        leser >> anzahl;
        // Checked before the loop, so a false count fails early instead of growing the queue.
        // Three orders need at least 3 * 60 = 180; the 64-bit factor keeps the product from
        // overflowing for any 32-bit count.
        speicher.PruefeRest(anzahl * KleinsterAuftrag);
        for (uint32_t i = 0; i < anzahl; ++i)
        {
            FahrAuftrag a;
            leser >> a.start >> a.ende >> a.startWinkel >> a.zielWinkel >> a.startTempo >> a.zielTempo >> a.signal;
            // Checked before queuing, because FahreAuftraege turns these values directly into the
            // car's angle and velocity.
            PruefeRecordZahlen({a.startWinkel, a.zielWinkel, a.startTempo, a.zielTempo}, "Logik::FahrzeugObjekt::Lade");
            auftraege.push_back(std::move(a));
        }
    }
    leser.Ende();
}

void FahrzeugObjekt::GetEigenschaften(EigenschaftsListe& liste) const
{
    MonsterObjekt::GetEigenschaften(liste);
    StringEintrag(liste, this, "ObjektDef", objektDefName,
                  "Name der Objektdef, die die Eigenschaften des Fahrzeugs beschreibt.");
}

void FahrzeugObjekt::SetEigenschaft(const ObjektBasisEigenschaft& e)
{
    MonsterObjekt::SetEigenschaft(e);
    std::string name;
    if (LiesString(e, "ObjektDef", name))
        SetObjektDef(name);
}
}
