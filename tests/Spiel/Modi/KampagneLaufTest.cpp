// KampagneLaufTest.cpp -- the campaign's frame: the grey of low health, the golden gun's slow-down and its end,
// the all-weapons achievement, the mouse aim, the film cursor, and clicks that a film takes from the player.
#include "KampagneTestHilfe.h"

#include "../../Logik/Film/FilmDefHilfe.h"
#include "../../Logik/ZeichnenTestHilfe.h"
#include "../Hud/HudSchriften.h"
#include "Film/FilmModul.h"
#include "Film/FilmVerwaltung.h"
#include "Grafik/Quarn_Screen3D.h"
#include "Objekte/MonsterObjekt.h"
#include "Objekte/ObjektDef.h"
#include "Profil/Errungenschaft.h"

using namespace KampagneTest;
using Spiel::KampagneModus;

namespace
{
class KampagneLaufTest : public KampagneTest::KampagneTest
{
protected:
    void SetUp() override
    {
        KampagneTest::SetUp();
        SchreibeZweiLevel();
        vorherModus = gScreen.modus;
        gScreen.modus = {1440, 900, 0, 0};
    }
    void TearDown() override
    {
        gScreen.modus = vorherModus;
        Logik::SpielDefs = nullptr;
        Logik::gErrungenschaftsZiel = nullptr;
        KampagneTest::TearDown();
    }
    Quarn_Darstellungsmodus vorherModus;
};
}

TEST_F(KampagneLaufTest, GrauNachGesundheit)
{
    Logik::ObjektDef defs;
    defs.SetFloat("gesundGrauMin", 20.0f);
    defs.SetFloat("gesundGrauBr", 30.0f);
    Logik::SpielDefs = &defs;
    KampagneModus& k = StarteStory();
    Frames(2);
    struct Fall
    {
        float gesundheit;
        bool bildeffekte;
        float grau;
    } const faelle[] = {{100, true, 0.0f}, {50, true, 0.0f}, {35, true, 0.5f},
                        {20, true, 1.0f},  {-5, true, 1.0f}, {20, false, 0.0f}};
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.gesundheit);
        Profil().GetWerte().Set<float>("konfig.bildeff", f.bildeffekte ? 1.0f : 0.0f);
        k.Spieler1()->SetGesundheit(f.gesundheit);
        k.Zeichne();
        const std::array<float, 4> g = k.effektParameter.at("gParam");
        EXPECT_FLOAT_EQ(g[0], f.grau);
        EXPECT_EQ(g[3], 1.0f);
    }
    // The markers' standstill is full grey too.
    Profil().GetWerte().Set<float>("konfig.bildeff", 1.0f);
    k.Spieler1()->SetGesundheit(100.0f);
    k.fortsetzung.Starte(k.GetWelt(), false);
    k.Zeichne();
    EXPECT_EQ(k.effektParameter.at("gParam")[0], 1.0f);
}

TEST_F(KampagneLaufTest, GoldeneWaffeHaeltDieWeltAnUndGibtIhrDasTempoZurueck)
{
    KampagneModus& k = StarteStory();
    Logik::SkriptHelfer::SetPistoleGolden(1);
    // The first frame only takes the parts the profile holds.
    Frame();
    k.Zeichne();
    EXPECT_TRUE(klaenge.empty());
    Logik::SkriptHelfer::SetPistoleGolden(3);
    float kleinstesTempo = 1.0f;
    for (int i = 0; i < 400; ++i)
    {
        Frame();
        k.Zeichne();
        kleinstesTempo = std::min(kleinstesTempo, float(k.GetWelt()->zeit.tempo));
    }
    EXPECT_EQ(klaenge, std::vector<std::string>{"waffe_teil.ogg"});
    // Stopped while the celebration peaked, and at full speed again once it is over, not at its last step.
    EXPECT_EQ(kleinstesTempo, 0.0f);
    EXPECT_EQ(k.rodezizavi.verlangsamung, 0.0f);
    EXPECT_EQ(k.GetWelt()->zeit.tempo, 1.0);
}

TEST_F(KampagneLaufTest, AlleSiebenWaffenGebenDieErrungenschaft)
{
    std::vector<std::string> ids;
    Logik::gErrungenschaftsZiel = [&](const std::string& id) { ids.push_back(id); };
    KampagneModus& k = StarteStory();
    for (Logik::BasisWaffe* w : k.Spieler1()->GetWaffen())
        w->Vorhanden = true;
    k.Spieler1()->GetWaffe(6)->Vorhanden = false;
    Frame();
    EXPECT_TRUE(ids.empty());
    k.Spieler1()->GetWaffe(6)->Vorhanden = true;
    Frame();
    ASSERT_FALSE(ids.empty());
    EXPECT_EQ(ids.front(), "skill06_1");
    // Once the profile holds it, it is not asked for again.
    ids.clear();
    Profil().GetWerte().Set<float>("achie.skill06_1", 1.0f);
    Frame();
    EXPECT_TRUE(ids.empty());
}

// The boss bar's caption stands over its monster from the campaign's own frame: in the first seconds of the fight
// the name is written just above the figure, where the player looks, and not only in the bar's corner.
TEST_F(KampagneLaufTest, DerBossbalkenNenntSeineFigurImBild)
{
    KampagneModus& k = StarteStory();
    Frames(3);
    Logik::Welt& w = *k.GetWelt();
    auto* monster = new Logik::MonsterObjekt(&w);
    monster->form.SetzeKreis(1.0f);
    monster->SetPosition(k.Spieler1()->GetPosition() + TVektor(0.0f, -2.0f, 0.0f));
    auto neu = std::make_unique<MitschnittGeraet>();
    MitschnittGeraet* geraet = neu.get();
    Quarn_ZeichenKontext kontext(std::move(neu), Quarn_Darstellungsmodus{1440, 900, 0, 0}, 8);
    SetZeichenKontext(&kontext);
    int nahe = 0, bilder = 0;
    {
        GeteilteTestSchriften schriften;
        w.signale.ZeigeGesundheit(monster, "BOSS", false, 0.5f);
        for (int i = 0; i < 50; ++i, ++bilder)
        {
            Frame();
            geraet->uploads.clear();
            k.Zeichne();
            // Where the figure's top edge is on the screen, by the campaign's camera.
            const Logik::ZeichenDurchgang ansicht(k.kamera.zoom * k.kamera.bildSkalierung,
                                                  Logik::ZeichenDurchgang::FARBE, k.kamera.wackelZentrum);
            const float x = ansicht.BildschirmX(monster->GetPosition().x);
            const float y = ansicht.BildschirmY(monster->GetPosition().y - 1.0f);
            for (const auto& liste : Gezeichnet(*geraet, schriften.schrift->atlas))
                for (const Quarn_GrafikInstanz& g : liste)
                    nahe += std::abs(g.zielX - x) < 120.0f && g.zielY + g.hoehe <= y + 2.0f &&
                            g.zielY + g.hoehe > y - 60.0f;
        }
    }
    SetZeichenKontext(nullptr);
    EXPECT_EQ(bilder, 50);
    EXPECT_GT(nahe, 0) << "no caption over the boss's figure";
}

TEST_F(KampagneLaufTest, MauszielRelativZumSpielerInTiles)
{
    KampagneModus& k = StarteStory();
    Frames(3);
    Logik::SpielerEingabe& e = Logik::gSpielerEingabe[0];
    e.zielPerStick = false;
    e.ziel = TVektor(128.0f, 64.0f, 0.0f);
    Frame();
    // Without a screen the view is a point at the camera: its corner is its centre.
    const float pixel = 64.0f * k.kamera.zoom * k.kamera.bildSkalierung;
    const TVektor ecke = k.kamera.wackelZentrum;
    const TVektor& p = k.Spieler1()->GetPosition();
    EXPECT_NEAR(e.ziel.x, ecke.x + 128.0f / pixel - p.x, 0.1f);
    EXPECT_NEAR(e.ziel.y, ecke.y + 64.0f / pixel - p.y, 0.1f);
    // A stick keeps its aim.
    e.zielPerStick = true;
    e.ziel = TVektor(30.0f, 0.0f, 0.0f);
    Frame();
    EXPECT_EQ(e.ziel.x, 30.0f);
}

TEST_F(KampagneLaufTest, FilmZeigerUndKlicks)
{
    struct Fall
    {
        bool stick;
        float zielX, bewegungX, bewegungY;
        float x, y;
    } const faelle[] = {
        {true, 15.0f, -0.5f, 0.7f, 1.0f, 1.0f},   // stick aim 1.0 beats both sticks
        {true, 3.0f, -0.5f, 0.3f, -0.5f, -0.5f},  // the move stick is larger; y keeps x
        {true, 0.0f, 0.0f, 0.8f, 0.0f, 0.8f},     // a tie keeps the cursor; then y
        {false, 1080.0f, 0.2f, 0.0f, 0.5f, 0.5f}, // mouse: x across the screen width
    };
    std::vector<std::pair<float, float>> zeiger;
    std::vector<int> klicks;
    std::vector<bool> erlaubt;
    bool wartet = false;
    Spiel::SpielDienste& d = Spiel::Spieldienste();
    d.filmWartetAufKlick = [&] { return wartet; };
    d.filmZeiger = [&](float x, float y) { zeiger.emplace_back(x, y); };
    d.filmKlick = [&](int taste) { klicks.push_back(taste); };
    d.bewegeFilme = [&](bool k) { erlaubt.push_back(k); };
    StarteStory();
    Frame();
    EXPECT_TRUE(zeiger.empty());
    EXPECT_EQ(erlaubt, std::vector<bool>{false});
    wartet = true;
    for (const Fall& f : faelle)
    {
        zeiger.clear();
        Frame(0.02, [&](Logik::SpielerEingabe& e) {
            e.zielPerStick = f.stick;
            e.ziel = TVektor(f.zielX, 0.0f, 0.0f);
            e.bewegung.x = f.bewegungX;
            e.bewegung.y = f.bewegungY;
        });
        ASSERT_EQ(zeiger.size(), 1u);
        EXPECT_FLOAT_EQ(zeiger[0].first, f.x);
        EXPECT_FLOAT_EQ(zeiger[0].second, f.y);
        EXPECT_TRUE(erlaubt.back());
    }
    Frame(0.02, Druecke(Logik::SPIELER_SCHUSS));
    Frame(0.02, Druecke(Logik::SPIELER_WURF));
    EXPECT_EQ(klicks, (std::vector<int>{0, 1}));
}

namespace
{
// The global film module as the logic's start-up makes it, on the game clock; a level's intro plays there.
class KampagneFilmKlickTest : public KampagneLaufTest
{
protected:
    void SetUp() override
    {
        KampagneLaufTest::SetUp();
        filme = std::make_unique<Logik::FilmModul>(gSpielZeit);
        Logik::gFilmModul = filme.get();
    }
    void TearDown() override
    {
        // The world's definitions go before the module that may still run one of its films.
        besitzer.reset();
        Logik::gFilmModul = nullptr;
        filme.reset();
        KampagneLaufTest::TearDown();
    }
    // Level 0 with player 1 carrying the shotgun (17 shells, in hand) and 2 flares, and the intro given.
    void SchreibeLevelMitIntro(const Logik::FilmDef& intro)
    {
        SchreibeLevel(0, [&](Logik::Welt& w) {
            Logik::SpielerObjekt* s = Spieler(w, TVektor(5, 5, 0));
            s->GetWaffe(1)->Vorhanden = true;
            s->GetWaffe(1)->Muni = 17;
            s->GetWurffackel()->Vorhanden = true;
            s->GetWurffackel()->Muni = 2;
            s->SetAktWaffe(1);
            TSpeicher filmeDesLevels = FmvwRecord({intro});
            w.filmVerwaltung.Lade(filmeDesLevels);
        });
    }
    // A press, held for a few frames, then let go.
    void Klick(int aktion)
    {
        Frame(0.02, Druecke(aktion));
        Frames(5);
        Frame(0.02, [aktion](Logik::SpielerEingabe& e) { e.aktionen[aktion] = Logik::AKTION_HOCH; });
    }
    static uint32_t Vorrat(const Logik::SpielerObjekt& s, int aktion)
    {
        return aktion == Logik::SPIELER_SCHUSS ? s.GetWaffe(1)->Muni : s.GetWurffackel()->Muni;
    }

    std::unique_ptr<Logik::FilmModul> filme;
};
}

TEST_F(KampagneFilmKlickTest, DerKlickDesFilmsIstKeinSchuss)
{
    const Logik::FilmDef stumm = Film("intro", {{"Warte(30);", ""}});
    const Logik::FilmDef schritte =
        Film("intro", {{"Warte(30);", "WechsleWeiter();"}, {"Warte(30);", "WechsleWeiter();"}}, true);
    struct Fall
    {
        const char* was;
        const Logik::FilmDef& intro;
        int aktion;
        int klicks; // until the film is over
    } const faelle[] = {
        {"a click stops a film without the click flag", stumm, Logik::SPIELER_SCHUSS, 1},
        {"the throw click stops it too", stumm, Logik::SPIELER_WURF, 1},
        {"each click skips a step of a click film; the last ends it", schritte, Logik::SPIELER_SCHUSS, 2},
    };
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.was);
        SchreibeLevelMitIntro(f.intro);
        KampagneModus& k = StarteStory();
        Frame();
        ASSERT_TRUE(Logik::gFilmModul->LaeuftFilm());
        const Logik::SpielerObjekt& spieler = *k.Spieler1();
        const uint32_t vorher = Vorrat(spieler, f.aktion);
        for (int i = 0; i < f.klicks; ++i)
        {
            EXPECT_TRUE(Logik::gFilmModul->LaeuftFilm()) << "click " << i;
            if (i > 0)
            {
                EXPECT_EQ(Logik::gFilmModul->GetLaufendeFilme().at(0)->schritt, uint32_t(i));
            }
            Klick(f.aktion);
            EXPECT_EQ(Vorrat(spieler, f.aktion), vorher) << "click " << i << " went to the player as well";
        }
        EXPECT_FALSE(Logik::gFilmModul->LaeuftFilm());
        EXPECT_FALSE(k.GetWelt()->IstPausiert());
        // Without a film the same click is the player's.
        Klick(f.aktion);
        EXPECT_LT(Vorrat(spieler, f.aktion), vorher);
    }
}
