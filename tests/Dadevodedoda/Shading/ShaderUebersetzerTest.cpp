// ShaderUebersetzerTest.cpp -- shaders on the null compiler: what the engine hands the plugged-in compiler,
// and how it takes the compiler's answer or its failure.
#include "GrafikTestHilfe.h"
#include "Shading/Quarn_NullShaderUebersetzer.h"
#include "Shading/Quarn_VertexShader.h"

namespace
{
// Puts a scripted compiler in place of the real one for the length of a test. `zwilling` records
// each request and returns whatever `antwort` holds, so the tests see the engine's side of the
// exchange alone.
class ShaderUebersetzerTest : public NullKontextTest
{
protected:
    Quarn_NullShaderUebersetzer zwilling;
    // Taken while the fixture is constructed, before `SetUp` installs the twin, so it refers to
    // the compiler that was active before.
    Quarn_ShaderUebersetzer* vorher = &ShaderUebersetzerDienst();

    void SetUp() override
    {
        NullKontextTest::SetUp();
        SetShaderUebersetzer(&zwilling);
    }
    void TearDown() override
    {
        // The service is global and would otherwise keep pointing at `zwilling`, which dies with
        // the fixture.
        SetShaderUebersetzer(vorher);
        NullKontextTest::TearDown();
    }
};

const char* kQuelle = "$rein float4 pos;\nfloat4 gFarbe;\n$main()\n{\n    gl_Position = pos * gFarbe;\n}\n";
} // namespace

// The name map comes from the compiler's table alone: `gTex` is in the answer but nowhere in
// `kQuelle`, and still has to appear.
TEST_F(ShaderUebersetzerTest, DieAntwortDesUebersetzersWirdZurNamenstabelle)
{
    zwilling.antwort = ShaderErgebnis{};
    zwilling.antwort.ok = true;
    zwilling.antwort.code = "// uebersetzt";
    // `kKein` as the parent makes this a top-level entry, so its name goes into the map without a
    // prefix.
    zwilling.antwort.tabelle.Fuege(ShaderKonstantenTabelle::kKein, {.name = "gFarbe", .registerIndex = 5});
    zwilling.antwort.tabelle.Fuege(ShaderKonstantenTabelle::kKein,
                                   {.name = "gTex", .registerIndex = 2, .sampler = true});
    Quarn_VertexShader* v = kontext->ErzeugeVertexShader();
    ASSERT_TRUE(v->UebersetzeQuelltext(kQuelle));
    ASSERT_EQ(zwilling.anfragen.size(), 1u);
    EXPECT_FALSE(zwilling.anfragen[0].pixelShader);
    EXPECT_FALSE(zwilling.anfragen[0].debug);
    // The compiler gets the translated HLSL, not the dialect.
    EXPECT_EQ(zwilling.anfragen[0].text.find("$main"), std::string::npos);
    EXPECT_NE(zwilling.anfragen[0].text.find("main("), std::string::npos);
    EXPECT_EQ(v->code, "// uebersetzt");
    // Constants and samplers share one map; the sampler flag does not keep `gTex` out of it.
    EXPECT_EQ(v->konstanten, (std::map<std::string, int>{{"gFarbe", 5}, {"gTex", 2}}));
    kontext->VernichteObjekt(v);
}

// Only the messages are set; `ok` keeps its initial value, which counts as a failure. The
// compiler's text must come out as a log line of its own behind the "?" prefix.
TEST_F(ShaderUebersetzerTest, EinFehlschlagWirdMitDenMeldungenGeloggt)
{
    zwilling.antwort.meldungen = "zeile 3: kaputt";
    Quarn_VertexShader* v = kontext->ErzeugeVertexShader();
    EXPECT_FALSE(v->UebersetzeQuelltext(kQuelle));
    EXPECT_EQ(Zeilen("!Quarn_VertexShader::UebersetzeQuelltext(...): Übersetzung gescheitert. DirectX meinte:"), 1u);
    EXPECT_EQ(Zeilen("?zeile 3: kaputt"), 1u);
    EXPECT_EQ(Fehler("VertexShader-Übersetzung gescheitert."), 1u);
    EXPECT_TRUE(v->code.empty());
    kontext->VernichteObjekt(v);
}
