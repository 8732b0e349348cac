// ProfilVerwaltung.cpp -- start-up of the persona's profile and switching profiles.
#include "Profil/ProfilVerwaltung.h"

#include <algorithm>

#include "Konsole/Quarn_Konsole.h"
#include "OnlineDienst.h"
#include "OnlineFreunde.h"
#include "OnlineSpeicher.h"
#include "Speicher/TSpeicher.h"

namespace Logik
{
// Keeps the known profile names in namen and the one loaded profile in aktuell. The first name is
// the user's own and DateiVon gives it a different file, so it must stay in front; renaming and
// removing refuse it. The constructor rebuilds the other names from the files in storage, so files
// and names have to change together. Later replacements of the current profile go through
// WechsleProfil, which tells the listeners.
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
    const int32_t dateien = speicher->GetFileCount();
    // Goes in first, because DateiVon recognises the user's own profile by its place in front. It
    // needs no name check, as its file name does not contain it.
    namen.push_back(profilName);
    if (dateien == 0)
        SchreibeNeuesProfil(profilName);
    // Further profiles made in earlier runs, in the storage's order.
    const std::string praefix = Praefix;
    const std::string endung = Endung;
    for (int32_t i = 0; i < dateien; ++i)
    {
        int32_t groesse = 0;
        const std::string datei = speicher->GetFileNameAndSize(i, groesse);
        // The size test keeps the later subtraction from wrapping and refuses an empty name.
        // "profil_.pff" has 11 bytes, just 7 + 4, and is skipped; "profil_Anna.pff" has 15 and
        // yields "Anna".
        if (datei.size() <= praefix.size() + endung.size() || datei.compare(0, praefix.size(), praefix) != 0 ||
            datei.compare(datei.size() - endung.size(), endung.size(), endung) != 0)
            continue;
        const std::string name = datei.substr(praefix.size(), datei.size() - praefix.size() - endung.size());
        // A file carrying the persona's name is skipped too, since names are the only key to a
        // profile.
        if (IstGueltigerName(name) && std::find(namen.begin(), namen.end(), name) == namen.end())
            namen.push_back(name);
    }
    aktuell = LadeProfil(profilName);
}

bool ProfilVerwaltung::IstGueltigerName(const std::string& profilName)
{
    if (profilName.empty() || profilName.size() > MaxNamenLaenge || profilName.front() == '.' ||
        profilName.back() == '.' || profilName.find("..") != std::string::npos)
        return false;
    // Read as unsigned, since bytes from 0x80 up, as in UTF-8 umlauts, would be negative in a
    // signed char and fail as control characters.
    for (unsigned char c : profilName)
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\')
            return false;
    return OnlineSpeicher::IstGueltigerName(Praefix + profilName + Endung);
}

// Does not ask whether the name is registered; BenenneUm relies on that for the new name.
std::string ProfilVerwaltung::DateiVon(const std::string& profilName) const
{
    if (!namen.empty() && profilName == namen.front())
        return Profil::DateiName;
    return Praefix + profilName + Endung;
}

// Works on a temporary Profil and leaves the current one alone. The user's own name must already
// be in namen, or DateiVon would give the wrong file.
void ProfilVerwaltung::SchreibeNeuesProfil(const std::string& profilName)
{
    Profil neu(profilName, Praefix + profilName + "/", DateiVon(profilName));
    neu.GetWerte().Set<float>("geld", 125.0f);
    neu.Speichere();
}

ProfilVerwaltung::~ProfilVerwaltung() { aktuell.reset(); }

std::unique_ptr<Profil> ProfilVerwaltung::LadeProfil(const std::string& profilName)
{
    if (std::find(namen.begin(), namen.end(), profilName) == namen.end())
        return nullptr;
    return std::make_unique<Profil>(profilName, Praefix + profilName + "/", DateiVon(profilName));
}

// Does not make the new profile current; that takes a call to WechsleProfil.
bool ProfilVerwaltung::ErstelleProfil(const std::string& profilName)
{
    if (std::find(namen.begin(), namen.end(), profilName) != namen.end())
        return false;
    // A new profile gets a file of its own: written into the user's profile file, it would replace that one.
    if (!OnlineDienst::Speicher() || !IstGueltigerName(profilName))
    {
        gKonsole.Print("?ProfilVerwaltung::ErstelleProfil(): kein gültiger Profilname.");
        return false;
    }
    namen.push_back(profilName);
    SchreibeNeuesProfil(profilName);
    return true;
}

// The old profile is gone before the new one is built; a plain assignment would have both alive at
// once. The name must therefore not refer to a string owned by the current profile.
void ProfilVerwaltung::WechsleProfil(const std::string& profilName)
{
    aktuell.reset();
    aktuell = LadeProfil(profilName);
    geaendert();
}

bool ProfilVerwaltung::BenenneUm(const std::string& alterName, const std::string& neuerName)
{
    OnlineSpeicher* speicher = OnlineDienst::Speicher();
    auto alt = std::find(namen.begin(), namen.end(), alterName);
    if (!speicher || alt == namen.end() || alt == namen.begin() || !IstGueltigerName(neuerName) ||
        std::find(namen.begin(), namen.end(), neuerName) != namen.end())
    {
        gKonsole.Print("?ProfilVerwaltung::BenenneUm(): Profil kann nicht umbenannt werden.");
        return false;
    }
    const bool istAktuell = aktuell && aktuell->GetName() == alterName;
    // What the current profile holds only in memory goes along.
    if (istAktuell)
        aktuell->Speichere();
    const std::string alteDatei = DateiVon(alterName), neueDatei = DateiVon(neuerName);
    const int32_t groesse = speicher->GetFileSize(alteDatei);
    // A missing or empty file gives an empty buffer; the read is skipped and an empty new file is
    // written.
    TSpeicher daten{uint32_t(std::max(groesse, 0))};
    if (groesse > 0 && speicher->FileRead(alteDatei, daten.GetDaten(), groesse) != groesse)
    {
        gKonsole.Print("!ProfilVerwaltung::BenenneUm(): \"%s\" nicht lesbar.", alteDatei.c_str());
        return false;
    }
    // The new file is complete before the old one goes, so a crash in between leaves both, never neither.
    if (!speicher->FileWrite(neueDatei, daten.GetDaten(), std::max(groesse, 0)))
    {
        gKonsole.Print("!ProfilVerwaltung::BenenneUm(): \"%s\" nicht schreibbar.", neueDatei.c_str());
        return false;
    }
    speicher->FileDelete(alteDatei);
    *alt = neuerName;
    // Comes after the entry in namen has changed, because LadeProfil finds only registered names.
    if (istAktuell)
        WechsleProfil(neuerName);
    return true;
}

bool ProfilVerwaltung::EntferneProfil(const std::string& profilName)
{
    OnlineSpeicher* speicher = OnlineDienst::Speicher();
    auto it = std::find(namen.begin(), namen.end(), profilName);
    if (!speicher || it == namen.end() || it == namen.begin())
    {
        gKonsole.Print("?ProfilVerwaltung::EntferneProfil(): Profil kann nicht entfernt werden.");
        return false;
    }
    // Switches first, so the current profile no longer exists when its files are deleted.
    if (aktuell && aktuell->GetName() == profilName)
        WechsleProfil(namen.front());
    const std::string datei = DateiVon(profilName);
    speicher->FileDelete(datei);
    speicher->FileDelete(datei + ".bak");
    // Searched again, because listeners of geaendert may have changed namen and invalidated `it`.
    namen.erase(std::find(namen.begin(), namen.end(), profilName));
    return true;
}
}
