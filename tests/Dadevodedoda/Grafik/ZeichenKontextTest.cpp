// ZeichenKontextTest.cpp -- binding caches, viewport, clearing, draws, instancing frequencies, constants, statistics.
#include "GrafikTestHilfe.h"

#include "Grafik/Quarn_IndexBuffer.h"
#include "Grafik/Quarn_Renderziel.h"
#include "Grafik/Quarn_Textur.h"
#include "Grafik/Quarn_VertexBuffer.h"
#include "Grafik/Quarn_VertexEingabe.h"
#include "Shading/Quarn_Programm.h"

namespace
{
// Fixture for draws: a programme that reads corners from stream 0 and per-instance data from
// stream 1, with both buffers and the indices already bound. A test can therefore draw at once, or
// repeat one of these bindings to see that the context's caches hold it back.
class ZeichnenTest : public NullKontextTest
{
protected:
    Quarn_Programm* programm = nullptr;
    Quarn_VertexBuffer* ecken = nullptr;
    Quarn_VertexBuffer* instanzen = nullptr;
    Quarn_IndexBuffer* indizes = nullptr;

    void SetUp() override
    {
        // The base creates the context that everything below is made with, so it has to run first.
        NullKontextTest::SetUp();
        Quarn_VertexEingabe* e = kontext->ErzeugeVertexEingabe();
        // The first argument is the stream, the last one says whether it advances per instance
        // instead of per vertex.
        e->AddKanal(0, VDT_FLOAT2, 0, false);
        e->AddKanal(1, VDT_FLOAT4, 0, true);
        e->Beenden();
        programm = kontext->ErzeugeProgramm(e, nullptr, nullptr);
        const float quad[8] = {0, 0, 1, 0, 0, 1, 1, 1};
        // Eight floats are 32 bytes, so at the stride of 8 bound below the buffer holds four
        // corners.
        ecken = kontext->ErzeugeVertexBuffer(0, 0, quad, sizeof quad, 0);
        // Room for 100 instances at the stride of 16, with no initial data.
        instanzen = kontext->ErzeugeVertexBuffer(1600, Quarn_BasisObjekt::FLAG_DYNAMISCH, nullptr, 0, 0);
        // Two triangles that share the edge between corners 1 and 2.
        const uint16_t idx[6] = {0, 1, 2, 1, 3, 2};
        indizes = kontext->ErzeugeIndexBuffer(idx, sizeof idx, 0);
        kontext->SetProgramm(programm);
        kontext->SetVertexBuffer(0, ecken, 8);
        kontext->SetVertexBuffer(1, instanzen, 16);
        kontext->SetIndexBuffer(indizes);
        // Drops the recorded calls of the setup, so tests count only what they cause. The
        // context's own caches keep the bindings.
        geraet->Vergiss();
    }
    // Pairs of stream and frequency in the order the device received them; the tests compare the
    // whole list, so an extra or reordered call fails too.
    std::vector<std::pair<uint32_t, uint32_t>> Frequenzen()
    {
        std::vector<std::pair<uint32_t, uint32_t>> f;
        for (const auto& a : geraet->Alle(Op::SetStreamFrequenz))
            f.emplace_back(a.a, a.b);
        return f;
    }
};
} // namespace

TEST_F(NullKontextTest, RenderBereichWirdAmZielBeschnitten)
{
    struct Fall
    {
        unsigned x, y, b, h;
        Quarn_ZeichenKontext::Bereich erwartet;
    };
    // The start is clamped to the 800 by 600 target first, then the size to what is left: 700 +
    // 200 passes 800, so 100 remain. A start at 900, 700 becomes 800, 600 with size 0. ~0u means
    // up to the edge, and 10 + ~0u must not wrap around: the width becomes 800 - 10 = 790.
    const Fall faelle[] = {
        {0, 0, ~0u, ~0u, {0, 0, 800, 600}},         {100, 50, 200, 100, {100, 50, 200, 100}},
        {700, 500, 200, 200, {700, 500, 100, 100}}, {900, 700, 10, 10, {800, 600, 0, 0}},
        {10, 20, ~0u, 30, {10, 20, 790, 30}},
    };
    // Moves the viewport away from the full target, so the first case cannot pass on a value that
    // was there before.
    kontext->SetRenderBereich(1, 1, 1, 1);
    for (const Fall& f : faelle)
    {
        kontext->SetRenderBereich(f.x, f.y, f.b, f.h);
        EXPECT_EQ(f.erwartet, kontext->viewport) << f.x << "," << f.y;
    }
    geraet->Vergiss();
    // The loop ended on 10, 20, 790, 30. A width of 5000 is clipped to the same 790, and since the
    // comparison is made with the clipped area, neither call reaches the device.
    kontext->SetRenderBereich(10, 20, 5000, 30);
    kontext->SetRenderBereich(10, 20, 790, 30);
    EXPECT_EQ(0u, geraet->Anzahl(Op::SetViewport));
    kontext->SetRenderBereich(0, 0, ~0u, ~0u);
    ASSERT_EQ(1u, geraet->Anzahl(Op::SetViewport));
    const auto v = geraet->Alle(Op::SetViewport)[0];
    EXPECT_EQ((std::vector<uint32_t>{0, 0, 800, 600}), (std::vector<uint32_t>{v.a, v.b, v.c, v.d}));
}

TEST_F(NullKontextTest, RenderZielBindenUndNochmalBinden)
{
    Quarn_TexturVorgabedaten leer;
    Quarn_Textur* a = kontext->ErzeugeTextur(256, 128, 1, 0xA00, leer);
    Quarn_Textur* b = kontext->ErzeugeTextur(256, 128, 1, 0xA05, leer);
    Quarn_RenderzielBeschreibung rb;
    rb.farbAnzahl = 2;
    rb.farbe[0] = a;
    rb.farbe[1] = b;
    rb.breite = 256;
    rb.hoehe = 128;
    Quarn_Renderziel* z = kontext->ErzeugeRenderziel(rb);
    kontext->SetRenderZiel(z);
    EXPECT_EQ(256, kontext->zielBreite);
    // Binding a target also sets the viewport to its full size.
    EXPECT_EQ((Quarn_ZeichenKontext::Bereich{0, 0, 256, 128}), kontext->viewport);
    auto ziele = geraet->Alle(Op::SetRenderZiel);
    // One device call per colour attachment: a is the attachment index, b the texture handle.
    ASSERT_EQ(2u, ziele.size());
    EXPECT_EQ(a->geraetTextur, ziele[0].b);
    EXPECT_EQ(1u, ziele[1].a);
    EXPECT_EQ(b->geraetTextur, ziele[1].b);
    // The target has no depth buffer.
    ASSERT_EQ(1u, geraet->Anzahl(Op::SetTiefenFlaeche));
    EXPECT_EQ(0u, geraet->Alle(Op::SetTiefenFlaeche)[0].a);

    // Shrinks the viewport so that the repeated binding has something to restore. The target
    // itself is cached and not sent again, but the viewport goes back to the full 256 by 128.
    kontext->SetRenderBereich(10, 10, 20, 20);
    geraet->Vergiss();
    kontext->SetRenderZiel(z);
    EXPECT_EQ(0u, geraet->Anzahl(Op::SetRenderZiel));
    EXPECT_EQ(1u, geraet->Anzahl(Op::SetViewport));
    EXPECT_EQ((Quarn_ZeichenKontext::Bereich{0, 0, 256, 128}), kontext->viewport);

    geraet->Vergiss();
    // Null selects the back buffer for colour and depth. Attachment 1 has to be cleared as well,
    // or the second texture would stay bound as a target.
    kontext->SetRenderZiel(nullptr);
    ziele = geraet->Alle(Op::SetRenderZiel);
    ASSERT_EQ(2u, ziele.size());
    EXPECT_EQ(kRueckseite, ziele[0].b);
    EXPECT_EQ(0u, ziele[1].b);
    EXPECT_EQ(kRueckseite, geraet->Alle(Op::SetTiefenFlaeche).at(0).a);
    EXPECT_EQ(800, kontext->zielBreite);
}

TEST_F(NullKontextTest, LeerenPacktFarbeUndFlags)
{
    kontext->Leeren(1, {1.0f, 0.5f, 0.0f, 1.0f});
    kontext->Leeren(2, {0, 0, 0, 0});
    kontext->Leeren(3, {2.0f, -1.0f, 0.25f, 0.5f});
    const auto l = geraet->Alle(Op::Leeren);
    ASSERT_EQ(3u, l.size());
    EXPECT_EQ(1u, l[0].a);
    // Packed as alpha, red, green, blue from the top byte down; 0.5 becomes 0.5 * 255 + 0.5 = 128,
    // or 0x80.
    EXPECT_EQ(0xFFFF8000u, l[0].b);
    EXPECT_EQ(2u, l[1].a);
    EXPECT_EQ(3u, l[2].a);
    // 2.0 -> 510.5 -> 0xFE; -1.0 -> -254.5 -> low byte of -254 = 0x02; 0.25 -> 64; 0.5 -> 128.
    EXPECT_EQ(0x80FE0240u, l[2].b);
}

TEST_F(ZeichnenTest, InstanzFrequenzenUndZurueck)
{
    kontext->ZeichneIndexInstanzen(100);
    // 100 is 0x64: stream 0 repeats its data for 100 instances, while stream 1 moves on by one
    // element per instance.
    EXPECT_EQ((std::vector<std::pair<uint32_t, uint32_t>>{{0, 0x40000064u}, {1, 0x80000001u}}), Frequenzen());
    const auto z = geraet->Alle(Op::ZeichneIndiziert);
    ASSERT_EQ(1u, z.size());
    EXPECT_EQ(4u, z[0].a); // 32 bytes of corners / stride 8
    // Six indices make two triangles.
    EXPECT_EQ(2u, z[0].b);
    geraet->Vergiss();
    kontext->ZeichneIndexElemente(2);
    // A plain draw has to set both streams back to 1, because frequencies stay in force on the
    // device until they are changed.
    EXPECT_EQ((std::vector<std::pair<uint32_t, uint32_t>>{{0, 1}, {1, 1}}), Frequenzen());
    geraet->Vergiss();
    kontext->ZeichneIndexElemente(2);
    // The context remembers the frequencies, so a second plain draw sends none.
    EXPECT_TRUE(Frequenzen().empty());
    EXPECT_EQ(1u, geraet->Anzahl(Op::ZeichneIndiziert));
}

TEST_F(ZeichnenTest, FrequenzenEinesKuerzerenProgrammsLassenDieUebrigenStreamsBekannt)
{
    // Stream 2 of the wider program carries per-vertex data: instanced, it is set to repeat; a program that
    // reads stream 0 only leaves it so, and the wider program's next plain draw must set it back.
    Quarn_VertexEingabe* e = kontext->ErzeugeVertexEingabe();
    e->AddKanal(0, VDT_FLOAT2, 0, false);
    e->AddKanal(1, VDT_FLOAT4, 0, true);
    // Stream 2 is the per-vertex stream that the narrow programme does not read.
    e->AddKanal(2, VDT_FLOAT4, 0, false);
    e->Beenden();
    Quarn_Programm* breit = kontext->ErzeugeProgramm(e, nullptr, nullptr);
    Quarn_VertexEingabe* e1 = kontext->ErzeugeVertexEingabe();
    e1->AddKanal(0, VDT_FLOAT2, 0, false);
    e1->Beenden();
    Quarn_Programm* schmal = kontext->ErzeugeProgramm(e1, nullptr, nullptr);
    kontext->SetProgramm(breit);
    kontext->ZeichneIndexInstanzen(3);
    geraet->Vergiss();
    kontext->SetProgramm(schmal);
    kontext->ZeichneIndexElemente(2);
    // Only stream 0 is reset, as the narrow programme uses no other; the context must still know
    // that streams 1 and 2 hold instancing values.
    EXPECT_EQ((std::vector<std::pair<uint32_t, uint32_t>>{{0, 1}}), Frequenzen());
    geraet->Vergiss();
    kontext->SetProgramm(breit);
    kontext->ZeichneIndexElemente(2);
    // Stream 0 is already at 1 from the narrow draw, so just the two streams left over are sent.
    EXPECT_EQ((std::vector<std::pair<uint32_t, uint32_t>>{{1, 1}, {2, 1}}), Frequenzen());
}

TEST_F(ZeichnenTest, SzeneWirdBeimErstenZeichnenBegonnenUndBeimPraesentierenBeendet)
{
    kontext->ZeichneIndexElemente(2);
    kontext->ZeichneIndexElemente(2);
    // Both draws share one scene, which the first of them opens.
    EXPECT_EQ(1u, geraet->Anzahl(Op::BeginneSzene));
    kontext->Praesentiere();
    EXPECT_EQ(1u, geraet->Anzahl(Op::BeendeSzene));
    EXPECT_EQ(1u, geraet->Anzahl(Op::Praesentiere));
}

TEST_F(ZeichnenTest, DoppelteBindungenErreichenDasGeraetNicht)
{
    // The bindings in SetUp were counted in the statistics; presenting clears them, so the zeros
    // below speak for the repeated calls alone.
    kontext->Praesentiere();
    kontext->SetProgramm(programm);
    kontext->SetVertexBuffer(0, ecken, 8);
    kontext->SetIndexBuffer(indizes);
    kontext->SetAlphaZustand(kontext->standardAlphaZustand);
    kontext->SetTiefeZustand();
    // One sum for all kinds of binding: a single call that slips past its cache makes it nonzero.
    EXPECT_EQ(0u, geraet->Anzahl(Op::SetStreamQuelle) + geraet->Anzahl(Op::SetIndizes) +
                      geraet->Anzahl(Op::SetVertexDeklaration) + geraet->Anzahl(Op::SetZustand));
    for (uint32_t z : kontext->statistik)
        EXPECT_EQ(0u, z);
    // Another stride for the same buffer is a new binding.
    kontext->SetVertexBuffer(0, ecken, 4);
    EXPECT_EQ(1u, geraet->Anzahl(Op::SetStreamQuelle));
    // Statistics count bindings that really change, unlike the repeated ones above.
    EXPECT_EQ(1u, kontext->statistik[Quarn_ZeichenKontext::ST_VERTEXBUFFER]);
}

TEST_F(ZeichnenTest, StatistikZaehltUndPraesentiereLeertSie)
{
    Quarn_VertexEingabe* e = kontext->ErzeugeVertexEingabe();
    e->AddKanal(0, VDT_FLOAT3, 0, false);
    e->Beenden();
    Quarn_Programm* p2 = kontext->ErzeugeProgramm(e, nullptr, nullptr);
    // Starts the counts from zero, without the bindings made in SetUp.
    kontext->Praesentiere();
    // Two real changes, away from the fixture's programme and back to it, hence the count of 2.
    kontext->SetProgramm(p2);
    kontext->SetProgramm(programm);
    kontext->SetProgrammKonstante(0x3FFF, 1, 2, 3, 4);
    kontext->SetRenderBereich(1, 2, 3, 4);
    kontext->ZeichneIndexElemente(2);
    kontext->ZeichneIndexInstanzen(3);
    // 0xFF in both halves names no sampler, yet the call is counted in ST_TEXTUREN.
    kontext->SetTextur(0xFFFF, nullptr, nullptr);
    using K = Quarn_ZeichenKontext;
    EXPECT_EQ(2u, kontext->statistik[K::ST_PROGRAMME]);
    EXPECT_EQ(1u, kontext->statistik[K::ST_KONSTANTEN]);
    EXPECT_EQ(1u, kontext->statistik[K::ST_VIEWPORTS]);
    EXPECT_EQ(1u, kontext->statistik[K::ST_INDEX_ZEICHNEN]);
    EXPECT_EQ(1u, kontext->statistik[K::ST_INSTANZ_ZEICHNEN]);
    EXPECT_EQ(1u, kontext->statistik[K::ST_TEXTUREN]);
    kontext->Praesentiere();
    for (uint32_t z : kontext->statistik)
        EXPECT_EQ(0u, z);
}

TEST_F(ZeichnenTest, KonstantenWerdenAlsEinBereichHochgeladen)
{
    // The handle holds two registers: the upper twelve bits for the pixel shader, the lower twelve
    // for the vertex shader, with 0xFFF for none. This one is vertex register 5.
    kontext->SetProgrammKonstante(0xFFF005, 5, 5, 5, 5);
    kontext->SetProgrammKonstante(0xFFF002, 2, 2, 2, 2);
    kontext->SetProgrammKonstante(0x003FFF, 3, 0, 0, 0); // pixel register 3 only
    // Constants are only stored until a draw uploads them.
    kontext->ZeichneIndexElemente(2);
    auto v = geraet->Alle(Op::SetVertexKonstanten);
    ASSERT_EQ(1u, v.size());
    EXPECT_EQ(2u, v[0].a);
    // Registers 2 and 5 were set in either order; the upload spans 2 to 5, so 5 - 2 + 1 = 4
    // registers go out in one call, including the untouched 3 and 4.
    EXPECT_EQ(4u, v[0].b);
    auto p = geraet->Alle(Op::SetPixelKonstanten);
    ASSERT_EQ(1u, p.size());
    EXPECT_EQ(3u, p[0].a);
    EXPECT_EQ(1u, p[0].b);
    EXPECT_EQ(5.0f, geraet->vertexKonstanten[5][0]);
    EXPECT_EQ(2.0f, geraet->vertexKonstanten[2][3]);
    EXPECT_EQ(3.0f, geraet->pixelKonstanten[3][0]);
    geraet->Vergiss();
    kontext->ZeichneIndexElemente(2);
    // The upload clears the pending range, so a draw without new constants sends none.
    EXPECT_EQ(0u, geraet->Anzahl(Op::SetVertexKonstanten) + geraet->Anzahl(Op::SetPixelKonstanten));
    // Registers beyond the files are refused, not stored.
    kontext->SetProgrammKonstante(0xFFF100, 1, 1, 1, 1);
    // Pixel register 0x0E0 is 224; the vertex register in the call before is 0x100, or 256.
    kontext->SetProgrammKonstante(0x0E0FFF, 1, 1, 1, 1);
    EXPECT_EQ(2u, Fehler("Ungültiger Konstantenindex"));
    kontext->ZeichneIndexElemente(2);
    // A refused constant must not widen the pending range either.
    EXPECT_EQ(0u, geraet->Anzahl(Op::SetVertexKonstanten) + geraet->Anzahl(Op::SetPixelKonstanten));
}

TEST_F(ZeichnenTest, ZeichnenOhneProgrammOderNachVernichtetemBufferIstEinFehler)
{
    // The buffer is still bound to stream 0 when it is destroyed. The context has to notice this
    // at the next draw, log an error and keep the draw from the device.
    kontext->VernichteObjekt(ecken);
    kontext->ZeichneIndexElemente(2);
    EXPECT_EQ(1u, Fehler("Zeichnen gescheitert"));
    EXPECT_EQ(0u, geraet->Anzahl(Op::ZeichneIndiziert));
}

TEST_F(NullKontextTest, BildschirmInhaltKommtZeilenweiseVonObenUndBeschnitten)
{
    std::vector<uint32_t> bild(4 * 3, 0);
    TBereich ziel;
    ziel.pixel = reinterpret_cast<uint8_t*>(bild.data());
    ziel.breite = 4;
    ziel.hoehe = 3;
    // Bytes per row: four pixels of four bytes.
    ziel.pitch = 16;
    kontext->LiesBildschirmInhalt(ziel);
    EXPECT_EQ(0xFF000000u, bild[0]);
    EXPECT_EQ(0xFF000003u, bild[3]);
    // The null device's pixels carry the column in the low byte and the row in the next one, so
    // row 2, column 1 reads 0x0201.
    EXPECT_EQ(0xFF000201u, bild[2 * 4 + 1]);
    // A region larger than the screen is filled only where they overlap.
    std::vector<uint32_t> gross(1000 * 2, 7);
    TBereich g = ziel;
    g.pixel = reinterpret_cast<uint8_t*>(gross.data());
    g.breite = 1000;
    g.hoehe = 2;
    g.pitch = 4000;
    kontext->LiesBildschirmInhalt(g);
    // Column 799 is 0x31F, whose low byte is 0x1F, and row 1 stands above it. The mask leaves bits
    // 16 to 23 out of the comparison.
    EXPECT_EQ(0xFF00011Fu, gross[1000 + 799] & 0xFF00FFFFu);
    // Column 800 is the first beyond the screen and keeps the 7 it was filled with.
    EXPECT_EQ(7u, gross[1000 + 800]);
}

TEST_F(NullKontextTest, StatistikAusgabe)
{
    const std::vector<uint8_t> daten(2048, 1);
    kontext->ErzeugeVertexBuffer(0, 0, daten.data(), 2048, 0);
    auto* dyn = kontext->ErzeugeVertexBuffer(4096, Quarn_BasisObjekt::FLAG_DYNAMISCH, nullptr, 0, 0);
    Quarn_TexturVorgabedaten leer;
    kontext->ErzeugeTextur(64, 64, 1, 0xA00, leer);
    // Lets 50 seconds pass before room is made in video memory; the objects created above must
    // still be counted afterwards.
    Sekunden(50);
    kontext->SchaffeVideoRAMPlatz();
    (void)dyn;
    kontext->GibStatistikAus();
    // Two vertex buffers, one texture, one alpha configuration and one alpha state make five. The
    // sizes are 2 + 4 kb of vertices and 64 * 64 * 4 bytes = 16 kb of texture, 22 kb together.
    EXPECT_EQ(1u, Zeilen("Insgesamt 5 Resourcen mit einer Gesamtgröße von schätzungsweise 22 kb."));
    EXPECT_EQ(1u, Zeilen("2 VertexBuffer (6 kb)"));
    EXPECT_EQ(1u, Zeilen("  davon 1 dynamisch (4 kb)"));
    EXPECT_EQ(1u, Zeilen("1 Texturen (16 kb)"));
    EXPECT_EQ(1u, Zeilen("  davon 1 Renderziele (16 kb)"));
    EXPECT_EQ(1u, Zeilen("0 Renderziele, 0 Sampler-Konfigs, 1 Alpha-Konfigs, 1 Alpha-Zustände"));
    EXPECT_EQ(1u, Zeilen("0 CubeMaps (0 kb)"));
}

// Without hardware no GPU time is measured; drawn alone, each stretch still has its real time.
TEST_F(NullKontextTest, ZeitabschnitteOhneGpu)
{
    using Z = Quarn_ZeichenKontext::Zeitmessung;
    kontext->zeitMessung = Z::GPU_ZEIT;
    kontext->Abschnitt("a");
    kontext->Leeren(1, {0, 0, 0, 1});
    kontext->Abschnitt("b");
    // In GPU mode a stretch without a measured time is left out, so the list is empty.
    EXPECT_TRUE(kontext->LiesAbschnitte().empty());
    kontext->zeitMessung = Z::EINZELN;
    kontext->Abschnitt("a");
    kontext->Abschnitt("b");
    // Reading also closes the stretch that is still open, so "b" appears although no further one
    // follows it.
    const auto abschnitte = kontext->LiesAbschnitte();
    ASSERT_EQ(abschnitte.size(), 2u);
    EXPECT_EQ(abschnitte[0].first, "a");
    EXPECT_EQ(abschnitte[1].first, "b");
}
