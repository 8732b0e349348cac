// KreaturRecordTest.cpp -- the records 'MONS', 'SPIL' and 'SPAU' in every version they are read in, the
// equipment snapshot, and hostile records of the creature, player, snapshot, blood and path readers.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "FeindlicheRecords.h"
#include "Kern/Quarn_Ausnahme.h"
#include "KreaturTestWelt.h"
#include "LogMitschnitt.h"
#include "Mutationen.h"
#include "ObjektRecordHilfe.h"
#include "Objekte/BlutHelfer.h"
#include "Objekte/ObjekteHelfer.h"
#include "Objekte/SpielerAusruestung.h"
#include "Objekte/Weg.h"
#include "ProfilUmgebung.h"
#include "Speicher/TEigenschaften_Serialisierung.h"
#include "SpielerTestHilfe.h"
#include "Waffen/WaffeWurffackel.h"

using namespace Logik;
using namespace kreaturtest;
using namespace recordtest;

namespace
{
// The base record of an object at (1, 2) with the given flags.
Bytes Bobj(uint32_t flags, bool mitZustand)
{
    // Needs no world, since the object is just written out. The form chosen here must match that
    // of the creature record the bytes are put into.
    BasisObjekt o(nullptr, flags);
    o.SetPosition(TVektor(1, 2, 0));
    TSpeicher s;
    o.Speichere(s, mitZustand);
    return Von(s);
}

// A creature record around that base, with the creature's fields as its version has them.
Bytes Mons(uint32_t version, bool mitZustand, uint32_t flags = Objekt_IstLebendig)
{
    // Puts the record together by hand, field by field in reading order. Each version appends to
    // the one before, within the level part and within the state part, so the comparisons with the
    // version must stay in this order.
    Bauer b;
    b.Daten(Bobj(flags, mitZustand));
    if (version >= 257)
        b.Float(80.0f).Wort(3).Byte(0);
    if (version >= 258)
        b.Text("tod");
    // These fields exist in the save form alone. As the checks below read them back: velocity (1,
    // 2, 0), health 30, fear (0, 0, 4) and walking radius 0.4.
    if (mitZustand)
    {
        b.Float(1).Float(2).Float(0).Float(30.0f).Float(0).Float(0).Float(4).Float(0.4f);
        // A time is written as the clock frequency followed by the ticks. With the current
        // frequency, five times that many ticks come back unchanged.
        b.Zeit(uint64_t(gZeitFrequenz), 5 * gZeitFrequenz);
        if (version >= 259)
        {
            KollisionsForm f;
            // A centre 0.5 away from the middle plus a radius of 0.25 reaches 0.75, the overall
            // radius expected for version 260.
            f.AddKreis(0.5f, 0, 0.25f);
            TSpeicher s;
            f.Speichere(s);
            b.Daten(Von(s));
        }
        if (version >= 260)
            b.Float(6.0f);
    }
    return Segment("MONS", version, b.b);
}

TEST(MonsRecord, RoundTripIsByteExactInBothForms)
{
    for (bool mitZustand : {false, true})
    {
        // Every field gets a value of its own, so that one left out or swapped by the writer or
        // the reader shows up in the comparison.
        MonsterObjekt m(nullptr);
        m.SetPosition(TVektor(3, 4, 0));
        m.Tempo = TVektor(1, -2, 0.5f);
        m.Gesundheit = 42.0f;
        m.MaxGesundheit = 90.0f;
        m.Furcht = TVektor(0.1f, 0.2f, 0.3f);
        m.team = 5;
        m.LaufKollRadius = 0.45f;
        m.form.AddRechteck(-1, -1, 1, 1);
        m.BodenSkriptZeit = TZeit(777);
        m.AufFeindsuche = false;
        m.SterbeFilm = "abgang";
        m.Aktivitaet = 2.5f;
        TSpeicher eins;
        m.Speichere(eins, mitZustand);
        // A marker right behind the record: if the reader takes one field too many or too few, the
        // next word it finds is not this one.
        eins.SchreibeUInt(Ende);
        eins.Zurueckspulen();
        MonsterObjekt gelesen(nullptr);
        gelesen.Lade(eins, mitZustand);
        EXPECT_EQ(eins.LiesUInt(), Ende);
        TSpeicher zwei;
        gelesen.Speichere(zwei, mitZustand);
        // The first buffer holds the marker as well, so the second needs it before the two can be
        // equal byte for byte.
        zwei.SchreibeUInt(Ende);
        EXPECT_EQ(Von(zwei), Von(eins));
        EXPECT_EQ(gelesen.MaxGesundheit, 90.0f);
        // The level form does not carry the current health; the creature starts with its maximum
        // of 90. The shape is likewise part of the save form alone.
        EXPECT_EQ(gelesen.Gesundheit, mitZustand ? 42.0f : 90.0f);
        EXPECT_EQ(gelesen.team, 5u);
        EXPECT_EQ(gelesen.SterbeFilm, "abgang");
        EXPECT_EQ(gelesen.form.GetAnzahl(), mitZustand ? 1u : 0u);
    }
}

// A creature whose maximum no share can be taken of, or whose health no hit brings to 0, is a broken record, in a
// level and in a save alike; a dead creature, however dead, and a level's creature without a maximum read.
TEST(MonsRecord, NumbersNoHitOrDifficultyCouldUseAreRefused)
{
    // Rows without state test the maximum, as health is not in that form. Of the infinite values
    // just a health of -INFINITY is read: it lies below 0, so the creature is simply dead. A
    // maximum of 0 passes in a level, a negative one does not.
    const struct
    {
        float maximum, gesundheit;
        bool mitZustand, gelesen;
    } faelle[] = {
        {NAN, 0.0f, false, false},        {INFINITY, 0.0f, false, false}, {-INFINITY, 0.0f, false, false},
        {-1.0f, 0.0f, false, false},      {0.0f, 0.0f, false, true},      {80.0f, 0.0f, false, true},
        {80.0f, NAN, true, false},        {80.0f, INFINITY, true, false}, {80.0f, -INFINITY, true, true},
        {80.0f, -5.0f, true, true},       {80.0f, 40.0f, true, true},     {NAN, 40.0f, true, false},
    };
    for (const auto& f : faelle)
    {
        MonsterObjekt m(nullptr);
        // The writer takes these numbers as they are, so the refusal has to come from Lade.
        m.MaxGesundheit = f.maximum;
        m.Gesundheit = f.gesundheit;
        TSpeicher s;
        m.Speichere(s, f.mitZustand);
        s.Zurueckspulen();
        MonsterObjekt gelesen(nullptr);
        LogMitschnitt log;
        bool ok = true;
        try
        {
            gelesen.Lade(s, f.mitZustand);
        }
        catch (const Quarn_Ausnahme& a)
        {
            ok = false;
            // The message must name the health, or a record refused for some other reason would
            // pass as well.
            EXPECT_NE(a.meldung.find("Gesundheit"), std::string::npos) << a.meldung;
        }
        EXPECT_EQ(ok, f.gelesen) << f.maximum << " / " << f.gesundheit << (f.mitZustand ? " with state" : "");
    }
}

TEST(MonsRecord, ReadsEveryOlderVersion)
{
    // Each case brings its record, the form to read it in, and a check that runs on the loaded
    // creature.
    struct Fall
    {
        const char* name;
        Bytes record;
        bool mitZustand;
        std::function<void(const MonsterObjekt&)> pruefe;
    };
    const std::vector<Fall> faelle = {
        {"v256: the base record only; creatures of old levels can burn", Mons(256, false), false,
         [](const MonsterObjekt& m) {
             EXPECT_EQ(m.GetPosition(), TVektor(1, 2, 0));
             // Nothing in this record sets a maximum, so the creature keeps the one it was
             // constructed with.
             EXPECT_EQ(m.MaxGesundheit, 100.0f);
             // The base record was written with Objekt_IstLebendig alone; loading adds the burn
             // flag. That holds up to version 260, while from 261 on the saved flags count as they
             // are.
             EXPECT_EQ(m.GetFlags(), uint32_t(Objekt_IstLebendig | Objekt_KannBrennen));
         }},
        {"v257: maximum, team and search; health follows the maximum", Mons(257, false), false,
         [](const MonsterObjekt& m) {
             EXPECT_EQ(m.MaxGesundheit, 80.0f);
             EXPECT_EQ(m.Gesundheit, 80.0f);
             EXPECT_EQ(m.team, 3u);
             EXPECT_FALSE(m.AufFeindsuche);
             EXPECT_EQ(m.SterbeFilm, "");
         }},
        {"v258 save form: a plain circle and the activity as it was", Mons(258, true), true,
         [](const MonsterObjekt& m) {
             EXPECT_EQ(m.SterbeFilm, "tod");
             EXPECT_EQ(m.Tempo, TVektor(1, 2, 0));
             EXPECT_EQ(m.Gesundheit, 30.0f);
             EXPECT_EQ(m.Furcht, TVektor(0, 0, 4));
             EXPECT_EQ(m.LaufKollRadius, 0.4f);
             EXPECT_EQ(m.BodenSkriptZeit, TZeit(5 * gZeitFrequenz));
             // A record without a shape falls back to the walking radius of 0.4, with no parts in
             // the shape.
             EXPECT_EQ(m.form.GetRadius(), 0.4f);
             EXPECT_EQ(m.form.GetAnzahl(), 0u);
             // This is the value set before loading, not one from the record: the activity is
             // stored from version 260 on.
             EXPECT_EQ(m.Aktivitaet, 7.0f);
         }},
        {"v260: the shape and the activity; still gains the burn flag", Mons(260, true), true,
         [](const MonsterObjekt& m) {
             EXPECT_EQ(m.form.GetAnzahl(), 1u);
             EXPECT_EQ(m.form.GetRadius(), 0.75f);
             EXPECT_EQ(m.Aktivitaet, 6.0f);
             EXPECT_TRUE(m.GetFlags() & Objekt_KannBrennen);
         }},
        {"v261 keeps the flags as saved", Mons(261, false), false,
         [](const MonsterObjekt& m) { EXPECT_EQ(m.GetFlags(), uint32_t(Objekt_IstLebendig)); }},
    };
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.name);
        // The end marker is appended here too, so each old version must be read to its exact
        // length.
        TSpeicher s = Speicher(Bauer{f.record}.Wort(Ende).b);
        MonsterObjekt m(nullptr);
        // Differs from the 6 in the record of version 260, which tells a field that was read from
        // one left alone.
        m.Aktivitaet = 7.0f;
        m.Lade(s, f.mitZustand);
        EXPECT_EQ(s.LiesUInt(), Ende);
        f.pruefe(m);
    }
}

class SpielerRecordTest : public SpielerTest
{
protected:
    // A player record around a creature record written by a creature, in any version from 257.
    Bytes Spil(uint32_t version, uint32_t weaponCount, uint32_t muni)
    {
        // The inner creature record comes from the current writer whatever the player's version,
        // and it is in the save form, so these records have to be loaded with state.
        MonsterObjekt m(nullptr);
        m.Gesundheit = 55.0f;
        TSpeicher mons;
        m.Speichere(mons, true);
        Bauer b;
        b.Daten(Von(mons)).Wort(2);
        // Versions before 263 have four bytes here that the reader must skip. If it did not, this
        // value would be taken for the number of weapons.
        if (version < 263)
            b.Wort(0xDEADBEEF);
        b.Wort(weaponCount);
        // Weapons with an even index are owned, and the ammunition rises by one per weapon:
        // starting at 5, weapon 2 has 7 rounds.
        for (uint32_t i = 0; i < weaponCount; ++i)
            b.Byte(i % 2 == 0 ? 1 : 0).Wort(muni + i);
        // Current weapon 4, torch owned with 12000 pieces, flashlight owned. The torch count lies
        // above the cap of 9999 on purpose.
        b.Wort(4).Byte(1).Wort(12000).Byte(1);
        // Two times of one and two seconds; the second is the one that comes back as letztesBlut.
        b.Zeit(uint64_t(gZeitFrequenz), gZeitFrequenz).Zeit(uint64_t(gZeitFrequenz), 2 * gZeitFrequenz);
        if (version >= 259)
            b.Wort(uint32_t(Aktion_Drehen));
        if (version >= 260)
            b.Zeit(uint64_t(gZeitFrequenz), 9 * gZeitFrequenz);
        // From here on whole nested records follow, first the values and, from version 262, the
        // animation. Each has to take up exactly its own length for the next to be found.
        if (version >= 261)
        {
            TEigenschaften werte;
            werte.Set<float>("kisten", 3.0f);
            TSpeicher s;
            TEigenschaften_Serialisierung::SchreibeBinaer(werte, s);
            b.Daten(Von(s));
        }
        if (version >= 262)
        {
            AnimZustand a;
            a.SetAnim(seit, AnimZustand::HALTEN);
            TSpeicher s;
            a.Speichere(s);
            b.Daten(Von(s));
        }
        return Segment("SPIL", version, b.b);
    }
};

TEST_F(SpielerRecordTest, RoundTripIsByteExactInBothForms)
{
    for (bool mitZustand : {false, true})
    {
        SpielerObjekt s(&w.welt, 2);
        s.GetWaffen()[3]->Vorhanden = true;
        s.GetWaffen()[3]->Muni = 17;
        s.GetWurffackel()->Vorhanden = true;
        s.GetWurffackel()->Muni = 4;
        s.SetAktWaffe(3);
        s.GibTaschenlampe(true);
        s.SetModus(Aktion_Laufen);
        s.letzterSchaden = TZeit(11);
        s.letztesBlut = TZeit(22);
        s.geschuetztBis = TZeit(33);
        s.SpielerWerte.Set<float>("a.b", 1.5f);
        s.anim.SetAnim(seit, AnimZustand::SCHLEIFE);
        TSpeicher eins;
        s.Speichere(eins, mitZustand);
        eins.Zurueckspulen();
        // A fresh world, so that the entry in its player list can come from nothing but loading
        // and creating this one player.
        LadeWelt welt;
        // Created by its class name and without an index; the index 2 has to come from the record.
        // Loading must then register the player in slot 2 and leave slot 0 empty.
        BasisObjekt* o = ObjekteHelfer::ErstelleObjekt("SpielerObjekt", &welt);
        o->Lade(eins, mitZustand);
        auto& g = dynamic_cast<SpielerObjekt&>(*o);
        EXPECT_EQ(g.GetSpielerIndex(), 2u);
        EXPECT_EQ(welt.spieler[2], o);
        EXPECT_EQ(welt.spieler[0], nullptr);
        TSpeicher zwei;
        g.Speichere(zwei, mitZustand);
        EXPECT_EQ(Von(zwei), Von(eins));
        if (mitZustand)
        {
            EXPECT_EQ(g.GetAktWaffe(), 3u);
            EXPECT_EQ(g.GetWaffen()[3]->Muni, 17u);
            // The look goes with the weapon in hand: weapon 3 gives the definition "spieler_3".
            EXPECT_EQ(g.GetDef(), grafik.grafik->GetObjektDef("spieler_3"));
            EXPECT_EQ(g.anim.sequenz, seit);
        }
        delete o;
        // Deleting the player clears its slot in the world, so no dangling pointer stays behind.
        EXPECT_EQ(welt.spieler[2], nullptr);
    }
}

TEST_F(SpielerRecordTest, OlderVersionsAndCaps)
{
    struct Fall
    {
        const char* name;
        uint32_t version, waffen, muni;
        std::function<void(const SpielerObjekt&)> pruefe;
    };
    const std::vector<Fall> faelle = {
        {"v263 with an entry beyond the seven weapons", 263, 8, 12000,
         [](const SpielerObjekt& s) {
             // Ammunition is capped on reading: 12000 for weapon 0 and 12006 for weapon 6 both
             // become 9999.
             EXPECT_EQ(s.GetWaffen()[0]->Muni, 9999u);
             EXPECT_FALSE(s.GetWaffen()[1]->Vorhanden);
             EXPECT_EQ(s.GetWaffen()[6]->Muni, 9999u);
             EXPECT_TRUE(s.GetWaffen()[4]->Vorhanden);
             // Proves that the eighth weapon entry was read past although there is no slot for it.
             // Were it left in the stream, this field and all that follow would be read from the
             // wrong place.
             EXPECT_EQ(s.GetAktWaffe(), 4u);
             EXPECT_EQ(s.GetWurffackel()->Muni, 9999u);
             EXPECT_TRUE(s.HatTaschenlampe());
             EXPECT_EQ(s.GetModus(), uint32_t(Aktion_Drehen));
             EXPECT_EQ(s.geschuetztBis, TZeit(9 * gZeitFrequenz));
             EXPECT_NE(s.SpielerWerte.FindeKnoten("kisten"), nullptr);
             EXPECT_EQ(s.anim.modus, uint32_t(AnimZustand::HALTEN));
         }},
        {"v262 skips four bytes before the weapons", 262, 7, 5,
         [](const SpielerObjekt& s) {
             EXPECT_EQ(s.GetWaffen()[2]->Muni, 7u);
             EXPECT_EQ(s.letztesBlut, TZeit(2 * gZeitFrequenz));
             EXPECT_EQ(s.anim.modus, uint32_t(AnimZustand::HALTEN));
         }},
        {"v258 leaves mode and protection as they were", 258, 7, 5,
         [](const SpielerObjekt& s) {
             // Mode, protection, values and animation are not in this record, so the state from
             // before loading must remain: the mode of a new player, the 77 and the cleared
             // animation set below.
             EXPECT_EQ(s.GetModus(), uint32_t(Aktion_Alles));
             EXPECT_EQ(s.geschuetztBis, TZeit(77));
             EXPECT_EQ(s.SpielerWerte.FindeKnoten("kisten"), nullptr);
             EXPECT_EQ(s.anim.modus, 0u);
             EXPECT_EQ(s.GetSpielerIndex(), 2u);
             EXPECT_EQ(s.Gesundheit, 55.0f);
         }},
    };
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.name);
        TSpeicher s = Speicher(Bauer{Spil(f.version, f.waffen, f.muni)}.Wort(Ende).b);
        SpielerObjekt spieler(&w.welt);
        // Set to recognisable values before loading, so the older versions can show that they
        // leave these fields alone.
        spieler.geschuetztBis = TZeit(77);
        spieler.anim.SetAnim(nullptr, 0);
        spieler.Lade(s, true);
        EXPECT_EQ(s.LiesUInt(), Ende);
        f.pruefe(spieler);
    }
}

TEST_F(SpielerRecordTest, ALevelRecordGivesTheArmoursHealth)
{
    ProfilUmgebung profile;
    profile.StarteVerwaltung();
    // Read from the current profile while the level record is loaded, so the profile has to be
    // started and filled before that. With these two bits set the player gets a health of 120.
    AktuellesProfil()->GetWerte().Set<unsigned int>("waffe.ruestung", 0b11u);
    SpielerObjekt muster(nullptr);
    // A value far from the expected one: the 5 in the record must give way to the health from the
    // armour.
    muster.Gesundheit = muster.MaxGesundheit = 5.0f;
    TSpeicher s;
    muster.Speichere(s, false);
    s.Zurueckspulen();
    SpielerObjekt gelesen(&w.welt);
    gelesen.Lade(s, false);
    EXPECT_EQ(gelesen.Gesundheit, 120.0f);
    EXPECT_EQ(gelesen.MaxGesundheit, 120.0f);
}

TEST_F(SpielerTest, TheSnapshotCarriesTheEquipmentWithItsCaps)
{
    SpielerObjekt alt(&w.welt);
    for (unsigned i : {0u, 2u, 5u})
    {
        alt.GetWaffen()[i]->Vorhanden = true;
        alt.GetWaffen()[i]->Muni = 100 * (i + 1);
    }
    // Replaces the 600 from the loop by a count above the cap, while the torches sit exactly on
    // the cap and must come through unchanged.
    alt.GetWaffen()[5]->Muni = 12000;
    alt.GetWurffackel()->Vorhanden = true;
    alt.GetWurffackel()->Muni = 9999;
    alt.SetAktWaffe(5);
    alt.GibTaschenlampe(true);
    alt.SpielerWerte.Set<float>("schluessel", 1.0f);

    SpielerAusruestung schnappschuss;
    schnappschuss.Uebernimm(alt);
    // The snapshot takes the count over uncapped. It also survives saving and loading that way;
    // the cap to 9999 comes when WendeAn puts it on a player.
    EXPECT_EQ(schnappschuss.waffen[5].muni, 12000u);
    TSpeicher s;
    schnappschuss.Speichere(s);
    s.Zurueckspulen();
    SpielerAusruestung gelesen;
    gelesen.Lade(s);
    TSpeicher wieder;
    gelesen.Speichere(wieder);
    EXPECT_EQ(Von(wieder), Von(s));

    // Another player index than the source, since the equipment is not tied to the player it was
    // taken from. The look follows the weapon here too, giving "spieler_5".
    SpielerObjekt neu(&w.welt, 1);
    gelesen.WendeAn(neu);
    EXPECT_EQ(neu.GetAktWaffe(), 5u);
    EXPECT_EQ(neu.GetDef(), grafik.grafik->GetObjektDef("spieler_5"));
    EXPECT_EQ(neu.GetWaffen()[5]->Muni, 9999u);
    EXPECT_EQ(neu.GetWaffen()[2]->Muni, 300u);
    EXPECT_TRUE(neu.GetWaffen()[0]->Vorhanden);
    EXPECT_FALSE(neu.GetWaffen()[1]->Vorhanden);
    EXPECT_EQ(neu.GetWurffackel()->Muni, 9999u);
    EXPECT_TRUE(neu.HatTaschenlampe());
    EXPECT_NE(neu.SpielerWerte.FindeKnoten("schluessel"), nullptr);
}

TEST(SpauRecord, FieldsInTheirOrder)
{
    SpielerAusruestung a;
    a.aktWaffe = 6;
    a.fackelVorhanden = true;
    a.fackeln = 3;
    a.Taschenlampe = true;
    // The largest count the field can hold is written unchanged, as the writer applies no cap.
    a.waffen[1] = {true, 0xFFFFFFFFu};
    TSpeicher s;
    a.Speichere(s);
    TSpeicher leer;
    // Even an empty set of values has its own record, which closes the snapshot.
    TEigenschaften_Serialisierung::SchreibeBinaer(TEigenschaften{}, leer);
    Bauer b;
    // Current weapon, torch owned, number of torches, flashlight; then one byte and one word for
    // each of the seven weapons. The expected bytes are built without the snapshot's own writer,
    // so a change of order or version shows, which a round trip alone would miss.
    b.Wort(6).Byte(1).Wort(3).Byte(1);
    for (int i = 0; i < 7; ++i)
        b.Byte(i == 1 ? 1 : 0).Wort(i == 1 ? 0xFFFFFFFFu : 0);
    b.Daten(Von(leer));
    EXPECT_EQ(Von(s), Segment("SPAU", 256, b.b));
}

// A child of the neighbour, named, with a shape, weapons, values and an animation.
Bytes GuterSpieler(bool mitZustand, const AnimSequenz* sequenz, bool alsSpieler)
{
    LadeWelt welt;
    auto* nachbar = new BasisObjekt(&welt);
    MonsterObjekt* m = alsSpieler ? new SpielerObjekt(&welt, 1) : new MonsterObjekt(&welt);
    // The parent gives the record a link to another object, and the name gives the tests something
    // to recognise the creature by.
    m->SetVater(nachbar);
    m->SetEigename("held");
    m->form.AddKreis(0, 0.5f, 0.3f);
    m->SterbeFilm = "ende";
    // Weapons, values and animation exist for players alone; a plain creature skips this and the
    // same function serves both tests.
    if (auto* s = dynamic_cast<SpielerObjekt*>(m))
    {
        s->GetWaffen()[1]->Vorhanden = true;
        s->GetWaffen()[1]->Muni = 20;
        s->SetAktWaffe(1);
        s->SpielerWerte.Set<float>("x.y", 2.0f);
        s->anim.SetAnim(sequenz, AnimZustand::SCHLEIFE);
    }
    TSpeicher s;
    m->Speichere(s, mitZustand);
    // Both objects go before the world they belong to. The returned bytes are a copy and need none
    // of the three.
    delete m;
    delete nachbar;
    return Von(s);
}

TEST_F(SpielerTest, HostileCreatureRecords)
{
    for (bool mitZustand : {false, true})
    {
        SCOPED_TRACE(mitZustand);
        // The helper gets a valid record to start from and a function that makes a fresh target in
        // the world it is given.
        PruefeFeindlicheObjekte(GuterSpieler(mitZustand, lauf, false), mitZustand, "held",
                                [](Welt& welt) { return new MonsterObjekt(&welt); });
    }
}

TEST_F(SpielerTest, HostilePlayerRecords)
{
    for (bool mitZustand : {false, true})
    {
        SCOPED_TRACE(mitZustand);
        // Made by class name and without an index, the way the round trip test does it, so the
        // player index is taken from the record under test.
        PruefeFeindlicheObjekte(GuterSpieler(mitZustand, lauf, true), mitZustand, "held",
                                [](Welt& welt) { return ObjekteHelfer::ErstelleObjekt("SpielerObjekt", &welt); });
    }
}

// The same for the records that are values: read into a fresh value, a refused one leaves it as it was.
template <class T, class Pruefe> void PruefeFeindlicheWerte(const Bytes& gut, Pruefe unveraendert)
{
    LogMitschnitt log;
    int abgelehnt = 0;
    // Runs the reader on altered copies of the good record, each with its length n. The words
    // listed are awkward as a count or a length: zero, one, the largest signed value and values
    // close to or at the unsigned limit.
    FuehreMutationenAus(gut, {0u, 1u, 0x7FFFFFFFu, 0xFFFFFFF0u, 0xFFFFFFFFu}, [&](const Bytes& b, size_t n) {
        // Cleared for each altered record, so a message found below belongs to this one and not to
        // an earlier refusal.
        log.zeilen.clear();
        T wert = unveraendert.muster();
        TSpeicher s = Speicher(b, n);
        try
        {
            unveraendert.lade(wert, s);
        }
        catch (const Quarn_Ausnahme& a)
        {
            ++abgelehnt;
            // A refusal must also be logged, with the same text the exception carries, and must
            // leave the value as it was, with nothing half loaded.
            EXPECT_TRUE(log.Enthaelt("!Ausnahme \"" + a.meldung + "\"")) << a.meldung;
            EXPECT_TRUE(unveraendert.gleich(wert));
        }
        // Holds after success and refusal alike: the reader must not run past the end of the data.
        ASSERT_LE(s.GetPosition(), s.GetGroesse());
    });
    // If no record had been refused, the checks in the handler would not have run at all.
    EXPECT_GT(abgelehnt, 0);
}

TEST(KreaturRecordMutation, SnapshotBloodAndPathRecords)
{
    SpielerAusruestung a;
    a.aktWaffe = 2;
    a.fackeln = 5;
    a.waffen[3] = {true, 40};
    a.SpielerWerte.Set<float>("q", 1.0f);
    TSpeicher spau;
    a.Speichere(spau);
    // Gives the template its three parts: a fresh value, how to load it, and how to tell that it
    // is untouched. The comparison looks at fields the good record fills with other values, so a
    // partial load is noticed.
    struct
    {
        SpielerAusruestung muster() const { return SpielerAusruestung{}; }
        void lade(SpielerAusruestung& x, TSpeicher& s) const { x.Lade(s); }
        bool gleich(const SpielerAusruestung& x) const
        {
            return x.aktWaffe == 0 && x.fackeln == 0 && !x.waffen[3].vorhanden && !x.SpielerWerte.FindeKnoten("q");
        }
    } ausruestung;
    PruefeFeindlicheWerte<SpielerAusruestung>(Von(spau), ausruestung);

    BlutHelfer blut(nullptr);
    // Both fields differ from the 0 of a fresh value, which is what the comparison below relies
    // on.
    blut.todesZustand = 2;
    blut.schadenSumme = 3.0f;
    TSpeicher smpf;
    blut.Speichere(smpf, true);
    struct
    {
        BlutHelfer muster() const { return BlutHelfer(nullptr); }
        void lade(BlutHelfer& x, TSpeicher& s) const { x.Lade(s, true); }
        bool gleich(const BlutHelfer& x) const { return x.todesZustand == 0 && x.schadenSumme == 0.0f; }
    } bluten;
    PruefeFeindlicheWerte<BlutHelfer>(Von(smpf), bluten);

    Weg weg;
    weg.punkte = {TVektor(1, 1, 0), TVektor(2, 2, 0), TVektor(3, 1, 0)};
    TSpeicher wegBytes;
    weg.Speichere(wegBytes);
    struct
    {
        Weg muster() const
        {
            Weg w;
            // Set by hand, so that a reader which resets the path before refusing the record is
            // caught as well; an untouched path has this state and no points.
            w.zustand = 9;
            return w;
        }
        void lade(Weg& x, TSpeicher& s) const { x.Lade(s); }
        bool gleich(const Weg& x) const { return x.zustand == 9 && x.punkte.empty(); }
    } wege;
    PruefeFeindlicheWerte<Weg>(Von(wegBytes), wege);
}
}
