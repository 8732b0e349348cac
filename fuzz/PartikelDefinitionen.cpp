// PartikelDefinitionen.cpp -- fuzz target: "Partikel.defs" records read into the definition store.
#include <cstddef>
#include <cstdint>

#include "DefinitionenFuzzHilfe.h"
#include "FuzzEingabe.h"
#include "Kern/Quarn_Ausnahme.h"

// Runs the input through the store's reader, then its writer, then looks up each registered name's
// definition by id. The written bytes are not compared; a Quarn_Ausnahme at any of these steps
// simply ends the run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    TSpeicher s;
    if (!LadeFuzzEingabe(s, daten, groesse, 1u << 20))
        return 0;
    FuzzGrafik f;
    try
    {
        Logik::PartikelVerwaltung::LiesStore(s);
        TSpeicher t;
        Logik::PartikelVerwaltung::SchreibeStore(t);
        for (const auto& [name, id] : Logik::PartikelVerwaltung::GetNamen())
            Logik::PartikelVerwaltung::GetDefinition(uint32_t(id));
    }
    catch (const Quarn_Ausnahme&)
    {
    }
    return 0;
}
