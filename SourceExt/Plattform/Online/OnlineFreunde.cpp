// OnlineFreunde.cpp -- the persona name from the user database, the known names and the friends.
#include "OnlineFreunde.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <vector>

// Settles the player's name once at construction and keeps the other users' names and the friends
// in memory. The name never changes afterwards and is read without the lock; the two containers
// are reached only under it.
OnlineFreunde::OnlineFreunde() : personaName(LiesAnmeldeName()) {}

std::string OnlineFreunde::LiesAnmeldeName()
{
    long groesse = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system names no limit.
    if (groesse <= 0)
        groesse = 16384;
    std::vector<char> puffer(static_cast<size_t>(groesse));
    passwd eintrag{};
    passwd* ergebnis = nullptr;
    // A missing entry also returns 0, but with a null result. The name lies in puffer, so it is
    // copied into the returned string.
    if (getpwuid_r(getuid(), &eintrag, puffer.data(), puffer.size(), &ergebnis) == 0 && ergebnis && ergebnis->pw_name &&
        ergebnis->pw_name[0])
        return ergebnis->pw_name;
    for (const char* variable : {"USER", "LOGNAME"})
        if (const char* wert = std::getenv(variable); wert && wert[0])
            return wert;
    return "Spieler";
}

std::string OnlineFreunde::GetFriendPersonaName(uint64_t benutzer) const
{
    if (benutzer == EigeneId)
        return personaName;
    std::lock_guard lock(sperre);
    auto it = namen.find(benutzer);
    return it == namen.end() ? "[unbekannt]" : it->second;
}

void OnlineFreunde::MerkeName(uint64_t benutzer, const std::string& name)
{
    // A board's row cannot rename the local player.
    if (benutzer == EigeneId)
        return;
    std::lock_guard lock(sperre);
    namen[benutzer] = name;
}

void OnlineFreunde::SetzeFreund(uint64_t benutzer, bool freund)
{
    std::lock_guard lock(sperre);
    if (freund)
        freunde.insert(benutzer);
    else
        freunde.erase(benutzer);
}

bool OnlineFreunde::IstFreund(uint64_t benutzer) const
{
    std::lock_guard lock(sperre);
    return freunde.count(benutzer) != 0;
}
