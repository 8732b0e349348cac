// PartikelVerwaltung.cpp -- the definition store, its look-ups and its binary cache "Partikel.defs".
#include "Inhalte/PartikelVerwaltung.h"

#include <filesystem>
#include <system_error>

#include "Inhalte/CacheSiegel.h"
#include "Kern/FehlNamen.h"
#include "Kern/FormatiereMeldung.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Konsole/Quarn_Konsole.h"
#include "Logik.h"
#include "Skript/SkriptKontingent.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"
#include "Speicher/TSpeicher.h"

namespace Logik
{
namespace
{
// PRTD wraps the whole store and PEFD a single definition inside it. MNGE stands before the slots
// and MAPP before the name map; LiesStore asks for both marks in that order.
constexpr uint32_t PRTD = SegmentKennung("PRTD"), PEFD = SegmentKennung("PEFD"), MNGE = SegmentKennung("MNGE"),
                   MAPP = SegmentKennung("MAPP");
constexpr uint32_t StoreVersion = 256;
// SpeichereDefinition writes this version and LadeDefinition reads back as far as 256. A new field
// therefore goes at the end of both, with the number raised and a version test around its read. A
// record of version 258, for example, fills mBodenTile but leaves mBodenTyp at its default -1.
constexpr uint32_t DefinitionVersion = 261;
}

std::function<void()> PartikelVerwaltung::beendeLaufendeEffekte;

// A static inside the function is built on the first call, so other files' static objects can use
// the map whatever the order of initialisation. Store() works the same way.
std::map<std::string, int32_t>& PartikelVerwaltung::Namen()
{
    static std::map<std::string, int32_t> namen;
    return namen;
}

TSlotVektor<Partikeleffektdefinition>& PartikelVerwaltung::Store()
{
    static TSlotVektor<Partikeleffektdefinition> store = [] {
        TSlotVektor<Partikeleffektdefinition> s;
        s.Reserviere(AnfangsKapazitaet);
        return s;
    }();
    return store;
}

// The order matters: the file is read, then its seal is tested, and LiesStore, which throws the
// old content away, comes last. A missing file ends in an exception with the store untouched.
void PartikelVerwaltung::LadeBinaer()
{
    TSpeicher speicher;
    if (!speicher.LadeDatei(gDatenVerzeichnis + "Partikel.defs", 0))
        QUARN_WIRF("Laden der PartikelDefs gescheitert", "Logik::PartikelVerwaltung::LadeBinaer");
    // Flipped bytes inside the numbers read as other numbers: only the seal tells a damaged record.
    CacheSiegel::Pruefe(speicher, gDatenVerzeichnis + "Partikel.defs", {});
    LiesStore(speicher);
}

void PartikelVerwaltung::SpeichereBinaer()
{
    // A failed write then leaves no cache rather than an old one with other graphic ids.
    std::error_code fehler;
    // With an error_code remove does not throw, and a file that is not there is no error, so a
    // first write takes the same path.
    std::filesystem::remove(gDatenVerzeichnis + "Partikel.defs", fehler);
    TSpeicher speicher(100000);
    SchreibeStore(speicher);
    // The seal closes the record, so nothing may be added to the buffer after it. The file is
    // written only when Haenge reports success.
    if (CacheSiegel::Haenge(speicher, {}))
        speicher.SpeichereDatei(gDatenVerzeichnis + "Partikel.defs", 0);
}

// The pointer leads into the slot itself: a change through it changes the stored definition for
// everyone who uses that id. A -1 from FindeDefinition arrives here as 4294967295.
Partikeleffektdefinition* PartikelVerwaltung::GetDefinition(uint32_t id)
{
    if (Store().IstBelegt(id))
        return &Store()[id];
    SkriptKontingent::Melde("?Spiel::PartikelVerwaltung::GetDefinition(): Undefined particle effect %d", int(id));
    // Handed out for writing too: whatever an earlier caller changed is reset.
    static Partikeleffektdefinition standard;
    standard = Partikeleffektdefinition();
    return &standard;
}

// The answer comes from the name map alone. Since EntferneDefinition leaves the map as it is, a
// name can outlast its slot; LadeEffekt therefore tests IstBelegt as well before it uses the id.
int32_t PartikelVerwaltung::FindeDefinition(const std::string& name)
{
    const auto it = Namen().find(name);
    if (it == Namen().end())
    {
        FehlNamen::Melde(FehlNamen::Art::Partikel, name);
        return -1;
    }
    return it->second;
}

// A name added twice stays in the map once, with the newer id. If "funken" was slot 3 and is added
// again into slot 7, FindeDefinition gives 7, while slot 3 stays occupied and can be reached by
// its id.
uint32_t PartikelVerwaltung::AddDefinition(const std::string& name, const Partikeleffektdefinition& definition)
{
    const uint32_t id = Store().Einfuegen(definition);
    Store()[id].name = name;
    Namen()[name] = int32_t(id);
    return id;
}

void PartikelVerwaltung::EntferneDefinition(uint32_t id) { Store().Entferne(id); }

// Names and slots go together, because the ids in the map mean nothing once the slots are empty.
void PartikelVerwaltung::Leere()
{
    Namen().clear();
    Store().Leere();
}

// The order of the fields is the file format, and LadeDefinition reads them in exactly this order.
// Strings go through s and the other fields through w, into the same buffer, so the calls may not
// be regrouped.
void PartikelVerwaltung::SpeichereDefinition(TSpeicher& s, const Partikeleffektdefinition& d)
{
    TSegmentSchreiber w(s, PEFD, DefinitionVersion);
    w << d.mEffektLaenge << d.mNeuePartikelProSek << d.mFolgeEffekt << d.mFolgeProPartikel << d.mIstSchmotter
      << d.mIstBeweglich << d.mLebenszeit << d.mLebenszeitZufall;
    s.SchreibeString(d.mPartikelText);
    w << uint32_t(d.mAnimFrames.size());
    for (int32_t frame : d.mAnimFrames)
        w << frame;
    w << d.mAnimFrameLaenge << d.mWiederholt << d.mStartPosZufall << d.mIstStreifen << d.mStreifenLaenge;
    w << d.mStartgroesse << d.mStartgroesseZufall << d.mEndgroesse << d.mEndgroesseZufall;
    w << d.mStartfarbe << d.mStartfarbeZufall << d.mEndfarbe << d.mEndfarbeZufall;
    w << d.mGeschwindigkeit << d.mGeschwindigkeitZufall << d.mBeschleunigung << d.mBeschleunigungZufall;
    w << d.mBremsfaktor << d.mIstVerzerrung << d.mBodenTile << d.mGeschwVonStartOffset << d.mBeschlVonStartOffset
      << d.mBodenTyp << d.mEinblendzeit << d.mAusblendzeit;
    s.SchreibeString(d.name);
    w.Ende();
}

// d should come in freshly built: a field that the record's version does not have keeps the value
// d already holds.
void PartikelVerwaltung::LadeDefinition(TSpeicher& s, Partikeleffektdefinition& d)
{
    TSegmentLeser r(s, PEFD, DefinitionVersion);
    const uint32_t version = r.GetVersion();
    if (version < 256)
        QUARN_MELDE_UND_WIRF(FormatiereMeldung("Partikeldefinition: Version %u nicht lesbar", version),
                             "Logik::PartikelVerwaltung::LadeDefinition");
    r >> d.mEffektLaenge >> d.mNeuePartikelProSek >> d.mFolgeEffekt >> d.mFolgeProPartikel >> d.mIstSchmotter >>
        d.mIstBeweglich >> d.mLebenszeit >> d.mLebenszeitZufall >> d.mPartikelText;
    uint32_t frames;
    r >> frames;
    // Each frame takes four bytes, so the count is held against the rest of the record before
    // resize asks for memory. The product needs 64 bits: 1073741824 frames times 4 would be 0 in
    // 32 bits.
    s.PruefeRest(uint64_t(frames) * 4);
    d.mAnimFrames.resize(frames);
    for (int32_t& frame : d.mAnimFrames)
        r >> frame;
    r >> d.mAnimFrameLaenge >> d.mWiederholt >> d.mStartPosZufall >> d.mIstStreifen >> d.mStreifenLaenge;
    r >> d.mStartgroesse >> d.mStartgroesseZufall >> d.mEndgroesse >> d.mEndgroesseZufall;
    r >> d.mStartfarbe >> d.mStartfarbeZufall >> d.mEndfarbe >> d.mEndfarbeZufall;
    r >> d.mGeschwindigkeit >> d.mGeschwindigkeitZufall >> d.mBeschleunigung >> d.mBeschleunigungZufall;
    r >> d.mBremsfaktor;
    if (version >= 257)
        r >> d.mIstVerzerrung;
    if (version >= 258)
        r >> d.mBodenTile >> d.mGeschwVonStartOffset >> d.mBeschlVonStartOffset;
    if (version >= 259)
        r >> d.mBodenTyp;
    if (version >= 260)
        r >> d.mEinblendzeit >> d.mAusblendzeit;
    if (version >= 261)
        r >> d.name;
    r.Ende();
}

void PartikelVerwaltung::SchreibeStore(TSpeicher& s)
{
    TSegmentSchreiber w(s, PRTD, StoreVersion);
    const TSlotVektor<Partikeleffektdefinition>& store = Store();
    s.SchreibeUInt(MNGE);
    s.SchreibeUInt64(store.GetKapazitaet());
    // Free slots are written too, as a bare flag, because an id is a position. With slots 0 and 2
    // occupied out of three, the record holds true, definition, false, true, definition, and both
    // come back under their old ids.
    for (uint32_t i = 0; i < store.GetKapazitaet(); ++i)
    {
        const bool belegt = store.IstBelegt(i);
        w << belegt;
        if (belegt)
            SpeichereDefinition(s, store[i]);
    }
    s.SchreibeUInt(MAPP);
    s.SchreibeUInt64(Namen().size());
    for (const auto& [name, id] : Namen())
    {
        s.SchreibeString(name);
        w << id;
    }
    w.Ende();
}

void PartikelVerwaltung::LiesStore(TSpeicher& s)
{
    TSegmentLeser r(s, PRTD, StoreVersion);
    s.LiesMarkierung(MNGE);
    const uint64_t slots = s.LiesUInt64();
    // Every slot takes at least its flag byte; the store is made this large before it is filled.
    if (slots > MaxSlots || slots > s.GetRest())
        QUARN_MELDE_UND_WIRF(FormatiereMeldung("Partikeldefinitionen: %llu Slots passen nicht in den Speicher",
                                               static_cast<unsigned long long>(slots)),
                             "Logik::PartikelVerwaltung::LadeBinaer");
    TSlotVektor<Partikeleffektdefinition>& store = Store();
    // The slot count has been accepted by now, and the old content goes. An exception further down
    // leaves the store partly filled.
    store.Leere();
    store.Reserviere(uint32_t(slots), false);
    for (uint32_t i = 0; i < uint32_t(slots); ++i)
    {
        bool belegt;
        r >> belegt;
        if (!belegt)
            continue;
        // A new object for each slot, so that fields an older record lacks get their defaults and
        // not the values of the slot before.
        Partikeleffektdefinition d;
        LadeDefinition(s, d);
        // SetzeAn puts the definition at its old position. Einfuegen would close the gaps and
        // shift the ids that the name map and mFolgeEffekt refer to.
        store.SetzeAn(i, d);
    }
    s.LiesMarkierung(MAPP);
    Namen().clear();
    const uint64_t anzahl = s.LiesUInt64();
    std::string name;
    for (uint64_t i = 0; i < anzahl; ++i)
    {
        s.LiesString(name);
        int32_t id;
        r >> id;
        Namen()[name] = id;
    }
    // Older records carry no name: the map gives it.
    for (const auto& [n, id] : Namen())
        if (id >= 0 && store.IstBelegt(uint32_t(id)))
            store[uint32_t(id)].name = n;
    r.Ende();
}
}
