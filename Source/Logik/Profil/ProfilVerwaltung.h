// ProfilVerwaltung.h -- the profile manager: the known profile names and the current profile.
#pragma once

#include <boost/signals2/signal.hpp>
#include <memory>
#include <string>
#include <vector>

#include "Profil/Profil.h"

namespace Logik
{
// Created by the logic layer's start-up after the online services, deleted before they shut down. The
// profile is named after the persona name; remote storage holds one profile file per user. Without remote
// storage or persona name (the services' no-service mode) there is no current profile.
class ProfilVerwaltung
{
public:
    static constexpr const char* Praefix = "profil_";
    // Reserved for a list of profiles; the list lives in memory only and this file is never touched.
    static constexpr const char* ListenDatei = "profile.zeuch";

    ProfilVerwaltung();
    // Deletes the current profile, which first waits for its save-game write in flight.
    ~ProfilVerwaltung();
    ProfilVerwaltung(const ProfilVerwaltung&) = delete;
    ProfilVerwaltung& operator=(const ProfilVerwaltung&) = delete;

    // A new profile for a registered name, null for an unknown one.
    std::unique_ptr<Profil> LadeProfil(const std::string& profilName);
    // Registers the name and stores a new profile file with the starting money; nothing for a known name.
    void ErstelleProfil(const std::string& profilName);
    // Replaces the current profile by the one of that name (none for an unknown name); emits `geaendert`.
    void WechsleProfil(const std::string& profilName);

    Profil* GetProfil() const { return aktuell.get(); }
    const std::vector<std::string>& GetNamen() const { return namen; }

    // Emitted on the main thread when the current profile was replaced.
    boost::signals2::signal<void()> geaendert;

private:
    std::vector<std::string> namen;
    std::unique_ptr<Profil> aktuell;
};

// The manager between the logic layer's start-up and shutdown, else null.
extern ProfilVerwaltung* gProfilVerwaltung;

// The current profile, or null when there is no manager or no current profile. Users then behave as on
// an empty tree whose changes are not kept.
Profil* AktuellesProfil();
}
