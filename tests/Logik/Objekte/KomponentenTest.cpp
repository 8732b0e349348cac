// KomponentenTest.cpp -- the particle, carry-along and tile attachment components at work in a world.
#include <gtest/gtest.h>

#include <numbers>

#include "Inhalte/PartikelVerwaltung.h"
#include "Kreiszahl.h"
#include "LogMitschnitt.h"
#include "Objekte/MitbewegungKomponente.h"
#include "Objekte/ObjektEigenschaften.h"
#include "Objekte/PartikelKomponente.h"
#include "Objekte/TileAnhangKomponente.h"
#include "TileTestUmgebung.h"
#include "VektorTestHilfe.h"
#include "WeltTestHilfe.h"

using namespace Logik;

namespace
{
const ZeichenDurchgang& TestSicht()
{
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid in every test that passes it to an update.
    static const ZeichenDurchgang d = WeltTest::Ansicht(0, 0, 100, 100);
    return d;
}

// Looks the name up before adding it, because the definitions are held statically and outlast a
// single test: every fixture asks for the same names again and gets the id of the first
// registration. A negative result of the lookup means the name is not known yet.
uint32_t Definition(const std::string& name)
{
    const int32_t id = PartikelVerwaltung::FindeDefinition(name);
    return id >= 0 ? uint32_t(id) : PartikelVerwaltung::AddDefinition(name, Partikeleffektdefinition{});
}

// Member order matters here: the world is built before the carrier that takes its address, and the
// destructor body deletes the carrier while the world still exists. Both effect names are
// registered by the member initialisers, so they can be resolved by the time a test runs its first
// update.
struct PartikelFixture : ::testing::Test
{
    Welt welt;
    BasisObjekt* traeger = new BasisObjekt(&welt);
    PartikelKomponente* park = new PartikelKomponente;
    uint32_t rauch = Definition("rauch_k");
    uint32_t funken = Definition("funken_k");

    PartikelFixture()
    {
        park->effekt = "rauch_k";
        // From here the carrier owns the component, which is why the destructor deletes nothing
        // but the carrier.
        traeger->AddKomponente(park, 0);
    }
    ~PartikelFixture() override { delete traeger; }
    // Fetches the effect anew by the component's current id, so a test does not hold on to a
    // pointer across an update that may have ended or replaced the effect.
    Partikeleffekt* Effekt() { return welt.partikelWelt.GetEffekt(uint32_t(park->effektId)); }
};

TEST_F(PartikelFixture, TheEffectFollowsARotatedCarrier)
{
    traeger->SetPosition(TVektor(10, 5, 0));
    traeger->SetWinkel(Pi / 2);
    // The offset and the direction are relative to the carrier. Turned by a quarter, the offset
    // (1, 0) becomes (0, 1), which puts the effect at (10, 6); the direction is the sum of both
    // angles, and the bonus speed of 2 points along that sum.
    park->relPosition = TVektor(1, 0, 0);
    park->relRichtung = 0.5f;
    park->bonusStarttempo = 2.0f;
    traeger->Bewege(TZeit(), TestSicht());
    Partikeleffekt* e = Effekt();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->definition, PartikelVerwaltung::GetDefinition(rauch));
    ErwarteNahe(e->position, 10, 6, Pi / 2 + 0.5f);
    ErwarteNahe(e->bonusTempo, 2 * std::cos(Pi / 2 + 0.5f), 2 * std::sin(Pi / 2 + 0.5f));

    // Moved and turned: the same effect follows at its next update.
    const int32_t id = park->effektId;
    // Half a turn makes the offset (-1, 0), so the effect is expected at (3 - 1, 4) = (2, 4). The
    // unchanged id shows that it was moved and not started again.
    traeger->SetPosition(TVektor(3, 4, 0));
    traeger->SetWinkel(Pi);
    traeger->Bewege(TZeit(), TestSicht());
    EXPECT_EQ(park->effektId, id);
    ErwarteNahe(Effekt()->position, 2, 4, Pi + 0.5f);
}

TEST_F(PartikelFixture, AnEffectThatEndsIsStartedAgainAndAnEditedNameRestartsIt)
{
    traeger->Bewege(TZeit(), TestSicht());
    const int32_t erster = park->effektId;
    // Stopped behind the component's back: nobody tells the component, so its next update has to
    // notice that the effect is gone and start another.
    welt.partikelWelt.StoppeEffekt(uint32_t(erster)); // ended by itself
    traeger->Bewege(TZeit(), TestSicht());
    ASSERT_NE(Effekt(), nullptr);

    // Set on the carrier, but it acts on the component: the running effect stops at once and the
    // id falls back to -1. The effect with the new name starts in the update that follows, not in
    // the setter.
    traeger->SetEigenschaft(ObjektStringEigenschaft("K!0 Effekt", traeger, "funken_k", false));
    EXPECT_EQ(park->effektId, -1);
    EXPECT_TRUE(welt.partikelWelt.GetEffekte().begin() == welt.partikelWelt.GetEffekte().end());
    traeger->Bewege(TZeit(), TestSicht());
    ASSERT_NE(Effekt(), nullptr);
    EXPECT_EQ(Effekt()->definition, PartikelVerwaltung::GetDefinition(funken));

    // Without the start flag nothing starts by itself.
    traeger->Deaktiviere();
    EXPECT_EQ(park->effektId, -1);
    // The flag has to be off before the update, since with it set an update starts an effect
    // whenever none is running, as seen above.
    park->aktivAbStart = false;
    traeger->Bewege(TZeit(), TestSicht());
    EXPECT_EQ(park->effektId, -1);
}

TEST_F(PartikelFixture, AnUnknownEffectFailsOnceAndStaysSilent)
{
    LogMitschnitt log;
    park->effekt = "gibt_es_nicht";
    // Three updates but one log line: the failed start clears aktivAbStart, so the second and
    // third update do not try again. The -1 in the message is the id the component got for the
    // unknown name.
    for (int i = 0; i < 3; ++i)
        traeger->Bewege(TZeit(), TestSicht());
    EXPECT_FALSE(park->aktivAbStart);
    EXPECT_EQ(park->effektId, -1);
    EXPECT_EQ(log.zeilen,
              std::vector<std::string>{"?Spiel::PartikelWelt::StarteEffekt(): Undefined particle effect -1"});
}

TEST_F(PartikelFixture, DeletingDetachingOrLeavingTheWorldStopsTheEffect)
{
    // Round 0 replaces the component, round 1 detaches it first, round 2 takes its world away.
    // Rounds 1 and 2 begin by putting a new copy into slot 1, which pushes out the tile attachment
    // before that could run in an update.
    for (int weg = 0; weg < 3; ++weg)
    {
        SCOPED_TRACE(weg);
        auto* k = new PartikelKomponente(*park);
        traeger->AddKomponente(k, 1);
        traeger->Bewege(TZeit(), TestSicht());
        // Noted beforehand, because in the first two rounds k is deleted by the time the effect is
        // looked up again.
        const uint32_t id = uint32_t(k->effektId);
        ASSERT_NE(welt.partikelWelt.GetEffekt(id), nullptr);
        if (weg == 0)
            traeger->AddKomponente(new TileAnhangKomponente, 1); // the displaced component is deleted
        else if (weg == 1)
        {
            k->TrenneVomTraeger();
            EXPECT_EQ(k->GetTraeger(), nullptr);
            traeger->AddKomponente(new TileAnhangKomponente, 1); // deletes the detached one
        }
        else
            k->SetWelt(nullptr);
        EXPECT_EQ(welt.partikelWelt.GetEffekt(id), nullptr);
        EXPECT_NE(Effekt(), nullptr); // the other component's effect runs on
    }
}

struct PlattformFixture : ::testing::Test
{
    Welt welt;
    BasisObjekt* plattform = new BasisObjekt(&welt);
    MitbewegungKomponente* mbek = new MitbewegungKomponente;

    PlattformFixture()
    {
        // Placed before the component is attached, so this is not a move the component could carry
        // anything by.
        plattform->SetPosition(TVektor(10, 10, 0));
        plattform->AddKomponente(mbek, 0);
        // Half sizes reach out to both sides of the carrier: around (10, 10) the area covers x
        // from 8 to 12 and y from 9 to 11.
        mbek->halbeGroesse = TVektor(2, 1, 0); // "Bereichbreite" 4, "Bereichhöhe" 2
    }
    BasisObjekt* Objekt(float x, float y)
    {
        auto* o = new BasisObjekt(&welt);
        o->SetPosition(TVektor(x, y, 0));
        return o;
    }
    // Carrying happens inside SetPosition and SetWinkel, not in an update. The clock is what tells
    // one tick from the next, and an object already carried moves again once it has advanced.
    void Tick() { welt.zeit.jetzt += TZeit::AusSekunden(0.02f); }
};

TEST_F(PlattformFixture, CarriesWhatIsInsideTheAreaOncePerTick)
{
    // Inside by 0.1 on both axes, while the next object lies 0.1 beyond the right edge at 12. The
    // child is well inside too, but stays where it is because it has a parent.
    BasisObjekt* drauf = Objekt(11.9f, 10.9f);
    BasisObjekt* davor = Objekt(12.1f, 10.0f);
    BasisObjekt* vater = Objekt(30, 30);
    BasisObjekt* kind = Objekt(10.5f, 10.0f);
    kind->SetVater(vater);
    auto* zweite = new BasisObjekt(&welt);
    zweite->SetPosition(TVektor(9, 10, 0));
    auto* zweiteMbek = new MitbewegungKomponente;
    zweite->AddKomponente(zweiteMbek, 0);
    // Large enough to cover the first object as well, before and after its move, so both platforms
    // could carry it.
    zweiteMbek->halbeGroesse = TVektor(5, 5, 0);

    Tick();
    plattform->SetPosition(TVektor(11, 10, 0));
    ErwarteNahe(drauf->GetPosition(), 12.9f, 10.9f);
    ErwarteNahe(davor->GetPosition(), 12.1f, 10.0f);
    ErwarteNahe(kind->GetPosition(), 10.5f, 10.0f);
    // A platform on the first one (its first component carries) is left alone.
    ErwarteNahe(zweite->GetPosition(), 9, 10);

    // The second platform's area covers the object too: in the same tick it is not carried again.
    zweite->SetPosition(TVektor(9, 11, 0));
    ErwarteNahe(drauf->GetPosition(), 12.9f, 10.9f);
    Tick();
    // The second platform's step from 11 to 12 adds 1 to the object's 10.9. Its earlier step,
    // taken when the object had already been carried, is not made up for.
    zweite->SetPosition(TVektor(9, 12, 0));
    ErwarteNahe(drauf->GetPosition(), 12.9f, 11.9f);
    // Moves below the threshold change nothing, not even the remembered position.
    plattform->SetPosition(TVektor(11.00001f, 10, 0));
    EXPECT_EQ(mbek->letztePosition.x, 11.0f);
}

TEST_F(PlattformFixture, DecalsByIdParticlesAndEffectsFollow)
{
    Fleck fleck;
    fleck.px = 50;
    fleck.py = 50;
    const int32_t weit = int32_t(welt.karte.flecken.Einfuegen(fleck));
    fleck.px = 10.5f;
    fleck.py = 10;
    const int32_t nah = int32_t(welt.karte.flecken.Einfuegen(fleck)); // in the area, but not listed
    // Listed decals follow wherever they lie, so the one at (50, 50) moves although it is far
    // outside the area. The other entries, among them a negative id and one equal to the capacity,
    // name no decal placed here and must be passed over.
    mbek->fleckIds = {weit, -1, 1000, int32_t(welt.karte.flecken.GetKapazitaet()), 63};

    Partikel p;
    p.definitionId = Definition("rauch_k");
    p.lebenszeit = TZeit::AusSekunden(100.0f);
    p.position = TVektor(10.5f, 10.5f, 0);
    welt.partikelWelt.AddPartikel(p);
    p.definitionId = Definition("schmier_k");
    // Set before the particle is added, since the flag decides the list it goes into: this one
    // turns up in GetFlecken, the first in GetPartikel. It has a definition of its own because the
    // change outlasts the test.
    PartikelVerwaltung::GetDefinition(p.definitionId)->mIstSchmotter = true;
    welt.partikelWelt.AddPartikel(p);
    const uint32_t effekt = welt.partikelWelt.StarteEffekt(Definition("rauch_k"), 9.5f, 10, 0, TVektor(0, 0, 0));
    ASSERT_NE(effekt, PartikelWelt::KeinEffekt);

    Tick();
    plattform->SetPosition(TVektor(10, 12, 0));
    EXPECT_EQ(welt.karte.flecken[uint32_t(weit)].py, 52.0f);
    EXPECT_EQ(welt.karte.flecken[uint32_t(nah)].py, 10.0f);
    EXPECT_EQ(welt.partikelWelt.GetPartikel()[0].position.y, 12.5f);
    EXPECT_EQ(welt.partikelWelt.GetFlecken()[0].position.y, 12.5f);
    EXPECT_EQ(welt.partikelWelt.GetEffekt(effekt)->position.y, 12.0f);

    // A quarter turn about the carrier: positions turn, angles grow.
    plattform->SetWinkel(Pi / 2);
    ErwarteNahe(welt.partikelWelt.GetEffekt(effekt)->position, 10, 11.5f, Pi / 2);
    ErwarteNahe(welt.partikelWelt.GetPartikel()[0].position, 9.5f, 12.5f, Pi / 2);
    EXPECT_NEAR(welt.karte.flecken[uint32_t(weit)].px, -30.0f, 1e-4f);
    EXPECT_NEAR(welt.karte.flecken[uint32_t(weit)].py, 52.0f, 1e-4f);
    EXPECT_NEAR(welt.karte.flecken[uint32_t(weit)].rot, Pi / 2, 1e-6f);
}

TEST_F(PlattformFixture, TurnsCarryObjectsAndTinyTurnsAreIgnored)
{
    BasisObjekt* drauf = Objekt(11, 10);
    drauf->SetWinkel(0.25f);
    // Below the threshold: the remembered angle stays 0 and the object does not count as carried,
    // so the quarter turn that follows in the same tick still takes it along from (11, 10) to (10,
    // 11).
    plattform->SetWinkel(0.00005f);
    EXPECT_EQ(mbek->letzterWinkel, 0.0f);
    ErwarteNahe(drauf->GetPosition(), 11, 10);

    plattform->SetWinkel(Pi / 2);
    EXPECT_NEAR(mbek->letzterWinkel, Pi / 2, 1e-6f);
    ErwarteNahe(drauf->GetPosition(), 10, 11);
    EXPECT_NEAR(drauf->GetWinkel(), 0.25f + Pi / 2, 1e-6f);

    // While a script shifts the map block the platform is inactive: it only follows its carrier's pose.
    mbek->aktiv = false;
    // Without a new tick the object would stay put merely because it was carried a moment ago, and
    // the test would say nothing about the inactive platform.
    Tick();
    plattform->SetPosition(TVektor(20, 20, 0));
    ErwarteNahe(drauf->GetPosition(), 10, 11);
    // The remembered position moves on even while inactive; otherwise the next active move would
    // include the whole jump.
    EXPECT_EQ(mbek->letztePosition.x, 20.0f);
}

// Tiles: 1 floor, 2 destructible wall, 3 a tile that only monsters break (its flag set below).
const char* kAnhangTiles = R"(<tiles>
  <tile id="0"><grafik bild="t.png" x="0" y="0"/></tile>
  <tile><grafik bild="t.png" x="1" y="0"/></tile>
  <tile><grafik bild="t.png" x="1" y="0"/><zerstoerbar/></tile>
  <tile><grafik bild="t.png" x="1" y="0"/></tile>
</tiles>)";

TEST(TileAnhang, TheCarrierGoesWhenItsTilesAreGone)
{
    TileTestUmgebung umgebung;
    TileVerwaltung& tiles = umgebung.Lade(kAnhangTiles);
    // The tile is not destructible in the XML; this flag alone has to make it one that holds a
    // carrier. It must be set before the first update looks at the tiles.
    const_cast<TileDaten*>(tiles.GetTile(3))->flags = durchMonster;
    Welt welt;
    welt.karte.SetGroesse(4, 4);
    welt.karte.GetZelle(1, 1).tile[0] = 1;
    welt.karte.GetZelle(1, 1).tile[5] = 2;
    welt.karte.GetZelle(2, 1).tile[7] = 3;
    // Hands back the id, not the pointer, because the update may delete the object; GetObjekt then
    // answers with null.
    const auto Angehaengt = [&](float x, float y) {
        auto* o = new BasisObjekt(&welt, Objekt_IstAllzeitAktiv);
        o->SetPosition(TVektor(x, y, 0));
        o->AddKomponente(new TileAnhangKomponente, 0);
        return o->GetId();
    };
    // The cell is the whole-number part of the position: (1.5, 1.9) lies in cell (1, 1) and (2.2,
    // 1.1) in cell (2, 1).
    const int anWand = Angehaengt(1.5f, 1.9f);
    const int anMonsterTile = Angehaengt(2.2f, 1.1f);
    const int leer = Angehaengt(0.5f, 0.5f);
    // One carrier beyond each edge of the 4 x 4 map; all of them are left alone. Merely cutting
    // off the decimals would turn -0.5 and -0.1 into 0, an empty cell inside the map, and the
    // carrier would go.
    const int draussen[] = {Angehaengt(-0.5f, 1), Angehaengt(1, -0.1f), Angehaengt(4, 1), Angehaengt(1, 4.5f)};

    welt.Bewege(TestSicht());
    EXPECT_NE(welt.GetObjekt(anWand), nullptr);
    EXPECT_NE(welt.GetObjekt(anMonsterTile), nullptr);
    EXPECT_EQ(welt.GetObjekt(leer), nullptr); // an empty cell: gone in the first update
    for (int id : draussen)
        EXPECT_NE(welt.GetObjekt(id), nullptr);

    // The wall is shot away: only the floor stays, and the picture on it falls in the next update.
    welt.karte.GetZelle(1, 1).tile[5] = 0;
    welt.Bewege(TestSicht());
    EXPECT_EQ(welt.GetObjekt(anWand), nullptr);
    EXPECT_NE(welt.GetObjekt(anMonsterTile), nullptr);
    for (int id : draussen)
        EXPECT_NE(welt.GetObjekt(id), nullptr);
}
}
