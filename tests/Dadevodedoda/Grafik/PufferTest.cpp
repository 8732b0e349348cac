// PufferTest.cpp -- vertex and index buffers (sizes, copies, rewriting) and the vertex input layout.
#include "GrafikTestHilfe.h"

#include <cstdlib>
#include <cstring>

#include "Grafik/Quarn_IndexBuffer.h"
#include "Grafik/Quarn_VertexBuffer.h"
#include "Grafik/Quarn_VertexEingabe.h"

namespace
{
// The memory comes from malloc and is not freed here. Callers pass it with data mode 1, where the
// receiving buffer becomes the owner. Every byte has the same value, so checking the last one
// shows that the whole length arrived.
void* Block(size_t n, uint8_t wert)
{
    void* p = std::malloc(n);
    std::memset(p, wert, n);
    return p;
}
} // namespace

TEST_F(NullKontextTest, StatischerVertexBufferNimmtDieDatengroesse)
{
    std::vector<uint8_t> daten(32);
    // The values run from 0 to 93 without wrapping, so all bytes differ and a shifted or repeated
    // copy would fail the comparison.
    for (size_t i = 0; i < daten.size(); ++i)
        daten[i] = uint8_t(i * 3);
    // A size of 0 with 32 bytes of data makes the buffer take its size from the data.
    auto* vb = kontext->ErzeugeVertexBuffer(0, 0, daten.data(), 32, 0);
    EXPECT_EQ(32u, vb->groesse);
    ASSERT_TRUE(vb->kopie);
    EXPECT_EQ(0, std::memcmp(vb->kopie, daten.data(), 32));
    EXPECT_EQ(daten, geraet->Finde(vb->geraetBuffer)->inhalt);
    const auto e = geraet->Alle(Op::ErzeugeVertexBuffer);
    ASSERT_EQ(1u, e.size());
    EXPECT_EQ(0u, e[0].b); // static
}

TEST_F(NullKontextTest, DynamischerVertexBufferUndSchreibeInhalt)
{
    // The opposite case: a size but no data. The copy must exist all the same and be filled with
    // zeros, which the check on byte 600 further down relies on.
    auto* vb = kontext->ErzeugeVertexBuffer(6000, Quarn_BasisObjekt::FLAG_DYNAMISCH, nullptr, 0, 0);
    ASSERT_TRUE(vb->kopie);
    EXPECT_EQ(std::vector<uint8_t>(6000, 0), std::vector<uint8_t>(vb->kopie, vb->kopie + 6000));
    std::vector<uint8_t> neu(600, 0x5A);
    // Drops the calls recorded so far, so the list below holds the one write and not the creation.
    // The device buffer itself survives, as Finde still returns it.
    geraet->Vergiss();
    // Writes 600 of 6000 bytes. Byte 599 is the last one changed, and byte 600 must keep its zero
    // in the copy.
    vb->SchreibeInhalt(neu.data(), 600, 0);
    const auto s = geraet->Alle(Op::SchreibeBuffer);
    ASSERT_EQ(1u, s.size());
    EXPECT_EQ(600u, s[0].b);
    EXPECT_EQ(1u, s[0].c); // discarding
    const auto& inhalt = geraet->Finde(vb->geraetBuffer)->inhalt;
    EXPECT_EQ(0x5A, inhalt[599]);
    EXPECT_EQ(0x5A, vb->kopie[599]);
    EXPECT_EQ(0, vb->kopie[600]);

    // Data mode 1 hands the block over (ASan would report it leaked or freed twice).
    vb->SchreibeInhalt(Block(100, 0x11), 100, 1);
    EXPECT_EQ(0x11, vb->kopie[99]);
    // Too much or a static buffer: an internal error and nothing written.
    vb->SchreibeInhalt(Block(7000, 0x22), 7000, 1);
    EXPECT_EQ(1u, Fehler("Neuer Inhalt zu groß für Buffer"));
    // Still 0x11 from the write before: the refused 7000 bytes must not touch even the start of
    // the 6000-byte copy.
    EXPECT_EQ(0x11, vb->kopie[0]);
    auto* statisch = kontext->ErzeugeVertexBuffer(0, 0, neu.data(), 600, 0);
    statisch->SchreibeInhalt(neu.data(), 10, 0);
    EXPECT_EQ(1u, Fehler("Nachträgliches Ändern des Inhalts nur bei dynamischer Ressource möglich"));
}

TEST_F(NullKontextTest, VertexBufferGroessenfehler)
{
    // The data is all ones, so a zero at byte 127 below can only come from the buffer's own
    // clearing.
    std::vector<uint8_t> daten(64, 1);
    // Static with data smaller than the buffer: logged and reported, the rest stays zero.
    auto* a = kontext->ErzeugeVertexBuffer(128, 0, daten.data(), 64, 0);
    EXPECT_EQ(1u, Zeilen("!Quarn_VertexBuffer::Quarn_VertexBuffer( 128, 0, ...): VertexBuffer ohne "
                         "FLAG_DYNAMISCH kann nachträglich nicht mehr beschrieben werden."));
    EXPECT_EQ(1u, Fehler("Initialdaten müssen zum Buffer passen"));
    EXPECT_EQ(0, a->kopie[127]);
    // Data larger than the buffer: reported, and never written past it.
    auto* b = kontext->ErzeugeVertexBuffer(16, Quarn_BasisObjekt::FLAG_DYNAMISCH, daten.data(), 64, 0);
    EXPECT_EQ(1u, Fehler("Ungültige Buffergröße"));
    // The device buffer keeps the requested 16 bytes and does not grow to the 64 of the data.
    EXPECT_EQ(16u, geraet->Finde(b->geraetBuffer)->inhalt.size());
}

TEST_F(NullKontextTest, FluechtigerBufferHatKeineKopie)
{
    // With the volatile flag the content goes to the device and no CPU copy is kept, although the
    // block was handed over with data mode 1.
    auto* vb = kontext->ErzeugeVertexBuffer(0, Quarn_BasisObjekt::FLAG_FLUECHTIG | Quarn_BasisObjekt::FLAG_DYNAMISCH,
                                            Block(48, 9), 48, 1);
    EXPECT_EQ(nullptr, vb->kopie);
    EXPECT_EQ(std::vector<uint8_t>(48, 9), geraet->Finde(vb->geraetBuffer)->inhalt);
}

TEST_F(NullKontextTest, DatenModusEinsWirdDieKopie)
{
    // Comparing pointers shows that the block itself becomes the copy. The buffer owns it from
    // then on, so the test must not free it.
    void* block = Block(40, 4);
    auto* vb = kontext->ErzeugeVertexBuffer(0, 0, block, 40, 1);
    EXPECT_EQ(block, vb->kopie);
    void* idx = Block(12, 2);
    auto* ib = kontext->ErzeugeIndexBuffer(idx, 12, 1);
    EXPECT_EQ(idx, ib->kopie);
}

TEST_F(NullKontextTest, IndexBuffer)
{
    const uint16_t idx[6] = {0, 1, 2, 2, 1, 3};
    // The size is given in bytes, not in indices: six 16-bit values make 12.
    auto* ib = kontext->ErzeugeIndexBuffer(idx, sizeof idx, 0);
    EXPECT_EQ(12u, ib->groesse);
    const auto e = geraet->Alle(Op::ErzeugeIndexBuffer);
    ASSERT_EQ(1u, e.size());
    EXPECT_EQ(12u, e[0].a);
    EXPECT_EQ(0u, e[0].b); // 16-bit
    const auto& inhalt = geraet->Finde(ib->geraetBuffer)->inhalt;
    EXPECT_EQ(0, std::memcmp(inhalt.data(), idx, 12));
    // Neither data nor a size leaves nothing to derive a size from, so this must be reported.
    kontext->ErzeugeIndexBuffer(nullptr, 0, 0);
    EXPECT_EQ(1u, Fehler("Ungültige Buffergröße"));
}

TEST_F(NullKontextTest, VertexEingabeElementeUndStrides)
{
    Quarn_VertexEingabe* e = kontext->ErzeugeVertexEingabe();
    EXPECT_EQ(Quarn_BasisObjekt::Neu, e->zustand);
    // The arguments are stream, type, byte offset and whether the stream advances per instance;
    // the result is the number of elements added. A 4x4 matrix takes one element per row, hence 4.
    // Stream 1 comes before stream 0 on purpose: elements keep the order of the calls, strides go
    // by stream.
    EXPECT_EQ(4u, e->AddKanal(1, VDT_FLOAT4X4, 0, true));
    EXPECT_EQ(1u, e->AddKanal(0, VDT_FLOAT2, 0, false));
    e->Beenden();
    EXPECT_EQ(Quarn_BasisObjekt::AufGeraet, e->zustand);
    EXPECT_EQ(2u, e->streamAnzahl);
    // One bit per stream: only bit 1 is set, because only stream 1 delivers instance data.
    EXPECT_EQ(0b10u, e->instanzStreams);
    EXPECT_EQ(8, e->strides[0]);
    // Four rows of 16 bytes, starting at offset 0, end at byte 64.
    EXPECT_EQ(64, e->strides[1]);
    const auto* d = geraet->Finde(e->geraetDeklaration);
    ASSERT_TRUE(d);
    ASSERT_EQ(5u, d->elemente.size());
    for (unsigned i = 0; i < 4; ++i)
    {
        EXPECT_EQ(GeraetElementNutzung::Position, d->elemente[i].nutzung);
        EXPECT_EQ(i, d->elemente[i].nutzungsIndex);
        EXPECT_EQ(16 * i, d->elemente[i].offset);
        EXPECT_EQ(GeraetElementTyp::Float4, d->elemente[i].typ);
    }
    EXPECT_EQ(GeraetElementNutzung::TexKoord, d->elemente[4].nutzung);
    // A texture coordinate's index is its element number less one, so element 4 gets 3.
    // SpriteEingabe checks the same rule for elements 1 to 5.
    EXPECT_EQ(3, d->elemente[4].nutzungsIndex);
    EXPECT_EQ(0, d->elemente[4].stream);
}

TEST_F(NullKontextTest, SpriteEingabe)
{
    Quarn_VertexEingabe* e = kontext->ErzeugeVertexEingabe();
    e->AddKanal(0, VDT_FLOAT2, 0, false);
    e->AddKanal(1, VDT_FLOAT3, 0, true);
    e->AddKanal(1, VDT_FLOAT2, 12, true);
    e->AddKanal(1, VDT_FLOAT4, 20, true);
    e->AddKanal(1, VDT_FLOAT4, 36, true);
    e->AddKanal(1, VDT_FLOAT2, 52, true);
    // The stride is the furthest end of a channel in the stream: the last float2 starts at 52 and
    // takes 8 bytes, which gives 60.
    EXPECT_EQ(60, e->strides[1]);
    ASSERT_EQ(6u, e->elementAnzahl);
    EXPECT_EQ(GeraetElementNutzung::Position, e->elemente[0].nutzung);
    for (unsigned i = 1; i < 6; ++i)
        EXPECT_EQ(i - 1, e->elemente[i].nutzungsIndex);
    // float3x3 takes three float3 elements 12 bytes apart.
    Quarn_VertexEingabe* m = kontext->ErzeugeVertexEingabe();
    EXPECT_EQ(3u, m->AddKanal(2, VDT_FLOAT3X3, 4, false));
    // Starting at offset 4, the rows lie at 4, 16 and 28. The last one ends at 28 + 12 = 40, the
    // stride checked next.
    EXPECT_EQ(28, m->elemente[2].offset);
    EXPECT_EQ(40, m->strides[2]);
}

TEST_F(NullKontextTest, VertexEingabeVerweigertUngueltigeKanaele)
{
    Quarn_VertexEingabe* e = kontext->ErzeugeVertexEingabe();
    e->AddKanal(0, VDT_FLOAT2, 0, false);
    // Stream 0 already delivers vertex data, so asking for instance data from it adds no elements.
    // Its bit in instanzStreams must stay clear too.
    EXPECT_EQ(0u, e->AddKanal(0, VDT_FLOAT2, 8, true));
    EXPECT_EQ(1u, Fehler("BufferIndex darf nicht gleichzeitig Vertex- und Instanzdaten liefern."));
    EXPECT_EQ(0u, e->instanzStreams);
    // A stream index of 4 and a type value of 13 are both refused with a result of 0.
    EXPECT_EQ(0u, e->AddKanal(4, VDT_FLOAT2, 0, false));
    EXPECT_EQ(0u, e->AddKanal(1, 13, 0, false));
    // Four matrices are 16 elements, one more than fits after the first channel.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(4u, e->AddKanal(1, VDT_FLOAT4X4, 64 * i, true));
    // One element, three matrices of 4 and these 3 rows make exactly 16. The float2 after it would
    // be the seventeenth and gets 0.
    EXPECT_EQ(3u, e->AddKanal(2, VDT_FLOAT3X4, 0, true));
    EXPECT_EQ(0u, e->AddKanal(3, VDT_FLOAT2, 0, false));
    EXPECT_EQ(16u, e->elementAnzahl);
    // Keeps adding to a full layout. Repeated refusals must not push the channel count past 16
    // either.
    for (int i = 0; i < 11; ++i)
        e->AddKanal(3, VDT_FLOAT1, 0, false);
    EXPECT_GE(Fehler("Zuviele Vertexdaten-Kanäle"), 1u);
    EXPECT_LE(e->kanalAnzahl, 16u);
}
