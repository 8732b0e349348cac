// OnlineDatei.cpp -- reading with the ".bak" fallback and crash-safe writing of the services' files.
#include "OnlineDatei.h"

#include <string>
#include <system_error>

#include "Kern/Quarn_Ausnahme.h"
#include "Konsole/Quarn_Konsole.h"
#include "PlattformDatei.h"
#include "Speicher/TSpeicher.h"

namespace OnlineDatei
{
// Lets a service load its file through a reader callback and save it again, so that a damaged file
// costs its contents but never stops the service. Only Quarn_Ausnahme counts as damage; any other
// exception from the reader passes through to the caller.
bool Lies(const std::filesystem::path& datei, const std::function<void(TSpeicher&)>& leser, const char* was)
{
    std::error_code fehler;
    if (!std::filesystem::exists(datei, fehler))
        return false;
    TSpeicher speicher;
    bool gelesen = speicher.LadeDatei(datei, 0);
    if (gelesen)
    {
        try
        {
            speicher.Zurueckspulen();
            leser(speicher);
        }
        catch (const Quarn_Ausnahme&)
        {
            gelesen = false;
        }
    }
    if (gelesen)
        return true;
    std::filesystem::path bak = datei;
    bak += ".bak";
    // Renaming onto an existing ".bak" replaces it: only the latest unreadable file is kept.
    std::filesystem::rename(datei, bak, fehler);
    gKonsole.Print("!%s \"%s\" ist unlesbar; als \"%s\" beiseitegelegt, es wird neu begonnen.", was,
                   datei.filename().c_str(), bak.filename().c_str());
    return false;
}

bool Schreibe(const std::filesystem::path& datei, const TSpeicher& inhalt, const char* was)
{
    std::error_code egal;
    // The first write may find no folder yet. An error here is ignored because the write below
    // then fails and reports it.
    std::filesystem::create_directories(datei.parent_path(), egal);
    std::string fehler;
    if (PlattformDatei::SchreibeSicher(datei, inhalt.GetDaten(), inhalt.GetGroesse(), &fehler))
        return true;
    gKonsole.Print("!%s \"%s\" konnte nicht geschrieben werden: %s", was, datei.filename().c_str(), fehler.c_str());
    return false;
}
}
