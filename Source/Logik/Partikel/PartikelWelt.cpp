// PartikelWelt.cpp -- the particle world's effect store, its update and its saved state.
#include "Partikel/PartikelWelt.h"

#include "Inhalte/PartikelVerwaltung.h"
#include "Kern/Quarn_Zeit.h"
#include "Konsole/Quarn_Konsole.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"

namespace Logik
{
PartikelWelt::PartikelWelt(Welt* welt, Quarn_Zeit& uhr) : welt(welt), uhr(uhr) {}

uint32_t PartikelWelt::StarteEffekt(uint32_t definitionId, float x, float y, float winkel, const TVektor& bonusTempo)
{
    if (!PartikelVerwaltung::GetStore().IstBelegt(definitionId))
    {
        gKonsole.Print("?Spiel::PartikelWelt::StarteEffekt(): Undefined particle effect %d", int(definitionId));
        return KeinEffekt;
    }
    Partikeleffekt e;
    e.definition = PartikelVerwaltung::GetDefinition(definitionId);
    e.partikelWelt = this;
    e.start = e.letzteEmission = uhr.jetzt;
    e.position = TVektor(x, y, winkel);
    e.bonusTempo = bonusTempo;
    return effekte.Einfuegen(e);
}

void PartikelWelt::StoppeEffekt(uint32_t effektId)
{
    if (!effekte.IstBelegt(effektId))
    {
        gKonsole.Print("?Spiel::PartikelWelt::StoppeEffekt(): Currently there is no particle effect %d running.",
                       int(effektId));
        return;
    }
    if (effekte[effektId].unikatId != -1)
        PartikelVerwaltung::EntferneDefinition(uint32_t(effekte[effektId].unikatId));
    effekte.Entferne(effektId);
}

Partikeleffekt* PartikelWelt::GetEffekt(uint32_t effektId)
{
    return effekte.IstBelegt(effektId) ? &effekte[effektId] : nullptr;
}

void PartikelWelt::AddPartikel(const Partikel& p)
{
    if (p.definition && p.definition->mIstSchmotter)
    {
        flecken.SetzeAn(fleckPosition, p);
        fleckPosition = (fleckPosition + 1) % FleckRingGroesse;
    }
    else
        partikel.Einfuegen(p);
}

void PartikelWelt::Bewege() {}

void PartikelWelt::SpeichereZustand(TSpeicher& speicher) const
{
    TSegmentSchreiber schreiber(speicher, SegmentKennung("PRTW"), Version);
    schreiber.Ende();
}

void PartikelWelt::LadeZustand(TSpeicher& speicher)
{
    TSegmentLeser leser(speicher, SegmentKennung("PRTW"), Version);
    leser.Ueberspringe();
}
}
