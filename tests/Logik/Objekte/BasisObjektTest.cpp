// BasisObjektTest.cpp -- the object base: parents and children, angles, components, sound distance.
#include <gtest/gtest.h>

#include <numbers>

#include "Kreiszahl.h"
#include "VektorTestHilfe.h"
#include "WeltTestHilfe.h"

using namespace Logik;
using namespace WeltTest;

namespace
{
TEST(BasisObjektPose, ParentsCarryChildrenAndGrandchildren)
{
    Welt welt;
    auto* vater = new BasisObjekt(&welt);
    auto* kind = new BasisObjekt(&welt);
    auto* enkel = new BasisObjekt(&welt);
    vater->SetPosition(TVektor(2, 3, 1));
    kind->SetPosition(TVektor(3, 3, 1));
    enkel->SetPosition(TVektor(4, 3, 0));
    kind->SetVater(vater);
    enkel->SetVater(kind);
    ErwarteNahe(kind->GetSubPosition(), 1, 0, 0);
    ErwarteNahe(enkel->GetSubPosition(), 1, 0, -1);

    vater->SetPosition(TVektor(12, 13, 2));
    ErwarteNahe(kind->GetPosition(), 13, 13, 2);
    ErwarteNahe(enkel->GetPosition(), 14, 13, 1);

    // A quarter turn of the parent swings the child at (1, 0) to (0, 1) and turns it along.
    vater->SetWinkel(Pi / 2);
    ErwarteNahe(kind->GetPosition(), 12, 14, 2);
    ErwarteNahe(enkel->GetPosition(), 12, 15, 1);
    EXPECT_NEAR(kind->GetWinkel(), Pi / 2, 1e-6f);
    EXPECT_NEAR(enkel->GetWinkel(), Pi / 2, 1e-6f);
}

TEST(BasisObjektPose, JoiningAParentKeepsTheWorldPose)
{
    BasisObjekt vater(nullptr), kind(nullptr);
    vater.SetPosition(TVektor(4, 5, 0));
    vater.SetWinkel(Pi / 2);
    kind.SetPosition(TVektor(5, 5, 0));
    kind.SetWinkel(1.0f);
    kind.SetVater(&vater);
    ErwarteNahe(kind.GetPosition(), 5, 5, 0);
    ErwarteNahe(kind.GetSubPosition(), 0, -1, 0);
    EXPECT_NEAR(kind.GetSubWinkel(), 1.0f - Pi / 2, 1e-6f);
    ASSERT_EQ(vater.GetKinder().size(), 1u);

    kind.LoeseVomVater();
    EXPECT_TRUE(vater.GetKinder().empty());
    EXPECT_EQ(kind.GetVater(), nullptr);
    ErwarteNahe(kind.GetSubPosition(), 5, 5, 0);
}

TEST(BasisObjektPose, AnglesWithoutParentAreNotReduced)
{
    BasisObjekt o(nullptr);
    o.SetWinkel(7.0f);
    EXPECT_EQ(o.GetWinkel(), 7.0f);
    EXPECT_NEAR(o.GetSubWinkel(), 0.7168145f, 1e-6f);
    o.SetWinkel(-7.0f);
    EXPECT_NEAR(o.GetSubWinkel(), -0.7168145f, 1e-6f);
}

TEST(BasisObjektPose, DeletingAParentLeavesItsChildrenInPlace)
{
    Welt welt;
    auto* vater = new BasisObjekt(&welt);
    auto* a = new BasisObjekt(&welt);
    auto* b = new BasisObjekt(&welt);
    vater->SetPosition(TVektor(1, 1, 0));
    a->SetPosition(TVektor(2, 1, 0));
    b->SetPosition(TVektor(3, 1, 0));
    a->SetVater(vater);
    b->SetVater(vater);
    vater->SetWinkel(Pi);
    delete vater;
    EXPECT_EQ(a->GetVater(), nullptr);
    EXPECT_EQ(b->GetVater(), nullptr);
    ErwarteNahe(a->GetPosition(), 0, 1, 0);
    ErwarteNahe(b->GetPosition(), -1, 1, 0);
    ErwarteNahe(b->GetSubPosition(), -1, 1, 0);
    // Deleting a child takes it off its parent's list.
    a->SetVater(b);
    delete a;
    EXPECT_TRUE(b->GetKinder().empty());
}

TEST(BasisObjektKomponenten, ComponentsFollowTheirCarrier)
{
    Protokoll p;
    Welt welt;
    auto* o = new BasisObjekt(nullptr);
    auto* k0 = new ProtokollKomponente(&p, "k0");
    auto* k1 = new ProtokollKomponente(&p, "k1");
    EXPECT_EQ(k0->GetSlot(), -1);
    EXPECT_EQ(o->AddKomponente(k0, -1), 0);
    EXPECT_EQ(o->AddKomponente(k1, 5), 5);
    EXPECT_EQ(o->GetKomponenten().GetKapazitaet(), 64u);
    EXPECT_EQ(k1->GetTraeger(), o);
    EXPECT_EQ(k1->GetSlot(), 5);
    EXPECT_EQ(o->GetKomponente(5), k1);
    EXPECT_EQ(o->GetKomponente(4), nullptr);
    EXPECT_EQ(o->GetKomponente(-1), nullptr);

    welt.RegistriereObjekt(o);
    o->SetPosition(TVektor(1, 1, 0));
    o->SetWinkel(1.0f);
    o->Bewege(TZeit(7), Ansicht(0, 0, 1, 1));
    o->Deaktiviere();
    EXPECT_EQ(p, (Protokoll{"k0:welt", "k1:welt", "k0:bewegt", "k1:bewegt", "k0:gedreht", "k1:gedreht", "k0:bewege 7",
                            "k1:bewege 7", "k0:deaktiviere", "k1:deaktiviere"}));
    p.clear();
    delete o;
    EXPECT_EQ(p, (Protokoll{"k0:keine welt", "k1:keine welt", "k0:weg", "k1:weg"}));
}

TEST(BasisObjektKomponenten, SlotBeyondTheTableGrowsItAndADisplacedComponentIsDeleted)
{
    Protokoll p;
    BasisObjekt o(nullptr);
    o.AddKomponente(new ProtokollKomponente(&p, "alt"), 100);
    EXPECT_EQ(o.GetKomponenten().GetKapazitaet(), 128u);
    auto* neu = new ProtokollKomponente(&p, "neu");
    o.AddKomponente(neu, 100);
    EXPECT_EQ(p, (Protokoll{"alt:weg"}));
    EXPECT_EQ(o.GetKomponente(100), neu);

    neu->TrenneVomTraeger();
    EXPECT_EQ(neu->GetTraeger(), nullptr);
    EXPECT_EQ(neu->GetSlot(), -1);
}

TEST(BasisObjektSound, VolumeFallsWithTheDistanceToPlayerOne)
{
    Welt welt;
    auto* o = new BasisObjekt(&welt);
    o->SetPosition(TVektor(10, 0, 0));
    EXPECT_FLOAT_EQ(o->GetSoundLautstaerke(), 0.5f); // no player 1

    auto* spieler = new BasisObjekt(&welt);
    welt.spieler[0] = spieler;
    spieler->SetPosition(TVektor(0, 0, 0));
    EXPECT_NEAR(o->GetSoundLautstaerke(), 0.5f, 1e-6f);
    o->SetPosition(TVektor(3, 4, 0));
    EXPECT_NEAR(o->GetSoundLautstaerke(), 0.75f, 1e-6f);
    o->SetPosition(TVektor(0, 0, 2));
    EXPECT_NEAR(o->GetSoundLautstaerke(), 0.9f, 1e-6f);
    o->SetPosition(TVektor(25, 0, 0));
    EXPECT_EQ(o->GetSoundLautstaerke(), 0.0f);
    welt.spieler[0] = nullptr;

    BasisObjekt ohneWelt(nullptr);
    EXPECT_FLOAT_EQ(ohneWelt.GetSoundLautstaerke(), 0.5f);
}

TEST(BasisObjektHilfe, VorzeichenOfZerosIsZero)
{
    const std::pair<float, int> faelle[] = {{-2.5f, -1}, {3.0f, 1}, {0.0f, 0}, {-0.0f, 0}, {-1e-30f, -1}};
    for (const auto& [wert, erwartet] : faelle)
        EXPECT_EQ(Vorzeichen(wert), erwartet) << wert;
}
}
