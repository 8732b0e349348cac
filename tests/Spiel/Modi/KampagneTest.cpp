// KampagneTest.cpp -- the story over two generated levels: a new story, a scripted level change that carries the
// equipment, the armour's health, the end of the story at a missing level, retry, the world's signals and dialogs.
#include "KampagneTestHilfe.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "Waffen/BasisWaffe.h"
#include "Waffen/WaffeWurffackel.h"

using namespace KampagneTest;
using Spiel::KampagneModus;

TEST_F(KampagneTest, NeueStorySetztStatistikZurueckUndZaehltDasStartgeld)
{
    SchreibeZweiLevel();
    Profil().GetWerte().Set<float>("geld", 100.0f);
    Logik::SkriptHelfer::SetWaffenstufe(0, 2);
    Logik::SkriptHelfer::SetSchwierigkeit(2);
    // Values of an earlier story, the per-level times of every level among them.
    for (const char* name : {"stats.punkte", "stats.kills", "stats.laden", "stats.speich", "stats.tode",
                             "stats.geldnoe", "stats.lauf", "stats.zeit", "stats.lvlzeit0", "stats.lvlzeit14"})
        SetzeStat(name, 77);

    KampagneModus& k = StarteStory();
    ASSERT_NE(k.GetWelt(), nullptr);
    EXPECT_EQ(Logik::aktuelleWelt, k.GetWelt());
    EXPECT_EQ(k.levelNr, 0u);
    EXPECT_EQ(k.GetWelt()->name, "TXT_LEVEL_0");
    // 100 money and 800 for weapon 0 at level 2.
    EXPECT_EQ(Stat("stats.geldstart"), 900u);
    for (const char* name : {"stats.punkte", "stats.kills", "stats.laden", "stats.speich", "stats.tode",
                             "stats.geldnoe", "stats.lauf", "stats.zeit", "stats.lvlzeit0", "stats.lvlzeit14"})
        EXPECT_EQ(Stat(name), 0u) << name;
    EXPECT_EQ(Profil().GetFloat("stats.schwer", -1.0f), 2.0f);
    // The level's start as the profile has it, and the camera on player 1.
    EXPECT_EQ(k.startGeld, 100u);
    EXPECT_EQ(k.startWaffenstufen[0], 2u);
    EXPECT_EQ(k.startWaffenstufen[1], 0u);
    EXPECT_EQ(k.kamera.folgeId, k.Spieler1()->GetId());
    EXPECT_EQ(k.kamera.welt, k.GetWelt());
}

TEST_F(KampagneTest, LevelDateienNachNummer)
{
    EXPECT_EQ(KampagneModus::LevelDatei(7), "story_07.lvl");
    EXPECT_EQ(KampagneModus::LevelDatei(12), "story_12.lvl");
    EXPECT_EQ(KampagneModus::LevelDatei(123), "story_123.lvl");
    EXPECT_EQ(KampagneModus::LevelDatei(KampagneModus::KeinLevel), "story_4294967295.lvl");
}

TEST_F(KampagneTest, SkriptWechseltDenLevelUndDieAusruestungKommtMit)
{
    SchreibeZweiLevel();
    KampagneModus& k = StarteStory();
    Frames(5);
    k.GetWelt()->punkteZaehler[0].AddPunkte(40, true);
    k.GetWelt()->punkteZaehler[0].AddPunkte(2, true);
    Logik::SkriptHelfer::SetGeld(55);

    SetzeLevelWert("test.weiter", 1.0f);
    // The script signals in one update, the change happens in the next.
    Frames(3);
    ASSERT_NE(k.GetWelt(), nullptr);
    EXPECT_EQ(k.levelNr, 1u);
    EXPECT_FALSE(k.levelWechsel);
    EXPECT_EQ(k.naechsterLevel, KampagneModus::KeinLevel);
    EXPECT_EQ(k.GetWelt()->name, "TXT_LEVEL_1");
    EXPECT_EQ(Logik::aktuelleWelt, k.GetWelt());
    const Logik::SpielerObjekt* s = k.Spieler1();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetPosition().x, 8.0f);
    EXPECT_TRUE(s->GetWaffe(1)->Vorhanden);
    EXPECT_EQ(s->GetWaffe(1)->Muni, 17u);
    EXPECT_EQ(s->GetWurffackel()->Muni, 2u);
    EXPECT_EQ(s->GetAktWaffe(), 1u);
    EXPECT_TRUE(k.startAusruestung.waffen[1].vorhanden);
    // The finished level's results: points with their combo, two kills and the 90 money left on its map.
    EXPECT_GE(Stat("stats.punkte"), 42u);
    EXPECT_EQ(Stat("stats.kills"), 2u);
    EXPECT_EQ(Stat("stats.geldnoe"), 90u);
    EXPECT_EQ(k.startGeld, 55u);
}

TEST_F(KampagneTest, RuestungHebtDieGesundheitInJedemGeladenenLevel)
{
    // The level files were written with a player of the plain 100 health.
    SchreibeZweiLevel();
    Logik::SkriptHelfer::SetRuestungPraesenz(0b0111);
    KampagneModus& k = StarteStory();
    EXPECT_EQ(k.Spieler1()->GetMaxGesundheit(), 130.0f);
    EXPECT_EQ(k.Spieler1()->GetGesundheit(), 130.0f);

    // A part won in a level counts from the next level on, which starts at full health.
    Frames(2);
    k.Spieler1()->SetGesundheit(40.0f);
    Logik::SkriptHelfer::SetRuestungPraesenz(0b1111);
    SetzeLevelWert("test.weiter", 1.0f);
    Frames(3);
    ASSERT_EQ(k.levelNr, 1u);
    EXPECT_EQ(k.Spieler1()->GetMaxGesundheit(), 140.0f);
    EXPECT_EQ(k.Spieler1()->GetGesundheit(), 140.0f);

    // A save game keeps the health it was saved with.
    k.Spieler1()->SetGesundheit(75.0f);
    TSpeicher spielstand;
    k.SpeichereSpielstand(spielstand);
    spielstand.Zurueckspulen();
    ASSERT_TRUE(k.LadeSpielstandAusSpeicher(spielstand, "test"));
    EXPECT_EQ(k.Spieler1()->GetMaxGesundheit(), 140.0f);
    EXPECT_EQ(k.Spieler1()->GetGesundheit(), 75.0f);
}

TEST_F(KampagneTest, WechselZuFehlendemLevelBeendetDieStory)
{
    for (uint32_t ziel : {2u, KampagneModus::KeinLevel})
    {
        SCOPED_TRACE(ziel);
        SchreibeZweiLevel();
        StarteStory();
        Modus().StarteLevel(1, false);
        if (ziel == KampagneModus::KeinLevel)
            // No level number keeps the pending one, which every executed change has reset.
            Modus().WechsleWelt(ziel, true);
        else
            SetzeLevelWert("test.weiter", 1.0f);
        LogMitschnitt log;
        Frames(3);
        // The page is shown at once; the mode goes with the next run of the engine clock's timers.
        EXPECT_EQ(besitzer->seiten, std::vector<std::string>{"StoryEnde"});
        EXPECT_EQ(besitzer->modus, nullptr);
        EXPECT_EQ(Logik::aktuelleWelt, nullptr);
        const std::string datei = KampagneModus::LevelDatei(ziel == 2 ? 2 : KampagneModus::KeinLevel);
        EXPECT_NE(std::find_if(log.zeilen.begin(), log.zeilen.end(),
                               [&](const std::string& z) { return z.find(datei) != std::string::npos; }),
                  log.zeilen.end());
    }
}

TEST_F(KampagneTest, BeschaedigterLevelIstKeinStoryEnde)
{
    // A level that is there but cannot be read names its file and leads back; it is not the night's happy end.
    struct Fall
    {
        const char* name;
        std::function<void(std::string&)> beschaedige;
    };
    const Fall faelle[] = {
        {"halbiert", [](std::string& b) { b.resize(b.size() / 2); }},
        {"gekippt",
         [](std::string& b) {
             for (size_t i = b.size() / 5; i < b.size() / 5 + 64 && i < b.size(); ++i)
                 b[i] = char(~b[i]);
         }},
        {"leer", [](std::string& b) { b.clear(); }},
    };
    for (const Fall& fall : faelle)
    {
        SCOPED_TRACE(fall.name);
        SchreibeZweiLevel();
        const std::filesystem::path pfad = daten.pfad / KampagneModus::LevelDatei(1);
        std::string bytes;
        {
            std::ifstream ein(pfad, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(ein), {});
        }
        fall.beschaedige(bytes);
        std::ofstream(pfad, std::ios::binary | std::ios::trunc) << bytes;

        StarteStory();
        LogMitschnitt log;
        SetzeLevelWert("test.weiter", 1.0f);
        Frames(3);
        EXPECT_EQ(besitzer->seiten, std::vector<std::string>{"LevelFehler story_01.lvl"});
        EXPECT_EQ(besitzer->modus, nullptr);
        EXPECT_EQ(Logik::aktuelleWelt, nullptr);
        EXPECT_NE(std::find_if(log.zeilen.begin(), log.zeilen.end(),
                               [&](const std::string& z) {
                                   return z.rfind("!", 0) == 0 && z.find(pfad.string()) != std::string::npos;
                               }),
                  log.zeilen.end());
    }
}

TEST_F(KampagneTest, StoryOhneErstenLevelEndetNachDerUebergabe)
{
    // A story-start page makes the mode and loads before it hands it over: the page waits for an owner.
    besitzer = std::make_unique<Besitzer>();
    auto* modus = new KampagneModus();
    modus->LadeLevel(0, true);
    EXPECT_EQ(modus->GetWelt(), nullptr);
    besitzer->SetzeModus(modus);
    EXPECT_TRUE(besitzer->seiten.empty());
    Frame();
    EXPECT_EQ(besitzer->seiten, std::vector<std::string>{"StoryEnde"});
    EXPECT_EQ(besitzer->modus, nullptr);
}

TEST_F(KampagneTest, ErsetzterModusWirdNichtVomAltenTimerEntfernt)
{
    StarteStory();
    // The story ended (no level at all), but before the timer runs the player starts another mode.
    auto* neu = new KampagneModus();
    SchreibeZweiLevel();
    neu->LadeLevel(0, true);
    besitzer->SetzeModus(neu);
    Frame();
    EXPECT_EQ(besitzer->modus, neu);
    EXPECT_NE(neu->GetWelt(), nullptr);
}

TEST_F(KampagneTest, WiederholenStelltProfilUndAusruestungDesLevelstartsHer)
{
    SchreibeZweiLevel();
    Profil().GetWerte().Set<float>("geld", 300.0f);
    KampagneModus& k = StarteStory();
    Frames(3);
    // Bought and collected during the level; the player lost the shotgun.
    Logik::SkriptHelfer::SetGeld(20);
    Logik::SkriptHelfer::SetWaffenstufe(3, 4);
    Logik::SkriptHelfer::SetRuestungPraesenz(5);
    k.Spieler1()->GetWaffe(1)->Vorhanden = false;
    k.GetWelt()->punkteZaehler[0].AddPunkte(99, true);

    k.WiederholeLevel();
    ASSERT_NE(k.GetWelt(), nullptr);
    EXPECT_EQ(k.levelNr, 0u);
    EXPECT_EQ(Logik::SkriptHelfer::GetGeld(), 300u);
    EXPECT_EQ(Logik::SkriptHelfer::GetWaffenstufe(3), 0u);
    EXPECT_EQ(Logik::SkriptHelfer::GetRuestungPraesenz(), 0u);
    EXPECT_EQ(Stat("stats.laden"), 1u);
    // The aborted run's results are not counted.
    EXPECT_EQ(Stat("stats.punkte"), 0u);
    EXPECT_EQ(Stat("stats.kills"), 0u);
    // The first level's start equipment comes back (the level gave the shotgun).
    EXPECT_TRUE(k.Spieler1()->GetWaffe(1)->Vorhanden);
    EXPECT_EQ(k.Spieler1()->GetWaffe(1)->Muni, 17u);
}

TEST_F(KampagneTest, SignaleDerWelt)
{
    SchreibeZweiLevel();
    KampagneModus& k = StarteStory();
    Logik::Welt& w = *k.GetWelt();
    // Camera: focus and query.
    w.signale.FokusKamera(0xFFFFFFFFu, TVektor(7, 3, 0), 2.0f);
    EXPECT_EQ(k.kamera.folgeId, -1);
    EXPECT_EQ(k.kamera.zielZoom, 2.0f);
    Frame();
    EXPECT_EQ(w.signale.GetKameraFokus(), k.kamera.zentrum);
    // A save request is taken by the next update.
    w.signale.MachSpielstand();
    EXPECT_TRUE(k.spielstandAngefordert);
    Frame();
    EXPECT_FALSE(k.spielstandAngefordert);
    EXPECT_EQ(Profil().ListeSpielstaende().size(), 1u);
    EXPECT_EQ(Profil().ListeSpielstaende()[0].art, Logik::SpielstandEintrag::Automatisch);
    EXPECT_EQ(Stat("stats.speich"), 1u);
    // The health bar follows the signal.
    auto* monster = new Logik::MonsterObjekt(&w);
    w.signale.ZeigeGesundheit(monster, "BOSS", false, 0.5f);
    EXPECT_EQ(k.zielGesundheit.monsterId, uint32_t(monster->GetId()));
    EXPECT_EQ(k.zielGesundheit.text, "BOSS");
}

TEST_F(KampagneTest, DialogeNachNamen)
{
    SchreibeZweiLevel();
    KampagneModus& k = StarteStory();
    Frames(2);
    Logik::Welt& w = *k.GetWelt();
    // Unknown names change nothing, not even the pause.
    w.signale.OeffneDialog("Waffen");
    EXPECT_TRUE(besitzer->seiten.empty());
    EXPECT_FALSE(w.IstPausiert());
    w.signale.OeffneDialog("waffen");
    EXPECT_EQ(besitzer->seiten, std::vector<std::string>{"WaffenAusbau"});
    EXPECT_TRUE(w.IstPausiert());
    EXPECT_FALSE(gSpielZeit.pausiert);
    besitzer->SchliesseSeite();
    EXPECT_FALSE(w.IstPausiert());

    // A level change with the dialog: world and game clock stop; continuing changes in the next update.
    w.signale.WechsleWelt(1, false);
    EXPECT_EQ(besitzer->seiten.back(), "LevelAbschluss");
    EXPECT_TRUE(w.IstPausiert());
    EXPECT_TRUE(gSpielZeit.pausiert);
    EXPECT_EQ(k.naechsterLevel, 1u);
    EXPECT_FALSE(k.levelWechsel);
    k.levelWechsel = true;
    besitzer->SchliesseSeite();
    Frame();
    EXPECT_EQ(k.levelNr, 1u);
    EXPECT_FALSE(gSpielZeit.pausiert);

    // Without the level-complete dialog the level ends as its continue would end it.
    Spiel::Dienste().levelAbschluss = nullptr;
    k.GetWelt()->signale.WechsleWelt(0, false);
    EXPECT_TRUE(k.levelWechsel);
    EXPECT_FALSE(k.GetWelt()->IstPausiert());
}
