// Profil.cpp -- fuzzes the profile file as the game reads it from its storage: accepted bytes round-trip; refused
// bytes are the rescue's, and the next save writes them unchanged beside the profile before the profile file is
// replaced, so that a damaged profile is never lost.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "FuzzEingabe.h"
#include "Profil/Profil.h"
#include "ProfilFuzzSpeicher.h"
#include "Speicher/TEigenschaften_Serialisierung.h"
#include "Speicher/TSpeicher.h"

namespace
{
OnlineSpeicher& Speicher()
{
    return ProfilFuzzSpeicher("profil");
}

std::vector<uint8_t> Lies(const std::string& name)
{
    return LiesGanz(Speicher(), name);
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    if (groesse == 0 || groesse > (1u << 20))
        return 0;
    OnlineSpeicher& speicher = Speicher();
    speicher.FileDelete(Logik::Profil::RettungsName);
    if (!speicher.FileWrite(Logik::Profil::DateiName, daten, int32_t(groesse)))
        __builtin_trap();
    Logik::Profil profil("fuzz", "profil_fuzz/");
    (void)profil.GetFloat("geld", 0.0f);
    (void)profil.GetUInt("stats.kills", 0);
    (void)profil.GetFloat("konfig.licht", 2.0f);
    const bool rettung = profil.HatRettung();
    TSpeicher eins;
    TEigenschaften_Serialisierung::SchreibeBinaer(profil.GetWerte(), eins);
    profil.Speichere();
    // A refused file lies beside the new profile as it was, byte for byte; an accepted one leaves no copy.
    if (rettung != speicher.FileExists(Logik::Profil::RettungsName))
        __builtin_trap();
    if (rettung && Lies(Logik::Profil::RettungsName) != std::vector<uint8_t>(daten, daten + groesse))
        __builtin_trap();
    // What was saved reads back whole and saves alike.
    const std::vector<uint8_t> gespeichert = Lies(Logik::Profil::DateiName);
    if (gespeichert.size() != eins.GetGroesse() || std::memcmp(gespeichert.data(), eins.GetDaten(), eins.GetGroesse()))
        __builtin_trap();
    Logik::Profil zurueck("fuzz", "profil_fuzz/");
    if (zurueck.HatRettung())
        __builtin_trap();
    TSpeicher zwei;
    TEigenschaften_Serialisierung::SchreibeBinaer(zurueck.GetWerte(), zwei);
    if (!GleicheBytes(eins, zwei))
        __builtin_trap();
    return 0;
}
