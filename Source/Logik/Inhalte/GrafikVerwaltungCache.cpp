// GrafikVerwaltungCache.cpp -- the binary cache: three atlas files and "Grafik.defs".
#include "Inhalte/GrafikVerwaltung.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "Grafik/Quarn_ZeichenAtlas.h"
#include "Inhalte/CacheSchreiber.h"
#include "Inhalte/CacheSiegel.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Logik.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"
#include "Speicher/TSpeicher.h"

namespace Logik
{
namespace
{
constexpr uint32_t GRFK = SegmentKennung("GRFK"), MAPP = SegmentKennung("MAPP"), ANIM = SegmentKennung("ANIM"),
                   VCTR = SegmentKennung("VCTR");
constexpr uint32_t Version = 257;

// The atlas files the cache record vouches for, in the order they are written.
std::vector<std::string> AtlasDateien()
{
    return {gDatenVerzeichnis + "Grafik.bgfx", gDatenVerzeichnis + "Grafik_nm.bgfx",
            gDatenVerzeichnis + "Grafik_rl.bgfx"};
}
}

void GrafikVerwaltung::LadeBinaer()
{
    ausCache = true;
    // The atlases read whatever pixels they find: only the seal tells a damaged file from a whole one.
    TSpeicher speicher;
    if (!speicher.LadeDatei(gDatenVerzeichnis + "Grafik.defs", 0))
        QUARN_WIRF("Grafikdaten gescheitert", "Logik::GrafikVerwaltung::LadeBinaer");
    CacheSiegel::Pruefe(speicher, gDatenVerzeichnis + "Grafik.defs", AtlasDateien());
    if (!farbAtlas->Laden(gDatenVerzeichnis + "Grafik.bgfx"))
        QUARN_WIRF("BlockGfx Farbe gescheitert", "Logik::GrafikVerwaltung::LadeBinaer");
    if (!normalAtlas->Laden(gDatenVerzeichnis + "Grafik_nm.bgfx"))
        QUARN_WIRF("BlockGfx Normals gescheitert", "Logik::GrafikVerwaltung::LadeBinaer");
    if (!reliefAtlas->Laden(gDatenVerzeichnis + "Grafik_rl.bgfx"))
        QUARN_WIRF("BlockGfx Extra gescheitert", "Logik::GrafikVerwaltung::LadeBinaer");
    LiesDefs(speicher);
}

void GrafikVerwaltung::SpeichereBinaer()
{
    // An atlas that was not written leaves the definitions unwritten: the seal would vouch for the old file.
    if (NimmCache().Schreibe())
        LiesAtlantenAusDateien();
}

CacheSatz GrafikVerwaltung::NimmCache() const
{
    TSpeicher speicher(1000000);
    SchreibeDefs(speicher);
    return CacheSatz::Nimm(gDatenVerzeichnis + "Grafik.defs", std::move(speicher), AtlasDateien(),
                           {farbAtlas.get(), normalAtlas.get(), reliefAtlas.get()},
                           {quellDateien.begin(), quellDateien.end()});
}

void GrafikVerwaltung::LiesAtlantenAusDateien()
{
    // Kept, atlases and sources held some 60 MB for the whole first run.
    const std::vector<std::string> dateien = AtlasDateien();
    Quarn_GfxAtlas* const atlanten[] = {farbAtlas.get(), normalAtlas.get(), reliefAtlas.get()};
    for (size_t i = 0; i < dateien.size(); ++i)
        atlanten[i]->Laden(dateien[i]);
    quellBilder.clear();
}

void GrafikVerwaltung::SchreibeDefs(TSpeicher& s) const
{
    TSegmentSchreiber segment(s, GRFK, Version);
    s.SchreibeUInt(MAPP);
    s.SchreibeUInt64(sequenzen.size());
    for (const auto& [name, sequenz] : sequenzen)
    {
        s.SchreibeString(name);
        s.SchreibeUInt(ANIM);
        s.SchreibeZeit(sequenz.gesamt);
        s.SchreibeUInt(VCTR);
        s.SchreibeUInt64(sequenz.frames.size());
        for (const AnimSequenz::Frame& frame : sequenz.frames)
        {
            s.SchreibeUInt(uint32_t(frame.grafik));
            s.SchreibeZeit(frame.dauer);
        }
    }
    s.SchreibeUInt(MAPP);
    s.SchreibeUInt64(kontexte.size());
    for (const auto& [kontext, defs] : kontexte)
    {
        s.SchreibeString(kontext);
        s.SchreibeUInt(MAPP);
        s.SchreibeUInt64(defs.size());
        for (const auto& [name, def] : defs)
        {
            s.SchreibeString(name);
            def.Speichere(s, this);
        }
    }
    segment.Ende();
}

namespace
{
// Every entry consumes bytes or throws, so a count from the file cannot drive the loop past the buffer.
void LiesDefMap(TSpeicher& s, std::map<std::string, ObjektDef>& defs, const GrafikVerwaltung& verwaltung)
{
    s.LiesMarkierung(MAPP);
    defs.clear();
    const uint64_t anzahl = s.LiesUInt64();
    std::string name;
    for (uint64_t i = 0; i < anzahl; ++i)
    {
        s.LiesString(name);
        defs[name].Lade(s, &verwaltung);
    }
}
}

void GrafikVerwaltung::LiesDefs(TSpeicher& s)
{
    TSegmentLeser segment(s, GRFK, Version);
    s.LiesMarkierung(MAPP);
    const uint64_t anzahl = s.LiesUInt64();
    std::string name;
    for (uint64_t i = 0; i < anzahl; ++i)
    {
        s.LiesString(name);
        // Refilled in place: definitions and objects may already point at the sequence.
        AnimSequenz& sequenz = sequenzen[name];
        sequenz.Leere();
        s.LiesMarkierung(ANIM);
        s.LiesZeit();
        s.LiesMarkierung(VCTR);
        const uint64_t frames = s.LiesUInt64();
        for (uint64_t f = 0; f < frames; ++f)
        {
            const int32_t grafik = int32_t(s.LiesUInt());
            sequenz.frames.push_back({grafik, s.LiesZeit()});
        }
        // The total is the sum of the frames by definition; a stored one that disagrees is not trusted.
        sequenz.BerechneGesamt();
    }
    if (segment.GetVersion() >= 257)
    {
        s.LiesMarkierung(MAPP);
        kontexte.clear();
        const uint64_t kontextAnzahl = s.LiesUInt64();
        for (uint64_t i = 0; i < kontextAnzahl; ++i)
        {
            s.LiesString(name);
            LiesDefMap(s, kontexte[name], *this);
        }
    }
    else
    {
        kontexte.clear();
        LiesDefMap(s, kontexte["basis"], *this);
    }
    SetObjektDefKontext("basis");
    SpielDefs = GetObjektDef("defs");
    segment.Ende();
}
}
