// WeltDatei.cpp -- the level file and the world part of save games: the segment 'LEVL'.
#include <cstring>

#include "Kern/FormatiereMeldung.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Konsole/Quarn_Konsole.h"
#include "Objekte/BasisObjekt.h"
#include "Objekte/ObjekteHelfer.h"
#include "Skript/SkriptVerwaltung.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"
#include "Speicher/TSpeicher.h"
#include "Welt/Welt.h"

namespace Logik
{
namespace
{
// Upper-case tags open a part and their lower-case twins close it, so a reader that loses step
// stops at the next marker. SPST has no twin: it only tells that running state follows.
constexpr uint32_t LEVL = SegmentKennung("LEVL"), SPST = SegmentKennung("SPST"), OBJS = SegmentKennung("OBJS"),
                   OBJK = SegmentKennung("OBJK"), OPRP = SegmentKennung("OPRP"), oprp = SegmentKennung("oprp"),
                   objk = SegmentKennung("objk"), objs = SegmentKennung("objs");

// Decals placed as objects are already part of the map's record; the decal object class registers under
// this name once it exists.
bool IstFleckObjekt(const BasisObjekt* objekt)
{
    const char* name = ObjekteHelfer::GetKlassenName(objekt);
    return name && std::strcmp(name, "FleckObjekt") == 0;
}

// Clears the loading flag and frees the slots held for empty records, also when the load breaks off.
class LadeAbschluss
{
public:
    LadeAbschluss(Welt& welt, TSlotVektor<BasisObjekt*>& objekte) : welt(welt), objekte(objekte) {}
    ~LadeAbschluss() { Fertig(); }
    void Fertig()
    {
        // A load that succeeds comes through here twice, by the explicit call and again by the
        // destructor; the second pass must do nothing.
        if (fertig)
            return;
        fertig = true;
        // Freed only after the last record. With presence bytes 1, 0, 1 the slots hold object,
        // null, object; at the end slot 1 becomes free and the third record still has id 2.
        for (uint32_t i = 0; i < objekte.GetKapazitaet(); ++i)
            if (objekte.IstBelegt(i) && objekte[i] == nullptr)
                objekte.Entferne(i);
        // From here on a new object script schedules its own build again; during the load that is
        // held back.
        welt.laedt = false;
    }

private:
    Welt& welt;
    TSlotVektor<BasisObjekt*>& objekte;
    bool fertig = false;
};
}

// The order of writes is the file format: LadeAusSpeicher reads the same sequence, and a new field
// needs a higher LevelVersion and a version test there.
void Welt::Speichere(TSpeicher& speicher) const
{
    TSegmentSchreiber schreiber(speicher, LEVL, LevelVersion);
    speicher.SchreibeUInt(SPST);
    speicher.SchreibeString(name);
    karte.Speichere(speicher);

    speicher.SchreibeUInt(OBJS);
    // The capacity, not the number of objects: gaps are written too, because a record's place in
    // the list is its id.
    const uint32_t slots = objekte.GetKapazitaet();
    speicher.SchreibeUInt(slots);
    for (uint32_t i = 0; i < slots; ++i)
    {
        const BasisObjekt* objekt = objekte.IstBelegt(i) ? objekte[i] : nullptr;
        const char* klasse = objekt ? ObjekteHelfer::GetKlassenName(objekt) : nullptr;
        // A free slot, an object without a class name and a decal all become a single 0 byte,
        // which keeps the count of records equal to slots.
        if (!klasse || IstFleckObjekt(objekt))
        {
            speicher.SchreibeByte(0);
            continue;
        }
        speicher.SchreibeByte(1);
        speicher.SchreibeUInt(OBJK);
        speicher.SchreibeString(klasse);
        const TVektor& p = objekt->GetPosition();
        speicher.SchreibeFloat(p.x);
        speicher.SchreibeFloat(p.y);
        speicher.SchreibeFloat(p.z);
        speicher.SchreibeUInt(OPRP);
        // True asks for the running state as well, matching the SPST written above, which makes
        // mitZustand true on loading.
        objekt->Speichere(speicher, true);
        speicher.SchreibeUInt(oprp);
        speicher.SchreibeUInt(objk);
    }
    speicher.SchreibeUInt(objs);

    filmVerwaltung.Speichere(speicher);
    // No length goes into the file for this array or for grenzBreite, so a change of AnzahlTeams
    // changes the layout.
    speicher.SchreibeUInts(feindschaft.data(), AnzahlTeams);
    speicher.SchreibeString(umgebungsbild);
    speicher.SchreibeFloat(zeitFaktor);
    speicher.SchreibeFloats(grenzBreite.data(), 4);
    partikelWelt.SpeichereZustand(speicher);

    // The running state.
    speicher.SchreibeZeit(zeit.jetzt);
    speicher.SchreibeByte(globalerFilm ? 1 : 0);
    speicher.SchreibeFloat(bildGewackel);
    SpeichereZustandsTeile(speicher);
    schreiber.Ende();
}

void Welt::LadeAusSpeicher(TSpeicher& speicher)
{
    TSegmentLeser leser(speicher);
    const uint32_t version = leser.Init(LEVL, LevelVersion);
    // Set just before the guard exists, so that an exception from any later read still clears it.
    laedt = true;
    LadeAbschluss abschluss(*this, objekte);

    bool mitZustand = false;
    // Older files have no marker here, and reading one would eat the first bytes of the map. From
    // 259 on it is consumed whatever its value.
    if (version >= 259)
        mitZustand = speicher.LiesUInt() == SPST;
    if (version >= 262)
        speicher.LiesString(name);
    karte.Lade(speicher);
    speicher.LiesMarkierung(OBJS);

    // Each destructor unregisters itself and may delete others, so the slots are read afresh; then what was
    // destroyed but not yet deleted.
    for (uint32_t i = 0; i < objekte.GetKapazitaet(); ++i)
        if (objekte.IstBelegt(i))
            delete objekte[i];
    VernichteAufgeschobene();
    objekte.Leere();
    eigennamen.clear();

    const uint32_t slots = speicher.LiesUInt();
    std::string klasse;
    for (uint32_t i = 0; i < slots; ++i)
    {
        if (speicher.LiesByte() != 1)
        {
            // Held with a null entry, so that the records behind keep their saved ids.
            objekte.Einfuegen(nullptr);
            continue;
        }
        speicher.LiesMarkierung(OBJK);
        speicher.LiesString(klasse);
        // Three floats of four bytes each, checked together before the first is read.
        speicher.PruefeRest(12);
        TVektor p;
        p.x = speicher.LiesFloat();
        p.y = speicher.LiesFloat();
        p.z = speicher.LiesFloat();
        // Nothing is inserted here, unlike for an empty record: creation with this world has to
        // take the next slot itself.
        BasisObjekt* objekt = ObjekteHelfer::ErstelleObjekt(klasse, this);
        objekt->SetPosition(p);
        speicher.LiesMarkierung(OPRP);
        objekt->Lade(speicher, mitZustand);
        speicher.LiesMarkierung(oprp);
        speicher.LiesMarkierung(objk);
    }
    speicher.LiesMarkierung(objs);

    // A field newer than the file is skipped and keeps the value the world already has. Version
    // 262, for example, brings films, feindschaft and umgebungsbild, but leaves zeitFaktor and
    // grenzBreite alone.
    if (version >= 258)
        filmVerwaltung.Lade(speicher);
    if (version >= 260)
        speicher.LiesUInts(feindschaft.data(), AnzahlTeams);
    if (version >= 261)
        speicher.LiesString(umgebungsbild);
    if (version >= 263)
        zeitFaktor = speicher.LiesFloat();
    if (version >= 265)
        speicher.LiesFloats(grenzBreite.data(), 4);
    // Since 273 particles are read here even without running state; older files have them inside
    // the state, where LadeZustandsTeile fetches them. The two tests exclude each other.
    if (version >= 273)
        partikelWelt.LadeZustand(speicher);

    if (mitZustand)
    {
        zeit.jetzt = speicher.LiesZeit();
        globalerFilm = speicher.LiesByte() != 0;
        // The pause is not stored itself but follows from the film; without one, pausiert stays as
        // it was.
        if (globalerFilm)
            zeit.pausiert = true;
        // Older states hold a string here; it is read and dropped to reach the next field.
        if (version < 266)
            speicher.LiesStringWert();
        bildGewackel = speicher.LiesFloat();
        LadeZustandsTeile(speicher, version);
    }

    // Called before the destructor would do it, so that the grid and the script build below meet
    // no null entries and no loading flag.
    abschluss.Fertig();
    // The grid is built once the map and every creature are in place, so that the first update already finds
    // paths; a save game brings no grid of its own.
    wegenetz.Initialisiere(*this);
    NachDemLaden();
    leser.Ende();
}

void Welt::SpeichereZustandsTeile(TSpeicher& speicher) const
{
    zerstoerung.Speichere(speicher);
    filmModul.SpeichereZustand(speicher);
    zielAnzeige.Speichere(speicher);
    // No count is stored: the number of counters is part of the format.
    for (const PunkteZaehler& zaehler : punkteZaehler)
        zaehler.Speichere(speicher);
    ehre.Speichere(speicher);
}

// Must follow the order of SpeichereZustandsTeile, with the particles of older files in between. A
// state of version 270 yields zerstoerung, filmModul, particles and zielAnzeige, but neither
// counters nor ehre.
void Welt::LadeZustandsTeile(TSpeicher& speicher, uint32_t version)
{
    zerstoerung.Lade(speicher);
    filmModul.LadeZustand(speicher, filmVerwaltung);
    if (version < 273)
        partikelWelt.LadeZustand(speicher);
    if (version >= 264)
        zielAnzeige.Lade(speicher);
    if (version >= 272)
        for (PunkteZaehler& zaehler : punkteZaehler)
            zaehler.Lade(speicher);
    if (version >= 274)
        ehre.Lade(speicher);
}

// Builds in one go the script texts the objects registered while laedt held back single builds.
void Welt::NachDemLaden() { KompiliereObjektSkripte(); }

void Welt::SetSkriptHerkunft(const std::string& datei)
{
    // Object scripts and film scripts live in separate modules, so each is told the file.
    // KompiliereObjektSkripte carries the first over when it replaces its module.
    SkriptVerwaltung::SetHerkunft(modulName, datei);
    SkriptVerwaltung::SetHerkunft(filmVerwaltung.GetModulName(), datei);
}

void Welt::Lade(const std::string& pfad)
{
    gKonsole.Print("Lade Welt \"%s\"", pfad.c_str());
    SetSkriptHerkunft(pfad);
    TSpeicher speicher;
    // A file that cannot be read throws before LadeAusSpeicher deletes anything, so the current
    // objects survive; the script origin has already changed by then.
    if (!speicher.LadeDatei(pfad, 2))
        QUARN_WIRF(FormatiereMeldung("Datei \"%s\" nicht existent oder kein Zugriff möglich.", pfad.c_str()),
                   "Logik::Welt::Lade");
    LadeAusSpeicher(speicher);
}
}
