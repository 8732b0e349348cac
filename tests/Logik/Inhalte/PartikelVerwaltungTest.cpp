// PartikelVerwaltungTest.cpp -- "Partikel.xml" with templates, the store's look-ups and "Partikel.defs".
#include "GrafikTestHilfe.h"

#include "Speicher/TSegmentSchreiber.h"

using Logik::PartikelVerwaltung;

namespace
{
// Tests the particle effect store: reading it from XML, looking effects up by name or slot, and
// writing and reading its binary form. The fixture loads the graphics first, because effects refer
// to sequences by name and new pictures continue their numbering. The store is reached through
// static functions, so a test fills it with LadePartikel or LiesStore and then inspects it without
// holding an object. Slots follow the order of the effects in the XML, and several tests rely on
// these numbers.
const char* const Sequenzen = R"(<g>
  <sequenz name="funke"><bild quelle="teile.png" x="0" y="0" br="4" ho="4"/><bild quelle="teile.png" x="4" y="0" br="4" ho="4"/></sequenz>
</g>)";

// The slots are basis 0, kopie 1, fleck 2, bilder 3 and the second kopie 4; the unknown element
// takes none. Moving or inserting an effect shifts the numbers that the tests below use directly.
const char* const PartikelEffekte = R"(<p>
  <effekt name="basis">
    <dauer wert="2"/><neuePartikelProSekunde wert="10"/><lebenszeit wert="1" zufall="0.5"/><streifen laenge="0.3"/>
    <grafik frameDauer="0.1" wiederholt="ja"><ref id="funke"/></grafik>
    <startGroesse x="1" y="2" z="0" zufx="0.1" zufy="0.2" zufz="0"/>
    <startFarbe r="1" g="0.5" b="0" a="1" zufr="0" zufg="0" zufb="0" zufa="0.25"/>
    <bodenTile index="7"/><blendzeit einblenden="0.2" ausblenden="0.4"/>
  </effekt>
  <effekt name="kopie" kopieVon="basis"><dauer wert="3"/></effekt>
  <effekt name="fleck" kopieVon="basis"><schmotter beweglich=""/><lebenszeit wert="9" zufall="9"/><streifen laenge="9"/></effekt>
  <effekt name="bilder"><grafik frameDauer="0.5"><bild quelle="teile.png" x="0" y="0" br="4" ho="4"/><bild quelle="teile.png" x="9" y="9" br="2" ho="2"/></grafik><istVerzerrung/></effekt>
  <unsinn/>
  <effekt name="kopie"><text wert="zwei"/></effekt>
</p>)";
}

class PartikelTest : public GrafikTest
{
protected:
    // The base set-up has to run first, since the graphics are loaded into the manager it
    // provides.
    void SetUp() override
    {
        GrafikTest::SetUp();
        Grafiken(Sequenzen);
        Logik::InhalteLader::LadeGrafiken(*grafik, true);
    }
    // Returns the text of the error the loader raised, or an empty string when loading went
    // through.
    std::string LadePartikel(const std::string& xml)
    {
        Partikel(xml);
        return Fehlertext([] { Logik::InhalteLader::LadePartikel(); });
    }
    // A name that is not found gives -1, which becomes 0xFFFFFFFF as an id. GetDefinition answers
    // that with default values and a warning, so a missing effect shows up as wrong values in the
    // checks.
    const Partikeleffektdefinition& Def(const char* name)
    {
        return *PartikelVerwaltung::GetDefinition(uint32_t(PartikelVerwaltung::FindeDefinition(name)));
    }
};

TEST_F(PartikelTest, VorlagenUndKinder)
{
    ASSERT_EQ(LadePartikel(PartikelEffekte), "");
    const Partikeleffektdefinition& basis = Def("basis");
    EXPECT_EQ(basis.mEffektLaenge, 2.0f);
    EXPECT_EQ(basis.mNeuePartikelProSek, 10u);
    EXPECT_TRUE(basis.mIstStreifen);
    EXPECT_EQ(basis.mStreifenLaenge, 0.3f);
    EXPECT_TRUE(basis.mWiederholt);
    // A reference takes the sequence's graphic ids.
    EXPECT_EQ(basis.mAnimFrames, (std::vector<int32_t>{200, 201}));
    EXPECT_EQ(basis.mStartgroesseZufall.y, 0.2f);
    EXPECT_EQ(basis.mStartfarbeZufall.a, 0.25f);
    EXPECT_EQ(basis.mBodenTile, 7);
    EXPECT_EQ(basis.mAusblendzeit, 0.4f);
    // The template is copied whole; without "streifen" the copy is no streak.
    const int32_t alteKopie = 1;
    EXPECT_TRUE(PartikelVerwaltung::GetStore().IstBelegt(alteKopie));
    const Partikeleffektdefinition& kopie = *PartikelVerwaltung::GetDefinition(alteKopie);
    EXPECT_EQ(kopie.name, "kopie");
    // Its own "dauer" of 3 replaces the template's 2, while the values it does not mention, such
    // as the lifetime spread of 0.5, stay.
    EXPECT_EQ(kopie.mEffektLaenge, 3.0f);
    EXPECT_EQ(kopie.mLebenszeitZufall, 0.5f);
    EXPECT_EQ(kopie.mAnimFrames, basis.mAnimFrames);
    EXPECT_FALSE(kopie.mIstStreifen);
    EXPECT_EQ(kopie.mEinblendzeit, 0.2f);
    // A smudge ignores lifetime and streak, and keeps the template's.
    const Partikeleffektdefinition& fleck = Def("fleck");
    EXPECT_TRUE(fleck.mIstSchmotter);
    EXPECT_TRUE(fleck.mIstBeweglich);
    // The effect's own XML says 9 for lifetime and streak length; 1 and 0.3 are the values of
    // "basis".
    EXPECT_EQ(fleck.mLebenszeit, 1.0f);
    EXPECT_TRUE(fleck.mIstStreifen);
    EXPECT_EQ(fleck.mStreifenLaenge, 0.3f);
    // Pictures: known rectangles keep their ids, new ones count on after "Grafiken.xml".
    const Partikeleffektdefinition& bilder = Def("bilder");
    // The first rectangle is the same as the first frame of "funke" and so gets 200 again. The
    // second is new and gets 202, the next id after 201.
    EXPECT_EQ(bilder.mAnimFrames, (std::vector<int32_t>{200, 202}));
    EXPECT_EQ(grafik->farbAtlas->GetGrafikBreite(202), 2u);
    EXPECT_TRUE(bilder.mIstVerzerrung);
    EXPECT_FALSE(bilder.mWiederholt);
    // The later effect of a name wins it; the earlier keeps its slot.
    EXPECT_EQ(PartikelVerwaltung::FindeDefinition("kopie"), 4);
    EXPECT_EQ(Def("kopie").mPartikelText, "zwei");
    // This effect names no template, so it has the default length of 1, not the 3 of the earlier
    // "kopie" or the 2 of "basis".
    EXPECT_EQ(Def("kopie").mEffektLaenge, 1.0f);
    EXPECT_EQ(PartikelVerwaltung::FindeDefinition("nichts"), -1);
    EXPECT_TRUE(log->Enthaelt("?PartikelVerwaltung::Laden(): Datei enthält unbekanntes Element \"unsinn\"."));
    EXPECT_TRUE(std::filesystem::exists(ordner.pfad / "Partikel.defs"));
}

TEST_F(PartikelTest, Fehler)
{
    const std::string d = Logik::gDatenVerzeichnis;
    const std::pair<std::string, std::string> faelle[] = {
        {"<p>\n<effekt><dauer wert=\"1\"/></effekt></p>", "Partikeldefinition auf Zeile 2 gibt keinen Namen an"},
        {"<p><effekt name=\"a\" kopieVon=\"b\"/><effekt name=\"b\"/></p>",
         "Partikeldefinition: Vorlage \"b\" nicht gefunden."},
        {"<p><effekt name=\"a\"><grafik frameDauer=\"1\"><ref id=\"weg\"/></grafik></effekt></p>",
         "Partikeldefinition: verwiesene AnimSequenz \"weg\" nicht definiert."},
        {"<p><effekt name=\"a\"><grafik frameDauer=\"1\"/></effekt></p>", "Keine Partikel-Animframes definiert"},
        {"<p><effekt name=\"a\"><grafik><ref id=\"funke\"/></grafik></effekt></p>",
         "Attribut \"frameDauer\" erwartet in Element \"grafik\"."},
        {"<p><effekt name=\"a\"><lebenszeit wert=\"1\"/></effekt></p>",
         "Attribut \"zufall\" erwartet in Element \"lebenszeit\"."},
        {"<p><effekt name=\"a\"><endFarbe r=\"1\" g=\"1\" b=\"1\" a=\"1\" zufr=\"0\" zufg=\"0\" "
         "zufb=\"0\"/></effekt></p>",
         "Attribut \"zufa\" erwartet in Element \"endFarbe\"."},
        {"<!-- leer -->", "Partikeldatei \"" + d + "Partikel.xml\" enthaelt nix"},
        {"<p><effekt></p>",
         "Failed to open Tile settings in \"" + d + "Partikel.xml\" for reason \"Error reading end tag.\""},
    };
    for (const auto& [xml, meldung] : faelle)
        EXPECT_EQ(LadePartikel(xml), meldung) << xml;
}

TEST_F(PartikelTest, UnbekannteIdGibtVorgabenUndWarnung)
{
    ASSERT_EQ(LadePartikel(PartikelEffekte), "");
    // Frees slot 0 but leaves the name in the map, which the checks after the loop depend on.
    PartikelVerwaltung::EntferneDefinition(0);
    // A freed slot, a number no effect was given, and the id that results from casting a failed
    // look-up; the last is logged as -1.
    for (uint32_t id : {0u, 400u, 0xFFFFFFFFu})
    {
        // Cleared in each round so that the warning found is the one for this id.
        log->zeilen.clear();
        Partikeleffektdefinition* d = PartikelVerwaltung::GetDefinition(id);
        EXPECT_TRUE(log->Enthaelt("?Spiel::PartikelVerwaltung::GetDefinition(): Undefined particle effect " +
                                  std::to_string(int(id))));
        EXPECT_EQ(d->mEffektLaenge, 1.0f);
        EXPECT_EQ(d->mBremsfaktor, 1.0f);
        EXPECT_EQ(d->mAnimFrameLaenge, 1.0f);
        EXPECT_EQ(d->mBodenTile, -1);
        EXPECT_EQ(d->mBodenTyp, -1);
        d->mEffektLaenge = 5; // a caller's change does not reach the next caller
    }
    // The name still maps to the freed slot.
    EXPECT_EQ(PartikelVerwaltung::FindeDefinition("basis"), 0);
    // The new effect takes the freed slot 0 and carries the name passed in, not the "fleck" of the
    // definition it was copied from.
    const uint32_t neu = PartikelVerwaltung::AddDefinition("$$unikat0", Def("fleck"));
    EXPECT_EQ(neu, 0u);
    EXPECT_EQ(Def("$$unikat0").name, "$$unikat0");
    EXPECT_TRUE(Def("$$unikat0").mIstSchmotter);
}

TEST_F(PartikelTest, CacheHaeltIdsByteGenau)
{
    ASSERT_EQ(LadePartikel(PartikelEffekte), "");
    // Leaves a gap in the middle: "bilder" must still be in slot 3 after reading, so the free slot
    // has to be stored too.
    PartikelVerwaltung::EntferneDefinition(2);
    const uint32_t kapazitaet = PartikelVerwaltung::GetStore().GetKapazitaet();
    TSpeicher erst;
    PartikelVerwaltung::SchreibeStore(erst);
    PartikelVerwaltung::Leere();
    erst.Zurueckspulen();
    PartikelVerwaltung::LiesStore(erst);
    // Nothing may be left over, which shows that the reader takes exactly as much as the writer
    // wrote.
    EXPECT_EQ(erst.GetRest(), 0u);
    EXPECT_EQ(PartikelVerwaltung::GetStore().GetKapazitaet(), kapazitaet);
    EXPECT_FALSE(PartikelVerwaltung::GetStore().IstBelegt(2));
    EXPECT_EQ(PartikelVerwaltung::FindeDefinition("bilder"), 3);
    EXPECT_EQ(Def("bilder").mAnimFrames, (std::vector<int32_t>{200, 202}));
    TSpeicher wieder;
    PartikelVerwaltung::SchreibeStore(wieder);
    // Writing the store that was just read must give the same bytes, so no field is lost or
    // changed on the way.
    EXPECT_EQ(BytesAus(wieder), BytesAus(erst));
}

TEST_F(PartikelTest, AlteDefinitionBehaeltVorgabenUndNimmtDenNamenAusDerKarte)
{
    TSpeicher s;
    {
        TSegmentSchreiber w(s, 0x50525444, 256);
        s.SchreibeUInt(0x4D4E4745);
        s.SchreibeUInt64(64);
        w << true;
        {
            // The block ends the inner writer before the outer one goes on with the flags of the
            // other slots.
            TSegmentSchreiber d(s, 0x50454644, 256);
            d << 2.0f << 5u << int32_t(-1) << false << false << false << 1.0f << 0.0f;
            s.SchreibeString("");
            // A count of one, followed by that single frame id, 42.
            d << 1u << int32_t(42) << 0.5f << true << TVektor(1, 2, 3) << false << 0.0f;
            for (int i = 0; i < 4; ++i)
                d << TVektor(1, 1, 0);
            for (int i = 0; i < 4; ++i)
                d << TAlphaFarbe(1, 1, 1, 1);
            for (int i = 0; i < 4; ++i)
                d << TVektor(0, 0, 0);
            // The last value of this older layout. Distortion, ground tile, ground type and
            // fade-out time are not written, so the checks below expect their defaults.
            d << 0.9f;
        }
        // One flag for each remaining slot: with the used slot 0 this makes the 64 announced
        // above.
        for (int i = 1; i < 64; ++i)
            w << false;
        s.SchreibeUInt(0x4D415050);
        s.SchreibeUInt64(1);
        // The definition itself holds no name; the map entry "alt" for slot 0 supplies it.
        s.SchreibeString("alt");
        w << 0u;
    }
    s.Zurueckspulen();
    PartikelVerwaltung::LiesStore(s);
    const Partikeleffektdefinition& d = Def("alt");
    EXPECT_EQ(d.name, "alt");
    EXPECT_EQ(d.mEffektLaenge, 2.0f);
    EXPECT_EQ(d.mAnimFrames, std::vector<int32_t>{42});
    EXPECT_EQ(d.mBremsfaktor, 0.9f);
    EXPECT_FALSE(d.mIstVerzerrung);
    EXPECT_EQ(d.mBodenTile, -1);
    EXPECT_EQ(d.mBodenTyp, -1);
    EXPECT_EQ(d.mAusblendzeit, 0.0f);
}

TEST_F(PartikelTest, CacheNurMitDemGrafikCache)
{
    ASSERT_EQ(LadePartikel(PartikelEffekte), "");
    grafik->SpeichereBinaer();
    // Changed XML is not read while the graphics come from their cache.
    Partikel("<p/>");
    const auto t = Zeit("Grafik.defs");
    // Both XML files get the time of the graphics cache, so neither counts as newer and the cache
    // is used.
    SetzeZeit("Partikel.xml", t);
    SetzeZeit("Grafiken.xml", t);
    NeueVerwaltung();
    Logik::InhalteLader::LadeGrafiken(*grafik, false);
    ASSERT_TRUE(grafik->ausCache);
    Logik::InhalteLader::LadePartikel();
    EXPECT_EQ(PartikelVerwaltung::FindeDefinition("bilder"), 3);

    // A broken particle cache: both read from XML again, logged, and the start-up then writes the caches.
    SchreibeTestDatei(ordner.pfad / "Partikel.defs", "PRTD");
    Partikel(PartikelEffekte);
    // Writing the file again gave it a new time, which has to be set back for the graphics to come
    // from their cache once more.
    SetzeZeit("Partikel.xml", t);
    NeueVerwaltung();
    Logik::InhalteLader::LadeGrafiken(*grafik, false);
    // Needed for the later check: only if the graphics came from the cache here does the false
    // afterwards show that LadePartikel had them read again.
    ASSERT_TRUE(grafik->ausCache);
    log->zeilen.clear();
    EXPECT_EQ(Fehlertext([] { Logik::InhalteLader::LadePartikel(); }), "");
    EXPECT_TRUE(log->Enthaelt("!PartikelVerwaltung::Laden(): Zwischenspeicher unbrauchbar ("));
    EXPECT_FALSE(grafik->ausCache);
    // The same ids as in the first load, so effects and graphics fit together again after both
    // were reread.
    EXPECT_EQ(Def("bilder").mAnimFrames, (std::vector<int32_t>{200, 202}));
    EXPECT_EQ(grafik->farbAtlas->GetGrafikBreite(202), 2u);
}
