// GpuObjektTest.cpp -- identity and registry of GPU objects, eviction, out-of-memory retries, device loss and reset.
#include "GrafikTestHilfe.h"

#include <cstring>
#include <initializer_list>
#include <typeinfo>

#include "Grafik/Quarn_IndexBuffer.h"
#include "Grafik/Quarn_Renderziel.h"
#include "Grafik/Quarn_Sampler.h"
#include "Grafik/Quarn_Textur.h"
#include "Grafik/Quarn_VertexBuffer.h"
#include "Grafik/Quarn_VertexEingabe.h"
#include "Kern/Quarn_System.h"
#include "Shading/Quarn_Programm.h"

namespace
{
// Builds a recognisable byte pattern, so that a comparison of buffer contents also notices shifted
// data. Values wrap at 256: n = 3 and start = 254 give 254, 255, 0.
std::vector<uint8_t> Bytes(size_t n, uint8_t start)
{
    std::vector<uint8_t> v(n);
    for (size_t i = 0; i < n; ++i)
        v[i] = uint8_t(start + i);
    return v;
}
} // namespace

// An allocID identifies one object for good, while registerIndex is a slot in Objekte() that the
// next object may take over. Code that remembers a slot can therefore meet a different object
// there later; the ID tells the two apart.
TEST_F(NullKontextTest, AllocIdsFortlaufendUndNieWiederverwendetSlotsSchon)
{
    Quarn_Sampler* a = kontext->ErzeugeSampler({});
    Quarn_Sampler* b = kontext->ErzeugeSampler({});
    EXPECT_EQ(b->allocID, a->allocID + 1);
    EXPECT_EQ(b->registerIndex, a->registerIndex + 1);
    const int32_t idA = a->allocID;
    const uint32_t slotA = a->registerIndex;
    kontext->VernichteObjekt(a);
    // Destroying null is accepted and must not disturb the slot just freed, which the next sampler
    // takes.
    kontext->VernichteObjekt(nullptr);
    Quarn_Sampler* c = kontext->ErzeugeSampler({});
    EXPECT_EQ(c->registerIndex, slotA);
    EXPECT_GT(c->allocID, b->allocID);
    EXPECT_NE(c->allocID, idA);
    EXPECT_EQ(kontext->Objekte()[slotA], c);
}

TEST_F(NullKontextTest, RauswerfenNachAlter)
{
    auto daten = Bytes(16, 1);
    Sekunden(0);
    auto* alt = kontext->ErzeugeVertexBuffer(0, 0, daten.data(), 16, 0);
    Sekunden(5);
    auto* mittel = kontext->ErzeugeVertexBuffer(0, 0, daten.data(), 16, 0);
    Sekunden(9.5);
    auto* jung = kontext->ErzeugeVertexBuffer(0, 0, daten.data(), 16, 0);
    Quarn_Sampler* sampler = kontext->ErzeugeSampler({});
    Sekunden(10);
    EXPECT_EQ(1u, kontext->SchaffeVideoRAMPlatz());
    EXPECT_EQ(Quarn_BasisObjekt::Freigegeben, alt->zustand);
    EXPECT_EQ(Quarn_BasisObjekt::AufGeraet, mittel->zustand);
    EXPECT_EQ(Quarn_BasisObjekt::AufGeraet, jung->zustand);
    EXPECT_EQ(Quarn_BasisObjekt::AufGeraet, sampler->zustand);
    EXPECT_EQ(1u, Zeilen("VideoRAM voll, Platz geschaffen: 1 Resourcen rausgeworfen, Grenzalter 9.000000"));
    EXPECT_EQ(0u, Zeilen("sehr jung"));

    // Released objects are never evicted again; the next bind brings the old one back with its content.
    Sekunden(20);
    kontext->SetVertexBuffer(1, alt, 4);
    ASSERT_EQ(Quarn_BasisObjekt::AufGeraet, alt->zustand);
    // The device handle is read after the bind, because the buffer was created again on the
    // device.
    const auto* o = geraet->Finde(alt->geraetBuffer);
    ASSERT_TRUE(o);
    EXPECT_EQ(daten, o->inhalt);
}

// The buffer is created and the eviction runs at the same second, so its age is 0 and nothing
// qualifies. The call still logs its summary with a count of 0, next to the warning.
TEST_F(NullKontextTest, RauswerfenOhneAlteObjekteWirftNichtsUndWarnt)
{
    Sekunden(3);
    auto daten = Bytes(8, 0);
    kontext->ErzeugeVertexBuffer(0, 0, daten.data(), 8, 0);
    EXPECT_EQ(0u, kontext->SchaffeVideoRAMPlatz());
    EXPECT_EQ(1u, Zeilen("?Quarn_Screen3D::SchaffeVideoRAMPlatz(): Rausgeworfene Resourcen sind sehr jung! "
                         "Hinweis auf VideoRAM-Mangel."));
    EXPECT_EQ(1u, Zeilen("0 Resourcen rausgeworfen"));
}

TEST_F(NullKontextTest, VideoRamVollRaeumtAufUndVersuchtErneut)
{
    Sekunden(0);
    auto daten = Bytes(32, 7);
    auto* alt = kontext->ErzeugeVertexBuffer(0, 0, daten.data(), 32, 0);
    Sekunden(10);
    // One creation is refused. The 10-second-old buffer is then evicted and the texture requested
    // again, which makes the two recorded ErzeugeTextur calls below.
    geraet->videoRamVollNoch = 1;
    Quarn_TexturVorgabedaten leer;
    Quarn_Textur* t = kontext->ErzeugeTextur(16, 16, 1, 0, leer);
    EXPECT_EQ(Quarn_BasisObjekt::AufGeraet, t->zustand);
    EXPECT_NE(0u, t->geraetTextur);
    EXPECT_EQ(Quarn_BasisObjekt::Freigegeben, alt->zustand);
    EXPECT_EQ(1u, Zeilen("?VideoRAM knapp. Versuche, Platz zu schaffen."));
    EXPECT_EQ(2u, geraet->Anzahl(Op::ErzeugeTextur));
}

// Creation under lasting memory shortage has to return. The caller still gets an object, in state
// Freigegeben and without device memory, instead of null; its content is kept so that a later bind
// can finish the job.
TEST_F(NullKontextTest, VideoRamBleibtVollGibtAufStattEndlosZuWarten)
{
    geraet->videoRamImmerVoll = true;
    auto daten = Bytes(8, 0);
    auto* vb = kontext->ErzeugeVertexBuffer(0, 0, daten.data(), 8, 0);
    EXPECT_EQ(Quarn_BasisObjekt::Freigegeben, vb->zustand);
    EXPECT_EQ(1u, Fehler("VertexBuffer creation failed"));
    EXPECT_EQ(1u, Zeilen("Failed to create vertex buffer"));
    // The next bind tries again and succeeds once memory is back, with the content kept in the copy.
    geraet->videoRamImmerVoll = false;
    kontext->SetVertexBuffer(0, vb, 8);
    EXPECT_EQ(Quarn_BasisObjekt::AufGeraet, vb->zustand);
    EXPECT_EQ(daten, geraet->Finde(vb->geraetBuffer)->inhalt);
}

namespace
{
// A frame's worth of bound objects: program, quad corners, indices and a render target with one texture.
class GebundenTest : public NullKontextTest
{
protected:
    std::vector<uint8_t> ecken = Bytes(32, 9);
    Quarn_Programm* programm = nullptr;
    Quarn_VertexBuffer* vb = nullptr;
    Quarn_IndexBuffer* ib = nullptr;
    Quarn_Textur* zielTextur = nullptr;
    Quarn_Renderziel* ziel = nullptr;

    // Everything is created at second 0, which gives the tests a known starting age. The vertex
    // layout is a single two-float channel of 8 bytes, matching the stride used in Binde, and the
    // 32 bytes of ecken therefore hold 4 corners. The six indices form two triangles that share
    // the edge between corners 1 and 2.
    void SetUp() override
    {
        NullKontextTest::SetUp();
        Sekunden(0);
        Quarn_VertexEingabe* e = kontext->ErzeugeVertexEingabe();
        e->AddKanal(0, VDT_FLOAT2, 0, false);
        e->Beenden();
        programm = kontext->ErzeugeProgramm(e, nullptr, nullptr);
        vb = kontext->ErzeugeVertexBuffer(0, 0, ecken.data(), 32, 0);
        const uint16_t idx[6] = {0, 1, 2, 1, 3, 2};
        ib = kontext->ErzeugeIndexBuffer(idx, sizeof idx, 0);
        Quarn_TexturVorgabedaten leer;
        zielTextur = kontext->ErzeugeTextur(32, 32, 1, 0xA00, leer);
        Quarn_RenderzielBeschreibung rb;
        rb.farbAnzahl = 1;
        rb.farbe[0] = zielTextur;
        rb.breite = rb.hoehe = 32;
        ziel = kontext->ErzeugeRenderziel(rb);
    }
    void Binde()
    {
        kontext->SetRenderZiel(ziel);
        kontext->SetProgramm(programm);
        kontext->SetVertexBuffer(0, vb, 8);
        kontext->SetIndexBuffer(ib);
    }
    // The handle the device was last given by an operation (argument b, or a for the index buffer).
    uint32_t Zuletzt(Op op) const
    {
        const auto alle = geraet->Alle(op);
        // Yields 0 when the operation was not recorded since the last Vergiss.
        return alle.empty() ? 0 : (op == Op::SetIndizes ? alle.back().a : alle.back().b);
    }
};
} // namespace

// Binding and drawing must refresh an object's age. The last frame runs at second 9, so the bound
// objects are 1 second old at second 10, while unbenutzt has reached 10. zielTextur is not bound
// by itself; it has to stay because the render target in use draws into it.
TEST_F(GebundenTest, JedesBildGebundeneObjekteWerdenNichtRausgeworfen)
{
    auto daten = Bytes(16, 1);
    Quarn_VertexBuffer* unbenutzt = kontext->ErzeugeVertexBuffer(0, 0, daten.data(), 16, 0);
    for (int bild = 1; bild <= 9; ++bild)
    {
        Sekunden(bild);
        Binde();
        kontext->ZeichneIndexElemente(2);
        kontext->Praesentiere();
    }
    // Video memory runs out: only the object nobody used since its creation goes.
    Sekunden(10);
    geraet->videoRamVollNoch = 1;
    Quarn_TexturVorgabedaten leer;
    kontext->ErzeugeTextur(16, 16, 1, 0, leer);
    EXPECT_EQ(Quarn_BasisObjekt::Freigegeben, unbenutzt->zustand);
    for (Quarn_BasisObjekt* o : std::initializer_list<Quarn_BasisObjekt*>{vb, ib, zielTextur, ziel})
        EXPECT_EQ(Quarn_BasisObjekt::AufGeraet, o->zustand) << typeid(*o).name();
}

TEST_F(GebundenTest, RausgeworfeneGebundeneObjekteKommenZumZeichnenZurueck)
{
    // Drawn straight after the eviction, or after binding the same objects again (which the cache sees).
    for (bool neuBinden : {false, true})
    {
        SCOPED_TRACE(neuBinden);
        // Both rounds leave 10 seconds between the last use and the eviction, enough to pass the
        // limit of 9.
        Sekunden(neuBinden ? 20 : 0);
        Binde();
        kontext->ZeichneIndexElemente(2);
        Sekunden(neuBinden ? 30 : 10);
        EXPECT_EQ(4u, kontext->SchaffeVideoRAMPlatz());
        ASSERT_EQ(Quarn_BasisObjekt::Freigegeben, vb->zustand);
        // Clearing the record here means that each handle found below was sent after the eviction.
        // In the round without Binde, the draw alone must have restored the objects and sent their
        // new handles.
        geraet->Vergiss();
        log->zeilen.clear();
        if (neuBinden)
            Binde();
        kontext->ZeichneIndexElemente(2);
        EXPECT_EQ(0u, Fehler("Zeichnen gescheitert"));
        // Everything the draw reads names a live device object with the right content.
        ASSERT_EQ(1u, geraet->Anzahl(Op::ZeichneIndiziert));
        // The 4 equals the number of corners: 32 bytes at a stride of 8.
        EXPECT_EQ(4u, geraet->Alle(Op::ZeichneIndiziert)[0].a);
        const auto* quelle = geraet->Finde(Zuletzt(Op::SetStreamQuelle));
        ASSERT_TRUE(quelle);
        EXPECT_EQ(ecken, quelle->inhalt);
        EXPECT_EQ(vb->geraetBuffer, Zuletzt(Op::SetStreamQuelle));
        ASSERT_TRUE(geraet->Finde(Zuletzt(Op::SetIndizes)));
        EXPECT_EQ(ib->geraetBuffer, Zuletzt(Op::SetIndizes));
        ASSERT_TRUE(geraet->Finde(Zuletzt(Op::SetRenderZiel)));
        // The render target is set through its colour texture's handle, so a recreated texture
        // must also reach the target.
        EXPECT_EQ(zielTextur->geraetTextur, Zuletzt(Op::SetRenderZiel));
        kontext->Praesentiere();
    }
}

TEST_F(NullKontextTest, VerlorenesGeraetWirdZurueckgesetztUndObjekteKommenZurueck)
{
    auto daten = Bytes(24, 3);
    auto* vb = kontext->ErzeugeVertexBuffer(0, 0, daten.data(), 24, 0);
    auto* fluechtig = kontext->ErzeugeVertexBuffer(24, Quarn_BasisObjekt::FLAG_FLUECHTIG | 0x100, nullptr, 0, 0);
    Quarn_Sampler* sampler = kontext->ErzeugeSampler({});
    Quarn_TexturVorgabedaten leer;
    Quarn_Textur* rtTextur = kontext->ErzeugeTextur(32, 32, 1, 0xA00, leer);
    Quarn_RenderzielBeschreibung rb;
    rb.farbAnzahl = 1;
    rb.farbe[0] = rtTextur;
    Quarn_Renderziel* ziel = kontext->ErzeugeRenderziel(rb);

    // The answers are used up in order. In the first frame the probe still reports a lost device,
    // so the context waits and does not reset; in the second the probe reports that a reset is
    // possible.
    geraet->praesentiereAntworten = {GeraetErgebnis::GeraetVerloren, GeraetErgebnis::GeraetVerloren};
    geraet->kooperationsAntworten = {GeraetErgebnis::GeraetVerloren, GeraetErgebnis::NichtZurueckgesetzt};
    geraet->Vergiss();
    kontext->Praesentiere();
    EXPECT_TRUE(kontext->geraetVerloren);
    EXPECT_EQ(0u, geraet->Anzahl(Op::Zuruecksetzen));
    EXPECT_EQ(50u, geraet->Alle(Op::Warte).at(0).a);

    kontext->Praesentiere();
    EXPECT_FALSE(kontext->geraetVerloren);
    ASSERT_EQ(1u, geraet->Anzahl(Op::Zuruecksetzen));
    EXPECT_EQ(800u, geraet->Alle(Op::Zuruecksetzen)[0].a);
    // Buffers and textures wait for their next use; the render target fetched its texture at once.
    EXPECT_EQ(Quarn_BasisObjekt::Freigegeben, vb->zustand);
    EXPECT_EQ(Quarn_BasisObjekt::Freigegeben, fluechtig->zustand);
    EXPECT_EQ(Quarn_BasisObjekt::AufGeraet, sampler->zustand);
    EXPECT_EQ(Quarn_BasisObjekt::AufGeraet, ziel->zustand);
    EXPECT_EQ(Quarn_BasisObjekt::AufGeraet, rtTextur->zustand);
    // The target stores a copy of the texture's handle, which would be stale if it were not
    // renewed after the reset.
    EXPECT_EQ(rtTextur->geraetTextur, ziel->farbFlaeche[0].textur);
    EXPECT_EQ(1u, Zeilen("ReInit Darstellung: Device zurücksetzen"));

    geraet->Vergiss();
    kontext->SetVertexBuffer(0, vb, 8);
    kontext->SetVertexBuffer(1, fluechtig, 8);
    EXPECT_EQ(daten, geraet->Finde(vb->geraetBuffer)->inhalt);
    // A buffer without a copy comes back without an upload.
    size_t schreiben = 0;
    for (const auto& a : geraet->Alle(Op::SchreibeBuffer))
        schreiben += a.a == fluechtig->geraetBuffer;
    EXPECT_EQ(0u, schreiben);
}

// The context skips states it believes the device already has. A reset discards the device's
// states, so that memory must be dropped too, or later binds would be skipped and drawing would
// use wrong states. Exact counts catch missing calls as well as repeated ones.
TEST_F(NullKontextTest, NachDemResetErreichtJederZustandWiederDasGeraet)
{
    Quarn_VertexEingabe* e = kontext->ErzeugeVertexEingabe();
    e->AddKanal(0, VDT_FLOAT2, 0, false);
    e->Beenden();
    Quarn_Programm* p = kontext->ErzeugeProgramm(e, nullptr, nullptr);
    Quarn_Sampler* s = kontext->ErzeugeSampler({});
    Quarn_TexturVorgabedaten leer;
    Quarn_Textur* t = kontext->ErzeugeTextur(8, 8, 1, 0x100, leer);
    auto bindeAlles = [&] {
        kontext->SetProgramm(p);
        kontext->SetTextur(0xFF00, s, t);
        kontext->SetAlphaZustand(kontext->standardAlphaZustand);
        kontext->SetTiefeZustand();
        kontext->SetRueckseite();
    };
    // Depth and culling are left out of this first round. Since bindeAlles then records nothing, a
    // new context already counts their default values as set.
    kontext->SetProgramm(p);
    kontext->SetTextur(0xFF00, s, t);
    kontext->SetAlphaZustand(kontext->standardAlphaZustand);
    geraet->Vergiss();
    bindeAlles();
    EXPECT_TRUE(geraet->aufrufe.empty());

    kontext->Zuruecksetzen();
    geraet->Vergiss();
    bindeAlles();
    EXPECT_EQ(1u, geraet->Anzahl(Op::SetVertexDeklaration));
    EXPECT_EQ(1u, geraet->Anzahl(Op::SetTextur));
    EXPECT_EQ(6u, geraet->Anzahl(Op::SetSamplerZustand)); // address u, v, three filters, max mip level
    // Depth test, write and function; blending off and the write mask; culling off.
    EXPECT_EQ(6u, geraet->Anzahl(Op::SetZustand));
}

// Resetting is tried 50 times and then given up with geraetVerloren still set, so the caller
// regains control and a later Praesentiere can continue the recovery.
TEST_F(NullKontextTest, DauerhaftVerlorenesGeraetHaeltDenResetNichtFest)
{
    geraet->resetImmerVerloren = true;
    kontext->Zuruecksetzen();
    EXPECT_EQ(50u, geraet->Anzahl(Op::Zuruecksetzen));
    EXPECT_TRUE(kontext->geraetVerloren);
    // The next frame probes again and resets once the device allows it.
    geraet->resetImmerVerloren = false;
    // With the refusal lifted, the probe must report that a reset is possible before one is
    // attempted.
    geraet->kooperationsAntworten = {GeraetErgebnis::NichtZurueckgesetzt};
    geraet->Vergiss();
    kontext->Praesentiere();
    EXPECT_EQ(1u, geraet->Anzahl(Op::Zuruecksetzen));
    EXPECT_FALSE(kontext->geraetVerloren);
}

// While minimised, a lost device is left alone: two frames pass without a probe and the flag stays
// set. The first frame after restoring probes once and, with no failure queued, clears it.
TEST_F(NullKontextTest, MinimiertWirdNichtGeprobt)
{
    gSystem.SetMinimiert(true);
    geraet->praesentiereAntworten = {GeraetErgebnis::GeraetVerloren};
    kontext->Praesentiere();
    kontext->Praesentiere();
    EXPECT_EQ(0u, geraet->Anzahl(Op::TesteKooperation));
    EXPECT_TRUE(kontext->geraetVerloren);
    gSystem.SetMinimiert(false);
    kontext->Praesentiere();
    EXPECT_EQ(1u, geraet->Anzahl(Op::TesteKooperation));
    EXPECT_FALSE(kontext->geraetVerloren);
}

TEST_F(NullKontextTest, NichtFreigegebeneObjekteWerdenBeimEndeGemeldet)
{
    Quarn_Sampler* s = kontext->ErzeugeSampler({});
    // The ID is saved first because s must not be read once the context is gone.
    const int32_t id = s->allocID;
    kontext.reset();
    EXPECT_EQ(1u, Zeilen("Quarn_Sampler mit AllocID " + std::to_string(id) + " nicht freigegeben."));
    // The shorter text matches once as well, so the context does not report objects of its own.
    EXPECT_EQ(1u, Zeilen("nicht freigegeben."));
    // A mangled name would carry its length in front, 13 for Quarn_Sampler.
    EXPECT_EQ(0u, Zeilen("13Quarn_Sampler")) << "the type name is logged demangled";
}
