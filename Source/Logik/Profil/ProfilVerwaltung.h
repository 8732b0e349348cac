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
// user's own profile is named after the persona name and lives in "profil.pff"; further profiles made in the
// game live beside it as "profil_" + name + ".pff" and are found again at the next start. The own profile
// is current at every start. Without remote storage or persona name (the services' no-service mode) there
// is no current profile.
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

    // The file ending of further profiles' files.
    static constexpr const char* Endung = ".pff";
    // Names of further profiles become file names: 1 to 30 bytes, no path separator, no control character,
    // no leading or trailing '.', no "..".
    static constexpr size_t MaxNamenLaenge = 30;
    static bool IstGueltigerName(const std::string& profilName);

    // A new profile for a registered name, null for an unknown one.
    std::unique_ptr<Profil> LadeProfil(const std::string& profilName);
    // Registers the name and stores a new profile file with the starting money; nothing for a known name.
    // False (logged) for a name that is not valid; then nothing is stored.
    bool ErstelleProfil(const std::string& profilName);
    // Replaces the current profile by the one of that name (none for an unknown name); emits `geaendert`.
    void WechsleProfil(const std::string& profilName);
    // Renames a further profile: its file is written under the new name before the old one is removed. False
    // (logged) for the user's own profile, an unknown old name, an invalid or known new name, or a failed
    // write. A renamed current profile stays current under its new name.
    bool BenenneUm(const std::string& alterName, const std::string& neuerName);
    // Removes a further profile and its file; the user's own profile cannot be removed. A removed current
    // profile is replaced by the user's own.
    bool EntferneProfil(const std::string& profilName);
    // The storage file of a registered profile: "profil.pff" for the user's own.
    std::string DateiVon(const std::string& profilName) const;

    Profil* GetProfil() const { return aktuell.get(); }
    const std::vector<std::string>& GetNamen() const { return namen; }

    // Emitted on the main thread when the current profile was replaced.
    boost::signals2::signal<void()> geaendert;

private:
    // A profile file with only the starting money.
    void SchreibeNeuesProfil(const std::string& profilName);

    std::vector<std::string> namen;
    std::unique_ptr<Profil> aktuell;
};

// The manager between the logic layer's start-up and shutdown, else null.
extern ProfilVerwaltung* gProfilVerwaltung;

// The current profile, or null when there is no manager or no current profile. Users then behave as on
// an empty tree whose changes are not kept.
Profil* AktuellesProfil();
}
