// PartikelWeltTest.cpp -- running effects and the life of particles: emission counts and timing, delayed starts,
// variants, own definitions, lifetime, drag, frames, fades, follow-up effects and ground tests.
#include "PartikelWeltTestHilfe.h"

#include <cmath>
#include <set>

#include "Kern/Quarn_Ausnahme.h"
#include "LogMitschnitt.h"
#include "TileTestUmgebung.h"
#include "Welt/Welt.h"

using namespace Logik;

namespace
{
TEST_F(PartikelWeltTest, EmissionZaehltUndDasEffektendeWartetAufDieLetztenPartikel)
{
    const uint32_t d = Definition("zehn", [](Partikeleffektdefinition& d) {
        d.mNeuePartikelProSek = 10;
        d.mEffektLaenge = 1.0f;
        d.mLebenszeit = 2.0f;
        d.mLebenszeitZufall = 0.5f;
    });
    const TZeit start = uhr.jetzt;
    const uint32_t id = welt.StarteEffekt(d, 1, 2, 0, TVektor(0, 0, 0));
    ASSERT_EQ(id, 0u);
    std::vector<size_t> neu;
    size_t vorher = 0;
    for (int i = 0; i < 6; ++i)
    {
        Frame();
        const size_t jetzt = Anzahl(welt.GetPartikel());
        neu.push_back(jetzt - vorher);
        vorher = jetzt;
    }
    // The remainders carry over; nothing after the effect's second.
    EXPECT_EQ(neu, (std::vector<size_t>{2, 3, 2, 3, 0, 0}));
    // Removed only once now lies past start + 1 + 2 + 0.5 seconds.
    while (uhr.jetzt <= start + TZeit::AusSekunden(3.5f))
    {
        Frame();
        EXPECT_NE(welt.GetEffekt(id), nullptr);
    }
    Frame();
    EXPECT_EQ(welt.GetEffekt(id), nullptr);
    // The slot is free for the next effect.
    EXPECT_EQ(welt.StarteEffekt(d, 0, 0, 0, TVektor(0, 0, 0)), id);
}

TEST_F(PartikelWeltTest, OhneLaengeBisZumStoppUndVerzoegerterStart)
{
    LogMitschnitt log;
    const uint32_t d = Definition("endlos", [](Partikeleffektdefinition& d) {
        d.mNeuePartikelProSek = 4;
        d.mEffektLaenge = 0.0f;
    });
    const uint32_t id = welt.StarteEffekt(d, 0, 0, 0, TVektor(0, 0, 0));
    for (int i = 0; i < 40; ++i)
        Frame();
    EXPECT_EQ(Anzahl(welt.GetPartikel()), 40u);
    welt.StoppeEffekt(id);
    Frame();
    EXPECT_EQ(Anzahl(welt.GetPartikel()), 40u);
    EXPECT_EQ(welt.GetEffekt(id), nullptr);
    welt.StoppeEffekt(id);
    welt.StoppeEffekt(12345);
    EXPECT_EQ(log.zeilen,
              (std::vector<std::string>{
                  "?Spiel::PartikelWelt::StoppeEffekt(): Currently there is no particle effect 0 running.",
                  "?Spiel::PartikelWelt::StoppeEffekt(): Currently there is no particle effect 12345 running."}));

    // Two seconds later than started: nothing before, then as a fresh start.
    welt.Leere();
    const uint32_t spaet = welt.StarteEffekt(d, 0, 0, 0, TVektor(0, 0, 0));
    welt.GetEffekt(spaet)->VerzoegereStart(2.0f);
    for (int i = 0; i < 8; ++i)
        Frame();
    EXPECT_EQ(Anzahl(welt.GetPartikel()), 0u);
    Frame();
    EXPECT_EQ(Anzahl(welt.GetPartikel()), 1u);

    // An unknown definition is reported and answered with no effect.
    EXPECT_EQ(welt.StarteEffekt(999, 0, 0, 0, TVektor(0, 0, 0)), PartikelWelt::KeinEffekt);
    EXPECT_EQ(log.zeilen.back(), "?Spiel::PartikelWelt::StarteEffekt(): Undefined particle effect 999");
}

TEST_F(PartikelWeltTest, VariantenNachNamen)
{
    LogMitschnitt log;
    std::map<uint32_t, std::string> namen;
    for (int i = 1; i <= 9; ++i)
    {
        const std::string name = "schmBlut" + std::to_string(i);
        namen[Definition(name)] = name;
    }
    const auto gestartet = [&](const std::string& name, uint32_t anzahl) {
        std::set<std::string> s;
        for (int i = 0; i < 300; ++i)
        {
            const uint32_t id = welt.StarteEffektNachName(name, anzahl, 0, 0, 0, TVektor(0, 0, 0));
            if (Partikeleffekt* e = welt.GetEffekt(id))
                s.insert(namen[e->definitionId]);
            welt.Leere();
        }
        return s;
    };
    EXPECT_EQ(gestartet("schmBlut1", 3), (std::set<std::string>{"schmBlut1", "schmBlut2", "schmBlut3"}));
    EXPECT_EQ(gestartet("schmBlut1", 1), (std::set<std::string>{"schmBlut1"}));
    EXPECT_EQ(gestartet("schmBlut1", 0), (std::set<std::string>{"schmBlut1"}));
    // More than nine variants are nine: no name past '9'.
    EXPECT_EQ(gestartet("schmBlut1", 300).size(), 9u);
    EXPECT_TRUE(log.zeilen.empty());
    // Without a '1' the name is looked up as it is.
    Definition("rauch");
    EXPECT_NE(welt.StarteEffektNachName("rauch", 5, 0, 0, 0, TVektor(0, 0, 0)), PartikelWelt::KeinEffekt);
}

TEST_F(PartikelWeltTest, EigeneDefinitionLebtBisZumLetztenPartikel)
{
    const uint32_t d = Definition("basis", [](Partikeleffektdefinition& d) {
        d.mNeuePartikelProSek = 4;
        d.mEffektLaenge = 0.0f;
        d.mLebenszeit = 1.0f;
    });
    const uint32_t a = welt.StarteEffekt(d, 0, 0, 0, TVektor(0, 0, 0));
    const uint32_t b = welt.StarteEffekt(d, 0, 0, 0, TVektor(0, 0, 0));
    Partikeleffektdefinition& kopie = welt.AendereEffektDef(a);
    kopie.mNeuePartikelProSek = 8;
    EXPECT_EQ(&welt.AendereEffektDef(a), &kopie);
    const uint32_t kopieId = welt.GetEffekt(a)->definitionId;
    EXPECT_EQ(PartikelVerwaltung::GetStore()[kopieId].name, "$$unikat0");
    EXPECT_EQ(welt.GetEffekt(a)->unikatId, int32_t(kopieId));
    // The other effect and the definition itself are untouched.
    EXPECT_EQ(welt.GetEffekt(b)->definition, PartikelVerwaltung::GetDefinition(d));
    EXPECT_EQ(PartikelVerwaltung::GetDefinition(d)->mNeuePartikelProSek, 4u);

    Frame();
    Frame();
    // The copy stays while particles of it live, after its effect was stopped ...
    welt.StoppeEffekt(a);
    EXPECT_TRUE(PartikelVerwaltung::GetStore().IstBelegt(kopieId));
    for (int i = 0; i < 2; ++i)
        Frame();
    EXPECT_TRUE(PartikelVerwaltung::GetStore().IstBelegt(kopieId));
    // ... and goes with the last of them.
    for (int i = 0; i < 4; ++i)
        Frame();
    EXPECT_FALSE(PartikelVerwaltung::GetStore().IstBelegt(kopieId));
    EXPECT_TRUE(PartikelVerwaltung::GetStore().IstBelegt(d));

    std::string meldung;
    try
    {
        welt.AendereEffektDef(77);
    }
    catch (const Quarn_Ausnahme& e)
    {
        meldung = e.meldung;
    }
    EXPECT_EQ(meldung, "Currently there is no particle effect 77 running.");
}

TEST_F(PartikelWeltTest, ZeigerBleibenGueltigWennDerSpeicherWaechst)
{
    const uint32_t d = Definition("basis", [](Partikeleffektdefinition& d) { d.mEffektLaenge = 0.0f; });
    const uint32_t id = welt.StarteEffekt(d, 0, 0, 0, TVektor(0, 0, 0));
    // Enough definitions to make the store move its elements.
    for (int i = 0; i < 2000; ++i)
        Definition("fuell" + std::to_string(i));
    ASSERT_GT(PartikelVerwaltung::GetStore().GetKapazitaet(), 2000u);
    EXPECT_EQ(welt.GetEffekt(id)->definition, PartikelVerwaltung::GetDefinition(d));
    Frame();
    welt.AendereEffektDef(id).mLebenszeit = 3.0f;
    EXPECT_EQ(welt.GetEffekt(id)->definition->mLebenszeit, 3.0f);
}

TEST_F(PartikelWeltTest, LebenszeitBremseUndFolgeeffekt)
{
    const uint32_t folge = Definition("folge");
    const uint32_t d = Definition("teil", [&](Partikeleffektdefinition& d) {
        d.mBremsfaktor = 0.5f;
        d.mFolgeEffekt = int32_t(folge);
        d.mFolgeProPartikel = true;
    });
    // Alive at exactly its lifetime, dead in the step that takes it past.
    Partikel p = Teil(d, 1.0f);
    p.tempo = TVektor(4, 0, 0);
    p.position = TVektor(1, 1, 0.5f);
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(welt.BewegePartikel(p, TZeit::AusSekunden(0.1f))) << i;
    EXPECT_LE(p.alter, p.lebenszeit);
    // Drag 0.5 per second: half the speed after a second of steps.
    EXPECT_NEAR(p.tempo.x, 2.0f, 1e-3f);
    EXPECT_TRUE(welt.GetEffekte().begin() == welt.GetEffekte().end());
    EXPECT_FALSE(welt.BewegePartikel(p, TZeit::AusSekunden(0.1f)));
    // Its follow-up starts where it died, turned like it.
    ASSERT_NE(welt.GetEffekt(0), nullptr);
    EXPECT_EQ(welt.GetEffekt(0)->definitionId, folge);
    EXPECT_NEAR(welt.GetEffekt(0)->position.x, p.position.x, 1e-6f);
    EXPECT_EQ(welt.GetEffekt(0)->position.z, 0.5f);

    // Motion with acceleration: x + v t + a t² / 2.
    Partikel q = Teil(Definition("frei"));
    q.beschleunigung = TVektor(2, 0, 0);
    welt.BewegePartikel(q, TZeit::AusSekunden(1.0f));
    EXPECT_NEAR(q.position.x, 1.0f, 1e-5f);
    EXPECT_NEAR(q.tempo.x, 2.0f, 1e-5f);
}

TEST_F(PartikelWeltTest, BilderUndBlenden)
{
    struct Fall
    {
        bool wiederholt;
        float alter;
        int32_t bild;
    };
    for (const Fall& f : {Fall{false, 0.05f, 7}, Fall{false, 0.15f, 8}, Fall{false, 5.0f, 8}, Fall{true, 0.05f, 7},
                          Fall{true, 0.15f, 8}, Fall{true, 0.25f, 7}, Fall{true, 0.35f, 8}})
    {
        SCOPED_TRACE(testing::Message() << f.wiederholt << " " << f.alter);
        const uint32_t d = Definition("b", [&](Partikeleffektdefinition& d) {
            d.mAnimFrames = {7, 8};
            d.mAnimFrameLaenge = 0.1f;
            d.mWiederholt = f.wiederholt;
        });
        Partikel p = Teil(d);
        p.alter = TZeit::AusSekunden(f.alter);
        welt.BewegePartikel(p, TZeit(0));
        EXPECT_EQ(p.bild, f.bild);
    }
    // One frame, none, a frame length of 0: nothing undefined.
    for (const std::vector<int32_t>& frames : {std::vector<int32_t>{5}, std::vector<int32_t>{}})
    {
        const uint32_t d = Definition("e", [&](Partikeleffektdefinition& d) { d.mAnimFrames = frames; });
        Partikel p = Teil(d);
        welt.BewegePartikel(p, TZeit(0));
        EXPECT_EQ(p.bild, frames.empty() ? 0 : 5);
    }
    const uint32_t null = Definition("n", [](Partikeleffektdefinition& d) {
        d.mAnimFrames = {1, 2};
        d.mAnimFrameLaenge = 0.0f;
    });
    Partikel n = Teil(null);
    n.alter = TZeit::AusSekunden(1.0f);
    welt.BewegePartikel(n, TZeit(0));
    EXPECT_EQ(n.bild, 2);

    // Fades: half the interpolated alpha at 0.25 s of a 0.5 s fade-in, and at 1.75 s of a 2 s life with a
    // 0.5 s fade-out; size and colour follow the age before the step.
    const uint32_t d = Definition("f", [](Partikeleffektdefinition& d) {
        d.mEinblendzeit = 0.5f;
        d.mAusblendzeit = 0.5f;
    });
    Partikel p = Teil(d, 2.0f);
    p.startFarbe = TAlphaFarbe(1, 1, 1, 0.8f);
    p.farbRate = TAlphaFarbe(0, 0, 0, -0.1f);
    p.startGroesse = TVektor(1, 2, 0);
    p.groesseRate = TVektor(1, 0, 0);
    p.alter = TZeit::AusSekunden(0.25f);
    welt.BewegePartikel(p, TZeit::AusSekunden(1.0f));
    EXPECT_NEAR(p.farbe.a, (0.8f - 0.025f) * 0.5f, 1e-5f);
    EXPECT_NEAR(p.groesse.x, 1.25f, 1e-5f);
    p.alter = TZeit::AusSekunden(1.75f);
    welt.BewegePartikel(p, TZeit::AusSekunden(0.1f));
    EXPECT_NEAR(p.farbe.a, (0.8f - 0.175f) * 0.5f, 1e-5f);
}

TEST_F(PartikelWeltTest, EmissionNachEffektwerten)
{
    // No randomness: every new particle shows the effect's scales, bonus, angle and offset rules.
    const uint32_t d = Definition("werte", [](Partikeleffektdefinition& d) {
        d.mNeuePartikelProSek = 4;
        d.mEffektLaenge = 0.0f;
        d.mLebenszeit = 2.0f;
        d.mGeschwindigkeit = TVektor(1, 0, 0.5f);
        d.mStartgroesse = TVektor(1, 2, 0);
        d.mEndgroesse = TVektor(3, 2, 0);
        d.mStartfarbe = TAlphaFarbe(1, 0.5f, 0, 1);
        d.mEndfarbe = TAlphaFarbe(1, 0.5f, 0, 0);
    });
    const uint32_t id = welt.StarteEffekt(d, 5, 6, 3.14159265f / 2, TVektor(0, 1, 0));
    Partikeleffekt& e = *welt.GetEffekt(id);
    e.SetGroesseSkalierung(TVektor(2, 1, 1));
    e.SetFarbSkalierung(TAlphaFarbe(1, 1, 1, 0.5f));
    e.SetZeitSkalierung(0.5f);
    Frame();
    ASSERT_EQ(Anzahl(welt.GetPartikel()), 1u);
    const Partikel& p = *welt.GetPartikel().begin();
    EXPECT_EQ(p.lebenszeit, TZeit::AusSekunden(1.0f));
    // (1, 0) turned a quarter, plus the bonus: (0, 2); spin 0.5.
    EXPECT_NEAR(p.tempo.x, 0.0f, 1e-5f);
    EXPECT_NEAR(p.tempo.y, 2.0f, 1e-5f);
    EXPECT_NEAR(p.tempo.z, 0.5f, 1e-6f);
    EXPECT_EQ(p.startGroesse.x, 2.0f);
    EXPECT_NEAR(p.groesseRate.x, 4.0f, 1e-5f);
    EXPECT_EQ(p.startFarbe.a, 0.5f);
    EXPECT_NEAR(p.farbRate.a, -0.5f, 1e-5f);
}

TEST_F(PartikelWeltTest, BodenTestsNurMitWelt)
{
    TileTestUmgebung tiles;
    tiles.Lade(kTestTiles);
    Welt w;
    w.karte.SetGroesse(4, 1);
    w.karte.GetZelle(0, 0).tile[7] = 2;
    w.karte.GetZelle(1, 0).tile[7] = 2;
    const uint32_t d = Definition("boden", [](Partikeleffektdefinition& d) {
        d.mNeuePartikelProSek = 100;
        d.mEffektLaenge = 0.0f;
        d.mBodenTile = 2;
        d.mStartPosZufall = TVektor(2, 0, 0);
    });
    w.partikelWelt.SetUhr(&uhr);
    w.partikelWelt.StarteEffekt(d, 2.0f, 0.5f, 0, TVektor(0, 0, 0));
    welt.StarteEffekt(d, 2.0f, 0.5f, 0, TVektor(0, 0, 0));
    uhr.letzterSchritt = TZeit::AusSekunden(1.0f);
    w.partikelWelt.Bewege();
    welt.Bewege();
    // Emitted over x 0 .. 4: only half of them land on the tile.
    const size_t mitWelt = Anzahl(w.partikelWelt.GetPartikel());
    EXPECT_GT(mitWelt, 30u);
    EXPECT_LT(mitWelt, 70u);
    for (const Partikel& p : w.partikelWelt.GetPartikel())
        EXPECT_LT(p.position.x, 2.0f);
    // Without a world the test is skipped.
    EXPECT_EQ(Anzahl(welt.GetPartikel()), 100u);
    w.partikelWelt.Leere();
}

TEST_F(PartikelWeltTest, ObergrenzenFuerEmissionUndPartikel)
{
    const uint32_t d = Definition("flut", [](Partikeleffektdefinition& d) {
        d.mNeuePartikelProSek = 4000000000u;
        d.mEffektLaenge = 0.0f;
    });
    welt.StarteEffekt(d, 0, 0, 0, TVektor(0, 0, 0));
    Frame();
    // At most 65536 from one effect in one frame.
    EXPECT_EQ(Anzahl(welt.GetPartikel()), 65536u);
    for (int i = 0; i < 5; ++i)
        welt.StarteEffekt(d, 0, 0, 0, TVektor(0, 0, 0));
    Frame();
    EXPECT_EQ(Anzahl(welt.GetPartikel()), size_t(PartikelWelt::MaxPartikel));
    welt.AddPartikel(Teil(d));
    EXPECT_EQ(Anzahl(welt.GetPartikel()), size_t(PartikelWelt::MaxPartikel));
}

TEST_F(PartikelWeltTest, NachladenLeertAlleWelten)
{
    const uint32_t d = Definition("x");
    welt.StarteEffekt(d, 0, 0, 0, TVektor(0, 0, 0));
    welt.AddPartikel(Teil(d));
    ASSERT_TRUE(PartikelVerwaltung::beendeLaufendeEffekte);
    PartikelVerwaltung::beendeLaufendeEffekte();
    EXPECT_EQ(welt.GetEffekt(0), nullptr);
    EXPECT_EQ(Anzahl(welt.GetPartikel()), 0u);
}
}
