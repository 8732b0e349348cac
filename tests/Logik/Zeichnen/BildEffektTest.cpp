// BildEffektTest.cpp -- picture effects on the recording device: the ".effekt" reader and its error texts, effects
// by path, broken files, the pool of render textures, and what a stage binds and sets.
#include <gtest/gtest.h>

#include <fstream>

#include <memory>
#include <tinyxml.h>

#include "Grafik/Quarn_Textur.h"
#include "Grafik/Quarn_ZeichenKontext.h"
#include "Grafik/ZeichenKontextZugang.h"
#include "Kern/Quarn_Ausnahme.h"
#include "LogMitschnitt.h"
#include "Mutationen.h"
#include "RendererTestHilfe.h"
#include "Shading/Quarn_Programm.h"
#include "Speicher/XmlHelfer.h"
#include "TestOrdner.h"

using namespace Logik;

namespace
{
// A stage's pixel shader reading the named pictures, summed.
std::string Pixel(std::initializer_list<const char*> quellen)
{
    // For {"a", "b"} the result declares the samplers a and b and adds one sample of each to erg.
    // The names have to be those of the effect's sources, since a stage finds its samplers by
    // name.
    std::string s = "<pixel><![CDATA[\n$rein float2 psTexKoords;\n$raus float4 erg;\n";
    for (const char* q : quellen)
        s += std::string("DEF_SAMPLER_2D( ") + q + ");\n";
    // Starting from zero lets every picture be added with the same line, and an empty list still
    // gives a complete shader.
    s += "$main()\n{\n    erg = MachV4( 0.0f);\n";
    for (const char* q : quellen)
        s += std::string("    erg += SAMPLE_2D( ") + q + ", psTexKoords);\n";
    return s + "}\n]]></pixel>";
}

// Loads and applies effects on a device that records its calls instead of drawing, so tests can
// check state, constants and targets. The manager caches by path; Fehler() goes around it with an
// effect of its own.
class BildEffektTest : public ::testing::Test
{
protected:
    // Not owned: the device belongs to kontext, so this pointer is valid until TearDown destroys
    // the context.
    RenderGeraet* geraet = nullptr;
    std::unique_ptr<Quarn_ZeichenKontext> kontext;
    std::unique_ptr<RendererUmgebung> umgebung;
    TestOrdner ordner;
    std::unique_ptr<LogMitschnitt> log;
    std::unique_ptr<BildEffektVerwaltung> verwaltung;

    void SetUp() override
    {
        auto g = std::make_unique<RenderGeraet>();
        // The pointer has to be taken before the move below, which leaves g empty.
        geraet = g.get();
        kontext = std::make_unique<Quarn_ZeichenKontext>(std::move(g), Quarn_Darstellungsmodus{640, 480, 0, 0}, 8);
        // The context is made the current one before the environment and the effect manager are
        // built; TearDown takes things down in the reverse order.
        SetZeichenKontext(kontext.get());
        umgebung = std::make_unique<RendererUmgebung>(640, 480);
        // Starts after the environment, so its messages are not captured, and before the manager,
        // so those about effects are. Tests that count log lines rely on this.
        log = std::make_unique<LogMitschnitt>();
        verwaltung = std::make_unique<BildEffektVerwaltung>();
    }
    void TearDown() override
    {
        // The manager goes first because its pool textures come from the context, which is
        // destroyed last.
        verwaltung.reset();
        log.reset();
        umgebung.reset();
        // Clears the global pointer before the context dies, so it does not point to a destroyed
        // object.
        SetZeichenKontext(nullptr);
        kontext.reset();
    }
    std::filesystem::path Datei(const std::string& name, const std::string& inhalt)
    {
        // The temporary stream is closed at the end of this statement, so the file is complete
        // when the path is returned. A file of the same name is overwritten, which the reload test
        // uses to mend a broken effect.
        std::ofstream(ordner.pfad / name, std::ios::binary) << inhalt;
        return ordner.pfad / name;
    }
    // The message the effect's load throws, "" when it loads.
    std::string Fehler(const std::string& inhalt)
    {
        // A new effect per call, not the manager's index: every text goes into the same file, and
        // the manager does not read a known path twice.
        BildEffekt e(verwaltung->GetMittel());
        try
        {
            e.Laden(Datei("f.effekt", inhalt));
        }
        catch (const Quarn_Ausnahme& a)
        {
            return a.meldung;
        }
        return "";
    }
    // A one-level texture without initial data. The tests destroy it themselves while the context
    // still exists.
    Quarn_Textur* Textur(unsigned w, unsigned h) { return kontext->ErzeugeTextur(w, h, 1, PXFMT_A8R8G8B8, {}); }
};

TEST_F(BildEffektTest, FehlertexteDesLesers)
{
    // Valid building blocks: q is a given picture, t a temporary texture and gut a complete stage.
    // Broken cases combine them with one faulty part, so the expected message can come only from
    // that part.
    const std::string q = R"(<quelle name="a" konstante="gA"/>)";
    const std::string t = R"(<textur format="argb8" name="t" konstante="gT" xteiler="2" yteiler="2"/>)";
    const std::string gut = "<stufe><quelle id=\"a\"/>" + Pixel({"a"}) + "</stufe>";
    struct Fall
    {
        std::string inhalt, meldung;
    };
    // Must be the path Fehler() writes to, because the message for an unreadable document quotes
    // it.
    const std::string pfad = (ordner.pfad / "f.effekt").string();
    // Text that is not XML and an empty file give the same message. Divisors of 0 and -3 are both
    // rejected as below 1. A target may be unknown or may name a given picture, with a separate
    // message for each. The last two cases load, even a shader without any content.
    const Fall faelle[] = {
        {"<shader", "Datei \"" + pfad + "\" nicht ladbar."},
        {"", "Datei \"" + pfad + "\" nicht ladbar."},
        {R"(<shader><quelle konstante="gA"/></shader>)", "Attribut \"name\" erwartet in Element \"quelle\"."},
        {R"(<shader><quelle name="a"/></shader>)", "Attribut \"konstante\" erwartet in Element \"quelle\"."},
        {R"(<shader><textur format="rgb" name="t" konstante="g" xteiler="1" yteiler="1"/></shader>)",
         "Unbekanntes Texturformat \"rgb\"."},
        {R"(<shader><textur name="t" konstante="g" xteiler="1" yteiler="1"/></shader>)",
         "Attribut \"format\" erwartet in Element \"textur\"."},
        {R"(<shader><textur format="argb16" name="t" konstante="g" yteiler="1"/></shader>)",
         "Attribut \"xteiler\" erwartet in Element \"textur\"."},
        {R"(<shader><textur format="argb16" name="t" konstante="g" xteiler="0" yteiler="1"/></shader>)",
         "Teiler der Textur \"t\" kleiner als 1."},
        {R"(<shader><textur format="argb16" name="t" konstante="g" xteiler="1" yteiler="-3"/></shader>)",
         "Teiler der Textur \"t\" kleiner als 1."},
        {R"(<shader><param/></shader>)", "Attribut \"name\" erwartet in Element \"param\"."},
        {"<shader>" + q + "<stufe><quelle/>" + Pixel({"a"}) + "</stufe></shader>",
         "Attribut \"id\" erwartet in Element \"quelle\"."},
        {"<shader>" + q + "<stufe><quelle id=\"b\"/>" + Pixel({"a"}) + "</stufe></shader>", "Unbekannte Quelle \"b\"."},
        {"<shader>" + q + t + "<stufe><ziel id=\"x\"/>" + Pixel({"a"}) + "</stufe></shader>",
         "Unbekanntes Renderziel \"x\"."},
        {"<shader>" + q + t + "<stufe><ziel id=\"a\"/>" + Pixel({"a"}) + "</stufe></shader>",
         "Renderziel \"a\" ist keine Textur."},
        {"<shader>" + q + "<stufe><quelle id=\"a\"/></stufe></shader>", "Kein PixelShader-Code gegeben"},
        {"<shader>" + q + t + gut + "</shader>", ""},
        {"<shader/>", ""},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(Fehler(f.inhalt), f.meldung) << f.inhalt;
    // A value that does not convert.
    EXPECT_EQ(Fehler(R"(<shader><quelle name="a" konstante="g" koords="x"/></shader>)")
                  .rfind("Attribut \"koords\" in Node \"quelle\" konnte nicht in Zieltyp konvertiert werden", 0),
              0u);
}

TEST_F(BildEffektTest, BeschreibungQuellenZuerstDannTexturen)
{
    BildEffekt e(verwaltung->GetMittel());
    // The texture is written first in the file and a source comes after the parameters, to show
    // that the order of the list does not follow the file: the given pictures a and b take 0 and
    // 1, the texture t takes 2.
    e.Laden(Datei("b.effekt", R"(<shader>
      <textur format="argb16" name="t" konstante="gT" xteiler="2" yteiler="4"/>
      <quelle name="a" konstante="gA" koords="1"/>
      <param name="gWert"/><param name="gZwei"/>
      <quelle name="b" konstante="gB"/>
      <stufe><quelle id="b"/><quelle id="a"/><ziel id="t"/><blend modus="2"/>)" +
                                  Pixel({"a", "b"}) + R"(</stufe>
      <stufe><quelle id="t"/><blend/><vertex><![CDATA[$rein float3 p;
$rein float2 k;
$raus float4 pos;
$raus float2 psTexKoords;
$main() { pos = float4( p, 1.0f); psTexKoords = k; }
]]></vertex>)" + Pixel({"t"}) + "</stufe></shader>"));
    ASSERT_EQ(e.quellen.size(), 3u);
    EXPECT_EQ(e.quellen[0].name, "a");
    EXPECT_EQ(e.quellen[0].koords, 1);
    EXPECT_EQ(e.quellen[1].name, "b");
    // Distinguishes a picture the caller passes in (0) from a texture taken from the pool (1).
    EXPECT_EQ(e.quellen[1].temporaer, 0);
    EXPECT_EQ(e.quellen[2].name, "t");
    EXPECT_EQ(e.quellen[2].temporaer, 1);
    EXPECT_EQ(e.quellen[2].format, PXFMT_A16B16G16R16);
    EXPECT_EQ(e.quellen[2].xTeiler, 2);
    EXPECT_EQ(e.quellen[2].yTeiler, 4);
    EXPECT_EQ(e.parameter, (std::vector<std::string>{"gWert", "gZwei"}));
    ASSERT_EQ(e.stufen.size(), 2u);
    // The inputs keep the order of the stage, b before a, as indices into quellen: {1, 0}.
    EXPECT_EQ(e.stufen[0].eingaben, (std::vector<int32_t>{1, 0}));
    EXPECT_EQ(e.stufen[0].ausgabe, 2);
    EXPECT_EQ(e.stufen[0].blend, 2);
    // A stage without a vertex element gets the standard vertex shader; the second stage brings
    // its own.
    EXPECT_EQ(e.stufen[0].vertexCode, BildEffekt::StandardVertexShader);
    // -1 stands for the output given by the caller, used when a stage names no target.
    EXPECT_EQ(e.stufen[1].ausgabe, -1);
    // An empty blend element without a mode counts as mode 0.
    EXPECT_EQ(e.stufen[1].blend, 0);
    EXPECT_NE(e.stufen[1].vertexCode.find("pos = float4"), std::string::npos);
    for (const BildEffekt::Stufe& s : e.stufen)
        EXPECT_NE(s.programm, nullptr);
    // The streamed part is evaluated only if the expectation fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log->zeilen.empty()) << log->zeilen.front();
}

TEST_F(BildEffektTest, IndexNachPfadKaputteDateienUndNeuLaden)
{
    const auto gut = Datei("gut.effekt", "<shader><quelle name=\"a\" konstante=\"gA\"/><stufe><quelle id=\"a\"/>" +
                                             Pixel({"a"}) + "</stufe></shader>");
    EXPECT_EQ(verwaltung->GetEffektIndex(gut), 0);
    // With the file gone, the next lookup can succeed only from the remembered entry.
    std::filesystem::remove(gut);
    // Known paths are not read again.
    EXPECT_EQ(verwaltung->GetEffektIndex(gut), 0);
    // A stage without pixel code fails to load, yet the path keeps entry 1 so that a later reload
    // can fill it.
    const auto kaputt = Datei("kaputt.effekt", "<shader><stufe/></shader>");
    EXPECT_EQ(verwaltung->GetEffektIndex(kaputt), -1);
    EXPECT_EQ(verwaltung->GetEffektIndex(kaputt), -1);
    EXPECT_EQ(verwaltung->GetEffektIndex(ordner.pfad / "fehlt.effekt"), -1);
    // Five lookups of three paths, but two messages: the repeated request for the broken file does
    // not load or log again.
    ASSERT_EQ(log->zeilen.size(), 2u);
    EXPECT_NE(log->zeilen[0].find("Kein PixelShader-Code gegeben"), std::string::npos);
    EXPECT_NE(log->zeilen[1].find("fehlt.effekt"), std::string::npos);

    // Applying a broken effect or -1 draws nothing.
    geraet->Vergiss();
    // Three ways of having no effect: the index -1, entry 1 that failed to load, and 7 beyond the
    // three entries.
    verwaltung->WendeAn(-1, {}, {}, {});
    verwaltung->WendeAn(1, {}, {}, {});
    verwaltung->WendeAn(7, {}, {}, {});
    EXPECT_EQ(geraet->Anzahl(Quarn_NullGeraet::Op::ZeichneIndiziert), 0u);

    // The reload reads every file again: the deleted one breaks, the mended one works, indices stay.
    Datei("kaputt.effekt", "<shader><quelle name=\"a\" konstante=\"gA\"/><stufe>" + Pixel({"a"}) + "</stufe></shader>");
    verwaltung->LadeAlleNeu();
    EXPECT_EQ(verwaltung->GetEffektIndex(kaputt), 1);
    // The file was deleted above, so this effect worked until the reload and is broken after it.
    EXPECT_EQ(verwaltung->GetEffektIndex(gut), -1);
    // The reload adds and removes no entries; the missing file keeps its place as well.
    ASSERT_EQ(verwaltung->GetEintraege().size(), 3u);
}

TEST_F(BildEffektTest, PoolTexturenJeAnwendungVerschiedenUndWiederverwendet)
{
    const auto pfad = Datei("zwei.effekt", R"(<shader><quelle name="a" konstante="gA"/>
      <textur format="argb8" name="t1" konstante="g1" xteiler="2" yteiler="2"/>
      <textur format="argb8" name="t2" konstante="g2" xteiler="2" yteiler="2"/>
      <stufe><quelle id="a"/><ziel id="t1"/>)" +
                                               Pixel({"a"}) + R"(</stufe>
      <stufe><quelle id="t1"/><ziel id="t2"/>)" +
                                               Pixel({"t1"}) + R"(</stufe>
      <stufe><quelle id="t2"/>)" + Pixel({"t2"}) +
                                               "</stufe></shader>");
    const int32_t index = verwaltung->GetEffektIndex(pfad);
    Quarn_Textur* bild = Textur(64, 64);
    // The pool sizes follow the output, not the 64 x 64 input: 200 / 2 = 100 by 100 / 2 = 50.
    verwaltung->WendeAn(index, {bild}, {nullptr, 0, 0, 200, 100}, {});
    // t1 and t2 agree in size and format but need two textures, because the second stage reads t1
    // while it draws into t2.
    ASSERT_EQ(verwaltung->GetPool().size(), 2u);
    // A copy of the pool, so the pointers can still be compared after further applications.
    const auto erst = verwaltung->GetPool();
    EXPECT_NE(erst[0].textur, erst[1].textur);
    EXPECT_EQ(erst[0].textur->breite, 100u);
    EXPECT_EQ(erst[0].textur->hoehe, 50u);
    // The same application again, in the same frame or the next: the same two textures.
    verwaltung->WendeAn(index, {bild}, {nullptr, 0, 0, 200, 100}, {});
    verwaltung->WendeAn(index, {bild}, {nullptr, 0, 0, 200, 100}, {});
    ASSERT_EQ(verwaltung->GetPool().size(), 2u);
    EXPECT_EQ(verwaltung->GetPool()[0].textur, erst[0].textur);
    EXPECT_EQ(verwaltung->GetPool()[1].textur, erst[1].textur);
    // Another output size needs textures of its own; an output of width 0 takes the screen's.
    verwaltung->WendeAn(index, {bild}, {}, {});
    // Two new textures join the two old ones. The screen is 640 wide, so the new ones are 640 / 2
    // = 320.
    ASSERT_EQ(verwaltung->GetPool().size(), 4u);
    EXPECT_EQ(verwaltung->GetPool()[2].textur->breite, 320u);
    // A new screen size releases the whole pool first.
    const size_t frei = geraet->Anzahl(Quarn_NullGeraet::Op::Freigeben);
    // Changes the global screen mode directly; the pool notices it at the next application.
    gScreen.modus.breite = 800;
    verwaltung->WendeAn(index, {bild}, {nullptr, 0, 0, 200, 100}, {});
    // The four old textures are gone and two new ones were made, although the old pool held a pair
    // of just this size.
    EXPECT_EQ(verwaltung->GetPool().size(), 2u);
    // A lower bound, since other objects may be released during the same application.
    EXPECT_GE(geraet->Anzahl(Quarn_NullGeraet::Op::Freigeben), frei + 4);
    kontext->VernichteObjekt(bild);
}

TEST_F(BildEffektTest, StufeBindetSetztUndZeichnet)
{
    const auto pfad = Datei("s.effekt", R"(<shader>
      <quelle name="a" konstante="gA" koords="1"/><quelle name="b" konstante="gB" koords="2"/>
      <quelle name="c" konstante="gC"/>
      <textur format="argb8" name="t" konstante="gT" xteiler="4" yteiler="2"/>
      <param name="gWert"/><param name="gFehlt"/>
      <stufe><quelle id="a"/><quelle id="b"/><quelle id="c"/><ziel id="t"/><blend modus="1"/><pixel><![CDATA[
$rein float2 psTexKoords;
$raus float4 erg;
DEF_SAMPLER_2D( a);
DEF_SAMPLER_2D( b);
DEF_SAMPLER_2D( c);
float4 gA;
float4 gB;
float4 gWert;
float4 gFehlt;
$main()
{
    erg = ( SAMPLE_2D( a, psTexKoords) + SAMPLE_2D( b, psTexKoords) + SAMPLE_2D( c, psTexKoords)) * gWert + gA + gB + gFehlt;
}
]]></pixel></stufe>
      <stufe><quelle id="t"/><blend modus="2"/>)" +
                                            Pixel({"t"}) + "</stufe></shader>");
    const int32_t index = verwaltung->GetEffektIndex(pfad);
    ASSERT_EQ(index, 0);
    const BildEffekt& e = *verwaltung->GetEintraege()[0].effekt;
    Quarn_Textur* a = Textur(32, 16);
    Quarn_Textur* b = Textur(8, 8);
    // Drops what loading the effect and creating the textures recorded, so the counts below belong
    // to the one application.
    geraet->Vergiss();
    geraet->zeichnungen.clear();
    // The third picture is not given: its sampler is left without texture.
    verwaltung->WendeAn(index, {a, b}, {nullptr, 40, 30, 200, 100},
                        {{"gWert", {1, 2, 3, 4}}, {"gAnders", {9, 9, 9, 9}}});
    // One draw for each of the two stages.
    ASSERT_EQ(geraet->zeichnungen.size(), 2u);

    // Areas: the temporary texture at a quarter by half of the output (its whole size), the output at its place.
    EXPECT_EQ(verwaltung->GetPool()[0].textur->breite, 50u);
    // Divisor 4 on the width and 2 on the height: 200 / 4 = 50 and 100 / 2 = 50.
    EXPECT_EQ(verwaltung->GetPool()[0].textur->hoehe, 50u);
    const auto viewports = geraet->Alle(Quarn_NullGeraet::Op::SetViewport);
    // Two draws but one viewport call: the stage that fills the whole temporary texture sets none,
    // the one drawing to the output does.
    ASSERT_EQ(viewports.size(), 1u);
    EXPECT_EQ(std::vector<uint32_t>({viewports[0].a, viewports[0].b, viewports[0].c, viewports[0].d}),
              (std::vector<uint32_t>{40, 30, 200, 100}));
    EXPECT_EQ(geraet->zeichnungen[0].ziel, verwaltung->GetPool()[0].textur->geraetTextur);
    // The target in the call is null, which means the back buffer.
    EXPECT_EQ(geraet->zeichnungen[1].ziel, kRueckseite);

    // Constants: picture sizes, the parameter given; gAusgabeOffset only where pixel corners are sampled.
    const Quarn_Programm* p = e.stufen[0].programm;
    // The handle packs two registers: bits 12 to 23 hold the pixel shader's and the low 12 bits
    // the vertex shader's, with 0xFFF for not present. The shift binds tighter than the mask, so
    // 0x5FFF gives pixel register 5.
    const auto konstante = [&](const char* name) {
        const uint32_t h = p->FindeKonstante(name) >> 12 & 0xFFF;
        EXPECT_LT(h, 32u) << name;
        // A failed EXPECT does not stop the test, so a bad register falls back to 0 to keep the
        // array access in range.
        return geraet->zeichnungen[0].konstanten[h < 32 ? h : 0];
    };
    // For a picture of 32 x 16 the constant holds the reciprocal size, 1/32 and 1/16, followed by
    // 0 and 1.
    EXPECT_EQ(konstante("gA"), (std::array<float, 4>{1.0f / 32, 1.0f / 16, 0, 1}));
    EXPECT_EQ(konstante("gB"), (std::array<float, 4>{1.0f / 8, 1.0f / 8, 0, 1}));
    // The call also passes "gAnders", which the effect does not declare; it must not disturb the
    // declared one.
    EXPECT_EQ(konstante("gWert"), (std::array<float, 4>{1, 2, 3, 4}));
    // A parameter the caller does not give keeps what the register held.
    EXPECT_EQ(konstante("gFehlt"), (std::array<float, 4>{0, 0, 0, 0}));
    const uint32_t versatz = p->FindeKonstante("gAusgabeOffset") & 0xFFF;
    // Has to be an ASSERT: a constant that is not found gives 0xFFF and would index past the array
    // in the next line.
    ASSERT_LT(versatz, 256u);
    EXPECT_EQ(geraet->vertexKonstanten[versatz][0], 0.0f);

    // Samplers of the first stage: a with wrapping coordinates, b ("koords" 2) clamped, c unbound.
    const auto slot = [&](const char* name) { return p->FindeSampler(name) & 0xFF; };
    uint32_t adresseA = 0, adresseB = 0;
    // Keeps the first non-zero address mode recorded for each slot, because the second stage may
    // set the same slot again for its own texture.
    for (const auto& z : geraet->Alle(Quarn_NullGeraet::Op::SetSamplerZustand))
        if (z.b == uint32_t(GeraetSamplerZustand::AdresseU) && z.a == slot("a") && !adresseA)
            adresseA = z.c;
        else if (z.b == uint32_t(GeraetSamplerZustand::AdresseU) && z.a == slot("b") && !adresseB)
            adresseB = z.c;
    EXPECT_EQ(adresseA, uint32_t(GeraetAdresse::Wiederholen));
    EXPECT_EQ(adresseB, uint32_t(GeraetAdresse::Klemmen));
    // Checks the whole recording: binding null to the slot of c is allowed, binding a texture is
    // not.
    for (const auto& z : geraet->Alle(Quarn_NullGeraet::Op::SetTextur))
        EXPECT_FALSE(z.a == slot("c") && z.b != 0);

    // Blending: premultiplied (one, inverse source alpha), then additive (one, one).
    std::vector<uint32_t> zielFaktoren;
    // Collects the changes of the target factor in call order, so each stage's blend mode shows up
    // as one entry.
    for (const auto& z : geraet->Alle(Quarn_NullGeraet::Op::SetZustand))
        if (z.a == uint32_t(GeraetZustand::ZielFaktor))
            zielFaktoren.push_back(z.b);
    EXPECT_EQ(zielFaktoren,
              (std::vector<uint32_t>{uint32_t(GeraetMischFaktor::InvQuellAlpha), uint32_t(GeraetMischFaktor::Eins)}));
    kontext->VernichteObjekt(a);
    kontext->VernichteObjekt(b);
}

TEST_F(BildEffektTest, EffektstufeFolgtDerOption)
{
    // The constant exists in the shader only where EFFEKTSTUFE is not 0, so finding it tells which
    // variant was compiled.
    const auto pfad = Datei("e.effekt", R"(<shader><param name="gNurMitStufe"/><stufe><pixel><![CDATA[
$rein float2 psTexKoords;
$raus float4 erg;
#if EFFEKTSTUFE
float4 gNurMitStufe;
#endif
$main()
{
    erg = MachV4( 0.5f);
#if EFFEKTSTUFE
    erg *= gNurMitStufe;
#endif
}
]]></pixel></stufe></shader>)");
    const int32_t index = verwaltung->GetEffektIndex(pfad);
    // Fetches effect and program anew on every call, because a reload in between compiles the
    // program again.
    const auto hat = [&] {
        return (verwaltung->GetEintraege()[size_t(index)].effekt->stufen[0].programm->FindeKonstante("gNurMitStufe") >>
                    12 &
                0xFFF) != 0xFFF;
    };
    EXPECT_TRUE(hat());
    // Changing the option does not touch a program that is already compiled; the reload below
    // brings in the new value.
    RendererUmgebung::Bildeffekt(0.0f);
    verwaltung->LadeAlleNeu();
    EXPECT_FALSE(hat());
    RendererUmgebung::Bildeffekt(1.0f);
    verwaltung->LadeAlleNeu();
    EXPECT_TRUE(hat());
}

// A plain TEST without the fixture, because reading the description needs neither a device nor a
// context.
TEST(BildEffektMutation, KaputteDateienWerfenOderBeschreibenGueltig)
{
    std::ifstream datei(std::string(TELLWICK_QUELLE) + "/Daten/Beleuchtung_Indirekt.effekt", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(datei)), std::istreambuf_iterator<char>());
    // Guards against a file that could not be opened: the text would be empty and the test would
    // have nothing to mutate.
    ASSERT_GT(text.size(), 1000u);
    // The description alone (no draw context): the reader's part of a load.
    BildEffekt e(BildEffekt::Mittel{});
    size_t gelesen = 0;
    FuehreMutationenAus(std::vector<uint8_t>(text.begin(), text.end()), {0u, 0x3C2F3E00u},
                        [&](const std::vector<uint8_t>& m, size_t n) {
                            TiXmlDocument dokument;
                            // Mutations that are no longer XML, or have no root element, do not
                            // reach the reader and are skipped.
                            if (!XmlHelfer::ParseDokument(dokument, reinterpret_cast<const char*>(m.data()), n) ||
                                !dokument.RootElement())
                                return;
                            try
                            {
                                // One effect object takes every mutation in turn, so the checks
                                // below also see anything left over from an earlier, possibly
                                // aborted, read.
                                e.LiesBeschreibung(dokument.RootElement());
                                ++gelesen;
                            }
                            catch (const Quarn_Ausnahme&)
                            {
                                // Throwing is an accepted outcome. The description may be half
                                // filled then, so it is not checked.
                                return;
                            }
                            // Every index a stage holds names a source; outputs are temporary textures.
                            for (const BildEffekt::Stufe& s : e.stufen)
                            {
                                // The sign is tested first, since a negative index would turn into
                                // a huge value when cast to size_t.
                                for (int32_t i : s.eingaben)
                                    ASSERT_TRUE(i >= 0 && size_t(i) < e.quellen.size());
                                ASSERT_TRUE(s.ausgabe == -1 || e.quellen[size_t(s.ausgabe)].temporaer);
                            }
                            // The output size is divided by these values, so a 0 that slipped
                            // through would matter later when the effect is applied.
                            for (const BildEffekt::Quelle& q : e.quellen)
                                ASSERT_TRUE(q.xTeiler >= 1 && q.yTeiler >= 1);
                        });
    // Makes sure that some mutations were read at all; if the reader rejected every one, the
    // checks above would not have run.
    EXPECT_GT(gelesen, 0u);
}
}
