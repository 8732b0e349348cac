// WeltDateiTest.cpp -- the level file 'LEVL': round trip, older versions, slots kept, broken files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "Kern/Quarn_Ausnahme.h"
#include "Kern/Quarn_FabrikHelfer.h"
#include "Mutationen.h"
#include "Objekte/BasisObjekt.h"
#include "Objekte/ObjekteHelfer.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TSegmentLeser.h"
#include "Speicher/TSegmentSchreiber.h"
#include "Speicher/TSpeicher.h"
#include "SpeicherTestHilfe.h"
#include "TestOrdner.h"
#include "TileTestUmgebung.h"
#include "Welt/Welt.h"

using namespace Logik;

namespace
{
// An object class whose record is one number and, in the save-game form, a second one.
class Kiste : public BasisObjekt
{
public:
    // A null world is allowed: SchreibeAlt builds such a crate on the stack merely to write its
    // record, without it taking a slot anywhere.
    explicit Kiste(Welt* welt) : BasisObjekt(welt) {}
    // The record doesn't say whether the second number is present, so Lade has to be called with
    // the same mitZustand that was used here.
    void Speichere(TSpeicher& s, bool mitZustand) const override
    {
        TSegmentSchreiber w(s, K("KIST"), 256);
        w << wert;
        if (mitZustand)
            w << zustand;
        w.Ende();
    }
    // Reads in the order Speichere writes. Without mitZustand, zustand is left alone and keeps its
    // initial 0, which the version 259 case relies on.
    void Lade(TSpeicher& s, bool mitZustand) override
    {
        TSegmentLeser r(s, K("KIST"), 256);
        r >> wert;
        if (mitZustand)
            r >> zustand;
        r.Ende();
    }
    uint32_t wert = 0;
    uint32_t zustand = 0;
};

// Runs before each test while the factory outlives the fixture, so the name is looked up first and
// the class registered just once per process. The name must match the class string that
// SchreibeAlt writes.
void RegistriereKiste()
{
    ObjekteHelfer::FuelleFabrik();
    if (!ObjektFabrik::FindeNamen("Kiste"))
        ObjektFabrik::Registriere(new Quarn_FabrikHelfer::Helfer<BasisObjekt, Kiste, Welt*>("Kiste"));
}

// Takes the first n bytes, which may be fewer than the source holds; the mutation test cuts levels
// short this way. Rewound, so the caller can read at once.
TSpeicher AusBytes(const uint8_t* daten, size_t n)
{
    TSpeicher s;
    s.SchreibeDaten(daten, uint32_t(n));
    s.Zurueckspulen();
    return s;
}

class WeltDateiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        u.Lade(kTestTiles);
        RegistriereKiste();
    }

    // Objects in slots 0, 2 and 3 with slot 1 free, and every field of the level and state parts set.
    std::unique_ptr<Welt> Beispiel()
    {
        auto w = std::make_unique<Welt>();
        w->name = "Hafen";
        w->karte.SetGroesse(4, 3);
        w->karte.GetZelle(2, 1).tile[0] = 2;
        w->karte.name = "hafen";
        // Ids are slots, so the loop counter is also the id: crate 2 gets wert 102, zustand 202
        // and position (3.5, 2.25, 1.0). The tests recompute these numbers from the id. The world
        // deletes the crates.
        for (int i = 0; i < 4; ++i)
        {
            auto* k = new Kiste(w.get());
            k->wert = 100 + i;
            k->zustand = 200 + i;
            k->SetPosition(TVektor(1.5f + i, 2.25f, 0.5f * i));
        }
        // Leaves a hole between used slots. If the file merely listed the objects that exist,
        // crates 2 and 3 would come back as 1 and 2.
        delete w->GetObjekt(1);
        // Different teams are hostile by default, so only a pair set to false shows that the table
        // came from the file rather than from the new world's defaults.
        w->SetVerfeindet(0, 1, false);
        w->SetVerfeindet(3, 7, false);
        w->umgebungsbild = "himmel.dds";
        // The floats set here are exactly representable in binary, so the round trip can compare
        // them with EXPECT_EQ instead of a tolerance.
        w->zeitFaktor = 0.75f;
        w->grenzBreite = {1.0f, 2.0f, 3.0f, 0.5f};
        w->zeit.jetzt = TZeit::AusSekunden(12.5f);
        w->bildGewackel = 4.5f;
        w->globalerFilm = true;
        w->ehre.aktiv = true;
        w->ehre.start = TZeit::AusSekunden(3.0f);
        w->ehre.munitionsMarke = {1, 2, 3, BosskampfEhre::Gesunken, 5, 6, 7};
        return w;
    }

    TileTestUmgebung u;
};

TEST_F(WeltDateiTest, RundreiseBehaeltIdsFelderUndZustandUndSchreibtDieselbenBytes)
{
    const auto alt = Beispiel();
    TSpeicher s;
    alt->Speichere(s);
    s.Zurueckspulen();

    Welt neu;
    neu.LadeAusSpeicher(s);
    // The reader must end exactly at the end of the buffer; a field skipped or read twice would
    // show here.
    EXPECT_EQ(s.GetPosition(), s.GetGroesse());
    EXPECT_FALSE(neu.laedt);
    EXPECT_EQ(neu.name, "Hafen");
    EXPECT_EQ(neu.karte.breite, 4u);
    EXPECT_EQ(neu.karte.GetZelle(2, 1).tile[0], 2u);
    for (int id : {0, 2, 3})
    {
        // The cast gives null both for an empty slot and for an object of another class, so the
        // assertion below covers both before k is used.
        auto* k = dynamic_cast<Kiste*>(neu.GetObjekt(id));
        ASSERT_NE(k, nullptr) << id;
        EXPECT_EQ(k->GetId(), id);
        EXPECT_EQ(k->wert, uint32_t(100 + id));
        EXPECT_EQ(k->zustand, uint32_t(200 + id)) << "the save-game form carries the state";
        EXPECT_EQ(k->GetPosition().x, 1.5f + id);
        EXPECT_EQ(k->GetPosition().z, 0.5f * id);
    }
    EXPECT_EQ(neu.GetObjekt(1), nullptr);
    EXPECT_FALSE(neu.GetObjekte().IstBelegt(1)) << "the slot held for the empty record is free again";
    EXPECT_EQ(neu.feindschaft, alt->feindschaft);
    // Asked in the reverse order of the SetVerfeindet(3, 7, false) in Beispiel: hostility holds in
    // both directions after loading too.
    EXPECT_FALSE(neu.IstVerfeindet(7, 3));
    EXPECT_EQ(neu.umgebungsbild, "himmel.dds");
    EXPECT_EQ(neu.zeitFaktor, 0.75f);
    EXPECT_EQ(neu.grenzBreite, alt->grenzBreite);
    EXPECT_EQ(neu.zeit.jetzt.ticks, alt->zeit.jetzt.ticks);
    EXPECT_EQ(neu.bildGewackel, 4.5f);
    EXPECT_TRUE(neu.globalerFilm);
    EXPECT_TRUE(neu.IstPausiert()) << "an exclusive film holds the loaded world";
    EXPECT_TRUE(neu.ehre.aktiv);
    EXPECT_EQ(neu.ehre.start.ticks, alt->ehre.start.ticks);
    EXPECT_EQ(neu.ehre.munitionsMarke, alt->ehre.munitionsMarke);

    // The next object takes the freed slot 1, as it would have in the saved world.
    auto* dazu = new Kiste(&neu);
    EXPECT_EQ(dazu->GetId(), 1);
    // The extra crate has to go before the second save, or slot 1 would hold a record that the
    // first save doesn't have.
    delete dazu;

    TSpeicher zweit;
    neu.Speichere(zweit);
    // Comparing whole buffers also catches differences in saved fields that have no check of their
    // own above.
    EXPECT_EQ(BytesAus(zweit), BytesAus(s));
}

// Writes a 'LEVL' segment of an older version by hand: the level part, then optionally the state part.
struct AlterLevel
{
    uint32_t version;
    // Written from version 259 on. "SPST" announces the state part and the longer object records;
    // another value means a plain level.
    uint32_t marke;
    bool mitName;
};

// Writes the fields in file order, each behind the version that introduced it: version 260 has the
// marker and the hostility words but no name. zustand may be null as long as the marker isn't
// "SPST" or the version is below 259.
TSpeicher SchreibeAlt(const AlterLevel& a, const std::function<void(TSpeicher&)>& zustand)
{
    TSpeicher s;
    TSegmentSchreiber w(s, K("LEVL"), a.version);
    if (a.version >= 259)
        s.SchreibeUInt(a.marke);
    if (a.version >= 262)
        s.SchreibeString("Alt");
    Karte karte;
    karte.SetGroesse(2, 2);
    karte.Speichere(s);
    s.SchreibeUInt(K("OBJS"));
    // Counts slots, not objects: three present bytes follow, but only the middle one has a record
    // behind it.
    s.SchreibeUInt(3);
    // Slot 0 empty (present byte 2 counts as empty too), slot 1 a crate, slot 2 empty.
    s.SchreibeByte(2);
    s.SchreibeByte(1);
    // A record is the class name, three position floats and the object's own segment between the
    // property tags. The lower-case tags close what the upper-case ones opened.
    s.SchreibeUInt(K("OBJK"));
    s.SchreibeString("Kiste");
    for (float f : {5.0f, 6.0f, 0.0f})
        s.SchreibeFloat(f);
    s.SchreibeUInt(K("OPRP"));
    Kiste vorlage(nullptr);
    vorlage.wert = 42;
    vorlage.zustand = 43;
    // The form must agree with the marker, since the reader is told by the marker whether the
    // second number is there.
    vorlage.Speichere(s, a.marke == K("SPST"));
    s.SchreibeUInt(K("oprp"));
    s.SchreibeUInt(K("objk"));
    s.SchreibeByte(0);
    s.SchreibeUInt(K("objs"));
    if (a.version >= 258)
    {
        TSegmentSchreiber f(s, K("FMVW"), 256);
        f.Ende();
    }
    // One word for each of the teams 0 to 31.
    if (a.version >= 260)
        for (int i = 0; i < 32; ++i)
            s.SchreibeUInt(0);
    if (a.version >= 261)
        s.SchreibeString("bild");
    if (a.version >= 263)
        s.SchreibeFloat(2.0f);
    if (a.version >= 265)
        for (int i = 0; i < 4; ++i)
            s.SchreibeFloat(0.25f);
    // From 273 on this segment belongs to the level part. Older state parts carry it themselves,
    // as the version 265 case does.
    if (a.version >= 273)
    {
        TSegmentSchreiber p(s, K("PRTW"), 256);
        p.Ende();
    }
    // The same condition guards the call: invoking an empty std::function would throw.
    if (a.marke == K("SPST") && a.version >= 259)
        zustand(s);
    w.Ende();
    s.Zurueckspulen();
    return s;
}

// The array of five is four letters and the terminating zero, so a literal of another length
// doesn't compile.
void LeeresSegment(TSpeicher& s, const char (&kennung)[5])
{
    TSegmentSchreiber w(s, SegmentKennung(kennung), 256);
    w.Ende();
}

TEST_F(WeltDateiTest, AeltereVersionenLesenNurIhreFelder)
{
    // An untouched world supplies the defaults that fields absent from an old file must keep.
    const Welt frisch;
    // Version 258: no marker, no name, no hostility words (the defaults stay), no state part.
    {
        TSpeicher s = SchreibeAlt({258, 0, false}, nullptr);
        Welt w;
        w.LadeAusSpeicher(s);
        EXPECT_EQ(w.name, "");
        EXPECT_EQ(w.feindschaft, frisch.feindschaft);
        EXPECT_EQ(w.zeitFaktor, 1.0f);
        EXPECT_EQ(w.grenzBreite[0], 1.5f);
        auto* k = dynamic_cast<Kiste*>(w.GetObjekt(1));
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(k->wert, 42u);
        EXPECT_EQ(k->GetPosition().x, 5.0f);
        EXPECT_FALSE(w.GetObjekte().IstBelegt(0));
        EXPECT_FALSE(w.GetObjekte().IstBelegt(2));
        EXPECT_EQ(s.GetPosition(), s.GetGroesse());
    }
    // Version 259 with a marker that is not "SPST": the level part only; the clock stays where it was.
    {
        TSpeicher s = SchreibeAlt({259, K("XXXX"), false}, nullptr);
        Welt w;
        w.LadeAusSpeicher(s);
        EXPECT_EQ(w.name, "");
        EXPECT_EQ(w.zeit.jetzt.ticks, frisch.zeit.jetzt.ticks);
        EXPECT_EQ(dynamic_cast<Kiste*>(w.GetObjekt(1))->zustand, 0u) << "the level form has no state";
    }
    // Version 265 with state: a dropped string before the shake, 'PRTW' behind 'FMDL', no 'PUZA', no 'EHRE'.
    {
        TSpeicher s = SchreibeAlt({265, K("SPST"), true}, [](TSpeicher& z) {
            // An empty world lends its destruction and target display parts, so their records
            // needn't be spelled out by hand.
            Welt leer;
            z.SchreibeZeit(TZeit::AusSekunden(2.0f));
            z.SchreibeByte(0);
            z.SchreibeString("alt");
            // The shake value. If the string before it were not read and dropped, this float would
            // be taken from the wrong place.
            z.SchreibeFloat(7.0f);
            leer.zerstoerung.Speichere(z);
            LeeresSegment(z, "FMDL");
            LeeresSegment(z, "PRTW");
            leer.zielAnzeige.Speichere(z);
        });
        Welt w;
        w.LadeAusSpeicher(s);
        EXPECT_EQ(w.name, "Alt");
        EXPECT_EQ(w.umgebungsbild, "bild");
        EXPECT_EQ(w.zeitFaktor, 2.0f);
        EXPECT_EQ(w.grenzBreite[3], 0.25f);
        EXPECT_EQ(w.bildGewackel, 7.0f);
        EXPECT_EQ(w.zeit.jetzt.ticks, TZeit::AusSekunden(2.0f).ticks);
        EXPECT_FALSE(w.IstPausiert());
        EXPECT_EQ(dynamic_cast<Kiste*>(w.GetObjekt(1))->zustand, 43u);
        EXPECT_EQ(s.GetPosition(), s.GetGroesse());
    }
}

TEST_F(WeltDateiTest, UnbekannteKlasseNeuereVersionUndFehlendeDatei)
{
    TSpeicher s = SchreibeAlt({258, 0, false}, nullptr);
    std::vector<uint8_t> b = BytesAus(s);
    const std::string kiste = "Kiste";
    // Finds the class name and not the "KIST" tag, because the search is case-sensitive. Changing
    // one letter keeps the length, so the rest of the file still lines up and just the class
    // lookup can fail.
    auto stelle = std::search(b.begin(), b.end(), kiste.begin(), kiste.end());
    ASSERT_NE(stelle, b.end());
    *stelle = 'Q';
    {
        TSpeicher kaputt = AusBytes(b.data(), b.size());
        Welt w;
        try
        {
            w.LadeAusSpeicher(kaputt);
            FAIL();
        }
        catch (const Quarn_Ausnahme& e)
        {
            EXPECT_EQ(e.meldung, "Unbekannte Objektklasse.");
        }
        // The loading flag must be cleared on the way out through an exception too, not only after
        // a complete load.
        EXPECT_FALSE(w.laedt);
    }
    {
        Welt w;
        TSpeicher neuer;
        // An empty segment is enough, as the version alone must cause the refusal.
        TSegmentSchreiber seg(neuer, K("LEVL"), Welt::LevelVersion + 1);
        seg.Ende();
        neuer.Zurueckspulen();
        EXPECT_THROW(w.LadeAusSpeicher(neuer), Quarn_Ausnahme);
    }
    {
        Welt w;
        TestOrdner ordner;
        const std::string pfad = (ordner.pfad / "fehlt.lvl").string();
        // EXPECT_THROW would only check the type; catching by hand lets the message and the
        // reporting function be compared.
        try
        {
            w.Lade(pfad);
            FAIL();
        }
        catch (const Quarn_Ausnahme& e)
        {
            EXPECT_EQ(e.meldung, "Datei \"" + pfad + "\" nicht existent oder kein Zugriff möglich.");
            EXPECT_EQ(e.funktion, "Logik::Welt::Lade");
        }
    }
}

TEST_F(WeltDateiTest, DateiRundreise)
{
    const auto alt = Beispiel();
    TSpeicher s;
    alt->Speichere(s);
    TestOrdner ordner;
    const std::string pfad = (ordner.pfad / "hafen.lvl").string();
    ASSERT_TRUE(s.SpeichereDatei(pfad, 0));
    Welt neu;
    // Goes through the path-based Lade, whereas the round trip above reads from memory.
    neu.Lade(pfad);
    ASSERT_NE(dynamic_cast<Kiste*>(neu.GetObjekt(3)), nullptr);
    EXPECT_EQ(neu.name, "Hafen");
}

// Every prefix, flipped byte and huge number of a level: either a consistent world or a Quarn_Ausnahme,
// never a read outside the buffer; the world being played is not touched, and the broken one can be deleted.
TEST_F(WeltDateiTest, KaputteLevelWerfenUndLassenDieLaufendeWeltInRuhe)
{
    const auto laufend = Beispiel();
    aktuelleWelt = laufend.get();
    TSpeicher gut;
    laufend->Speichere(gut);
    const std::vector<uint8_t> bytes = BytesAus(gut);
    // The numbers sit at the edges of 32-bit arithmetic: the largest unsigned and signed values,
    // the sign bit alone, and 0xFFFFFFF0, which wraps to 0 when 16 is added.
    FuehreMutationenAus(bytes, {0xFFFFFFFFu, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFF0u},
                        [&](const std::vector<uint8_t>& b, size_t n) {
                            TSpeicher s = AusBytes(b.data(), n);
                            auto w = std::make_unique<Welt>();
                            bool abgelehnt = false;
                            try
                            {
                                w->LadeAusSpeicher(s);
                            }
                            catch (const Quarn_Ausnahme&)
                            {
                                abgelehnt = true;
                            }
                            // Only a cut must be refused. A flipped byte may still give a valid
                            // level, for instance when it merely changes a crate's wert, so a
                            // full-length mutation may go either way.
                            if (n < b.size())
                            {
                                ASSERT_TRUE(abgelehnt) << "a level cut off after " << n << " bytes was read";
                            }
                            ASSERT_FALSE(w->laedt);
                            ASSERT_LE(s.GetPosition(), s.GetGroesse());
                            // Walks the registry after refused loads as well: a slot reserved for
                            // a record that was never finished must not show up as a null object.
                            for (const BasisObjekt* o : w->GetObjekte())
                                ASSERT_NE(o, nullptr);
                        });
    EXPECT_EQ(aktuelleWelt, laufend.get());
    EXPECT_EQ(dynamic_cast<Kiste*>(laufend->GetObjekt(3))->wert, 103u);
    EXPECT_EQ(laufend->name, "Hafen");
    // Cleared before laufend is destroyed at the end of the scope, so the global doesn't point to
    // a dead world for later tests.
    aktuelleWelt = nullptr;
}
}

namespace
{
// The fuzz corpus holds one level of each layout the reader knows; all of them must load.
TEST_F(WeltDateiTest, KorpusLevelLaden)
{
    size_t anzahl = 0;
    for (const auto& eintrag : std::filesystem::directory_iterator(TELLWICK_QUELLE "/fuzz/korpus/Welt"))
    {
        // The shipped levels (links) need the game's definitions; the corpus's own small levels do not.
        if (eintrag.is_symlink())
            continue;
        Welt w;
        w.Lade(eintrag.path().string());
        // Each corpus level has an object in slot 2 and a hole in slot 1, so these two checks show
        // that ids survive in every layout.
        EXPECT_NE(w.GetObjekt(2), nullptr) << eintrag.path();
        EXPECT_EQ(w.GetObjekt(1), nullptr) << eintrag.path();
        ++anzahl;
    }
    // Without a minimum the test would pass on a folder that is empty or holds nothing but links.
    EXPECT_GE(anzahl, 5u);
}
}
