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
// Exercises an object's place in a tree, the components it carries and the volume of its sounds.
// An object has a world pose and one relative to its parent; a change to the parent runs down the
// tree and recomputes the world poses below, while a change of parent keeps the world pose and
// recomputes the relative one. ProtokollKomponente appends an entry such as "k0:bewegt" to a
// shared Protokoll for each notice it gets, so the tests can compare the exact order of calls.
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
    // The parent is not turned yet, so the relative position is the plain difference: (3,3,1) -
    // (2,3,1) = (1,0,0). The grandchild is measured from the child, not from the root.
    ErwarteNahe(kind->GetSubPosition(), 1, 0, 0);
    ErwarteNahe(enkel->GetSubPosition(), 1, 0, -1);

    vater->SetPosition(TVektor(12, 13, 2));
    ErwarteNahe(kind->GetPosition(), 13, 13, 2);
    ErwarteNahe(enkel->GetPosition(), 14, 13, 1);

    // A quarter turn of the parent swings the child at (1, 0) to (0, 1) and turns it along.
    vater->SetWinkel(Pi / 2);
    ErwarteNahe(kind->GetPosition(), 12, 14, 2);
    // The grandchild's own offset (1, 0, -1) turns as well: from the child at (12, 14, 2) it now
    // points to (0, 1, -1). Height is untouched by the turn.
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
    // The world offset (1, 0) is turned back by the parent's quarter turn, which gives (0, -1).
    ErwarteNahe(kind.GetSubPosition(), 0, -1, 0);
    EXPECT_NEAR(kind.GetSubWinkel(), 1.0f - Pi / 2, 1e-6f);
    ASSERT_EQ(vater.GetKinder().size(), 1u);

    kind.LoeseVomVater();
    EXPECT_TRUE(vater.GetKinder().empty());
    EXPECT_EQ(kind.GetVater(), nullptr);
    // Without a parent the relative position is the world position.
    ErwarteNahe(kind.GetSubPosition(), 5, 5, 0);
}

TEST(BasisObjektPose, AnglesWithoutParentAreNotReduced)
{
    BasisObjekt o(nullptr);
    o.SetWinkel(7.0f);
    EXPECT_EQ(o.GetWinkel(), 7.0f);
    // The relative angle drops whole turns and keeps its sign: 7 - 2 Pi = 0.7168, and -7 gives
    // -0.7168.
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
    // Half a turn about (1, 1) takes the children from x = 2 and 3 to x = 0 and -1. They must stay
    // at these places once the parent is gone, not return to where they were first put.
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

// A turn of a chain's head moves each object below once, parents before children and each child after its
// elder sibling's whole subtree: a child that walked its own subtree as it followed moved the tail of a chain once for
// every object above it, 2,016 moves for this chain where 63 do.
TEST(BasisObjektPose, AMoveOfTheHeadMovesEachObjectOfItsTreeOnce)
{
    // Declared before the world and so destroyed after it: a component that reports while the
    // world is torn down still finds its log.
    Protokoll p;
    Welt welt;
    std::vector<BasisObjekt*> kette;
    for (unsigned i = 0; i < BasisObjekt::MaxKette; ++i)
    {
        auto* o = new BasisObjekt(&welt);
        o->SetPosition(TVektor(float(i), 0, 0));
        if (!kette.empty())
            o->SetVater(kette.back());
        o->AddKomponente(new ProtokollKomponente(&p, "n" + std::to_string(i)), -1);
        kette.push_back(o);
    }
    auto* seite = new BasisObjekt(&welt);
    seite->SetPosition(TVektor(1, 1, 0));
    seite->SetVater(kette[1]);
    seite->AddKomponente(new ProtokollKomponente(&p, "s"), -1);
    // SetVater refuses without throwing, so this makes sure that even the last link was accepted.
    ASSERT_EQ(kette.back()->GetVater(), kette[kette.size() - 2]);

    // Building the chain has already logged notices; only those of the turn are to be compared.
    p.clear();
    kette[0]->SetWinkel(Pi / 2);
    // The head turns on the spot and reports no move. Everything below it changes both place and
    // angle, and reports the move first.
    Protokoll erwartet{"n0:gedreht"};
    for (size_t i = 1; i < kette.size(); ++i)
        erwartet.insert(erwartet.end(), {"n" + std::to_string(i) + ":bewegt", "n" + std::to_string(i) + ":gedreht"});
    // seite is the younger child of n1, so its turn comes after n2 and all that hangs below n2.
    erwartet.insert(erwartet.end(), {"s:bewegt", "s:gedreht"});
    EXPECT_EQ(p, erwartet);
    for (size_t i = 0; i < kette.size(); ++i)
    {
        ErwarteNahe(kette[i]->GetPosition(), 0, float(i), 0);
        EXPECT_NEAR(kette[i]->GetWinkel(), Pi / 2, 1e-6f) << i;
    }
    ErwarteNahe(seite->GetPosition(), -1, 1, 0);

    p.clear();
    kette[0]->SetPosition(TVektor(10, 0, 0));
    erwartet = {};
    for (size_t i = 0; i < kette.size(); ++i)
        erwartet.push_back("n" + std::to_string(i) + ":bewegt");
    // A pure shift changes no angle, so there is one notice per object, this time including the
    // head.
    erwartet.push_back("s:bewegt");
    EXPECT_EQ(p, erwartet);
    ErwarteNahe(kette.back()->GetPosition(), 10, float(kette.size() - 1), 0);
}

// What may hang where: a loop never, a chain no longer than MaxKette objects from its root down, a tree no larger than
// MaxBaum; a refused parent changes nothing.
TEST(BasisObjektPose, ChainsAndTreesPastTheirBoundsAreRefused)
{
    using A = BasisObjekt::Anhang;
    Welt welt;
    const auto Kette = [&](unsigned laenge) {
        std::vector<BasisObjekt*> k;
        for (unsigned i = 0; i < laenge; ++i)
        {
            k.push_back(new BasisObjekt(&welt));
            if (i > 0)
                k[i]->SetVater(k[i - 1]);
        }
        return k;
    };
    const std::vector<BasisObjekt*> a = Kette(BasisObjekt::MaxKette);
    ASSERT_EQ(a.back()->GetVater(), a[a.size() - 2]);
    auto* einzeln = new BasisObjekt(&welt);
    // A null parent is permitted for an object that has none.
    EXPECT_EQ(einzeln->PruefeVater(nullptr), A::Erlaubt);
    EXPECT_EQ(a[3]->PruefeVater(a[5]), A::Kreis);
    EXPECT_EQ(a[3]->PruefeVater(a[3]), A::Kreis);
    // The last object already stands at place MaxKette. One link higher, in the next check, the
    // newcomer takes that last place itself, beside the existing child.
    EXPECT_EQ(einzeln->PruefeVater(a.back()), A::ZuLang);
    EXPECT_EQ(einzeln->PruefeVater(a[a.size() - 2]), A::Erlaubt);

    // A chain hung into another counts from that one's root to its own end.
    const std::vector<BasisObjekt*> b = Kette(30);
    // With MaxKette at 64, a[33] is the 34th object from the root and 34 + 30 = 64 just fits;
    // below a[34] it would be 65.
    EXPECT_EQ(b[0]->PruefeVater(a[33]), A::Erlaubt);
    EXPECT_EQ(b[0]->PruefeVater(a[34]), A::ZuLang);
    b[0]->SetVater(a[34]);
    EXPECT_EQ(b[0]->GetVater(), nullptr);
    // The one child is a[35]; the refused chain has left no entry in the list.
    EXPECT_EQ(a[34]->GetKinder().size(), 1u);
    // Refused, an attached object keeps its parent.
    b[1]->SetVater(a.back());
    EXPECT_EQ(b[1]->GetVater(), b[0]);

    // A tree of MaxBaum objects takes no more, but its own objects may move within it.
    auto* wurzel = new BasisObjekt(&welt);
    std::vector<BasisObjekt*> blaetter;
    // Counts from 1 because the root is itself one of the MaxBaum objects.
    for (unsigned i = 1; i < BasisObjekt::MaxBaum; ++i)
    {
        blaetter.push_back(new BasisObjekt(&welt));
        blaetter.back()->SetVater(wurzel);
    }
    ASSERT_EQ(wurzel->GetKinder().size(), BasisObjekt::MaxBaum - 1);
    EXPECT_EQ(einzeln->PruefeVater(wurzel), A::ZuGross);
    // The size of the whole tree decides, so a leaf without children is refused as a parent just
    // like the root.
    EXPECT_EQ(einzeln->PruefeVater(blaetter[7]), A::ZuGross);
    EXPECT_EQ(b[28]->PruefeVater(wurzel), A::ZuGross);
    // The object is already counted in this tree, so the move does not make it larger.
    EXPECT_EQ(blaetter[0]->PruefeVater(blaetter[1]), A::Erlaubt);
    blaetter[0]->SetVater(blaetter[1]);
    EXPECT_EQ(blaetter[0]->GetVater(), blaetter[1]);
    // This leaf has no children, so exactly one place becomes free.
    delete blaetter[2];
    EXPECT_EQ(einzeln->PruefeVater(blaetter[7]), A::Erlaubt);
}

TEST(BasisObjektKomponenten, ComponentsFollowTheirCarrier)
{
    Protokoll p;
    Welt welt;
    // Starts without a world, so that the components get their world notice from RegistriereObjekt
    // below.
    auto* o = new BasisObjekt(nullptr);
    auto* k0 = new ProtokollKomponente(&p, "k0");
    auto* k1 = new ProtokollKomponente(&p, "k1");
    EXPECT_EQ(k0->GetSlot(), -1);
    // Slot -1 asks for a free slot, here 0; a slot given by number is used as it is.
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
    // Each event reaches all components in slot order before the next event begins.
    EXPECT_EQ(p, (Protokoll{"k0:welt", "k1:welt", "k0:bewegt", "k1:bewegt", "k0:gedreht", "k1:gedreht", "k0:bewege 7",
                            "k1:bewege 7", "k0:deaktiviere", "k1:deaktiviere"}));
    p.clear();
    delete o;
    // All components hear that the world is gone before the first of them is deleted, so none
    // meets a deleted neighbour during that notice.
    EXPECT_EQ(p, (Protokoll{"k0:keine welt", "k1:keine welt", "k0:weg", "k1:weg"}));
}

TEST(BasisObjektKomponenten, SlotBeyondTheTableGrowsItAndADisplacedComponentIsDeleted)
{
    // Must outlive o, whose destructor deletes the components that write into this log.
    Protokoll p;
    BasisObjekt o(nullptr);
    o.AddKomponente(new ProtokollKomponente(&p, "alt"), 100);
    // Slot 100 does not fit into the 64 slots a table has after small slot numbers; it grows to
    // 128.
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
    // The volume is 1 - 0.05 x distance. At distance 10 that equals the half volume used without a
    // player; the positions below tell the two apart.
    EXPECT_NEAR(o->GetSoundLautstaerke(), 0.5f, 1e-6f);
    o->SetPosition(TVektor(3, 4, 0));
    EXPECT_NEAR(o->GetSoundLautstaerke(), 0.75f, 1e-6f);
    // Height counts towards the distance: 2 units up give 1 - 0.1 = 0.9.
    o->SetPosition(TVektor(0, 0, 2));
    EXPECT_NEAR(o->GetSoundLautstaerke(), 0.9f, 1e-6f);
    o->SetPosition(TVektor(25, 0, 0));
    // The formula would give -0.25 at distance 25; the volume stops at zero.
    EXPECT_EQ(o->GetSoundLautstaerke(), 0.0f);
    welt.spieler[0] = nullptr;

    BasisObjekt ohneWelt(nullptr);
    EXPECT_FLOAT_EQ(ohneWelt.GetSoundLautstaerke(), 0.5f);
}

TEST(BasisObjektHilfe, VorzeichenOfZerosIsZero)
{
    // Negative zero compares equal to zero and so has no sign here, while -1e-30 still counts as
    // negative: there is no tolerance around zero.
    const std::pair<float, int> faelle[] = {{-2.5f, -1}, {3.0f, 1}, {0.0f, 0}, {-0.0f, 0}, {-1e-30f, -1}};
    for (const auto& [wert, erwartet] : faelle)
        EXPECT_EQ(Vorzeichen(wert), erwartet) << wert;
}
}
