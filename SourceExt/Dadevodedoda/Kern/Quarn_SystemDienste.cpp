// Quarn_SystemDienste.cpp -- the plug for the system services and their null twin.
#include "Kern/Quarn_NullSystemDienste.h"
#include "Kern/Quarn_Steckplatz.h"

#include <chrono>

namespace
{
// Routes service requests to the plugged-in implementation or the null twin, whose clock, file
// writes and cleanup are defined here. Writes land in a map and cleanup requests in a list, so
// both can be inspected afterwards.
constinit Quarn_Steckplatz<Quarn_SystemDienste, Quarn_NullSystemDienste> gSteckplatz;
}

void SetSystemDienste(Quarn_SystemDienste* dienste) { gSteckplatz.Stecke(dienste); }

Quarn_SystemDienste& SystemDienste() { return gSteckplatz.Get(); }

bool SystemDiensteEingesteckt() { return gSteckplatz.IstEingesteckt(); }

int64_t Quarn_NullSystemDienste::Zaehlerstand()
{
    using Tick = std::chrono::duration<int64_t, std::ratio<1, ZaehlerFrequenz>>;
    // One tick is 100 ns and the conversion truncates: 1250 ns gives 12 ticks.
    return std::chrono::duration_cast<Tick>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

bool Quarn_NullSystemDienste::SchreibeSicher(const std::filesystem::path& ziel, const void* daten, size_t groesse,
                                             std::string* fehler)
{
    const auto it = schreibFehler.find(ziel);
    // An entry in schreibFehler wins even with imSpeicher set, and its text is preferred over the
    // general message.
    if (!imSpeicher || it != schreibFehler.end())
    {
        if (fehler)
            *fehler = it != schreibFehler.end()
                          ? it->second
                          : "\"" + ziel.string() + "\" not written: no system services plugged in";
        return false;
    }
    // Replaces earlier content; the explicit length keeps embedded zero bytes.
    dateien[ziel].assign(static_cast<const char*>(daten), groesse);
    return true;
}

int Quarn_NullSystemDienste::EntferneReste(const std::filesystem::path& ordner)
{
    aufgeraeumt.push_back(ordner);
    return 0;
}
