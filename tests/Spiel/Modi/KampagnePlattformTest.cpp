// KampagnePlattformTest.cpp -- moving platforms in a running story level: what they carry stays on the map, and the
// level's scripts go on, however a script turns the platforms' carriers.
#include <gtest/gtest.h>

#include "KampagneTestHilfe.h"
#include "Objekte/KomponentenHelfer.h"
#include "Objekte/ObjektEigenschaften.h"

using namespace KampagneTest;

namespace
{
// A plain object at that place, named, with the carry-along component over an area of that size, as a level places it.
Logik::BasisObjekt* Plattform(Logik::Welt& w, const std::string& name, const TVektor& wo, float breite, float hoehe)
{
    auto* q = new Logik::BasisObjekt(&w);
    q->SetPosition(wo);
    q->SetEigename(name);
    q->AddKomponente(Logik::KomponentenHelfer::ErstelleKomponente("MitbewegungKomponente"), -1);
    q->SetEigenschaft(Logik::ObjektFloatEigenschaft("K!0 Bereichbreite", q, breite));
    q->SetEigenschaft(Logik::ObjektFloatEigenschaft("K!0 Bereichhöhe", q, hoehe));
    return q;
}

class KampagnePlattformTest : public KampagneTest::KampagneTest
{
};

// Two platforms, each hung on the other's carrier (the player and an object beside him), both carriers turned by a
// script a fifth of a turn every frame: each platform turns the other's carrier about its own, and on the 20 x 12 map
// the player was thrown tiles beyond its edge within a second, where the level's objects around him sleep and their
// scripts stop. Carried, the player keeps to the map: a platform that would carry him off leaves him where he stands.
TEST_F(KampagnePlattformTest, ZweiPlattformenUmEinanderWerfenDenSpielerNichtVonDerKarte)
{
    SchreibeLevel(0, [](Logik::Welt& w) {
        Spieler(w, TVektor(4, 6, 0))->SetEigename("spieler");
        auto* z = new Logik::BasisObjekt(&w);
        z->SetPosition(TVektor(8, 6, 0));
        z->SetEigename("z0");
        Plattform(w, "q0", TVektor(4, 6, 0), 20, 14);
        Plattform(w, "q1", TVektor(8, 6, 0), 20, 14);
        auto* dreher = new Logik::BasisObjekt(&w);
        dreher->SetPosition(TVektor(4, 11, 0));
        dreher->SetDauerSkript(
            "return h(); } int n = 0; float w = 0; float h() { n++;\n"
            "  if (n == 1) { HaengeAn(\"q0\", \"spieler\"); HaengeAn(\"q1\", \"z0\"); return 0.0f; }\n"
            "  w += 0.2f; GetSpieler().SetWinkel(w); FindeObjekt(\"z0\").SetWinkel(w);\n"
            "  SetProfilFloat(\"dreher\", n); return 0.0f;");
        // An honest script beside it, once a frame.
        auto* zeuge = new Logik::BasisObjekt(&w);
        zeuge->SetPosition(TVektor(5, 11, 0));
        zeuge->SetDauerSkript("SetProfilFloat(\"zeuge\", GetProfilFloat(\"zeuge\") + 1); return 0.0f;");
    });
    KampagneModus& k = StarteStory();
    Frames(2);
    ASSERT_EQ(k.levelNr, 0u);
    Logik::BasisObjekt* spieler = Logik::aktuelleWelt->FindeObjekt("spieler");
    ASSERT_NE(spieler, nullptr);
    ASSERT_NE(Logik::aktuelleWelt->FindeObjekt("q0")->GetVater(), nullptr) << "the script hung the platforms";
    const Logik::Karte& karte = Logik::aktuelleWelt->karte;
    float weitester = 0.0f;
    int bilder = 0;
    for (; bilder < 150; ++bilder)
    {
        Frame();
        const TVektor p = spieler->GetPosition();
        ASSERT_TRUE(karte.IstInnen(p.x, p.y)) << "frame " << bilder << ": the player stands at " << p.x << ", " << p.y;
        weitester = std::max(weitester, std::hypot(p.x - 4.0f, p.y - 6.0f));
    }
    EXPECT_EQ(bilder, 150);
    EXPECT_GT(weitester, 1.0f) << "the platforms carried the player";
    // Both scripts still run, every frame.
    const float dreher = LevelWert("dreher"), zeuge = LevelWert("zeuge");
    Frames(10);
    EXPECT_EQ(LevelWert("dreher"), dreher + 10.0f);
    EXPECT_EQ(LevelWert("zeuge"), zeuge + 10.0f);
}
}
