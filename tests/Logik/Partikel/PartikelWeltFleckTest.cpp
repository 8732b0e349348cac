// PartikelWeltFleckTest.cpp -- the smudge ring: replacement of the oldest, stops at the map border and at
// tiles that block smudges, and the shock wave that pushes movable smudges.
#include "PartikelWeltTestHilfe.h"

#include <cmath>

#include "Speicher/TSpeicher.h"
#include "TileTestUmgebung.h"
#include "Welt/Welt.h"

using namespace Logik;

namespace
{
uint32_t Schmier(bool beweglich = true)
{
    return PartikelWeltTest::Definition(beweglich ? "schmier" : "fest", [&](Partikeleffektdefinition& d) {
        d.mIstSchmotter = true;
        d.mIstBeweglich = beweglich;
    });
}

TEST_F(PartikelWeltTest, RingErsetztDenAeltestenFleck)
{
    const uint32_t s = Schmier();
    for (int i = 0; i <= 5000; ++i)
    {
        Partikel p = Teil(s);
        p.position.x = float(i);
        welt.AddPartikel(p);
    }
    EXPECT_EQ(Anzahl(welt.GetFlecken()), 5000u);
    EXPECT_EQ(welt.GetFlecken()[0].position.x, 5000.0f);
    EXPECT_EQ(welt.GetFlecken()[1].position.x, 1.0f);
    EXPECT_EQ(welt.GetFleckPosition(), 1u);
    EXPECT_EQ(Anzahl(welt.GetPartikel()), 0u);
    // Smudges live on however old they grow.
    Frame(1000.0f);
    EXPECT_EQ(Anzahl(welt.GetFlecken()), 5000u);
}

TEST_F(PartikelWeltTest, RingWaechstMitSeinenFleckenUndSeinRecordNicht)
{
    const auto record = [](const PartikelWelt& w) {
        TSpeicher s;
        w.SpeichereZustand(s);
        return s.GetGroesse();
    };
    const uint32_t leer = record(welt);
    EXPECT_EQ(welt.GetFlecken().GetKapazitaet(), 0u);
    const uint32_t s = Schmier();
    for (int i = 0; i < 3; ++i)
        welt.AddPartikel(Teil(s));
    EXPECT_EQ(welt.GetFlecken().GetKapazitaet(), 64u);
    const uint32_t mitDreien = record(welt);
    for (int i = 3; i < 5000; ++i)
        welt.AddPartikel(Teil(s));
    EXPECT_EQ(welt.GetFlecken().GetKapazitaet(), 5056u);
    // Every place of the ring is listed whether it was made or not: only the smudges themselves add bytes.
    const uint32_t jeFleck = (mitDreien - leer) / 3;
    EXPECT_EQ(record(welt), leer + 5000 * jeFleck);
}

TEST_F(PartikelWeltTest, FleckeHaltenAmRandUndAnSperrendenTiles)
{
    TileTestUmgebung tiles;
    // Tile 1 is solid and blocks smudges; it stands at (5, 2).
    tiles.Lade(R"(<tiles><tile id="0"><grafik bild="t.png" x="0" y="0"/></tile>
      <tile><grafik bild="t.png" x="1" y="0"/><blockiertSchmodder/></tile></tiles>)");
    Welt w;
    w.karte.SetGroesse(10, 10);
    w.karte.GetZelle(5, 2).tile[4] = 1;
    PartikelWelt& pw = w.partikelWelt;
    pw.SetUhr(&uhr);
    const uint32_t s = Schmier();
    struct Fall
    {
        TVektor ort, tempo, soll;
    };
    const Fall faelle[] = {
        {{4.5f, 2.9f, 0}, {2, 1, 0}, {0, 1, 0}},       // runs into the tile on x only
        {{4.5f, 1.5f, 0}, {0, 2, 0}, {0, 2, 0}},       // passes beside it
        {{5.5f, 4.5f, 0}, {0, -8, 0}, {0, 0, 0}},      // from below into it
        {{0.3f, 5.0f, 0}, {-1, 0, 0}, {0, 0, 0}},      // 0.2 tiles inside the left border
        {{9.7f, 5.0f, 0}, {1, 0.5f, 0}, {0, 0.5f, 0}}, // the right border stops x only
        {{5.0f, 9.9f, 0}, {0, 1, 0}, {0, 0, 0}},       // the bottom border
    };
    for (const Fall& f : faelle)
    {
        Partikel p = Teil(s);
        p.position = f.ort;
        p.tempo = f.tempo;
        pw.AddPartikel(p);
    }
    Partikel draussen = Teil(s);
    draussen.position = TVektor(-3, 12, 0);
    draussen.tempo = TVektor(0.5f, 0, 0);
    pw.AddPartikel(draussen);
    uhr.letzterSchritt = TZeit::AusSekunden(0.25f);
    pw.Bewege();
    for (size_t i = 0; i < std::size(faelle); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(pw.GetFlecken()[uint32_t(i)].tempo.x, faelle[i].soll.x);
        EXPECT_EQ(pw.GetFlecken()[uint32_t(i)].tempo.y, faelle[i].soll.y);
    }
    // Outside the map it is put back on the map's edge first.
    EXPECT_NEAR(pw.GetFlecken()[6].position.x, 0.125f, 1e-6f);
    EXPECT_NEAR(pw.GetFlecken()[6].position.y, 9.99f, 1e-5f);

    // Without a world smudges move freely.
    Partikel frei = Teil(s);
    frei.tempo = TVektor(-4, 0, 0);
    welt.AddPartikel(frei);
    Frame(1.0f);
    EXPECT_EQ(welt.GetFlecken()[0].position.x, -4.0f);
    pw.Leere();
}

TEST_F(PartikelWeltTest, DruckwelleAlsTabelle)
{
    const uint32_t s = Schmier(), fest = Schmier(false);
    struct Fall
    {
        uint32_t definition;
        float winkel, abstand;
        float schub; // push along the angle
        bool dreht;
    };
    // Radius 4, strength 2, inner angle 0.5, outer 1.0, towards +x: full push 1 - 2 x 0.75 / 4 = 0.625 of 2.
    const Fall faelle[] = {
        {s, 0.0f, 2.0f, 1.25f, true}, {s, 0.75f, 2.0f, 0.625f, true},  {s, 0.9999f, 2.0f, 0.0f, true},
        {s, 1.2f, 2.0f, 0.0f, false}, {s, -0.25f, 2.0f, 1.25f, true},  {s, 0.0f, 4.0f, 0.0f, false},
        {s, 0.0f, 0.0f, 2.0f, true},  {fest, 0.0f, 2.0f, 0.0f, false},
    };
    for (const Fall& f : faelle)
    {
        Partikel p = Teil(f.definition);
        p.position = TVektor(10 + std::cos(f.winkel) * f.abstand, 20 + std::sin(f.winkel) * f.abstand, 0);
        welt.AddPartikel(p);
    }
    welt.WendeDruckwelleAn(4.0f, 2.0f, TVektor(10, 20, 0), 0.0f, 0.5f, 1.0f);
    for (size_t i = 0; i < std::size(faelle); ++i)
    {
        SCOPED_TRACE(i);
        const Partikel& p = welt.GetFlecken()[uint32_t(i)];
        EXPECT_NEAR(p.tempo.x, std::cos(faelle[i].winkel) * faelle[i].schub, 1e-3f);
        EXPECT_NEAR(p.tempo.y, std::sin(faelle[i].winkel) * faelle[i].schub, 1e-3f);
        EXPECT_EQ(p.tempo.z != 0.0f, faelle[i].dreht);
        EXPECT_LE(std::fabs(p.tempo.z), 3.1416f);
    }
}
}
