// PartikelWeltZustand.cpp -- the saved state 'PRTW' of a particle world with its effects 'PAEF' and particles 'PART'.
#include "Inhalte/PartikelVerwaltung.h"
#include "Kern/FormatiereMeldung.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Partikel/FleckRing.h"
#include "Partikel/PartikelWelt.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"

#include <algorithm>

namespace Logik
{
namespace
{
// Saves a particle world into one PRTW segment and rebuilds it from there. The writer puts down
// unikatZaehler, then the effect, particle and smudge slots, each slot led by a flag byte;
// LadeZustand reads in the same order, so the two sides have to change together. Definitions are
// stored by name, because their slots can differ at the next load; an effect with its own copy
// carries that definition in its record. Loading fills local stores first and replaces the world's
// members only after the last read.
constexpr uint32_t PRTW = SegmentKennung("PRTW"), PAEF = SegmentKennung("PAEF"), PART = SegmentKennung("PART");
// A world never runs this many effects at once.
constexpr uint32_t MaxEffekte = 1u << 16;

// A slot count: every slot takes at least its flag byte, so a count the rest cannot hold is broken.
uint32_t LiesAnzahl(TSegmentLeser& r, TSpeicher& s, uint32_t grenze)
{
    uint32_t n;
    r >> n;
    // Checked before the caller reserves anything, so a damaged count cannot ask for a huge store;
    // grenze still holds when much data follows.
    if (n > grenze || n > s.GetRest())
        QUARN_MELDE_UND_WIRF(FormatiereMeldung("PartikelWelt: %u Slots passen nicht in den Speicher", n),
                             "Logik::PartikelWelt::LadeZustand");
    return n;
}

// The slot of the definition of that name, or KeineDefinition when the store holds none under it now.
uint32_t FindeGueltig(const std::string& name)
{
    const int32_t id = PartikelVerwaltung::FindeDefinition(name);
    const TSlotVektor<Partikeleffektdefinition>& store = PartikelVerwaltung::GetStore();
    // The id alone is not enough: the slot may be empty or held by a definition of another name.
    if (id < 0 || !store.IstBelegt(uint32_t(id)) || store[uint32_t(id)].name != name)
        return Partikel::KeineDefinition;
    return uint32_t(id);
}

void LiesPartikel(TSpeicher& s, Partikel& p)
{
    TSegmentLeser r(s, PART, PartikelWelt::PartikelVersion);
    uint32_t bild;
    r >> p.position >> bild >> p.tempo >> p.beschleunigung >> p.groesse >> p.groesseRate >> p.startGroesse;
    // The image number travels as unsigned, so -1 is stored as 0xFFFFFFFF and becomes -1 again
    // here.
    p.bild = int32_t(bild);
    r >> p.farbe >> p.farbRate >> p.startFarbe >> p.alter >> p.lebenszeit;
    r.Ende();
}
}

void PartikelWelt::SpeichereEffekt(TSpeicher& s, const Partikeleffekt& e) const
{
    // One a script changed carries its mark; the others are written as before.
    TSegmentSchreiber w(s, PAEF, e.vomSkriptGeaendert ? EffektVersion : 257);
    const Partikeleffektdefinition& d = Definition(e.definitionId);
    w << d.name << uint8_t(e.unikatId != -1 ? 1 : 0);
    if (e.unikatId != -1)
        PartikelVerwaltung::SpeichereDefinition(s, d);
    w << e.start << e.letzteEmission << e.position << e.rest << e.bonusTempo;
    w << e.groesseSkalierung << e.farbSkalierung << e.zeitSkalierung;
    if (e.vomSkriptGeaendert)
        w << e.vomSkriptGeaendert;
    w.Ende();
}

void PartikelWelt::SpeicherePartikel(TSpeicher& s, const Partikel& p)
{
    TSegmentSchreiber w(s, PART, PartikelVersion);
    w << p.position << uint32_t(p.bild) << p.tempo << p.beschleunigung << p.groesse << p.groesseRate << p.startGroesse;
    w << p.farbe << p.farbRate << p.startFarbe << p.alter << p.lebenszeit;
    w.Ende();
}

void PartikelWelt::SpeichereSpeicher(TSpeicher& s, const TSlotVektor<Partikel>& quelle, uint32_t mindestSlots)
{
    // A store with 10 slots and mindestSlots 16 is written as 16 slots, the last six with flag 0,
    // which relies on IstBelegt answering false past the capacity.
    const uint32_t slots = std::max(quelle.GetKapazitaet(), mindestSlots);
    s.SchreibeUInt(slots);
    for (uint32_t i = 0; i < slots; ++i)
    {
        const bool belegt = quelle.IstBelegt(i);
        s.SchreibeByte(belegt ? 1 : 0);
        if (!belegt)
            continue;
        s.SchreibeString(Definition(quelle[i].definitionId).name);
        SpeicherePartikel(s, quelle[i]);
    }
}

void PartikelWelt::SpeichereZustand(TSpeicher& s) const
{
    TSegmentSchreiber w(s, PRTW, Version);
    w << unikatZaehler << effekte.GetKapazitaet();
    for (uint32_t i = 0; i < effekte.GetKapazitaet(); ++i)
    {
        const bool belegt = effekte.IstBelegt(i);
        // An empty slot still writes its flag, so that each effect returns to the same index,
        // which is its id.
        w << uint8_t(belegt ? 1 : 0);
        if (belegt)
            SpeichereEffekt(s, effekte[i]);
    }
    SpeichereSpeicher(s, partikel);
    SpeichereSpeicher(s, flecken, FleckRing::SlotsImRecord(FleckRingGroesse));
    w.Ende();
}

void PartikelWelt::LadeZustand(TSpeicher& s)
{
    // Read aside and taken over only when the whole record is good; definition copies read on the way are
    // removed again when it is not.
    TSlotVektor<Partikeleffekt> neueEffekte;
    TSlotVektor<Partikel> neuePartikel, neueFlecken;
    std::vector<Unikat> neueUnikate;
    uint32_t zaehler = 0;
    // Counts one more user of a definition copy: the effect itself enters with 1, so a copy with
    // three living particles ends at 4. Ids of shared definitions match no entry.
    const auto referenziere = [&](uint32_t id) {
        for (Unikat& u : neueUnikate)
            if (u.id == id)
                ++u.referenzen;
    };
    try
    {
        TSegmentLeser r(s, PRTW, Version);
        // Levels written before particles were saved carry the segment without content: an empty world.
        const bool leer = r.GetEnde() != TSegmentLeser::EndeUnbekannt && r.GetEnde() - s.GetPosition() == 4;
        if (!leer)
            r >> zaehler;
        const uint32_t effektSlots = leer ? 0 : LiesAnzahl(r, s, MaxEffekte);
        neueEffekte.Reserviere(effektSlots);
        for (uint32_t i = 0; i < effektSlots; ++i)
        {
            uint8_t belegt;
            r >> belegt;
            if (!belegt)
                continue;
            Partikeleffekt e;
            e.partikelWelt = this;
            TSegmentLeser er(s, PAEF, EffektVersion);
            std::string name;
            uint8_t unikat;
            er >> name >> unikat;
            if (unikat)
            {
                Partikeleffektdefinition d;
                PartikelVerwaltung::LadeDefinition(s, d);
                const uint32_t id = PartikelVerwaltung::AddDefinition(name, d);
                // The copy may land in another slot than before the save, so both ids come from
                // AddDefinition. It is noted at once, since the catch block removes just what this
                // list holds.
                neueUnikate.push_back({id, 1});
                e.unikatId = int32_t(id);
                e.definitionId = id;
            }
            else
            {
                e.definitionId = FindeGueltig(name);
                // An unknown name is reported as running effects report it, and runs the default definition.
                if (e.definitionId == Partikel::KeineDefinition)
                    PartikelVerwaltung::GetDefinition(uint32_t(PartikelVerwaltung::FindeDefinition(name)));
            }
            er >> e.start >> e.letzteEmission >> e.position >> e.rest >> e.bonusTempo;
            // Older records lack these fields, which then keep their defaults: scale 1 and no
            // script mark.
            if (er.GetVersion() >= 257)
                er >> e.groesseSkalierung >> e.farbSkalierung >> e.zeitSkalierung;
            if (er.GetVersion() >= 258)
                er >> e.vomSkriptGeaendert;
            er.Ende();
            neueEffekte.SetzeAn(i, e);
        }
        // Effects come first, so their definition copies are already in the store when particles
        // look their names up.
        for (TSlotVektor<Partikel>* ziel : {&neuePartikel, &neueFlecken})
        {
            if (leer)
                break;
            const bool ring = ziel == &neueFlecken;
            const uint32_t slots = LiesAnzahl(r, s, MaxSlots);
            // The ring's count can exceed its places, so it is not reserved from the record;
            // SichereRingPlatz is called for each place used instead.
            if (!ring)
                ziel->Reserviere(slots);
            for (uint32_t i = 0; i < slots; ++i)
            {
                uint8_t belegt;
                r >> belegt;
                if (!belegt)
                    continue;
                std::string name;
                r >> name;
                Partikel p;
                // The particle is read in full even if it is dropped below, because the next
                // slot's flag starts right behind it.
                LiesPartikel(s, p);
                p.definitionId = FindeGueltig(name);
                // The ring has exactly FleckRingGroesse places.
                if (p.definitionId == Partikel::KeineDefinition || (ring && i >= FleckRingGroesse))
                    continue;
                if (ring)
                    FleckRing::SichereRingPlatz(*ziel, i, FleckRingGroesse);
                ziel->SetzeAn(i, p);
                referenziere(p.definitionId);
            }
        }
        r.Ende();
    }
    catch (...)
    {
        for (const Unikat& u : neueUnikate)
            PartikelVerwaltung::EntferneDefinition(u.id);
        throw;
    }

    // Nothing is read past this point. Leere has to run before the moves, or it would clear the
    // new state.
    Leere();
    effekte = std::move(neueEffekte);
    partikel = std::move(neuePartikel);
    flecken = std::move(neueFlecken);
    unikate = std::move(neueUnikate);
    unikatZaehler = zaehler;
    partikelAnzahl = 0;
    for (auto it = partikel.begin(); it != partikel.end(); ++it)
        ++partikelAnzahl;
    // The first free place is where the ring goes on: with 0 to 4 filled and 5 free, fleckPosition
    // becomes 5. A full ring starts over at 0.
    fleckPosition = 0;
    for (uint32_t i = 0; i < FleckRingGroesse; ++i)
        if (!flecken.IstBelegt(i))
        {
            fleckPosition = i;
            break;
        }
    definitionBlock = nullptr;
    // Loaded effects still hold a null definition pointer beside their slot number, so the
    // pointers are set last, when the effects lie in their final store.
    AktualisiereZeiger();
}
}
