// PartikelWelt.cpp -- the particle world's binding, its effect store and the copies of definitions it holds.
#include "Partikel/FleckRing.h"
#include "Partikel/PartikelWelt.h"

#include <algorithm>

#include "Inhalte/PartikelVerwaltung.h"
#include "Kern/FormatiereMeldung.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Kern/Quarn_Zeit.h"
#include "Kern/Zufall.h"
#include "Konsole/Quarn_Konsole.h"
#include "Skript/SkriptKontingent.h"
#include "Skript/SkriptVerwaltung.h"
#include "Welt/Welt.h"

namespace Logik
{
namespace
{
// Every particle world alive, for the debug reload.
std::vector<PartikelWelt*>& Welten()
{
    // Built on first use, inside the first world's constructor, so it also outlives worlds that
    // are themselves static objects.
    static std::vector<PartikelWelt*> welten;
    return welten;
}

// What effects loaded under an unknown name run: it emits nothing and ends after a second.
Partikeleffektdefinition& Standard()
{
    static Partikeleffektdefinition standard;
    return standard;
}

// The address of the store's first element, or null for an empty store. It serves as a mark to
// compare, to tell whether the elements have moved.
const void* DefinitionsBlock()
{
    const TSlotVektor<Partikeleffektdefinition>& store = PartikelVerwaltung::GetStore();
    return store.GetKapazitaet() > 0 ? &store[0] : nullptr;
}

// For an id the store does not hold this is the address of the default, so an effect's pointer can
// be followed either way.
Partikeleffektdefinition* Zeiger(uint32_t id)
{
    return PartikelVerwaltung::GetStore().IstBelegt(id) ? PartikelVerwaltung::GetDefinition(id) : &Standard();
}
}

PartikelWelt::PartikelWelt()
{
    Welten().push_back(this);
    // The hook is set by the first world and left alone by later ones; LeereAlle reaches every
    // registered world anyway.
    if (!PartikelVerwaltung::beendeLaufendeEffekte)
        PartikelVerwaltung::beendeLaufendeEffekte = &PartikelWelt::LeereAlle;
}

// The delegated constructor has registered the world before the body runs. Should the body throw,
// the destructor still runs and takes it out of the list again.
PartikelWelt::PartikelWelt(Welt* w, Quarn_Zeit& u) : PartikelWelt()
{
    SetUhr(&u);
    SetWelt(w);
}

PartikelWelt::~PartikelWelt()
{
    GibAlleUnikateFrei();
    // Takes the draw steps out of the level: they hold this pointer and must not outlive the
    // object.
    SetWelt(nullptr);
    std::erase(Welten(), this);
}

// Writes to the old level before it takes the new one, so a level must still be alive when it is
// unbound. Binding the same level again just installs the steps anew.
void PartikelWelt::SetWelt(Welt* neu)
{
    if (welt)
    {
        welt->zeichenSchritte.flecken = nullptr;
        welt->zeichenSchritte.partikel = nullptr;
    }
    welt = neu;
    if (welt)
    {
        welt->zeichenSchritte.flecken = [this](ZeichenDurchgang& d) { ZeichneFlecken(d); };
        welt->zeichenSchritte.partikel = [this](ZeichenDurchgang& d) { ZeichnePartikel(d); };
    }
}

void PartikelWelt::SetUhr(Quarn_Zeit* neu) { uhr = neu; }

Quarn_Zeit& PartikelWelt::Uhr() const { return uhr ? *uhr : gGlobaleZeit; }

void PartikelWelt::LeereAlle()
{
    for (PartikelWelt* w : Welten())
        w->Leere();
}

const Partikeleffektdefinition& PartikelWelt::Definition(uint32_t definitionId)
{
    const TSlotVektor<Partikeleffektdefinition>& store = PartikelVerwaltung::GetStore();
    return store.IstBelegt(definitionId) ? store[definitionId] : Standard();
}

void PartikelWelt::AktualisiereZeiger()
{
    const void* block = DefinitionsBlock();
    // An unchanged block means the pointers still hold, so the call is cheap enough to stand
    // before every use of them.
    if (block == definitionBlock)
        return;
    definitionBlock = block;
    for (Partikeleffekt& e : effekte)
        e.definition = Zeiger(e.definitionId);
}

uint32_t PartikelWelt::StarteEffekt(uint32_t definitionId, float x, float y, float winkel, const TVektor& bonusTempo)
{
    if (!PartikelVerwaltung::GetStore().IstBelegt(definitionId))
    {
        SkriptKontingent::Melde("?Spiel::PartikelWelt::StarteEffekt(): Undefined particle effect %d",
                                int(definitionId));
        return KeinEffekt;
    }
    AktualisiereZeiger();
    Partikeleffekt e;
    e.definitionId = definitionId;
    e.definition = Zeiger(definitionId);
    e.partikelWelt = this;
    // Emission counts from the start, so the first frame makes up for the time between the start
    // and the end of that step.
    e.start = e.letzteEmission = Uhr().jetzt;
    e.position = TVektor(x, y, winkel);
    e.bonusTempo = bonusTempo;
    // The insertion may move the effects; a reference into effekte held by a caller must be
    // fetched again afterwards.
    return effekte.Einfuegen(e);
}

uint32_t PartikelWelt::StarteEffektNachName(const std::string& name, uint32_t anzahl, float x, float y, float winkel,
                                            const TVektor& bonusTempo)
{
    std::string variante = name;
    if (anzahl >= 2)
    {
        // Digits past '9' would name files no one can make.
        const uint32_t n = std::min(anzahl, 9u);
        // Only the first '1' is exchanged: with "Rauch1" and 3 variants the remainder 0 to 2 gives
        // "Rauch1" to "Rauch3".
        const size_t stelle = variante.find('1');
        if (stelle != std::string::npos)
            variante[stelle] = char('1' + Zufall() % n);
    }
    return StarteEffekt(uint32_t(PartikelVerwaltung::FindeDefinition(variante)), x, y, winkel, bonusTempo);
}

void PartikelWelt::StoppeEffekt(uint32_t effektId)
{
    if (!effekte.IstBelegt(effektId))
    {
        SkriptKontingent::Melde(
            "?Spiel::PartikelWelt::StoppeEffekt(): Currently there is no particle effect %d running.", int(effektId));
        return;
    }
    EntferneEffekt(effektId);
}

void PartikelWelt::EntferneEffekt(uint32_t effektId)
{
    // Read before the removal, as the slot's content is gone after it. The effect then gives up
    // its own reference; the copy stays while particles or smudges still name it.
    const int32_t unikat = effekte[effektId].unikatId;
    effekte.Entferne(effektId);
    if (unikat != -1)
        GibFrei(uint32_t(unikat));
}

Partikeleffektdefinition& PartikelWelt::AendereEffektDef(uint32_t effektId)
{
    if (!effekte.IstBelegt(effektId))
        QUARN_WIRF(FormatiereMeldung("Currently there is no particle effect %d running.", int(effektId)),
                   "Logik::PartikelWelt::AendereEffektDef");
    AktualisiereZeiger();
    // Marked at every call from a script, also when the copy was already made by the game itself.
    if (SkriptVerwaltung::LaeuftEinSkript())
        effekte[effektId].vomSkriptGeaendert = true;
    if (effekte[effektId].unikatId == -1)
    {
        // A copy first: adding may move the store's definitions, the source among them.
        const Partikeleffektdefinition kopie = Definition(effekte[effektId].definitionId);
        const uint32_t neu = PartikelVerwaltung::AddDefinition(FormatiereMeldung("$$unikat%u", unikatZaehler), kopie);
        ++unikatZaehler;
        // The 1 stands for the effect itself. Particles emitted earlier go on naming the shared
        // definition and are not counted here.
        unikate.push_back({neu, 1});
        Partikeleffekt& e = effekte[effektId];
        e.unikatId = int32_t(neu);
        e.definitionId = neu;
        e.definition = Zeiger(neu);
        // The new copy may have moved the store's block; the other effects' pointers have to
        // follow it too.
        AktualisiereZeiger();
    }
    return *effekte[effektId].definition;
}

Partikeleffekt* PartikelWelt::GetEffekt(uint32_t effektId)
{
    if (!effekte.IstBelegt(effektId))
        return nullptr;
    AktualisiereZeiger();
    return &effekte[effektId];
}

// Counts only for this world's own copies; the id of a shared definition is not found and nothing
// happens.
void PartikelWelt::Referenziere(uint32_t definitionId)
{
    for (Unikat& u : unikate)
        if (u.id == definitionId)
        {
            ++u.referenzen;
            return;
        }
}

void PartikelWelt::GibFrei(uint32_t definitionId)
{
    for (auto it = unikate.begin(); it != unikate.end(); ++it)
        if (it->id == definitionId)
        {
            if (--it->referenzen == 0)
            {
                PartikelVerwaltung::EntferneDefinition(definitionId);
                unikate.erase(it);
            }
            // Leaves at once, since the erase has made the iterator invalid.
            return;
        }
}

// Pays no heed to the reference counts, so nothing may use the copies afterwards; Leere empties
// the three stores first for that reason.
void PartikelWelt::GibAlleUnikateFrei()
{
    for (const Unikat& u : unikate)
        PartikelVerwaltung::EntferneDefinition(u.id);
    unikate.clear();
}

void PartikelWelt::AddPartikel(const Partikel& p)
{
    if (Definition(p.definitionId).mIstSchmotter)
    {
        // Room comes first, then the old smudge goes through EntfernePartikel so that its
        // reference is given back, then the new one takes the place. After place 4999 the ring
        // goes on at 0.
        FleckRing::SichereRingPlatz(flecken, fleckPosition, FleckRingGroesse);
        if (flecken.IstBelegt(fleckPosition))
            EntfernePartikel(flecken, fleckPosition);
        flecken.SetzeAn(fleckPosition, p);
        fleckPosition = (fleckPosition + 1) % FleckRingGroesse;
    }
    else
    {
        // Returns before the reference below is counted: a particle that is not stored must not
        // keep a copy alive.
        if (partikelAnzahl >= MaxPartikel)
            return;
        partikel.Einfuegen(p);
        ++partikelAnzahl;
    }
    if (!unikate.empty())
        Referenziere(p.definitionId);
}

void PartikelWelt::EntfernePartikel(TSlotVektor<Partikel>& speicher, uint32_t index)
{
    // The id is needed after the slot has been emptied. The count covers `partikel` alone, hence
    // the comparison of addresses.
    const uint32_t id = speicher[index].definitionId;
    speicher.Entferne(index);
    if (&speicher == &partikel && partikelAnzahl > 0)
        --partikelAnzahl;
    if (!unikate.empty())
        GibFrei(id);
}

void PartikelWelt::Leere()
{
    effekte.Leere();
    partikel.Leere();
    flecken.Leere();
    partikelAnzahl = 0;
    GibAlleUnikateFrei();
}
}
