// NebelPustObjekt.cpp -- the blower's pulsing stream into its fog, its record 'NBPS' and its editor entries.
#include "Levelobjekte/NebelPustObjekt.h"

#include <cmath>

#include "Geschosse/GeschossHilfe.h"
#include "Levelobjekte/LevelobjektHilfe.h"
#include "Levelobjekte/NebelObjekt.h"
#include "Objekte/ObjektEigenschaften.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"
#include "Welt/Welt.h"

namespace Logik
{
namespace
{
// Blows a pulsing stream into the fog named by nebelId. Each update looks the fog up again,
// derives the strength from the world clock and the blower's own id, and hands radius, position
// and velocity to the fog's Schiebe. As the pulse is computed from the clock, no phase is kept
// between updates and the record needs only the four settings.
constexpr uint32_t NBPS = SegmentKennung("NBPS");
constexpr Bereich RadiusBereich = Zwischen(0.0, 2.0);
constexpr Bereich TempoBereich = Zwischen(-10.0, 10.0);
}

NebelPustObjekt::NebelPustObjekt(Welt* welt) : BasisObjekt(welt, 0) {}

void NebelPustObjekt::KopiereVon(const BasisObjekt& quelle)
{
    BasisObjekt::KopiereVon(quelle);
    // A source of another type passes on only its base part. A copied blower feeds the same fog,
    // as the id is taken over.
    if (const auto* p = dynamic_cast<const NebelPustObjekt*>(&quelle))
    {
        nebelId = p->nebelId;
        radius = p->radius;
        tempo = p->tempo;
        aktiv = p->aktiv;
    }
}

bool NebelPustObjekt::Bewege(const TZeit& delta, const ZeichenDurchgang& ansicht)
{
    if (!BasisObjekt::Bewege(delta, ansicht))
        return false;
    if (!aktiv || !welt)
        return true;
    // An id that now names something other than a fog fails the cast and counts as a missing fog.
    auto* nebel = dynamic_cast<NebelObjekt*>(welt->GetObjekt(nebelId));
    if (!nebel)
        return false;
    // Id 7 gives 7 % 5 = 2 and so a period of 2.304 seconds. Blowers whose ids differ by a
    // multiple of 5 pulse together.
    const int64_t periode = TZeit::AusSekunden(float(id % 5) * 0.284f + 1.736f).ticks;
    // The second modulo keeps the phase from going negative: -3 ticks in a period of 10 become 7,
    // a phase of 0.7.
    const float phase = float(((welt->zeit.jetzt.ticks % periode) + periode) % periode) / float(periode);
    // The factor swings between 0.3 and 1.7, so the stream weakens but does not reverse within a
    // pulse. A tempo of 2 runs from 0.6 to 3.4.
    const float k = (1.0f + 0.7f * std::sin(6.2831855f * phase)) * tempo;
    nebel->Schiebe(radius, position, TVektor(std::cos(winkel) * k, std::sin(winkel) * k, 0.0f), 0.0f);
    return true;
}

void NebelPustObjekt::Speichere(TSpeicher& speicher, bool mitZustand) const
{
    TSegmentSchreiber s(speicher, NBPS, Version);
    BasisObjekt::Speichere(speicher, mitZustand);
    s << nebelId << radius << tempo << aktiv;
    s.Ende();
}

void NebelPustObjekt::Lade(TSpeicher& speicher, bool mitZustand)
{
    TSegmentLeser leser(speicher);
    leser.Init(NBPS, Version);
    BasisObjekt::Lade(speicher, mitZustand);
    PruefeRecordPose(*this, "Logik::NebelPustObjekt::Lade");
    // Same order as in Speichere; mitZustand matters only to the base part.
    leser >> nebelId >> radius >> tempo >> aktiv;
    PruefeRecordZahlen({radius, tempo}, "Logik::NebelPustObjekt::Lade");
    leser.Ende();
}

void NebelPustObjekt::GetEigenschaften(EigenschaftsListe& liste) const
{
    BasisObjekt::GetEigenschaften(liste);
    IntEintrag(liste, this, "NebelID", nebelId, AbMin(-1.0), "Id des Nebelobjekts, in dem gepustet werden soll.");
    BoolEintrag(liste, this, "Aktiv", aktiv, "Pustet das Objekt?");
    FloatEintrag(liste, this, "Radius", radius, RadiusBereich, "Radius, in dem das Medium beeinflusst wird.");
    FloatEintrag(liste, this, "Tempo", tempo, TempoBereich, "Tempo, mit dem in das Medium reingepustet wird.");
}

void NebelPustObjekt::SetEigenschaft(const ObjektBasisEigenschaft& e)
{
    BasisObjekt::SetEigenschaft(e);
    (void)(LiesInt(e, "NebelID", AbMin(-1.0), nebelId) || LiesBool(e, "Aktiv", aktiv) ||
           LiesFloat(e, "Radius", RadiusBereich, radius) || LiesFloat(e, "Tempo", TempoBereich, tempo));
}
}
