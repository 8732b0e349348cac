// ProfilOptionen.cpp -- option accessors over the current profile.
#include "Profil/ProfilOptionen.h"

#include <string>

#include "Konsole/Quarn_KonsolenVariable.h"
#include "Profil/ProfilVerwaltung.h"

namespace Logik
{
namespace
{
// Reads and writes single options in the tree of the current profile, falling back to a default
// where there is no profile or no usable value. The public accessors only add key, default and
// stored type; the helpers here do the access. The profile is fetched on every call and nothing is
// cached, so a change of profile shows at the next read.
float LiesFloat(const char* schluessel, float standard)
{
    const Profil* profil = AktuellesProfil();
    return profil ? profil->GetFloat(schluessel, standard) : standard;
}

unsigned int LiesUInt(const std::string& schluessel, unsigned int standard)
{
    const Profil* profil = AktuellesProfil();
    return profil ? profil->GetUInt(schluessel, standard) : standard;
}

// Callers name T themselves, because it decides the type of the stored node.
template <class T> void Setze(const std::string& schluessel, T wert)
{
    if (Profil* profil = AktuellesProfil())
        profil->GetWerte().Set<T>(schluessel, wert);
}

// Player 0 gives "konfig.autofeuer0".
std::string AutofeuerSchluessel(unsigned int spieler) { return "konfig.autofeuer" + std::to_string(spieler); }
}

bool GetKonfigBildeffekt() { return LiesFloat("konfig.bildeff", 1.0f) > 0.0f; }

float GetKonfigRuetteln() { return LiesFloat("konfig.ruettel", 1.0f); }

void SetKonfigRuetteln(bool an) { Setze<float>("konfig.ruettel", an ? 1.0f : 0.0f); }

unsigned int GetKonfigLicht()
{
    // Stored as a float; the unsigned read truncates it.
    return LiesUInt("konfig.licht", 2);
}

unsigned int GetKonfigSchatten() { return LiesUInt("konfig.schatten", 2); }

// Reads through the unsigned conversion, so a stored float of 0.5 truncates to 0 and counts as
// off.
bool GetKonfigAutofeuer(unsigned int spieler) { return LiesUInt(AutofeuerSchluessel(spieler), 1) != 0; }

void SetKonfigAutofeuer(unsigned int spieler, bool an)
{
    Setze<unsigned int>(AutofeuerSchluessel(spieler), an ? 1u : 0u);
}

bool GetKonfigHalloween() { return LiesUInt("konfig.hallo", 1) != 0; }

// The menu index is inverted for storage: choice 0 stores 1, any other choice stores 0.
void SetKonfigHalloween(unsigned int auswahl) { Setze<unsigned int>("konfig.hallo", auswahl == 0 ? 1u : 0u); }

unsigned int GetKonfigPfeil() { return LiesUInt("konfig.pfeil", 1); }

void SetKonfigPfeil(unsigned int modus) { Setze<unsigned int>("konfig.pfeil", modus); }

void SetKonfigOnline(bool an) { online.SetBool(an); }

float GetKonfigFloat(const KonfigOption& option) { return LiesFloat(option.schluessel, option.standard); }

void SetKonfigFloat(const KonfigOption& option, float wert) { Setze<float>(option.schluessel, wert); }
}
