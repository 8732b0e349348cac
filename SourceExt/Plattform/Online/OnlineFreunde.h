// OnlineFreunde.h -- the signed-in player's persona name.
#pragma once

#include <string>

class OnlineFreunde
{
public:
    OnlineFreunde();

    // The login name of the user running the game; never empty.
    const std::string& GetPersonaName() const { return personaName; }

    // The login name from the user database, else $USER or $LOGNAME, else "Spieler".
    static std::string LiesAnmeldeName();

private:
    std::string personaName;
};
