// DauerSkriptMuellTest.cpp -- a level script that makes short-lived cycles of script objects every frame and keeps
// none: the world update collects them, so the script runs on for minutes, holding little.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Levelobjekte/DekoObjekt.h"
#include "SchrittUhr.h"
#include "Skript/FassLevelHilfe.h"

using namespace Logik;

namespace
{
class DauerSkriptMuell : public FassLevelTest
{
};

// Fifty parent and child pairs a frame that point at each other, dropped at once (a doubly linked list built and
// let go): ten minutes of world time at the fixture's step. Without collecting, the cycles stayed charged to the
// script until its object bound stopped it within seconds. Both clocks stand, so only what the script holds could
// stop it, and it runs every frame, on a machine of any speed.
TEST_F(DauerSkriptMuell, KurzlebigeZyklenHaltenEinSkriptNichtAuf)
{
    SchrittUhr stehend(0, 0);
    auto* fass = new DekoObjekt(welt.get());
    fass->SetPosition(TVektor(5, 5, 0));
    fass->SetObjektDef("fass");
    fass->SetDauerSkript("for (int i = 0; i < 50; ++i) { Z a; Z b; @a.p = b; @b.p = a; }\n"
                         "  SetGeld(GetGeld() + 1);\n  return 0;\n}\nclass Z { Z@ p; }\nvoid ende() {");
    SkriptHelfer::SetGeld(0);
    ASSERT_NO_FATAL_FAILURE(SchreibeUndLade("muell.lvl", {}));
    log.zeilen.clear();
    constexpr int Bilder = 10 * 60 * 20;
    size_t meiste = 0;
    for (int i = 0; i < Bilder; ++i)
    {
        Bild();
        meiste = std::max(meiste, SkriptVerwaltung::GehalteneSkriptObjekte());
    }
    EXPECT_TRUE(Abbruchzeilen().empty()) << ::testing::PrintToString(log.zeilen);
    // It ran in every frame: the collecting left each frame's budget whole.
    EXPECT_EQ(SkriptHelfer::GetGeld(), uint32_t(Bilder));
    // Some frames' worth of garbage at most, far below the script's bound.
    EXPECT_LT(meiste, SkriptVerwaltung::MaxSkriptObjekte / 10) << meiste;
    EXPECT_GT(meiste, 0u);
}
}
