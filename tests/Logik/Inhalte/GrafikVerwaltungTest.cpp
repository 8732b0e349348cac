// GrafikVerwaltungTest.cpp -- graphic ids in three atlases, sequences, definitions with contexts, XML errors.
#include "GrafikTestHilfe.h"

#include "Grafik/Quarn_ZeichenAtlas.h"

using Logik::AnimSequenz;
using Logik::ObjektDef;

namespace
{
// Loads small XML documents into a graphics manager and checks what comes out: numbered pictures
// in three parallel atlases, timed sequences, typed object definitions and exact error texts. Each
// test goes through LadeXml, which returns the error message or an empty string on success, and
// most then query the manager by name. The numbers they expect follow from document order in the
// shared example, so a picture inserted or moved there shifts later ids. Loading also sets the
// global SpielDefs, which dies with the manager. Several tests hold pointers across a context
// switch or a reload and rely on them staying valid.
const char* const Beispiel = R"(<grafiken>
  <sequenz name="grenzdunkel"><bild quelle="teile.png" x="0" y="0" br="8" ho="4"/></sequenz>
  <sequenz name="lauf" frameDauer="0.25">
    <bild quelle="teile.png" x="8" y="0" br="8" ho="8"/>
    <bild quelle="teile.png" x="0" y="0" br="8" ho="4" dauer="0.5"/>
    <bild quelle="mehr.v2.png" x="8" y="0" br="8" ho="8"/>
  </sequenz>
  <sequenz name="ohneDauer"><bild quelle="teile.png" x="1" y="2" br="3" ho="4"/><bild quelle="teile.png" x="1" y="2" br="3" ho="5"/></sequenz>
  <quatsch/>
  <objekt name="zombie">
    <tempo typ="float" wert="2.5"/>
    <groesse typ="vektor" wert="1,2 ,  3"/>
    <farbe typ="farbe" wert="0.5 0.25,0,1"/>
    <pause typ="zeit" wert="1.5"/>
    <text typ="string" wert="nicht"> zwei  Worte </text>
    <leer typ="string"/>
    <sequenz name="geh"><bild quelle="teile.png" x="0" y="8" br="4" ho="4"/></sequenz>
    <kontext kontext="schwer">
      <tempo typ="float" wert="5"/>
      <neu typ="float" wert="7"/>
      <sequenz name="renn"><bild quelle="teile.png" x="4" y="8" br="4" ho="4"/></sequenz>
    </kontext>
  </objekt>
  <objekt name="defs"><maxMuni0 typ="float" wert="100"/></objekt>
</grafiken>)";
}

TEST_F(GrafikTest, GrafikIdsGeltenInAllenDreiAtlanten)
{
    ASSERT_EQ(LadeXml(Beispiel), "");
    EXPECT_FALSE(grafik->ausCache);
    Quarn_ZeichenAtlas* atlanten[] = {grafik->farbAtlas.get(), grafik->normalAtlas.get(), grafik->reliefAtlas.get()};
    // One pixel of graphic 0 per atlas, in the order of atlanten; the loop index pairs the two
    // arrays, so both must be reordered together.
    const uint32_t null[] = {0xFFFFFFFFu, 0xFF8080FFu, 0xFF00FF20u};
    // The index also picks the marker in the expected pixel of graphic 200: pixel (3, 2) must read
    // 0xFF100203 in the colour atlas, 0xFF200203 in the normal atlas and 0xFF300203 in the relief
    // atlas. An atlas filled from the wrong companion picture therefore fails.
    for (int a = 0; a < 3; ++a)
    {
        EXPECT_EQ(atlanten[a]->GetGrafikBreite(0), 16u);
        EXPECT_EQ(AtlasPixel(*atlanten[a], 0, 15, 15), null[a]);
        // The fixed graphics keep their sizes even where the picture is smaller.
        EXPECT_EQ(atlanten[a]->GetGrafikBreite(34), 32u);
        EXPECT_EQ(atlanten[a]->GetGrafikHoehe(15), 13u);
        EXPECT_EQ(atlanten[a]->GetGrafikBreite(72), 96u);
        EXPECT_EQ(atlanten[a]->GetGrafikHoehe(76), 3u);
        // Graphic 76 is cut at (25, 480): outside the 64 x 64 picture, row 480 does not exist. Graphic 72
        // starts at (459, 200): also outside. The first new graphic is (0, 0) of teile.png and its companions.
        EXPECT_EQ(AtlasPixel(*atlanten[a], 200, 3, 2), 0xFF000000u | uint32_t(0x10 * (a + 1)) << 16 | 2u << 8 | 3u);
    }
    EXPECT_EQ(grafik->GetGrafik("grenzdunkel"), 200);
    // Graphic 0 doubles as the answer for an unknown name, so a caller gets a drawable id and no
    // error.
    EXPECT_EQ(grafik->GetGrafik("gibtsnicht"), 0);
    const AnimSequenz& lauf = grafik->GetSequenz("lauf");
    ASSERT_EQ(lauf.frames.size(), 3u);
    // Same file and rectangle: the same id; the same rectangle of another file: a new one.
    EXPECT_EQ(lauf.frames[0].grafik, 201);
    EXPECT_EQ(lauf.frames[1].grafik, 200);
    EXPECT_EQ(lauf.frames[2].grafik, 202);
    EXPECT_EQ(AtlasPixel(*grafik->normalAtlas, 202, 1, 0), 0xFF500009u); // (9, 0) of mehr.v2_nm.png
    // The example has eight pictures but seven distinct rectangles, since the second frame of
    // "lauf" repeats graphic 200. They take ids 200 to 206, the last one for "renn" inside the
    // context.
    EXPECT_EQ(grafik->quellen.size(), 4u + 7u);
    EXPECT_TRUE(log->Enthaelt("?GrafikVerwaltung::Laden(): Konfigdatei enthält unbekanntes Element \"quatsch\"."));
}

TEST_F(GrafikTest, SequenzenSummierenIhreFrames)
{
    ASSERT_EQ(LadeXml(Beispiel), "");
    const AnimSequenz& lauf = grafik->GetSequenz("lauf");
    // The first frame has no "dauer" and takes the sequence's "frameDauer"; the second one's own
    // 0.5 wins over it.
    EXPECT_EQ(lauf.frames[0].dauer, TZeit::AusSekunden(0.25f));
    EXPECT_EQ(lauf.frames[1].dauer, TZeit::AusSekunden(0.5f));
    // Each duration is converted before adding, as the total is the sum of the frames' own times
    // and not a conversion of 1.0 s.
    EXPECT_EQ(lauf.gesamt, TZeit::AusSekunden(0.25f) + TZeit::AusSekunden(0.5f) + TZeit::AusSekunden(0.25f));
    const AnimSequenz& ohne = grafik->GetSequenz("ohneDauer");
    ASSERT_EQ(ohne.frames.size(), 2u);
    // With neither "dauer" nor "frameDauer" a frame lasts a tenth of a second.
    EXPECT_EQ(ohne.frames[1].dauer, TZeit(gZeitFrequenz / 10));
    EXPECT_EQ(ohne.gesamt, TZeit(2 * gZeitFrequenz / 10));
    // Unknown names: one frame of graphic 0 for 0.1 s, and its name is empty.
    const AnimSequenz& standard = grafik->GetSequenz("weg");
    EXPECT_EQ(&standard, &grafik->GetStandardSequenz());
    ASSERT_EQ(standard.frames.size(), 1u);
    EXPECT_EQ(standard.frames[0].grafik, 0);
    EXPECT_EQ(standard.gesamt, TZeit(gZeitFrequenz / 10));
    EXPECT_EQ(grafik->GetSequenzName(&standard), "");
    EXPECT_EQ(grafik->GetSequenzName(nullptr), "");
    EXPECT_EQ(grafik->GetSequenzName(&lauf), "lauf");
}

TEST_F(GrafikTest, ObjektEigenschaftenNachTyp)
{
    ASSERT_EQ(LadeXml(Beispiel), "");
    const ObjektDef* z = grafik->GetObjektDef("zombie");
    EXPECT_EQ(z->GetFloat("tempo"), 2.5f);
    // The value is written "1,2 ,  3": a comma with blanks around it counts as one separator and
    // leaves no empty number between.
    const TVektor v = z->GetVektor("groesse");
    EXPECT_EQ(v.x, 1.0f);
    EXPECT_EQ(v.y, 2.0f);
    EXPECT_EQ(v.z, 3.0f);
    EXPECT_EQ(z->GetFarbe("farbe").g, 0.25f);
    EXPECT_EQ(z->GetFarbe("farbe").a, 1.0f);
    EXPECT_EQ(z->GetZeit("pause"), TZeit::AusSekunden(1.5f));
    // The text child wins over "wert" and keeps its white space.
    EXPECT_EQ(z->GetString("text"), " zwei  Worte ");
    // The property exists but is empty, so the fallback "x" must not appear; fallbacks are for
    // missing properties.
    EXPECT_EQ(z->GetString("leer", "x"), "");
    // A definition's sequence lives in the global map under "<definition>_<name>".
    ASSERT_NE(z->FindeSequenz("geh"), nullptr);
    EXPECT_EQ(z->FindeSequenz("geh"), grafik->FindeSequenz("zombie_geh"));
    EXPECT_EQ(grafik->GetSequenzName(z->GetSequenz("geh")), "zombie_geh");
    // The definition named "defs" is the one that loading publishes through this global pointer.
    ASSERT_NE(Logik::SpielDefs, nullptr);
    EXPECT_EQ(Logik::SpielDefs->GetFloat("maxMuni0"), 100.0f);
    // Unknown definitions: the empty default one, never null.
    const ObjektDef* leer = grafik->GetObjektDef("keins");
    EXPECT_EQ(leer, &grafik->GetStandardObjektDef());
    EXPECT_EQ(leer->GetFloat("tempo", 3.0f), 3.0f);
    // GetSequenz falls back to the standard sequence where FindeSequenz returns null, so its
    // result can be used unchecked.
    EXPECT_EQ(leer->GetSequenz("geh"), &grafik->GetStandardSequenz());
}

TEST_F(GrafikTest, SpielDefsOhneDefsIstDieStandardDefinition)
{
    ASSERT_EQ(LadeXml("<g/>"), "");
    EXPECT_EQ(Logik::SpielDefs, &grafik->GetStandardObjektDef());
    // Destroying the manager must clear both globals, or they would point at freed definitions.
    grafik.reset();
    EXPECT_EQ(Logik::SpielDefs, nullptr);
    EXPECT_EQ(Logik::gGrafikVerwaltung, nullptr);
}

TEST_F(GrafikTest, KontexteUeberlagernBasisAmOrt)
{
    ASSERT_EQ(LadeXml(Beispiel), "");
    const ObjektDef* z = grafik->GetObjektDef("zombie");
    EXPECT_EQ(z->GetFloat("tempo"), 2.5f);
    EXPECT_EQ(z->FindeSequenz("renn"), nullptr);
    grafik->SetObjektDefKontext("schwer");
    // Switching rewrites the definition in place: the pointer fetched before stays valid and reads
    // the new values.
    EXPECT_EQ(grafik->GetObjektDef("zombie"), z);
    EXPECT_EQ(z->GetFloat("tempo"), 5.0f);
    EXPECT_EQ(z->GetFloat("neu"), 7.0f);
    // "schwer" does not mention this property, so the value from the base shows through.
    EXPECT_EQ(z->GetVektor("groesse").y, 2.0f);
    // Sequences of a context are never applied.
    EXPECT_EQ(z->FindeSequenz("renn"), nullptr);
    EXPECT_NE(grafik->FindeSequenz("zombie_renn"), nullptr);
    grafik->SetObjektDefKontext("basis");
    EXPECT_EQ(z->GetFloat("tempo"), 2.5f);
    // Going back must also remove what only the context had added, not just restore overwritten
    // values.
    EXPECT_EQ(z->GetFloat("neu", -1.0f), -1.0f);
    // An unknown context leaves "basis" active.
    grafik->SetObjektDefKontext("wahnsinn");
    EXPECT_EQ(z->GetFloat("tempo"), 2.5f);
}

TEST_F(GrafikTest, KopieVonNimmtAlleKontexteDerVorlageMit)
{
    ASSERT_EQ(LadeXml(R"(<g>
      <objekt name="a"><x typ="float" wert="1"/><kontext kontext="leicht"><x typ="float" wert="0.5"/></kontext></objekt>
      <objekt name="b" kopieVon="a"><y typ="float" wert="2"/></objekt>
    </g>)"),
              "");
    const ObjektDef* b = grafik->GetObjektDef("b");
    EXPECT_EQ(b->GetFloat("x"), 1.0f);
    EXPECT_EQ(b->GetFloat("y"), 2.0f);
    grafik->SetObjektDefKontext("leicht");
    // "b" has no context of its own; the 0.5 can only come from the copied "leicht" of "a".
    EXPECT_EQ(b->GetFloat("x"), 0.5f);
}

TEST_F(GrafikTest, NeuladenZaehltIdsWeiterUndHaeltZeiger)
{
    ASSERT_EQ(LadeXml(Beispiel), "");
    const AnimSequenz* lauf = &grafik->GetSequenz("lauf");
    const ObjektDef* z = grafik->GetObjektDef("zombie");
    // The second load runs into the same manager, whose sequences and definitions are refilled at
    // their old addresses.
    ASSERT_EQ(LadeXml(Beispiel), "");
    EXPECT_EQ(&grafik->GetSequenz("lauf"), lauf);
    EXPECT_EQ(grafik->GetObjektDef("zombie"), z);
    // The first load used ids 200 to 206, so "grenzdunkel" now gets 207, and this frame shares its
    // rectangle.
    EXPECT_EQ(lauf->frames[1].grafik, 207);
    EXPECT_EQ(z->GetSequenz("geh"), grafik->FindeSequenz("zombie_geh"));
}

TEST_F(GrafikTest, FehlerInGrafikenXml)
{
    struct Fall
    {
        const char* xml;
        const char* meldung;
    };
    const Fall faelle[] = {
        {"<g><objekt/></g>", "Attribut \"name\" erwartet in Element \"objekt\"."},
        {"<g><sequenz name=\"s\"><bild quelle=\"teile.png\" x=\"0\" y=\"0\" br=\"4\"/></sequenz></g>",
         "Attribut \"ho\" erwartet in Element \"bild\"."},
        {"<g><objekt name=\"o\"><v typ=\"vektor\" wert=\"1, 2\"/></objekt></g>",
         "Vektor-Eigenschaft \"v\" erwartet drei durch Leer oder Komma getrennte Zahlen als Wert."},
        {"<g><objekt name=\"o\"><v typ=\"vektor\" wert=\"1 2 x\"/></objekt></g>",
         "Vektor-Eigenschaft \"v\" erwartet drei durch Leer oder Komma getrennte Zahlen als Wert."},
        {"<g><objekt name=\"o\"><f typ=\"farbe\" wert=\"1 2 3\"/></objekt></g>",
         "Farb-Eigenschaft \"f\" erwartet vier durch Leer oder Komma getrennte Zahlen als Wert."},
        {"<g><objekt name=\"o\"><k typ=\"bool\" wert=\"1\"/></objekt></g>",
         "Objekt-Eigenschaft \"k\" ist von unbekanntem Typ \"bool\"."},
        // "wert" is read before the type is looked at.
        {"<g><objekt name=\"o\"><k typ=\"bool\"/></objekt></g>", "Attribut \"wert\" erwartet in Element \"k\"."},
        {"<g><objekt name=\"o\"><k wert=\"1\"/></objekt></g>", "Attribut \"typ\" erwartet in Element \"k\"."},
        {"<g><objekt name=\"b\" kopieVon=\"a\"/><objekt name=\"a\"/></g>",
         "Grafikkonfig: Vorlage \"a\" für Objektdefinition \"b\" nicht definiert."},
        {"<g><objekt name=\"o\"><kontext kontext=\"schwer\">\n\n<kontext kontext=\"leicht\"/></kontext></objekt></g>",
         "Grafiken.xml:3: Subkontext innerhalb von Subkontext nicht möglich."},
        {"<g><objekt name=\"o\"><kontext kontext=\"irre\"/></objekt></g>", "Unbekannter ObjektDef-Kontext \"irre\""},
        {"<g><sequenz name=\"s\"><bild quelle=\"teile.png\" x=\"0\" y=\"-1\" br=\"4\" ho=\"4\"/></sequenz></g>",
         "Ungueltiges Rechteck (0, -1, 4, 4) in Quellbild \"teile.png\""},
        {"<g><sequenz name=\"s\"><bild quelle=\"teile.png\" x=\"30\" y=\"0\" br=\"3\" ho=\"4\"/></sequenz></g>",
         "Ungueltiges Rechteck (30, 0, 3, 4) in Quellbild \"teile.png\""},
    };
    // All cases run on one fixture, so a failed load must leave the manager able to take the next
    // document.
    for (const Fall& f : faelle)
        EXPECT_EQ(LadeXml(f.xml), f.meldung) << f.xml;
    const std::string d = Logik::gDatenVerzeichnis;
    EXPECT_EQ(
        LadeXml("<g><sequenz name=\"s\"><bild quelle=\"fehlt.png\" x=\"0\" y=\"0\" br=\"1\" ho=\"1\"/></sequenz></g>"),
        "Quellbild \"" + d + "fehlt.png\" nicht ladbar");
    // A picture needs its companions as well. The file goes only after the table has run, because
    // those cases still use teile.png.
    std::filesystem::remove(ordner.pfad / "teile_rl.png");
    EXPECT_EQ(
        LadeXml("<g><sequenz name=\"s\"><bild quelle=\"teile.png\" x=\"0\" y=\"0\" br=\"1\" ho=\"1\"/></sequenz></g>"),
        "Quellbild \"" + d + "teile_rl.png\" nicht ladbar");
    // rfind with start 0 tests for a prefix; the reason after the dash is left open.
    EXPECT_EQ(LadeXml("<g><objekt name=\"o\"><f typ=\"float\" wert=\"viel\"/></objekt></g>")
                  .rfind("Attribut \"wert\" in Node \"f\" konnte nicht in Zieltyp konvertiert werden - ", 0),
              0u);
    EXPECT_EQ(LadeXml("<g>\n<a>\n</g>"), "Failed to open Object settings in \"" + d +
                                             "Grafiken.xml\", line 3 for reason \"Error reading end tag.\"");
    EXPECT_EQ(LadeXml("<!-- nichts -->"), "Grafikkonfig \"" + d + "Grafiken.xml\" enthaelt nix");
    // This comes last, since no later load could succeed. "<g/>" is otherwise a valid document, so
    // the missing picture alone causes the error.
    std::filesystem::remove(ordner.pfad / "Grafiken_nm.png");
    EXPECT_EQ(LadeXml("<g/>"), "Grafikdaten nicht ladbar");
}
