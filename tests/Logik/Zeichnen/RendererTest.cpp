// RendererTest.cpp -- the renderer on the recording device: its settings, the frame's passes and clear colours,
// the screen-sized pictures, the environment picture, the light areas, the shadow atlas and many lights.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>

#include "Bild/Quarn_Bild.h"
#include "Grafik/Quarn_NullGeraet.h"
#include "Grafik/Quarn_Textur.h"
#include "Grafik/Quarn_ZeichenAtlas.h"
#include "Grafik/Quarn_ZeichenKontext.h"
#include "Grafik/ZeichenKontextZugang.h"
#include "Inhalte/GrafikVerwaltung.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Kern/Quarn_System.h"
#include "KonsolenVariablenSicherung.h"
#include "Kreiszahl.h"
#include "LogMitschnitt.h"
#include "RendererTestHilfe.h"
#include "Shading/Quarn_PixelShader.h"
#include "Shading/Quarn_Programm.h"
#include "TestOrdner.h"
#include "TileTestUmgebung.h"
#include "Welt/Welt.h"

using namespace Logik;

namespace
{

class RendererTest : public ::testing::Test
{
protected:
    RenderGeraet* geraet = nullptr;
    std::unique_ptr<Quarn_ZeichenKontext> kontext;
    TestOrdner daten;
    std::string altesVerzeichnis = gDatenVerzeichnis;
    std::unique_ptr<RendererUmgebung> umgebung;
    std::unique_ptr<LogMitschnitt> log;
    Welt welt;

    void SetUp() override
    {
        auto g = std::make_unique<RenderGeraet>();
        geraet = g.get();
        kontext = std::make_unique<Quarn_ZeichenKontext>(std::move(g), Quarn_Darstellungsmodus{1280, 720, 0, 0}, 8);
        SetZeichenKontext(kontext.get());
        umgebung = std::make_unique<RendererUmgebung>(1280, 720);
        gDatenVerzeichnis = daten.pfad.string() + "/";
        KopiereRendererDaten(daten.pfad);
        log = std::make_unique<LogMitschnitt>();
        gBildEffektVerwaltung = new BildEffektVerwaltung;
    }
    void TearDown() override
    {
        delete gBildEffektVerwaltung;
        gBildEffektVerwaltung = nullptr;
        log.reset();
        umgebung.reset();
        gDatenVerzeichnis = altesVerzeichnis;
        SetZeichenKontext(nullptr);
        kontext.reset();
    }
    std::vector<std::string> Fehler() const
    {
        std::vector<std::string> f;
        for (const std::string& z : log->zeilen)
            if (!z.empty() && (z[0] == '!' || z[0] == '?'))
                f.push_back(z);
        return f;
    }
    // A light object at a place of the world.
    void Licht(const Logik::Licht& l) { new TestLicht(&welt, l); }
    // One frame over the back buffer, 1280 x 720, camera at c, zoom 1.
    void Frame(Renderer& r, const TVektor& c = TVektor(10, 5.625f, 0), const std::string& effekt = "",
               const Sichtfenster& s = {})
    {
        r.Zeichne(&welt, c, 1.0f, effekt, {}, s);
    }
    static std::string Datei(const BildEffektVerwaltung& v, int32_t index)
    {
        return index < 0 ? "" : v.GetEintraege()[size_t(index)].pfad.filename().string();
    }
};

// Objects registered with the draw context.
size_t ObjektAnzahl(const Quarn_ZeichenKontext& k)
{
    size_t n = 0;
    for (auto it = k.Objekte().begin(); it != k.Objekte().end(); ++it)
        ++n;
    return n;
}

TEST_F(RendererTest, AlleShaderUndEffekteUebersetzen)
{
    for (float stufe : {0.0f, 1.0f, 2.0f, 3.0f})
    {
        SCOPED_TRACE(stufe);
        RendererUmgebung::Schatten(stufe);
        Renderer r;
        EXPECT_NE(r.lichtProgramm, nullptr);
        EXPECT_EQ(r.schattenInit != nullptr, stufe > 0);
        EXPECT_EQ(r.schattenWeiter != nullptr, stufe > 0);
    }
    for (const char* e : {"Beleuchtung_Minimal.effekt", "Beleuchtung.effekt", "Beleuchtung_Indirekt.effekt",
                          "BildStandard.effekt", "Linse.effekt", "Gui.effekt", "Rausch.effekt", "Kopie.effekt"})
        EXPECT_GE(gBildEffektVerwaltung->GetEffektIndex(gDatenVerzeichnis + e), 0) << e;
    EXPECT_EQ(Fehler(), std::vector<std::string>{});
}

TEST_F(RendererTest, EinstellungenNachStufeBildschirmUndLichtqualitaet)
{
    struct Fall
    {
        float stufe;
        int breite;
        int faktor, karte;
    };
    // 1920 is not more than 1920; levels above 3 are taken as 3.
    for (const Fall& f :
         {Fall{0, 1280, 4, 1024}, Fall{1, 1280, 4, 1024}, Fall{2, 1920, 4, 1024}, Fall{3, 1920, 2, 2048},
          Fall{3, 2560, 2, 4096}, Fall{2, 2560, 4, 2048}, Fall{7, 1280, 2, 2048}})
    {
        SCOPED_TRACE(testing::Message() << f.stufe << " " << f.breite);
        gScreen.modus.breite = f.breite;
        RendererUmgebung::Schatten(f.stufe);
        Renderer r;
        EXPECT_EQ(r.schattenFaktor, f.faktor);
        EXPECT_EQ(r.schattenKarte, f.karte);
        // Not made with the renderer: the menus draw no light. A level makes them as it begins.
        for (const Renderer::Paar& p : r.schattenAtlas)
            EXPECT_EQ(p.textur, nullptr);
        r.BereiteLevel();
        for (const Renderer::Paar& p : r.schattenAtlas)
        {
            ASSERT_EQ(p.textur != nullptr, f.stufe > 0);
            if (!p.textur)
                continue;
            EXPECT_EQ(p.textur->breite, uint32_t(2 * f.karte));
            EXPECT_EQ(p.textur->hoehe, uint32_t(f.karte));
            EXPECT_EQ(p.textur->pixelformat, PXFMT_G16R16F);
        }
    }
    gScreen.modus.breite = 1280;
    struct Qualitaet
    {
        float option;
        const char* datei;
    };
    for (const Qualitaet& q : {Qualitaet{0, "Beleuchtung_Minimal.effekt"}, Qualitaet{1, "Beleuchtung.effekt"},
                               Qualitaet{2, "Beleuchtung_Indirekt.effekt"}, Qualitaet{5, "Beleuchtung_Indirekt.effekt"},
                               Qualitaet{-1, "Beleuchtung_Indirekt.effekt"}})
    {
        SCOPED_TRACE(q.option);
        RendererUmgebung::Licht(q.option);
        Renderer r;
        EXPECT_EQ(Datei(*gBildEffektVerwaltung, r.lichtEffekt), q.datei);
    }
    // Another Init after Schluss follows the changed options.
    RendererUmgebung::Licht(1);
    RendererUmgebung::Schatten(0);
    Renderer r;
    RendererUmgebung::Licht(0);
    RendererUmgebung::Schatten(3);
    r.Schluss();
    EXPECT_EQ(r.lichtProgramm, nullptr);
    r.Init();
    EXPECT_EQ(Datei(*gBildEffektVerwaltung, r.lichtEffekt), "Beleuchtung_Minimal.effekt");
    EXPECT_EQ(r.schattenFaktor, 2);
    EXPECT_NE(r.schattenInit, nullptr);
}

TEST_F(RendererTest, FehlendeShaderdateienWerfenUndLassenNichtsZurueck)
{
    const size_t vorher = ObjektAnzahl(*kontext);
    struct Fall
    {
        const char* datei;
        float stufe;
        const char* meldung; // empty: no error at this level
    };
    for (const Fall& f :
         {Fall{"Licht.vs", 2, "Datei \"Licht.vs\" nicht gefunden"},
          Fall{"Licht.ps", 2, "Datei \"Licht.ps\" nicht gefunden"},
          Fall{"SchattenWeiter.ps", 1, "Datei \"SchattenWeiter.ps\" nicht gefunden"}, Fall{"SchattenInit.vs", 0, ""}})
    {
        SCOPED_TRACE(f.datei);
        KopiereRendererDaten(daten.pfad);
        std::filesystem::remove(daten.pfad / f.datei);
        RendererUmgebung::Schatten(f.stufe);
        std::string meldung;
        try
        {
            Renderer r;
        }
        catch (const Quarn_Ausnahme& a)
        {
            meldung = a.meldung;
            EXPECT_EQ(a.funktion, std::string("Logik::Renderer::LadeShader"));
        }
        EXPECT_EQ(meldung, f.meldung);
        // The effects the manager loaded stay; the renderer's own objects are gone again.
        const size_t effekte = gBildEffektVerwaltung->GetEintraege().size();
        delete gBildEffektVerwaltung;
        gBildEffektVerwaltung = new BildEffektVerwaltung;
        EXPECT_EQ(ObjektAnzahl(*kontext), vorher) << effekte;
    }
}

// The targets drawn into and the colours cleared to, in order, one line each; the names of the renderer's
// pictures stand for their handles.
std::vector<std::string> Ablauf(const Quarn_NullGeraet& g, const Renderer& r)
{
    std::map<GeraetHandle, std::string> namen{{kRueckseite, "Schirm"}};
    const char* bildNamen[] = {"Farbe", "Normale", "Licht", "Relief", "Verzerrung", "Effektquelle"};
    for (int i = 0; i < Renderer::BILDANZAHL; ++i)
        namen[r.bilder[size_t(i)].textur->geraetTextur] = bildNamen[i];
    for (const BildEffektVerwaltung::PoolEintrag& p : gBildEffektVerwaltung->GetPool())
        namen[p.textur->geraetTextur] = "Pool";
    std::vector<std::string> ablauf;
    GeraetHandle ziel = kRueckseite;
    for (const Quarn_NullGeraet::Aufruf& a : g.aufrufe)
    {
        char text[64];
        const std::string name = namen.count(ziel) ? namen[ziel] : "anderes";
        if (a.op == Quarn_NullGeraet::Op::SetRenderZiel && a.a == 0)
            ziel = a.b;
        else if (a.op == Quarn_NullGeraet::Op::Leeren)
        {
            std::snprintf(text, sizeof text, "%s leeren %08X", name.c_str(), a.b);
            ablauf.push_back(text);
        }
        else if (a.op == Quarn_NullGeraet::Op::FuelleTextur)
        {
            std::snprintf(text, sizeof text, "%s fuellen %08X", namen.count(a.a) ? namen[a.a].c_str() : "?", a.b);
            ablauf.push_back(text);
        }
        else if (a.op == Quarn_NullGeraet::Op::ZeichneIndiziert &&
                 (ablauf.empty() || ablauf.back() != name + " zeichnen"))
            ablauf.push_back(name + " zeichnen");
    }
    return ablauf;
}

TEST_F(RendererTest, DurchgaengeUndLeerfarbenMitUndOhneBildeffekt)
{
    RendererUmgebung::Schatten(0);
    Renderer r;
    Frame(r);
    geraet->Vergiss();
    Frame(r);
    // Without lights only the lighting effect draws: straight onto the screen.
    EXPECT_EQ(Ablauf(*geraet, r),
              (std::vector<std::string>{"Farbe leeren 00000000", "Normale leeren FF8080FF", "Relief leeren FF000000",
                                        "Licht leeren 00000000", "Pool zeichnen", "Schirm zeichnen"}));

    // With a frame effect the lit picture goes to the effect source, which the lighting effect draws whole: it is
    // filled black first only when drawn the long way.
    Licht(Punktlicht(10, 5, 1, 4));
    for (bool sparsam : {true, false})
    {
        SCOPED_TRACE(sparsam);
        kontext->SetSparsam(sparsam);
        geraet->Vergiss();
        Frame(r, TVektor(10, 5.625f, 0), "Kopie.effekt");
        std::vector<std::string> erwartet = {"Farbe leeren 00000000",  "Normale leeren FF8080FF",
                                             "Relief leeren FF000000", "Licht leeren 00000000",
                                             "Licht zeichnen",         "Pool zeichnen",
                                             "Effektquelle zeichnen",  "Verzerrung leeren FF808080",
                                             "Schirm zeichnen"};
        if (!sparsam)
            erwartet.insert(erwartet.begin() + 5, "Effektquelle fuellen FF000000");
        EXPECT_EQ(Ablauf(*geraet, r), erwartet);
    }
    kontext->SetSparsam(true);
    EXPECT_EQ(r.welt, nullptr);
    EXPECT_EQ(Fehler(), std::vector<std::string>{});
}

TEST_F(RendererTest, FehlenderBildeffektZeichntOhneNachbearbeitung)
{
    RendererUmgebung::Schatten(0);
    Renderer r;
    for (int i = 0; i < 2; ++i)
    {
        geraet->Vergiss();
        Frame(r, TVektor(10, 5.625f, 0), "Fehlt.effekt");
        EXPECT_EQ(r.bildEffekt, -1);
        EXPECT_EQ(Ablauf(*geraet, r).back(), "Schirm zeichnen");
        EXPECT_EQ(Ablauf(*geraet, r).size(), 6u);
    }
    // Reported once, not every frame.
    ASSERT_EQ(Fehler().size(), 1u);
    EXPECT_NE(Fehler()[0].find("Fehlt.effekt"), std::string::npos);
}

TEST_F(RendererTest, BilderNurBeiGroessenwechselNeu)
{
    Renderer r;
    Frame(r);
    const auto vorher = r.bilder;
    EXPECT_EQ(vorher[Renderer::FARBBILD].textur->breite, 1280u);
    EXPECT_EQ(vorher[Renderer::LICHTBILD].textur->pixelformat, PXFMT_A16B16G16R16F);
    const size_t erzeugt = geraet->Anzahl(Quarn_NullGeraet::Op::ErzeugeTextur);
    Frame(r);
    r.Schluss();
    r.Init();
    Frame(r);
    for (size_t i = 0; i < vorher.size(); ++i)
        EXPECT_EQ(r.bilder[i].textur, vorher[i].textur) << i;
    // Schluss and Init make the shadow atlases and the environment picture again, nothing screen-sized.
    EXPECT_EQ(geraet->Anzahl(Quarn_NullGeraet::Op::ErzeugeTextur), erzeugt + 4);

    // An offset viewport of width and height 0 reaches to the screen's edge.
    Frame(r, TVektor(10, 5.625f, 0), "", Sichtfenster{nullptr, 100, 50, 0, 0});
    EXPECT_EQ(r.bilder[Renderer::FARBBILD].textur->breite, 1180u);
    EXPECT_EQ(r.bilder[Renderer::FARBBILD].textur->hoehe, 670u);
    EXPECT_EQ(r.sicht.breite, 1180);

    // A viewport that leaves nothing to draw draws nothing.
    geraet->Vergiss();
    Frame(r, TVektor(10, 5.625f, 0), "", Sichtfenster{nullptr, 1280, 0, 0, 0});
    EXPECT_TRUE(geraet->aufrufe.empty());
    EXPECT_EQ(r.sicht.breite, 1180);
}

// The renderer alone (as the menus have it) holds nothing of what every level needs. As the first level begins that
// is made (the pictures at the window's size, the shadow targets, the textures of the game's graphics), and every
// level's first frame then makes only what is its own, which goes when the level ends; after the last level the
// shared part goes too, leaving the device as it was before any level. Its size is what the device holds for it.
TEST_F(RendererTest, EinLevelMachtNurSeinesUndGibtEsZurueck)
{
    Quarn_Bild himmel(16, 8, PXFMT_A8R8G8B8, 1);
    himmel.SpeicherePNG(daten.pfad / "himmel.png");
    // The game's graphics, loaded for the whole run, not uploaded yet; its worm renderer reads the shipped shaders.
    struct Ordner
    {
        std::filesystem::path alt = gSystem.anwendungsOrdner;
        Ordner() { gSystem.anwendungsOrdner = TELLWICK_QUELLE; }
        ~Ordner() { gSystem.anwendungsOrdner = alt; }
    } ordner;
    GrafikVerwaltung grafik(64);
    gGrafikVerwaltung = &grafik;
    for (Quarn_ZeichenAtlas* a : {grafik.farbAtlas.get(), grafik.normalAtlas.get(), grafik.reliefAtlas.get()})
        a->AddGrafik(1, himmel, 0, 0, 16, 8);
    Renderer r;
    const auto atlanten = {grafik.farbAtlas.get(), grafik.normalAtlas.get(), grafik.reliefAtlas.get()};
    const auto geraeteBytes = [this] {
        uint64_t n = 0;
        for (const Quarn_BasisObjekt* o : kontext->Objekte())
            n += o->GetGroesse();
        return n;
    };
    // The menus' renderer.
    for (const Quarn_ZeichenAtlas* a : atlanten)
        EXPECT_EQ(a->textur, nullptr);
    for (const Renderer::Paar& p : r.bilder)
        EXPECT_EQ(p.textur, nullptr);
    for (const Renderer::Paar& p : r.schattenAtlas)
        EXPECT_EQ(p.textur, nullptr);
    EXPECT_EQ(r.LevelZustandGroesse(), 0u);
    const size_t vorLevels = ObjektAnzahl(*kontext);
    const uint64_t vorLevelsBytes = geraeteBytes();

    r.BereiteLevel();
    for (Quarn_ZeichenAtlas* a : atlanten)
    {
        EXPECT_NE(a->textur, nullptr);
        EXPECT_FALSE(a->BrauchtNeueTextur());
    }
    for (const Renderer::Paar& p : r.bilder)
    {
        ASSERT_NE(p.textur, nullptr);
        EXPECT_EQ(p.textur->breite, 1280u);
        EXPECT_EQ(p.textur->hoehe, 720u);
    }
    for (const Renderer::Paar& p : r.schattenAtlas)
        ASSERT_NE(p.textur, nullptr);
    // 6 pictures, the half light picture, 3 shadow targets and the lighting effect's temporary picture (each a texture
    // and its target), 3 atlases.
    EXPECT_EQ(ObjektAnzahl(*kontext), vorLevels + 2 * 11 + 3);
    EXPECT_EQ(r.LevelZustandGroesse(), geraeteBytes() - vorLevelsBytes);
    EXPECT_GT(r.LevelZustandGroesse(), 1280u * 720u * 4u * 6u);
    const auto geteilt = r.bilder;
    const size_t ohneLevel = ObjektAnzahl(*kontext);
    for (const char* umgebungsbild : {"himmel.png", ""})
    {
        SCOPED_TRACE(umgebungsbild);
        auto level = std::make_unique<Welt>();
        level->umgebungsbild = umgebungsbild;
        // Enough shadowed lights to take more than one chunk of quads, small enough for the light door to let the
        // level have so many.
        for (int i = 0; i < 510; ++i)
            new TestLicht(level.get(),
                          Punktlicht(5.0f + float(i % 20) * 0.5f, 2.0f + float(i / 20) * 0.1f, 0.1f, 0.3f, 1, true));
        const size_t erzeugt = geraet->Anzahl(Quarn_NullGeraet::Op::ErzeugeTextur);
        const size_t weltObjekte = ObjektAnzahl(*kontext);
        for (int frame = 0; frame < 2; ++frame)
            r.Zeichne(level.get(), TVektor(10, 5.625f, 0), 1.0f, "", {}, {});
        // The environment picture alone.
        EXPECT_EQ(geraet->Anzahl(Quarn_NullGeraet::Op::ErzeugeTextur), erzeugt + 1);
        EXPECT_EQ(ObjektAnzahl(*kontext), weltObjekte + 1);
        ASSERT_GE(r.lichter.size(), 500u);
        // As the game ends a level: its world goes, then the renderer hears of it.
        level.reset();
        r.VergissLevel();
        EXPECT_EQ(ObjektAnzahl(*kontext), ohneLevel);
        EXPECT_EQ(r.umgebung, nullptr);
        EXPECT_EQ(r.lichter.capacity(), 0u);
        for (size_t i = 0; i < geteilt.size(); ++i)
            EXPECT_EQ(r.bilder[i].textur, geteilt[i].textur) << i;
    }
    // The last level has ended.
    r.GibLevelZustandFrei();
    EXPECT_EQ(ObjektAnzahl(*kontext), vorLevels);
    EXPECT_EQ(geraeteBytes(), vorLevelsBytes);
    EXPECT_EQ(r.LevelZustandGroesse(), 0u);
    for (const Renderer::Paar& p : r.bilder)
        EXPECT_EQ(p.textur, nullptr);
    // The next level's draws find the atlases to upload again, from their pixels.
    for (const Quarn_ZeichenAtlas* a : atlanten)
    {
        EXPECT_EQ(a->textur, nullptr);
        EXPECT_TRUE(a->BrauchtNeueTextur());
    }
    r.BereiteLevel();
    for (const Quarn_ZeichenAtlas* a : atlanten)
        EXPECT_NE(a->textur, nullptr);
    EXPECT_EQ(ObjektAnzahl(*kontext), vorLevels + 2 * 11 + 3);
    gGrafikVerwaltung = nullptr;
    EXPECT_EQ(Fehler(), std::vector<std::string>{});
}

TEST_F(RendererTest, UmgebungsbildEinmalGeladenSonstSchwarz)
{
    Quarn_Bild himmel(16, 8, PXFMT_A8R8G8B8, 1);
    himmel.SpeicherePNG(daten.pfad / "himmel.png");
    Renderer r;
    const auto groesse = [&](const char* name) {
        welt.umgebungsbild = name;
        Frame(r);
        const Quarn_NullGeraet::Objekt* o = geraet->Finde(r.umgebung->geraetTextur);
        EXPECT_NE(o, nullptr);
        return std::pair{o->textur.breite, o->textur.hoehe};
    };
    EXPECT_EQ(groesse(""), std::pair(8u, 8u));
    // Opaque black.
    const auto& schwarz = geraet->Finde(r.umgebung->geraetTextur)->stufen.at(0);
    ASSERT_EQ(schwarz.size(), 8u * 8u * 4u);
    for (size_t i = 0; i < schwarz.size(); i += 4)
        EXPECT_EQ(schwarz[i + 3] << 24 | schwarz[i + 2] << 16 | schwarz[i + 1] << 8 | schwarz[i], 0xFF000000) << i;

    EXPECT_EQ(groesse("himmel.png"), std::pair(16u, 8u));
    const Quarn_TexturBasis* geladen = r.umgebung;
    const size_t erzeugt = geraet->Anzahl(Quarn_NullGeraet::Op::ErzeugeTextur);
    Frame(r);
    Frame(r);
    EXPECT_EQ(r.umgebung, geladen);
    EXPECT_EQ(geraet->Anzahl(Quarn_NullGeraet::Op::ErzeugeTextur), erzeugt);
    EXPECT_EQ(groesse("fehlt.png"), std::pair(8u, 8u));
    EXPECT_EQ(r.umgebungsName, "fehlt.png");
    // Only the picture loader's own line.
    ASSERT_EQ(Fehler().size(), 1u);
    EXPECT_NE(Fehler()[0].find("fehlt.png"), std::string::npos);
}

// A pass whose visible rectangle is set directly.
ZeichenDurchgang Sicht(float x0, float y0, float x1, float y1)
{
    ZeichenDurchgang d(1.0f, ZeichenDurchgang::LICHTER, TVektor(0, 0, 0));
    d.linksOben = TVektor(x0, y0, 0);
    d.rechtsUnten = TVektor(x1, y1, 0);
    return d;
}

TEST(RendererBereich, LichtflaechenNachArtBeschnittenUndBegrenzt)
{
    struct Fall
    {
        const char* was;
        Logik::Licht licht;
        TVektor kamera;
        bool lichtet;
        float x0, y0, x1, y1;
    };
    Logik::Licht spot = Punktlicht(10, 10, 2, 5);
    spot.richtung = TVektor(0, 0, -1);
    spot.kegel = TVektor(5, 0.3f, 0.5f);
    Logik::Licht schraeg = spot;
    schraeg.richtung = TVektor(std::sin(0.3f), 0, -std::cos(0.3f));
    Logik::Licht ausgedehnt = Punktlicht(5, 5, 0, 2);
    ausgedehnt.ausdehnung = TVektor(3, 0, 0.5f);
    Logik::Licht parallel;
    parallel.art = Logik::Licht::PARALLEL;
    parallel.richtung = TVektor(0.6f, 0, -0.8f);
    parallel.kegel = TVektor(50, Pi, Pi);
    Logik::Licht flach = parallel;
    flach.richtung = TVektor(0.98f, 0, -0.1f);
    const float r8 = std::sqrt(8.0f), k = std::tan(0.5f) * 2.0f / std::cos(0.5f);
    const TVektor mitte(10, 10, 0);
    const Fall faelle[] = {
        {"point", Punktlicht(5, 5, 1, 3), mitte, true, 5 - r8, 5 - r8, 5 + r8, 5 + r8},
        {"too high", Punktlicht(5, 5, 1.5f, 1), mitte, false, 0, 0, 0, 0},
        {"clipped to the view", Punktlicht(1, 1, 0, 4), mitte, true, 0, 0, 5, 5},
        {"outside the view", Punktlicht(-5, 5, 0, 4), mitte, false, 0, 0, 0, 0},
        {"extent", ausgedehnt, mitte, true, 1.5f, 3, 8.5f, 7},
        {"32 tiles from the camera", Punktlicht(40, 10, 0, 10), TVektor(0, 10, 0), true, 30, 0, 32, 20},
        {"beyond 32 tiles", Punktlicht(40, 10, 0, 10), TVektor(-5, 10, 0), false, 0, 0, 0, 0},
        // Straight down: both squares at the light, half-size tan(0.5) x 2 / cos(0.5).
        {"spot", spot, mitte, true, 10 - k, 10 - k, 10 + k, 10 + k},
        // The direction term (-1.5, 0, 2) widens the view towards the light.
        {"parallel", parallel, mitte, true, -1.5f, 0, 20, 20},
        {"flat parallel", flach, mitte, true, -9.8f, 0, 20, 20},
    };
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.was);
        LichtEintrag e;
        const ZeichenDurchgang d = f.kamera.x == -5 ? Sicht(-60, 0, 60, 20) : Sicht(0, 0, 20, 20);
        ASSERT_EQ(Renderer::Bereich(f.licht, f.kamera.x == 0 ? Sicht(0, 0, 40, 20) : d, f.kamera, e), f.lichtet);
        if (!f.lichtet)
            continue;
        EXPECT_NEAR(e.min.x, f.x0, 1e-4f);
        EXPECT_NEAR(e.min.y, f.y0, 1e-4f);
        EXPECT_NEAR(e.max.x, f.x1, 1e-4f);
        EXPECT_NEAR(e.max.y, f.y1, 1e-4f);
    }
    // The tilted spot's area is a part of the point light's square, shifted along the axis.
    LichtEintrag e;
    ASSERT_TRUE(Renderer::Bereich(schraeg, Sicht(0, 0, 20, 20), mitte, e));
    EXPECT_GT(e.min.x, 10 - std::sqrt(21.0f));
    EXPECT_GT(e.max.x, 10 + k);
    EXPECT_LT(e.max.x - e.min.x, 2 * std::sqrt(21.0f));
    // A parallel light's record holds the direction term; its extent goes into the record as round, x, y.
    ASSERT_TRUE(Renderer::Bereich(parallel, Sicht(0, 0, 20, 20), mitte, e));
    EXPECT_NEAR(e.position.x, -1.5f, 1e-5f);
    EXPECT_NEAR(e.position.z, 2.0f, 1e-5f);
    ASSERT_TRUE(Renderer::Bereich(ausgedehnt, Sicht(0, 0, 20, 20), mitte, e));
    EXPECT_EQ(e.ausdehnung.x, 0.5f);
    EXPECT_EQ(e.ausdehnung.y, 3.0f);
}

TEST_F(RendererTest, SchattenatlasPackerUndUeberlauf)
{
    RendererUmgebung::Schatten(3);
    Renderer r;
    // 10 x 10 tiles at zoom 1 with factor 2: 320 x 320 atlas pixels, a dozen of which fill the 4096 x 2048 atlas.
    // The source's own extent makes the square, so that the light door, which weighs the reach, lets all of them in.
    for (int i = 0; i < 100; ++i)
    {
        Logik::Licht l = Punktlicht(10, 5.625f, 0, 0.25f, 1, true);
        l.ausdehnung = TVektor(0, 0, 5);
        Licht(l);
    }
    Frame(r);
    ASSERT_EQ(r.lichter.size(), 100u);
    EXPECT_TRUE(r.lichter[0].schatten);
    EXPECT_EQ(r.lichter[0].atlasBreite, 320u);
    EXPECT_EQ(r.lichter[0].atlasHoehe, 320u);
    size_t mitSchatten = 0;
    for (const LichtEintrag& e : r.lichter)
    {
        if (e.schatten)
        {
            ++mitSchatten;
            continue;
        }
        // Still lit, with the atlas's last pixel as its shadow.
        EXPECT_EQ(e.atlasX, 4095u);
        EXPECT_EQ(e.atlasY, 2047u);
        EXPECT_EQ(e.atlasBreite, 1u);
        EXPECT_EQ(e.atlasHoehe, 1u);
    }
    EXPECT_EQ(mitSchatten, 72u);
    EXPECT_FALSE(r.gruppen[0].belegt);
    EXPECT_EQ(r.gruppen[1].x, 0);
    EXPECT_EQ(r.gruppen[1].breite, 320);
}

TEST_F(RendererTest, ParalleleUndPunktlichterNebeneinanderImVerdeckerbild)
{
    RendererUmgebung::Schatten(2);
    Renderer r;
    Logik::Licht sonne;
    sonne.art = Logik::Licht::PARALLEL;
    sonne.richtung = TVektor(0.6f, 0, -0.8f);
    sonne.farbe = TVektor(1, 1, 1);
    sonne.schatten = 1;
    Licht(sonne);
    Licht(Punktlicht(10, 5.625f, 0, 3, 1, true));
    Frame(r);
    ASSERT_EQ(r.lichter.size(), 2u);
    EXPECT_TRUE(r.gruppen[0].belegt && r.gruppen[1].belegt);
    EXPECT_EQ(r.gruppen[0].x, 0);
    EXPECT_EQ(r.gruppen[1].x, r.gruppen[0].breite);
    // The view widened by 1.5 tiles towards the sun: 21.5 x 11.25 tiles, 1376 x 720 pixels over 4.
    EXPECT_EQ(r.gruppen[0].breite, 344);
    EXPECT_EQ(r.gruppen[0].hoehe, 180);
    EXPECT_EQ(r.gruppen[1].breite, 96);
    // Without shadows in the options nothing is packed.
    RendererUmgebung::Schatten(0);
    Frame(r);
    EXPECT_FALSE(r.lichter[0].schatten || r.lichter[1].schatten);
    EXPECT_TRUE(r.packer.benutzt.empty());
}

TEST_F(RendererTest, MehrAls500LichterInStuecken)
{
    RendererUmgebung::Schatten(0);
    Renderer r;
    // As many as the light door lets a level have in a view, each small.
    for (int i = 0; i < 510; ++i)
        Licht(Punktlicht(1.0f + float(i % 18), 1.0f + float(i / 51), 0.5f, 1.0f));
    Frame(r);
    EXPECT_EQ(r.lichter.size(), 510u);
    std::vector<uint32_t> dreiecke;
    for (const RenderGeraet::Zeichnung& z : geraet->zeichnungen)
        if (z.pixelShader == r.lichtPS->geraetShader)
            dreiecke.push_back(z.dreiecke);
    EXPECT_EQ(dreiecke, (std::vector<uint32_t>{1000, 20}));
    for (const Quarn_NullGeraet::Aufruf& a : geraet->Alle(Quarn_NullGeraet::Op::SchreibeBuffer))
        EXPECT_LE(a.b, 176000u);
}

TEST_F(RendererTest, UmlichtUndZeitAlsKonstanten)
{
    KonsolenVariablenSicherung sicherung;
    globalhell.vierWert = {0.1f, 0.0f, 0.0f, 1.0f};
    RendererUmgebung::Licht(0);
    Renderer r;
    welt.karte.umlicht = TFarbe{0.5f, 0.25f, 0.0f};
    welt.zeit.jetzt = TZeit::AusSekunden(2.0f);
    welt.zeitFaktor = 3.0f;
    Frame(r);
    const BildEffekt& effekt = *gBildEffektVerwaltung->GetEintraege()[size_t(r.lichtEffekt)].effekt;
    const Quarn_Programm* p = effekt.stufen.back().programm;
    const uint32_t umlicht = p->FindeKonstante("gUmlicht") >> 12 & 0xFFF;
    ASSERT_LT(umlicht, 32u);
    const RenderGeraet::Zeichnung* z = nullptr;
    for (const RenderGeraet::Zeichnung& k : geraet->zeichnungen)
        if (k.pixelShader == p->pixelShader->geraetShader)
            z = &k;
    ASSERT_NE(z, nullptr);
    const std::array<float, 4> soll{0.36f, 0.0625f, 0.0f, 4.0f};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(z->konstanten[umlicht][size_t(i)], soll[size_t(i)], 1e-6f) << i;
    // The Minimal effect reads no time; the time constant is checked where it is read.
    const uint32_t zeit = p->FindeKonstante("gZeit");
    if ((zeit >> 12 & 0xFFF) != 0xFFF)
    {
        EXPECT_NEAR(z->konstanten[zeit >> 12 & 0xFFF][0], 6.0f, 1e-4f);
    }
}
}
