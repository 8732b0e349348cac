// ObjektDef.h -- the named, typed parameters of one kind of object, tuned in "Grafiken.xml".
#pragma once

#include <map>
#include <string>

#include "Kern/TAlphaFarbe.h"
#include "Kern/TVektor.h"
#include "Kern/TZeit.h"

class TSpeicher;

namespace Logik
{
class AnimSequenz;
class GrafikVerwaltung;

// Object classes read their numbers by key at each use and bring their own default, so a missing key
// never fails. A name may live in several maps; every getter looks only in its own.
class ObjektDef
{
public:
    float GetFloat(const std::string& name) const { return GetFloat(name, 0.0f); }
    float GetFloat(const std::string& name, float standard) const;
    TVektor GetVektor(const std::string& name) const { return GetVektor(name, TVektor(0, 0, 0)); }
    TVektor GetVektor(const std::string& name, const TVektor& standard) const;
    // Opaque black when missing.
    TAlphaFarbe GetFarbe(const std::string& name) const { return GetFarbe(name, TAlphaFarbe(0, 0, 0, 1)); }
    TAlphaFarbe GetFarbe(const std::string& name, const TAlphaFarbe& standard) const;
    TZeit GetZeit(const std::string& name) const { return GetZeit(name, TZeit()); }
    TZeit GetZeit(const std::string& name, TZeit standard) const;
    // The graphics manager's default sequence when missing; never null.
    const AnimSequenz* GetSequenz(const std::string& name) const;
    // Null when missing.
    const AnimSequenz* FindeSequenz(const std::string& name) const;
    // A reference to one static empty string when missing.
    const std::string& GetString(const std::string& name) const;
    const std::string& GetString(const std::string& name, const std::string& standard) const;

    void SetFloat(const std::string& name, float wert) { floats[name] = wert; }
    void SetVektor(const std::string& name, const TVektor& wert) { vektoren[name] = wert; }
    void SetFarbe(const std::string& name, const TAlphaFarbe& wert) { farben[name] = wert; }
    void SetZeit(const std::string& name, TZeit wert) { zeiten[name] = wert; }
    void SetSequenz(const std::string& name, const AnimSequenz* wert) { sequenzen[name] = wert; }
    void SetString(const std::string& name, const std::string& wert) { strings[name] = wert; }

    // The record 'ODEF'; sequences are stored by their name in the manager and resolved through it on
    // reading. The forms without a manager use the global one.
    void Speichere(TSpeicher& speicher) const;
    void Speichere(TSpeicher& speicher, const GrafikVerwaltung* verwaltung) const;
    void Lade(TSpeicher& speicher);
    void Lade(TSpeicher& speicher, const GrafikVerwaltung* verwaltung);

    // Empties all six maps.
    void Leere();

    // Names are ordered byte-wise; the definition does not own the sequences.
    std::map<std::string, float> floats;
    std::map<std::string, TVektor> vektoren;
    std::map<std::string, TAlphaFarbe> farben;
    std::map<std::string, TZeit> zeiten;
    std::map<std::string, const AnimSequenz*> sequenzen;
    std::map<std::string, std::string> strings;
};
}
