// GrafikCacheTest.cpp -- "Grafik.defs" and the atlas files: byte-exact, chosen by file times, and a broken
// cache falls back to the XML.
#include "GrafikTestHilfe.h"

#include <chrono>

#include "Konsole/Quarn_KonsolenVariable.h"
#include "Speicher/TSegmentSchreiber.h"

using namespace std::chrono_literals;

namespace
{
const char* const CacheBeispiel = R"(<g>
  <sequenz name="s" frameDauer="0.2"><bild quelle="teile.png" x="0" y="0" br="4" ho="4"/><bild quelle="teile.png" x="4" y="0" br="4" ho="4" dauer="1"/></sequenz>
  <objekt name="defs"><f typ="float" wert="3"/><sequenz name="a"><bild quelle="teile.png" x="0" y="4" br="2" ho="2"/></sequenz></objekt>
  <objekt name="o"><v typ="vektor" wert="1 2 3"/><c typ="farbe" wert="1 0 0 1"/><z typ="zeit" wert="2"/><t typ="string">x</t>
    <kontext kontext="extrem"><v typ="vektor" wert="4 5 6"/></kontext></objekt>
</g>)";
}

class GrafikCacheTest : public GrafikTest
{
protected:
    // XML read and cache written, as the start-up does; the cache then carries the XML's time.
    void LadeUndSpeichere()
    {
        Grafiken(CacheBeispiel);
        Logik::InhalteLader::LadeGrafiken(*grafik, false);
        ASSERT_FALSE(grafik->ausCache);
        Logik::InhalteLader::LadePartikel();
        grafik->SpeichereBinaer();
        const auto t = Zeit("Grafiken.xml");
        SetzeZeit("Partikel.xml", t);
        SetzeZeit("Grafik.defs", t);
    }
};

TEST_F(GrafikCacheTest, DefsSindByteGenauUndAusCacheGleich)
{
    LadeUndSpeichere();
    TSpeicher erst;
    grafik->SchreibeDefs(erst);
    // The record, then its seal: a marker, size and sum of the three atlas files, the count of the pictures cut
    // into them and each one's path, size and time, the seal's length, and the record's own sum.
    const std::string datei = LiesTestDatei(ordner.pfad / "Grafik.defs");
    EXPECT_EQ(datei.substr(0, erst.GetGroesse()), std::string(erst.GetDaten(), erst.GetDaten() + erst.GetGroesse()));
    size_t bilder = 0;
    for (const char* bild : {"Grafiken.png", "Grafiken_nm.png", "Grafiken_rl.png", "teile.png", "teile_nm.png",
                             "teile_rl.png"})
        bilder += 4 + (ordner.pfad / bild).string().size() + 8 + 8;
    EXPECT_EQ(datei.size(), erst.GetGroesse() + 4 + 3 * 12 + 4 + bilder + 4 + 4);
    const int32_t a = grafik->GetObjektDef("defs")->GetSequenz("a")->frames[0].grafik;
    const uint32_t pixel = AtlasPixel(*grafik->reliefAtlas, uint32_t(a), 1, 1);

    NeueVerwaltung();
    Logik::InhalteLader::LadeGrafiken(*grafik, false);
    EXPECT_TRUE(grafik->ausCache);
    TSpeicher wieder;
    grafik->SchreibeDefs(wieder);
    EXPECT_EQ(BytesAus(wieder), BytesAus(erst));
    // Sequences resolve to the new manager's map, the atlases hold the same pictures under the same ids.
    const Logik::ObjektDef* defs = grafik->GetObjektDef("defs");
    EXPECT_EQ(Logik::SpielDefs, defs);
    EXPECT_EQ(defs->GetSequenz("a"), grafik->FindeSequenz("defs_a"));
    EXPECT_EQ(AtlasPixel(*grafik->reliefAtlas, uint32_t(a), 1, 1), pixel);
    EXPECT_EQ(grafik->GetSequenz("s").gesamt, TZeit::AusSekunden(0.2f) + TZeit::AusSekunden(1.0f));
    EXPECT_TRUE(grafik->quellen.empty());
    grafik->SetObjektDefKontext("extrem");
    EXPECT_EQ(grafik->GetObjektDef("o")->GetVektor("v").x, 4.0f);
}

// Once written, the atlases let their built pixels go and read them from their files as a later start does; an
// atlas file that cannot be written leaves no definitions behind, which would vouch for the old file beside them.
TEST_F(GrafikCacheTest, NachDemSchreibenLiegenDiePixelInDenDateien)
{
    Grafiken(CacheBeispiel);
    Logik::InhalteLader::LadeGrafiken(*grafik, false);
    Logik::InhalteLader::LadePartikel();
    const int32_t a = grafik->GetObjektDef("defs")->GetSequenz("a")->frames[0].grafik;
    Quarn_GfxAtlas* const atlanten[] = {grafik->farbAtlas.get(), grafik->normalAtlas.get(), grafik->reliefAtlas.get()};
    uint32_t gebaut[3];
    for (int i = 0; i < 3; ++i)
    {
        ASSERT_FALSE(atlanten[i]->PixelInDatei()) << i;
        gebaut[i] = AtlasPixel(*atlanten[i], uint32_t(a), 1, 1);
    }
    ASSERT_FALSE(grafik->quellBilder.empty());
    grafik->SpeichereBinaer();
    ASSERT_TRUE(std::filesystem::exists(ordner.pfad / "Grafik.defs"));
    EXPECT_TRUE(grafik->quellBilder.empty());
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_TRUE(atlanten[i]->PixelInDatei()) << i;
        EXPECT_EQ(AtlasPixel(*atlanten[i], uint32_t(a), 1, 1), gebaut[i]) << i;
    }

    // The next build cannot write its normal map (its temporary file's place is taken by a folder; the file that
    // held the same bytes is gone, so it must be written).
    NeueVerwaltung();
    Logik::InhalteLader::LadeGrafiken(*grafik, true);
    Logik::InhalteLader::LadePartikel();
    std::filesystem::remove(ordner.pfad / "Grafik_nm.bgfx");
    std::filesystem::create_directory(ordner.pfad / "Grafik_nm.bgfx.tmp");
    grafik->SpeichereBinaer();
    EXPECT_FALSE(std::filesystem::exists(ordner.pfad / "Grafik.defs"));
    EXPECT_FALSE(grafik->normalAtlas->PixelInDatei());
    EXPECT_EQ(AtlasPixel(*grafik->normalAtlas, uint32_t(a), 1, 1), gebaut[1]);
}

TEST_F(GrafikCacheTest, CacheNurWennNichtAelterAlsDieXml)
{
    LadeUndSpeichere();
    const auto t = Zeit("Grafiken.xml");
    struct Fall
    {
        std::chrono::seconds defs, partikel;
        bool erzwingen, immer, ausCache;
    };
    const Fall faelle[] = {
        {0s, 0s, false, false, true}, {-1s, 0s, false, false, false}, {0s, 1s, false, false, false},
        {1s, 1s, false, false, true}, {0s, 0s, true, false, false},   {0s, 0s, false, true, false},
    };
    for (const Fall& f : faelle)
    {
        SetzeZeit("Grafik.defs", t + f.defs);
        SetzeZeit("Partikel.xml", t + f.partikel);
        immer_neuladen.SetBool(f.immer);
        NeueVerwaltung();
        Logik::InhalteLader::LadeGrafiken(*grafik, f.erzwingen);
        immer_neuladen.SetBool(false);
        EXPECT_EQ(grafik->ausCache, f.ausCache)
            << f.defs.count() << " " << f.partikel.count() << f.erzwingen << f.immer;
    }
}

TEST_F(GrafikCacheTest, KaputterCacheFaelltAufXmlZurueck)
{
    LadeUndSpeichere();
    const std::string defs = LiesTestDatei(ordner.pfad / "Grafik.defs");
    const struct
    {
        const char* datei;
        std::string inhalt;
        const char* meldung;
    } faelle[] = {
        {"Grafik.defs", defs.substr(0, defs.size() / 2), "Grafik.defs\" beschädigt"},
        {"Grafik_nm.bgfx", "kaputt", "Grafik_nm.bgfx\" beschädigt"},
        {"Grafik.bgfx", "", "Grafik.bgfx\" beschädigt"},
    };
    for (const auto& f : faelle)
    {
        const std::string alt = LiesTestDatei(ordner.pfad / f.datei);
        // Empty: the file as it was, a fifth of its bytes from the middle on flipped, its length kept.
        std::string inhalt = f.inhalt;
        if (inhalt.empty())
        {
            inhalt = alt;
            for (size_t i = inhalt.size() / 2; i < inhalt.size(); i += 5)
                inhalt[i] = char(~inhalt[i]);
        }
        SchreibeTestDatei(ordner.pfad / f.datei, inhalt);
        SetzeZeit(f.datei, Zeit("Grafiken.xml"));
        SetzeZeit("Grafik.defs", Zeit("Grafiken.xml"));
        NeueVerwaltung();
        log->zeilen.clear();
        EXPECT_EQ(Fehlertext([&] { Logik::InhalteLader::LadeGrafiken(*grafik, false); }), "");
        EXPECT_FALSE(grafik->ausCache);
        EXPECT_TRUE(log->Enthaelt("!GrafikVerwaltung::Laden(): Zwischenspeicher unbrauchbar (")) << f.datei;
        EXPECT_TRUE(log->Enthaelt(f.meldung)) << f.datei;
        EXPECT_EQ(grafik->GetObjektDef("o")->GetString("t"), "x");
        SchreibeTestDatei(ordner.pfad / f.datei, alt);
    }
    // Neither cache nor XML: the XML's own error.
    std::filesystem::remove(ordner.pfad / "Grafik.defs");
    std::filesystem::remove(ordner.pfad / "Grafiken.xml");
    std::filesystem::remove(ordner.pfad / "Partikel.xml");
    NeueVerwaltung();
    EXPECT_EQ(Fehlertext([&] {
                  Logik::InhalteLader::LadeGrafiken(*grafik, false);
              }).rfind("Failed to open Object settings in", 0),
              0u);
}

// A picture edited after the cache was written renews it, though the XML and the cache keep their times: redrawn,
// only touched, or put back from an older copy. The fixed sheet and the normal and relief pictures count alike.
TEST_F(GrafikCacheTest, EinGeaendertesQuellbildErneuertDenCache)
{
    const struct
    {
        const char* datei;
        int neuesMuster;
        std::chrono::seconds zeit;
    } faelle[] = {
        {"teile.png", 0x70, 0s}, {"teile_nm.png", 0, 1s}, {"Grafiken_rl.png", 0, -3600s}, {"teile.png", 0, -1s},
    };
    for (const auto& f : faelle)
    {
        SCOPED_TRACE(std::string(f.datei) + (f.neuesMuster ? " redrawn" : " touched"));
        LadeUndSpeichere();
        NeueVerwaltung();
        Logik::InhalteLader::LadeGrafiken(*grafik, false);
        ASSERT_TRUE(grafik->ausCache);
        const int32_t a = grafik->GetObjektDef("defs")->GetSequenz("a")->frames[0].grafik;
        const uint32_t vorher = AtlasPixel(*grafik->farbAtlas, uint32_t(a), 1, 1);

        if (f.neuesMuster)
            SchreibeMusterPng(ordner.pfad / f.datei, 32, 32, uint32_t(f.neuesMuster));
        else
            SetzeZeit(f.datei, Zeit(f.datei) + f.zeit);
        NeueVerwaltung();
        log->zeilen.clear();
        Logik::InhalteLader::LadeGrafiken(*grafik, false);
        EXPECT_FALSE(grafik->ausCache);
        EXPECT_TRUE(log->Enthaelt(std::string(f.datei) + "\" seit dem Zwischenspeicher geändert"))
            << ::testing::PrintToString(log->zeilen);
        const int32_t neu = grafik->GetObjektDef("defs")->GetSequenz("a")->frames[0].grafik;
        if (f.neuesMuster)
        {
            EXPECT_NE(AtlasPixel(*grafik->farbAtlas, uint32_t(neu), 1, 1), vorher);
        }
        else
        {
            EXPECT_EQ(AtlasPixel(*grafik->farbAtlas, uint32_t(neu), 1, 1), vorher);
        }
        Logik::InhalteLader::LadePartikel();
    }
    // Written again, the cache is read again.
    LadeUndSpeichere();
    NeueVerwaltung();
    Logik::InhalteLader::LadeGrafiken(*grafik, false);
    EXPECT_TRUE(grafik->ausCache);
}

TEST_F(GrafikCacheTest, Version256HatNurBasisDefinitionen)
{
    TSpeicher s;
    {
        TSegmentSchreiber w(s, 0x4752464B, 256);
        s.SchreibeUInt(0x4D415050);
        s.SchreibeUInt64(0);
        s.SchreibeUInt(0x4D415050);
        s.SchreibeUInt64(1);
        s.SchreibeString("defs");
        Logik::ObjektDef def;
        def.SetFloat("x", 9);
        def.Speichere(s, grafik.get());
    }
    s.Zurueckspulen();
    grafik->LiesDefs(s);
    EXPECT_EQ(grafik->kontexte.size(), 1u);
    EXPECT_EQ(Logik::SpielDefs->GetFloat("x"), 9.0f);
}

TEST_F(GrafikCacheTest, DebugNeuladenEndetEffekteUndVerwirftDenCache)
{
    LadeUndSpeichere();
    int beendet = 0;
    Logik::PartikelVerwaltung::beendeLaufendeEffekte = [&] { ++beendet; };
    const int32_t vorher = grafik->GetGrafik("s");
    Logik::InhalteLader::LadeGrafikenNeu(*grafik);
    EXPECT_EQ(beendet, 1);
    EXPECT_FALSE(std::filesystem::exists(ordner.pfad / "Grafik.defs"));
    EXPECT_FALSE(grafik->ausCache);
    EXPECT_EQ(grafik->GetGrafik("s"), vorher + 3);
    EXPECT_TRUE(std::filesystem::exists(ordner.pfad / "Partikel.defs"));
}
