// ObjektRecord.cpp -- fuzz target: object records ('BOBJ' with its components) read into an object of every
// registered class; a record that is read must save and read back stably, a refused one leaves nothing behind.
#include <cstdint>
#include <cstring>
#include <iterator>

#include "FuzzEingabe.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Objekte/BasisObjekt.h"
#include "Objekte/ObjekteHelfer.h"
#include "Welt/Welt.h"

namespace
{
// First byte: the class (an index into the registered names), second byte: bit 0 the save-game form.
Logik::BasisObjekt* Erstelle(uint8_t wahl, Logik::Welt& welt)
{
    Logik::ObjekteHelfer::FuelleFabrik();
    const auto& namen = Logik::ObjektFabrik::GetNamen();
    auto it = namen.begin();
    std::advance(it, wahl % namen.size());
    return Logik::ObjekteHelfer::ErstelleObjekt(it->first, &welt);
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    if (groesse < 2)
        return 0;
    TSpeicher s;
    if (!LadeFuzzEingabe(s, daten + 2, groesse - 2, 1u << 16))
        return 0;
    const bool mitZustand = daten[1] & 1;
    Logik::Welt welt;
    welt.laedt = true;
    auto* nachbar = new Logik::BasisObjekt(&welt); // id 0, for the parent and child ids to name
    Logik::BasisObjekt* o = Erstelle(daten[0], welt);
    try
    {
        o->Lade(s, mitZustand);
    }
    catch (const Quarn_Ausnahme&)
    {
        delete o;
        if (nachbar->GetVater() || !nachbar->GetKinder().empty())
            __builtin_trap();
        delete nachbar;
        for (const Logik::BasisObjekt* rest : welt.GetObjekte())
            if (rest)
                __builtin_trap();
        return 0;
    }
    if (s.GetPosition() > s.GetGroesse())
        __builtin_trap();
    TSpeicher eins;
    o->Speichere(eins, mitZustand);
    eins.Zurueckspulen();
    Logik::BasisObjekt* wieder = Erstelle(daten[0], welt);
    wieder->Lade(eins, mitZustand);
    TSpeicher zwei;
    wieder->Speichere(zwei, mitZustand);
    if (!GleicheBytes(eins, zwei))
        __builtin_trap();
    delete wieder;
    delete o;
    delete nachbar;
    return 0;
}
