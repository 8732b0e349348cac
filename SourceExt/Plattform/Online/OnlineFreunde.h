// OnlineFreunde.h -- the signed-in player's persona name, the users the boards know by name, and the friends.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>

class OnlineFreunde
{
public:
    // The local player's user id; other users of a board have ids of their own.
    static constexpr uint64_t EigeneId = 1;

    OnlineFreunde();

    // The login name of the user running the game; never empty.
    const std::string& GetPersonaName() const { return personaName; }
    // The name of a user a board has shown; the own name for EigeneId; "[unbekannt]" for an unknown user.
    std::string GetFriendPersonaName(uint64_t benutzer) const;
    void MerkeName(uint64_t benutzer, const std::string& name);
    // Friends live on this machine only: set by tests and tools.
    void SetzeFreund(uint64_t benutzer, bool freund);
    bool IstFreund(uint64_t benutzer) const;

    // The login name from the user database, else $USER or $LOGNAME, else "Spieler".
    static std::string LiesAnmeldeName();

private:
    std::string personaName;
    mutable std::mutex sperre;
    std::map<uint64_t, std::string> namen;
    std::set<uint64_t> freunde;
};
