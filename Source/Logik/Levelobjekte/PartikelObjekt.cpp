// PartikelObjekt.cpp -- starting, steering and stopping the emitter object's effect; its record and editor entries.
#include "Levelobjekte/PartikelObjekt.h"

#include <cmath>

#include "Geschosse/GeschossHilfe.h"
#include "Levelobjekte/LevelobjektHilfe.h"
#include "Objekte/EffektNachName.h"
#include "Objekte/ObjektEigenschaften.h"
#include "Partikel/PartikelWelt.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"
#include "Welt/Welt.h"

namespace Logik
{
namespace
{
// Keeps one effect of the particle world tied to this object through effektId. StarteEffekt and
// StoppeEffekt are the places that create and end it, and Bewege passes position, angle and speed
// on to it at each update. The effect can end by itself, so the id is looked up again before use
// and no pointer is kept.
constexpr uint32_t PRTO = SegmentKennung("PRTO");
}

PartikelObjekt::PartikelObjekt(Welt* welt) : BasisObjekt(welt, 0) {}

PartikelObjekt::PartikelObjekt(Welt* welt, const TVektor& p, float w, const std::string& name)
    : BasisObjekt(welt, 0), effekt(name), tempo(15.0f)
{
    SetPosition(p);
    // The angle is stored relative to the parent: with the parent at 1.0 and w at 1.5 it becomes
    // 0.5.
    SetSubWinkel(vater ? w - vater->GetWinkel() : w);
    // Must come last, as the effect starts from the position and angle set above.
    StarteEffekt();
}

PartikelObjekt::~PartikelObjekt() { StoppeEffekt(); }

void PartikelObjekt::StarteEffekt()
{
    // Cleared first, so a missing world or a failed start leaves no stale id. The old id is lost
    // here, so a running effect has to be stopped before this call.
    effektId = KeinEffekt;
    if (!welt)
        return;
    const uint32_t id = StarteEffektNachName(welt->partikelWelt, effekt, 1, position.x, position.y, winkel,
                                             TVektor(std::cos(winkel) * tempo, std::sin(winkel) * tempo, 0.0f));
    // The particle world has its own value for no effect, which is mapped to the -1 used here.
    effektId = id == PartikelWelt::KeinEffekt ? KeinEffekt : int32_t(id);
}

void PartikelObjekt::StoppeEffekt()
{
    // An effect that ended by itself is not stopped again (that would only be logged).
    if (welt && effektId != KeinEffekt && welt->partikelWelt.GetEffekt(uint32_t(effektId)))
        welt->partikelWelt.StoppeEffekt(uint32_t(effektId));
    // Cleared in every case, so a second call does nothing.
    effektId = KeinEffekt;
}

void PartikelObjekt::SetEffekt(const std::string& name)
{
    effekt = name;
    // Stopping goes by id and not by name, so the new name may already be set. Setting the same
    // name again restarts the effect.
    StoppeEffekt();
    StarteEffekt();
}

void PartikelObjekt::KopiereVon(const BasisObjekt& quelle)
{
    BasisObjekt::KopiereVon(quelle);
    if (const auto* p = dynamic_cast<const PartikelObjekt*>(&quelle))
    {
        effekt = p->effekt;
        tempo = p->tempo;
    }
}

bool PartikelObjekt::Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht)
{
    if (!BasisObjekt::Bewege(delta, ansicht))
        return false;
    // An object whose effect was never started ends here too, so SetEffekt or Lade has to start or
    // restore one before the first update.
    Partikeleffekt* e = welt && effektId != KeinEffekt ? welt->partikelWelt.GetEffekt(uint32_t(effektId)) : nullptr;
    if (!e)
    {
        effektId = KeinEffekt;
        return false;
    }
    e->SetPosition(position);
    e->SetWinkel(winkel);
    // A tempo changed in the editor reaches the running effect here. An angle of 0 and a tempo of
    // 15 give (15, 0, 0).
    e->SetBonusTempo(TVektor(std::cos(winkel) * tempo, std::sin(winkel) * tempo, 0.0f));
    return true;
}

void PartikelObjekt::Speichere(TSpeicher& speicher, bool mitZustand) const
{
    TSegmentSchreiber s(speicher, PRTO, Version);
    BasisObjekt::Speichere(speicher, mitZustand);
    s << effekt << tempo;
    if (mitZustand)
        s << effektId;
    s.Ende();
}

void PartikelObjekt::Lade(TSpeicher& speicher, bool mitZustand)
{
    TSegmentLeser leser(speicher);
    leser.Init(PRTO, Version);
    BasisObjekt::Lade(speicher, mitZustand);
    PruefeRecordPose(*this, "Logik::PartikelObjekt::Lade");
    // Has to happen before effektId is read: the stored id would overwrite the current one, and
    // the old effect could no longer be stopped.
    StoppeEffekt();
    leser >> effekt >> tempo;
    PruefeRecordZahlen({tempo}, "Logik::PartikelObjekt::Lade");
    // A fresh start needs the pose, name and speed, all of which have been read by now.
    if (mitZustand)
        leser >> effektId;
    else
        StarteEffekt();
    leser.Ende();
}

void PartikelObjekt::GetEigenschaften(EigenschaftsListe& liste) const
{
    BasisObjekt::GetEigenschaften(liste);
    StringEintrag(liste, this, "Effekt", effekt, "Name der Partikeleffekt-Definition");
    FloatEintrag(liste, this, "Tempo", tempo, Frei, "Starttempo-Bonus auf alle Partikel");
}

void PartikelObjekt::SetEigenschaft(const ObjektBasisEigenschaft& e)
{
    BasisObjekt::SetEigenschaft(e);
    std::string name;
    // Only a new name restarts the effect; a new tempo just changes the field.
    if (LiesString(e, "Effekt", name))
        SetEffekt(name);
    else
        LiesFloat(e, "Tempo", Frei, tempo);
}
}
