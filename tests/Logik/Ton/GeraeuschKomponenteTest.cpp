// GeraeuschKomponenteTest.cpp -- the positional sound without audio output: distance, volume and pan tables,
// the tile mode, the 'GERK' versions, editor properties and copies.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "Kern/Quarn_Ausnahme.h"
#include "Mutationen.h"
#include "Objekte/BasisObjekt.h"
#include "Objekte/GeraeuschKomponente.h"
#include "Objekte/KomponentenHelfer.h"
#include "Objekte/ObjektEigenschaften.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TSegmentSchreiber.h"
#include "Welt/Welt.h"

using namespace Logik;

namespace
{
struct GeraeuschTest : ::testing::Test
{
    Welt welt;
    BasisObjekt* traeger = new BasisObjekt(&welt);
    GeraeuschKomponente* k = new GeraeuschKomponente;

    GeraeuschTest()
    {
        welt.karte.SetGroesse(20, 20);
        traeger->AddKomponente(k, 0);
        traeger->SetPosition(TVektor(10, 10, 0));
    }
    ~GeraeuschTest() override { delete traeger; }
    // Distance and pan with the camera at c.
    std::pair<float, float> Miss(const TVektor& c)
    {
        float abstand;
        TVektor richtung;
        k->Messe(c, abstand, richtung);
        return {abstand, GeraeuschKomponente::Seite(richtung)};
    }
};

TEST_F(GeraeuschTest, LautstaerkeUndSeiteNachKameraabstand)
{
    struct Fall
    {
        TVektor kamera;
        float halbeBreite, relativ;
        float lautstaerke, seite;
    };
    const Fall faelle[] = {
        {{12, 10, 0}, 0, 1, 1.0f, -0.5f},       // 2 tiles: 0.8 x 1.5, held at 1; half a tile to the side: centre
        {{18, 10, 0}, 0, 1, 0.3f, -0.875f},     // 8 tiles
        {{20, 10, 0}, 0, 1, 0.0f, -0.9f},       // at the limit: silent
        {{25, 10, 0}, 0, 1, 0.0f, -14.0f / 15}, // beyond it
        {{5, 10, 0}, 0, 1, 0.75f, 0.8f},        // 5 tiles left of it: heard from the right, (5 - 1) / 5
        {{10.5f, 10, 0}, 0, 1, 1.0f, 0.0f},     // within a tile straight ahead: centred
        {{18, 10, 0}, 0, 0.5f, 0.15f, -0.875f}, // relative volume
        {{12, 10, 0}, 3, 1, 1.0f, 0.0f},        // inside the area: distance 0
        {{16, 10, 0}, 3, 1, 1.0f, -0.666667f},  // 3 tiles outside the area
    };
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(testing::Message() << f.kamera.x << " / " << f.halbeBreite);
        k->halbeBreite = f.halbeBreite;
        k->relLautstaerke = f.relativ;
        const auto [abstand, seite] = Miss(f.kamera);
        EXPECT_NEAR(k->Lautstaerke(abstand), f.lautstaerke, 1e-5f);
        if (f.lautstaerke > 0.0f)
        {
            EXPECT_NEAR(seite, f.seite, 1e-5f);
        }
    }
    // Height counts for the distance.
    k->halbeBreite = 0;
    EXPECT_NEAR(Miss(TVektor(10, 10, -3)).first, 3.0f, 1e-6f);
    // An inactive sound measures nothing; a maximum distance of 0 or less is silence, not a division by 0.
    k->aktiv = false;
    EXPECT_EQ(Miss(TVektor(10, 10, 0)).first, 10.0f);
    k->aktiv = true;
    k->maxEntfernung = 0.0f;
    EXPECT_EQ(k->Lautstaerke(Miss(TVektor(10, 10, 0)).first), 0.0f);
    k->maxEntfernung = -1.0f;
    EXPECT_EQ(k->Lautstaerke(0.0f), 0.0f);
}

TEST_F(GeraeuschTest, KachelModusNaechstesTileOhneNaN)
{
    k->tileTyp = 7;
    // No tile of the type in reach: the distance stays the maximum, silent.
    EXPECT_EQ(Miss(TVektor(0, 0, 0)).first, 10.0f);

    // One tile 3 cells to the right (centre at 13.5 vs the carrier at 10.5): distance 3, heard from the right.
    traeger->SetPosition(TVektor(10.5f, 10.5f, 0));
    welt.karte.GetZelle(13, 10).tile[2] = 7;
    auto [abstand, seite] = Miss(TVektor(0, 0, 0));
    EXPECT_NEAR(abstand, 3.0f, 1e-6f);
    EXPECT_NEAR(seite, 0.0f, 1e-6f); // the direction sums unit vectors: one tile gives length 1, centred

    // A tile right under the carrier at height 0: distance 0, and the pan is a number.
    welt.karte.GetZelle(10, 10).tile[0] = 7;
    std::tie(abstand, seite) = Miss(TVektor(0, 0, 0));
    EXPECT_EQ(abstand, 0.0f);
    EXPECT_FALSE(std::isnan(seite));
    EXPECT_EQ(k->Lautstaerke(abstand), 1.0f);

    // Any layer counts; at the limit the sound is silent. The box is cut at the map's edges.
    welt.karte.GetZelle(10, 10).tile[0] = 0;
    welt.karte.GetZelle(13, 10).tile[2] = 0;
    welt.karte.GetZelle(0, 10).tile[7] = 7;
    EXPECT_EQ(Miss(TVektor(0, 0, 0)).first, 10.0f);
    welt.karte.GetZelle(1, 10).tile[7] = 7;
    EXPECT_NEAR(Miss(TVektor(0, 0, 0)).first, 9.0f, 1e-6f);
    traeger->SetPosition(TVektor(-50, 1e9f, 0));
    EXPECT_EQ(Miss(TVektor(0, 0, 0)).first, 10.0f);
}

TEST_F(GeraeuschTest, EditorEigenschaften)
{
    EigenschaftsListe liste;
    k->GetEigenschaften(liste);
    const char* namen[] = {"Sounddatei",      "Max. Entfernung", "Tile-Abstand", "Aktiv ab Start",
                           "Rel. Lautstärke", "Gebietbreite",    "Gebiethöhe"};
    ASSERT_EQ(liste.eintraege.size(), 8u);
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ(liste.eintraege[i + 1]->name, namen[i]);
    const auto* max = dynamic_cast<const ObjektFloatEigenschaft*>(liste.eintraege[2]);
    ASSERT_NE(max, nullptr);
    EXPECT_TRUE(max->hatMin && max->hatMax);
    EXPECT_EQ(max->min, 0.1f);
    EXPECT_EQ(max->max, 30.0f);
    EXPECT_EQ(liste.eintraege[2]->beschreibung,
              "Maximale Entfernung, bei der der Sound gerade so noch hörbar ist. In Tiles.");

    k->SetEigenschaft(ObjektIntEigenschaft("Tile-Abstand", traeger, -5, false));
    EXPECT_EQ(k->tileTyp, -1);
    k->SetEigenschaft(ObjektIntEigenschaft("Tile-Abstand", traeger, 0, false));
    EXPECT_EQ(k->tileTyp, 0);
    k->SetEigenschaft(ObjektFloatEigenschaft("Gebiethöhe", traeger, 2.5f));
    k->SetEigenschaft(ObjektFloatEigenschaft("Rel. Lautstärke", traeger, 0.25f));
    k->SetEigenschaft(ObjektBoolEigenschaft("Aktiv ab Start", traeger, false));
    k->SetEigenschaft(ObjektStringEigenschaft("Sounddatei", traeger, "meer.ogg", false));
    // Unknown names and the wrong kind change nothing.
    k->SetEigenschaft(ObjektFloatEigenschaft("Tile-Abstand", traeger, 9.0f));
    k->SetEigenschaft(ObjektFloatEigenschaft("Lautstärke", traeger, 9.0f));
    EXPECT_EQ(k->tileTyp, 0);
    EXPECT_EQ(k->halbeHoehe, 2.5f);
    EXPECT_EQ(k->relLautstaerke, 0.25f);
    EXPECT_FALSE(k->aktiv);
    EXPECT_EQ(k->soundDatei, "meer.ogg");
}

// A 'GERK' record of an older version, written field by field.
TSpeicher AlterRecord(uint32_t version)
{
    TSpeicher s;
    TSegmentSchreiber w(s, SegmentKennung("GERK"), version);
    TSegmentSchreiber(s, SegmentKennung("BKMP"), 256).Ende();
    w << std::string("alt.ogg") << 4.0f;
    if (version >= 257)
        w << int32_t(3);
    if (version >= 258)
        w << false << 0.5f;
    if (version >= 259)
        w << 1.5f << 2.5f;
    w.Ende();
    s.Zurueckspulen();
    return s;
}

TEST_F(GeraeuschTest, RecordVersionenUndRundreise)
{
    for (uint32_t version : {256u, 257u, 258u, 259u})
    {
        SCOPED_TRACE(version);
        GeraeuschKomponente g;
        g.tileTyp = 9;
        g.aktiv = true;
        g.relLautstaerke = 0.75f;
        g.halbeBreite = g.halbeHoehe = 6.0f;
        TSpeicher s = AlterRecord(version);
        g.Lade(s, false);
        EXPECT_EQ(s.GetPosition(), s.GetGroesse());
        EXPECT_EQ(g.soundDatei, "alt.ogg");
        EXPECT_EQ(g.maxEntfernung, 4.0f);
        EXPECT_EQ(g.tileTyp, version >= 257 ? 3 : 9);
        EXPECT_EQ(g.aktiv, version < 258);
        EXPECT_EQ(g.relLautstaerke, version >= 258 ? 0.5f : 0.75f);
        EXPECT_EQ(g.halbeBreite, version >= 259 ? 1.5f : 6.0f);
        EXPECT_EQ(g.halbeHoehe, version >= 259 ? 2.5f : 6.0f);
    }
    // The writer always writes 259, with or without state, and the reader gives it all back.
    k->SetSoundDatei("regen.ogg");
    k->maxEntfernung = 12.0f;
    k->tileTyp = 4;
    k->aktiv = false;
    k->relLautstaerke = 0.5f;
    k->halbeBreite = 1.0f;
    k->halbeHoehe = 2.0f;
    for (bool mitZustand : {false, true})
    {
        TSpeicher s;
        k->Speichere(s, mitZustand);
        s.Zurueckspulen();
        GeraeuschKomponente g;
        g.Lade(s, mitZustand);
        EXPECT_EQ(g.soundDatei, "regen.ogg");
        EXPECT_EQ(g.maxEntfernung, 12.0f);
        EXPECT_EQ(g.tileTyp, 4);
        EXPECT_FALSE(g.aktiv);
        EXPECT_EQ(g.relLautstaerke, 0.5f);
        EXPECT_EQ(g.halbeBreite, 1.0f);
        EXPECT_EQ(g.halbeHoehe, 2.0f);
        // Version word with bit 31 at bytes 4-7.
        EXPECT_EQ(s.GetDaten()[6], 0x01);
        EXPECT_EQ(s.GetDaten()[7], 0x03);
    }
    // A newer record is refused.
    TSpeicher neu = AlterRecord(260);
    GeraeuschKomponente g;
    EXPECT_THROW(g.Lade(neu, false), Quarn_Ausnahme);
}

TEST_F(GeraeuschTest, KopieUndFabrik)
{
    k->SetSoundDatei("meer.ogg");
    k->tileTyp = 2;
    std::unique_ptr<BasisKomponente> kopie(KomponentenHelfer::ErstelleKopieVon(*k));
    auto* g = dynamic_cast<GeraeuschKomponente*>(kopie.get());
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->soundDatei, "meer.ogg");
    EXPECT_EQ(g->tileTyp, 2);
    EXPECT_EQ(g->GetTraeger(), nullptr);
    EXPECT_TRUE(g->kanal.IstLeer());
    std::unique_ptr<BasisKomponente> neu(KomponentenHelfer::ErstelleKomponente("GeraeuschKomponente"));
    EXPECT_NE(dynamic_cast<GeraeuschKomponente*>(neu.get()), nullptr);
    EXPECT_STREQ(KomponentenHelfer::GetKlassenName(k), "GeraeuschKomponente");
}

TEST(GeraeuschMutation, KaputteRecordsWerfenOderLesen)
{
    GeraeuschKomponente quelle;
    quelle.SetSoundDatei("regen.ogg");
    quelle.tileTyp = 3;
    TSpeicher s;
    quelle.Speichere(s, true);
    const std::vector<uint8_t> gut(s.GetDaten(), s.GetDaten() + s.GetGroesse());
    size_t gelesen = 0;
    FuehreMutationenAus(gut, {0u, 1u, 0x7FFFFFFFu, 0xFFFFFFFFu}, [&](const std::vector<uint8_t>& m, size_t n) {
        TSpeicher t;
        t.SchreibeDaten(m.data(), uint32_t(n));
        t.Zurueckspulen();
        GeraeuschKomponente g;
        try
        {
            g.Lade(t, true);
            ++gelesen;
        }
        catch (const Quarn_Ausnahme&)
        {
        }
        ASSERT_LE(t.GetPosition(), t.GetGroesse());
        // Whatever was read measures without trouble.
        float abstand;
        TVektor richtung;
        g.Messe(TVektor(0, 0, 0), abstand, richtung);
        (void)g.Lautstaerke(abstand);
    });
    EXPECT_GT(gelesen, 0u);
}
}
