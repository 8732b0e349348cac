// SkriptGriffTest.cpp -- handles a script keeps from one run to the next (in a global, a class member, an array, or
// given to a native that keeps the target as a parent) to objects, creatures, components, effect definitions and
// decals that go meanwhile: destroyed by a script, killed by damage, or gone with their world. The next runs
// read neutral values through them and write nowhere; under the address sanitizer a read of freed memory ends the
// test as well.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../Film/FilmDefHilfe.h"
#include "Inhalte/PartikelVerwaltung.h"
#include "Levelobjekte/DekoObjekt.h"
#include "Objekte/KreaturTestWelt.h"
#include "SkriptWeltHilfe.h"
#include "TileTestUmgebung.h"
#include "WeltTestHilfe.h"

using namespace Logik;

namespace
{
using AngelScript::asEXECUTION_FINISHED;

// How the target goes.
enum class Weg
{
    Skript,
    Explosion,
    Weltwechsel,
};
const char* Name(Weg w)
{
    switch (w)
    {
    case Weg::Skript: return "script";
    case Weg::Explosion: return "explosion";
    case Weg::Weltwechsel: return "world change";
    }
    return "?";
}

// Where the script keeps the handle.
enum class Halter
{
    Global,
    Mitglied,
    Feld,
    Vater,
};
const char* Name(Halter h)
{
    switch (h)
    {
    case Halter::Global: return "global";
    case Halter::Mitglied: return "class member";
    case Halter::Feld: return "array";
    case Halter::Vater: return "parent kept by a native";
    }
    return "?";
}

// One kind of handle: the script type, the statements that set "h", those that make the target go (h is the kept
// handle), a float read through h that is above 0 while the target lives, the writes through h, and the statements
// of the next world that take the old target's place (slot, memory, name).
struct Art
{
    const char* name;
    const char* typ;
    const char* erzeuge;
    const char* vernichte;
    const char* lies;
    const char* schreibe;
    const char* nachfolger;
    std::vector<Weg> wege;
    bool alsVater;
};

const Art kArten[] = {
    {"object",
     "BasisObjekt",
     "@h = FindeObjekt(\"opfer\");",
     "VernichteObjekt(h);",
     "h.GetPosition().x + float(h.GetId() + 1) + float(h.GetEigename().length()) + (CastZuMonster(h) is null ? 0 : 1)",
     "h.SetWinkel(0.25f);\nh.SetEigename(\"opfer\");",
     "ErstelleObjekt(\"Deko\", \"neu\", TVektor(10, 10, 0), 0);",
     {Weg::Skript, Weg::Explosion, Weg::Weltwechsel},
     true},
    {"creature",
     "MonsterObjekt",
     "@h = CastZuMonster(FindeObjekt(\"opfer\"));",
     "VernichteObjekt(h);\nfor (int i = 0; i < 50; ++i) ErstelleObjekt(\"Deko\", TVektor(1, 1, 0), 0);",
     "h.GetGesundheit() + h.GetMaxGesundheit() + h.GetTempo().x + float(h.GetTeam())",
     "h.SetMaxGesundheit(30);\nh.SetTeam(h.GetTeam());\nh.AddFurcht(TVektor(0, 0, 0));",
     "ErstelleObjekt(\"Deko\", \"neu\", TVektor(10, 10, 0), 0);",
     {Weg::Skript, Weg::Explosion, Weg::Weltwechsel},
     true},
    {"component",
     "GeraeuschKomponente",
     "@h = AddGeraeuschKomp(FindeObjekt(\"opfer\"));\nh.SetLautstaerke(0.5f);",
     "VernichteObjekt(FindeObjekt(\"opfer\"));",
     "h.GetLautstaerke() + (h.IstAktiv() ? 1 : 0)",
     "h.SetMaxEntfernung(3);\nh.SetSoundDatei(\"nichts.ogg\");",
     "AddGeraeuschKomp(ErstelleObjekt(\"Deko\", \"neu\", TVektor(10, 10, 0), 0)).SetLautstaerke(0.75f);",
     {Weg::Skript, Weg::Explosion, Weg::Weltwechsel},
     false},
    // Ended by the script, then 150 more changed effects (within what one run may start): the definition store
    // grows and moves.
    {"effect definition",
     "Partikeleffektdefinition",
     "effekt = StarteEffekt(\"griff_rauch\", 1, 1, 0, TVektor(0, 0, 0));\n@h = AendereEffekt(effekt);\n"
     "h.mLebenszeit = 7;\nh.mPartikelText = \"abc\";",
     "StoppeEffekt(effekt);\nfor (int i = 0; i < 150; ++i)\n"
     "  AendereEffekt(StarteEffekt(\"griff_rauch\", 1, 1, 0, TVektor(0, 0, 0))).mPartikelText = \"neu\";",
     "h.mLebenszeit + float(h.mPartikelText.length()) + h.mStartgroesse.x",
     "h.mPartikelText = \"geschrieben nachdem\";\nh.mStartfarbe = TAlphaFarbe(1, 0, 0, 1);\nh.mLebenszeit += 1;",
     "AendereEffekt(StarteEffekt(\"griff_rauch\", 1, 1, 0, TVektor(0, 0, 0))).mLebenszeit = 9;",
     {Weg::Skript, Weg::Weltwechsel},
     false},
    // Removed by the script, then as many more decals as one run may lay: the decal table grows and moves.
    {"decal",
     "Fleck",
     "@h = GetFleck(AddFleck(0, TVektor(2.5f, 3.5f, 0), 2, 1, TAlphaFarbe(1, 1, 1, 1), 0));\nh.px = h.px + 1;",
     "EntferneFleck(0);\nfor (int i = 0; i < 100; ++i) AddFleck(0, TVektor(1, 1, 0), 1, 1, TAlphaFarbe(1, 1, 1, 1), "
     "0);\nEntferneFleck(0);",
     "h.px + h.br + h.farbe.a",
     "h.px = 99;\nh.farbe = TAlphaFarbe(0, 1, 0, 1);",
     "AddFleck(0, TVektor(5, 5, 0), 1, 1, TAlphaFarbe(1, 1, 1, 1), 0);",
     {Weg::Skript, Weg::Weltwechsel},
     false},
};

class SkriptGriffTest : public SkriptWeltTest
{
protected:
    void SetUp() override
    {
        SkriptWeltTest::SetUp();
        tiles.Lade(kTestTiles);
        Partikeleffektdefinition rauch;
        rauch.mLebenszeit = 2.0f;
        rauch.mStartgroesse = TVektor(1, 1, 0);
        PartikelVerwaltung::AddDefinition("griff_rauch", rauch);
        // A living barrel whose damage script takes the damage off its health: an explosion kills it.
        ObjektDef& fass = grafik.Def("griff_fass");
        fass.SetFloat("kollBreite", 0.6f);
        fass.SetFloat("kollHoehe", 0.6f);
        fass.SetFloat("gesundheit", 10.0f);
        fass.SetString("schadenSkript", "obj.SetGesundheit(obj.GetGesundheit() - schaden);\n"
                                        "  return SchadenReaktion_Holz;");
        NeueWelt();
    }
    void TearDown() override
    {
        PartikelVerwaltung::Leere();
        SkriptWeltTest::TearDown();
    }

    // A current world with the victim (a barrel named "opfer") and an object named "kind" to hang things on.
    void NeueWelt()
    {
        FrischeWelt();
        welt->karte.SetGroesse(20, 20);
        auto* opfer = new DekoObjekt(welt.get());
        opfer->SetPosition(TVektor(10, 10, 0));
        opfer->SetObjektDef("griff_fass");
        opfer->SetFlags(opfer->GetFlags() | Objekt_IstLebendig | Objekt_IstAllzeitAktiv);
        opfer->SetEigename("opfer");
        auto* kind = new BasisObjekt(welt.get());
        kind->SetPosition(TVektor(3, 3, 0));
        kind->SetEigename("kind");
    }

    void Bilder(int anzahl)
    {
        for (int i = 0; i < anzahl; ++i)
        {
            uhr.Weiter(0.05);
            welt->Bewege(WeltTest::Ansicht(0, 0, 20, 20));
        }
    }

    // The script of one case, in a module of its own that outlives the worlds, as the tile scripts' module does.
    std::string Text(const Art& art, Halter halter)
    {
        const std::string t = art.typ;
        std::string halte, hole;
        switch (halter)
        {
        case Halter::Global:
            halte = "@g = h;";
            hole = "return g;";
            break;
        case Halter::Mitglied:
            halte = "@k.m = h;";
            hole = "return k.m;";
            break;
        case Halter::Feld:
            halte = "a.insertLast(h);";
            hole = "return a[0];";
            break;
        case Halter::Vater:
            halte = "HaengeAn(FindeObjekt(\"kind\"), h);";
            hole = std::string("BasisObjekt@ kind = FindeObjekt(\"kind\");\nif (kind is null) return null;\n") +
                   "return " + (t == "MonsterObjekt" ? "CastZuMonster(kind.GetVater());" : "kind.GetVater();");
            break;
        }
        return t + "@ g;\nclass K { " + t + "@ m; }\nK k;\narray<" + t + "@> a;\nuint effekt;\n" + t + "@ Hole()\n{\n" +
               hole + "\n}\nvoid Halte()\n{\n" + t + "@ h;\n" + art.erzeuge + "\n" + halte + "\n}\nfloat Lies()\n{\n" +
               t + "@ h = Hole();\nif (h is null) return -1;\n" + art.schreibe + "\nreturn " + art.lies +
               ";\n}\nvoid Vernichte()\n{\n" + t + "@ h = Hole();\n" + art.vernichte + "\n}\nvoid Nachfolger()\n{\n" +
               art.nachfolger + "\n}\n";
    }

    // Runs the function of the case's module as the game runs scripts; the float result, or -1000 for a failed run.
    float Rufe(const std::string& deklaration)
    {
        AngelScript::asIScriptFunction* f = SkriptVerwaltung::GetModul(modul)->GetFunctionByDecl(deklaration.c_str());
        EXPECT_NE(f, nullptr) << deklaration;
        if (!f)
            return -1000.0f;
        AngelScript::asIScriptContext* k = SkriptVerwaltung::GibKontext();
        float wert = -1000.0f;
        const int r = k->Prepare(f) >= 0 ? SkriptVerwaltung::Fuehre(k) : -1;
        EXPECT_EQ(r, asEXECUTION_FINISHED) << deklaration << ": " << ::testing::PrintToString(log.zeilen);
        if (r == asEXECUTION_FINISHED)
            wert = f->GetReturnTypeId() == AngelScript::asTYPEID_FLOAT ? k->GetReturnFloat() : 0.0f;
        SkriptVerwaltung::GibKontextFrei(k);
        return wert;
    }

    std::string modul;
    int faelle = 0;
    WeltTest::TestUhr uhr;
    kreaturtest::TestGrafik grafik;
    TileTestUmgebung tiles;
};

TEST_F(SkriptGriffTest, EinGehaltenerGriffLiestNachDemVerschwindenNeutralUndSchreibtNirgendwohin)
{
    size_t geprueft = 0;
    for (const Art& art : kArten)
        for (Halter halter : {Halter::Global, Halter::Mitglied, Halter::Feld, Halter::Vater})
        {
            if (halter == Halter::Vater && !art.alsVater)
                continue;
            for (Weg weg : art.wege)
            {
                SCOPED_TRACE(std::string(art.name) + " in a " + Name(halter) + ", gone by " + Name(weg));
                NeueWelt();
                modul = "griff" + std::to_string(faelle++);
                SkriptVerwaltung::ErzeugeModul(modul);
                ASSERT_NO_THROW(SkriptVerwaltung::Kompiliere(modul, Text(art, halter)))
                    << ::testing::PrintToString(log.zeilen);
                log.zeilen.clear();
                Rufe("void Halte()");
                const float lebend = Rufe("float Lies()");
                EXPECT_GT(lebend, 0.0f) << "the handle does not reach its live target";
                const int opferId = welt->FindeObjekt("opfer")->GetId();
                switch (weg)
                {
                case Weg::Skript:
                    Rufe("void Vernichte()");
                    Bilder(2);
                    break;
                case Weg::Explosion:
                    // A shot: its damage script takes the barrel's health, the next update takes it out.
                    welt->GetObjekt(opferId)->AlsMonster()->NimmSchaden(nullptr, TVektor(10, 10, 0), 50.0f,
                                                                        TVektor(1, 0, 0), Schaden_Schuss, true);
                    Bilder(2);
                    ASSERT_EQ(welt->GetObjekt(opferId), nullptr) << "the damage did not kill the barrel";
                    break;
                case Weg::Weltwechsel:
                    NeueWelt();
                    Rufe("void Nachfolger()");
                    break;
                }
                for (int lauf = 0; lauf < 2; ++lauf)
                {
                    EXPECT_LE(Rufe("float Lies()"), 0.0f) << "run " << lauf;
                    Bilder(1);
                }
                EXPECT_TRUE(log.zeilen.empty()) << ::testing::PrintToString(log.zeilen);
                SkriptVerwaltung::VernichteModul(modul);
                ++geprueft;
            }
        }
    // Objects and creatures: 4 holders x 3 ways; components: 3 holders x 3 ways; definitions and decals: 3 x 2.
    EXPECT_EQ(geprueft, 2u * 4u * 3u + 3u * 3u + 2u * 3u * 2u);
}

// The whole chain of an ordinary level script: a destroyed object kept in a global of the world's module by its own
// object script, used on the next updates.
TEST_F(SkriptGriffTest, EinObjektSkriptBehaeltEinVernichtetesObjektInEinerGlobalen)
{
    auto* halter = new BasisObjekt(welt.get());
    halter->SetFlags(halter->GetFlags() | Objekt_IstAllzeitAktiv);
    halter->SetDauerSkript("if (g is null) { @g = ErstelleObjekt(\"Deko\", TVektor(6, 6, 0), 0); VernichteObjekt(g); "
                           "return 0.0f; }\n"
                           "if (CastZuMonster(g) is null && g.GetId() == 0xFFFFFFFF) SetProfilFloat(\"neutral\", "
                           "GetProfilFloat(\"neutral\") + 1);\n"
                           "return 0.0f;\n}\nBasisObjekt@ g;\nvoid ende() {");
    ASSERT_NE(halter->GetSkriptHandle(), nullptr);
    log.zeilen.clear();
    Bilder(6);
    EXPECT_GE(LevelWert("neutral"), 4.0f);
    EXPECT_TRUE(log.zeilen.empty()) << ::testing::PrintToString(log.zeilen);
}

// The same in a film: the first step keeps the object in a global of the film module, the next uses it.
TEST_F(SkriptGriffTest, EinFilmBehaeltEinVernichtetesObjektInEinerGlobalen)
{
    // The film in the level as the game reads it.
    Neuladen(
        {Film("halte", {{"if (g is null) { @g = ErstelleObjekt(\"Deko\", TVektor(6, 6, 0), 0); VernichteObjekt(g); }\n"
                         "Warte(0.1f);\n}\nBasisObjekt@ g;\nvoid zwischen() {",
                         ""},
                        {"if (CastZuMonster(g) is null && g.GetId() == 0xFFFFFFFF && g.GetEigename() == \"\") "
                         "SetProfilFloat(\"neutral\", 1);\nWarte(0.1f);",
                         ""}})});
    log.zeilen.clear();
    welt->StarteFilm("halte", false, 0);
    Bilder(10);
    EXPECT_EQ(LevelWert("neutral"), 1.0f);
    EXPECT_TRUE(log.zeilen.empty()) << ::testing::PrintToString(log.zeilen);
}

// One handle per object, whichever type the script sees it as; the references the natives take and give balance.
TEST_F(SkriptGriffTest, EinGriffJeObjektUndAusgeglicheneReferenzen)
{
    BasisObjekt* opfer = welt->FindeObjekt("opfer");
    BasisObjekt* kind = welt->FindeObjekt("kind");
    SkriptGriff* griff = opfer->GetSkriptGriff();
    const int vorher = griff->Zaehler();
    EXPECT_EQ(Lauf("BasisObjekt@ a = FindeObjekt(\"opfer\");\n"
                   "MonsterObjekt@ m = CastZuMonster(a);\nBasisObjekt@ b = m;\nDekoObjekt@ d = CastZuDeko(b);\n"
                   "BasisObjekt@ c = d;\n"
                   "if (!(a is b) || !(b is c) || !(FindeObjekt(a.GetId()) is a)) SetProfilFloat(\"fehler\", 1);\n"
                   "for (int i = 0; i < 10; ++i) {\n"
                   "  HaengeAn(FindeObjekt(\"kind\"), a);\n  GetKinderAnzahl(a);\n  GetKind(a, 0);\n"
                   "  KoppleAb(GetKind(a, 0));\n  CastZuTrigger(a);\n  m.NimmSchaden(a, TVektor(0, 0, 0), 0, "
                   "TVektor(0, 0, 0), 0, false);\n  GetGeraeuschKomp(a, 0);\n"
                   "}\n"),
              asEXECUTION_FINISHED);
    EXPECT_EQ(LevelWert("fehler"), 0.0f);
    EXPECT_EQ(kind->GetVater(), nullptr);
    EXPECT_EQ(griff, opfer->GetSkriptGriff());
    EXPECT_EQ(griff->Zaehler(), vorher);
    EXPECT_EQ(kind->GetSkriptGriff()->Zaehler(), 1);
}
}

// A script that recurses without end, passing its object's handle down, is stopped at the depth bound; every
// handle it passed is given back, so the handle goes with its object.
TEST_F(SkriptGriffTest, EineEndloseRekursionMitDemGriffGibtJedeReferenzZurueck)
{
    auto* tief = new BasisObjekt(welt.get(), Objekt_IstAllzeitAktiv);
    SkriptGriff* griff = tief->GetSkriptGriff();
    ASSERT_EQ(griff->Zaehler(), 1);
    tief->SetDauerSkript("return r(obj, 0); }\nfloat r(BasisObjekt@ o, int n) { return r(o, n + 1) + 1.0f;");
    log.zeilen.clear();
    Bilder(2);
    const std::string grund =
        "abgebrochen: Aufrufe mehr als " + std::to_string(SkriptVerwaltung::MaxAufruftiefe) + " tief";
    EXPECT_EQ(std::count_if(log.zeilen.begin(), log.zeilen.end(),
                            [&](const std::string& z) { return z.find(grund) != std::string::npos; }),
              1)
        << ::testing::PrintToString(log.zeilen);
    EXPECT_EQ(griff->Zaehler(), 1);
}
