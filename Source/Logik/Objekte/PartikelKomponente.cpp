// PartikelKomponente.cpp -- the particle component: starting, following and stopping its effect; its record.
#include "Objekte/PartikelKomponente.h"

#include <cmath>
#include <optional>

#include "Inhalte/PartikelVerwaltung.h"
#include "Objekte/BasisObjekt.h"
#include "Objekte/ObjektEigenschaften.h"
#include "Partikel/PartikelWelt.h"
#include "Skript/LevelKontingent.h"
#include "Skript/SkriptKontingent.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"
#include "Welt/Welt.h"

namespace Logik
{
namespace
{
// Ties a particle effect to its carrier by keeping only the effect's id and looking the effect up
// in the particle world each time. Every update works out the effect's pose from the carrier's
// position and angle, starts the effect if it is wanted and none runs, and writes the pose into
// the running one. The particle world is reached through the carrier, so stopping has to happen
// while the carrier still knows its world. The settings go through the record and the editor
// properties; the id is stored only with the state.
constexpr uint32_t PARK = SegmentKennung("PARK");
}

// effektId is left out on purpose and keeps its initial -1; with the source's id, deleting either
// component would stop the other's effect. A new setting has to be added to this list by hand.
PartikelKomponente::PartikelKomponente(const PartikelKomponente& q)
    : BasisKomponente(q), effekt(q.effekt), relPosition(q.relPosition), relRichtung(q.relRichtung),
      bonusStarttempo(q.bonusStarttempo), aktivAbStart(q.aktivAbStart)
{
}

// Stopping goes through traeger, so the carrier must still exist here or the pointer must already
// be null.
PartikelKomponente::~PartikelKomponente() { StoppeEffekt(); }

PartikelWelt* PartikelKomponente::GetPartikelWelt() const
{
    Welt* welt = traeger ? traeger->GetWelt() : nullptr;
    return welt ? &welt->partikelWelt : nullptr;
}

void PartikelKomponente::StoppeEffekt()
{
    if (effektId == -1)
        return;
    // Without a carrier or a world there is nothing to stop, but the id is dropped all the same,
    // so it can't be applied to another world later.
    if (PartikelWelt* pw = GetPartikelWelt())
        pw->StoppeEffekt(uint32_t(effektId));
    effektId = -1;
}

void PartikelKomponente::Bewege(const TZeit&, const ZeichenDurchgang&)
{
    PartikelWelt* pw = GetPartikelWelt();
    if (!pw)
        return;
    // The effect may have ended by itself. Its id is forgotten here, and with aktivAbStart still
    // set the block below starts it anew in the same update, so a short effect repeats.
    if (effektId != -1 && !pw->GetEffekt(uint32_t(effektId)))
        effektId = -1;

    // traeger is not null from here on, because the particle world was found through it.
    const TVektor& p = traeger->GetPosition();
    const float a = traeger->GetWinkel();
    const float b = a + relRichtung;
    const float c = std::cos(a), s = std::sin(a);
    // The offset turns with the carrier: with relPosition (1, 0) and an angle of a quarter turn, c
    // is 0 and s is 1, so the effect sits at (p.x, p.y + 1).
    const float sx = p.x + relPosition.x * c - relPosition.y * s;
    const float sy = p.y + relPosition.x * s + relPosition.y * c;
    const TVektor bonus(std::cos(b) * bonusStarttempo, std::sin(b) * bonusStarttempo, 0.0f);

    if (aktivAbStart && effektId == -1)
    {
        // A script's component starts its effect in the world's update, outside the script's run: the level's
        // allowance decides, and a refused start is asked again in a later frame.
        Welt* welt = pw->GetWelt();
        // Declared outside the inner block so that it lives until after StarteEffekt; inside, it
        // would already be gone when the effect starts.
        std::optional<SkriptKontingent::FuerDieSkripte> fuerDieSkripte;
        if (vomSkript && welt)
        {
            if (!LevelKontingent::Einlass(*welt, {LevelKontingent::Art::Effekt}))
                return;
            fuerDieSkripte.emplace(*welt);
        }
        const uint32_t id = pw->StarteEffekt(uint32_t(PartikelVerwaltung::FindeDefinition(effekt)), sx, sy, b, bonus);
        if (id == PartikelWelt::KeinEffekt)
        {
            // Not tried again: a missing definition would be reported every frame.
            aktivAbStart = false;
            return;
        }
        effektId = int32_t(id);
    }
    // Reached by an effect started just above as well as by one that runs while aktivAbStart is
    // false, so both follow the carrier.
    if (Partikeleffekt* e = effektId != -1 ? pw->GetEffekt(uint32_t(effektId)) : nullptr)
    {
        // The third component carries the direction in radians, not a height.
        e->position = TVektor(sx, sy, b);
        e->bonusTempo = bonus;
    }
}

void PartikelKomponente::Deaktiviere() { StoppeEffekt(); }

void PartikelKomponente::SetWelt(Welt* welt)
{
    // The old world is found through the carrier, so this must be called before the carrier
    // forgets it.
    if (!welt)
        StoppeEffekt();
}

void PartikelKomponente::TrenneVomTraeger()
{
    // Comes before the base call, since stopping needs the carrier that the base class detaches
    // from.
    StoppeEffekt();
    BasisKomponente::TrenneVomTraeger();
}

void PartikelKomponente::Speichere(TSpeicher& speicher, bool mitZustand)
{
    // The script's mark goes with the base record now; 257 carried it here.
    TSegmentSchreiber schreiber(speicher, PARK, 256);
    BasisKomponente::Speichere(speicher, mitZustand);
    // Lade reads these fields in the same order; a change here needs the same change there and a
    // new version.
    schreiber << effekt << relPosition << relRichtung << bonusStarttempo << aktivAbStart;
    if (mitZustand)
        schreiber << effektId;
    schreiber.Ende();
}

void PartikelKomponente::Lade(TSpeicher& speicher, bool mitZustand)
{
    TSegmentLeser leser(speicher);
    const uint32_t version = leser.Init(PARK, Version);
    BasisKomponente::Lade(speicher, mitZustand);
    leser >> effekt >> relPosition >> relRichtung >> bonusStarttempo >> aktivAbStart;
    // Loaded without its mark, a script's component started its effects past the level's allowance, as its own.
    if (version >= 257)
        leser >> vomSkript;
    // The id counts only if the particle world holds that effect; otherwise the next Bewege drops
    // it and starts afresh if the flag is set.
    if (mitZustand)
        leser >> effektId;
    leser.Ende();
}

void PartikelKomponente::GetEigenschaften(EigenschaftsListe& liste) const
{
    BasisKomponente::GetEigenschaften(liste);
    // SetEigenschaft recognises a property by this name and its type, so a name changed here has
    // to be changed there too.
    liste.FuegeEigenschaftAn(new ObjektStringEigenschaft("Effekt", traeger, effekt, false))
        ->SetBeschreibung("Name des abzuspielenden Partikeleffekts.");
    liste.FuegeEigenschaftAn(new ObjektBoolEigenschaft("Aktiv ab Start", traeger, aktivAbStart))
        ->SetBeschreibung("Soll der Effekt sofort starten? Wenn nicht, muss er erst per Skript gestartet werden.");
    liste.FuegeEigenschaftAn(new ObjektFloatEigenschaft("rel. Position X", traeger, relPosition.x))
        ->SetBeschreibung("Position des Effekts relativ zum Trägerobjekt, in Tiles.");
    liste.FuegeEigenschaftAn(new ObjektFloatEigenschaft("rel. Position Y", traeger, relPosition.y))
        ->SetBeschreibung("Position des Effekts relativ zum Trägerobjekt, in Tiles.");
    liste.FuegeEigenschaftAn(new ObjektFloatEigenschaft("rel. Richtung", traeger, relRichtung))
        ->SetBeschreibung("Richtung des Effekts relativ zum Trägerobjekt, in Radian.");
    liste.FuegeEigenschaftAn(new ObjektFloatEigenschaft("Bonus-Starttempo", traeger, bonusStarttempo))
        ->SetBeschreibung("Bonus-Starttempo für alle vom Effekt ausgestoßenen Partikel.");
}

void PartikelKomponente::SetEigenschaft(const ObjektBasisEigenschaft& e)
{
    const auto* f = dynamic_cast<const ObjektFloatEigenschaft*>(&e);
    if (const auto* s = dynamic_cast<const ObjektStringEigenschaft*>(&e); s && e.name == "Effekt")
    {
        effekt = s->wert;
        // The running effect still shows the old definition. Once stopped, the next Bewege starts
        // the new one, provided aktivAbStart is set.
        StoppeEffekt();
    }
    else if (const auto* b = dynamic_cast<const ObjektBoolEigenschaft*>(&e); b && e.name == "Aktiv ab Start")
        aktivAbStart = b->wert;
    else if (f && e.name == "rel. Position X")
        relPosition.x = f->wert;
    else if (f && e.name == "rel. Position Y")
        relPosition.y = f->wert;
    else if (f && e.name == "rel. Richtung")
        relRichtung = f->wert;
    else if (f && e.name == "Bonus-Starttempo")
        bonusStarttempo = f->wert;
}
}
