// ZustandTest.cpp -- sampler and blend translation and the per-value state caches.
#include "GrafikTestHilfe.h"

#include "Grafik/Quarn_AlphaZustand.h"
#include "Grafik/Quarn_Sampler.h"
#include "Grafik/Quarn_Textur.h"
#include "Grafik/Quarn_WuerfelTextur.h"

namespace
{
// Fixture for samplers and blend states. Its helpers turn the device's recorded calls into maps
// from state to value, so a test can ask both what was sent and, through count or size, what the
// caches held back. Vergiss between two bindings limits a map to the second one.
class ZustandTest : public NullKontextTest
{
protected:
    // Creates a new texture on each call, without initial data; the context keeps it.
    Quarn_Textur* Textur()
    {
        Quarn_TexturVorgabedaten leer;
        return kontext->ErzeugeTextur(16, 16, 1, 0x100, leer);
    }
    // Looks at one sampler slot only. If a state was sent more than once, the last value wins, as
    // it does on the device.
    std::map<GeraetSamplerZustand, uint32_t> SamplerWerte(unsigned slot)
    {
        std::map<GeraetSamplerZustand, uint32_t> w;
        for (const auto& a : geraet->Alle(Op::SetSamplerZustand))
            if (a.a == slot)
                w[GeraetSamplerZustand(a.b)] = a.c;
        return w;
    }
    // The same for render states, which have no slot: a is the state and b its value.
    std::map<GeraetZustand, uint32_t> Zustaende()
    {
        std::map<GeraetZustand, uint32_t> w;
        for (const auto& a : geraet->Alle(Op::SetZustand))
            w[GeraetZustand(a.a)] = a.b;
        return w;
    }
};
using S = GeraetSamplerZustand;
using Z = GeraetZustand;
} // namespace

TEST_F(ZustandTest, SamplerUebersetzung)
{
    struct Fall
    {
        uint32_t filter, adresse;
        GeraetFilter min, mag, mip;
        GeraetAdresse u, v, w;
        bool rand, aniso;
    };
    using F = GeraetFilter;
    using A = GeraetAdresse;
    // Addresses are two bits per axis from U upwards: 0 repeats, 1 clamps, 2 uses the border. 0x6
    // is binary 00 01 10, so U is border, V clamp and W repeat. In filter 0x24 the two-bit fields
    // from the bottom are 0, 1 and 2, giving point, linear and linear for min, mag and mip.
    const Fall faelle[] = {
        {0x15, 0x0, F::Linear, F::Linear, F::Linear, A::Wiederholen, A::Wiederholen, A::Wiederholen, false, false},
        {0x40, 0x6, F::Anisotrop, F::Linear, F::Linear, A::Rand, A::Klemmen, A::Wiederholen, true, true},
        {0x00, 0x15, F::Punkt, F::Punkt, F::Punkt, A::Klemmen, A::Klemmen, A::Klemmen, false, false},
        {0x24, 0x20, F::Punkt, F::Linear, F::Linear, A::Wiederholen, A::Wiederholen, A::Rand, true, false},
    };
    for (const Fall& f : faelle)
    {
        Quarn_SamplerBeschreibung b;
        b.filter = f.filter;
        b.adresse = f.adresse;
        Quarn_Sampler* s = kontext->ErzeugeSampler(b);
        EXPECT_EQ(f.min, s->minFilter) << f.filter;
        EXPECT_EQ(f.mag, s->magFilter) << f.filter;
        EXPECT_EQ(f.mip, s->mipFilter) << f.filter;
        EXPECT_EQ(f.u, s->adresseU) << f.adresse;
        EXPECT_EQ(f.v, s->adresseV) << f.adresse;
        EXPECT_EQ(f.w, s->adresseW) << f.adresse;
        // One axis with border addressing is enough, whichever it is: U in the second case, W in
        // the last.
        EXPECT_EQ(f.rand, s->nutztRand) << f.adresse;
        EXPECT_EQ(f.aniso, s->anisotrop) << f.filter;
    }
    Quarn_SamplerBeschreibung b;
    b.randFarbe[0] = 1.5f;
    b.randFarbe[1] = -1.0f;
    b.randFarbe[2] = 0.5f;
    b.randFarbe[3] = 1.0f;
    b.maxMipStufe = 1.2f;
    // 3 is no address mode for U; an error is logged, but a usable sampler still comes back.
    b.adresse = 3;
    Quarn_Sampler* s = kontext->ErzeugeSampler(b);
    // The border colour is clamped before packing: 1.5 becomes 0xFF and -1.0 becomes 0, 0.5
    // becomes 0x80, and alpha takes the top byte.
    EXPECT_EQ(0xFFFF0080u, s->randFarbe);
    // The fractional level 1.2 is rounded up to 2.
    EXPECT_EQ(2u, s->maxMipStufe);
    EXPECT_EQ(1u, Fehler("Ungültiger Adressmodus"));
    // Comes after the error count, since b still holds the bad address mode. A negative level ends
    // at 0.
    b.maxMipStufe = -3.0f;
    EXPECT_EQ(0u, kontext->ErzeugeSampler(b)->maxMipStufe);
}

TEST_F(ZustandTest, SamplerWerteNurBeiAenderung)
{
    Quarn_SamplerBeschreibung b;
    b.filter = 0x40;
    b.adresse = 0x6;
    b.maxAnisotropie = 8;
    b.randFarbe[3] = 1.0f;
    Quarn_Sampler* aniso = kontext->ErzeugeSampler(b);
    Quarn_Textur* t = Textur();
    geraet->Vergiss();
    // The low byte picks pixel sampler 3; 0xFF in the high byte means no vertex sampler.
    kontext->SetTextur(0xFF03, aniso, t);
    auto w = SamplerWerte(3);
    EXPECT_EQ(uint32_t(GeraetAdresse::Rand), w[S::AdresseU]);
    EXPECT_EQ(uint32_t(GeraetAdresse::Klemmen), w[S::AdresseV]);
    EXPECT_EQ(uint32_t(GeraetFilter::Anisotrop), w[S::MinFilter]);
    EXPECT_EQ(0xFF000000u, w[S::Randfarbe]);
    EXPECT_EQ(8u, w[S::MaxAnisotropie]);
    EXPECT_EQ(8u, geraet->Anzahl(Op::SetSamplerZustand));
    EXPECT_EQ(1u, geraet->Anzahl(Op::SetTextur));
    EXPECT_EQ(3u, geraet->Alle(Op::SetTextur)[0].a);

    geraet->Vergiss();
    kontext->SetTextur(0xFF03, aniso, t);
    // Neither the texture nor any sampler value is sent again for the same slot.
    EXPECT_TRUE(geraet->aufrufe.empty());

    // A linear sampler with the same addressing and border changes only the filters.
    Quarn_SamplerBeschreibung l;
    l.filter = 0x15;
    l.adresse = 0x6;
    l.randFarbe[3] = 1.0f;
    Quarn_Sampler* linear = kontext->ErzeugeSampler(l);
    geraet->Vergiss();
    kontext->SetTextur(0xFF03, linear, t);
    w = SamplerWerte(3);
    // The size has to be checked before the lookups below: operator[] on a map inserts a missing
    // key and would raise the count.
    EXPECT_EQ(3u, w.size());
    EXPECT_EQ(uint32_t(GeraetFilter::Linear), w[S::MinFilter]);
    EXPECT_EQ(0u, w.count(S::MaxAnisotropie));
    // Both samplers have the same border colour, so the cached value still holds.
    EXPECT_EQ(0u, w.count(S::Randfarbe));
}

TEST_F(ZustandTest, SamplerHandlesWaehlenVertexOderPixelSampler)
{
    Quarn_Sampler* s = kontext->ErzeugeSampler({});
    Quarn_Textur* t = Textur();
    geraet->Vergiss();
    // Vertex sampler 0 in the high byte, no pixel sampler in the low one. The device numbers
    // vertex samplers from kVertexSampler0 on.
    kontext->SetTextur(0x00FF, s, t);
    ASSERT_EQ(1u, geraet->Anzahl(Op::SetTextur));
    EXPECT_EQ(kVertexSampler0, geraet->Alle(Op::SetTextur)[0].a);
    geraet->Vergiss();
    // One handle can bind the texture for both shaders: vertex sampler 1 first, then pixel sampler
    // 5.
    kontext->SetTextur(0x0105, s, t);
    const auto a = geraet->Alle(Op::SetTextur);
    ASSERT_EQ(2u, a.size());
    EXPECT_EQ(kVertexSampler0 + 1, a[0].a);
    EXPECT_EQ(5u, a[1].a);
    geraet->Vergiss();
    kontext->SetTextur(0xFFFF, s, t);
    // The high byte is 0 and names vertex sampler 0, which already holds s and t from the first
    // call, so nothing is sent for it either.
    kontext->SetTextur(0x0020, s, t); // pixel sampler 32 does not exist
    EXPECT_EQ(0u, geraet->Anzahl(Op::SetTextur));
    // Null unbinds and sets no sampler values.
    kontext->SetTextur(0xFF05, s, nullptr);
    ASSERT_EQ(1u, geraet->Anzahl(Op::SetTextur));
    EXPECT_EQ(0u, geraet->Alle(Op::SetTextur)[0].b);
    EXPECT_EQ(0u, geraet->Anzahl(Op::SetSamplerZustand));
}

TEST_F(ZustandTest, WuerfelTexturWirdAlsTexturGebunden)
{
    Quarn_WuerfelTexturVorgabedaten leer;
    Quarn_WuerfelTextur* w = kontext->ErzeugeWuerfelTextur(8, 1, 0x100, leer);
    geraet->Vergiss();
    // Cube textures go through the same call and the same slots as flat ones, here without a
    // sampler.
    kontext->SetTextur(0xFF00, nullptr, w);
    ASSERT_EQ(1u, geraet->Anzahl(Op::SetTextur));
    EXPECT_EQ(w->geraetTextur, geraet->Alle(Op::SetTextur)[0].b);
}

TEST_F(ZustandTest, MischUebersetzung)
{
    Quarn_AlphaZustandBeschreibung b;
    // After the enable flag come operation, source and target factor for colour, the same three
    // for alpha, then the write mask. Source 1 is one and target 4 is inverse source alpha.
    b.eintrag[0] = {true, 0, 1, 4, 0, 1, 4, 15};
    Quarn_AlphaZustand* vormult = kontext->ErzeugeAlphaZustand(b);
    EXPECT_TRUE(vormult->mischen);
    EXPECT_EQ(GeraetMischFaktor::Eins, vormult->quelle);
    EXPECT_EQ(GeraetMischFaktor::InvQuellAlpha, vormult->ziel);
    // The alpha triple 0, 1, 4 equals the colour triple, so no separate alpha blending is needed
    // and alphaZiel stays at Null instead of taking the 4.
    EXPECT_FALSE(vormult->alphaSeparat);
    EXPECT_EQ(GeraetMischFaktor::Null, vormult->alphaZiel);

    // The position in the array is the number used in the description, so the order matters here
    // and in ops below.
    const GeraetMischFaktor faktoren[] = {GeraetMischFaktor::Null,          GeraetMischFaktor::Eins,
                                          GeraetMischFaktor::QuellAlpha,    GeraetMischFaktor::QuellFarbe,
                                          GeraetMischFaktor::InvQuellAlpha, GeraetMischFaktor::InvQuellFarbe,
                                          GeraetMischFaktor::ZielAlpha,     GeraetMischFaktor::ZielFarbe,
                                          GeraetMischFaktor::InvZielAlpha,  GeraetMischFaktor::InvZielFarbe};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(faktoren[i], Quarn_AlphaZustand::Faktor(i)) << i;
    const GeraetMischOp ops[] = {GeraetMischOp::Addiere, GeraetMischOp::Subtrahiere,
                                 GeraetMischOp::UmgekehrtSubtrahiere, GeraetMischOp::Minimum, GeraetMischOp::Maximum};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(ops[i], Quarn_AlphaZustand::Operation(i)) << i;

    // The alpha triple 4, 6, 0 differs from the colour triple 2, 2, 1, which turns separate
    // blending on: 4 is maximum, 6 is target alpha.
    b.eintrag[0] = {true, 2, 2, 1, 4, 6, 0, 7};
    Quarn_AlphaZustand* separat = kontext->ErzeugeAlphaZustand(b);
    EXPECT_TRUE(separat->alphaSeparat);
    EXPECT_EQ(GeraetMischOp::Maximum, separat->alphaOp);
    EXPECT_EQ(GeraetMischFaktor::ZielAlpha, separat->alphaQuelle);
    EXPECT_EQ(7u, separat->maske);
}

TEST_F(ZustandTest, MischZustandSetztNurGeaenderteWerte)
{
    Quarn_AlphaZustandBeschreibung b;
    b.eintrag[0] = {true, 0, 1, 4, 0, 1, 4, 15};
    Quarn_AlphaZustand* an = kontext->ErzeugeAlphaZustand(b);
    // Other factors than the first state, but blending is off, so they must not reach the device.
    b.eintrag[0] = {false, 0, 2, 2, 0, 2, 2, 7};
    Quarn_AlphaZustand* aus = kontext->ErzeugeAlphaZustand(b);
    geraet->Vergiss();
    kontext->SetAlphaZustand(an);
    auto z = Zustaende();
    EXPECT_EQ(1u, z[Z::MischenAn]);
    EXPECT_EQ(uint32_t(GeraetMischFaktor::Eins), z[Z::QuellFaktor]);
    EXPECT_EQ(uint32_t(GeraetMischFaktor::InvQuellAlpha), z[Z::ZielFaktor]);
    // Without separate alpha blending the alpha operation is not sent.
    EXPECT_EQ(0u, z.count(Z::AlphaOp));
    geraet->Vergiss();
    kontext->SetAlphaZustand(aus);
    z = Zustaende();
    // Only the enable flag and the mask go out, the mask changing from 15 to 7. The size is read
    // before operator[] can add keys.
    EXPECT_EQ(2u, z.size());
    EXPECT_EQ(0u, z[Z::MischenAn]);
    EXPECT_EQ(7u, z[Z::Farbmaske]);
    geraet->Vergiss();
    // The counter already holds the earlier changes, so the repeated call is measured against its
    // value here.
    const uint32_t vorher = kontext->statistik[Quarn_ZeichenKontext::ST_ALPHAZUSTAENDE];
    kontext->SetAlphaZustand(aus);
    EXPECT_TRUE(geraet->aufrufe.empty());
    EXPECT_EQ(vorher, kontext->statistik[Quarn_ZeichenKontext::ST_ALPHAZUSTAENDE]);
    // Back to the first: the cached blend values are still right, only enable and mask change.
    kontext->SetAlphaZustand(an);
    z = Zustaende();
    EXPECT_EQ(2u, z.size());
}

TEST_F(ZustandTest, StandardZustaendeBeimStart)
{
    // Needs a context of its own, because the fixture's SetUp has already discarded the calls made
    // at creation.
    auto g = std::make_unique<Quarn_NullGeraet>();
    // The context takes ownership of the device; this pointer stays valid as long as k lives.
    Quarn_NullGeraet* roh = g.get();
    Quarn_ZeichenKontext k(std::move(g), {640, 480, 0, 0}, 0);
    std::map<GeraetZustand, uint32_t> z;
    for (const auto& a : roh->Alle(Op::SetZustand))
        z[GeraetZustand(a.a)] = a.b;
    EXPECT_EQ(0u, z[Z::MischenAn]);
    EXPECT_EQ(15u, z[Z::Farbmaske]);
    EXPECT_EQ(0u, z[Z::TiefeAn]);
    EXPECT_EQ(0u, z[Z::TiefeSchreiben]);
    EXPECT_EQ(uint32_t(GeraetVergleich::KleinerGleich), z[Z::TiefeFunktion]);
    EXPECT_EQ(kRueckseitenAus, z[Z::Rueckseiten]);
    // Blending starts switched off, so no factor has been sent yet.
    EXPECT_EQ(0u, z.count(Z::QuellFaktor));
}
