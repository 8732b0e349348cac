// WurmSegmentSkriptTest.cpp -- scripts link, size and colour chain segments and find them among the objects.
#include <gtest/gtest.h>

#include "Bosse/WurmSegmentObjekt.h"
#include "Skript/SkriptWeltHilfe.h"

using namespace Logik;

namespace
{
// Drives chain segments from scripts and then reads their C++ state: two segments are linked,
// sized and coloured by one script, after which a refused link and an unlinking are tried on the
// same pair. FindeObjekt addresses them by index, so a, created first, is 0 and b is 1.
class WurmSegmentSkriptTest : public SkriptWeltTest
{
};

TEST_F(WurmSegmentSkriptTest, ScriptsLinkSizeAndColourSegmentsAndRefuseANullPredecessor)
{
    auto* a = new WurmSegmentObjekt(welt.get());
    auto* b = new WurmSegmentObjekt(welt.get());
    b->SetPosition(TVektor(2, 0, 0));
    ASSERT_EQ(Lauf("WurmSegmentObjekt@ a = CastZuWurmSegment( FindeObjekt( 0));\n"
                   "WurmSegmentObjekt@ b = CastZuWurmSegment( FindeObjekt( 1));\n"
                   "b.VerbindeMit( a);\n"
                   "a.SetGroesse( TVektor( 2, 0.25, 1));\n"
                   "b.SetFarbe( TAlphaFarbe( 0.5, 0.25, 1, 1));\n"
                   "MonsterObjekt@ m = b;\n"
                   "if (a.GetNachfolger() is b && b.GetVorgaenger() is a && m.GetGesundheit() > 0\n"
                   "    && CastZuWurmSegment( null) is null)\n"
                   "    b.SetObjektDef( \"tentakel_2\");"),
              AngelScript::asEXECUTION_FINISHED)
        << ausnahme;
    EXPECT_EQ(b->GetVorgaenger(), a);
    EXPECT_EQ(a->GetGroesse(), TVektor(2, 0.25f, 1));
    // The radius comes from half of x and y only: 2 / 2 = 1 and 0.25 / 2 = 0.125; z does not
    // enter.
    EXPECT_EQ(a->form.GetRadius(), std::sqrt(1.0f + 0.125f * 0.125f));
    EXPECT_EQ(b->farbe.g, 0.25f);
    // A null predecessor raises a script exception, and the existing link to a survives it.
    EXPECT_EQ(Lauf("CastZuWurmSegment( FindeObjekt( 1)).VerbindeMit( null);"), AngelScript::asEXECUTION_EXCEPTION);
    EXPECT_EQ(b->GetVorgaenger(), a);
    EXPECT_EQ(Lauf("CastZuWurmSegment( FindeObjekt( 1)).LoeseVerbindung();"), AngelScript::asEXECUTION_FINISHED);
    EXPECT_EQ(b->GetVorgaenger(), nullptr);
}
}
