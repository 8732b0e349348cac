// SkriptZahlenTest.cpp -- every native through which a script hands a creature, a player or an object a number
// refuses NaN, the endless values and a maximum health of 0 or less with a line naming it, and leaves the field.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "Inhalte/GrafikVerwaltung.h"
#include "Objekte/ObjektDef.h"
#include "Objekte/SpielerObjekt.h"
#include "SkriptWeltHilfe.h"
#include "Welt/MonsterTestHilfe.h"

using namespace Logik;
using namespace WeltTest;

namespace
{
using AngelScript::asEXECUTION_EXCEPTION;
using AngelScript::asEXECUTION_FINISHED;

// Each test gets a current world holding one player and one creature. Both are built with the
// world's pointer and never deleted here, so the raw pointers below are only for looking at them
// and are not to be used once the base TearDown has dropped the world.
class SkriptZahlenTest : public SkriptWeltTest
{
public:
    void SetUp() override
    {
        // The base comes first because it creates the world that both constructors are given.
        SkriptWeltTest::SetUp();
        defs.SetFloat("maxMuni1", 60.0f);
        defs.SetFloat("maxMuni2", 300.0f);
        defs.SetFloat("maxFackeln", 5.0f);
        SpielDefs = &defs;
        spieler = new SpielerObjekt(welt.get(), 0);
        zombie = new TestMonster(welt.get(), TVektor(5, 5, 0));
        // The script prelude looks the creature up by exactly this name; without it the handle m
        // would be null and the calls on it would fail for the wrong reason.
        zombie->SetEigename("zombie");
    }
    void TearDown() override
    {
        // The global points at a member of this fixture, so it must be cleared before the fixture
        // goes.
        SpielDefs = nullptr;
        SkriptWeltTest::TearDown();
    }

    // The table's lambdas hold a SkriptZahlenTest&, through which the generated test class may not
    // reach the protected welt; this public accessor lets them in.
    Logik::Welt& Welt() { return *welt; }

    ObjektDef defs;
    SpielerObjekt* spieler = nullptr;
    TestMonster* zombie = nullptr;
};

// The values a script can make: "inf" and "nan" are computed, as a script computes them.
constexpr const char* ZahlenVorspann = "float gross = 1e38f; float inf = gross * 10.0f; float nan = inf - inf;\n"
                                 "MonsterObjekt@ m = FindeMonster(\"zombie\"); SpielerObjekt@ s = GetSpieler();\n";

TEST_F(SkriptZahlenTest, EveryNumberDoorRefusesWhatNoSaveOrHitCouldUse)
{
    // One row per native and receiver. All rows share the same player and creature, so a row
    // starts from what earlier ones left: NimmSchaden meets a creature whose health was already
    // set to 42.
    const struct
    {
        const char* native;
        const char* aufruf; // %s is the value
        // Reads back what the call would change; null where nothing can be read, and then only the
        // script's result and message count.
        std::function<float(SkriptZahlenTest&)> feld;
        bool maximum;
    } tueren[] = {
        {"SetGesundheit", "m.SetGesundheit(%s);", [](SkriptZahlenTest& t) { return t.zombie->GetGesundheit(); }, false},
        {"SetGesundheit", "s.SetGesundheit(%s);", [](SkriptZahlenTest& t) { return t.spieler->GetGesundheit(); }, false},
        {"SetMaxGesundheit", "m.SetMaxGesundheit(%s);", [](SkriptZahlenTest& t) { return t.zombie->GetMaxGesundheit(); }, true},
        {"SetMaxGesundheit", "s.SetMaxGesundheit(%s);", [](SkriptZahlenTest& t) { return t.spieler->GetMaxGesundheit(); }, true},
        {"NimmSchaden", "m.NimmSchaden(null, TVektor(0, 0, 0), %s, TVektor(1, 0, 0), 0, false);",
         [](SkriptZahlenTest& t) { return t.zombie->GetGesundheit(); }, false},
        {"SetTempo", "m.SetTempo(TVektor(1, %s, 0));", [](SkriptZahlenTest& t) { return t.zombie->GetTempo().y; }, false},
        {"AddFurcht", "m.AddFurcht(TVektor(0, 0, %s));", [](SkriptZahlenTest& t) { return t.zombie->Furcht.z; }, false},
        {"MachAktivitaet", "m.MachAktivitaet(%s);", [](SkriptZahlenTest& t) { return t.zombie->GetAktivitaet(); }, false},
        {"SetPosition", "s.SetPosition(TVektor(%s, 2, 0));", [](SkriptZahlenTest& t) { return t.spieler->GetPosition().x; },
         false},
        {"SetSubPosition", "m.SetSubPosition(TVektor(3, %s, 0));", [](SkriptZahlenTest& t) { return t.zombie->GetPosition().y; },
         false},
        {"SetWinkel", "m.SetWinkel(%s);", [](SkriptZahlenTest& t) { return t.zombie->GetWinkel(); }, false},
        {"SetSpielerFloat", "SetSpielerFloat(\"wert\", %s);",
         [](SkriptZahlenTest& t) { return t.spieler->SpielerWerte.Get<float>("wert", -7.0f); }, false},
        // The walking target is the creature class's own: only the refusal is seen here.
        {"SetZiel", "m.SetZiel(TVektor(%s, 1, 0));", nullptr, false},
        {"ErstelleObjekt", "ErstelleObjekt(\"Zombie\", TVektor(%s, 1, 0), 0);",
         [](SkriptZahlenTest& t) { return float(t.Welt().GetObjekte().Belegte()); }, false},
    };
    // These are script expressions, not C++ values: nan and inf are variables of the prelude,
    // where 1e38 times 10 exceeds the float range and inf minus inf gives NaN.
    const char* schlecht[] = {"nan", "inf", "-inf"};
    const char* schlechtesMaximum[] = {"0", "-5"};
    size_t geprueft = 0;
    // The call text serves as the printf format, so it needs exactly one %s and must fit 256
    // characters once filled in; the prelude is added afterwards and does not count.
    const auto Aufruf = [](const char* format, const char* wert) {
        char text[256];
        std::snprintf(text, sizeof text, format, wert);
        return std::string(ZahlenVorspann) + text;
    };
    for (const auto& t : tueren)
    {
        const auto Feld = [&] { return t.feld ? t.feld(*this) : 0.0f; };
        const auto Abgewiesen = [&](const char* wert) {
            const float vorher = Feld();
            const std::string skript = Aufruf(t.aufruf, wert);
            EXPECT_EQ(Lauf(skript), asEXECUTION_EXCEPTION) << skript;
            // The bracket keeps a longer native name with the same beginning from matching.
            EXPECT_NE(ausnahme.find(std::string(t.native) + "("), std::string::npos) << skript << " -> " << ausnahme;
            EXPECT_NE(ausnahme.find("abgewiesen"), std::string::npos) << skript << " -> " << ausnahme;
            const float nachher = Feld();
            // NaN never equals itself, so an unchanged NaN needs the second half; the next check
            // then reports it.
            EXPECT_TRUE(nachher == vorher || (std::isnan(vorher) && std::isnan(nachher))) << skript;
            EXPECT_TRUE(std::isfinite(nachher)) << skript;
            ++geprueft;
        };
        for (const char* wert : schlecht)
            Abgewiesen(wert);
        if (t.maximum)
            for (const char* wert : schlechtesMaximum)
                Abgewiesen(wert);
        // A value in range passes the same door.
        const float vorher = Feld();
        const std::string skript = Aufruf(t.aufruf, "42");
        ASSERT_EQ(Lauf(skript), asEXECUTION_FINISHED) << skript << " -> " << ausnahme;
        if (t.feld)
        {
            // Holds only while the field is not already at the value this call leads to.
            EXPECT_NE(Feld(), vorher) << skript;
        }
        ++geprueft;
    }
    // 14 rows with three refusals and one accepted value make 56, and the two maximum rows add two
    // refusals each: 60. A new maximum row needs the second term raised.
    EXPECT_EQ(geprueft, std::size(tueren) * 4 + 2 * 2);
}
}
