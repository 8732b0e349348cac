// PartikelVerwaltung.h -- the program-wide store of particle effect definitions, from "Partikel.xml" or its
// cache "Partikel.defs".
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "Inhalte/Partikeleffektdefinition.h"
#include "Kern/TSlotVektor.h"

class TiXmlElement;
class TSpeicher;

namespace Logik
{
// Static members only. The id of a definition is its slot; running effects' own copies ("$$unikat%d") live
// in the same store.
class PartikelVerwaltung
{
public:
    static constexpr uint32_t AnfangsKapazitaet = 500;
    // No real store comes near this; a cache asking for more slots is broken.
    static constexpr uint64_t MaxSlots = 1u << 16;

    // Loaded by InhalteLader, which picks between "Partikel.xml" and "Partikel.defs" and writes the cache.
    // Both fill an empty store.
    static void LadeXml();
    static void LadeBinaer();
    static void SpeichereBinaer();

    // The definition of an occupied slot, else (logged) a default definition; never null.
    static Partikeleffektdefinition* GetDefinition(uint32_t id);
    // -1 for an unknown name.
    static int32_t FindeDefinition(const std::string& name);
    // Copies the definition into the first free slot under the name, which then names the new id.
    static uint32_t AddDefinition(const std::string& name, const Partikeleffektdefinition& definition);
    // Frees the slot; the name map is left alone.
    static void EntferneDefinition(uint32_t id);
    // Empties the store and the name map (the capacity stays).
    static void Leere();

    // One definition as 'PEFD'.
    static void LadeDefinition(TSpeicher& speicher, Partikeleffektdefinition& definition);
    static void SpeichereDefinition(TSpeicher& speicher, const Partikeleffektdefinition& definition);

    // The 'PRTD' record alone, and the children of a "Partikel.xml" root, for the loaders and their tests.
    static void SchreibeStore(TSpeicher& speicher);
    static void LiesStore(TSpeicher& speicher);
    static void LiesKonfig(const TiXmlElement* wurzel);

    static const std::map<std::string, int32_t>& GetNamen() { return Namen(); }
    static const TSlotVektor<Partikeleffektdefinition>& GetStore() { return Store(); }

    // Set by whoever runs particle worlds: ends every running effect before a debug reload replaces the
    // definitions they point to.
    static std::function<void()> beendeLaufendeEffekte;

private:
    static std::map<std::string, int32_t>& Namen();
    static TSlotVektor<Partikeleffektdefinition>& Store();
    static void LadeEffekt(const TiXmlElement* element);
};
}
