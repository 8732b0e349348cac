// LevelobjektZeichnenTest.cpp -- the sprite-drawn level objects on the null device: the graphics of their
// definition's sequences, at their place, size and angle, only when in view.
#include <gtest/gtest.h>

#include "LevelobjektTestHilfe.h"
#include "Levelobjekte/DekoObjekt.h"
#include "Levelobjekte/FahrbarObjekt.h"
#include "Levelobjekte/FahrzeugAnhangObjekt.h"
#include "Levelobjekte/FahrzeugObjekt.h"
#include "Levelobjekte/GeschuetzObjekt.h"

using namespace Logik;
using namespace levelobjekttest;

namespace
{
// An object of the class with the test's definition.
template <class T> BasisObjekt* MitDef(Welt* welt)
{
    auto* o = new T(welt);
    o->SetObjektDef("zeichen_def");
    return o;
}

class LevelobjektZeichnen : public Levelstand
{
protected:
    void SetUp() override
    {
        Levelstand::SetUp();
        // Graphic n is n pixels wide, so the sprite tells which one was drawn.
        for (uint32_t id : {21u, 22u, 23u, 24u, 25u, 26u})
            Grafik(id, id, 6);
        ObjektDef& d = Def("zeichen_def");
        d.SetSequenz("anim", Sequenz("zeichen_anim", {21}));
        d.SetSequenz("fuss", Sequenz("zeichen_fuss", {25}));
        d.SetSequenz("ruhig", Sequenz("zeichen_ruhig", {26}));
    }
    std::vector<Quarn_GrafikInstanz> Zeichne(BasisObjekt& o, float x0, float y0, float x1, float y1)
    {
        LeereListe();
        ZeichenDurchgang d = Durchgang(ZeichenDurchgang::FARBE, x0, y0, x1, y1);
        o.Zeichne(d);
        return Liste();
    }
};

TEST_F(LevelobjektZeichnen, SpritesOfTheDefinitionAtThePlaceAndAngleWhenInView)
{
    struct Fall
    {
        const char* name;
        BasisObjekt* (*erzeuge)(Welt*);
        std::vector<float> breiten; // the sprites' widths, bottom first
    };
    const std::vector<Fall> faelle = {
        {"DekoObjekt", MitDef<DekoObjekt>, {21.0f}},
        {"FahrzeugObjekt", MitDef<FahrzeugObjekt>, {21.0f}},
        {"FahrzeugAnhangObjekt", MitDef<FahrzeugAnhangObjekt>, {21.0f}},
        {"FahrbarObjekt", MitDef<FahrbarObjekt>, {21.0f}},
        {"GeschuetzObjekt", MitDef<GeschuetzObjekt>, {25.0f, 26.0f}},
    };
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.name);
        BasisObjekt* o = f.erzeuge(&w.welt);
        o->SetPosition(TVektor(10, 12, 0));
        o->SetWinkel(0.5f);
        const auto sprites = Zeichne(*o, 0, 0, 40, 40);
        ASSERT_EQ(sprites.size(), f.breiten.size());
        for (size_t i = 0; i < sprites.size(); ++i)
        {
            EXPECT_EQ(sprites[i].quelleBreite, f.breiten[i]);
            EXPECT_EQ(sprites[i].breite, f.breiten[i]);
            EXPECT_FLOAT_EQ(sprites[i].zielX, 10 * 64.0f);
            EXPECT_FLOAT_EQ(sprites[i].zielY, 12 * 64.0f);
        }
        // The body turns with the object; a turret's foot stays upright.
        EXPECT_FLOAT_EQ(sprites.back().winkel, 0.5f);
        if (sprites.size() > 1)
        {
            EXPECT_EQ(sprites.front().winkel, 0.0f);
        }
        // A view that ends well before the object draws nothing.
        EXPECT_TRUE(Zeichne(*o, 20, 20, 30, 30).empty());
        delete o;
    }
}

TEST_F(LevelobjektZeichnen, ADecorationDrawsInItsColourAndScaleAndNotWhenInvisible)
{
    auto* deko = new DekoObjekt(&w.welt);
    deko->SetObjektDef("zeichen_def");
    deko->SetPosition(TVektor(5, 5, 0));
    deko->SetFarbe(TAlphaFarbe(0.25f, 0.5f, 0.75f, 0.5f));
    deko->skalierung = 2.0f;
    auto sprites = Zeichne(*deko, 0, 0, 40, 40);
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_EQ(sprites[0].breite, 42.0f);
    EXPECT_EQ(sprites[0].hoehe, 12.0f);
    EXPECT_EQ(sprites[0].r, 0.25f);
    EXPECT_EQ(sprites[0].a, 0.5f);
    deko->SetFarbe(TAlphaFarbe(1.0f, 1.0f, 1.0f, 0.0f));
    EXPECT_TRUE(Zeichne(*deko, 0, 0, 40, 40).empty());
    delete deko;
}
}
