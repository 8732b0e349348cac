// GeschossRecordTest.cpp -- the projectiles' records written by hand in every version, read field by field and
// written back byte for byte; copies through the factory; damaged records refused or read without a broken number.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "Geschosse/FeuerballSchussObjekt.h"
#include "Geschosse/FlammenwerferSchussObjekt.h"
#include "Geschosse/GranatenwerferSchussObjekt.h"
#include "Geschosse/LichtGranateObjekt.h"
#include "Geschosse/PhaserSchussObjekt.h"
#include "Geschosse/PlasmaSchussObjekt.h"
#include "Geschosse/RaketeObjekt.h"
#include "Geschosse/WurfPaketObjekt.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Objekte/FeindlicheRecords.h"
#include "Objekte/ObjekteHelfer.h"
#include "Objekte/PartikelKomponente.h"
#include "Waffen/WaffenTestHilfe.h"

using namespace Logik;
using namespace recordtest;
using namespace waffentest;

namespace
{
// One record form: fields after the base record, what must have been read, and whether it is the newest form
// (then it is written back byte for byte).
struct GeschossForm
{
    // Version number put into the header of the segment that PruefeFormen builds; for the newest
    // form, this number plus one must be refused.
    uint32_t version;
    // Only the class's own fields. PruefeFormen puts the base record from Bobj in front of them,
    // so no form repeats it here.
    Bytes felder;
    // Called with the object straight after loading and before it is written back, so it sees just
    // what the reader set or left alone.
    std::function<void(BasisObjekt&)> pruefe;
    // Exactly one form per class needs this set to true: PruefeFormen takes the version for the
    // level form and for the refused newer record from it. With none set, that version would stay
    // 0.
    bool neueste;
};

// Shared ground for the record tests. SetUp prepares the definitions and the sequence, Bobj and
// Anzu build the expected bytes, and PruefeFormen runs a table of forms through load, check and
// write.
class GeschossRecordTest : public Schiessstand
{
protected:
    void SetUp() override
    {
        // The base set-up runs first, and the sequence must exist before a test calls Anzu or
        // PruefeAnim, as both use the pointer kept here.
        Schiessstand::SetUp();
        sequenz = grafik.Sequenz("funken", 3);
        // These are the definition names that Bobj and the projectiles' constructors are tested
        // with; each gets at least one value before a record refers to it.
        for (const char* name :
             {"raketenwerfer_2", "granatwerfer_1", "feuer_3", "wurffackel", "plasma", "phaser", "feuerball", "paket"})
            Def(name).SetFloat("x", 1.0f);
        // Long lives, so that damaged records fly through their updates instead of ending at once.
        for (const char* name : {"raketenwerfer_2", "granatwerfer_1"})
            Def(name).SetZeit("flugDauer", TZeit::AusSekunden(10.0f));
        // The key for the life differs by class: rocket and grenade use flugDauer, these three
        // lebensdauer, and the plasma bolt below reichweite, which is a time here too.
        for (const char* name : {"feuer_3", "wurffackel", "phaser"})
            Def(name).SetZeit("lebensdauer", TZeit::AusSekunden(10.0f));
        Def("plasma").SetZeit("reichweite", TZeit::AusSekunden(10.0f));
    }
    // The base record of an object at (3.5, 4.25, 0.5) turned by 0.75, with the definition of that name; a flare's
    // holds its sparks.
    Bytes Bobj(bool mitZustand, const std::string& defName, int punkteZielSpieler = -1)
    {
        // A plain base object without a world is enough, because the bytes before a projectile's
        // own fields are those that BasisObjekt::Speichere writes. The position, angle and
        // definition set here are what PruefeFormen later expects to find.
        BasisObjekt b(nullptr);
        b.SetPosition(TVektor(3.5f, 4.25f, 0.5f));
        b.SetWinkel(0.75f);
        b.SetDef(grafik.grafik->GetObjektDef(defName));
        b.SetPunkteZielSpieler(punkteZielSpieler);
        if (defName == "wurffackel")
        {
            // The flare's record has to hold this component in slot 0, otherwise the object read
            // from it could not write the same bytes again. The other classes get a record without
            // components.
            auto* funken = new PartikelKomponente;
            funken->effekt = "fackel_spratz";
            funken->relPosition = TVektor(0.28125f, 0, 0);
            b.AddKomponente(funken, 0);
        }
        TSpeicher s;
        // mitZustand picks the form with running state or the shorter level form; the same flag
        // has to go to Lade when the bytes are read.
        b.Speichere(s, mitZustand);
        return Von(s);
    }
    // An animation playing the three-frame sequence "funken" in a loop, at frame 1.
    Bytes Anzu()
    {
        // The frame is set after the sequence, and is 1 instead of 0 so that a reader which skips
        // the frame and leaves it at zero is noticed. With three frames, 1 is a valid index.
        AnimZustand a;
        a.SetAnim(sequenz, AnimZustand::SCHLEIFE);
        a.frame = 1;
        TSpeicher s;
        a.Speichere(s);
        return Von(s);
    }
    // Compares the sequence by pointer: the reader has to find the very sequence that SetUp made,
    // not build an equal one.
    void PruefeAnim(const AnimZustand& a)
    {
        EXPECT_EQ(a.sequenz, sequenz);
        EXPECT_EQ(a.frame, 1u);
    }
    // Every form read into a fresh object of the class; the level form and a record of a newer version too.
    void PruefeFormen(const char* klasse, const char (&kennung)[5], const std::string& defName,
                      const std::vector<GeschossForm>& formen)
    {
        // Filled by the form marked as newest and used after the loop, so the level form and the
        // refused record follow the table when a class gets a new version.
        uint32_t neueste = 0;
        for (const GeschossForm& f : formen)
        {
            SCOPED_TRACE(std::string(klasse) + " " + std::to_string(f.version));
            // The base record comes first and the class's fields follow, all inside one segment
            // with the class's identifier and the version of this form.
            const Bytes record = Segment(kennung, f.version, Bauer().Daten(Bobj(true, defName)).Daten(f.felder).b);
            // The object comes from the factory by class name, as the record's identifier does not
            // settle the class: FLWS serves flame, flare and plasma bolt alike.
            BasisObjekt* o = ObjekteHelfer::ErstelleObjekt(klasse, &w.welt);
            TSpeicher s = Speicher(record);
            o->Lade(s, true);
            // Nothing may be left over. A reader that overlooks a field at the end of an old form
            // would pass the value checks but leave its bytes unread.
            EXPECT_EQ(s.GetRest(), 0u);
            EXPECT_EQ(o->GetPosition(), TVektor(3.5f, 4.25f, 0.5f));
            f.pruefe(*o);
            // Older forms are only read. An object is saved in the newest form, so an old record
            // would come back with another version and more fields.
            if (f.neueste)
            {
                neueste = f.version;
                TSpeicher wieder;
                o->Speichere(wieder, true);
                // Compares the whole segment, header included, so fields that pruefe does not look
                // at are covered as well.
                EXPECT_EQ(Von(wieder), record);
            }
            delete o;
        }
        SCOPED_TRACE(klasse);
        // The level form holds the base record alone: none of the class's own fields follow it,
        // although the version in the header is the newest.
        const Bytes ebene = Segment(kennung, neueste, Bobj(false, defName));
        BasisObjekt* o = ObjekteHelfer::ErstelleObjekt(klasse, &w.welt);
        TSpeicher s = Speicher(ebene);
        o->Lade(s, false);
        TSpeicher wieder;
        o->Speichere(wieder, false);
        // If the class wrote its running state here in spite of the false flag, the bytes would be
        // longer than those read.
        EXPECT_EQ(Von(wieder), ebene);
        delete o;
        // A version this build does not know is refused.
        LogMitschnitt log;
        o = ObjekteHelfer::ErstelleObjekt(klasse, &w.welt);
        // The content is the level form that was accepted just above, so only the version can be
        // the cause of the refusal. For the grenade, whose newest version is 257, this is 258.
        TSpeicher neuer = Speicher(Segment(kennung, neueste + 1, Bobj(false, defName)));
        EXPECT_THROW(o->Lade(neuer, false), Quarn_Ausnahme);
        // The object outlives the failed load and has to be deletable in the state the exception
        // left it in.
        delete o;
    }

    // Set in SetUp and shared by Anzu, which writes it into records, and PruefeAnim, which expects
    // it back.
    const AnimSequenz* sequenz = nullptr;
};

TEST_F(GeschossRecordTest, Rakete)
{
    // The order is the order in the record: shooter, team, three floats of velocity, damage,
    // radius, end time, acceleration, turning speed and last the animation. The values differ from
    // field to field, apart from the two ones, so that most swapped fields show.
    const Bytes felder = Bauer()
                             .Zahl(7)
                             .Zahl(1)
                             .Float(1)
                             .Float(2)
                             .Float(3)
                             .Float(50)
                             .Float(2.5f)
                             .Zeit(F, 12345)
                             .Float(4)
                             .Float(0.5f)
                             .Daten(Anzu())
                             .b;
    PruefeFormen("RaketeObjekt", "RKTE", "raketenwerfer_2",
                 {{256, felder,
                   [&](BasisObjekt& o) {
                       auto& r = Als<RaketeObjekt>(o);
                       EXPECT_EQ(r.schuetzeId, 7);
                       EXPECT_EQ(r.team, 1);
                       EXPECT_EQ(r.tempo, TVektor(1, 2, 3));
                       EXPECT_EQ(r.schaden, 50.0f);
                       EXPECT_EQ(r.radius, 2.5f);
                       EXPECT_EQ(r.endZeit.ticks, 12345);
                       EXPECT_EQ(r.beschleunigung, 4.0f);
                       EXPECT_EQ(r.drehTempo, 0.5f);
                       // The record has no field for stufe; a rocket made by class name and then
                       // loaded keeps 0.
                       EXPECT_EQ(r.stufe, 0u);
                       PruefeAnim(r.anim);
                   },
                   true}});
}

TEST_F(GeschossRecordTest, Granate)
{
    // The part both versions share. Version 257 puts the distance flown between it and the
    // animation, so the reader must decide by version before it reaches the animation; appending
    // at the end would not match.
    const Bytes basis = Bauer().Zahl(2).Float(1).Float(-1).Float(0).Zeit(F, 999).b;
    PruefeFormen("GranatenwerferSchussObjekt", "GRNT", "granatwerfer_1",
                 {{257, Bauer().Daten(basis).Float(2.5f).Daten(Anzu()).b,
                   [&](BasisObjekt& o) {
                       auto& g = Als<GranatenwerferSchussObjekt>(o);
                       EXPECT_EQ(g.team, 2);
                       EXPECT_EQ(g.tempo, TVektor(1, -1, 0));
                       EXPECT_EQ(g.endZeit.ticks, 999);
                       EXPECT_EQ(g.weg, 2.5f);
                       PruefeAnim(g.anim);
                   },
                   true},
                  {256, Bauer().Daten(basis).Daten(Anzu()).b,
                   [&](BasisObjekt& o) {
                       // Version 256 has no distance, so the grenade counts from 0 again after
                       // loading. The animation check proves that the reader did not take its
                       // first bytes for the missing float.
                       EXPECT_EQ(Als<GranatenwerferSchussObjekt>(o).weg, 0.0f);
                       PruefeAnim(Als<GranatenwerferSchussObjekt>(o).anim);
                   },
                   false}});
}

TEST_F(GeschossRecordTest, Flamme)
{
    // Fields present in all four versions: shooter 4, team 0, start time 77, life 0.6, velocity
    // (5, 0, 0) and last creature hit 9. Each later version adds its fields behind these and
    // before the animation: 257 the hits, 258 the damage factor, 259 two sizes and four colours.
    const Bytes basis = Bauer().Zahl(4).Zahl(0).Zeit(F, 77).Float(0.6f).Float(5).Float(0).Float(0).Zahl(9).b;
    Bauer farben;
    // Sixteen floats make four colours of four parts, each value being its index divided by 16.
    // The first colour is therefore 0, 0.0625, 0.125, 0.1875, and the last, from index 12 on,
    // starts at 0.75. Sixteenths are exact in binary, so the comparison can be exact.
    for (int i = 0; i < 16; ++i)
        farben.Float(0.0625f * float(i));
    // Checks what every version must deliver. The animation is included because it stands last: if
    // a reader took one field too many or too few for its version, the animation would come out
    // wrong.
    const auto Gemeinsam = [&](BasisObjekt& o) {
        auto& f = Als<FlammenwerferSchussObjekt>(o);
        EXPECT_EQ(f.schuetzeId, 4);
        EXPECT_EQ(f.team, 0);
        EXPECT_EQ(f.startZeit.ticks, 77);
        EXPECT_EQ(f.lebensdauer, 0.6f);
        EXPECT_EQ(f.tempo, TVektor(5, 0, 0));
        EXPECT_EQ(f.letzterTrefferId, 9);
        PruefeAnim(f.anim);
    };
    PruefeFormen("FlammenwerferSchussObjekt", "FLWS", "feuer_3",
                 {{259,
                   Bauer().Daten(basis).Zahl(2).Float(0.5f).Float(0.25f).Float(1.5f).Daten(farben.b).Daten(Anzu()).b,
                   [&](BasisObjekt& o) {
                       Gemeinsam(o);
                       auto& f = Als<FlammenwerferSchussObjekt>(o);
                       EXPECT_EQ(f.treffer, 2);
                       EXPECT_EQ(f.schadensFaktor, 0.5f);
                       EXPECT_EQ(f.startGroesse, 0.25f);
                       EXPECT_EQ(f.endGroesse, 1.5f);
                       // The first and the last of the four colours are compared by value, which
                       // fixes both ends of the block; the two between them are covered by the
                       // byte comparison of this newest form.
                       EXPECT_EQ(f.startFarbe, TAlphaFarbe(0, 0.0625f, 0.125f, 0.1875f));
                       EXPECT_EQ(f.endLicht, TAlphaFarbe(0.75f, 0.8125f, 0.875f, 0.9375f));
                   },
                   true},
                  {258, Bauer().Daten(basis).Zahl(2).Float(0.5f).Daten(Anzu()).b,
                   [&](BasisObjekt& o) {
                       Gemeinsam(o);
                       EXPECT_EQ(Als<FlammenwerferSchussObjekt>(o).schadensFaktor, 0.5f);
                       // Sizes and colours are absent before version 259 and stay at zero.
                       EXPECT_EQ(Als<FlammenwerferSchussObjekt>(o).endGroesse, 0.0f);
                   },
                   false},
                  {257, Bauer().Daten(basis).Zahl(2).Daten(Anzu()).b,
                   [&](BasisObjekt& o) {
                       Gemeinsam(o);
                       EXPECT_EQ(Als<FlammenwerferSchussObjekt>(o).treffer, 2);
                       // A missing damage factor reads as 1, not as 0 like the other missing
                       // fields, so a flame from an old record keeps its full damage when the
                       // factor is multiplied in.
                       EXPECT_EQ(Als<FlammenwerferSchussObjekt>(o).schadensFaktor, 1.0f);
                   },
                   false},
                  {256, Bauer().Daten(basis).Daten(Anzu()).b,
                   [&](BasisObjekt& o) {
                       Gemeinsam(o);
                       EXPECT_EQ(Als<FlammenwerferSchussObjekt>(o).treffer, 0);
                       EXPECT_EQ(Als<FlammenwerferSchussObjekt>(o).startFarbe, TAlphaFarbe(0, 0, 0, 0));
                   },
                   false}});
}

TEST_F(GeschossRecordTest, Fackel)
{
    // Start time, velocity, distance flown and fear time are in all versions. 257 adds thrower and
    // team, 258 the animation, so here each version only appends to the one before.
    const Bytes basis = Bauer().Zeit(F, 50).Float(1).Float(2).Float(0).Float(3.5f).Zeit(F, 60).b;
    PruefeFormen("LichtGranateObjekt", "FLWS", "wurffackel",
                 {{258, Bauer().Daten(basis).Zahl(3).Zahl(0).Daten(Anzu()).b,
                   [&](BasisObjekt& o) {
                       // The team in this form is 0, which is also the default; the form of
                       // version 257 below carries a 1 and so proves that the field is really
                       // read.
                       auto& f = Als<LichtGranateObjekt>(o);
                       EXPECT_EQ(f.startZeit.ticks, 50);
                       EXPECT_EQ(f.tempo, TVektor(1, 2, 0));
                       EXPECT_EQ(f.weg, 3.5f);
                       EXPECT_EQ(f.angstZeit.ticks, 60);
                       EXPECT_EQ(f.werferId, 3);
                       EXPECT_EQ(f.team, 0);
                       PruefeAnim(f.anim);
                   },
                   true},
                  {257, Bauer().Daten(basis).Zahl(3).Zahl(1).b,
                   [&](BasisObjekt& o) {
                       auto& f = Als<LichtGranateObjekt>(o);
                       EXPECT_EQ(f.team, 1);
                       // The animation of the constructor stays.
                       EXPECT_EQ(f.anim.sequenz, f.GetDef()->GetSequenz("grafik"));
                   },
                   false},
                  {256, basis,
                   [&](BasisObjekt& o) {
                       // Without the two fields there is no thrower, which is -1 since 0 is a
                       // valid object id, and the team is 0.
                       EXPECT_EQ(Als<LichtGranateObjekt>(o).werferId, -1);
                       EXPECT_EQ(Als<LichtGranateObjekt>(o).team, 0);
                   },
                   false}});
}

TEST_F(GeschossRecordTest, PlasmaUndPhaser)
{
    // The three times stand in the order range, start, end, with the team after the range. The
    // numbers fit together, 10 + 5000 = 5010, yet the end is stored as a field of its own.
    PruefeFormen("PlasmaSchussObjekt", "FLWS", "plasma",
                 {{256, Bauer().Float(20).Float(0).Float(0).Zeit(F, 5000).Zahl(1).Zeit(F, 10).Zeit(F, 5010).b,
                   [&](BasisObjekt& o) {
                       auto& p = Als<PlasmaSchussObjekt>(o);
                       EXPECT_EQ(p.tempo, TVektor(20, 0, 0));
                       EXPECT_EQ(p.reichweite.ticks, 5000);
                       EXPECT_EQ(p.team, 1);
                       EXPECT_EQ(p.startZeit.ticks, 10);
                       EXPECT_EQ(p.endZeit.ticks, 5010);
                       // The animation is not part of the record.
                       EXPECT_EQ(p.anim.sequenz, nullptr);
                   },
                   true}});
    // Unlike the plasma bolt, a phaser piece stores the time it has left, not a start and an end,
    // and its record has no team. Its animation is part of the record.
    PruefeFormen("PhaserSchussObjekt", "PHSO", "phaser",
                 {{256, Bauer().Float(0).Float(-8).Float(0).Zeit(F, 3000).Daten(Anzu()).b,
                   [&](BasisObjekt& o) {
                       auto& p = Als<PhaserSchussObjekt>(o);
                       EXPECT_EQ(p.tempo, TVektor(0, -8, 0));
                       EXPECT_EQ(p.restZeit.ticks, 3000);
                       PruefeAnim(p.anim);
                   },
                   true}});
}

TEST_F(GeschossRecordTest, FeuerballUndPaket)
{
    // Velocity, damage, range and distance flown are common to all versions. 257 appends the
    // animation and 258 one more number after it, so the animation is not the last field here.
    const Bytes basis = Bauer().Float(3).Float(4).Float(0).Float(15).Float(10).Float(2).b;
    PruefeFormen("FeuerballSchussObjekt", "FEBA", "feuerball",
                 {{258, Bauer().Daten(basis).Daten(Anzu()).Zahl(6).b,
                   [&](BasisObjekt& o) {
                       auto& f = Als<FeuerballSchussObjekt>(o);
                       EXPECT_EQ(f.tempo, TVektor(3, 4, 0));
                       EXPECT_EQ(f.schaden, 15.0f);
                       EXPECT_EQ(f.reichweite, 10.0f);
                       EXPECT_EQ(f.weg, 2.0f);
                       EXPECT_EQ(f.schweif, 6);
                       PruefeAnim(f.anim);
                   },
                   true},
                  {257, Bauer().Daten(basis).Daten(Anzu()).b,
                   [&](BasisObjekt& o) { EXPECT_EQ(Als<FeuerballSchussObjekt>(o).schweif, -1); }, false},
                  {256, basis,
                   [&](BasisObjekt& o) {
                       // Version 256 ends before the animation, so the one chosen from the
                       // definition has to stay. The expected sequence is looked up in the same
                       // definition the object now has.
                       auto& f = Als<FeuerballSchussObjekt>(o);
                       EXPECT_EQ(f.anim.sequenz, f.GetDef()->GetSequenz("grafik"));
                   },
                   false}});
    PruefeFormen(
        "WurfPaketObjekt", "WUPO", "paket",
        {{256,
          Bauer().Zahl(5).Float(1).Float(0).Float(0.5f).Float(7).Float(8).Float(0.5f).Float(4).Float(9).Daten(Anzu()).b,
          [&](BasisObjekt& o) {
              // Target id and offset come first, then the target point. tempo is a single number
              // for the parcel, not a vector as in the other projectiles, so only one float stands
              // between the point and the whole distance.
              auto& p = Als<WurfPaketObjekt>(o);
              EXPECT_EQ(p.zielId, 5);
              EXPECT_EQ(p.zielVersatz, TVektor(1, 0, 0.5f));
              EXPECT_EQ(p.zielPunkt, TVektor(7, 8, 0.5f));
              EXPECT_EQ(p.tempo, 4.0f);
              EXPECT_EQ(p.gesamtWeg, 9.0f);
              PruefeAnim(p.anim);
          },
          true}});
}

// Every projectile, launched, with its running state: saved and read back into a factory object alike.
std::vector<std::pair<const char*, std::function<BasisObjekt*(Welt&)>>> Geschosse(MonsterObjekt* schuetze)
{
    // The order counts: BeschaedigteRecords picks an entry by its index, and its range must cover
    // the list. The lambdas copy the shooter's pointer, so the shooter has to live as long as they
    // are called; null is allowed and used there. The world comes in as an argument, so one list
    // can launch into different worlds.
    return {
        {"RaketeObjekt",
         [=](Welt& w) { return new RaketeObjekt(&w, 2, TVektor(5, 5, 0), TVektor(3, 1, 0), schuetze); }},
        {"GranatenwerferSchussObjekt",
         [=](Welt& w) { return new GranatenwerferSchussObjekt(&w, schuetze, 1, TVektor(5, 5, 0), TVektor(3, 1, 0)); }},
        {"FlammenwerferSchussObjekt",
         [=](Welt& w) { return new FlammenwerferSchussObjekt(&w, 3, TVektor(5, 5, 0), TVektor(3, 1, 0), schuetze); }},
        {"LichtGranateObjekt",
         [=](Welt& w) { return new LichtGranateObjekt(&w, TVektor(5, 5, 0), TVektor(3, 1, 0), schuetze); }},
        {"PlasmaSchussObjekt",
         [](Welt& w) { return new PlasmaSchussObjekt(&w, "plasma", TVektor(5, 5, 0), TVektor(3, 1, 0), 1); }},
        {"PhaserSchussObjekt",
         [](Welt& w) { return new PhaserSchussObjekt(&w, "phaser", TVektor(5, 5, 0), TVektor(3, 1, 0)); }},
        {"FeuerballSchussObjekt",
         [](Welt& w) { return new FeuerballSchussObjekt(&w, TVektor(5, 5, 0), TVektor(3, 1, 0), 4.0f); }},
        {"WurfPaketObjekt",
         [](Welt& w) { return new WurfPaketObjekt(&w, "paket", TVektor(5, 5, 0), 3.0f, TVektor(9, 9, 0), nullptr); }},
    };
}

TEST_F(GeschossRecordTest, LaunchedProjectilesRoundTripAndCopyTheirBase)
{
    TestKreatur* schuetze = Schuetze(TVektor(4, 4, 0));
    for (const auto& [klasse, erzeuge] : Geschosse(schuetze))
    {
        SCOPED_TRACE(klasse);
        BasisObjekt* o = erzeuge(w.welt);
        // The name the object reports must be the name in the list, since that name creates the
        // object the record is read into.
        EXPECT_STREQ(ObjekteHelfer::GetKlassenName(o), klasse);
        for (bool mitZustand : {true, false})
        {
            TSpeicher eins;
            o->Speichere(eins, mitZustand);
            // After writing, the position is at the end; without rewinding, Lade would find
            // nothing to read.
            eins.Zurueckspulen();
            BasisObjekt* gelesen = ObjekteHelfer::ErstelleObjekt(klasse, &w.welt);
            gelesen->Lade(eins, mitZustand);
            TSpeicher zwei;
            gelesen->Speichere(zwei, mitZustand);
            // Comparing the two written records spares a check for each field: whatever the reader
            // loses or changes comes out as different bytes. The flag in the message tells which
            // form failed.
            EXPECT_EQ(Von(zwei), Von(eins)) << mitZustand;
            delete gelesen;
        }
        // The factory's copy: a fresh object of the class with the base part of the source.
        BasisObjekt* kopie = ObjekteHelfer::ErstelleKopieVon(*o);
        EXPECT_STREQ(ObjekteHelfer::GetKlassenName(kopie), klasse);
        EXPECT_EQ(kopie->GetPosition(), o->GetPosition());
        EXPECT_EQ(kopie->GetWinkel(), o->GetWinkel());
        EXPECT_EQ(kopie->GetFlags(), o->GetFlags());
        // The copy belongs to no world even though its source does, so the test has to delete it
        // itself.
        EXPECT_EQ(kopie->GetWelt(), nullptr);
        // The component list can have empty slots, so its length says nothing; only slots that
        // hold a component are counted.
        const auto Anzahl = [](const BasisObjekt* x) {
            int n = 0;
            for (const BasisKomponente* k : x->GetKomponenten())
                n += k != nullptr;
            return n;
        };
        EXPECT_EQ(Anzahl(kopie), Anzahl(o));
        // The flare's kind of component refers to a running effect by id. The copy has to start
        // with -1, none, as otherwise two components would claim the same effect. Classes without
        // such a component in slot 0 skip this.
        if (auto* park = dynamic_cast<PartikelKomponente*>(kopie->GetKomponente(0)))
        {
            EXPECT_EQ(park->effektId, -1);
        }
        delete kopie;
        delete o;
    }
}

// A parcel deletes its children; a broken record that named another object as its child leaves that object alive.
TEST_F(GeschossRecordTest, ABrokenParcelRecordDeletesNoOtherObject)
{
    // Declared outside the block so that the bytes outlive the world they were written in.
    Bytes gut;
    {
        LadeWelt welt;
        auto* paket = new WurfPaketObjekt(&welt, "paket", TVektor(5, 5, 0), 3.0f, TVektor(9, 9, 0), nullptr);
        auto* licht = new BasisObjekt(&welt);
        // Makes the light a child of the parcel, so the parcel's record names it by its id in this
        // world.
        licht->SetVater(paket);
        TSpeicher s;
        paket->Speichere(s, true);
        gut = Von(s);
    }
    LogMitschnitt log;
    LadeWelt welt;
    auto* paket = new WurfPaketObjekt(&welt);
    auto* fremd = new BasisObjekt(&welt);
    // The second world creates its objects in the same order as the first, so the unrelated object
    // gets the id the record gives for the child. Were it another id, the rest would prove
    // nothing, hence an ASSERT.
    ASSERT_EQ(fremd->GetId(), 1);
    // Cut off in the parcel's own fields, after the base record joined object 1 to it.
    TSpeicher s = Speicher(gut, gut.size() - 20);
    EXPECT_THROW(paket->Lade(s, true), Quarn_Ausnahme);
    // The refused load has to undo the link before the parcel is deleted; a link still in place
    // would take the other object along in the next line.
    EXPECT_EQ(fremd->GetVater(), nullptr);
    delete paket;
    EXPECT_EQ(welt.GetObjekt(1), fremd);
}

// The damaged copies of a good record: refused ones leave nothing behind, read ones keep their position a finite
// number through their next updates. One class per case, so that the cases run side by side.
class BeschaedigteRecords : public GeschossRecordTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(BeschaedigteRecords, AreRefusedOrReadWithoutBrokenNumbers)
{
    // The entry is copied, since the list is a temporary, and at() throws for an index past its
    // end. There is no shooter, because each world below is made afresh and could not contain one.
    const auto geschoss = Geschosse(nullptr).at(size_t(GetParam()));
    const std::string klasse = geschoss.first;
    SCOPED_TRACE(klasse);
    for (bool mitZustand : {true, false})
    {
        Bytes gut;
        {
            LadeWelt welt;
            // A parent and a name are set so that the good record also holds a reference to
            // another object and a string, which gives the damaged copies more to break than
            // numbers.
            auto* nachbar = new BasisObjekt(&welt);
            BasisObjekt* o = geschoss.second(welt);
            o->SetVater(nachbar);
            o->SetEigename("kugel");
            TSpeicher s;
            o->Speichere(s, mitZustand);
            gut = Von(s);
        }
        PruefeFeindlicheObjekte(gut, mitZustand, "kugel",
                                [&](Welt& welt) { return ObjekteHelfer::ErstelleObjekt(klasse, &welt); });
        // The level form has none of the projectile's own fields, so flying it adds nothing; only
        // the form with state goes on.
        if (!mitZustand)
            continue;
        LogMitschnitt log;
        // Read as floats, the two bit patterns are a NaN and 1000000: one value that is no number
        // and one that is finite but far outside the map of 40 by 40. b holds the copy and n how
        // many of its bytes count.
        FuehreMutationenAus(gut, {0x7FC00000u, 0x49742400u}, [&](const Bytes& b, size_t n) {
            // Each copy gets a world of its own, so nothing a damaged record did can reach the
            // next one. The object is not deleted here and stays with that world.
            Welt welt;
            welt.karte.SetGroesse(40, 40);
            BasisObjekt* o = ObjekteHelfer::ErstelleObjekt(klasse, &welt);
            TSpeicher s = Speicher(b, n);
            try
            {
                // Only Quarn_Ausnahme counts as a refusal and ends the case well; any other
                // exception leaves the lambda and fails the test.
                o->Lade(s, true);
            }
            catch (const Quarn_Ausnahme&)
            {
                return;
            }
            for (int i = 0; i < 3; ++i)
            {
                // The clock moves before the object, by the same 0.1 s, so end times and movement
                // agree. Three such steps stay well below the lives of 10 s from SetUp.
                welt.zeit.Weiter(TZeit::AusSekunden(0.1f));
                // False means the projectile is finished, so its position is no longer of
                // interest.
                if (!o->Bewege(TZeit::AusSekunden(0.1f), w.ansicht))
                    break;
                // On failure ASSERT leaves only the lambda, which works because the lambda returns
                // nothing.
                ASSERT_TRUE(std::isfinite(o->GetPosition().x) && std::isfinite(o->GetPosition().y) &&
                            std::isfinite(o->GetPosition().z));
            }
        });
    }
}

// The upper bound is exclusive: 0 to 7 are the eight entries of Geschosse. A class added there is
// not tested until this bound grows with it.
INSTANTIATE_TEST_SUITE_P(JedeKlasse, BeschaedigteRecords, ::testing::Range(0, 8));
}
