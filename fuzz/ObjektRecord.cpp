// ObjektRecord.cpp -- fuzz target: object records ('BOBJ' with its components, and around it 'MONS', 'SPIL', the level
// objects' and the projectiles' records) read into an object of a registered class or a creature, and the records
// creatures and players carry ('SPAU', 'SMPF', 'WEG '); a record that is read must save and read back stably, a
// refused one leaves nothing behind in the world.
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <typeinfo>

#include "FuzzEingabe.h"
#include "Inhalte/GrafikVerwaltung.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Kreaturen/MenschObjekt.h"
#include "Objekte/BasisObjekt.h"
#include "Objekte/BlutHelfer.h"
#include "Objekte/MonsterObjekt.h"
#include "Objekte/ObjektDef.h"
#include "Objekte/ObjekteHelfer.h"
#include "Objekte/SpielerAusruestung.h"
#include "Objekte/Weg.h"
#include "Welt/Welt.h"

namespace
{
// The input: the length of a class name, a byte of flags, the class name, the record. Flags bit 0: the record
// carries the running state; bits 1 to 3: what the record is read into (values past MENSCH read nothing).
enum Leser : uint8_t
{
    OBJEKT = 0, // an object of the named class; a name no class has reads into the first registered one
    MONSTER = 1,
    AUSRUESTUNG = 2,
    BLUT = 3,
    WEG = 4,
    // A human, whatever the name: the definitions below give its values, and a mutated name keeps it a human.
    MENSCH = 5,
};

// Human definitions that differ in every value a human takes from its definition (health, walk radius and shape,
// weapon), so that a reader applying another definition than the record names, or none, is told apart.
struct MenschDef
{
    const char* name;
    float gesundheit, radius, waffe;
};
constexpr MenschDef MenschDefs[] = {{"mann_blau", 100.0f, 0.3f, 0.0f},
                                    {"mann_gelb", 60.0f, 0.45f, 1.0f},
                                    {"frau_rosa", 150.0f, 0.25f, 2.0f}};

// Players keep their animation by sequence name: a manager with one sequence to find, and the human definitions.
void SetzeGrafik()
{
    static Logik::GrafikVerwaltung* g = [] {
        auto* v = new Logik::GrafikVerwaltung(64);
        v->sequenzen["lauf"].AddFrame(0, TZeit(1000000));
        for (const MenschDef& m : MenschDefs)
        {
            Logik::ObjektDef& d = v->aktiveDefs[m.name];
            d.SetFloat("gesundheit", m.gesundheit);
            d.SetFloat("kollRadius", m.radius);
            d.SetFloat("waffe", m.waffe);
        }
        return v;
    }();
    Logik::gGrafikVerwaltung = g;
}

Logik::BasisObjekt* Erstelle(const std::string& klasse, Leser leser, Logik::Welt& welt)
{
    if (leser == MONSTER)
        return new Logik::MonsterObjekt(&welt);
    if (leser == MENSCH)
        return new Logik::MenschObjekt(&welt);
    Logik::ObjekteHelfer::FuelleFabrik();
    const auto& namen = Logik::ObjektFabrik::GetNamen();
    return Logik::ObjekteHelfer::ErstelleObjekt(namen.count(klasse) ? klasse : namen.begin()->first, &welt);
}

bool WeltLeer(const Logik::Welt& welt, const Logik::BasisObjekt* nachbar)
{
    for (const Logik::BasisObjekt* rest : welt.GetObjekte())
        if (rest != nachbar)
            return false;
    for (const Logik::BasisObjekt* slot : welt.spieler)
        if (slot)
            return false;
    return !nachbar->GetVater() && nachbar->GetKinder().empty();
}

// The version of the human's record ahead in s; 0 for any other object.
uint32_t MenschVersion(TSpeicher& s, const Logik::BasisObjekt* o)
{
    if (!dynamic_cast<const Logik::MenschObjekt*>(o) || s.GetRest() < 8)
        return 0;
    const uint32_t p = s.GetPosition();
    s.LiesUInt();
    const uint32_t v = s.LiesUInt() & 0x7FFFFFFFu;
    s.SetPosition(p);
    return v;
}

// What a human's definition sets on reading: health, maximum health, walk radius and shape, and the weapon. Shape
// and weapon are in no record, so the shape is compared as its own segment and the weapon by its kind and what the
// human is given of it; the floats bit for bit.
bool GleicheDefWerte(const Logik::MenschObjekt& a, const Logik::MenschObjekt& b)
{
    TSpeicher fa, fb;
    a.form.Speichere(fa);
    b.form.Speichere(fb);
    const Logik::BasisWaffe* wa = a.waffe.get();
    const Logik::BasisWaffe* wb = b.waffe.get();
    if (!wa || !wb || typeid(*wa) != typeid(*wb) || wa->Vorhanden != wb->Vorhanden || wa->Muni != wb->Muni)
        return false;
    return std::bit_cast<uint32_t>(a.Gesundheit) == std::bit_cast<uint32_t>(b.Gesundheit) &&
           std::bit_cast<uint32_t>(a.MaxGesundheit) == std::bit_cast<uint32_t>(b.MaxGesundheit) &&
           std::bit_cast<uint32_t>(a.LaufKollRadius) == std::bit_cast<uint32_t>(b.LaufKollRadius) &&
           GleicheBytes(fa, fb);
}

// A human read back from its own save has the values of its definition, as a new human given that definition has.
// The first read of a record from before the definition name was saved (version 260 and older; with the running
// state, 258 and older) keeps the record's own values instead: only then may the first read differ from the read
// back, and only in these fields.
void PruefeMensch(Logik::MenschObjekt& gelesen, const Logik::MenschObjekt& wieder, uint32_t version, bool mitZustand,
                  const std::string& klasse, Leser leser, Logik::Welt& welt)
{
    auto* frisch = dynamic_cast<Logik::MenschObjekt*>(Erstelle(klasse, leser, welt));
    if (!frisch)
        __builtin_trap();
    frisch->SetObjektDef(wieder.defName);
    if (!GleicheDefWerte(wieder, *frisch))
        __builtin_trap();
    const bool ohneDefinition = version < 261 && !(mitZustand && version >= 259);
    if (!ohneDefinition && !GleicheDefWerte(gelesen, wieder))
        __builtin_trap();
    gelesen.Gesundheit = frisch->Gesundheit;
    gelesen.MaxGesundheit = frisch->MaxGesundheit;
    gelesen.LaufKollRadius = frisch->LaufKollRadius;
    gelesen.form = frisch->form;
    delete frisch;
}

void PruefeObjekt(TSpeicher& s, const std::string& klasse, Leser leser, bool mitZustand)
{
    Logik::Welt welt;
    welt.laedt = true;
    auto* nachbar = new Logik::BasisObjekt(&welt); // id 0, for the parent and child ids to name
    Logik::BasisObjekt* o = Erstelle(klasse, leser, welt);
    const uint32_t menschVersion = MenschVersion(s, o);
    try
    {
        o->Lade(s, mitZustand);
    }
    catch (const Quarn_Ausnahme&)
    {
        delete o;
        if (!WeltLeer(welt, nachbar))
            __builtin_trap();
        delete nachbar;
        return;
    }
    if (s.GetPosition() > s.GetGroesse())
        __builtin_trap();
    TSpeicher eins;
    o->Speichere(eins, mitZustand);
    eins.Zurueckspulen();
    Logik::BasisObjekt* wieder = Erstelle(klasse, leser, welt);
    wieder->Lade(eins, mitZustand);
    TSpeicher zwei;
    wieder->Speichere(zwei, mitZustand);
    // A human's values are set to its definition's, then its save must be the read back's.
    if (auto* mensch = dynamic_cast<Logik::MenschObjekt*>(o))
    {
        PruefeMensch(*mensch, dynamic_cast<const Logik::MenschObjekt&>(*wieder), menschVersion, mitZustand, klasse,
                     leser, welt);
        TSpeicher angeglichen;
        o->Speichere(angeglichen, mitZustand);
        if (!GleicheBytes(angeglichen, zwei))
            __builtin_trap();
    }
    else if (!GleicheBytes(eins, zwei))
        __builtin_trap();
    delete wieder;
    delete o;
    delete nachbar;
}

// The blood record is only written in save games.
struct BlutRecord
{
    Logik::BlutHelfer blut{nullptr};
    void Lade(TSpeicher& s) { blut.Lade(s, true); }
    void Speichere(TSpeicher& s) const { blut.Speichere(s, true); }
};

// A value record: read, then saved, read and saved again alike; a refused one throws and nothing else.
template <class T> void PruefeWert(TSpeicher& s)
{
    T wert;
    try
    {
        wert.Lade(s);
    }
    catch (const Quarn_Ausnahme&)
    {
        return;
    }
    if (s.GetPosition() > s.GetGroesse() || !SpeichertStabil(wert))
        __builtin_trap();
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    if (groesse < 2 || groesse < 2u + daten[0])
        return 0;
    const std::string klasse(reinterpret_cast<const char*>(daten + 2), daten[0]);
    const size_t kopf = 2u + daten[0];
    TSpeicher s;
    if (!LadeFuzzEingabe(s, daten + kopf, groesse - kopf, 1u << 16))
        return 0;
    SetzeGrafik();
    const bool mitZustand = daten[1] & 1;
    const auto leser = Leser((daten[1] >> 1) & 7);
    switch (leser)
    {
    case OBJEKT:
    case MONSTER:
    case MENSCH: PruefeObjekt(s, klasse, leser, mitZustand); break;
    case AUSRUESTUNG: PruefeWert<Logik::SpielerAusruestung>(s); break;
    case BLUT: PruefeWert<BlutRecord>(s); break;
    case WEG: PruefeWert<Logik::Weg>(s); break;
    default: break;
    }
    return 0;
}
