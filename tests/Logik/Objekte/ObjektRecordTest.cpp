// ObjektRecordTest.cpp -- the object record 'BOBJ' in every version, the component records 'PARK', 'MBEK'
// and 'TANK', copies of objects, and hostile records.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "FeindlicheRecords.h"
#include "Inhalte/GrafikVerwaltung.h"
#include "Inhalte/PartikelVerwaltung.h"
#include "Kern/Quarn_Ausnahme.h"
#include "KreaturTestWelt.h"
#include "Kreaturen/MenschObjekt.h"
#include "LogMitschnitt.h"
#include "Mutationen.h"
#include "ObjektRecordHilfe.h"
#include "Objekte/BasisObjekt.h"
#include "Objekte/BlutHelfer.h"
#include "Objekte/KomponentenHelfer.h"
#include "Objekte/MitbewegungKomponente.h"
#include "Objekte/MonsterObjekt.h"
#include "Objekte/ObjekteHelfer.h"
#include "Objekte/PartikelKomponente.h"
#include "Objekte/SpielerAusruestung.h"
#include "Objekte/TileAnhangKomponente.h"
#include "Objekte/Weg.h"
#include "Skript/SkriptVerwaltung.h"
#include "Welt/Welt.h"
#include "WeltTestHilfe.h"

using namespace Logik;
using namespace recordtest;

namespace
{
// Registers an empty effect definition under the name the first time and returns the existing id
// after that, so calling it from several tests adds no duplicate. FindeDefinition reports an
// unknown name with a negative id, hence the sign check before the cast.
uint32_t EffektDefinition()
{
    const int32_t id = PartikelVerwaltung::FindeDefinition("rauch_test");
    return id >= 0 ? uint32_t(id) : PartikelVerwaltung::AddDefinition("rauch_test", Partikeleffektdefinition{});
}

// The content of a 'PARK' record.
Bytes ParkInhalt(const std::string& effekt, float x, float y, float z, float richtung, float tempo, bool start,
                 bool vomSkript = false)
{
    // This is the level form. The save form is the same bytes with the running effect id behind
    // them, which callers add themselves with Bauer{inhalt}.Zahl(id).
    Bauer b;
    b.Daten(Bkmp(vomSkript)).Text(effekt).Float(x).Float(y).Float(z).Float(richtung).Float(tempo).Byte(start ? 1 : 0);
    return b.b;
}

// The content of an 'MBEK' record in the level form: base record, the half size as three floats
// with the third fixed at 0, then the decal ids as an 'ARAY' with a 64-bit count. The number of
// ids is free, so a test can write more or fewer than the five the component holds. In the save
// form the last position and the last angle follow.
Bytes MbekInhalt(float hb, float hh, const std::vector<int32_t>& ids)
{
    Bauer b;
    b.Daten(Bkmp()).Float(hb).Float(hh).Float(0).Kennung("ARAY").Wort64(ids.size());
    for (int32_t id : ids)
        b.Zahl(id);
    return b.b;
}

// The base record of an object without components, parent or children, of any version from 259 on.
struct BobjFelder
{
    float x = 0, y = 0, z = 0, winkel = 0;
    std::string skript, name;
    int32_t vater = -1;
    std::vector<int32_t> kinder;
    uint32_t flags = 0;
};

TEST(ObjektRecord, WritesEveryFieldInOrderAndReadsItBack)
{
    // The expected bytes are put together by hand rather than by the writer, so a change that
    // alters writer and reader alike still shows up here.
    LadeWelt welt;
    // Ids follow from the order of construction, and the record stores links as ids. Creating
    // these three in another order would break the parent 0 and the child 2 in the expected bytes.
    auto* vater = new BasisObjekt(&welt); // id 0
    auto* o = new BasisObjekt(&welt);     // id 1
    auto* kind = new BasisObjekt(&welt);  // id 2
    o->SetPosition(TVektor(1.5f, -2.0f, 0.25f));
    o->SetWinkel(0.5f);
    o->SetVater(vater);
    kind->SetVater(o);
    o->SetDauerSkript("return 1.0;");
    o->SetEigename("tor");
    o->SetFlags(Objekt_IstLebendig | Objekt_KannBrennen);
    o->SetPunkteZielSpieler(2);
    auto* park = new PartikelKomponente;
    park->effekt = "rauch";
    park->relPosition = TVektor(1, 0, 0);
    // Slots 0 and 2 are used and slot 1 stays empty on purpose: the writer has to keep the gap,
    // while the reader closes it.
    o->AddKomponente(new TileAnhangKomponente, 0);
    o->AddKomponente(park, 2);

    const Bytes parkInhalt = ParkInhalt("rauch", 1, 0, 0, 0, 0, true);
    // Builds the expected record for either form. The save form differs in two places: the effect
    // id at the end of the nested 'PARK' record, and the block of timers, definition name and
    // score player at the end of the content.
    const auto Inhalt = [&](bool mitZustand) {
        Bauer b;
        b.Float(1.5f).Float(-2.0f).Float(0.25f).Float(0.5f).Text("return 1.0;");
        // Parent id 0, then one child with id 2, then the name and the flags.
        b.Zahl(0).Wort(1).Zahl(2).Text("tor").Wort(Objekt_IstLebendig | Objekt_KannBrennen);
        // The slot count comes first, then one byte per slot saying whether it is occupied. Only
        // an occupied slot goes on with the class name and the component's own record.
        b.Wort(64).Byte(1).Text("TileAnhangKomponente").Daten(Segment("TANK", 256, Bkmp()));
        // The running effect id only in the save-game form.
        b.Byte(0).Byte(1).Text("PartikelKomponente");
        // The effect id is -1 because the object was never moved, so no effect has been started
        // yet.
        b.Daten(Segment("PARK", 256, mitZustand ? Bauer{parkInhalt}.Zahl(-1).b : parkInhalt));
        // Slots 3 to 63 are empty: 61 zero bytes.
        for (int i = 3; i < 64; ++i)
            b.Byte(0);
        // The timers, the definition name (none here) and the score player.
        if (mitZustand)
            b.Zeit(uint64_t(gZeitFrequenz), o->GetSkriptZeit().ticks)
                .Zeit(uint64_t(gZeitFrequenz), o->GetSkriptCountdown().ticks)
                .Text("")
                .Zahl(2);
        // Version 265, because the object does not carry the script's mark; a marked one is
        // written as 266.
        return Segment("BOBJ", 265, b.b);
    };
    const Bytes ebene = Inhalt(false);
    TSpeicher s;
    o->Speichere(s, false);
    EXPECT_EQ(Von(s), ebene);
    TSpeicher z;
    o->Speichere(z, true);
    EXPECT_EQ(Von(z), Inhalt(true));

    // Read into another object of the same world: every field, and the links from both sides.
    for (bool mitZustand : {false, true})
    {
        SCOPED_TRACE(mitZustand);
        // The new object stands in the same world as the others, so the ids 0 and 2 in the record
        // find the existing parent and child. Reading therefore takes the child away from the
        // object that was saved.
        auto* neu = new BasisObjekt(&welt);
        TSpeicher quelle = Speicher(mitZustand ? Von(z) : ebene);
        neu->Lade(quelle, mitZustand);
        EXPECT_EQ(quelle.GetRest(), 0u);
        EXPECT_EQ(neu->GetPosition().x, 1.5f);
        EXPECT_EQ(neu->GetPosition().y, -2.0f);
        EXPECT_EQ(neu->GetPosition().z, 0.25f);
        EXPECT_EQ(neu->GetWinkel(), 0.5f);
        EXPECT_EQ(neu->GetDauerSkript(), "return 1.0;");
        EXPECT_EQ(neu->GetVater(), vater);
        EXPECT_EQ(kind->GetVater(), neu);
        EXPECT_EQ(neu->GetEigename(), "tor");
        EXPECT_EQ(welt.FindeObjekt("tor"), neu);
        EXPECT_EQ(neu->GetFlags(), uint32_t(Objekt_IstLebendig | Objekt_KannBrennen));
        // The level form does not store the score player, so the object keeps its initial -1.
        EXPECT_EQ(neu->GetPunkteZielSpieler(), mitZustand ? 2 : -1);
        // Components are compacted into slots 0, 1, ...
        ASSERT_NE(dynamic_cast<TileAnhangKomponente*>(neu->GetKomponente(0)), nullptr);
        auto* gelesen = dynamic_cast<PartikelKomponente*>(neu->GetKomponente(1));
        ASSERT_NE(gelesen, nullptr);
        EXPECT_EQ(neu->GetKomponente(2), nullptr);
        EXPECT_EQ(gelesen->GetTraeger(), neu);
        EXPECT_EQ(gelesen->effekt, "rauch");
        EXPECT_EQ(gelesen->relPosition.x, 1.0f);
        // Reading a record again replaces the components instead of adding to them.
        TSpeicher nochmal = Speicher(ebene);
        // The record holds two components, so if the second read appended to the first, slot 2
        // would be occupied.
        neu->Lade(nochmal, false);
        EXPECT_EQ(neu->GetKomponente(2), nullptr);
        delete neu;
        // Gives the child back to its first parent, so the second pass starts with the same links
        // as the first.
        kind->SetVater(o);
    }
    delete kind;
    delete o;
    delete vater;
}

// Records of every version the reader takes, each followed by 'ENDE', read in both forms.
TEST(ObjektRecord, ReadsEveryOlderVersion)
{
    // One record content with the version and form to read it in. The check gets the object that
    // was read and the other object of the world, which has id 0 and so is the one a stored 0
    // refers to.
    struct Fall
    {
        const char* name;
        uint32_t version;
        bool mitZustand;
        Bytes inhalt;
        std::function<void(const BasisObjekt&, const BasisObjekt& anderes)> pruefe;
    };
    const uint64_t f = uint64_t(gZeitFrequenz);
    // Appends script time 3 s and countdown 2 s, as 3 * f and 2 * f ticks. The two values differ
    // so that a reader which swaps them is caught. The builder is taken by value, which lets the
    // cases pass a chain of calls directly.
    const auto Timer = [&](Bauer b) { return b.Zeit(f, 3 * int64_t(f)).Zeit(f, 2 * int64_t(f)); };
    // Versions before 259 carry no pose, so the x of 7 set before reading has to survive.
    const auto unveraendert = [](const BasisObjekt& o, const BasisObjekt&) {
        EXPECT_EQ(o.GetPosition().x, 7.0f); // as the caller placed it
        EXPECT_EQ(o.GetDauerSkript(), "");
        EXPECT_EQ(o.GetVater(), nullptr);
    };
    // Each case holds just the fields its version has, so together they show when a field came in.
    // Up to 264 a child count follows only if the parent is not -1; from 265 on it is there in
    // either case. The v258 record with a parent names a child 9 that does not exist in a world
    // with ids 0 and 1: such an id is passed over without failing the read.
    const std::vector<Fall> faelle = {
        {"v256 level form reads nothing", 256, false, {}, unveraendert},
        {"v256 save form reads the two timers", 256, true, Timer(Bauer{}).b,
         [](const BasisObjekt& o, const BasisObjekt&) {
             EXPECT_EQ(o.GetSkriptZeit(), TZeit::AusSekunden(3.0f));
             EXPECT_EQ(o.GetSkriptCountdown(), TZeit::AusSekunden(2.0f));
         }},
        {"v257 has the script only", 257, false, Bauer{}.Text("return 2.0;").b,
         [](const BasisObjekt& o, const BasisObjekt&) {
             // The script arrives although the position is untouched: 257 has the text but not yet
             // the pose.
             EXPECT_EQ(o.GetPosition().x, 7.0f);
             EXPECT_EQ(o.GetDauerSkript(), "return 2.0;");
         }},
        {"v258 with parent -1 has no child count", 258, false, Bauer{}.Text("").Zahl(-1).b, unveraendert},
        {"v258 with a parent has children", 258, false, Bauer{}.Text("").Zahl(0).Wort(1).Zahl(9).b,
         [](const BasisObjekt& o, const BasisObjekt& anderes) { EXPECT_EQ(o.GetVater(), &anderes); }},
        {"v259 adds the pose", 259, false, Bauer{}.Float(1).Float(2).Float(3).Float(0.25f).Text("").Zahl(-1).b,
         [](const BasisObjekt& o, const BasisObjekt&) {
             EXPECT_EQ(o.GetPosition().y, 2.0f);
             EXPECT_EQ(o.GetPosition().z, 3.0f);
             EXPECT_EQ(o.GetWinkel(), 0.25f);
         }},
        {"v260 adds the name", 260, false, Bauer{}.Float(1).Float(2).Float(3).Float(0).Text("").Zahl(-1).Text("alt").b,
         [](const BasisObjekt& o, const BasisObjekt&) {
             EXPECT_EQ(o.GetEigename(), "alt");
             // Flags are stored from 261 on; a record of version 260 leaves them at 0.
             EXPECT_EQ(o.GetFlags(), 0u);
         }},
        {"v263 save form has the definition name but no score player", 263, true,
         Timer(Bauer{}.Float(1).Float(2).Float(3).Float(0).Text("").Zahl(-1).Text("").Wort(0).Wort(0)).Text("").b,
         [](const BasisObjekt& o, const BasisObjekt&) {
             // The timers come before the definition name, and the score player joins only in 264,
             // so here it stays at -1.
             EXPECT_EQ(o.GetSkriptZeit(), TZeit::AusSekunden(3.0f));
             EXPECT_EQ(o.GetPunkteZielSpieler(), -1);
         }},
        {"v261 name and flags", 261, false,
         Bauer{}.Float(1).Float(2).Float(3).Float(0).Text("").Zahl(-1).Text("alt").Wort(96).b,
         [](const BasisObjekt& o, const BasisObjekt&) {
             EXPECT_EQ(o.GetEigename(), "alt");
             EXPECT_EQ(o.GetFlags(), 96u);
         }},
        {"v262 save form has no definition name", 262, true,
         Timer(Bauer{}
                   .Float(1)
                   .Float(2)
                   .Float(3)
                   .Float(0)
                   .Text("")
                   .Zahl(-1)
                   .Text("")
                   .Wort(1)
                   .Wort(1)
                   .Byte(1)
                   .Text("TileAnhangKomponente")
                   .Daten(Segment("TANK", 256, Bkmp())))
             .b,
         [](const BasisObjekt& o, const BasisObjekt&) {
             // The slot count is read from the record and need not be 64: this one declares a
             // single slot and fills it.
             EXPECT_NE(dynamic_cast<TileAnhangKomponente*>(o.GetKomponente(0)), nullptr);
             EXPECT_EQ(o.GetSkriptCountdown(), TZeit::AusSekunden(2.0f));
             EXPECT_EQ(o.GetPunkteZielSpieler(), -1);
         }},
        {"v264 with parent -1 goes on with the name", 264, true,
         Timer(Bauer{}.Float(1).Float(2).Float(3).Float(0).Text("").Zahl(-1).Text("n").Wort(0).Wort(0))
             .Text("")
             .Zahl(3)
             .b,
         [](const BasisObjekt& o, const BasisObjekt&) {
             EXPECT_EQ(o.GetEigename(), "n");
             EXPECT_EQ(o.GetPunkteZielSpieler(), 3);
         }},
        {"v264 with a parent has its children", 264, false,
         Bauer{}.Float(1).Float(2).Float(3).Float(0).Text("").Zahl(0).Wort(0).Text("n").Wort(0).Wort(0).b,
         [](const BasisObjekt& o, const BasisObjekt& anderes) { EXPECT_EQ(o.GetVater(), &anderes); }},
        {"v265 has no mark: the object is the level's", 265, true,
         Timer(Bauer{}.Float(1).Float(2).Float(3).Float(0).Text("").Zahl(-1).Wort(0).Text("").Wort(0).Wort(0))
             .Text("")
             .Zahl(-1)
             .b,
         [](const BasisObjekt& o, const BasisObjekt&) { EXPECT_FALSE(o.IstVomSkript()); }},
        {"v266 marks what a level's script brought in", 266, false,
         Bauer{}.Float(1).Float(2).Float(3).Float(0).Text("").Zahl(-1).Wort(0).Text("").Wort(0).Wort(0).Byte(1).b,
         [](const BasisObjekt& o, const BasisObjekt&) { EXPECT_TRUE(o.IstVomSkript()); }},
        {"v265 with parent -1 still has a child count", 265, false,
         Bauer{}.Float(1).Float(2).Float(3).Float(0).Text("").Zahl(-1).Wort(1).Zahl(0).Text("").Wort(0).Wort(0).b,
         [](const BasisObjekt& o, const BasisObjekt& anderes) {
             // The content has parent -1, child count 1 and child id 0, so the other object is
             // hung under the one being read. A reader that skipped the count, as for 264, would
             // take the 1 for the start of the name.
             EXPECT_EQ(anderes.GetVater(), &o);
             EXPECT_EQ(o.GetVater(), nullptr);
         }},
    };
    for (const Fall& fall : faelle)
    {
        SCOPED_TRACE(fall.name);
        // A fresh world for each case keeps the ids at 0 and 1 and leaves no links over from the
        // case before.
        LadeWelt welt;
        BasisObjekt anderes(&welt); // id 0
        BasisObjekt o(&welt);
        o.SetPosition(TVektor(7, 0, 0));
        Bauer b;
        b.Daten(Segment("BOBJ", fall.version, fall.inhalt)).Wort(Ende);
        TSpeicher s = Speicher(b.b);
        o.Lade(s, fall.mitZustand);
        // The mark behind the record is found only if the reader consumed exactly the record's
        // bytes, no more and no fewer.
        EXPECT_EQ(s.LiesUInt(), Ende);
        fall.pruefe(o, anderes);
    }
}

// What a level's script brought in keeps its mark in a save game, in the newer forms; everything else is written as
// before, so a level file stays byte for byte what it was.
TEST(ObjektRecord, TheScriptsMarksAreWrittenOnlyWhereSet)
{
    LadeWelt welt;
    BasisObjekt o(&welt);
    o.SetPosition(TVektor(1, 2, 3));
    auto* komponente = new TileAnhangKomponente;
    // One marked and one unmarked component in the same object, so the test sees that the mark
    // belongs to the single component and not to its carrier.
    komponente->vomSkript = true;
    o.AddKomponente(komponente, 0);
    o.AddKomponente(new TileAnhangKomponente, 1);
    TSpeicher ohne;
    o.Speichere(ohne, true);
    o.MarkiereVomSkript();
    TSpeicher mit;
    o.Speichere(mit, true);
    const Bytes eigenesObjekt = Von(ohne);
    // Cuts the content out of the segment: 4 bytes head, 4 bytes version and 8 bytes length in
    // front make 16, and the end mark behind takes 4.
    Bytes inhalt(eigenesObjekt.begin() + 16, eigenesObjekt.end() - 4);
    EXPECT_EQ(eigenesObjekt, Segment("BOBJ", 265, inhalt));
    // The object's mark is a single byte at the very end of the content. Everything before it has
    // to be identical in both versions, so the content of the 265 record plus this byte must give
    // the 266 record.
    inhalt.push_back(1);
    EXPECT_EQ(Von(mit), Segment("BOBJ", 266, inhalt));
    const Bytes markiert = Segment("TANK", 256, Bkmp(true)), eigen = Segment("TANK", 256, Bkmp());
    // The two forms differ inside the nested 'BKMP' record, in its version (257 against 256) and
    // the extra byte. Neither can be mistaken for the other, so both searches must succeed
    // separately.
    EXPECT_NE(std::search(inhalt.begin(), inhalt.end(), markiert.begin(), markiert.end()), inhalt.end());
    EXPECT_NE(std::search(inhalt.begin(), inhalt.end(), eigen.begin(), eigen.end()), inhalt.end());

    for (const TSpeicher* quelle : {&ohne, &mit})
    {
        BasisObjekt neu(&welt);
        TSpeicher s = Speicher(Von(*quelle));
        neu.Lade(s, true);
        EXPECT_EQ(s.GetRest(), 0u);
        // The object's mark and the component's mark are independent: the component in slot 0
        // stays marked even when read from the record of the unmarked object.
        EXPECT_EQ(neu.IstVomSkript(), quelle == &mit);
        ASSERT_NE(neu.GetKomponente(1), nullptr);
        EXPECT_TRUE(neu.GetKomponente(0)->vomSkript);
        EXPECT_FALSE(neu.GetKomponente(1)->vomSkript);
    }
}

TEST(ObjektRecord, ScriptTimersOfASaveGame)
{
    LadeWelt welt;
    // The clock is set away from zero so that a stored countdown mistaken for an absolute time
    // would give a wrong result.
    welt.zeit.jetzt = TZeit::AusSekunden(10.0f);
    BasisObjekt o(&welt);
    // The first object holds the same script text as the ones read below and keeps it in use
    // throughout, which gives the count at the end a known starting point.
    o.SetDauerSkript("return 3.0;");
    ASSERT_NE(o.GetSkriptHandle(), nullptr);

    // A script due in 3 seconds is due 3 seconds after loading; one that had stopped itself stays stopped.
    for (float countdown : {3.0f, -1.0f})
    {
        SCOPED_TRACE(countdown);
        Bauer b;
        b.Float(0).Float(0).Float(0).Float(0).Text("return 3.0;").Zahl(-1).Wort(0).Text("").Wort(0).Wort(0);
        b.Zeit(uint64_t(gZeitFrequenz), int64_t(gZeitFrequenz) * 5);
        // The product is formed as a double and then cut to a signed integer, so a countdown of -1
        // becomes minus one second in ticks. Zeit stores these as an unsigned word with the same
        // bits.
        b.Zeit(uint64_t(gZeitFrequenz), int64_t(double(gZeitFrequenz) * countdown));
        b.Text("").Zahl(-1);
        BasisObjekt neu(&welt);
        TSpeicher s = Speicher(Segment("BOBJ", 265, b.b));
        neu.Lade(s, true);
        EXPECT_EQ(neu.GetSkriptZeit(), TZeit::AusSekunden(5.0f));
        EXPECT_NEAR(neu.GetSkriptCountdown().Sekunden(), countdown, 1e-4);
        // A negative countdown means the script has stopped, and such an object gets no script
        // handle even though its script text is in the record.
        EXPECT_EQ(neu.GetSkriptHandle() != nullptr, countdown > 0);
    }
    // Only the script of the first object is left in the world's table.
    ASSERT_EQ(welt.GetObjektSkripte().size(), 1u);
    // Each object read above goes out of scope at the end of its pass and must release its
    // reference. With the shared text that leaves one table entry with one user; a leaked
    // reference would show as a higher count.
    EXPECT_EQ(welt.GetObjektSkripte().begin()->second.referenzen, 1);
}

// The save game names the definition as the graphics manager holds it; reading looks the name up again.
TEST(ObjektRecord, DefinitionsAreSavedByName)
{
    GrafikVerwaltung grafik(64);
    // The global points at a local object, so it is reset at the end of the test, before the
    // manager goes away. Saving and reading both go through it to translate between definition and
    // name.
    gGrafikVerwaltung = &grafik;
    const ObjektDef* zombie = &grafik.aktiveDefs["zombie"];
    LadeWelt welt;
    BasisObjekt o(&welt);
    // Saves the same object again with another definition, so two results can differ only in what
    // the definition contributes.
    const auto Mit = [&](const ObjektDef* def) {
        o.SetDef(def);
        TSpeicher s;
        o.Speichere(s, true);
        return Von(s);
    };
    const Bytes mitZombie = Mit(zombie);
    const Bytes ohne = Mit(nullptr);
    const Bytes fremd = Mit(&grafik.GetStandardObjektDef()); // held under no name: written as none
    EXPECT_EQ(fremd, ohne);
    // The name, then the score player and the end mark.
    const Bytes text = Bauer{}.Text("zombie").b;
    ASSERT_GE(mitZombie.size(), text.size() + 8);
    // Counted from the end: 4 bytes end mark and 4 bytes score player make 8. The text record of
    // "zombie" takes 4 + 8 + 6 = 18 bytes, so it has to start 26 bytes before the end.
    EXPECT_TRUE(std::equal(text.begin(), text.end(), mitZombie.end() - 8 - std::ptrdiff_t(text.size())));

    const ObjektDef* anderer = &grafik.aktiveDefs["anderer"];
    BasisObjekt neu(&welt);
    // A definition other than the saved one, so the test can tell "kept" from "looked up".
    neu.SetDef(anderer);
    TSpeicher leer = Speicher(ohne);
    neu.Lade(leer, true);
    EXPECT_EQ(neu.GetDef(), anderer); // an empty name keeps the definition
    TSpeicher voll = Speicher(mitZombie);
    neu.Lade(voll, true);
    EXPECT_EQ(neu.GetDef(), zombie);
    grafik.aktiveDefs.erase("zombie"); // a name the manager no longer has gives its empty default definition
    TSpeicher weg = Speicher(mitZombie);
    neu.Lade(weg, true);
    EXPECT_EQ(neu.GetDef(), &grafik.GetStandardObjektDef());
    gGrafikVerwaltung = nullptr;
}

TEST(ObjektRecord, VectorListRecord)
{
    TSpeicher s;
    SchreibeTVektorListe(s, {TVektor(1, 2, 3), TVektor(-1, 0.5f, 0)});
    // A bare list: head, 64-bit count and three floats per vector, with neither version nor end
    // mark as a segment would have.
    EXPECT_EQ(Von(s), Bauer{}.Kennung("VCTR").Wort64(2).Float(1).Float(2).Float(3).Float(-1).Float(0.5f).Float(0).b);
}

TEST(ObjektRecord, ParentsAndChildrenSurviveALevelWhicheverComesFirst)
{
    LadeWelt quelle;
    quelle.laedt = false;
    // The chain is vater, kind, enkel, but the ids run 0 for kind, 1 for vater and 2 for enkel.
    // When kind is read its parent does not exist yet, so that link can only be made once the
    // parent's record arrives; enkel finds its parent already there.
    auto* kind = ObjekteHelfer::ErstelleObjekt("BasisObjekt", &quelle);  // id 0: read before its parent
    auto* vater = ObjekteHelfer::ErstelleObjekt("BasisObjekt", &quelle); // id 1
    auto* enkel = ObjekteHelfer::ErstelleObjekt("BasisObjekt", &quelle); // id 2: read after its parent
    vater->SetPosition(TVektor(4, 5, 0));
    vater->SetWinkel(1.0f);
    kind->SetPosition(TVektor(5, 5, 0));
    enkel->SetPosition(TVektor(6, 5, 0));
    kind->SetVater(vater);
    enkel->SetVater(kind);
    TSpeicher s;
    quelle.Speichere(s);
    s.Zurueckspulen();

    Welt ziel;
    ziel.LadeAusSpeicher(s);
    // Loading keeps the ids, so the objects are found under the numbers they had in the source
    // world.
    BasisObjekt* k = ziel.GetObjekt(0);
    BasisObjekt* v = ziel.GetObjekt(1);
    BasisObjekt* e = ziel.GetObjekt(2);
    ASSERT_TRUE(k && v && e);
    EXPECT_EQ(k->GetVater(), v);
    EXPECT_EQ(e->GetVater(), k);
    // Each link is stored on both sides, once as the parent's id and once in the child list.
    // Exactly one entry here shows that the second mention does not enter the child twice.
    EXPECT_EQ(v->GetKinder(), std::vector<BasisObjekt*>{k});
    EXPECT_EQ(k->GetKinder(), std::vector<BasisObjekt*>{e});
    // The relative pose follows from the stored world poses: turning the parent carries the child.
    v->SetWinkel(1.0f + 3.14159265f / 2);
    EXPECT_NEAR(k->GetPosition().x, 4.0f, 1e-5f);
    EXPECT_NEAR(k->GetPosition().y, 6.0f, 1e-5f);
}

// Ids in a record may name the object itself or its own descendants: such links would make every later
// move recurse without end, and are refused.
TEST(ObjektRecord, LinksThatWouldCloseALoopAreRefused)
{
    LadeWelt welt;
    auto* a = new BasisObjekt(&welt); // id 0
    auto* b = new BasisObjekt(&welt); // id 1
    b->SetVater(a);
    const auto Record = [](int32_t vater, std::vector<int32_t> kinder) {
        Bauer r;
        r.Float(0).Float(0).Float(0).Float(0).Text("").Zahl(vater).Wort(uint32_t(kinder.size()));
        for (int32_t k : kinder)
            r.Zahl(k);
        r.Text("").Wort(0).Wort(0);
        return Segment("BOBJ", 265, r.b);
    };
    // The record names the object as its own parent and its own child. Both are refused, and b
    // stays a child although the record does not list it: reading adds links but does not drop a
    // child the record leaves out.
    TSpeicher eigener = Speicher(Record(0, {0}));
    a->Lade(eigener, false);
    EXPECT_EQ(a->GetVater(), nullptr);
    EXPECT_EQ(a->GetKinder(), std::vector<BasisObjekt*>{b});
    // b already hangs under a, so taking b as the parent of a would close a ring of two.
    TSpeicher ring = Speicher(Record(1, {}));
    a->Lade(ring, false);
    EXPECT_EQ(a->GetVater(), nullptr);
    // The same ring from the other side: b names its own parent as a child. The stored parent -1
    // does not detach b from a either.
    TSpeicher kindRing = Speicher(Record(-1, {0}));
    b->Lade(kindRing, false);
    EXPECT_EQ(a->GetVater(), nullptr);
    EXPECT_EQ(b->GetVater(), a);
    // A move passes down to the children, so it would not return if a ring had been let in. b
    // starts at x = 0 and has to follow to 1.
    a->SetPosition(TVektor(1, 1, 0));
    EXPECT_EQ(b->GetPosition().x, 1.0f);
    delete b;
    delete a;
}

// A record may name a parent or a child that makes a chain longer than a move may walk: not joined, and said once, with
// the file, however many of a hostile level's records do it.
TEST(ObjektRecord, LinksPastTheChainsBoundAreRefusedWithOneLineNamingTheFile)
{
    LogMitschnitt log;
    // The script system is started before the world and shut down after it; the inner block makes
    // sure the world is gone by then.
    SkriptVerwaltung::Init();
    {
        LadeWelt welt;
        welt.SetSkriptHerkunft("Daten/kette.lvl");
        std::vector<BasisObjekt*> kette;
        // Builds a chain of exactly MaxKette objects, each hung under the one before, so the last
        // one sits at the bound. The assertion after the loop makes sure that the bound itself is
        // still allowed.
        for (unsigned i = 0; i < BasisObjekt::MaxKette; ++i)
        {
            kette.push_back(new BasisObjekt(&welt));
            if (i > 0)
                kette[i]->SetVater(kette[i - 1]);
        }
        ASSERT_EQ(kette.back()->GetVater(), kette[kette.size() - 2]);
        auto* a = new BasisObjekt(&welt);
        auto* b = new BasisObjekt(&welt);
        const auto Record = [](int32_t vater, std::vector<int32_t> kinder) {
            Bauer r;
            r.Float(0).Float(0).Float(0).Float(0).Text("").Zahl(vater).Wort(uint32_t(kinder.size()));
            for (int32_t k : kinder)
                r.Zahl(k);
            r.Text("").Wort(0).Wort(0);
            return Segment("BOBJ", 265, r.b);
        };
        // Clears what the setup may have logged, so the count below covers only the reads.
        log.zeilen.clear();
        // Hanging a under the last object would make the chain one longer than allowed.
        TSpeicher alsKind = Speicher(Record(kette.back()->GetId(), {}));
        a->Lade(alsKind, false);
        EXPECT_EQ(a->GetVater(), nullptr);
        // The same excess through the child list. The parent named is the one the object already
        // has, so only the child b is at issue, and it is refused without a second line in the
        // log.
        TSpeicher mitKind = Speicher(Record(kette[kette.size() - 2]->GetId(), {b->GetId()}));
        kette.back()->Lade(mitKind, false);
        EXPECT_EQ(kette.back()->GetVater(), kette[kette.size() - 2]);
        EXPECT_EQ(b->GetVater(), nullptr);
        EXPECT_TRUE(kette.back()->GetKinder().empty());
        ASSERT_EQ(log.zeilen.size(), 1u) << ::testing::PrintToString(log.zeilen);
        // The one line belongs to the first refusal, so it names a and the last object of the
        // chain, not b.
        EXPECT_EQ(log.zeilen[0], "?Logik::BasisObjekt::Lade(): in \"Daten/kette.lvl\" hängt Objekt " +
                                     std::to_string(a->GetId()) + " nicht an Objekt " +
                                     std::to_string(kette.back()->GetId()) +
                                     ", die Kette angehängter Objekte wäre länger als 64");
        // One further up, it joins.
        TSpeicher weiterOben = Speicher(Record(kette[kette.size() - 2]->GetId(), {}));
        // Under the last but one, a sits as deep as the chain's last object does, which is just
        // within the bound. The earlier refusal does not stop later valid links.
        a->Lade(weiterOben, false);
        EXPECT_EQ(a->GetVater(), kette[kette.size() - 2]);
    }
    SkriptVerwaltung::Schluss();
}

TEST(ObjektRecord, UnknownComponentClassIsReportedAndKeepsWhatWasRead)
{
    LogMitschnitt log;
    LadeWelt welt;
    BasisObjekt o(&welt);
    Bauer b;
    // Two slots are announced. The first is complete, and the second breaks off after a class name
    // that cannot be created.
    b.Float(0).Float(0).Float(0).Float(0).Text("").Zahl(-1).Wort(0).Text("x").Wort(0).Wort(2);
    b.Byte(1).Text("TileAnhangKomponente").Daten(Segment("TANK", 256, Bkmp()));
    b.Byte(1).Text("GibtEsNichtKomponente");
    TSpeicher s = Speicher(Segment("BOBJ", 265, b.b));
    try
    {
        o.Lade(s, false);
        FAIL() << "no exception";
    }
    catch (const Quarn_Ausnahme& a)
    {
        EXPECT_EQ(a.meldung, "Unbekannte Komponentenklasse.");
        EXPECT_EQ(a.funktion, "Logik::KomponentenHelfer::ErstelleKomponente");
        EXPECT_EQ(a.datei, "Source/Logik/Objekte/KomponentenHelfer.cpp");
    }
    EXPECT_TRUE(log.Enthaelt("!Ausnahme \"Unbekannte Komponentenklasse.\""));
    // The exception does not roll anything back: the name and the component read before the
    // failure stay on the object.
    EXPECT_NE(dynamic_cast<TileAnhangKomponente*>(o.GetKomponente(0)), nullptr);
    EXPECT_EQ(o.GetEigename(), "x");
}

TEST(ObjektKopie, ACopyHasTheSettingsAndComponentsButNoLiveEffect)
{
    LadeWelt welt;
    welt.laedt = false;
    // The definition has to exist before the object moves, since the component refers to it by
    // name and the test needs a running effect.
    const uint32_t def = EffektDefinition();
    (void)def;
    BasisObjekt* quelle = ObjekteHelfer::ErstelleObjekt("BasisObjekt", &welt);
    auto* vater = new BasisObjekt(&welt);
    quelle->SetPosition(TVektor(3, 4, 0));
    quelle->SetEigename("quelle");
    quelle->SetVater(vater);
    quelle->SetFlags(Objekt_BlockiertSicht);
    auto* park = new PartikelKomponente;
    park->effekt = "rauch_test";
    park->bonusStarttempo = 2.0f;
    auto* mbek = new MitbewegungKomponente;
    mbek->fleckIds[2] = 7;
    quelle->AddKomponente(mbek, 0);
    quelle->AddKomponente(park, 3);
    // One move is enough to start the effect. Without a running effect on the source, the check
    // that the copy has none would prove nothing.
    quelle->Bewege(TZeit(), WeltTest::Ansicht(0, 0, 100, 100));
    ASSERT_NE(park->effektId, -1);

    // The copy belongs to no world until it is registered: no id, no parent and no name, while
    // pose, flags and components are taken over. Components keep their slots 0 and 3 here, unlike
    // reading a record, which closes gaps.
    BasisObjekt* kopie = ObjekteHelfer::ErstelleKopieVon(*quelle);
    EXPECT_EQ(kopie->GetWelt(), nullptr);
    EXPECT_EQ(kopie->GetId(), -1);
    EXPECT_EQ(kopie->GetVater(), nullptr);
    EXPECT_EQ(kopie->GetEigename(), "");
    EXPECT_EQ(kopie->GetPosition().x, 3.0f);
    EXPECT_EQ(kopie->GetFlags(), uint32_t(Objekt_BlockiertSicht));
    auto* kMbek = dynamic_cast<MitbewegungKomponente*>(kopie->GetKomponente(0));
    auto* kPark = dynamic_cast<PartikelKomponente*>(kopie->GetKomponente(3));
    ASSERT_TRUE(kMbek && kPark);
    EXPECT_EQ(kMbek->GetTraeger(), kopie);
    // The decal ids are copied along with the settings; of the live state it is the effect id that
    // starts over at -1.
    EXPECT_EQ(kMbek->fleckIds[2], 7);
    EXPECT_EQ(kPark->GetTraeger(), kopie);
    EXPECT_EQ(kPark->effekt, "rauch_test");
    EXPECT_EQ(kPark->bonusStarttempo, 2.0f);
    EXPECT_EQ(kPark->effektId, -1);

    // Put into the world, the copy starts an effect of its own; deleting it leaves the source's running.
    welt.RegistriereObjekt(kopie);
    kopie->Bewege(TZeit(), WeltTest::Ansicht(0, 0, 100, 100));
    ASSERT_NE(kPark->effektId, -1);
    EXPECT_NE(kPark->effektId, park->effektId);
    delete kopie;
    // The copy's destructor may end only its own effect. If the copy had shared the source's id,
    // deleting it would have ended this one too.
    EXPECT_NE(welt.partikelWelt.GetEffekt(uint32_t(park->effektId)), nullptr);
    delete quelle;
    delete vater;
}

TEST(KomponentenRecord, ParkMbekAndTankAreWrittenAndReadByteForByte)
{
    PartikelKomponente park;
    park.effekt = "funken";
    park.relPosition = TVektor(1, -2, 0.5f);
    park.relRichtung = 0.75f;
    park.bonusStarttempo = 3.0f;
    park.aktivAbStart = false;
    // A value other than -1, so it can be recognised at the end of the save form and would be
    // noticed in the level form.
    park.effektId = 4;
    MitbewegungKomponente mbek;
    mbek.halbeGroesse = TVektor(2, 1, 0);
    mbek.fleckIds = {3, -1, 8, -1, 0};
    mbek.letztePosition = TVektor(5, 6, 0);
    mbek.letzterWinkel = 1.25f;
    TileAnhangKomponente tank;
    // A script's component: its mark in the base record; the level's own stays in the form earlier builds read.
    PartikelKomponente skriptPark(park);
    skriptPark.vomSkript = true;
    // Set on the copy explicitly, because the expected save form of this component ends in 4 as
    // well.
    skriptPark.effektId = 4;

    const Bytes parkInhalt = ParkInhalt("funken", 1, -2, 0.5f, 0.75f, 3.0f, false);
    const Bytes skriptParkInhalt = ParkInhalt("funken", 1, -2, 0.5f, 0.75f, 3.0f, false, true);
    const Bytes mbekInhalt = MbekInhalt(2, 1, {3, -1, 8, -1, 0});
    struct Fall
    {
        // A component with the class name to create its counterpart by, and the bytes expected in
        // the level form and in the save form. 'TANK' has no state of its own, so both of its
        // forms are equal.
        BasisKomponente* komponente;
        const char* klasse;
        Bytes ebene, zustand;
    };
    const std::vector<Fall> faelle = {
        {&park, "PartikelKomponente", Segment("PARK", 256, parkInhalt),
         Segment("PARK", 256, Bauer{parkInhalt}.Zahl(4).b)},
        {&skriptPark, "PartikelKomponente", Segment("PARK", 256, skriptParkInhalt),
         Segment("PARK", 256, Bauer{skriptParkInhalt}.Zahl(4).b)},
        {&mbek, "MitbewegungKomponente", Segment("MBEK", 256, mbekInhalt),
         Segment("MBEK", 256, Bauer{mbekInhalt}.Float(5).Float(6).Float(0).Float(1.25f).b)},
        {&tank, "TileAnhangKomponente", Segment("TANK", 256, Bkmp()), Segment("TANK", 256, Bkmp())},
    };
    for (const Fall& f : faelle)
        for (bool mitZustand : {false, true})
        {
            SCOPED_TRACE(std::string(f.klasse) + (mitZustand ? " with state" : ""));
            const Bytes& erwartet = mitZustand ? f.zustand : f.ebene;
            TSpeicher s;
            f.komponente->Speichere(s, mitZustand);
            EXPECT_EQ(Von(s), erwartet);
            // Read into a fresh component of the class and written again: the same bytes.
            BasisKomponente* neu = KomponentenHelfer::ErstelleKomponente(f.klasse);
            // The word behind the record shows that the component stops exactly at the end of its
            // own record. An object relies on that, since its next slot begins right there.
            TSpeicher quelle = Speicher(Bauer{erwartet}.Wort(Ende).b);
            neu->Lade(quelle, mitZustand);
            EXPECT_EQ(quelle.LiesUInt(), Ende);
            TSpeicher wieder;
            neu->Speichere(wieder, mitZustand);
            // Comparing the second writing covers every stored field at once, without checking
            // them one by one.
            EXPECT_EQ(Von(wieder), erwartet);
            delete neu;
        }

    // The form that carried the mark in the particle record itself still reads as the script's.
    for (bool mitZustand : {false, true})
    {
        PartikelKomponente alt;
        // In this form the mark follows the level content and comes before the effect id, so the
        // save form is content, 1, 4. The base record inside is the plain 256 one and says nothing
        // of a mark.
        TSpeicher s = Speicher(Segment("PARK", 257, Bauer{parkInhalt}.Byte(1).b));
        if (mitZustand)
            s = Speicher(Segment("PARK", 257, Bauer{parkInhalt}.Byte(1).Zahl(4).b));
        alt.Lade(s, mitZustand);
        EXPECT_TRUE(alt.vomSkript);
    }

    // Without state the running effect is not kept: the component starts afresh.
    PartikelKomponente ohne;
    TSpeicher s = Speicher(Segment("PARK", 256, parkInhalt));
    ohne.Lade(s, false);
    EXPECT_EQ(ohne.effektId, -1);
}

TEST(KomponentenRecord, DecalArrayOfAnyLengthGivesAtMostFiveIds)
{
    struct Fall
    {
        std::vector<int32_t> ids;
        std::array<int32_t, 5> erwartet;
    };
    for (const Fall& f : {Fall{{1, 2, 3, 4, 5, 6, 7}, {1, 2, 3, 4, 5}}, Fall{{9, 8}, {9, 8, -1, -1, -1}},
                          Fall{{}, {-1, -1, -1, -1, -1}}})
    {
        SCOPED_TRACE(f.ids.size());
        MitbewegungKomponente m;
        // Filled with 0 beforehand so that each -1 expected below must have been written by the
        // reader. With {9, 8} in the record, places 2 to 4 have to change from 0 to -1.
        m.fleckIds = {0, 0, 0, 0, 0};
        TSpeicher s = Speicher(Bauer{Segment("MBEK", 256, MbekInhalt(1, 1, f.ids))}.Wort(Ende).b);
        m.Lade(s, false);
        EXPECT_EQ(m.fleckIds, f.erwartet);
        // With seven ids the last two find no place, but they still have to be skipped so that the
        // stream stands behind the record.
        EXPECT_EQ(s.LiesUInt(), Ende);
    }
}

// Makes the good record the mutations start from. It is meant to touch as many parts of the format
// as possible: parent, name, script and one component of each of the three classes. In the save
// form the object's mark turns it into version 266.
Bytes GuterRecord(bool mitZustand)
{
    LadeWelt welt;
    auto* nachbar = new BasisObjekt(&welt);
    auto* o = new BasisObjekt(&welt);
    o->SetVater(nachbar);
    o->SetEigename("tor");
    o->SetDauerSkript("return 1.0;");
    o->AddKomponente(new TileAnhangKomponente, 0);
    auto* park = new PartikelKomponente;
    park->effekt = "rauch";
    o->AddKomponente(park, 1);
    auto* mbek = new MitbewegungKomponente;
    mbek->fleckIds[0] = 2;
    o->AddKomponente(mbek, 2);
    // A save game holds what a level's script brought in, with its marks.
    if (mitZustand)
    {
        o->MarkiereVomSkript();
        park->vomSkript = true;
    }
    TSpeicher s;
    o->Speichere(s, mitZustand);
    delete o;
    delete nachbar;
    return Von(s);
}

// A record read into an object that then fails.
void PruefeFeindlicheRecords(const Bytes& gut, bool mitZustand)
{
    // "tor" is the name GuterRecord gives its object. The function passed along creates the object
    // to read into, in the world the helper provides.
    PruefeFeindlicheObjekte(gut, mitZustand, "tor",
                            [](Welt& welt) { return ObjekteHelfer::ErstelleObjekt("BasisObjekt", &welt); });
}

TEST(ObjektRecordMutation, LevelFormRecords) { PruefeFeindlicheRecords(GuterRecord(false), false); }
TEST(ObjektRecordMutation, SaveGameRecords) { PruefeFeindlicheRecords(GuterRecord(true), true); }

TEST(ObjektRecordMutation, ComponentRecords)
{
    LogMitschnitt log;
    for (const char* klasse : {"PartikelKomponente", "MitbewegungKomponente", "TileAnhangKomponente"})
        for (bool mitZustand : {false, true})
        {
            SCOPED_TRACE(klasse);
            // A freshly created component supplies the good record, so each class is tested with
            // its default values.
            BasisKomponente* muster = KomponentenHelfer::ErstelleKomponente(klasse);
            TSpeicher gut;
            muster->Speichere(gut, mitZustand);
            delete muster;
            // The callback gets the bytes and a length. Only the first n bytes go into the stream,
            // so a record may also end early.
            FuehreMutationenAus(Von(gut), {0u, 5u, 0x7FFFFFFFu, 0xFFFFFFFFu}, [&](const Bytes& b, size_t n) {
                // Cleared for each attempt, so that a line found below comes from this read and
                // not from an earlier one.
                log.zeilen.clear();
                BasisKomponente* k = KomponentenHelfer::ErstelleKomponente(klasse);
                TSpeicher s = Speicher(b, n);
                try
                {
                    k->Lade(s, mitZustand);
                }
                catch (const Quarn_Ausnahme& a)
                {
                    // A changed record may be read or refused, both are fine. A refusal has to be
                    // a Quarn_Ausnahme that was also logged; another type of exception is not
                    // caught here and fails the test.
                    EXPECT_TRUE(log.Enthaelt("!Ausnahme \"" + a.meldung + "\"")) << a.meldung;
                }
                // Reached on both paths, so a component whose reading was broken off must also be
                // destroyed without trouble.
                delete k;
            });
        }
}
}

namespace
{
// The fuzz corpus holds good records: first byte the length of a class name, second the form (bit 0) and the
// reader (bits 1 to 3: an object of the named class, a creature, the equipment snapshot, blood, a path, a human),
// then the name and the record.
void LiesKorpusRecord(const Bytes& b)
{
    // Declared before the worlds below and therefore destroyed after them.
    kreaturtest::TestGrafik grafik;
    // The name length comes from the file, so it is checked before any iterator is formed from it.
    // A failed assertion leaves only this function, and the caller goes on with the next file.
    ASSERT_GE(b.size(), 2u + b[0]);
    const std::string klasse(b.begin() + 2, b.begin() + 2 + b[0]);
    TSpeicher s = Speicher(Bytes(b.begin() + 2 + b[0], b.end()));
    const bool mitZustand = b[1] & 1;
    // For example, a second byte of 11 (binary 1011) has bit 0 set, so the save form, and reader
    // 5, the human. A byte of 2 is a creature in the level form.
    switch ((b[1] >> 1) & 7)
    {
    case 0:
    case 1: {
        LadeWelt welt;
        // The neighbour takes id 0, as in the tests above, so a record that refers to object 0
        // finds one.
        BasisObjekt nachbar(&welt);
        // Bit 1 is what tells reader 1 from reader 0. The class name from the file counts only for
        // reader 0.
        BasisObjekt* o = (b[1] & 2) ? new MonsterObjekt(&welt) : ObjekteHelfer::ErstelleObjekt(klasse, &welt);
        o->Lade(s, mitZustand);
        delete o;
        break;
    }
    case 5: {
        LadeWelt welt;
        BasisObjekt nachbar(&welt);
        MenschObjekt mensch(&welt);
        mensch.Lade(s, mitZustand);
        break;
    }
    // These readers take no world, and the form bit has no influence on them; the blood record is
    // read with true in either case.
    case 2: SpielerAusruestung().Lade(s); break;
    case 3: BlutHelfer(nullptr).Lade(s, true); break;
    case 4: Weg().Lade(s); break;
    default: FAIL() << "unknown reader";
    }
    // Bytes left over would mean that the corpus file no longer matches what the reader expects.
    EXPECT_EQ(s.GetRest(), 0u);
}

TEST(ObjektRecord, EveryCorpusRecordIsRead)
{
    const std::filesystem::path ordner = std::filesystem::path(TELLWICK_QUELLE) / "fuzz/korpus/ObjektRecord";
    int gelesen = 0;
    // Throws if the folder does not exist, which fails the test as well.
    for (const auto& eintrag : std::filesystem::directory_iterator(ordner))
    {
        SCOPED_TRACE(eintrag.path().filename().string());
        std::ifstream datei(eintrag.path(), std::ios::binary);
        const Bytes b((std::istreambuf_iterator<char>(datei)), std::istreambuf_iterator<char>());
        // LiesKorpusRecord looks at the first two bytes straight away, so shorter files are
        // stopped here.
        ASSERT_GE(b.size(), 2u);
        LiesKorpusRecord(b);
        ++gelesen;
    }
    // Without a lower bound the test would pass on an empty folder.
    EXPECT_GE(gelesen, 12);
}
}
