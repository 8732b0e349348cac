// GrafikVerwaltung.h -- the graphics manager: three atlases with shared ids, named sequences, and the
// object definitions per difficulty context, from "Grafiken.xml" or its binary cache.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <memory>
#include <string>

#include "Bild/Quarn_Bild.h"
#include "Inhalte/AnimSequenz.h"
#include "Inhalte/GrafikQuelle.h"
#include "Objekte/ObjektDef.h"

class Quarn_ZeichenAtlas;
class TiXmlElement;
class TSpeicher;

namespace Logik
{
struct CacheSatz;
class WurmRenderer;

class GrafikVerwaltung
{
public:
    // The colour, "_nm" and "_rl" pictures of one source file while graphics are cut from it.
    struct BilderSatz
    {
        Quarn_Bild farbe, normal, relief;
    };

    static constexpr uint32_t AtlasAnfangsSeite = 4096;
    static constexpr int32_t ErsteFreieId = 200;

    // atlasSeite is the side the atlases start with; tests pass a small one to spare memory.
    explicit GrafikVerwaltung(uint32_t atlasSeite = AtlasAnfangsSeite);
    ~GrafikVerwaltung();
    GrafikVerwaltung(const GrafikVerwaltung&) = delete;
    GrafikVerwaltung& operator=(const GrafikVerwaltung&) = delete;

    // Loaded by InhalteLader, which picks between "Grafiken.xml" and the cache. Before either: the atlases,
    // the source map and the picture cache emptied; sequences and definitions are refilled in place.
    void LeereAtlantenUndQuellen();
    void LadeXml();
    void LadeBinaer();
    void SpeichereBinaer();
    // The cache's bytes as they are now, for writing on another thread (the old "Grafik.defs" is removed).
    CacheSatz NimmCache() const;
    // After the cache was written: the atlases let their built pixels go and read them from their files when a
    // texture needs them, as on every later start; the source pictures go too.
    void LiesAtlantenAusDateien();

    // The id of a rectangle, cut into the three atlases on first use.
    int32_t LadeGrafik(const GrafikQuelle& quelle);
    const AnimSequenz& LadeSequenz(const TiXmlElement* element, const std::string& praefix);
    void LadeObjektDef(const TiXmlElement* element, const std::string& name, const std::string& kontext);
    // The children of a "Grafiken.xml" root: sequences and object definitions of context "basis".
    void LiesKonfig(const TiXmlElement* wurzel);
    // Makes the active definitions those of "basis" overlaid by the context's values; the definitions are
    // changed in place, so pointers objects hold stay valid.
    void SetObjektDefKontext(const std::string& kontext);

    // The sequence of that name, else the default sequence; never fails.
    const AnimSequenz& GetSequenz(const std::string& name) const;
    // Null for an unknown name.
    const AnimSequenz* FindeSequenz(const std::string& name) const;
    // The name the sequence is held under; empty for null, the default sequence or a foreign one.
    std::string GetSequenzName(const AnimSequenz* sequenz) const;
    // The graphic of the first frame of the sequence of that name (graphic 0 for unknown names).
    int32_t GetGrafik(const std::string& name) const;
    // The active definition, else the default definition; never null.
    const ObjektDef* GetObjektDef(const std::string& name) const;
    const AnimSequenz& GetStandardSequenz() const { return standardSequenz; }
    const ObjektDef& GetStandardObjektDef() const { return standardDef; }

    // The 'GRFK' record of "Grafik.defs" alone, for the cache and its tests.
    void SchreibeDefs(TSpeicher& speicher) const;
    void LiesDefs(TSpeicher& speicher);

    bool ausCache = false;
    std::map<GrafikQuelle, int32_t> quellen;
    // Colour, normal map, relief: one graphic id names the same picture in all three.
    std::unique_ptr<Quarn_ZeichenAtlas> farbAtlas, normalAtlas, reliefAtlas;
    // By pass kind (colour, normals, light collection, relief, overlay, distortion); null: not drawn there.
    std::array<Quarn_ZeichenAtlas*, 6> atlasNachDurchgang{};
    std::map<std::string, BilderSatz> quellBilder;
    // Every picture file cut into the atlases, kept after the pictures are let go: the cache's seal names them.
    std::set<std::string> quellDateien;
    int32_t naechsteGrafikId = ErsteFreieId;
    std::map<std::string, AnimSequenz> sequenzen;
    AnimSequenz standardSequenz;
    std::map<std::string, ObjektDef> aktiveDefs;
    ObjektDef standardDef;
    std::map<std::string, std::map<std::string, ObjektDef>> kontexte;
    // Made with the manager; reads its shaders when a draw context exists (see WurmRenderer).
    std::unique_ptr<WurmRenderer> wurmRenderer;

private:
    void LeereAtlanten();
    void LadeGrundgrafiken();
    const BilderSatz& HoleBilder(const std::string& datei);
};

// The one graphics manager of the logic layer, set by its start-up (null before and after).
extern GrafikVerwaltung* gGrafikVerwaltung;
// The active definition "defs": game-wide parameters. Set by every load, null after the manager is gone.
extern const ObjektDef* SpielDefs;
}
