// ProfilUmgebung.h -- the local online services in a temporary per-user folder, and the profile manager.
#pragma once

#include <memory>
#include <string>

#include "OnlineDienst.h"
#include "OnlineFreunde.h"
#include "OnlineSpeicher.h"
#include "Profil/ProfilVerwaltung.h"
#include "Speicher/TEigenschaften_Serialisierung.h"
#include "Speicher/TSpeicher.h"
#include "TestDatei.h"
#include "TestOrdner.h"

// Keeps the online services running on a temporary folder for as long as the object lives. The
// constructor starts them there and the destructor ends them, while the profile manager is a
// global that a test starts and stops in between. Writes go through the service and reads come
// straight from its remote folder, so a test sees what really reached the disk.
struct ProfilUmgebung
{
    // ohneDienst: the services' no-service mode, in which nothing is stored.
    explicit ProfilUmgebung(bool ohneDienst = false)
    {
        OnlineDienst::SetOhneDienst(ohneDienst);
        OnlineDienst::Init(ordner.pfad);
        // The mode is global, so it is put back once Init has run and does not carry over into the
        // next environment.
        OnlineDienst::SetOhneDienst(false);
    }
    ~ProfilUmgebung()
    {
        // The manager goes first, while the services are still up. The folder member outlives
        // both, since members are destroyed after this body.
        BeendeVerwaltung();
        OnlineDienst::Shutdown();
    }

    void StarteVerwaltung()
    {
        // Starting again replaces a running manager; deleting null does nothing, so the first
        // start needs no check.
        BeendeVerwaltung();
        Logik::gProfilVerwaltung = new Logik::ProfilVerwaltung;
    }
    void BeendeVerwaltung()
    {
        delete Logik::gProfilVerwaltung;
        Logik::gProfilVerwaltung = nullptr;
    }

    OnlineSpeicher& Speicher() { return *OnlineDienst::Speicher(); }
    std::filesystem::path Remote() const { return ordner.pfad / "remote"; }
    bool Schreibe(const std::string& name, const std::string& inhalt)
    {
        return Speicher().FileWrite(name, inhalt.data(), int32_t(inhalt.size()));
    }
    std::string Lies(const std::string& name) const { return LiesTestDatei(Remote() / name); }

    TestOrdner ordner;
};

// A tree's binary form as bytes.
inline std::string BinaerForm(const TEigenschaften& baum)
{
    TSpeicher s;
    TEigenschaften_Serialisierung::SchreibeBinaer(baum, s);
    // The length is passed along because binary data may hold zero bytes, which would end a plain
    // C string early.
    return std::string(reinterpret_cast<const char*>(s.GetDaten()), s.GetGroesse());
}

inline TSpeicher AlsSpeicher(const std::string& bytes)
{
    TSpeicher s;
    s.SchreibeDaten(bytes.data(), uint32_t(bytes.size()));
    s.Zurueckspulen();
    return s;
}
