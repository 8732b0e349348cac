// LevelobjektRecordTest.cpp -- the level objects' records: each class's newest form as the table gives it, written
// back byte for byte, every older version it reads, newer versions refused, and the copies the factory makes.
#include <gtest/gtest.h>

#include <functional>

#include "Kern/Quarn_Ausnahme.h"
#include "Kreiszahl.h"
#include "LevelobjektTestHilfe.h"
#include "Levelobjekte/BlitzObjekt.h"
#include "Levelobjekte/BlockerObjekt.h"
#include "Levelobjekte/BrrzlObjekt.h"
#include "Levelobjekte/DekoObjekt.h"
#include "Levelobjekte/FahrbarObjekt.h"
#include "Levelobjekte/FahrzeugAnhangObjekt.h"
#include "Levelobjekte/FahrzeugObjekt.h"
#include "Levelobjekte/GeschuetzObjekt.h"
#include "Levelobjekte/LichtObjekt.h"
#include "Levelobjekte/NebelObjekt.h"
#include "Levelobjekte/NebelPustObjekt.h"
#include "Levelobjekte/PartikelObjekt.h"
#include "Levelobjekte/TriggerObjekt.h"
#include "Levelobjekte/WirkObjekt.h"
#include "Objekte/ObjektRecordHilfe.h"
#include "Objekte/ObjekteHelfer.h"

using namespace Logik;
using namespace recordtest;
using namespace levelobjekttest;

namespace
{
// An older form: the fields after the base record and what reading them must give.
struct Form
{
    // Goes into the head of the segment that Pruefe builds; the reader chooses the fields to
    // expect by it.
    uint32_t version;
    // Without the base record, which Pruefe puts in front. That base comes from today's model, so
    // an older form is old in the fields of its own class and not in its base.
    Bytes felder;
    // Runs on the object after a complete read and is called without a test for emptiness, so a
    // form can't leave it out.
    std::function<void(BasisObjekt&)> pruefe;
};

class LevelRecordTest : public Levelstand
{
protected:
    void SetUp() override
    {
        // Overriding SetUp replaces the inherited one, so the level's own preparation has to be
        // called here.
        Levelstand::SetUp();
        sequenz = grafik.Sequenz("record_anim", 3);
    }
    // The object as its record, and that record's nested base record.
    static Bytes Record(const BasisObjekt& o, bool mitZustand)
    {
        TSpeicher s;
        o.Speichere(s, mitZustand);
        return Von(s);
    }
    // Cuts the nested base record out of a whole one. It starts behind the outer head of 16 bytes,
    // and its own length stands in bytes 24 to 31, highest byte first. The record must have at
    // least 32 bytes.
    static Bytes Basis(const Bytes& record)
    {
        // Each byte is widened before the shift; as an int, a shift by 56 would be undefined.
        const size_t laenge = size_t(record[24]) << 56 | size_t(record[25]) << 48 | size_t(record[26]) << 40 |
                              size_t(record[27]) << 32 | size_t(record[28]) << 24 | size_t(record[29]) << 16 |
                              size_t(record[30]) << 8 | size_t(record[31]);
        // The stored length counts from the length field on and leaves out the 8 bytes before it,
        // hence the + 8. A stored 40 gives 48 bytes, from offset 16 up to 64.
        return Bytes(record.begin() + 16, record.begin() + 16 + std::ptrdiff_t(laenge + 8));
    }
    // Written by the animation's own Speichere, so these tests fix where an animation stands in a
    // record but not how it looks inside.
    static Bytes Anim(const AnimZustand& a)
    {
        TSpeicher s;
        a.Speichere(s);
        return Von(s);
    }
    // Reads into a fresh object of the fixture's world, so ids in the record can be resolved
    // against objects the test still holds. The caller deletes the result.
    BasisObjekt* Lies(const char* klasse, const Bytes& record, bool mitZustand)
    {
        BasisObjekt* o = ObjekteHelfer::ErstelleObjekt(klasse, &w.welt);
        TSpeicher s = Speicher(record);
        o->Lade(s, mitZustand);
        // A reader that skips a field would leave bytes over; without this check a form with too
        // many fields would pass unnoticed.
        EXPECT_EQ(s.GetRest(), 0u);
        return o;
    }
    // The record of the model is the segment of the table with the given fields; it is read back into a fresh object
    // of the class and written again byte for byte. Each older form is read, and a newer version is refused.
    void Pruefe(const char* klasse, const char (&kennung)[5], uint32_t neueste, const BasisObjekt& vorlage,
                bool mitZustand, const Bytes& felder, const std::vector<Form>& aeltere = {})
    {
        // The same class is often tested twice, with and without running state, and the trace
        // tells the two apart.
        SCOPED_TRACE(std::string(klasse) + (mitZustand ? " mit Zustand" : " Ebene"));
        EXPECT_STREQ(ObjekteHelfer::GetKlassenName(&vorlage), klasse);
        const Bytes record = Record(vorlage, mitZustand);
        // The base part is taken from the record itself, so the comparison below pins its place
        // and the fields after it, not the contents of the base.
        const Bytes basis = Basis(record);
        // Compares the writer with the hand-built table before the reader is involved. A field
        // that writer and reader swapped alike would survive the round trip below but fails here.
        EXPECT_EQ(Segment(kennung, neueste, Bauer().Daten(basis).Daten(felder).b), record);
        BasisObjekt* o = Lies(klasse, record, mitZustand);
        // Writing the read object again shows that the reader put the values where the writer
        // looks for them, including fields that no test reads by name.
        EXPECT_EQ(Record(*o, mitZustand), record);
        delete o;
        for (const Form& f : aeltere)
        {
            SCOPED_TRACE(f.version);
            // An older form is only read, never written: it has no byte comparison, so what it
            // gives must be spelled out in its pruefe.
            o = Lies(klasse, Segment(kennung, f.version, Bauer().Daten(basis).Daten(f.felder).b), mitZustand);
            f.pruefe(*o);
            delete o;
        }
        o = ObjekteHelfer::ErstelleObjekt(klasse, &w.welt);
        // One above the newest version, whatever that is for the class, so the refusal keeps being
        // tested when the version is raised. The object is still deleted normally after the failed
        // load.
        TSpeicher neuer = Speicher(Segment(kennung, neueste + 1, basis));
        EXPECT_THROW(o->Lade(neuer, mitZustand), Quarn_Ausnahme);
        delete o;
    }

    // Fetched anew for each test. The definitions of the decoration and turret tests refer to it,
    // and the turret test compares the pointer after reading.
    const AnimSequenz* sequenz = nullptr;
};

TEST_F(LevelRecordTest, Licht)
{
    // The values differ from those of a fresh light, so a field that gets lost shows up. The
    // parallel flag is the exception; the form of version 259 covers it with a 1.
    LichtObjekt l(&w.welt);
    l.SetPosition(TVektor(3.5f, 4.25f, 0.5f));
    // The record carries the colour as it is set here, not the root that the editor entry shows:
    // 0.25 is written as 0.25.
    l.SetFarbe(TFarbe(0.25f, 0.36f, 0.49f));
    l.SetRadius(5.0f);
    l.animTyp = LichtObjekt::FLACKERND;
    l.wirftSchatten = true;
    l.hoehe = 1.5f;
    l.streckeX = 0.25f;
    l.streckeY = 0.5f;
    l.radialGroesse = 0.3f;
    l.kegelInnen = 1.0f;
    l.kegelAussen = 2.0f;
    l.kegelBodenWinkel = 0.5f;
    l.angst = 0.75f;
    l.angstScheinFarbe = 2.0f;
    l.angstScheinGroesse = 3.0f;
    l.startZeit = TZeit(100);
    l.lebensdauer = TZeit(200);
    l.angstZeit = TZeit(300);
    // The pieces are named so that each form can be put together from what its version had. This
    // one holds the three colour parts and the radius as the fourth number.
    const Bytes farbe = Bauer().Float(0.25f).Float(0.36f).Float(0.49f).Float(5.0f).b;
    // Came with version 257: shadow flag, height, the two line sizes and the radial size, in this
    // order.
    const Bytes form257 = Bauer().Byte(1).Float(1.5f).Float(0.25f).Float(0.5f).Float(0.3f).b;
    const Bytes kegel = Bauer().Float(1).Float(2).Float(0.5f).b;
    // Start time and lifetime are running state. In every form they follow the settings, so later
    // versions put new settings in front of them.
    const Bytes zeiten = Bauer().Zeit(F, 100).Zeit(F, 200).b;
    // Holds for the forms 256 to 258. The checks for 259 and 260 don't call it, as those forms set
    // the parallel flag and the fear value that it expects to be unset.
    const auto Standard = [](BasisObjekt& o) {
        auto& x = Als<LichtObjekt>(o);
        EXPECT_EQ(x.basisFarbe, TFarbe(0.25f, 0.36f, 0.49f));
        EXPECT_EQ(x.farbe, x.basisFarbe);
        EXPECT_EQ(x.radius, 5.0f);
        EXPECT_EQ(x.lebensdauer.ticks, 200);
        EXPECT_FALSE(x.parallel);
        EXPECT_EQ(x.angst, 0.0f);
        EXPECT_EQ(x.angstScheinFarbe, 1.0f);
    };
    // The newest order: parallel flag, colour and radius, animation type, form, cone, fear with
    // the colour and size of its glow, then the three times. FLACKERND is written as 1.
    Pruefe("LichtObjekt", "LCHT", 261, l, true,
           Bauer()
               .Byte(0)
               .Daten(farbe)
               .Wort(1)
               .Daten(form257)
               .Daten(kegel)
               .Float(0.75f)
               .Float(2)
               .Float(3)
               .Daten(zeiten)
               .Zeit(F, 300)
               .b,
           {{256, Bauer().Daten(farbe).Wort(7).Daten(zeiten).b,
             [&](BasisObjekt& o) {
                 // The stored type is 7 here. The lifetime of 200 behind it still has to arrive,
                 // so an unknown type must not upset the rest of the read.
                 Standard(o);
                 auto& x = Als<LichtObjekt>(o);
                 // An unknown animation type reads as steady; the fields of later versions keep their defaults.
                 EXPECT_EQ(x.animTyp, LichtObjekt::STETIG);
                 EXPECT_FALSE(x.wirftSchatten);
                 EXPECT_EQ(x.hoehe, 2.0f);
                 EXPECT_EQ(x.streckeX, 0.0f);
                 EXPECT_EQ(x.radialGroesse, 0.1f);
                 EXPECT_EQ(x.kegelAussen, Pi);
             }},
            {257, Bauer().Daten(farbe).Wort(3).Daten(form257).Daten(zeiten).b,
             [&](BasisObjekt& o) {
                 Standard(o);
                 // A stored 3 is still a known type, unlike the 7 above.
                 EXPECT_EQ(Als<LichtObjekt>(o).animTyp, LichtObjekt::AUSBLENDEN);
                 EXPECT_EQ(Als<LichtObjekt>(o).hoehe, 1.5f);
                 // Without cone fields both angles stay at pi, the value of a fresh light.
                 EXPECT_EQ(Als<LichtObjekt>(o).kegelInnen, Pi);
             }},
            {258, Bauer().Daten(farbe).Wort(2).Daten(form257).Daten(kegel).Daten(zeiten).b,
             [&](BasisObjekt& o) {
                 Standard(o);
                 EXPECT_EQ(Als<LichtObjekt>(o).kegelBodenWinkel, 0.5f);
             }},
            {259, Bauer().Byte(1).Daten(farbe).Wort(2).Daten(form257).Daten(kegel).Daten(zeiten).b,
             [&](BasisObjekt& o) { EXPECT_TRUE(Als<LichtObjekt>(o).parallel); }},
            {260,
             Bauer().Byte(0).Daten(farbe).Wort(2).Daten(form257).Daten(kegel).Float(0.75f).Daten(zeiten).Zeit(F, 300).b,
             [&](BasisObjekt& o) {
                 EXPECT_EQ(Als<LichtObjekt>(o).angst, 0.75f);
                 // This form ends with the fear time but lacks the two glow values, so size falls
                 // back to 1 although the model has 3.
                 EXPECT_EQ(Als<LichtObjekt>(o).angstZeit.ticks, 300);
                 EXPECT_EQ(Als<LichtObjekt>(o).angstScheinGroesse, 1.0f);
             }}});
    // The level form stops after the glow; all three times are missing.
    Pruefe("LichtObjekt", "LCHT", 261, l, false,
           Bauer().Byte(0).Daten(farbe).Wort(1).Daten(form257).Daten(kegel).Float(0.75f).Float(2).Float(3).b);
}

TEST_F(LevelRecordTest, Deko)
{
    ObjektDef& d = Def("fass_record");
    // Differs from the 2.0 set on the object below, so the checks can tell a scale taken from the
    // definition from one that was read.
    d.SetFloat("skalierung", 1.5f);
    // A box of 1 by 1 gives a radius of half its diagonal, sqrt(0.5) or about 0.707. With the
    // definition's scale of 1.5 that is about 1.061, with the stored 2.0 about 1.414.
    d.SetFloat("kollBreite", 1.0f);
    d.SetFloat("kollHoehe", 1.0f);
    // The definition itself allows burning, so the missing flag in the checks for older forms
    // comes from how their version is read.
    d.SetFloat("kannBrennen", 1.0f);
    d.SetSequenz("anim", sequenz);
    DekoObjekt deko(&w.welt);
    deko.SetPosition(TVektor(3.5f, 4.25f, 0.5f));
    deko.SetObjektDef("fass_record");
    deko.SetFarbe(TAlphaFarbe(1, 0.5f, 0.25f, 0.75f));
    deko.SetSkalierung(2.0f);
    deko.SetSchattenSkalierung(0.8f);
    deko.anim.frame = 1;
    const Bytes farbe = Bauer().Float(1).Float(0.5f).Float(0.25f).Float(0.75f).b;
    const Bytes anim = Anim(deko.anim);
    // Builds a check for the expected scale. The inner lambda takes the number by value because it
    // outlives this call.
    const auto Alt = [](float skalierung) {
        return [skalierung](BasisObjekt& o) {
            auto& x = Als<DekoObjekt>(o);
            EXPECT_EQ(x.GetObjektDefName(), "fass_record");
            EXPECT_EQ(x.GetSkalierung(), skalierung);
            EXPECT_FLOAT_EQ(x.form.GetRadius(), std::sqrt(0.5f) * skalierung);
            // The animation is the last field of every form here, so the right frame also shows
            // that everything before it was read at its proper length.
            EXPECT_EQ(x.anim.frame, 1u);
            // Older records lose the flag the creature base gave them unless the definition has a damage script.
            EXPECT_FALSE(x.GetFlags() & Objekt_KannBrennen);
        };
    };
    // Versions 257 and 258 have a second text after the name, which 259 dropped again; the reader
    // must step over it. Scales exist from 260 on, so before that the definition's 1.5 applies.
    Pruefe("DekoObjekt", "DEKO", 261, deko, true,
           Bauer().Text("fass_record").Daten(farbe).Float(2).Float(0.8f).Daten(anim).b,
           {{256, Bauer().Text("fass_record").Daten(anim).b,
             [&](BasisObjekt& o) {
                 Alt(1.5f)(o);
                 // A record without a colour reads as plain white.
                 EXPECT_EQ(Als<DekoObjekt>(o).GetFarbe(), TAlphaFarbe(1, 1, 1, 1));
             }},
            {257, Bauer().Text("fass_record").Text("alt").Daten(anim).b, Alt(1.5f)},
            {258, Bauer().Text("fass_record").Text("alt").Daten(farbe).Daten(anim).b,
             [&](BasisObjekt& o) {
                 Alt(1.5f)(o);
                 EXPECT_EQ(Als<DekoObjekt>(o).GetFarbe().g, 0.5f);
             }},
            {259, Bauer().Text("fass_record").Daten(farbe).Daten(anim).b, Alt(1.5f)},
            {260, Bauer().Text("fass_record").Daten(farbe).Float(2).Float(0.8f).Daten(anim).b, [&](BasisObjekt& o) {
                 // The bytes of 260 equal those of the newest form; the version number alone tells
                 // them apart. Its scale of 2 is read from the record.
                 Alt(2.0f)(o);
                 EXPECT_EQ(Als<DekoObjekt>(o).GetSchattenSkalierung(), 0.8f);
             }}});
    // The level form leaves out the animation.
    Pruefe("DekoObjekt", "DEKO", 261, deko, false, Bauer().Text("fass_record").Daten(farbe).Float(2).Float(0.8f).b);
}

TEST_F(LevelRecordTest, Geschuetz)
{
    ObjektDef& d = Def("geschuetz_record");
    d.SetFloat("gesundheit", 300.0f);
    // One sequence for both animations, body and foot. Their frames are set differently below, 2
    // and 1, so that swapping them would be noticed.
    for (const char* s : {"ruhig", "fuss"})
        d.SetSequenz(s, sequenz);
    GeschuetzObjekt g(&w.welt);
    g.SetPosition(TVektor(3.5f, 4.25f, 0.5f));
    g.SetObjektDef("geschuetz_record");
    // A fresh turret has mode 1; the 2 must therefore come from the record.
    g.SetModus(2);
    // No object with this id is needed: the target is written and read back as a bare number.
    g.zielId = 7;
    g.zielVektor = TVektor(1, 2, 0);
    g.naechsteSuche = TZeit(11);
    g.naechsterSchuss = TZeit(22);
    g.naechsteIdleDrehung = TZeit(33);
    g.anim.frame = 2;
    g.fussAnim.frame = 1;
    // Name, mode, target id and target vector are common to all versions with running state.
    const Bytes kopf = Bauer().Text("geschuetz_record").Wort(2).Zahl(7).Float(1).Float(2).Float(0).b;
    const Bytes zeiten = Bauer().Zeit(F, 11).Zeit(F, 22).b;
    // Version 257 added the time of the next idle turn, 258 the foot's animation. Both older forms
    // end with the body's animation.
    Pruefe("GeschuetzObjekt", "GSTZ", 258, g, true,
           Bauer().Daten(kopf).Daten(zeiten).Zeit(F, 33).Daten(Anim(g.anim)).Daten(Anim(g.fussAnim)).b,
           {{256, Bauer().Daten(kopf).Daten(zeiten).Daten(Anim(g.anim)).b,
             [&](BasisObjekt& o) {
                 auto& x = Als<GeschuetzObjekt>(o);
                 EXPECT_EQ(x.naechsteIdleDrehung.ticks, 0);
                 EXPECT_EQ(x.anim.frame, 2u);
                 // The foot restarted from the definition.
                 EXPECT_EQ(x.fussAnim.sequenz, sequenz);
                 EXPECT_EQ(x.fussAnim.frame, 0u);
                 // Health is not among the turret's own fields, so this is the value that applying
                 // the definition by name brings along.
                 EXPECT_EQ(x.Gesundheit, 300.0f);
                 EXPECT_EQ(x.modus, 2u);
             }},
            {257, Bauer().Daten(kopf).Daten(zeiten).Zeit(F, 33).Daten(Anim(g.anim)).b,
             [&](BasisObjekt& o) { EXPECT_EQ(Als<GeschuetzObjekt>(o).naechsteIdleDrehung.ticks, 33); }}});
    // Name and mode are the turret's settings; target, times and animations are missing from the
    // level form.
    Pruefe("GeschuetzObjekt", "GSTZ", 258, g, false, Bauer().Text("geschuetz_record").Wort(2).b);
}

TEST_F(LevelRecordTest, FahrzeugUndAnhang)
{
    Def("auto_record").SetFloat("kollBreite", 2.0f);
    Def("auto_record").SetFloat("kollHoehe", 1.0f);
    FahrzeugObjekt a(&w.welt);
    a.SetPosition(TVektor(3.5f, 4.25f, 0.5f));
    a.SetObjektDef("auto_record");
    // An order starts from the values at which the one before it ends. The first runs from 0 to 1
    // and from 0 to 2, the second from 1 to -1 and from 2 to 0, as the record below lists them.
    a.Fahre(1.0f, 2.0f, 0.5f, "los");
    a.Fahre(-1.0f, 0.0f, 1.0f, "");
    // References into the order list: they stay valid as long as no further order is appended.
    // They supply the start and end times, which are taken over and not worked out here.
    const FahrAuftrag& x = a.auftraege[0];
    const FahrAuftrag& y = a.auftraege[1];
    // Unlike in most other classes here, the animation stands before the variable part, here the
    // counted list of orders.
    Pruefe("FahrzeugObjekt", "FHZG", 258, a, true,
           Bauer()
               .Text("auto_record")
               .Daten(Anim(a.anim))
               .Wort(2)
               .Zeit(F, x.start.ticks)
               .Zeit(F, x.ende.ticks)
               .Float(0)
               .Float(1)
               .Float(0)
               .Float(2)
               .Text("los")
               .Zeit(F, y.start.ticks)
               .Zeit(F, y.ende.ticks)
               .Float(1)
               .Float(-1)
               .Float(2)
               .Float(0)
               .Text("")
               .b);
    // A level stores a vehicle without orders; the definition's name is all that follows the base.
    Pruefe("FahrzeugObjekt", "FHZG", 258, a, false, Bauer().Text("auto_record").b);

    // Lives in the same world as the objects that read the record, because the predecessor is
    // stored as an id and looked up there.
    BasisObjekt vorne(&w.welt);
    FahrzeugAnhangObjekt anhang(&w.welt);
    anhang.SetPosition(TVektor(3.5f, 4.25f, 0.5f));
    anhang.SetObjektDef("auto_record");
    anhang.gelenk = TVektor(0.5f, 0, 0);
    anhang.SetVorgaenger(&vorne);
    // Read after the coupling, since SetVorgaenger comes before it. The test demands that the hook
    // is stored as the object holds it, not which value it has.
    const TVektor h = anhang.haken;
    const Bytes felder = Bauer()
                             .Text("auto_record")
                             .Zahl(vorne.GetId())
                             .Float(h.x)
                             .Float(h.y)
                             .Float(h.z)
                             .Float(0.5f)
                             .Float(0)
                             .Float(0)
                             .b;
    // The trailer shares the tag FHZG with the vehicle but counts its own versions, 256 here
    // against 258. The tag alone therefore doesn't name the class, which must be known before
    // reading.
    Pruefe("FahrzeugAnhangObjekt", "FHZG", 256, anhang, true, Bauer().Daten(felder).Daten(Anim(anhang.anim)).b);
    Pruefe("FahrzeugAnhangObjekt", "FHZG", 256, anhang, false, felder);
    // A predecessor the world has not read yet is none.
    const Bytes spaeter =
        Bauer().Text("auto_record").Zahl(900).Float(1).Float(0).Float(0).Float(0.5f).Float(0).Float(0).b;
    // A level-form record built by hand around the trailer's real base, with the id 900 that no
    // object here has.
    BasisObjekt* o = Lies("FahrzeugAnhangObjekt",
                          Segment("FHZG", 256, Bauer().Daten(Basis(Record(anhang, false))).Daten(spaeter).b), false);
    EXPECT_EQ(Als<FahrzeugAnhangObjekt>(*o).vorgaenger.GetId(), -1);
    // The hook is kept as read even though there is no predecessor to hang on.
    EXPECT_EQ(Als<FahrzeugAnhangObjekt>(*o).haken, TVektor(1, 0, 0));
    delete o;
}

TEST_F(LevelRecordTest, Fahrbar)
{
    Def("drescher_record").SetFloat("gesundheit", 150.0f);
    FahrbarObjekt f(&w.welt);
    f.SetPosition(TVektor(3.5f, 4.25f, 0.5f));
    f.SetObjektDef("drescher_record");
    f.kollisionsFilm = "bums";
    f.altFeuerFilm = "hupe";
    // Sets the mode to 2. It is written in the running state and left out of the level form.
    f.SetAktiv(2);
    f.abschuesse = 5;
    f.rueckBis = TZeit(77);
    const Bytes anim = Anim(f.anim);
    // The fields grew one per version: collision film in 257, second film in 258, kills in 259,
    // return time in 260. Texts go before the mode, numbers after it, and the animation stays
    // last.
    Pruefe("FahrbarObjekt", "FAHR", 260, f, true,
           Bauer().Text("drescher_record").Text("bums").Text("hupe").Wort(2).Wort(5).Zeit(F, 77).Daten(anim).b,
           {{256, Bauer().Text("drescher_record").Wort(1).Daten(anim).b,
             [&](BasisObjekt& o) {
                 auto& x = Als<FahrbarObjekt>(o);
                 // The films are missing in 256 and must stay empty; reading the mode right after
                 // the name gives 1.
                 EXPECT_TRUE(x.kollisionsFilm.empty());
                 EXPECT_TRUE(x.altFeuerFilm.empty());
                 EXPECT_EQ(x.modus, 1u);
                 EXPECT_EQ(x.abschuesse, 0u);
             }},
            {257, Bauer().Text("drescher_record").Text("bums").Wort(1).Daten(anim).b,
             [&](BasisObjekt& o) { EXPECT_EQ(Als<FahrbarObjekt>(o).kollisionsFilm, "bums"); }},
            {258, Bauer().Text("drescher_record").Text("bums").Text("hupe").Wort(1).Daten(anim).b,
             [&](BasisObjekt& o) {
                 EXPECT_EQ(Als<FahrbarObjekt>(o).altFeuerFilm, "hupe");
                 // The return time came later, so it reads as 0 and not as the model's 77.
                 EXPECT_EQ(Als<FahrbarObjekt>(o).rueckBis.ticks, 0);
             }},
            {259, Bauer().Text("drescher_record").Text("bums").Text("hupe").Wort(1).Wort(9).Daten(anim).b,
             [&](BasisObjekt& o) { EXPECT_EQ(Als<FahrbarObjekt>(o).abschuesse, 9u); }}});
    // A level leaves the machine standing.
    Pruefe("FahrbarObjekt", "FAHR", 260, f, false, Bauer().Text("drescher_record").Text("bums").Text("hupe").b);
    // The model is still in mode 2 while its level record is taken, so the 0 comes from reading.
    BasisObjekt* o = Lies("FahrbarObjekt", Record(f, false), false);
    EXPECT_EQ(Als<FahrbarObjekt>(*o).modus, 0u);
    delete o;
}

TEST_F(LevelRecordTest, BlockerUndTrigger)
{
    BlockerObjekt b(&w.welt);
    b.blockOben = TVektor(1, 2, 0);
    b.blockUnten = TVektor(8, 9, 0);
    b.zugangOben = TVektor(1, 5, 0);
    b.zugangUnten = TVektor(2, 6, 0);
    // Both flags are turned off because a fresh blocker has them on; a lost byte would otherwise
    // go unnoticed.
    b.aktiv = false;
    b.blendDauer = TZeit(500);
    b.automatisch = false;
    b.aktivierungsFilm = "tor";
    // A negative start is legitimate and has to survive writing and reading with its sign.
    b.blendStart = TZeit(-5);
    Bauer ecken;
    // Four corners of three numbers each: block top and bottom, then access top and bottom. The
    // small whole numbers convert to float exactly.
    for (float v : {1, 2, 0, 8, 9, 0, 1, 5, 0, 2, 6, 0})
        ecken.Float(v);
    const Bytes kopf = Bauer().Daten(ecken.b).Byte(0).Zeit(F, 500).Byte(0).b;
    // Version 257 put the film's name between the head and the start of the fade. A reader that
    // expected it in 256 would take the time's bytes for a text.
    Pruefe("BlockerObjekt", "BLCK", 257, b, true, Bauer().Daten(kopf).Text("tor").Zeit(F, -5).b,
           {{256, Bauer().Daten(kopf).Zeit(F, -5).b, [&](BasisObjekt& o) {
                 auto& x = Als<BlockerObjekt>(o);
                 EXPECT_TRUE(x.aktivierungsFilm.empty());
                 EXPECT_EQ(x.zugangUnten, TVektor(2, 6, 0));
                 EXPECT_EQ(x.blendStart.ticks, -5);
                 // The flag is no field of the record; the object must have it after reading an
                 // old form too.
                 EXPECT_TRUE(x.GetFlags() & Objekt_IstAllzeitAktiv);
             }}});
    Pruefe("BlockerObjekt", "BLCK", 257, b, false, Bauer().Daten(kopf).Text("tor").b);
    // Without the running state the fade ended long ago.
    BasisObjekt* o = Lies("BlockerObjekt", Record(b, false), false);
    EXPECT_EQ(Als<BlockerObjekt>(*o).blendStart, TZeit::AusSekunden(-2.0f));
    delete o;

    TriggerObjekt t(&w.welt);
    t.film = "tritt";
    t.ausdehnung = TVektor(2, 3, 0);
    t.einmalig = false;
    t.exklusiv = true;
    t.sichtbar = true;
    // Running state, unlike the other fields set here: it is missing from the level form.
    t.drin = true;
    const Bytes felder = Bauer().Text("tritt").Float(2).Float(3).Byte(0).Byte(1).b;
    // The newest form ends with visible, then inside. Version 256 has a single byte there and it
    // means inside, so the same trailing 1 has to be read differently by version.
    Pruefe("TriggerObjekt", "TRIG", 257, t, true, Bauer().Daten(felder).Byte(1).Byte(1).b,
           {{256, Bauer().Daten(felder).Byte(1).b, [](BasisObjekt& o) {
                 EXPECT_FALSE(Als<TriggerObjekt>(o).IstSichtbar());
                 EXPECT_TRUE(Als<TriggerObjekt>(o).IstSpielerDrin());
             }}});
    Pruefe("TriggerObjekt", "TRIG", 257, t, false, Bauer().Daten(felder).Byte(1).b);
}

TEST_F(LevelRecordTest, WirkungBlitzUndBrrzl)
{
    // The constructor takes duration, interval and radius; the record has the radius between the
    // two times: 1000, 2.5, 50.
    WirkObjekt wirkung(&w.welt, TVektor(3, 4, 0), TZeit(1000), TZeit(50), 2.5f);
    wirkung.Schadensart = 3;
    wirkung.Schadensmenge = 7.0f;
    // The tile's coordinates close the record as two words, after its time. The three times in the
    // running state come from the object and are not computed here.
    wirkung.SetTileZiel(4, 5, TZeit(10));
    const Bytes felder = Bauer().Zeit(F, 1000).Float(2.5f).Zeit(F, 50).Wort(3).Float(7).b;
    Pruefe("WirkObjekt", "WIRK", 256, wirkung, true,
           Bauer()
               .Daten(felder)
               .Zeit(F, wirkung.naechsteWirkung.ticks)
               .Zeit(F, wirkung.endZeit.ticks)
               .Zeit(F, wirkung.tileZeit.ticks)
               .Wort(4)
               .Wort(5)
               .b);
    Pruefe("WirkObjekt", "WIRK", 256, wirkung, false, felder);
    // Read without the running state an area effect never ends.
    BasisObjekt* o = Lies("WirkObjekt", Record(wirkung, false), false);
    EXPECT_EQ(Als<WirkObjekt>(*o).endZeit.ticks, 0);
    EXPECT_EQ(Als<WirkObjekt>(*o).verursacherId, -1);
    delete o;

    BasisObjekt ziel(&w.welt);
    // The damage of 3 came with version 257 and therefore stands at the very end, behind the time
    // of the next shape.
    BlitzObjekt blitz(&w.welt, &ziel, 3.0f, TZeit(900), 12.0f);
    blitz.punkte = {TVektor(1, 2, 3), TVektor(4, 5, 6)};
    blitz.naechsteForm = TZeit(44);
    // The points are a nested list: the tag VCTR, a count of 64 bits and three numbers per point.
    // The target is stored as an id, not as a position.
    Pruefe("BlitzObjekt", "BRRZ", 257, blitz, true,
           Bauer()
               .Float(0)
               .Float(0)
               .Float(0)
               .Zahl(ziel.GetId())
               .Zeit(F, blitz.endZeit.ticks)
               .Float(12)
               .Kennung("VCTR")
               .Wort64(2)
               .Float(1)
               .Float(2)
               .Float(3)
               .Float(4)
               .Float(5)
               .Float(6)
               .Zeit(F, 44)
               .Float(3)
               .b,
           {{256, {}, [](BasisObjekt& o) { EXPECT_EQ(Als<BlitzObjekt>(o).schaden, 0.0f); }}});
    // A level stores nothing beyond the base for a lightning bolt. Version 256 did so even with
    // running state, which is why its form above is empty.
    Pruefe("BlitzObjekt", "BRRZ", 257, blitz, false, {});
    // The target comes back by its id at the next update.
    o = Lies("BlitzObjekt", Record(blitz, true), true);
    // Comparing addresses shows that the stored id was resolved in the fixture's world, where the
    // target is still alive.
    EXPECT_EQ(Als<BlitzObjekt>(*o).HoleZiel(), &ziel);
    delete o;

    BrrzlObjekt brrzl(&w.welt);
    brrzl.SetAusdehnung(3, 5);
    // Set as a plain name; no definition called this exists in the test, and the record needs
    // none.
    brrzl.objektDefName = "brrzl_record";
    brrzl.SetAktivNiveau(0.5f);
    brrzl.countdown = 0.25f;
    const Bytes gebiet = Bauer().Float(3).Float(5).Text("brrzl_record").b;
    // The tag BRRZ and the version 257 are the same as for BlitzObjekt although the fields differ,
    // so these records too can be read only by someone who knows the class.
    Pruefe("BrrzlObjekt", "BRRZ", 257, brrzl, true, Bauer().Daten(gebiet).Float(0.5f).Float(0.25f).b,
           {{256, {}, [](BasisObjekt& o) {
                 // Version 256 had nothing after the base, so the width is the 4 of a fresh object
                 // and not the model's 3.
                 EXPECT_EQ(Als<BrrzlObjekt>(o).GetBreite(), 4.0f);
                 EXPECT_EQ(Als<BrrzlObjekt>(o).GetAktivNiveau(), 0.0f);
             }}});
    Pruefe("BrrzlObjekt", "BRRZ", 257, brrzl, false, gebiet);
}

TEST_F(LevelRecordTest, PartikelNebelUndGeblaese)
{
    // The effect must be defined before the object is built; otherwise no effect would run and the
    // id in the record would mean nothing.
    kreaturtest::DefiniereEffekte({"record_effekt"});
    PartikelObjekt p(&w.welt, TVektor(3, 4, 0), 0.5f, "record_effekt");
    ASSERT_NE(p.effektId, PartikelObjekt::KeinEffekt);
    // The id of the running effect is the only difference between the two forms.
    Pruefe("PartikelObjekt", "PRTO", 256, p, true, Bauer().Text("record_effekt").Float(15).Zahl(p.effektId).b);
    Pruefe("PartikelObjekt", "PRTO", 256, p, false, Bauer().Text("record_effekt").Float(15).b);
    // Without the running state it starts its own effect.
    BasisObjekt* o = Lies("PartikelObjekt", Record(p, false), false);
    // Has to stop the test on failure, because the next line converts the id to an unsigned index,
    // which makes sense only for a real effect.
    ASSERT_NE(Als<PartikelObjekt>(*o).effektId, PartikelObjekt::KeinEffekt);
    EXPECT_NE(w.welt.partikelWelt.GetEffekt(uint32_t(Als<PartikelObjekt>(*o).effektId)), nullptr);
    delete o;

    NebelObjekt n(&w.welt);
    n.SetAusdehnung(TVektor(2, 3, 0.5f));
    n.puffAnzahl = 500;
    n.farbe = TAlphaFarbe(0.25f, 0.5f, 0.75f, 0.2f);
    const Bytes felder =
        Bauer().Float(2).Float(3).Float(0.5f).Wort(500).Float(0.25f).Float(0.5f).Float(0.75f).Float(0.2f).b;
    // The running state adds the number of puffs, 0 here because the model has not produced any.
    Pruefe("NebelObjekt", "NEBL", 256, n, true, Bauer().Daten(felder).Wort(0).b);
    Pruefe("NebelObjekt", "NEBL", 256, n, false, felder);
    // Puffs of a save game are read past: a loaded fog starts with fresh ones.
    Bauer puffs;
    puffs.Wort(2);
    // Two puffs of six numbers each. Lies demands that nothing is left over, so all 48 bytes must
    // be consumed although the values are dropped.
    for (int i = 0; i < 12; ++i)
        puffs.Float(0.1f * float(i));
    o = Lies("NebelObjekt", Segment("NEBL", 256, Bauer().Daten(Basis(Record(n, true))).Daten(felder).Daten(puffs.b).b),
             true);
    EXPECT_TRUE(Als<NebelObjekt>(*o).GetPuffs().empty());
    // The grid is built from the extents just read: 16 cells per unit of half width, so 2 gives
    // 32.
    EXPECT_EQ(Als<NebelObjekt>(*o).GetGitterBreite(), 32u);
    delete o;

    NebelPustObjekt pust(&w.welt);
    pust.nebelId = 4;
    pust.radius = 1.5f;
    pust.tempo = -3.0f;
    pust.aktiv = false;
    // This class has no running state of its own, so the same bytes are expected in both forms.
    for (bool mitZustand : {true, false})
        Pruefe("NebelPustObjekt", "NBPS", 256, pust, mitZustand, Bauer().Zahl(4).Float(1.5f).Float(-3).Byte(0).b);
}

// The factory's copy: a fresh object of the class without a world, with the settings its class copies.
TEST_F(LevelRecordTest, CopiesTakeWhatTheirClassCopies)
{
    // Checks what holds for any class, then passes the copy on to its owner. The names are
    // compared as text, and the position must survive although the world does not.
    const auto Kopie = [](const BasisObjekt& o) {
        BasisObjekt* k = ObjekteHelfer::ErstelleKopieVon(o);
        EXPECT_STREQ(ObjekteHelfer::GetKlassenName(k), ObjekteHelfer::GetKlassenName(&o));
        EXPECT_EQ(k->GetWelt(), nullptr);
        EXPECT_EQ(k->GetPosition(), o.GetPosition());
        return std::unique_ptr<BasisObjekt>(k);
    };
    LichtObjekt l(&w.welt);
    l.SetPosition(TVektor(1, 2, 0));
    l.SetFarbe(TFarbe(1, 0, 0));
    l.angst = 2.0f;
    // A running time, not a setting: the copy takes the fear value but starts this at 0.
    l.angstZeit = TZeit(5);
    auto kl = Kopie(l);
    EXPECT_EQ(Als<LichtObjekt>(*kl).farbe, TFarbe(1, 0, 0));
    EXPECT_EQ(Als<LichtObjekt>(*kl).angst, 2.0f);
    EXPECT_EQ(Als<LichtObjekt>(*kl).angstZeit.ticks, 0);

    TriggerObjekt t(&w.welt);
    t.film = "f";
    t.drin = true;
    auto kt = Kopie(t);
    EXPECT_EQ(Als<TriggerObjekt>(*kt).film, "f");
    EXPECT_FALSE(Als<TriggerObjekt>(*kt).IstSpielerDrin());

    GeschuetzObjekt g(&w.welt);
    // Mode 0 is chosen because a fresh turret has 1. The copy shows 1, so the mode is not taken
    // over, whereas the target id is.
    g.SetModus(0);
    g.zielId = 3;
    auto kg = Kopie(g);
    EXPECT_EQ(Als<GeschuetzObjekt>(*kg).zielId, 3);
    EXPECT_EQ(Als<GeschuetzObjekt>(*kg).modus, 1u);

    FahrbarObjekt f(&w.welt);
    // Here the mode does go along, while the count of kills starts again at 0.
    f.SetAktiv(2);
    f.abschuesse = 4;
    auto kf = Kopie(f);
    EXPECT_EQ(Als<FahrbarObjekt>(*kf).modus, 2u);
    EXPECT_EQ(Als<FahrbarObjekt>(*kf).abschuesse, 0u);

    WirkObjekt wirkung(&w.welt, TVektor(1, 1, 0), TZeit(10), TZeit(5), 2.0f);
    auto kw = Kopie(wirkung);
    EXPECT_EQ(Als<WirkObjekt>(*kw).Wirkradius, 2.0f);
    // An end time of 0 means no end, as after reading a level record; the copy keeps the radius
    // but not the running clock.
    EXPECT_EQ(Als<WirkObjekt>(*kw).endZeit.ticks, 0);

    NebelObjekt n(&w.welt);
    n.SetAusdehnung(TVektor(3, 3, 0));
    n.puffAnzahl = 77;
    auto kn = Kopie(n);
    EXPECT_EQ(Als<NebelObjekt>(*kn).puffAnzahl, 77u);
    // The grid must fit the copied extents, not those of a fresh fog: 3 * 16 = 48.
    EXPECT_EQ(Als<NebelObjekt>(*kn).GetGitterBreite(), 48u);

    FahrzeugObjekt a(&w.welt);
    a.Fahre(1, 1, 1, "x");
    auto ka = Kopie(a);
    EXPECT_EQ(Als<FahrzeugObjekt>(*ka).auftraege.size(), 1u);

    BasisObjekt vorne(&w.welt);
    FahrzeugAnhangObjekt anhang(&w.welt);
    // The link is dropped in the copy, which has no world in which an id could be looked up.
    anhang.SetVorgaenger(&vorne);
    auto kan = Kopie(anhang);
    EXPECT_EQ(Als<FahrzeugAnhangObjekt>(*kan).vorgaenger.GetId(), -1);

    // For these classes no settings are compared, just the common checks of Kopie. The original
    // stands in the fixture's world, so the missing world is a property of the copy.
    for (const char* klasse : {"DekoObjekt", "BlockerObjekt", "BlitzObjekt", "BrrzlObjekt", "PartikelObjekt",
                               "NebelPustObjekt", "FleckObjekt"})
    {
        std::unique_ptr<BasisObjekt> o(ObjekteHelfer::ErstelleObjekt(klasse, &w.welt));
        o->SetPosition(TVektor(6, 7, 0));
        // The returned copy is a temporary and is deleted at the end of this statement, before its
        // original.
        Kopie(*o);
    }
}
}
