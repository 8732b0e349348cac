// Quarn_SystemDienste.cpp -- the plug for the system services and their null twin.
#include "Kern/Quarn_NullSystemDienste.h"

#include <chrono>

namespace
{
// Constant-initialised: static constructors of any file may already read the clock or log.
constinit Quarn_SystemDienste* gDienste = nullptr;

// Never destroyed: objects destroyed at exit may still log.
Quarn_NullSystemDienste& NullDienste()
{
    static auto* dienste = new Quarn_NullSystemDienste();
    return *dienste;
}
}

void SetSystemDienste(Quarn_SystemDienste* dienste) { gDienste = dienste; }

Quarn_SystemDienste& SystemDienste() { return gDienste ? *gDienste : NullDienste(); }

bool SystemDiensteEingesteckt() { return gDienste != nullptr; }

int64_t Quarn_NullSystemDienste::Zaehlerstand()
{
    using Tick = std::chrono::duration<int64_t, std::ratio<1, ZaehlerFrequenz>>;
    return std::chrono::duration_cast<Tick>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

bool Quarn_NullSystemDienste::SchreibeSicher(const std::filesystem::path& ziel, const void* daten, size_t groesse,
                                             std::string* fehler)
{
    const auto it = schreibFehler.find(ziel);
    if (!imSpeicher || it != schreibFehler.end())
    {
        if (fehler)
            *fehler = it != schreibFehler.end()
                          ? it->second
                          : "\"" + ziel.string() + "\" not written: no system services plugged in";
        return false;
    }
    dateien[ziel].assign(static_cast<const char*>(daten), groesse);
    return true;
}

int Quarn_NullSystemDienste::EntferneReste(const std::filesystem::path& ordner)
{
    aufgeraeumt.push_back(ordner);
    return 0;
}
