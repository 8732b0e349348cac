// LevelobjektSkriptTest.cpp -- what runs through the script engine: decorations broken by their damage script (once),
// and the script functions and methods of the level objects.
#include <gtest/gtest.h>

#include "Inhalte/TileVerwaltung.h"
#include "Levelobjekte/BlitzObjekt.h"
#include "Levelobjekte/BlockerObjekt.h"
#include "Levelobjekte/BrrzlObjekt.h"
#include "Levelobjekte/DekoObjekt.h"
#include "Levelobjekte/FahrzeugObjekt.h"
#include "Levelobjekte/LichtObjekt.h"
#include "Levelobjekte/TriggerObjekt.h"
#include "Objekte/KreaturTestWelt.h"
#include "Skript/SkriptWeltHilfe.h"

using namespace Logik;

namespace
{
// Builds one world per test and checks level objects from two sides: C++ code hits or pushes them
// directly, and script text run by Lauf and Zahl finds them by name and changes them. SetUp
// defines "fass" with a damage script and listens to the world's death signal; Deko places a
// decoration with a given definition. Most results are read from the objects' own fields, while
// missing films, failed scripts and unknown names show up in the log. A script finds an object by
// its Eigename, so that is set before the script runs.
class LevelSkriptTest : public SkriptWeltTest
{
protected:
    void SetUp() override
    {
        SkriptWeltTest::SetUp();
        // Victim and culprit are pushed together, so the same index in both lists belongs to the
        // same death.
        welt->signale.MonsterGestorben.connect([this](MonsterObjekt* opfer, BasisObjekt* taeter) {
            tote.push_back(opfer);
            taeterListe.push_back(taeter);
        });
        ObjektDef& fass = grafik.Def("fass");
        // The script itself lowers the health and then picks the reaction by the damage of this
        // one hit: 20 gives wood, 40 gives glass, and exactly 30 would still be wood.
        fass.SetString("schadenSkript", "obj.SetGesundheit( obj.GetGesundheit() - schaden);\n"
                                        "  return schaden > 30 ? SchadenReaktion_Glas : SchadenReaktion_Holz;");
        // Both sides are given, so the shape is a box. Scaled by 2 its half sides are 1 and 2, and
        // its radius is the root of 1 + 4.
        fass.SetFloat("kollBreite", 1.0f);
        fass.SetFloat("kollHoehe", 2.0f);
        fass.SetFloat("skalierung", 2.0f);
        fass.SetFloat("kannBrennen", 1.0f);
    }
    // Constructing the object with the world is enough for the world's name lookup to find it
    // later. The caller gets a raw pointer.
    DekoObjekt* Deko(const std::string& def)
    {
        auto* d = new DekoObjekt(welt.get());
        d->SetPosition(TVektor(5.5f, 5.5f, 0));
        d->SetObjektDef(def);
        return d;
    }

    kreaturtest::TestGrafik grafik;
    kreaturtest::TestTiles tiles;
    std::vector<MonsterObjekt*> tote;
    std::vector<BasisObjekt*> taeterListe;
};

TEST_F(LevelSkriptTest, ADecorationBreaksThroughItsDamageScriptOnce)
{
    DekoObjekt* fass = Deko("fass");
    fass->SetSterbeFilm("zerbrochen");
    // Masking both flags checks two things at once: the barrel can burn, and it does not count as
    // living although it has health.
    EXPECT_EQ(fass->GetFlags() & (Objekt_IstLebendig | Objekt_KannBrennen), uint32_t(Objekt_KannBrennen));
    EXPECT_EQ(fass->team, 5u);
    // The definition's box, scaled: 2 x 4 tiles around the centre.
    EXPECT_FLOAT_EQ(fass->form.GetRadius(), std::sqrt(5.0f));
    ASSERT_NE(fass->GetSchadenSkript(), nullptr);

    kreaturtest::TestKreatur taeter(welt.get(), TVektor(1, 1, 0));
    // 50 - 20 = 30 health left, and 20 is not above 30, so the script answers wood.
    EXPECT_EQ(fass->NimmSchaden(&taeter, TVektor(5, 5, 0), 20.0f, TVektor(1, 0, 0), Schaden_Schuss, true),
              SchadenReaktion_Holz);
    EXPECT_EQ(fass->Gesundheit, 30.0f);
    EXPECT_TRUE(tote.empty());
    // Bewege returns true as long as the object wants to stay in the world.
    EXPECT_TRUE(fass->Bewege(TZeit::AusSekunden(0.1f), ZeichenDurchgang(1.0f, 0, TVektor(0, 0, 0))));
    // 30 - 40 = -10: the health drops below zero, which starts the film and sends the death
    // signal.
    EXPECT_EQ(fass->NimmSchaden(&taeter, TVektor(5, 5, 0), 40.0f, TVektor(1, 0, 0), Schaden_Explosion, true),
              SchadenReaktion_Glas);
    EXPECT_TRUE(log.Enthaelt("StarteFilm( \"zerbrochen\")"));
    // The size must hold before the lists are indexed, so a failure here ends the test.
    ASSERT_EQ(tote.size(), 1u);
    EXPECT_EQ(tote[0], fass);
    EXPECT_EQ(taeterListe[0], &taeter);
    // Hit again while broken: the script still answers, but no second death.
    fass->NimmSchaden(&taeter, TVektor(5, 5, 0), 5.0f, TVektor(1, 0, 0), Schaden_Schuss, true);
    // -10 - 5 = -15: the script goes on subtracting after the death.
    EXPECT_EQ(fass->Gesundheit, -15.0f);
    EXPECT_EQ(tote.size(), 1u);
    // Its next update asks the world to delete it.
    EXPECT_FALSE(fass->Bewege(TZeit::AusSekunden(0.1f), ZeichenDurchgang(1.0f, 0, TVektor(0, 0, 0))));
    // Deleting it gives the script back to the world.
    delete fass;
    EXPECT_TRUE(welt->GetObjektSkripte().empty());
}

TEST_F(LevelSkriptTest, WithoutAScriptADecorationIsStoneAndAFailingScriptIsLogged)
{
    // Each call of Def with this name reaches the same definition, so the three values add up. The
    // radius becomes 0.5 x 3 = 1.5, and the width of 2 plays no part without a height.
    grafik.Def("stein").SetFloat("kollRadius", 0.5f);
    grafik.Def("stein").SetFloat("kollBreite", 2.0f);
    grafik.Def("stein").SetFloat("skalierung", 3.0f);
    DekoObjekt* stein = Deko("stein");
    EXPECT_EQ(stein->NimmSchaden(nullptr, TVektor(5, 5, 0), 500.0f, TVektor(1, 0, 0), Schaden_Explosion, true),
              SchadenReaktion_Stein);
    // Only a damage script takes health away: 500 damage without one leaves the 50 untouched.
    EXPECT_EQ(stein->Gesundheit, 50.0f);
    // Only a width: a circle of "kollRadius" x scale. No "kannBrennen": it does not burn.
    EXPECT_EQ(stein->form.GetAnzahl(), 0u);
    EXPECT_FLOAT_EQ(stein->form.GetRadius(), 1.5f);
    EXPECT_FALSE(stein->GetFlags() & Objekt_KannBrennen);

    // The hit below passes no culprit, so the call on "taeter" fails before the return is reached.
    // The answer is then stone, as without a script, and not metal.
    grafik.Def("kaputt").SetString("schadenSkript", "taeter.SetTeam( 1);\n  return SchadenReaktion_Metall;");
    DekoObjekt* kaputt = Deko("kaputt");
    // Emptied so that the message found below can only come from this hit.
    log.zeilen.clear();
    EXPECT_EQ(kaputt->NimmSchaden(nullptr, TVektor(5, 5, 0), 1.0f, TVektor(1, 0, 0), Schaden_Schuss, true),
              SchadenReaktion_Stein);
    EXPECT_TRUE(log.Enthaelt("Ausführung des BeiSchaden-Skripts von Objekt " + std::to_string(kaputt->GetId()) +
                             " gescheitert."));
}

TEST_F(LevelSkriptTest, ADecorationPushedIntoABreakableWallBreaksItAndIsPushedBack)
{
    TileDaten bruechig;
    bruechig.flags = durchMonster | blockiertLauf;
    tiles.tv->tiles.SetzeAn(9, bruechig);
    tiles.tv->masken.SetzeAn(9, PixelMaske{});
    // The probed point (6.1, 5.5) falls into this cell, right beside the decoration at (5.5, 5.5).
    welt->karte.GetZelle(6, 5).tile[4] = 9;
    DekoObjekt* stein = Deko("stein");
    EXPECT_TRUE(stein->StoesstAn(TVektor(6.1f, 5.5f, 0)));
    EXPECT_EQ(welt->karte.GetZelle(6, 5).tile[4], 0u);
    // The wall lies towards +x, so the push goes towards -x.
    EXPECT_NEAR(stein->Tempo.x, -3.0f, 1e-5f);
    // Nothing left to break: no push.
    EXPECT_TRUE(stein->StoesstAn(TVektor(6.1f, 5.5f, 0)));
    EXPECT_NEAR(stein->Tempo.x, -3.0f, 1e-5f);
}

TEST_F(LevelSkriptTest, DecorationMethodsAndCasts)
{
    grafik.Sequenz("wackeln", 2);
    DekoObjekt* fass = Deko("fass");
    fass->SetEigename("fass");
    // The last two steps hand the decoration to a MonsterObjekt handle without a cast and set its
    // health through it.
    EXPECT_EQ(Lauf("DekoObjekt@ d = CastZuDeko( FindeObjekt( \"fass\"));\n"
                   "d.SetFarbe( TAlphaFarbe( 0.5, 0.5, 0.5, 0.25));\n d.SetSkalierung( 1);\n"
                   "d.SpieleAnim( \"wackeln\");\n MonsterObjekt@ m = d;\n m.SetGesundheit( 7);"),
              AngelScript::asEXECUTION_FINISHED);
    EXPECT_EQ(fass->GetFarbe().a, 0.25f);
    // SetSkalierung rebuilds the shape: at scale 1 the half sides are 0.5 and 1, so the radius is
    // the root of 0.25 + 1.
    EXPECT_FLOAT_EQ(fass->form.GetRadius(), std::sqrt(1.25f));
    EXPECT_EQ(fass->anim.sequenz, grafik.grafik->FindeSequenz("wackeln"));
    EXPECT_EQ(fass->Gesundheit, 7.0f);
    // A cast to the wrong class gives a null handle and raises no exception.
    EXPECT_EQ(Zahl("return CastZuLicht( FindeObjekt( \"fass\")) is null ? 1 : 0;"), 1.0f);
}

TEST_F(LevelSkriptTest, LightningFromScriptsAndANullTarget)
{
    EXPECT_EQ(Lauf("BasisObjekt@ b = ErstelleBlitz( TVektor( 1, 2, 0), TVektor( 4, 2, 0), 0.5, 10);"),
              AngelScript::asEXECUTION_FINISHED);
    BlitzObjekt* blitz = nullptr;
    for (BasisObjekt* o : welt->GetObjekte())
        blitz = blitz ? blitz : dynamic_cast<BlitzObjekt*>(o);
    ASSERT_NE(blitz, nullptr);
    EXPECT_EQ(blitz->GetPosition(), TVektor(1, 2, 0));
    EXPECT_EQ(blitz->zielPunkt, TVektor(4, 2, 0));
    EXPECT_EQ(blitz->endZeit, welt->zeit.jetzt + TZeit::AusSekunden(0.5f));
    EXPECT_EQ(blitz->schaden, 10.0f);
    // A bolt to no object raises the script's exception and makes nothing.
    const auto Anzahl = [this] {
        size_t n = 0;
        for ([[maybe_unused]] BasisObjekt* o : welt->GetObjekte())
            ++n;
        return n;
    };
    const size_t vorher = Anzahl();
    // The typed handle selects the form of ErstelleBlitz that takes an object as target instead of
    // a point.
    EXPECT_EQ(Lauf("BasisObjekt@ ziel = null;\n ErstelleBlitz( TVektor( 1, 2, 0), ziel, 0.5, 10);"),
              AngelScript::asEXECUTION_EXCEPTION);
    EXPECT_EQ(Anzahl(), vorher);
}

TEST_F(LevelSkriptTest, LightsBlockersEmittersTriggersAndCarsFromScripts)
{
    auto* licht = new LichtObjekt(welt.get());
    licht->SetEigename("lampe");
    auto* blocker = new BlockerObjekt(welt.get());
    blocker->SetEigename("tor");
    auto* brrzl = new BrrzlObjekt(welt.get());
    brrzl->SetEigename("brrzl");
    auto* trigger = new TriggerObjekt(welt.get());
    trigger->SetEigename("tritt");
    auto* auto_ = new FahrzeugObjekt(welt.get());
    auto_->SetEigename("auto");
    // Several calls carry values that must be refused or cut: animation type 9, a z of 9 in the
    // extent, an activity of 1.7, and a light's name where a blocker is wanted. None of them may
    // stop the script. The inner cone is set only if the extent comes back with z = 0, so the
    // check of kegelInnen also proves that z was dropped.
    EXPECT_EQ(Lauf("SetLichtFarbe( \"lampe\", TFarbe( 1, 0.5, 0.25));\n"
                   "LichtObjekt@ l = FindeLicht( \"lampe\");\n l.SetAnimTyp( 9);\n"
                   "l.SetLichtStreckeAusdehnung( TVektor( 2, 3, 9));\n"
                   "if (l.GetLichtStreckeAusdehnung().z == 0) l.SetKegelRadiusInnen( 1);\n"
                   "SetBlockerAktiv( \"tor\", false, 0.5);\n SetBlockerAktiv( \"lampe\", false);\n"
                   "CastZuBrrzl( FindeObjekt( \"brrzl\")).SetAktivNiveau( 1.7);\n"
                   "FindeTrigger( \"tritt\").SetSichtbar( true);\n"
                   "FindeFahrzeug( \"auto\").Fahre( 1, 2, 3, \"fertig\");\n"
                   "StarteLichtParallel( 0.5, 0.25, TFarbe( 1, 1, 1), 2, true);\n"
                   "StarteLicht( TVektor( 3, 4, 1.5), TFarbe( 1, 1, 1), 5, 1, false);"),
              AngelScript::asEXECUTION_FINISHED);
    EXPECT_EQ(licht->basisFarbe, TFarbe(1, 0.5f, 0.25f));
    // The current colour changes together with the base colour, without waiting for an update.
    EXPECT_EQ(licht->farbe, TFarbe(1, 0.5f, 0.25f));
    EXPECT_EQ(licht->animTyp, LichtObjekt::STETIG);
    EXPECT_EQ(licht->streckeY, 3.0f);
    EXPECT_EQ(licht->kegelInnen, 1.0f);
    EXPECT_FALSE(blocker->IstBlockerAktiv());
    EXPECT_EQ(blocker->blendDauer, TZeit::AusSekunden(0.5f));
    // 1.7 is cut to 1; further down -3 is cut to 0.
    EXPECT_EQ(brrzl->GetAktivNiveau(), 1.0f);
    EXPECT_TRUE(trigger->IstSichtbar());
    ASSERT_EQ(auto_->auftraege.size(), 1u);
    EXPECT_EQ(auto_->auftraege[0].signal, "fertig");
    std::vector<LichtObjekt*> zeitlichter;
    // The named lamp is left out, so the list holds the two timed lights in the order the script
    // made them, the parallel one first.
    for (BasisObjekt* o : welt->GetObjekte())
        if (auto* l = dynamic_cast<LichtObjekt*>(o); l && l != licht)
            zeitlichter.push_back(l);
    ASSERT_EQ(zeitlichter.size(), 2u);
    EXPECT_TRUE(zeitlichter[0]->parallel);
    EXPECT_EQ(zeitlichter[0]->GetPosition(), TVektor(10, 10, 0));
    EXPECT_FLOAT_EQ(zeitlichter[0]->GetWinkel(), 0.5f);
    EXPECT_EQ(zeitlichter[0]->kegelBodenWinkel, 0.25f);
    EXPECT_EQ(zeitlichter[0]->animTyp, LichtObjekt::AUSBLENDEN);
    // The z of the given place ends up as the light's height.
    EXPECT_EQ(zeitlichter[1]->hoehe, 1.5f);
    EXPECT_EQ(zeitlichter[1]->basisRadius, 5.0f);
    EXPECT_EQ(Lauf("CastZuBrrzl( FindeObjekt( \"brrzl\")).SetAktivNiveau( -3);"), AngelScript::asEXECUTION_FINISHED);
    EXPECT_EQ(brrzl->GetAktivNiveau(), 0.0f);
    // An unknown name is looked up and logged, and nothing happens.
    log.zeilen.clear();
    EXPECT_EQ(Lauf("SetBlockerAktiv( \"niemand\", true);"), AngelScript::asEXECUTION_FINISHED);
    EXPECT_TRUE(log.Enthaelt("?SkriptHelfer::FindeObjektAnhandId( \"niemand\"): Objekt nicht gefunden"));
}
}
