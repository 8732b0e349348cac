// GrafikVerwaltung.cpp -- the atlases, graphic ids, look-ups and difficulty contexts of the graphics manager.
#include "Inhalte/GrafikVerwaltung.h"

#include "Grafik/Quarn_ZeichenAtlas.h"
#include "Kern/FehlNamen.h"
#include "Kern/FormatiereMeldung.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Logik.h"
#include "Zeichnen/WurmRenderer.h"

namespace Logik
{
// Cuts rectangles out of source pictures into three atlases under one shared id, and answers
// look-ups by name for sequences and object definitions. A load first empties the atlases, then
// fills the sequences and the definitions per context; SetObjektDefKontext merges these into the
// active set, which is the one GetObjektDef reads. Entries of the sequence map and the active set
// are overwritten rather than replaced by new nodes, because objects keep pointers to them.
// GetSequenz and GetObjektDef report an unknown name and answer with a default, so their callers
// need no null check.
GrafikVerwaltung* gGrafikVerwaltung = nullptr;
const ObjektDef* SpielDefs = nullptr;

namespace
{
constexpr unsigned ListenReserve = 5000;
constexpr unsigned ZeichnerKapazitaet = 5000;

std::unique_ptr<Quarn_ZeichenAtlas> NeuerAtlas(uint32_t seite, uint32_t flags)
{
    auto atlas = std::make_unique<Quarn_ZeichenAtlas>(seite, flags, ListenReserve, ZeichnerKapazitaet);
    // Every sprite queued through the manager is placed and turned about its centre.
    atlas->liste.zentriert = true;
    return atlas;
}

// "a/b.png" -> "a/b_nm.png"; a name without a point gets the suffix at its end.
std::string MitZusatz(const std::string& datei, const char* zusatz)
{
    const size_t punkt = datei.rfind('.');
    if (punkt == std::string::npos)
        return datei + zusatz;
    // The suffix goes before the last point, so "a/b.c.png" becomes "a/b.c_nm.png".
    return datei.substr(0, punkt) + zusatz + datei.substr(punkt);
}
}

GrafikVerwaltung::GrafikVerwaltung(uint32_t atlasSeite)
    : farbAtlas(NeuerAtlas(atlasSeite, 0)), normalAtlas(NeuerAtlas(atlasSeite, Quarn_GfxAtlas::FLAG_NORMALMAP)),
      reliefAtlas(NeuerAtlas(atlasSeite, 0)), standardSequenz(AnimSequenz::Standard()),
      wurmRenderer(std::make_unique<WurmRenderer>())
{
    // These are bare pointers to the atlases owned above: an atlas may be emptied or loaded again,
    // but putting a new object in its place would leave the table dangling.
    atlasNachDurchgang = {farbAtlas.get(), normalAtlas.get(), nullptr, reliefAtlas.get(), nullptr, nullptr};
}

GrafikVerwaltung::~GrafikVerwaltung()
{
    // SpielDefs points at an active definition or at standardDef, and both end with their manager.
    SpielDefs = nullptr;
    if (gGrafikVerwaltung == this)
        gGrafikVerwaltung = nullptr;
}

// The id counter is not reset, so after another load the same rectangle gets a new id. Sequences
// and definitions are left for the load to overwrite, since pointers to them may be held.
void GrafikVerwaltung::LeereAtlantenUndQuellen()
{
    LeereAtlanten();
    quellen.clear();
    quellBilder.clear();
    quellDateien.clear();
}

void GrafikVerwaltung::LeereAtlanten()
{
    farbAtlas->Leeren();
    normalAtlas->Leeren();
    reliefAtlas->Leeren();
}

void GrafikVerwaltung::LadeGrundgrafiken()
{
    // Graphic 0: white, a flat normal and a plain relief.
    Quarn_Bild bild(48, 48, PXFMT_A8R8G8B8, 1);
    const auto fuelle = [&](uint32_t argb) {
        // Each row is reached through the pitch, which is a count of bytes and may be larger than
        // four times the width.
        for (uint32_t y = 0; y < bild.hoehe; ++y)
            for (uint32_t x = 0; x < bild.breite; ++x)
                reinterpret_cast<uint32_t*>(bild.pixel + size_t(y) * bild.pitch)[x] = argb;
    };
    fuelle(0xFFFFFFFFu);
    farbAtlas->AddGrafik(0, bild, 0, 0, 16, 16);
    // Red and green at 0x80 are the middle of their range and blue at 0xFF is the top: the usual
    // encoding of a normal that points straight out of the surface.
    fuelle(0xFF8080FFu);
    normalAtlas->AddGrafik(0, bild, 0, 0, 16, 16);
    fuelle(0xFF00FF20u);
    reliefAtlas->AddGrafik(0, bild, 0, 0, 16, 16);

    standardSequenz = AnimSequenz::Standard();

    BilderSatz grafiken;
    if (!grafiken.farbe.LadeBildAusDatei(gDatenVerzeichnis + "Grafiken.png") ||
        !grafiken.normal.LadeBildAusDatei(gDatenVerzeichnis + "Grafiken_nm.png") ||
        !grafiken.relief.LadeBildAusDatei(gDatenVerzeichnis + "Grafiken_rl.png"))
        QUARN_WIRF("Grafikdaten nicht ladbar", "Logik::GrafikVerwaltung::Laden");
    // These pictures are loaded into a local set and not through HoleBilder, so their names have
    // to be entered here for the cache to know them as sources.
    for (const char* name : {"Grafiken.png", "Grafiken_nm.png", "Grafiken_rl.png"})
        quellDateien.insert(gDatenVerzeichnis + name);
    struct Fest
    {
        int32_t id, x, y, br, ho;
    };
    // Fixed ids must stay below ErsteFreieId (200), where LadeGrafik starts to count; a higher one
    // could be given out a second time.
    static constexpr Fest feste[] = {{34, 1050, 110, 32, 32},
                                     {15, 890, 1135, 13, 13},
                                     {72, 459, 200, 96, 96},
                                     {76, 25, 480, 16, 3}};
    for (const Fest& f : feste)
    {
        farbAtlas->AddGrafik(f.id, grafiken.farbe, f.x, f.y, f.br, f.ho);
        normalAtlas->AddGrafik(f.id, grafiken.normal, f.x, f.y, f.br, f.ho);
        reliefAtlas->AddGrafik(f.id, grafiken.relief, f.x, f.y, f.br, f.ho);
        // A definition that names the same rectangle then gets the fixed id: (890, 1135, 13, 13)
        // of "Grafiken.png" answers 15 and is not cut again.
        quellen[GrafikQuelle{"Grafiken.png", f.x, f.y, f.br, f.ho}] = f.id;
    }
}

// Loads the three pictures of a source on first use. The reference points into the map and holds
// until quellBilder is cleared.
const GrafikVerwaltung::BilderSatz& GrafikVerwaltung::HoleBilder(const std::string& datei)
{
    if (const auto it = quellBilder.find(datei); it != quellBilder.end())
        return it->second;
    // Filled locally and moved into the map only when all three pictures are there, so a failed
    // load leaves no partial entry that a later call would take for a complete one.
    BilderSatz satz;
    const std::pair<Quarn_Bild*, std::string> dateien[] = {{&satz.farbe, datei},
                                                           {&satz.normal, MitZusatz(datei, "_nm")},
                                                           {&satz.relief, MitZusatz(datei, "_rl")}};
    for (const auto& [bild, name] : dateien)
    {
        const std::string pfad = gDatenVerzeichnis + name;
        if (!bild->LadeBildAusDatei(pfad))
            QUARN_WIRF(FormatiereMeldung("Quellbild \"%s\" nicht ladbar", pfad.c_str()),
                       "Logik::GrafikVerwaltung::LadeGrafik");
        quellDateien.insert(pfad);
    }
    return quellBilder.emplace(datei, std::move(satz)).first->second;
}

// Equal rectangles of the same file share one id; a single differing number makes a new graphic.
// Throws if a picture cannot be loaded or the rectangle does not fit.
int32_t GrafikVerwaltung::LadeGrafik(const GrafikQuelle& quelle)
{
    if (const auto it = quellen.find(quelle); it != quellen.end())
        return it->second;
    // The rectangle must lie inside the picture: a negative one would reach the atlas as a huge unsigned
    // size, one beyond the picture would grow the atlas for pixels that do not exist.
    const BilderSatz& bilder = HoleBilder(quelle.quelle);
    // The sums are made in 64 bits because x + br can overflow an int32_t. Touching the edge is
    // allowed: in a picture 64 wide, x = 32 with br = 32 gives 64 and passes, x = 33 gives 65 and
    // throws.
    if (quelle.x < 0 || quelle.y < 0 || quelle.br <= 0 || quelle.ho <= 0 ||
        int64_t(quelle.x) + quelle.br > int64_t(bilder.farbe.breite) ||
        int64_t(quelle.y) + quelle.ho > int64_t(bilder.farbe.hoehe))
        QUARN_WIRF(FormatiereMeldung("Ungueltiges Rechteck (%d, %d, %d, %d) in Quellbild \"%s\"", quelle.x, quelle.y,
                                     quelle.br, quelle.ho, quelle.quelle.c_str()),
                   "Logik::GrafikVerwaltung::LadeGrafik");
    // Taken only after the checks, so a refused rectangle uses up no id.
    const int32_t id = naechsteGrafikId++;
    farbAtlas->AddGrafik(uint32_t(id), bilder.farbe, uint32_t(quelle.x), uint32_t(quelle.y), uint32_t(quelle.br),
                         uint32_t(quelle.ho));
    normalAtlas->AddGrafik(uint32_t(id), bilder.normal, uint32_t(quelle.x), uint32_t(quelle.y), uint32_t(quelle.br),
                           uint32_t(quelle.ho));
    reliefAtlas->AddGrafik(uint32_t(id), bilder.relief, uint32_t(quelle.x), uint32_t(quelle.y), uint32_t(quelle.br),
                           uint32_t(quelle.ho));
    quellen[quelle] = id;
    return id;
}

void GrafikVerwaltung::SetObjektDefKontext(const std::string& kontext)
{
    // Starting from "basis" each time removes what the previous context had laid over it. With 5
    // in "basis" and 8 in "schwer", a change to "schwer" gives 8, and a later one to "leicht",
    // which sets nothing, gives 5 again.
    for (const auto& [name, def] : kontexte["basis"])
        aktiveDefs[name] = def;
    if (kontext == "basis")
        return;
    const auto k = kontexte.find(kontext);
    // An unknown context is no error: the plain "basis" values stay active.
    if (k == kontexte.end())
        return;
    for (const auto& [name, def] : k->second)
    {
        const auto aktiv = aktiveDefs.find(name);
        // A context only alters definitions that are already active; a name found in the context
        // alone does not become one.
        if (aktiv == aktiveDefs.end())
            continue;
        // Sequences stay those of "basis".
        ObjektDef& ziel = aktiv->second;
        // Merged key by key, so a value the context does not mention keeps the one from "basis".
        for (const auto& [schluessel, wert] : def.floats)
            ziel.floats[schluessel] = wert;
        for (const auto& [schluessel, wert] : def.zeiten)
            ziel.zeiten[schluessel] = wert;
        for (const auto& [schluessel, wert] : def.farben)
            ziel.farben[schluessel] = wert;
        for (const auto& [schluessel, wert] : def.vektoren)
            ziel.vektoren[schluessel] = wert;
        for (const auto& [schluessel, wert] : def.strings)
            ziel.strings[schluessel] = wert;
    }
}

const AnimSequenz& GrafikVerwaltung::GetSequenz(const std::string& name) const
{
    const AnimSequenz* s = FindeSequenz(name);
    if (!s)
        FehlNamen::Melde(FehlNamen::Art::Sequenz, name);
    return s ? *s : standardSequenz;
}

// The silent look-up: unlike GetSequenz it reports nothing, which suits callers for whom a missing
// name is normal.
const AnimSequenz* GrafikVerwaltung::FindeSequenz(const std::string& name) const
{
    const auto it = sequenzen.find(name);
    return it != sequenzen.end() ? &it->second : nullptr;
}

std::string GrafikVerwaltung::GetSequenzName(const AnimSequenz* sequenz) const
{
    if (!sequenz || sequenz == &standardSequenz)
        return std::string();
    // Compares addresses, not contents: a copy of a held sequence counts as foreign and gives an
    // empty name.
    for (const auto& [name, s] : sequenzen)
        if (&s == sequenz)
            return name;
    return std::string();
}

int32_t GrafikVerwaltung::GetGrafik(const std::string& name) const
{
    const AnimSequenz& s = GetSequenz(name);
    // A known sequence without frames also answers 0; front() must not be called on an empty list.
    return s.frames.empty() ? 0 : s.frames.front().grafik;
}

// Searches the active set, not the contexts, so SetObjektDefKontext must have run after a load.
// The values behind the pointer change with the context.
const ObjektDef* GrafikVerwaltung::GetObjektDef(const std::string& name) const
{
    const auto it = aktiveDefs.find(name);
    if (it == aktiveDefs.end())
    {
        FehlNamen::Melde(FehlNamen::Art::ObjektDef, name);
        return &standardDef;
    }
    return &it->second;
}
}
