// OnlineFreunde.cpp -- the persona name from the user database.
#include "OnlineFreunde.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <vector>

OnlineFreunde::OnlineFreunde() : personaName(LiesAnmeldeName()) {}

std::string OnlineFreunde::LiesAnmeldeName()
{
    long groesse = sysconf(_SC_GETPW_R_SIZE_MAX);
    if (groesse <= 0)
        groesse = 16384;
    std::vector<char> puffer(static_cast<size_t>(groesse));
    passwd eintrag{};
    passwd* ergebnis = nullptr;
    if (getpwuid_r(getuid(), &eintrag, puffer.data(), puffer.size(), &ergebnis) == 0 && ergebnis && ergebnis->pw_name &&
        ergebnis->pw_name[0])
        return ergebnis->pw_name;
    for (const char* variable : {"USER", "LOGNAME"})
        if (const char* wert = std::getenv(variable); wert && wert[0])
            return wert;
    return "Spieler";
}
