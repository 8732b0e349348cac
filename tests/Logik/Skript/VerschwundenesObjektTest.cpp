// VerschwundenesObjektTest.cpp -- a level script keeps a handle to an object it destroyed: what the handle answers
// names nothing that exists, neither in the update of the destruction nor after the deletion, while the level's
// first object holds id 0.
#include <gtest/gtest.h>

#include <string>

#include "Levelobjekte/DekoObjekt.h"
#include "Skript/FassLevelHilfe.h"

using namespace Logik;

namespace
{
class VerschwundenesObjekt : public FassLevelTest
{
protected:
    float Wert(const std::string& name) { return LevelWert(name); }
};

TEST_F(VerschwundenesObjekt, ItsIdAndScorePlayerNameNoObjectAndNoPlayer)
{
    grafik.Def("fass").SetFloat("gesundheit", 10.0f);
    auto* erster = new BasisObjekt(welt.get());
    erster->SetEigename("erster");
    erster->SetPunkteZielSpieler(0);
    auto* opfer = new DekoObjekt(welt.get());
    opfer->SetPosition(TVektor(5, 5, 0));
    opfer->SetObjektDef("fass");
    opfer->SetEigename("opfer");
    opfer->SetPunkteZielSpieler(0);
    // What the handle answers, checked in the run that destroys the object ("vorher": the object is out of the
    // game, its memory not yet freed) and in every later run ("nachher": deleted), each check counted where it
    // holds. The score player is the object's own while it exists.
    const std::string id = "(g.GetId() == 0xFFFFFFFF ? 1 : 0) + (FindeObjekt(g.GetId()) is null ? 1 : 0) + "
                           "(FindeMonster(g.GetId()) is null ? 1 : 0)";
    const std::string pruefe = id + " + (g.GetPunkteZielSpieler() == 0xFFFFFFFF ? 1 : 0)";
    auto* halter = new BasisObjekt(welt.get());
    halter->SetDauerSkript("if (FindeObjekt(0) !is FindeObjekt(\"erster\")) return 0.0f;\n"
                           "if (g is null) {\n"
                           "  @g = FindeObjekt(\"opfer\");\n"
                           "  VernichteObjekt(g);\n"
                           "  SetProfilFloat(\"vorher\", " +
                           id +
                           ");\n"
                           "  return 0.0f;\n"
                           "}\n"
                           "SetProfilFloat(\"laeufe\", GetProfilFloat(\"laeufe\") + 1);\n"
                           "SetProfilFloat(\"nachher\", GetProfilFloat(\"nachher\") + " +
                           pruefe +
                           ");\n"
                           "return 0.0f;\n}\nBasisObjekt@ g;\nvoid ende() {");
    ASSERT_NO_FATAL_FAILURE(SchreibeUndLade("verschwunden.lvl", {}));
    ASSERT_EQ(welt->GetObjekt(0), welt->FindeObjekt("erster"));
    log.zeilen.clear();
    for (int i = 0; i < 6; ++i)
        Bild();
    EXPECT_EQ(welt->FindeObjekt("opfer"), nullptr);
    EXPECT_EQ(Wert("vorher"), 3.0f);
    ASSERT_EQ(Wert("laeufe"), 5.0f);
    EXPECT_EQ(Wert("nachher"), 4.0f * Wert("laeufe"));
    EXPECT_TRUE(Zeilen("!").empty()) << ::testing::PrintToString(log.zeilen);
}
}
