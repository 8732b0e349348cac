// GuiLayoutTest.cpp -- row and column arrangement, natural sizes and the coalesced layout pass.
#include "GuiAbstand.h"
#include "GuiSeite.h"
#include "GuiTestHilfe.h"

using namespace Gui;

namespace
{
// A child with a natural size of its own.
class Block : public Basis
{
public:
    // The natural size is fixed here and GetGroesse returns it whatever size the layout later
    // writes to groesse, so a test can tell what was asked for from what was given. dx and dy are
    // the stretch per axis: 0 keeps the natural size, 1 takes all the room.
    Block(float b, float h, float dx, float dy) : natur(b, h, 0) { dehnung = TVektor(dx, dy, 0); }
    void Zeichne(Renderer&) override {}
    TVektor GetGroesse() override { return natur; }
    TVektor natur;
};
}

// The container gets the same alignment on both axes and the same spacing in x and y, so one
// number per case drives both directions. It is put on the surface at once, and a later Tick runs
// the layout.
class LayoutTest : public GuiTest
{
protected:
    // A container of the given direction and size on the surface, spacing sx (theme) and alignment.
    VaterBasis* Behaelter(int richtung, float b, float h, float sx, float ausrichtung)
    {
        auto* c = new VaterBasis();
        c->SetLayout(new Layout{richtung, ausrichtung, ausrichtung});
        c->thema.Set<float>("elmAbstand.x", sx);
        c->thema.Set<float>("elmAbstand.y", sx);
        Setze(c, 0, 0, b, h);
        ober->AddKind(c);
        return c;
    }
};

// The 310 is 100 + 10 + 200. Stretches 1 and 3 split the free 170 into 42.5 and 127.5, giving
// widths 142.5 and 327.5, with the second child at 10 + 142.5 + 10 = 162.5. Without stretch the
// alignment moves the whole row instead: at 0.5 it starts at 170 * 0.5 + 10 = 95.
TEST_F(LayoutTest, ZeileTeiltFreienPlatzNachDehnung)
{
    struct Fall
    {
        float d1, d2, ausrichtung;
        float b1, b2, x1, x2;
    };
    // 500 wide, spacing 10, natural widths 100 and 200: U = 310, inner width 480, free 170.
    const Fall faelle[] = {
        {1, 3, 0.5f, 142.5f, 327.5f, 10, 162.5f},
        {0, 0, 0.5f, 100, 200, 95, 205},
        {0, 0, 0.0f, 100, 200, 10, 120},
        {0, 0, 1.0f, 100, 200, 180, 290},
    };
    for (const Fall& f : faelle)
    {
        auto* c = Behaelter(Layout::HORIZONTAL, 500, 100, 10, f.ausrichtung);
        auto* a = new Block(100, 20, f.d1, 0);
        auto* b = new Block(200, 40, f.d2, 1);
        c->AddKind(a);
        c->AddKind(b);
        Tick();
        EXPECT_FLOAT_EQ(a->groesse.x, f.b1);
        EXPECT_FLOAT_EQ(b->groesse.x, f.b2);
        EXPECT_FLOAT_EQ(a->position.x, f.x1);
        EXPECT_FLOAT_EQ(b->position.x, f.x2);
        // Cross axis: stretch 0 keeps the height (and centres it), 1 fills the inner 80.
        EXPECT_FLOAT_EQ(a->groesse.y, 20);
        EXPECT_FLOAT_EQ(b->groesse.y, 80);
        EXPECT_FLOAT_EQ(a->position.y, (80 - 20) * f.ausrichtung + 10);
        EXPECT_FLOAT_EQ(b->position.y, 10);
        // Each case builds its own container, so the old one goes before the next is added to the
        // surface.
        delete c;
    }
}

// The hidden child takes no width, but the visible one still counts with a spacing before it.
// Aligned right it therefore starts at 380 and ends at 480, one spacing short of the inner edge at
// 490.
TEST_F(LayoutTest, VerstecktesErstesKindLaesstEineLuecke)
{
    auto* c = Behaelter(Layout::HORIZONTAL, 500, 100, 10, 0.0f);
    auto* weg = new Block(50, 20, 0, 0);
    auto* da = new Block(100, 20, 0, 0);
    c->AddKind(weg);
    c->AddKind(da);
    weg->SetSichtbar(false);
    Tick();
    // x = (Wi - (sx + w)) * alignment + sx with alignment 0.
    EXPECT_FLOAT_EQ(da->position.x, 10);
    c->GetLayout()->ausrichtungX = 1.0f;
    // The alignment was written straight into the layout object, so the test asks for the pass
    // itself before the tick.
    ober->PlaneLayout();
    Tick();
    EXPECT_FLOAT_EQ(da->position.x, (480 - 110) + 10);
}

TEST_F(LayoutTest, SpalteDehntQuerHalbUndFesteKinderBehaltenIhrenPlatz)
{
    auto* c = Behaelter(Layout::VERTIKAL, 320, 400, 10, 0.0f);
    auto* halb = new Block(100, 30, 0.5f, 0);
    auto* fest = Setze(new Block(60, 50, 0, 0), 7, 7, 60, 50);
    auto* drunter = new Block(80, 30, 0, 0);
    c->AddKind(halb);
    c->AddKind(fest);
    c->AddKind(drunter);
    Tick();
    EXPECT_FLOAT_EQ(halb->groesse.x, 200); // 100 + (300 - 100) * 0.5
    EXPECT_FLOAT_EQ(halb->position.y, 10);
    EXPECT_EQ(fest->position, TVektor(7, 7, 0)); // not placed, still takes its room
    EXPECT_FLOAT_EQ(drunter->position.y, 10 + 30 + 10 + 50 + 10);
}

// The width is one spacing plus each child's width and a spacing after it; the height is the
// tallest child, here the hidden one of 70, plus a spacing above and below. Scaling shrinks
// spacings and the spacer, but not the blocks, which return their size as it is.
TEST_F(LayoutTest, NatuerlicheGroesseZaehltVersteckteKinderUndSkalierung)
{
    auto* c = Behaelter(Layout::HORIZONTAL, 10, 10, 10, 0.5f);
    c->AddKind(new Block(100, 20, 0, 0));
    auto* weg = new Block(50, 70, 0, 0);
    c->AddKind(weg);
    weg->SetSichtbar(false);
    EXPECT_EQ(c->GetGroesse(), TVektor(10 + 110 + 60, 20 + 70, 0));
    ober->skalierung = 0.75f;
    c->AddKind(new Abstand(20, 0, false));
    // A spacer of 20 takes 15 at scale 0.75; spacing 10 becomes 7.5.
    EXPECT_EQ(c->GetGroesse(), TVektor(7.5f + 107.5f + 57.5f + 22.5f, 15 + 70, 0));

    c->SetLayout(new Layout{2, 0.5f, 0.5f});
    EXPECT_EQ(c->GetGroesse(), TVektor());
    // Without a layout of its own a container reports 100 by 40. It is not added to the surface,
    // so the test deletes it.
    auto* v = new VaterBasis();
    EXPECT_EQ(v->GetGroesse(), TVektor(100, 40, 0));
    delete v;
}

// Despite stretch 1 on both axes the child is neither moved nor enlarged, and its height of 50 is
// not the natural 20 either.
TEST_F(LayoutTest, RichtungZweiLaesstKinderWoSieSind)
{
    auto* c = Behaelter(2, 500, 100, 10, 0.5f);
    auto* k = new Block(100, 20, 1, 1);
    k->SetPosition(TVektor(3, 4, 0), true);
    c->AddKind(k);
    Tick();
    EXPECT_EQ(k->position, TVektor(3, 4, 0));
    EXPECT_EQ(k->groesse, TVektor(100, 50, 0));
}

TEST_F(LayoutTest, VieleAnfragenEinDurchlaufVerschachteltVaterVorKind)
{
    auto* aussen = Behaelter(Layout::VERTIKAL, 400, 300, 0, 0.0f);
    auto* innen = new Seite(Layout::HORIZONTAL, TVektor(1, 1, 0));
    auto* blatt = new Block(10, 10, 1, 1);
    innen->AddKind(blatt);
    aussen->AddKind(innen);
    // Five size changes share one pending timer, and the pass uses the last width, 404. The leaf
    // can only reach 404 in that same pass if its parent was sized before it.
    for (int i = 0; i < 5; ++i)
        aussen->SetGroesse(TVektor(400.0f + float(i), 300, 0), false);
    EXPECT_EQ(gGlobaleZeit.AnzahlTimer(), 1u);
    Tick();
    EXPECT_EQ(gGlobaleZeit.AnzahlTimer(), 0u);
    EXPECT_EQ(innen->groesse, TVektor(404, 300, 0));
    EXPECT_EQ(blatt->groesse, TVektor(404, 300, 0));
}
