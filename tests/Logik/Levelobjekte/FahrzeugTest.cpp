// FahrzeugTest.cpp -- cars driving their orders and ramming creatures, trailers dragged behind them, and the harvester
// driven by player 1 or hunting as a boss.
#include <gtest/gtest.h>

#include <cmath>

#include "Kreiszahl.h"
#include "LevelobjektTestHilfe.h"
#include "Levelobjekte/FahrbarObjekt.h"
#include "Levelobjekte/FahrzeugAnhangObjekt.h"
#include "Levelobjekte/FahrzeugObjekt.h"
#include "Objekte/GeraeuschKomponente.h"
#include "Objekte/ObjektEigenschaften.h"
#include "Objekte/PlattformTestHilfe.h"
#include "Objekte/VektorTestHilfe.h"
#include "Profil/Errungenschaft.h"

using namespace Logik;
using namespace levelobjekttest;

namespace
{

class FahrzeugTest : public Levelstand
{
protected:
    void SetUp() override
    {
        Levelstand::SetUp();
        ObjektDef& d = Def("auto_lvl2");
        d.SetFloat("gesundheit", 100.0f);
        d.SetFloat("kollBreite", 2.0f);
        d.SetFloat("kollHoehe", 1.0f);
        d.SetSequenz("anim", grafik.Sequenz("auto", 2));
        FahrzeugObjekt::sendeSignal = [this](const std::string& s) { signale.push_back(s); };
    }
    void TearDown() override
    {
        FahrzeugObjekt::sendeSignal = nullptr;
        Levelstand::TearDown();
    }
    FahrzeugObjekt* Auto(const TVektor& p = TVektor(10, 20, 0))
    {
        auto* a = new FahrzeugObjekt(&w.welt);
        a->SetPosition(p);
        return a;
    }
    std::vector<std::string> signale;
};

TEST_F(FahrzeugTest, ACarCollidesAsACircleUntilItsDefinitionIsAppliedAgain)
{
    FahrzeugObjekt* a = Auto();
    EXPECT_EQ(a->Gesundheit, 100.0f);
    EXPECT_EQ(a->team, 0u);
    EXPECT_EQ(a->form.GetAnzahl(), 0u);
    EXPECT_EQ(a->form.GetRadius(), 0.8f);
    a->SetObjektDef("auto_lvl2");
    EXPECT_EQ(a->form.GetAnzahl(), 1u);
    EXPECT_EQ(a->LaufKollRadius, 0.75f);
    Def("auto_lvl2").SetFloat("laufKollRadius", 0.6f);
    a->SetObjektDef("auto_lvl2");
    EXPECT_EQ(a->LaufKollRadius, 0.6f);
    // Without health a car never moves.
    FahrzeugObjekt* wrack = Auto(TVektor(5, 5, 0));
    wrack->Gesundheit = 0.0f;
    wrack->Fahre(0.0f, 5.0f, 1.0f, "");
    Lauf(0.5f);
    EXPECT_EQ(wrack->GetPosition(), TVektor(5, 5, 0));
}

TEST_F(FahrzeugTest, OrdersChainAndSendTheirSignals)
{
    FahrzeugObjekt* a = Auto();
    a->Fahre(0.0f, 2.0f, 1.0f, "halb");
    a->Fahre(Pi / 2.0f, 0.0f, 0.5f, "steht");
    ASSERT_EQ(a->auftraege.size(), 2u);
    EXPECT_EQ(a->auftraege[1].start, a->auftraege[0].ende);
    EXPECT_EQ(a->auftraege[1].startTempo, 2.0f);
    EXPECT_EQ(a->GetAuftragsEnde(), a->auftraege[1].ende);
    Lauf(0.5f);
    EXPECT_NEAR(a->Tempo.x, 1.0f, 1e-4f);
    Lauf(0.5f);
    EXPECT_EQ(signale, std::vector<std::string>{"halb"});
    Lauf(0.25f);
    EXPECT_NEAR(a->GetWinkel(), Pi / 4.0f, 1e-4f);
    EXPECT_NEAR(a->Tempo.Laenge(), 1.0f, 1e-4f);
    Lauf(0.3f);
    EXPECT_EQ(signale, (std::vector<std::string>{"halb", "steht"}));
    EXPECT_EQ(a->GetAuftragsEnde(), w.welt.zeit.jetzt);

    // An order of no length ends in the next update with its signal and moves nothing.
    const TVektor p = a->GetPosition();
    a->Tempo = TVektor(0, 0, 0);
    a->Fahre(0.0f, 9.0f, 0.0f, "sofort");
    Lauf(0.1f);
    EXPECT_EQ(signale.back(), "sofort");
    EXPECT_EQ(a->GetPosition(), p);
}

TEST_F(FahrzeugTest, WithoutOrdersACarRollsOut)
{
    FahrzeugObjekt* a = Auto();
    a->Fahre(0.0f, 2.0f, 0.1f, "");
    a->Fahre(0.0f, 2.0f, 10.0f, "");
    Lauf(0.1f);
    const TVektor v = a->Tempo;
    EXPECT_NEAR(v.x, 2.0f, 1e-5f);
    a->LoescheAuftraege();
    for (int i = 0; i < 10; ++i)
        Lauf(0.1f);
    EXPECT_NEAR(a->Tempo.x, v.x * 0.9f, 1e-4f);
    EXPECT_TRUE(signale.empty());
    // Slower than 0.1 it stops.
    for (int i = 0; i < 300; ++i)
        Lauf(0.1f);
    EXPECT_EQ(a->Tempo, TVektor(0, 0, 0));
}

TEST_F(FahrzeugTest, ACarHurtsEnemiesItTouchesAndSoundsItsEngine)
{
    Def("auto_lvl2").SetFloat("tempoSchaden", 2.0f);
    Def("auto_lvl2").SetFloat("basisSchaden", 1.0f);
    FahrzeugObjekt* a = Auto();
    a->SetObjektDef("auto_lvl2");
    auto* motor = new GeraeuschKomponente;
    a->AddKomponente(motor, 0);
    // Creatures that do not block the car's way.
    auto* feind = new TestKreatur(&w.welt, TVektor(11.2f, 20, 0), 0.3f, MonsterObjekt::StandardFlags);
    feind->Gesundheit = 1000.0f;
    auto* freund = new TestKreatur(&w.welt, TVektor(10, 20.7f, 0), 0.3f, MonsterObjekt::StandardFlags);
    freund->team = 0;
    a->Fahre(0.0f, 2.0f, 0.0f, "");
    a->Fahre(0.0f, 2.0f, 10.0f, "");
    Lauf(0.1f);
    ASSERT_EQ(feind->schaeden.size(), 1u);
    // (|0 - 2| x 2 + 1) x 0.1 s.
    EXPECT_NEAR(feind->schaeden[0].menge, 0.5f, 1e-4f);
    EXPECT_EQ(feind->schaeden[0].art, unsigned(Schaden_Explosion));
    EXPECT_EQ(feind->schaeden[0].taeter, a);
    EXPECT_TRUE(freund->schaeden.empty());
    EXPECT_NEAR(motor->frequenz, 10000.0f + 0.5f * 34100.0f, 1e-2f);
    // Damaged to nothing it dies once and stands still for good.
    EXPECT_EQ(a->NimmSchaden(feind, TVektor(), 150.0f, TVektor(), Schaden_Schuss, true), SchadenReaktion_Metall);
    const TVektor p = a->GetPosition();
    Lauf(0.5f);
    EXPECT_EQ(a->GetPosition(), p);
}

TEST_F(FahrzeugTest, ATrailerFollowsItsCarAtTheJoint)
{
    FahrzeugObjekt* a = Auto(TVektor(10, 20, 0));
    auto* anhang = new FahrzeugAnhangObjekt(&w.welt);
    anhang->SetPosition(TVektor(8, 20, 0));
    anhang->gelenk = TVektor(1, 0, 0);
    anhang->SetVorgaenger(a);
    EXPECT_EQ(anhang->haken, TVektor(-1, 0, 0));
    EXPECT_TRUE(anhang->GetFlags() & Objekt_IstAllzeitAktiv);
    EXPECT_FALSE(anhang->GetFlags() & Objekt_IstLebendig);
    // An S-curve: the joint stays on the hitch and the trailer points from its centre to it.
    a->Fahre(0.0f, 2.0f, 0.5f, "");
    a->Fahre(1.0f, 2.0f, 1.0f, "");
    a->Fahre(-1.0f, 2.0f, 2.0f, "");
    for (int i = 0; i < 35; ++i)
    {
        Lauf(0.1f);
        const float w = anhang->GetWinkel();
        const TVektor gelenk = anhang->GetPosition() + TVektor(std::cos(w), std::sin(w), 0);
        const float aw = a->GetWinkel();
        const TVektor haken = a->GetPosition() - TVektor(std::cos(aw), std::sin(aw), 0);
        ASSERT_NEAR(gelenk.x, haken.x, 1e-4f) << i;
        ASSERT_NEAR(gelenk.y, haken.y, 1e-4f) << i;
    }
    EXPECT_GT(anhang->Tempo.Laenge(), 1.0f);
    // In a step without time the velocity stays what it was.
    const TVektor v = anhang->Tempo;
    EXPECT_TRUE(anhang->Bewege(TZeit(), w.ansicht));
    EXPECT_EQ(anhang->Tempo, v);

    // Moving the joint keeps the trailer where it is and moves the hitch instead.
    const TVektor p = anhang->GetPosition();
    ObjektFloatEigenschaft x("HängePos X", anhang, 0.5f);
    anhang->SetEigenschaft(x);
    EXPECT_EQ(anhang->GetPosition(), p);
    EXPECT_EQ(anhang->gelenk.x, 0.5f);
    const float w = anhang->GetWinkel(), aw = a->GetWinkel();
    const TVektor gelenk = p + TVektor(0.5f * std::cos(w), 0.5f * std::sin(w), 0);
    const TVektor haken =
        a->GetPosition() + TVektor(anhang->haken.x * std::cos(aw) - anhang->haken.y * std::sin(aw),
                                   anhang->haken.x * std::sin(aw) + anhang->haken.y * std::cos(aw), 0);
    EXPECT_NEAR(gelenk.x, haken.x, 1e-4f);
    EXPECT_NEAR(gelenk.y, haken.y, 1e-4f);

    // Without its car it stands still and keeps its velocity value.
    delete a;
    Lauf(0.1f);
    EXPECT_EQ(anhang->GetPosition(), p);
    EXPECT_EQ(anhang->Tempo, v);
    EXPECT_EQ(anhang->GetVorgaenger(), nullptr);
}

// A platform hung on a car (what lies on it should ride along) whose area holds the car: driving an S-curve, the car
// keeps its own course, exactly that of a car alone, and the crate on it keeps its place.
TEST_F(FahrzeugTest, APlatformHungOnACarAroundItCarriesTheLoadNotTheCar)
{
    FahrzeugObjekt* a = Auto(TVektor(10, 20, 0));
    FahrzeugObjekt* allein = Auto(TVektor(10, 5, 0));
    BasisObjekt* q = plattformtest::HaengePlattformAn(*a, 4, 4);
    auto* kiste = new BasisObjekt(&w.welt);
    kiste->SetPosition(TVektor(10.5f, 20.5f, 0));
    const TVektor kisteAufIhm = plattformtest::ImTraeger(*a, *kiste);
    for (FahrzeugObjekt* f : {a, allein})
    {
        f->Fahre(0.0f, 2.0f, 0.5f, "");
        f->Fahre(1.0f, 2.0f, 1.0f, "");
        f->Fahre(-1.0f, 2.0f, 2.0f, "");
    }
    for (int i = 0; i < 35; ++i)
    {
        Lauf(0.1f);
        EXPECT_NEAR(a->GetPosition().x, allein->GetPosition().x, 1e-3f);
        EXPECT_NEAR(a->GetPosition().y - allein->GetPosition().y, 15.0f, 1e-3f);
        EXPECT_NEAR(a->GetWinkel(), allein->GetWinkel(), 1e-5f);
        ErwarteNahe(plattformtest::ImTraeger(*a, *q), 0, 0);
        plattformtest::ErwarteStarr(kisteAufIhm, plattformtest::ImTraeger(*a, *kiste), "the crate on the car");
    }
    EXPECT_GT(std::fabs(a->GetWinkel()), 0.5f);
    EXPECT_GT(a->GetPosition().x, 13.0f);
}

class FahrbarTest : public Levelstand
{
protected:
    void SetUp() override
    {
        Levelstand::SetUp();
        ObjektDef& d = Def("maehdrescher");
        d.SetFloat("gesundheit", 200.0f);
        d.SetFloat("kollRadius", 1.0f);
        d.SetFloat("kollBreite", 1.0f);
        d.SetFloat("kollHoehe", 0.5f);
        d.SetFloat("beschleunigung", 4.0f);
        d.SetFloat("rueckLangsam", 0.5f);
        d.SetFloat("bremse", 0.5f);
        d.SetFloat("basisLenkung", 1.0f);
        d.SetFloat("fahrLenkung", 0.5f);
        d.SetFloat("basisSchaden", 5.0f);
        d.SetFloat("schadenFrontSkal", 3.0f);
        d.SetFloat("erringt", 1.0f);
        d.SetZeit("rueckdauer", TZeit::AusSekunden(1.0f));
        d.SetSequenz("anim", grafik.Sequenz("drescher", 2));
        gErrungenschaftsZiel = [this](const std::string& id) { errungenschaften.push_back(id); };
    }
    void TearDown() override
    {
        gErrungenschaftsZiel = nullptr;
        Levelstand::TearDown();
    }
    FahrbarObjekt* Drescher()
    {
        auto* f = new FahrbarObjekt(&w.welt);
        f->SetPosition(TVektor(20, 20, 0));
        return f;
    }
    std::vector<std::string> errungenschaften;
};

TEST_F(FahrbarTest, DrivenByPlayerOneItAcceleratesBrakesAndReverses)
{
    FahrbarObjekt* f = Drescher();
    EXPECT_EQ(f->MaxGesundheit, 200.0f);
    EXPECT_FLOAT_EQ(f->form.GetRadius(), std::sqrt(1.25f));
    f->SetAktiv(FahrbarObjekt::GEFAHREN);
    SpielerEingabe& e = gSpielerEingabe[0];
    e.bewegung.y = -1.0f;
    Lauf(0.1f);
    // 4 x 0.1 ahead, then braked by 0.5^0.1.
    EXPECT_NEAR(f->Tempo.x, 0.4f * std::pow(0.5f, 0.1f), 1e-5f);
    for (int i = 0; i < 9; ++i)
        Lauf(0.1f);
    // Released, it only brakes: half its speed after a second.
    e.bewegung.y = 0.0f;
    const float v = f->Tempo.x;
    for (int i = 0; i < 10; ++i)
        Lauf(0.1f);
    EXPECT_NEAR(f->Tempo.x, v * 0.5f, 1e-4f);
    EXPECT_EQ(f->GetWinkel(), 0.0f);

    // Rolling backwards the acceleration is halved and the steering mirrored.
    f->Tempo = TVektor(-1, 0, 0);
    e.bewegung.y = 1.0f;
    e.bewegung.x = 1.0f;
    Lauf(0.1f);
    EXPECT_LT(f->GetWinkel(), 0.0f);
    EXPECT_NEAR(f->GetWinkel(), -(1.0f + 1.2f * 0.5f) * 0.1f, 1e-3f);

    // The alternative fire starts its film.
    f->altFeuerFilm = "hupe";
    e.aktionen[SPIELER_WURF] = AKTION_RUNTER | AKTION_GEHALTEN;
    Lauf(0.1f);
    EXPECT_TRUE(FilmVerlangt("hupe"));
}

TEST_F(FahrbarTest, ItMowsCreaturesAndTheHundredthKillGivesTheAchievement)
{
    FahrbarObjekt* f = Drescher();
    f->SetAktiv(FahrbarObjekt::GEFAHREN);
    TestKreatur* seite = Ziel(TVektor(20, 20.6f, 0), 0.3f);
    for (int i = 0; i < 101; ++i)
    {
        TestKreatur* vorn = Ziel(TVektor(21.2f, 20, 0), 0.3f);
        vorn->Gesundheit = 1.0f;
        Lauf(0.1f);
        ASSERT_EQ(vorn->schaeden.size(), 1u);
        // 5 x 0.1 s, three times at the front.
        ASSERT_NEAR(vorn->schaeden[0].menge, 1.5f, 1e-5f);
        delete vorn;
        if (i == 98)
        {
            EXPECT_TRUE(errungenschaften.empty());
        }
    }
    EXPECT_EQ(f->abschuesse, 101u);
    EXPECT_EQ(errungenschaften, std::vector<std::string>{"story08_dresch"});
    ASSERT_FALSE(seite->schaeden.empty());
    EXPECT_NEAR(seite->schaeden[0].menge, 0.5f, 1e-5f);
}

TEST_F(FahrbarTest, TheBossHuntsPlayerOneBacksOffFromWallsAndTakesNoDamage)
{
    // Slow, so that it stays far from the player while it hunts.
    Def("maehdrescher").SetFloat("beschleunigung", 1.0f);
    FahrbarObjekt* f = Drescher();
    f->kollisionsFilm = "bums";
    f->SetAktiv(FahrbarObjekt::BOSSKAMPF);
    EXPECT_TRUE(f->IstAggressiv());
    // Without player 1 it stands for good.
    Lauf(0.1f);
    EXPECT_EQ(f->modus, FahrbarObjekt::STEHEN);

    f->SetAktiv(FahrbarObjekt::BOSSKAMPF);
    TestSpieler spieler(&w.welt, TVektor(30, 20, 0));
    Lauf(0.1f);
    EXPECT_GT(f->Tempo.x, 0.0f);
    EXPECT_EQ(f->NimmSchaden(&spieler, TVektor(), 50.0f, TVektor(), Schaden_Schuss, true), SchadenReaktion_Stein);
    EXPECT_EQ(f->Gesundheit, 200.0f);

    // A wall hit: it backs off for a second, with its film; hits while backing off or just after change nothing.
    for (int i = 0; i < 5; ++i)
        Lauf(0.1f);
    EXPECT_TRUE(f->StoesstAn(TVektor(21.5f, 20, 0)));
    EXPECT_EQ(FilmStarts("bums"), 1);
    EXPECT_EQ(f->rueckBis, w.welt.zeit.jetzt + TZeit::AusSekunden(1.0f));
    const float vorwaerts = f->Tempo.x;
    Lauf(0.1f);
    EXPECT_LT(f->Tempo.x, vorwaerts);
    f->StoesstAn(TVektor(21.5f, 20, 0));
    for (int i = 0; i < 12; ++i)
        Lauf(0.1f);
    f->StoesstAn(TVektor(21.5f, 20, 0));
    EXPECT_EQ(FilmStarts("bums"), 1);
    for (int i = 0; i < 5; ++i)
        Lauf(0.1f);
    f->StoesstAn(TVektor(21.5f, 20, 0));
    EXPECT_EQ(FilmStarts("bums"), 2);
}
}
