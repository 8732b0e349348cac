// Profil.cpp -- fuzzes the profile file reader: refused bytes are kept for rescue, accepted ones round-trip.
#include <cstdint>
#include <cstring>

#include "FuzzEingabe.h"
#include "Profil/Profil.h"
#include "Speicher/TEigenschaften_Serialisierung.h"
#include "Speicher/TSpeicher.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    TSpeicher s;
    if (!LadeFuzzEingabe(s, daten, groesse, 1u << 20))
        return 0;
    // Without online services started, the profile reads and writes nothing of its own.
    Logik::Profil profil("fuzz", "profil_fuzz/");
    profil.LiesDatei(s);
    (void)profil.GetFloat("geld", 0.0f);
    (void)profil.GetUInt("stats.kills", 0);
    (void)profil.GetFloat("konfig.licht", 2.0f);
    TSpeicher eins;
    TEigenschaften_Serialisierung::SchreibeBinaer(profil.GetWerte(), eins);
    eins.Zurueckspulen();
    Logik::Profil zurueck("fuzz", "profil_fuzz/");
    zurueck.LiesDatei(eins);
    if (zurueck.HatRettung())
        __builtin_trap();
    TSpeicher zwei;
    TEigenschaften_Serialisierung::SchreibeBinaer(zurueck.GetWerte(), zwei);
    if (!GleicheBytes(eins, zwei))
        __builtin_trap();
    profil.Speichere();
    return 0;
}
