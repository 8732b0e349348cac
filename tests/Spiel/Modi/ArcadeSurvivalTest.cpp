// ArcadeSurvivalTest.cpp -- arcade survival on a generated "surv_" level: the survival bonus, the score
// achievements, death with record and upload, the start page shown once, and what the mode ignores.
#include "ModiTestHilfe.h"

#include <chrono>
#include <thread>

#include "Film/FilmDef.h"
#include "Film/FilmModul.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Kern/Quarn_Zeit.h"
#include "Logik.h"
#include "Konsole/Quarn_KonsolenVariable.h"
#include "Modi/ArcadeSurvivalModus.h"
#include "OnlineBestenlisten.h"
#include "OnlineFreunde.h"
#include "Profil/Errungenschaft.h"
#include "TextFormat.h"

using Spiel::ArcadeSurvivalModus;

namespace
{
class ArcadeTest : public ModiTest::ModiTest
{
protected:
    void SetUp() override
    {
        ModiTest::SetUp();
        ::ModiTest::LevelPlan plan;
        // Players 2 and 3 are placed too; only player 1 plays.
        plan.spieler = {TVektor(5, 5, 0), TVektor(8, 5, 0), TVektor(9, 5, 0)};
        SchreibeModusLevel("surv_test.lvl", plan);
        Logik::gErrungenschaftsZiel = [this](const std::string& id) { ids.push_back(id); };
        vorherOnline = online.boolWert;
    }
    void TearDown() override
    {
        Logik::gErrungenschaftsZiel = nullptr;
        online.SetBool(vorherOnline);
        ModiTest::TearDown();
    }
    ArcadeSurvivalModus& Arcade() { return Starte<ArcadeSurvivalModus>("surv_test"); }
    std::vector<std::string> ids;
    bool vorherOnline = true;
};
}

TEST_F(ArcadeTest, BonusJeSekundeAuchNachNeustart)
{
    ArcadeSurvivalModus& a = Arcade();
    EXPECT_EQ(a.GetWelt()->spieler[1], nullptr);
    EXPECT_EQ(a.GetWelt()->spieler[2], nullptr);
    ASSERT_NE(a.Spieler1(), nullptr);
    EXPECT_EQ(a.kamera.welt, a.GetWelt());
    BisWeltzeit(*a.GetWelt(), 9.97f);
    ASSERT_LT(a.GetWelt()->zeit.jetzt.Sekunden(), 10.0f);
    // Ten seconds alive, no kills: 200 points, none of them kills.
    EXPECT_EQ(a.Punkte(), 200);
    EXPECT_EQ(a.GetWelt()->GetPunkteZaehler(0).abschuesse, 0);
    a.StarteLevel();
    EXPECT_EQ(a.Punkte(), 0);
    BisWeltzeit(*a.GetWelt(), 0.5f);
    EXPECT_EQ(a.Punkte(), 20);
}

TEST_F(ArcadeTest, ErrungenschaftenBeimUeberschreiten)
{
    ArcadeSurvivalModus& a = Arcade();
    Frames(3);
    Logik::PunkteZaehler& zaehler = a.GetWelt()->punkteZaehler[0];
    zaehler.punkte = 49000;
    Frames(3);
    EXPECT_TRUE(ids.empty());
    // Crossing 50000 awards in that frame; a jump past 100000 gives only the first, and not the second later.
    zaehler.punkte = 49999;
    Frame();
    EXPECT_TRUE(ids.empty());
    zaehler.punkte = 50005;
    Frame();
    EXPECT_EQ(ids, std::vector<std::string>{"skill05_1"});
    ids.clear();
    a.StarteLevel();
    Frames(2);
    a.GetWelt()->punkteZaehler[0].punkte = 120000;
    Frames(30);
    EXPECT_EQ(ids, std::vector<std::string>{"skill05_1"});
    a.GetWelt()->punkteZaehler[0].punkte = 260000;
    Frame();
    EXPECT_EQ(ids, (std::vector<std::string>{"skill05_1", "skill05_3"}));
}

TEST_F(ArcadeTest, TodSpeichertRekordUndLaedtHoch)
{
    struct Fall
    {
        int32_t punkte;
        uint32_t rekordDanach;
        const char* text;
    } const faelle[] = {{1200, 1500, "TXT_ARCADESURVIVAL_BISHER_REKORD"},
                        {1600, 1600, "TXT_ARCADESURVIVAL_NEUER_REKORD"}};
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.punkte);
        Profil().GetWerte().Set<float>("arcade.survival.surv_test.punkte", 1500.0f);
        ArcadeSurvivalModus& a = Arcade();
        Frames(2);
        // The bonus of the dying frame itself may come on top.
        a.GetWelt()->punkteZaehler[0].punkte = f.punkte;
        Toete(a.Spieler1(), nullptr);
        EXPECT_FALSE(a.laufend);
        EXPECT_EQ(a.alterRekord, 1500u);
        EXPECT_EQ(Profil().GetUInt("arcade.survival.surv_test.punkte", 0), f.rekordDanach);
        // Whatever catalogue is loaded: the pattern filled with the old record, or the new-record text.
        EXPECT_EQ(a.RekordText(), f.punkte > 1500 ? Spiel::Text(f.text) : Spiel::FormatiereUebersetzt(f.text, 1500u));
        ASSERT_TRUE(a.upload.valid());
        // The upload runs in the background while the frames pump the services; a minute of pauses at least
        // before the test gives up on it, as only a hang takes that long.
        auto brett = [] { return OnlineDienst::Bestenlisten()->GetZeilen("arcade_surv_test"); };
        const int32_t erwartet = std::max(f.punkte, 1200);
        for (int i = 0; i < 60000 && (brett().size() != 1 || brett()[0].punkte != erwartet); ++i)
        {
            OnlineFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        const auto zeilen = OnlineDienst::Bestenlisten()->GetZeilen("arcade_surv_test");
        ASSERT_EQ(zeilen.size(), 1u);
        EXPECT_EQ(zeilen[0].benutzer, OnlineFreunde::EigeneId);
        EXPECT_EQ(zeilen[0].punkte, erwartet);
        // A new record is saved at once; an old one stays as the profile had it.
        if (f.punkte > 1500)
        {
            EXPECT_EQ(Logik::Profil("x", "profil_x/").GetUInt("arcade.survival.surv_test.punkte", 0), 1600u);
        }
    }
}

TEST_F(ArcadeTest, StartseiteEinmalNachDemTod)
{
    ArcadeSurvivalModus& a = Arcade();
    Frames(2);
    Toete(a.Spieler1(), nullptr);
    const Logik::Welt& welt = *a.GetWelt();
    const float tod = a.todesZeit.Sekunden();
    BisWeltzeit(welt, tod + 14.9f);
    EXPECT_EQ(Seiten("ArcadeStart"), 0u);
    BisWeltzeit(welt, tod + 15.1f);
    EXPECT_EQ(Seiten("ArcadeStart"), 1u);
    EXPECT_EQ(startKarte, "surv_test");
    // The page is open: the mode goes on underneath and never asks again, not even once it is active again.
    besitzer->SchliesseSeite();
    BisWeltzeit(welt, tod + 20.0f);
    EXPECT_EQ(Seiten("ArcadeStart"), 1u);
}

TEST_F(ArcadeTest, OhneOnlineKeinUploadUndAbbruchOeffnetDieStartseite)
{
    online.SetBool(false);
    ArcadeSurvivalModus& a = Arcade();
    Frames(2);
    Toete(a.Spieler1(), nullptr);
    EXPECT_FALSE(a.upload.valid());
    BisWeltzeit(*a.GetWelt(), a.todesZeit.Sekunden() + 16.0f);
    EXPECT_EQ(Seiten("ArcadeStart"), 0u);
    Frame(0.02, Druecke(Logik::SPIELER_ABBRUCH));
    EXPECT_EQ(Seiten("ArcadeStart"), 1u);
    EXPECT_TRUE(OnlineDienst::Bestenlisten()->GetZeilen("arcade_surv_test").empty());
}

TEST_F(ArcadeTest, PauseUndAndereTode)
{
    ArcadeSurvivalModus& a = Arcade();
    Frames(2);
    Frame(0.02, Druecke(Logik::SPIELER_ABBRUCH));
    EXPECT_EQ(besitzer->seiten, std::vector<std::string>{"ArcadePause"});
    EXPECT_TRUE(a.pausiert);
    EXPECT_TRUE(a.GetWelt()->IstPausiert());
    besitzer->SchliesseSeite();
    EXPECT_FALSE(a.pausiert);
    EXPECT_TRUE(a.fortsetzung.aktiv);
    // A creature that is no player dies: nothing changes.
    Logik::MonsterObjekt anderes(a.GetWelt());
    a.BehandleMonsterTod(&anderes, a.Spieler1());
    EXPECT_TRUE(a.laufend);
}

TEST_F(ArcadeTest, FehlenderLevelWirftZumAufrufer)
{
    besitzer = std::make_unique<::KampagneTest::Besitzer>();
    EXPECT_THROW(ArcadeSurvivalModus("surv_fehlt"), Quarn_Ausnahme);
    EXPECT_EQ(Logik::aktuelleWelt, nullptr);
}

TEST_F(ArcadeTest, FilmOhneKlickZeigtKeinenKlickHinweis)
{
    // The mode hands no click to films: a running film that a click would end in the campaign must not promise
    // "Click to continue" here.
    Logik::FilmModul filme(gSpielZeit);
    Logik::gFilmModul = &filme;
    Logik::FilmDef karte("karte");
    karte.AddSchritt("", "");
    ArcadeSurvivalModus& a = Arcade();
    Logik::LaufenderFilm* film = filme.StarteFilm(karte, 0);
    film->faellig = TZeit::AusSekunden(1.0e6f);
    BisWeltzeit(*a.GetWelt(), 2.0f);
    EXPECT_TRUE(filme.LaeuftFilm());
    EXPECT_EQ(filme.GetKlickHinweis(), 0.0f);
    besitzer.reset();
    Logik::gFilmModul = nullptr;
}
