// ShaderGpuTest.cpp -- programs from dialect sources on the OpenGL device: pixels of a translated pair and of
// the sprite pair, matrix constants set by name, registers kept across program switches, uploads of only the
// changed registers, and a pixel shader reading fewer components than the vertex shader writes.
#include "GlTestHilfe.h"

#include <cmath>

#include "Grafik/Quarn_Sampler.h"
#include "Grafik/Quarn_Textur.h"
#include "TestShader.h"

namespace
{
// Passes every call on and notes the constant uploads (first register, count) that reach the device.
class ZaehlGeraet : public Quarn_GrafikGeraet
{
public:
    // Takes ownership of the wrapped device, so destroying the counter destroys the real device
    // with it.
    explicit ZaehlGeraet(std::unique_ptr<Quarn_GrafikGeraet> g) : innen(std::move(g)) {}
    // Each entry is one call, in call order, and not one register: {2, 4} stands for a single
    // upload of registers 2 to 5. Nothing here empties the lists, so a test clears them just
    // before the draws it wants to measure.
    std::vector<std::pair<unsigned, unsigned>> vertexUploads, pixelUploads;

    // This and the overrides below hand their arguments on and return the inner device's result
    // unchanged, so the context works with the real limits and the real errors. A call that
    // stopped here would change the picture and not only the counting.
    GeraetGrenzen GetGrenzen() override { return innen->GetGrenzen(); }
    GeraetErgebnis BeginneSzene() override { return innen->BeginneSzene(); }
    GeraetErgebnis BeendeSzene() override { return innen->BeendeSzene(); }
    GeraetErgebnis Praesentiere() override { return innen->Praesentiere(); }
    GeraetErgebnis TesteKooperation() override { return innen->TesteKooperation(); }
    GeraetErgebnis Zuruecksetzen(const GeraetModus& m) override { return innen->Zuruecksetzen(m); }
    void Warte(unsigned ms) override { innen->Warte(ms); }
    // The handle is filled in by the inner device and passed out as it is. Later calls can
    // therefore send handles straight through without a table that maps them.
    GeraetErgebnis ErzeugeVertexBuffer(uint32_t g, bool d, GeraetHandle& h) override
    {
        return innen->ErzeugeVertexBuffer(g, d, h);
    }
    GeraetErgebnis ErzeugeIndexBuffer(uint32_t g, bool i, GeraetHandle& h) override
    {
        return innen->ErzeugeIndexBuffer(g, i, h);
    }
    GeraetErgebnis SchreibeBuffer(GeraetHandle b, const void* d, uint32_t n, bool v) override
    {
        return innen->SchreibeBuffer(b, d, n, v);
    }
    GeraetErgebnis ErzeugeVertexDeklaration(const GeraetVertexElement* e, unsigned n, GeraetHandle& h) override
    {
        return innen->ErzeugeVertexDeklaration(e, n, h);
    }
    GeraetErgebnis ErzeugeVertexShader(const std::string& c, const std::vector<GeraetSamplerBindung>& s,
                                       GeraetHandle& h) override
    {
        return innen->ErzeugeVertexShader(c, s, h);
    }
    GeraetErgebnis ErzeugePixelShader(const std::string& c, const std::vector<GeraetSamplerBindung>& s,
                                      GeraetHandle& h) override
    {
        return innen->ErzeugePixelShader(c, s, h);
    }
    GeraetErgebnis ErzeugeTextur(const GeraetTexturBeschreibung& b, GeraetHandle& h) override
    {
        return innen->ErzeugeTextur(b, h);
    }
    GeraetErgebnis SchreibeTextur(GeraetHandle t, unsigned s, unsigned st, uint32_t w, uint32_t h, const void* p,
                                  uint32_t z, bool d, bool v) override
    {
        return innen->SchreibeTextur(t, s, st, w, h, p, z, d, v);
    }
    GeraetErgebnis ErzeugeMipStufen(GeraetHandle t) override { return innen->ErzeugeMipStufen(t); }
    GeraetErgebnis FuelleTextur(GeraetHandle t, uint32_t f) override { return innen->FuelleTextur(t, f); }
    void Freigeben(GeraetHandle h) override { innen->Freigeben(h); }
    GeraetErgebnis SetRenderZiel(unsigned s, GeraetFlaeche f) override { return innen->SetRenderZiel(s, f); }
    GeraetErgebnis SetTiefenFlaeche(GeraetFlaeche f) override { return innen->SetTiefenFlaeche(f); }
    GeraetErgebnis SetViewport(uint32_t x, uint32_t y, uint32_t b, uint32_t h) override
    {
        return innen->SetViewport(x, y, b, h);
    }
    GeraetErgebnis Leeren(unsigned f, uint32_t c) override { return innen->Leeren(f, c); }
    GeraetErgebnis LeereRechteck(uint32_t x, uint32_t y, uint32_t b, uint32_t h, uint32_t c) override
    {
        return innen->LeereRechteck(x, y, b, h, c);
    }
    GeraetErgebnis SetZustand(GeraetZustand z, uint32_t w) override { return innen->SetZustand(z, w); }
    GeraetErgebnis SetSamplerZustand(unsigned s, GeraetSamplerZustand z, uint32_t w) override
    {
        return innen->SetSamplerZustand(s, z, w);
    }
    GeraetErgebnis SetTextur(unsigned s, GeraetHandle t) override { return innen->SetTextur(s, t); }
    GeraetErgebnis SetVertexDeklaration(GeraetHandle d) override { return innen->SetVertexDeklaration(d); }
    GeraetErgebnis SetVertexShader(GeraetHandle s) override { return innen->SetVertexShader(s); }
    GeraetErgebnis SetPixelShader(GeraetHandle s) override { return innen->SetPixelShader(s); }
    GeraetErgebnis SetStreamQuelle(unsigned s, GeraetHandle b, uint32_t st, uint32_t o) override
    {
        return innen->SetStreamQuelle(s, b, st, o);
    }
    GeraetErgebnis SetStreamFrequenz(unsigned s, uint32_t f) override { return innen->SetStreamFrequenz(s, f); }
    GeraetErgebnis SetIndizes(GeraetHandle b) override { return innen->SetIndizes(b); }
    GeraetErgebnis SetVertexKonstanten(unsigned erstes, const float* w, unsigned n) override
    {
        // Noted before the call goes on, so an upload the device refuses is counted as well.
        vertexUploads.emplace_back(erstes, n);
        return innen->SetVertexKonstanten(erstes, w, n);
    }
    GeraetErgebnis SetPixelKonstanten(unsigned erstes, const float* w, unsigned n) override
    {
        // Kept apart from the vertex list because a test can then demand that one stage uploads
        // while the other stays silent.
        pixelUploads.emplace_back(erstes, n);
        return innen->SetPixelKonstanten(erstes, w, n);
    }
    GeraetErgebnis ZeichneIndiziert(uint32_t v, uint32_t d) override { return innen->ZeichneIndiziert(v, d); }
    GeraetErgebnis LiesRueckseite(void* z, uint32_t zb, uint32_t b, uint32_t h) override
    {
        return innen->LiesRueckseite(z, zb, b, h);
    }
    void SetSparsam(bool an) override { innen->SetSparsam(an); }
    void WarteAufGpu() override { innen->WarteAufGpu(); }
    void MarkiereZeitabschnitt(uint32_t n) override { innen->MarkiereZeitabschnitt(n); }
    void LiesZeitabschnitte(std::vector<GeraetZeitabschnitt>& a) override { innen->LiesZeitabschnitte(a); }

private:
    std::unique_ptr<Quarn_GrafikGeraet> innen;
};

// A rectangle placed in pixels whose colour is a matrix times a vector, both constants.
const char* kRechteckVS = R"($rein float2 ecke;
$raus float4 pos;
$raus float4 farbe;
float4 gRechteck;
float2 gZiel;
MATRIX gMatrix;
float4 gVektor;
$main()
{
    float2 p = gRechteck.xy + ecke * gRechteck.zw;
    pos = float4( p.x / gZiel.x * 2.0f - 1.0f, 1.0f - p.y / gZiel.y * 2.0f, 0.0f, 1.0f);
    farbe = mul( gMatrix, gVektor);
}
)";
// Has a single constant, as the shader below does. The register test relies on gTon and gFaktor
// landing in the same pixel register.
const char* kTonPS = "$rein float4 farbe;\n$raus float4 erg;\nfloat4 gTon;\n$main() { erg = farbe * gTon; }\n";
// Reads the same pixel register under another name.
const char* kFaktorPS = "$rein float4 farbe;\n$raus float4 erg;\nfloat4 gFaktor;\n$main() { erg = farbe * gFaktor; }\n";
// Reads two of the four components the vertex shader writes.
const char* kSchmalPS = "$rein float2 farbe;\n$raus float4 erg;\n$main() { erg = float4( farbe, 0.5f, 1.0f); }\n";

// M by rows, v, and M v = (0.4, 0.3, 0.8, 1).
const float kM[4][4] = {{0.5f, 0.25f, 0, 0}, {0, 0.25f, 0.5f, 0}, {0.125f, 0, 0, 0.75f}, {0, 0, 0, 1}};
// First component of M v: 0.5 * 0.4 + 0.25 * 0.8 = 0.4. The third is 0.125 * 0.4 + 0.75 * 1 = 0.8,
// so the last column takes part too.
const float kV[4] = {0.4f, 0.8f, 0.2f, 1.0f};

// Runs translated shader pairs on the real device with the counter between it and the context. A
// test sets constants by name, draws, then checks pixels, the noted uploads or both. Teardown is
// inherited: the quad goes first, then the context.
class ShaderGlTest : public GlTest
{
protected:
    // Not owned: it points into the device the context holds, and is valid only as long as the
    // context lives.
    ZaehlGeraet* zaehler = nullptr;

    // Replaces the base setup instead of calling it, since the counter has to be in place when the
    // context receives its device.
    void SetUp() override
    {
        GeraetModus m;
        m.breite = B;
        m.hoehe = H;
        auto egl = Quarn_EglGeraet::Erzeuge(m);
        // A fatal failure in SetUp keeps the test body from running, so no test meets a null
        // context.
        ASSERT_TRUE(egl) << "no surfaceless EGL context";
        auto z = std::make_unique<ZaehlGeraet>(std::move(egl));
        // The pointer must be taken before the next line moves the device into the context;
        // afterwards z is empty.
        zaehler = z.get();
        kontext = std::make_unique<Quarn_ZeichenKontext>(std::move(z), Quarn_Darstellungsmodus{B, H, 0, 0}, 0);
        viereck = std::make_unique<Viereck>(*kontext);
    }

    // Builds a program whose only input is the corner, a float2 in stream 0, which fits the 8-byte
    // stride used when drawing. The define replaces MATRIX in the vertex source, so one source
    // serves both matrix layouts.
    Quarn_Programm* Uebersetzt(const char* vs, const char* ps, bool zeilenweise = false)
    {
        Quarn_VertexEingabe* e = kontext->ErzeugeVertexEingabe();
        e->AddKanal(0, VDT_FLOAT2, 0, false);
        e->Beenden();
        Quarn_VertexShader* v = kontext->ErzeugeVertexShader();
        Quarn_PixelShader* p = kontext->ErzeugePixelShader();
        // EXPECT and not ASSERT, because a fatal assertion can only stand in a function that
        // returns void. After a failed translation the code still goes on to make the program.
        EXPECT_TRUE(v->UebersetzeQuelltext(vs, {{"MATRIX", zeilenweise ? "row_major float4x4" : "float4x4"}}))
            << v->meldungen;
        EXPECT_TRUE(p->UebersetzeQuelltext(ps)) << p->meldungen;
        return kontext->ErzeugeProgramm(e, v, p);
    }
    // May run before the program is bound: the values stay with the context until a draw needs
    // them, and binding the program does not discard them.
    void SetzeMatrix(Quarn_Programm* p, bool zeilenweise)
    {
        // A column_major matrix keeps a column in each register, a row_major one a row.
        const uint32_t h = p->FindeKonstante("gMatrix");
        // The low 12 bits of the handle are the vertex register, so h + i steps through the
        // matrix's four registers. Register 0 of the matrix gets (0.5, 0, 0.125, 0) by columns and
        // (0.5, 0.25, 0, 0) by rows.
        for (uint32_t i = 0; i < 4; ++i)
            if (zeilenweise)
                kontext->SetProgrammKonstante(h + i, kM[i][0], kM[i][1], kM[i][2], kM[i][3]);
            else
                kontext->SetProgrammKonstante(h + i, kM[0][i], kM[1][i], kM[2][i], kM[3][i]);
        kontext->SetProgrammKonstante(p->FindeKonstante("gVektor"), kV[0], kV[1], kV[2], kV[3]);
    }
    // Sets only the two constants that place the rectangle and leaves the colour constants as they
    // are. It does not clear the target either, so several rectangles can share one picture.
    void ZeichneRechteck(Quarn_Programm* p, float x, float y, float w, float h)
    {
        kontext->SetProgramm(p);
        kontext->SetProgrammKonstante(p->FindeKonstante("gZiel"), B, H, 0, 0);
        kontext->SetProgrammKonstante(p->FindeKonstante("gRechteck"), x, y, w, h);
        kontext->SetVertexBuffer(0, viereck->ecken, 8);
        kontext->SetIndexBuffer(viereck->indizes);
        // Two triangles, the quad's six indices.
        kontext->ZeichneIndexElemente(2);
    }
    // One step of tolerance per channel, because products can fall between two bytes: 0.3 * 255 =
    // 76.5 may be stored as 76 or 77. Alpha is not compared.
    static void ErwarteFarbe(uint32_t pixel, int r, int g, int b, const char* was)
    {
        EXPECT_NEAR(Kanal(pixel, 2), r, 1) << was;
        EXPECT_NEAR(Kanal(pixel, 1), g, 1) << was;
        EXPECT_NEAR(Kanal(pixel, 0), b, 1) << was;
    }
};
} // namespace

// The same product must come out under both matrix layouts, provided the registers are filled to
// suit the layout.
TEST_F(ShaderGlTest, MatrixSetByNameReachesTheShader)
{
    for (bool zeilenweise : {false, true})
    {
        Quarn_Programm* p = Uebersetzt(kRechteckVS, kTonPS, zeilenweise);
        kontext->Leeren(1, {0, 0, 0, 1});
        SetzeMatrix(p, zeilenweise);
        // White leaves the product unchanged, so the pixel shows the matrix result itself.
        kontext->SetProgrammKonstante(p->FindeKonstante("gTon"), 1, 1, 1, 1);
        ZeichneRechteck(p, 8, 8, 16, 16);
        const auto bild = Lies();
        // (0.4, 0.3, 0.8) in bytes; the transposed matrix would give (0.225, 0.3, 0.4).
        ErwarteFarbe(Pixel(bild, 10, 10), 102, 77, 204, zeilenweise ? "row_major" : "column_major");
        // The rectangle covers pixels 8 to 23 on both axes, since 8 + 16 = 24 is already outside.
        // Together with the two checks below this pins its edges.
        ErwarteFarbe(Pixel(bild, 23, 23), 102, 77, 204, "inner corner");
        EXPECT_EQ(Pixel(bild, 24, 24), 0xFF000000u);
        EXPECT_EQ(Pixel(bild, 7, 8), 0xFF000000u);
    }
}

TEST_F(ShaderGlTest, RegistersSurviveProgramSwitchesAndOnlyChangesAreUploaded)
{
    Quarn_Programm* a = Uebersetzt(kRechteckVS, kTonPS);
    Quarn_Programm* b = Uebersetzt(kRechteckVS, kFaktorPS);
    // The upper 12 bits of a handle are the pixel register. If the two names had different
    // registers, program b could not inherit the value set through gTon, and the checks below
    // would mean nothing.
    ASSERT_EQ(a->FindeKonstante("gTon") >> 12, b->FindeKonstante("gFaktor") >> 12);
    kontext->Leeren(1, {0, 0, 0, 1});
    SetzeMatrix(a, false);
    // Halves green only, so the inherited value is visible in the picture: 0.3 * 0.5 * 255 =
    // 38.25, stored as 38.
    kontext->SetProgrammKonstante(a->FindeKonstante("gTon"), 1, 0.5f, 1, 1);
    ZeichneRechteck(a, 0, 0, 8, 8);
    // The first draw had to bring up the matrix, the vector and the tone; those uploads must not
    // count for the second program.
    zaehler->vertexUploads.clear();
    zaehler->pixelUploads.clear();
    // Program b sets only where it draws: the matrix, the vector and the pixel register keep their values.
    ZeichneRechteck(b, 16, 0, 8, 8);
    // One call for registers 0 and 1, the rectangle and the target size. The target size is part
    // of it although it is set to the value it already had.
    EXPECT_EQ(zaehler->vertexUploads, (std::vector<std::pair<unsigned, unsigned>>{{0, 2}}));
    EXPECT_TRUE(zaehler->pixelUploads.empty());
    const auto bild = Lies();
    ErwarteFarbe(Pixel(bild, 4, 4), 102, 38, 204, "program a");
    ErwarteFarbe(Pixel(bild, 20, 4), 102, 38, 204, "program b");

    // Registers 5 and then 2 go up in one call of four registers; a draw without changes uploads nothing.
    zaehler->vertexUploads.clear();
    // Setting a constant uploads nothing by itself; the draw does. Registers 3 and 4 were not
    // touched but lie between 2 and 5, so they travel along in the one range. Program b is still
    // bound, and the picture is not read again, so the altered matrix does no harm.
    kontext->SetProgrammKonstante(0xFFF005, kM[3][3], kM[3][3], kM[3][3], kM[3][3]);
    kontext->SetProgrammKonstante(0xFFF002, kM[0][0], kM[1][0], kM[2][0], kM[3][0]);
    kontext->ZeichneIndexElemente(2);
    kontext->ZeichneIndexElemente(2);
    EXPECT_EQ(zaehler->vertexUploads, (std::vector<std::pair<unsigned, unsigned>>{{2, 4}}));
}

// OpenGL wants the output of one stage and the input of the next to agree in type, so a float4
// read as float2 has to be reconciled before the program can link.
TEST_F(ShaderGlTest, PixelShaderReadingFewerComponentsLinksAndDraws)
{
    Quarn_Programm* p = Uebersetzt(kRechteckVS, kSchmalPS);
    kontext->Leeren(1, {0, 0, 0, 1});
    SetzeMatrix(p, false);
    ZeichneRechteck(p, 8, 8, 8, 8);
    // Red and green come from the matrix product. Blue is the shader's own 0.5, which is 127.5 in
    // bytes and so within the tolerance of 128.
    ErwarteFarbe(Pixel(Lies(), 12, 12), 102, 77, 128, "narrow input");
}

TEST_F(ShaderGlTest, SpritePairDrawsTexelsOneToOne)
{
    Quarn_VertexEingabe* e = kontext->ErzeugeVertexEingabe();
    e->AddKanal(0, VDT_FLOAT2, 0, false);
    // The channels of stream 1 advance per instance and lie without gaps: offsets 0, 12, 20, 36
    // and 52, the last one 8 bytes long. That gives the stride of 60 bytes, the 15 floats of one
    // instance.
    e->AddKanal(1, VDT_FLOAT3, 0, true);
    e->AddKanal(1, VDT_FLOAT2, 12, true);
    e->AddKanal(1, VDT_FLOAT4, 20, true);
    e->AddKanal(1, VDT_FLOAT4, 36, true);
    e->AddKanal(1, VDT_FLOAT2, 52, true);
    e->Beenden();
    Quarn_VertexShader* v = kontext->ErzeugeVertexShader();
    Quarn_PixelShader* ps = kontext->ErzeugePixelShader();
    ASSERT_TRUE(v->UebersetzeQuelltext(TestShader::kSpriteVS)) << v->meldungen;
    ASSERT_TRUE(ps->UebersetzeQuelltext(TestShader::kSpritePS)) << ps->meldungen;
    Quarn_Programm* p = kontext->ErzeugeProgramm(e, v, ps);

    // A 4 x 4 texture whose every texel differs.
    uint32_t texel[16];
    // Red alone tells all 16 texels apart. Texel 5 has red 80, green 255 - 80 = 175 and blue 60,
    // which is 0xFF50AF3C.
    for (uint32_t i = 0; i < 16; ++i)
        texel[i] = 0xFF000000u | (i * 16u) << 16 | (255u - i * 16u) << 8 | (i % 4) * 60u;
    Quarn_TexturVorgabedaten d;
    d.stufe[0].pixel = reinterpret_cast<uint8_t*>(texel);
    d.stufe[0].breite = d.stufe[0].hoehe = 4;
    // Bytes per row: four texels of four bytes.
    d.stufe[0].pitch = 16;
    Quarn_Textur* t = kontext->ErzeugeTextur(4, 4, 1, 0, d);
    Quarn_SamplerBeschreibung sb;
    sb.adresse = 0x15;
    Quarn_Sampler* s = kontext->ErzeugeSampler(sb);

    // zielPos (x, y, z), groesse, grafik (x, y, w, h), farbe, param (angle, origin).
    const float instanz[15] = {8, 12, 0, 4, 4, 0, 0, 4, 4, 1, 1, 1, 1, 0, 0};
    Quarn_VertexBuffer* vb = kontext->ErzeugeVertexBuffer(sizeof instanz, 0, instanz, sizeof instanz, 0);
    kontext->Leeren(1, {0, 0, 0, 1});
    kontext->SetProgramm(p);
    // Both sizes go in as reciprocals, 1/4 for the texture and 1/64 for the target.
    kontext->SetProgrammKonstante(p->FindeKonstante("gQuellGroesse"), 1.0f / 4, 1.0f / 4, 0, 1);
    kontext->SetProgrammKonstante(p->FindeKonstante("gZielGroesse"), 1.0f / B, 1.0f / H, 0, 1);
    kontext->SetTextur(p->FindeSampler("Textur"), s, t);
    kontext->SetVertexBuffer(0, viereck->ecken, 8);
    kontext->SetVertexBuffer(1, vb, 60);
    kontext->SetIndexBuffer(viereck->indizes);
    kontext->ZeichneIndexInstanzen(1);
    const auto bild = Lies();
    // Compared without tolerance: the sprite is as large as its source and starts on a whole
    // pixel, so each pixel must show exactly one texel. Texel row 0 belongs at y = 12, so a
    // picture turned upside down fails too.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(Pixel(bild, 8 + x, 12 + y), texel[y * 4 + x]) << x << "," << y;
    // The first pixel past the right edge and the first one above the top edge must keep the clear
    // colour.
    EXPECT_EQ(Pixel(bild, 12, 12), 0xFF000000u);
    EXPECT_EQ(Pixel(bild, 8, 11), 0xFF000000u);
}
