// ProfilVerwaltung.cpp -- start-up of the persona's profile and switching profiles.
#include "Profil/ProfilVerwaltung.h"

#include <algorithm>

#include "OnlineDienst.h"
#include "OnlineFreunde.h"
#include "OnlineSpeicher.h"

namespace Logik
{
ProfilVerwaltung* gProfilVerwaltung = nullptr;

Profil* AktuellesProfil() { return gProfilVerwaltung ? gProfilVerwaltung->GetProfil() : nullptr; }

ProfilVerwaltung::ProfilVerwaltung()
{
    OnlineSpeicher* speicher = OnlineDienst::Speicher();
    OnlineFreunde* freunde = OnlineDienst::Freunde();
    if (!speicher || !freunde)
        return;
    const std::string profilName = freunde->GetPersonaName();
    // Only a user whose storage is empty gets a new profile with the starting money; one with save games
    // but no profile file starts empty.
    if (speicher->GetFileCount() != 0)
        namen.push_back(profilName);
    else
        ErstelleProfil(profilName);
    aktuell = LadeProfil(profilName);
}

ProfilVerwaltung::~ProfilVerwaltung() { aktuell.reset(); }

std::unique_ptr<Profil> ProfilVerwaltung::LadeProfil(const std::string& profilName)
{
    if (std::find(namen.begin(), namen.end(), profilName) == namen.end())
        return nullptr;
    return std::make_unique<Profil>(profilName, Praefix + profilName + "/");
}

void ProfilVerwaltung::ErstelleProfil(const std::string& profilName)
{
    if (std::find(namen.begin(), namen.end(), profilName) != namen.end())
        return;
    namen.push_back(profilName);
    Profil neu(profilName, Praefix + profilName + "/");
    neu.GetWerte().Set<float>("geld", 125.0f);
    neu.Speichere();
}

void ProfilVerwaltung::WechsleProfil(const std::string& profilName)
{
    aktuell.reset();
    aktuell = LadeProfil(profilName);
    geaendert();
}
}
