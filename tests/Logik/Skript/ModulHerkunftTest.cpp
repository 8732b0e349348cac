// ModulHerkunftTest.cpp -- the script manager knows the file of each live world's modules, and forgets it with the
// world: loading a level again and again, as every restart and quick load does, keeps what it knows the same size.
#include <gtest/gtest.h>

#include "Skript/FassLevelHilfe.h"

using namespace Logik;

namespace
{
class ModulHerkunft : public FassLevelTest
{
};

TEST_F(ModulHerkunft, EachLoadReplacesTheOriginsOfTheWorldBeforeAndNothingStays)
{
    // An object script, so that loading builds the world's module afresh.
    auto* halter = new BasisObjekt(welt.get());
    halter->SetDauerSkript("return 1.0f;");
    ASSERT_NO_FATAL_FAILURE(SchreibeUndLade("herkunft.lvl", {}));
    const size_t nachErstemLaden = SkriptVerwaltung::AnzahlHerkuenfte();
    for (int i = 0; i < 20; ++i)
    {
        SCOPED_TRACE(i);
        const std::string weltModul = welt->GetModulName(), filmModul = welt->filmVerwaltung.GetModulName();
        ASSERT_EQ(SkriptVerwaltung::GetHerkunft(weltModul), pfad);
        ASSERT_EQ(SkriptVerwaltung::GetHerkunft(filmModul), pfad);
        LadeDatei();
        ASSERT_NE(welt->GetModulName(), weltModul);
        EXPECT_EQ(SkriptVerwaltung::GetHerkunft(weltModul), "");
        EXPECT_EQ(SkriptVerwaltung::GetHerkunft(filmModul), "");
        EXPECT_EQ(SkriptVerwaltung::AnzahlHerkuenfte(), nachErstemLaden);
    }
    // A name that is no module is not kept.
    SkriptVerwaltung::SetHerkunft("keinModul", pfad);
    EXPECT_EQ(SkriptVerwaltung::GetHerkunft("keinModul"), "");
    EXPECT_EQ(SkriptVerwaltung::AnzahlHerkuenfte(), nachErstemLaden);
}
}
