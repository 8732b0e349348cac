// ObjektDef.cpp -- typed look-ups with defaults and the 'ODEF' record.
#include "Objekte/ObjektDef.h"

#include "Inhalte/AnimSequenz.h"
#include "Inhalte/GrafikVerwaltung.h"
#include "Kern/FehlNamen.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"
#include "Speicher/TSpeicher.h"

namespace Logik
{
namespace
{
// Keeps named values in one map per type, answers a missing name with a default, and stores the
// maps in one record. Speichere and Lade go through them in the same fixed order (floats, vectors,
// colours, times, strings, sequences), so a change to one needs the same change in the other.
// Sequences are held as pointers; they are therefore stored by name and resolved through the
// graphics manager on reading.
constexpr uint32_t ODEF = SegmentKennung("ODEF"), MAPP = SegmentKennung("MAPP");
constexpr uint32_t Version = 256;

// Uses find because operator[] would add the missing name. The result is a copy, so the string
// getters, which return references, search the map themselves.
template <class Map, class T> T Finde(const Map& map, const std::string& name, const T& standard)
{
    const auto it = map.find(name);
    return it != map.end() ? it->second : standard;
}

// The default sequence of the manager, or one of our own while no manager exists.
const AnimSequenz* StandardSequenz(const GrafikVerwaltung* verwaltung)
{
    // Built on the first call that gets here and kept until the program ends, so pointers to it
    // can be stored in a definition.
    static const AnimSequenz eigene = AnimSequenz::Standard();
    return verwaltung ? &verwaltung->GetStandardSequenz() : &eigene;
}

template <class Map, class Schreibe> void SchreibeMap(TSpeicher& s, const Map& map, Schreibe schreibe)
{
    s.SchreibeUInt(MAPP);
    // The count comes first because no end mark follows the entries: LiesMap reads exactly this
    // many pairs.
    s.SchreibeUInt64(map.size());
    for (const auto& [name, wert] : map)
    {
        s.SchreibeString(name);
        schreibe(wert);
    }
}

// Each entry consumes bytes or throws, so a huge count cannot run away.
template <class Map, class Lies> void LiesMap(TSpeicher& s, Map& map, Lies lies)
{
    s.LiesMarkierung(MAPP);
    map.clear();
    const uint64_t anzahl = s.LiesUInt64();
    std::string name;
    for (uint64_t i = 0; i < anzahl; ++i)
    {
        s.LiesString(name);
        map[name] = lies();
    }
}
}

float ObjektDef::GetFloat(const std::string& name, float standard) const { return Finde(floats, name, standard); }

TVektor ObjektDef::GetVektor(const std::string& name, const TVektor& standard) const
{
    return Finde(vektoren, name, standard);
}

TAlphaFarbe ObjektDef::GetFarbe(const std::string& name, const TAlphaFarbe& standard) const
{
    return Finde(farben, name, standard);
}

TZeit ObjektDef::GetZeit(const std::string& name, TZeit standard) const { return Finde(zeiten, name, standard); }

const AnimSequenz* ObjektDef::GetSequenz(const std::string& name) const
{
    const AnimSequenz* s = FindeSequenz(name);
    // An entry that holds a null pointer is reported and replaced just like a missing one.
    if (!s)
        FehlNamen::Melde(FehlNamen::Art::Sequenz, name);
    return s ? s : StandardSequenz(gGrafikVerwaltung);
}

const AnimSequenz* ObjektDef::FindeSequenz(const std::string& name) const
{
    // The cast gives Finde the pointer type for T; a bare nullptr would make T nullptr_t, to which
    // the found pointer cannot convert.
    return Finde(sequenzen, name, static_cast<const AnimSequenz*>(nullptr));
}

const std::string& ObjektDef::GetString(const std::string& name) const
{
    static const std::string leer;
    return GetString(name, leer);
}

// The reference points into the map or at the caller's default, so it is valid only while that
// entry or that default lives.
const std::string& ObjektDef::GetString(const std::string& name, const std::string& standard) const
{
    const auto it = strings.find(name);
    return it != strings.end() ? it->second : standard;
}

void ObjektDef::Leere()
{
    floats.clear();
    vektoren.clear();
    farben.clear();
    zeiten.clear();
    sequenzen.clear();
    strings.clear();
}

void ObjektDef::Speichere(TSpeicher& speicher) const { Speichere(speicher, gGrafikVerwaltung); }

void ObjektDef::Speichere(TSpeicher& s, const GrafikVerwaltung* verwaltung) const
{
    TSegmentSchreiber segment(s, ODEF, Version);
    SchreibeMap(s, floats, [&](float w) { s.SchreibeFloat(w); });
    SchreibeMap(s, vektoren, [&](const TVektor& v) { SchreibeVektor(segment, v); });
    SchreibeMap(s, farben, [&](const TAlphaFarbe& f) { SchreibeAlphaFarbe(segment, f); });
    SchreibeMap(s, zeiten, [&](TZeit z) { s.SchreibeZeit(z); });
    SchreibeMap(s, strings, [&](const std::string& t) { s.SchreibeString(t); });
    // The sequence block has no marker.
    s.SchreibeUInt64(sequenzen.size());
    for (const auto& [name, sequenz] : sequenzen)
    {
        s.SchreibeString(name);
        s.SchreibeString(verwaltung ? verwaltung->GetSequenzName(sequenz) : std::string());
    }
    segment.Ende();
}

void ObjektDef::Lade(TSpeicher& speicher) { Lade(speicher, gGrafikVerwaltung); }

void ObjektDef::Lade(TSpeicher& s, const GrafikVerwaltung* verwaltung)
{
    TSegmentLeser segment(s, ODEF, Version);
    LiesMap(s, floats, [&] { return s.LiesFloat(); });
    LiesMap(s, vektoren, [&] {
        TVektor v;
        segment >> v;
        return v;
    });
    LiesMap(s, farben, [&] {
        TAlphaFarbe f;
        segment >> f;
        return f;
    });
    LiesMap(s, zeiten, [&] { return s.LiesZeit(); });
    LiesMap(s, strings, [&] { return s.LiesStringWert(); });
    // LiesMap does not read this block, so the old entries have to be dropped here.
    sequenzen.clear();
    const uint64_t anzahl = s.LiesUInt64();
    std::string name, sequenzName;
    for (uint64_t i = 0; i < anzahl; ++i)
    {
        s.LiesString(name);
        s.LiesString(sequenzName);
        // Both strings are read even without a manager, to keep the stream in step; each name then
        // gets the same default sequence.
        sequenzen[name] = verwaltung ? &verwaltung->GetSequenz(sequenzName) : StandardSequenz(nullptr);
    }
    segment.Ende();
}
}
