// KampagneSpielstandTest.cpp -- campaign save games: quick save and quick load of a running level, refused saves
// that leave the level running, the save confirmation, and what each 'SPST' version brings.
#include "KampagneTestHilfe.h"

#include <algorithm>
#include <fstream>

#include "Film/FilmModul.h"
#include "Hud/ZielGesundheitAnzeige.h"
#include "Inhalte/PartikelVerwaltung.h"
#include "Modi/KampagneStatistik.h"
#include "Speicher/TSegmentSchreiber.h"
#include "Ton/SoundUntermalung.h"

using namespace KampagneTest;
using Spiel::KampagneModus;

namespace
{
class SpielstandTest : public KampagneTest::KampagneTest
{
protected:
    void SetUp() override
    {
        KampagneTest::SetUp();
        SchreibeZweiLevel();
    }
    // Of the two quick saves just written, the newer is damaged in one bit of its header.
    void BeschaedigeDenNeuerenSchnellstand()
    {
        Profil().WarteAufSchreiben();
        ASSERT_EQ(Spielstaende(), (std::vector<std::string>{"_quicksave1", "_quicksave0"}));
        std::string neuester = Datei("_quicksave1");
        ASSERT_GT(neuester.size(), 20u);
        neuester[12] = char(neuester[12] ^ 0x10);
        ASSERT_TRUE(profile.Schreibe("_quicksave1.save", neuester));
    }
    // The names of the save games, newest first.
    std::vector<std::string> Spielstaende()
    {
        std::vector<Logik::SpielstandEintrag> liste = Profil().ListeSpielstaende();
        Logik::SortiereNeuesteZuerst(liste);
        std::vector<std::string> namen;
        for (const auto& e : liste)
            namen.push_back(e.name);
        return namen;
    }
    std::string Datei(const std::string& name) { return profile.Lies(name + ".save"); }
};

// Every line of the log that tells of a refused save game.
size_t Ablehnungen(const LogMitschnitt& log)
{
    size_t n = 0;
    for (const std::string& z : log.zeilen)
        n += z.rfind("!Laden des Spielstands \"", 0) == 0;
    return n;
}
}

TEST_F(SpielstandTest, SchnellSpeichernUndLadenStelltLevelKameraGeldUndStatistikHer)
{
    KampagneModus& k = StarteStory();
    k.StarteLevel(1, false);
    Frames(10);
    k.FokusKamera(0xFFFFFFFFu, TVektor(11, 7, 0), 1.5f);
    Frames(10);
    Logik::SkriptHelfer::SetGeld(321);
    Logik::SkriptHelfer::SetWaffenstufe(4, 3);
    Logik::SkriptHelfer::SetPistoleGolden(3);
    SetzeStat("stats.punkte", 444);
    SetzeStat("stats.kills", 12);
    SetzeStat("stats.zeit", 70);
    Frame(0.02, Druecke(Logik::SPIELER_SPEICHERN));
    const Logik::Kamera kamera = k.kamera;
    const TZeit weltZeit = k.GetWelt()->zeit.jetzt;
    ASSERT_EQ(Spielstaende(), std::vector<std::string>{"_quicksave0"});
    EXPECT_EQ(Stat("stats.speich"), 1u);

    // Played on: another level, money spent, statistics grown, the camera elsewhere.
    k.StarteLevel(0, false);
    Frames(5);
    Logik::SkriptHelfer::SetGeld(1);
    Logik::SkriptHelfer::SetWaffenstufe(4, 0);
    SetzeStat("stats.punkte", 9);
    SetzeStat("stats.zeit", 90);
    const Logik::Welt* vorher = k.GetWelt();

    Frame(0.02, Druecke(Logik::SPIELER_LADEN));
    ASSERT_NE(k.GetWelt(), nullptr);
    EXPECT_NE(k.GetWelt(), vorher);
    EXPECT_EQ(Logik::aktuelleWelt, k.GetWelt());
    EXPECT_EQ(k.levelNr, 1u);
    EXPECT_EQ(k.GetWelt()->name, "TXT_LEVEL_1");
    EXPECT_EQ(k.GetWelt()->zeit.jetzt, weltZeit);
    EXPECT_EQ(k.kamera.zentrum, kamera.zentrum);
    EXPECT_EQ(k.kamera.ziel, kamera.ziel);
    EXPECT_EQ(k.kamera.zielZoom, 1.5f);
    EXPECT_EQ(k.kamera.welt, k.GetWelt());
    EXPECT_EQ(Logik::SkriptHelfer::GetGeld(), 321u);
    EXPECT_EQ(Logik::SkriptHelfer::GetWaffenstufe(4), 3u);
    EXPECT_EQ(Stat("stats.punkte"), 444u);
    EXPECT_EQ(Stat("stats.kills"), 12u);
    // The longer play time stays; the load itself is counted.
    EXPECT_EQ(Stat("stats.zeit"), 90u);
    EXPECT_EQ(Stat("stats.laden"), 1u);
    // Parts held at saving are not celebrated when loaded.
    EXPECT_EQ(k.rodezizavi.gezeigteTeile, 3u);
    // The loaded world stands still under the resume markers, then speeds up.
    EXPECT_TRUE(k.fortsetzung.aktiv);
    EXPECT_EQ(k.GetWelt()->zeit.tempo, 0.0);
    Frames(200);
    EXPECT_FALSE(k.fortsetzung.aktiv);
    EXPECT_EQ(k.GetWelt()->zeit.tempo, 1.0);
    // The signals of the loaded world reach the mode.
    k.GetWelt()->signale.MachSpielstand();
    EXPECT_TRUE(k.spielstandAngefordert);
}

TEST_F(SpielstandTest, KaputterSpielstandWirdAbgelehntUndDasSpielLaeuftWeiter)
{
    KampagneModus& k = StarteStory();
    Frames(60);
    Frame(0.02, Druecke(Logik::SPIELER_SPEICHERN));
    Profil().WarteAufSchreiben();
    const std::string gut = Datei("_quicksave0");
    ASSERT_GT(gut.size(), 16u);
    const Logik::Welt* welt = k.GetWelt();
    struct Fall
    {
        const char* was;
        std::string bytes;
    } const faelle[] = {
        {"abgeschnitten", gut.substr(0, gut.size() / 2)},
        {"nur der Kopf", gut.substr(0, 6)},
        {"gekippt",
         [&] {
             std::string b = gut;
             b[b.size() / 2] = char(b[b.size() / 2] ^ 0x40);
             return b;
         }()},
        {"ohne Verpackung, kein SPST", std::string("SPSX") + gut.substr(4)},
    };
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.was);
        ASSERT_TRUE(profile.Schreibe("kaputt.save", f.bytes));
        const auto geschrieben = std::filesystem::last_write_time(profile.Remote() / "kaputt.save");
        LogMitschnitt log;
        EXPECT_FALSE(k.LadeSpielstand("kaputt"));
        EXPECT_EQ(Ablehnungen(log), 1u);
        EXPECT_EQ(k.GetWelt(), welt);
        EXPECT_EQ(Logik::aktuelleWelt, welt);
        // The refused file is left exactly as it was.
        EXPECT_EQ(profile.Lies("kaputt.save"), f.bytes);
        EXPECT_EQ(std::filesystem::last_write_time(profile.Remote() / "kaputt.save"), geschrieben);
        // The level keeps running and its signals still reach the mode.
        Frames(2);
        EXPECT_EQ(k.GetWelt(), welt);
        welt->signale.MachSpielstand();
        EXPECT_TRUE(k.spielstandAngefordert);
        k.spielstandAngefordert = false;
    }
    // A missing save game is refused the same way; a fresh mode stays without a world.
    KampagneModus frisch;
    EXPECT_FALSE(frisch.LadeSpielstand("gibtsnicht"));
    EXPECT_EQ(frisch.GetWelt(), nullptr);
    EXPECT_EQ(Logik::aktuelleWelt, welt);
}

// A save game is a file in the player's folder. An object script in it that the engine's compiler would end the
// process on is refused when "Continue story" loads the newest save (F9 and the load page load it the same way),
// and the level runs; a valid script with a namesake builds and runs.
TEST_F(SpielstandTest, EinObjektSkriptDasDenUebersetzerBeendetWirdBeimWeiterspielenAbgelehnt)
{
    const struct
    {
        std::string skript;
        // The compiler's line before it ends (empty when it gives none), or null for a script that builds.
        const char* meldung;
    } faelle[] = {
        {"int x = null * null;\n  return 0;", "!  Illegal operation on this datatype"},
        {"int x = null++;\n  return 0;", ""},
        {"int x = -(true ? null : null);\n  return 0;", ""},
        {"return 0;\n}\nfuncdef void F();\nvoid v() {}\nfloat w()\n{\n  F@ f = v;\n  int y = f() & 1;\n  return 0;",
         "!  No conversion from 'void' to 'int' available."},
        {"return 0;\n}\nclass A { void opAdd(int) {} }\nfloat w()\n{\n  A a;\n  int y = (a + 1) | 2;\n  return 0;",
         "!  No conversion from 'void' to 'int' available."},
        {"return 0;\n}\nclass B { void opCall() {} }\nfloat w()\n{\n  B b;\n  int y = b() | 1;\n  return 0;",
         "!  No conversion from 'void' to 'int' available."},
        {"B b;\n  int y = b.Wert() | 2;\n  return 0;\n}\nclass A { void Wert() {} }\nclass B { int Wert() { return 4; "
         "} }"
         "\nvoid w()\n{",
         nullptr},
    };
    for (const auto& fall : faelle)
    {
        SCOPED_TRACE(fall.skript);
        KampagneModus& k = StarteStory();
        Frames(60);
        for (const std::string& name : Spielstaende())
            Profil().LoescheSpielstand(name);
        auto* fass = new Logik::BasisObjekt(k.GetWelt());
        fass->SetEigename("fass");
        fass->SetDauerSkript(fall.skript);
        Frame(0.02, Druecke(Logik::SPIELER_SPEICHERN));
        Profil().WarteAufSchreiben();
        LogMitschnitt log;
        besitzer->SetzeModus(KampagneModus::AusNeuestemSpielstand());
        ASSERT_NE(besitzer->modus, nullptr);
        // The script came from the save game.
        ASSERT_NE(Modus().GetWelt()->FindeObjekt("fass"), nullptr);
        EXPECT_EQ(Modus().GetWelt()->FindeObjekt("fass")->GetDauerSkript(), fall.skript);
        if (fall.meldung)
        {
            EXPECT_TRUE(log.Enthaelt(") bringt den Übersetzer zum Absturz (Signal "))
                << ::testing::PrintToString(log.zeilen);
            if (*fall.meldung)
            {
                EXPECT_TRUE(log.Enthaelt(fall.meldung));
            }
            EXPECT_TRUE(log.Enthaelt("!Fehler beim Kompilieren der Objektskripte"));
        }
        else
        {
            EXPECT_FALSE(log.Enthaelt("!Fehler beim Kompilieren der Objektskripte"))
                << ::testing::PrintToString(log.zeilen);
            EXPECT_NE(Logik::SkriptVerwaltung::GetModul(Modus().GetWelt()->GetModulName())->GetTypeInfoByName("B"),
                      nullptr);
        }
        // The level runs.
        Frames(10);
        EXPECT_NE(Modus().GetWelt()->FindeObjekt("fass"), nullptr);
    }
}

// An object script that keeps a destroyed object in a global, read from a save game: the handle reads as gone on
// every later update, and the level runs on.
TEST_F(SpielstandTest, EinGriffAufEinVernichtetesObjektAusDemSpielstandLiestSichNeutral)
{
    KampagneModus& k = StarteStory();
    Frames(60);
    for (const std::string& name : Spielstaende())
        Profil().LoescheSpielstand(name);
    auto* halter = new Logik::BasisObjekt(k.GetWelt());
    halter->SetEigename("halter");
    halter->SetFlags(halter->GetFlags() | Logik::Objekt_IstAllzeitAktiv);
    halter->SetDauerSkript("if (g is null) { @g = ErstelleObjekt(\"Deko\", TVektor(6, 6, 0), 0); VernichteObjekt(g); "
                           "return 0.0f; }\n"
                           "if (CastZuMonster(g) is null && g.GetId() == 0xFFFFFFFF) SetProfilFloat(\"neutral\", "
                           "GetProfilFloat(\"neutral\") + 1);\n"
                           "return 0.0f;\n}\nBasisObjekt@ g;\nvoid ende() {");
    // A new script's countdown starts at the world clock's time: it first runs once that much time has passed
    // again, and the save then holds a script that runs on every update.
    const Logik::Welt* welt = k.GetWelt();
    const TZeit faellig = welt->zeit.jetzt + welt->zeit.jetzt;
    for (int i = 0; i < 1000 && welt->zeit.jetzt.ticks <= faellig.ticks; ++i)
        Frame();
    Frames(3);
    ASSERT_GT(LevelWert("neutral"), 0.0f) << "the holder's script never ran before the save";
    Frame(0.02, Druecke(Logik::SPIELER_SPEICHERN));
    Profil().WarteAufSchreiben();
    besitzer->SetzeModus(KampagneModus::AusNeuestemSpielstand());
    ASSERT_NE(besitzer->modus, nullptr);
    ASSERT_NE(Modus().GetWelt()->FindeObjekt("halter"), nullptr);
    const float vorher = LevelWert("neutral");
    LogMitschnitt log;
    // The loaded world stands still a moment before it goes on; then the script runs on every update.
    const Logik::Welt* geladen = Modus().GetWelt();
    const TZeit bis = geladen->zeit.jetzt + TZeit::AusSekunden(0.4f);
    int frames = 0;
    for (; frames < 1000 && Modus().GetWelt() == geladen && geladen->zeit.jetzt.ticks < bis.ticks; ++frames)
        Frame();
    ASSERT_EQ(Modus().GetWelt(), geladen);
    ASSERT_LT(frames, 1000) << "the loaded world never went on";
    EXPECT_GE(LevelWert("neutral"), vorher + 5.0f);
    EXPECT_FALSE(log.Enthaelt("gescheitert")) << ::testing::PrintToString(log.zeilen);
    EXPECT_NE(Modus().GetWelt()->FindeObjekt("halter"), nullptr);
}

TEST_F(SpielstandTest, AbgelehntesSchnellLadenSagtEsDemSpieler)
{
    Partikeleffektdefinition text;
    Logik::PartikelVerwaltung::AddDefinition("punkteText", text);
    KampagneModus& k = StarteStory();
    Frames(60);
    Frame(0.02, Druecke(Logik::SPIELER_SPEICHERN));
    Profil().WarteAufSchreiben();
    const std::string gut = Datei("_quicksave0");
    ASSERT_TRUE(profile.Schreibe("_quicksave0.save", gut.substr(0, gut.size() / 2)));
    const Logik::Welt* welt = k.GetWelt();
    auto texte = [&] {
        std::vector<std::string> t;
        for (const Logik::Partikeleffekt& e : k.GetWelt()->partikelWelt.GetEffekte())
            if (!e.definition->mPartikelText.empty())
                t.push_back(e.definition->mPartikelText);
        return t;
    };
    const std::vector<std::string> vorher = texte();

    Frame(0.02, Druecke(Logik::SPIELER_LADEN));
    EXPECT_EQ(k.GetWelt(), welt);
    const std::vector<std::string> nachher = texte();
    EXPECT_EQ(std::count(vorher.begin(), vorher.end(), "TXT_SPIEL_LADEN_GESCHEITERT"), 0);
    EXPECT_EQ(std::count(nachher.begin(), nachher.end(), "TXT_SPIEL_LADEN_GESCHEITERT"), 1);
    Logik::PartikelVerwaltung::Leere();
}

// A newest quick save whose head was damaged is named in the log and on the page "Continue story" shows for it, over
// the level F9 was pressed in, which stays as it was: the page offers the newest save that loads.
TEST_F(SpielstandTest, SchnellLadenUeberBeschaedigtenNeuestenZeigtDieSeiteUndBleibtImLevel)
{
    KampagneModus& k = StarteStory();
    k.StarteLevel(1, false);
    Frames(60);
    Frame(0.02, Druecke(Logik::SPIELER_SPEICHERN));
    k.StarteLevel(0, false);
    Frames(60);
    Frame(0.02, Druecke(Logik::SPIELER_SPEICHERN));
    ASSERT_NO_FATAL_FAILURE(BeschaedigeDenNeuerenSchnellstand());
    const Logik::Welt* welt = k.GetWelt();

    LogMitschnitt log;
    Frame(0.02, Druecke(Logik::SPIELER_LADEN));
    EXPECT_EQ(k.levelNr, 0u);
    EXPECT_EQ(k.GetWelt(), welt);
    EXPECT_TRUE(log.Enthaelt("!Laden des Spielstands \"_quicksave1\"")) << ::testing::PrintToString(log.zeilen);
    EXPECT_EQ(besitzer->seiten, std::vector<std::string>{"SpielstandFehler"});
    EXPECT_TRUE(welt->IstPausiert());
}

// F9 pressed in the two seconds between the player's death and the game-over page, over a damaged newest save: its
// page stays alone on the screen. The older save loaded from it brings no game-over page; "Back" to the dead player
// brings it.
TEST_F(SpielstandTest, SchnellLadenNachDemTodZeigtDieSeiteOhneSpielVorbeiDarueber)
{
    KampagneModus& k = StarteStory();
    Frames(60);
    Frame(0.02, Druecke(Logik::SPIELER_SPEICHERN));
    Frames(60);
    Frame(0.02, Druecke(Logik::SPIELER_SPEICHERN));
    ASSERT_NO_FATAL_FAILURE(BeschaedigeDenNeuerenSchnellstand());
    // Dies, presses F9, and has five seconds of the engine clock with the page open: more than the two the
    // game-over page waits.
    auto stirbUndDrueckeF9 = [&] {
        k.Spieler1()->SetGesundheit(0.0f);
        Frame();
        ASSERT_TRUE(k.spielVorbei);
        Frame(0.02, Druecke(Logik::SPIELER_LADEN));
        Frames(250);
    };

    stirbUndDrueckeF9();
    EXPECT_EQ(besitzer->seiten, std::vector<std::string>{"SpielstandFehler"});
    ASSERT_TRUE(k.LadeSpielstand("_quicksave0"));
    besitzer->SchliesseSeite();
    Frames(250);
    EXPECT_EQ(besitzer->seiten, std::vector<std::string>{"SpielstandFehler"});
    EXPECT_GT(k.Spieler1()->GetGesundheit(), 0.0f);

    besitzer->seiten.clear();
    stirbUndDrueckeF9();
    EXPECT_EQ(besitzer->seiten, std::vector<std::string>{"SpielstandFehler"});
    besitzer->SchliesseSeite();
    Frames(250);
    EXPECT_EQ(besitzer->seiten, (std::vector<std::string>{"SpielstandFehler", "SpielVorbei"}));
}

TEST_F(SpielstandTest, SchnellLadenNimmtDenNeuestenAuchAutomatischen)
{
    KampagneModus& k = StarteStory();
    Frames(60);
    Frame(0.02, Druecke(Logik::SPIELER_SPEICHERN));
    k.StarteLevel(1, false);
    Frames(60);
    k.GetWelt()->signale.MachSpielstand();
    Frame();
    EXPECT_EQ(Spielstaende(), (std::vector<std::string>{"_autosave0", "_quicksave0"}));
    k.StarteLevel(0, false);
    Frame(0.02, Druecke(Logik::SPIELER_LADEN));
    EXPECT_EQ(k.levelNr, 1u);
}

// An automatic save and then an F5 within the same second, and the same two once their file times have lost the
// fraction of a second or even their order (a copied save folder, a coarse file system): F9 loads the F5.
TEST_F(SpielstandTest, SchnellLadenNimmtDenZuletztGeschriebenenAuchBeiGleichenDateizeiten)
{
    KampagneModus& k = StarteStory();
    k.StarteLevel(1, false);
    Frames(60);
    k.GetWelt()->signale.MachSpielstand();
    Frame();
    k.StarteLevel(0, false);
    Frames(60);
    Frame(0.02, Druecke(Logik::SPIELER_SPEICHERN));
    Profil().WarteAufSchreiben();
    ASSERT_EQ(Spielstaende(), (std::vector<std::string>{"_quicksave0", "_autosave0"}));
    const auto sekunde = std::chrono::floor<std::chrono::seconds>(
        std::filesystem::last_write_time(profile.Remote() / "_autosave0.save"));
    for (int fall = 0; fall < 2; ++fall)
    {
        SCOPED_TRACE(fall == 0 ? "equal times" : "reversed times");
        std::filesystem::last_write_time(profile.Remote() / "_quicksave0.save", sekunde);
        std::filesystem::last_write_time(profile.Remote() / "_autosave0.save", sekunde + std::chrono::seconds(fall));
        OnlineDienst::Init(profile.ordner.pfad);
        k.StarteLevel(1, false);
        Frames(2);
        Frame(0.02, Druecke(Logik::SPIELER_LADEN));
        EXPECT_EQ(k.levelNr, 0u);
    }
}

TEST_F(SpielstandTest, SpeichernInDerErstenSekundeOhneBestaetigung)
{
    KampagneModus& k = StarteStory();
    Frames(5);
    TSpeicher puffer;
    k.SpeichereSpielstand(puffer);
    EXPECT_TRUE(klaenge.empty());
    auto& effekte = k.GetWelt()->partikelWelt.GetEffekte();
    EXPECT_EQ(effekte.begin(), effekte.end());
    EXPECT_EQ(Stat("stats.speich"), 1u);
    // The profile was written with the count.
    profile.StarteVerwaltung();
    EXPECT_EQ(Stat("stats.speich"), 1u);
    // Later in the level: the ring, the text beside the player in the save's colours, and the sound.
    Partikeleffektdefinition ring, text;
    text.mPartikelText = "+";
    Logik::PartikelVerwaltung::AddDefinition("druckwelle", ring);
    Logik::PartikelVerwaltung::AddDefinition("punkteText", text);
    Frames(60);
    TSpeicher spaeter;
    Modus().SpeichereSpielstand(spaeter);
    EXPECT_EQ(klaenge, std::vector<std::string>{"speichern.ogg"});
    std::vector<std::string> texte;
    for (const Logik::Partikeleffekt& e : effekte)
    {
        texte.push_back(e.definition->mPartikelText);
        if (!e.definition->mPartikelText.empty())
        {
            EXPECT_EQ(e.definition->mStartfarbe, TAlphaFarbe(0.4f, 0.6f, 1.0f, 1.0f));
            EXPECT_EQ(e.definition->mEndfarbe, TAlphaFarbe(0.4f, 0.6f, 1.0f, 0.2f));
        }
    }
    EXPECT_EQ(texte, (std::vector<std::string>{"", "TXT_SPIEL_GESPEICHERT"}));
    // The definition the others share is left as it was.
    EXPECT_EQ(Logik::PartikelVerwaltung::GetDefinition(
                  uint32_t(Logik::PartikelVerwaltung::FindeDefinition("punkteText")))
                  ->mPartikelText,
              "+");
    Logik::PartikelVerwaltung::Leere();
}

TEST_F(SpielstandTest, NachDemTodVerfallenSpeichernUndPauseBisZurSpielVorbeiSeite)
{
    KampagneModus& k = StarteStory();
    Frames(3);
    k.Spieler1()->SetGesundheit(0.0f);
    Frame();
    EXPECT_TRUE(k.spielVorbei);
    // The world runs on behind the dying player until the page comes.
    EXPECT_FALSE(k.StehtStill());
    EXPECT_EQ(Stat("stats.tode"), 1u);
    // Dead: a script's save request, a quick save and the pause key are all dropped.
    k.GetWelt()->signale.MachSpielstand();
    Frame(0.02, Druecke(Logik::SPIELER_SPEICHERN));
    EXPECT_FALSE(k.spielstandAngefordert);
    Frame(0.02, Druecke(Logik::SPIELER_ABBRUCH));
    EXPECT_FALSE(k.pausiert);
    EXPECT_TRUE(besitzer->seiten.empty());
    // Two seconds of the engine clock later the game-over page comes and the world stands.
    for (int i = 0; i < 100 && besitzer->seiten.empty(); ++i)
        Frame();
    EXPECT_EQ(besitzer->seiten, std::vector<std::string>{"SpielVorbei"});
    EXPECT_FALSE(k.spielVorbei);
    EXPECT_TRUE(k.GetWelt()->IstPausiert());
    EXPECT_EQ(Stat("stats.tode"), 1u);
    // Under the page the picture stands still as under the pause page, until the mode takes over again.
    EXPECT_TRUE(k.StehtStill());
    EXPECT_FALSE(k.pausiert);
    // The dropped request is not carried into the next run of the level.
    k.WiederholeLevel();
    besitzer->SchliesseSeite();
    EXPECT_FALSE(k.StehtStill());
    Frames(10);
    EXPECT_TRUE(Spielstaende().empty());
}

TEST_F(SpielstandTest, PauseStartetDieMarkerNurWennDieWeltLief)
{
    KampagneModus& k = StarteStory();
    Frames(3);
    // A running level: resuming starts the markers, which hold the world still at first.
    Frame(0.02, Druecke(Logik::SPIELER_ABBRUCH));
    EXPECT_TRUE(k.pausiert);
    EXPECT_EQ(besitzer->seiten, std::vector<std::string>{"SpielPause"});
    EXPECT_TRUE(k.GetWelt()->IstPausiert());
    EXPECT_TRUE(gSpielZeit.pausiert);
    k.SetPausiert(false);
    besitzer->SchliesseSeite();
    EXPECT_FALSE(gSpielZeit.pausiert);
    EXPECT_TRUE(k.fortsetzung.aktiv);
    EXPECT_EQ(k.GetWelt()->zeit.tempo, 0.0);
    Frames(200);
    EXPECT_EQ(k.GetWelt()->zeit.tempo, 1.0);
    EXPECT_FALSE(k.fortsetzung.aktiv);

    // A dialog holds the world: the pause over it ends without markers, the dialog keeps the world.
    k.GetWelt()->signale.OeffneDialog("waffen");
    k.SetPausiert(true);
    k.SetPausiert(false);
    EXPECT_FALSE(k.fortsetzung.aktiv);
    EXPECT_TRUE(k.GetWelt()->IstPausiert());
}

TEST_F(SpielstandTest, SpielzeitNurBeiLaufenderSpieluhr)
{
    Logik::SkriptHelfer::SetSchwierigkeit(2);
    KampagneModus& k = StarteStory();
    Logik::SkriptHelfer::SetSchwierigkeit(1);
    Frames(110);
    EXPECT_EQ(Stat("stats.zeit"), 2u);
    EXPECT_EQ(Stat("stats.lvlzeit0"), 2u);
    // The lowest difficulty seen while playing.
    EXPECT_EQ(Profil().GetFloat("stats.schwer", -1.0f), 1.0f);
    gSpielZeit.pausiert = true;
    Frames(200);
    EXPECT_EQ(Stat("stats.zeit"), 2u);
    EXPECT_FALSE(k.spielVorbei);
}

// Old save games: a stream of the given version with the fields that version has, in the writer's order.
namespace
{
struct AlteWerte
{
    uint32_t level = 1, schwierigkeit = 1, geld = 222, golden = 0x81, ruestung = 2;
    uint32_t statistik[5] = {11, 12, 13, 14, 15};
    uint32_t zeit = 80, levelZeit = 30;
    float schwer = 0.0f;
    uint32_t startGeld = 7, startRuestung = 1;
};

TSpeicher AlterSpielstand(uint32_t v, const std::filesystem::path& level, const AlteWerte& w)
{
    Logik::Welt welt;
    welt.Lade(level.string());
    dynamic_cast<Logik::SpielerObjekt*>(welt.spieler[0])->GetWurffackel()->Muni = 4;
    TSpeicher s;
    TSegmentSchreiber spst(s, KampagneModus::SpielstandKennung, v);
    if (v >= 258)
        spst << w.level << std::string("alt") << TZeit::AusSekunden(3.0f);
    if (v >= 268)
        spst << w.levelZeit;
    if (v >= 1)
        spst << w.schwierigkeit;
    welt.Speichere(s);
    spst << TZeit::AusSekunden(2.0f);
    Logik::Kamera kamera;
    kamera.SetFokus(1.0f, 0, TVektor(0, 0, 0));
    if (v >= 262)
        kamera.SpeichereZustand(s);
    else if (v >= 257)
        spst << 0u << 1.0f << 2.0f << 3.0f << 4.0f << 5.0f << 6.0f << 7.0f << 8.0f << 9.0f << 10.0f << 11.0f;
    Quarn_Zeit uhr;
    Logik::FilmModul(uhr).SpeichereZustand(s);
    if (v >= 258)
    {
        TSegmentSchreiber soun(s, Logik::SoundUntermalung::Kennung, Logik::SoundUntermalung::Version);
        s.SchreibeString(std::string());
        soun.Ende();
    }
    if (v >= 259)
        Spiel::ZielGesundheitAnzeige().Speichere(s);
    if (v >= 260)
        spst << w.geld << 7u << 1u << 2u << 3u << 4u << 0u << 0u << 1u;
    if (v >= 264)
        spst << w.golden << w.ruestung;
    if (v >= 263)
        for (uint32_t wert : w.statistik)
            spst << wert;
    if (v >= 265)
        spst << w.zeit << w.levelZeit;
    if (v >= 266)
        spst << w.schwer;
    if (v >= 267)
    {
        spst << w.startGeld << w.startRuestung;
        for (uint32_t i = 0; i < 7; ++i)
            spst << i;
        Logik::SpielerAusruestung().Speichere(s);
    }
    spst.Ende();
    s.Zurueckspulen();
    return s;
}
}

TEST_F(SpielstandTest, VersionenBringenIhreFelder)
{
    struct Fall
    {
        uint32_t version;
        bool geladen;
    } const faelle[] = {{256, true}, {257, true}, {258, true}, {262, true}, {263, true},
                        {264, true}, {265, true}, {266, true}, {267, true}, {268, true}, {269, false}};
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.version);
        const uint32_t v = f.version;
        KampagneModus& k = StarteStory();
        Frames(3);
        // The profile as it is before loading.
        Logik::SkriptHelfer::SetGeld(50);
        Logik::SkriptHelfer::SetPistoleGolden(1);
        Logik::SkriptHelfer::SetRuestungPraesenz(0);
        for (const char* name : {"stats.punkte", "stats.kills", "stats.geldstart", "stats.geldnoe", "stats.lauf"})
            SetzeStat(name, 99);
        SetzeStat("stats.zeit", 60);
        SetzeStat("stats.lvlzeit1", 10);
        SetzeStat("stats.laden", 0);
        Profil().GetWerte().Set<float>("stats.schwer", 3.0f);

        TSpeicher alt = AlterSpielstand(v, daten.pfad / KampagneModus::LevelDatei(1), AlteWerte{});
        ASSERT_EQ(k.LadeSpielstandAusSpeicher(alt, "alt"), f.geladen);
        if (!f.geladen)
        {
            EXPECT_EQ(k.levelNr, 0u);
            continue;
        }
        EXPECT_EQ(k.levelNr, v >= 258 ? 1u : 0u);
        EXPECT_EQ(Logik::SkriptHelfer::GetSchwierigkeit(), 1u);
        EXPECT_EQ(gSpielZeit.jetzt, TZeit::AusSekunden(2.0f));
        EXPECT_EQ(Logik::SkriptHelfer::GetGeld(), v >= 260 ? 222u : 50u);
        EXPECT_EQ(Logik::SkriptHelfer::GetWaffenstufe(3), v >= 260 ? 4u : 0u);
        EXPECT_EQ(Logik::SkriptHelfer::GetPistoleGolden(), v >= 264 ? 0x81u : 1u);
        EXPECT_EQ(Logik::SkriptHelfer::GetRuestungPraesenz(), v >= 264 ? 2u : 0u);
        EXPECT_EQ(k.rodezizavi.gezeigteTeile, v >= 264 ? 0x81u : Spiel::RodezizaviAnzeige::Unbekannt);
        EXPECT_EQ(Stat("stats.punkte"), v >= 263 ? 11u : 99u);
        EXPECT_EQ(Stat("stats.lauf"), v >= 263 ? 15u : 99u);
        // The longer play time wins; before 265 the profile's stays.
        EXPECT_EQ(Stat("stats.zeit"), v >= 265 ? 80u : 60u);
        EXPECT_EQ(Stat(Spiel::LevelZeitSchluessel(k.levelNr)), v >= 265 ? 30u : (k.levelNr == 1 ? 10u : 0u));
        EXPECT_EQ(Profil().GetFloat("stats.schwer", -1.0f), v >= 266 ? 0.0f : 3.0f);
        EXPECT_EQ(Stat("stats.laden"), 1u);
        // The level's start: stored from 267 on, else the profile's at loading.
        EXPECT_EQ(k.startGeld, v >= 267 ? 7u : Logik::SkriptHelfer::GetGeld());
        EXPECT_EQ(k.startWaffenstufen[6], v >= 267 ? 6u : Logik::SkriptHelfer::GetWaffenstufe(6));
        EXPECT_EQ(k.startAusruestung.fackeln, v >= 267 ? 0u : 4u);
        // Versions 257 to 261 follow the stored object id with the camera.
        if (v >= 257 && v < 262)
        {
            EXPECT_EQ(k.kamera.folgeId, 0);
        }
    }
}
