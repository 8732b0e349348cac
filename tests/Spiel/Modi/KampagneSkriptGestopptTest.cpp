// KampagneSkriptGestopptTest.cpp -- a story level whose persistent script is stopped for good: its line names the
// file the script came from, the level or the save game, and the player is told once per level that it may no
// longer end.
#include "KampagneTestHilfe.h"

#include <algorithm>

#include "Kern/Quarn_NullProbelauf.h"

using namespace KampagneTest;
using Spiel::KampagneModus;

TEST_F(KampagneTest, GestopptesLevelskriptNenntSeineDateiUndWirdDemSpielerGesagt)
{
    // Two objects run the same text, which loops once the profile value is set.
    SchreibeLevel(0, [](Logik::Welt& w) {
        Spieler(w, TVektor(5, 5, 0));
        for (int i = 0; i < 2; ++i)
            (new Logik::BasisObjekt(&w, Logik::Objekt_IstAllzeitAktiv))
                ->SetDauerSkript("if (GetProfilFloat(\"test.schleife\") > 0) { while (true) {} }\n  return 0.02f;");
    });
    KampagneModus& k = StarteStory();
    Frames(3);
    TSpeicher spielstand(KampagneModus::PufferGroesse);
    k.SpeichereSpielstand(spielstand);
    Profil().SpeichereSpielstand("schleife", std::move(spielstand));
    Profil().WarteAufSchreiben();
    besitzer->seiten.clear();

    struct Fall
    {
        const char* von;
        std::string datei;
        std::function<void()> lade;
    } const faelle[] = {
        {"Level", Logik::gDatenVerzeichnis + KampagneModus::LevelDatei(0), [] {}},
        {"Spielstand", (profile.Remote() / "schleife.save").string(),
         [&] {
             ASSERT_TRUE(k.LadeSpielstand("schleife"));
             // The loaded world stands still under the resume markers for a while.
             Frames(200);
         }},
    };
    for (const Fall& fall : faelle)
    {
        SCOPED_TRACE(fall.von);
        Profil().GetWerte().Set<float>("test.schleife", 0.0f);
        fall.lade();
        LogMitschnitt log;
        Profil().GetWerte().Set<float>("test.schleife", 1.0f);
        Frames(3);
        besitzer->SchliesseSeite();
        Frames(3);
        std::vector<std::string> abbrueche;
        std::copy_if(log.zeilen.begin(), log.zeilen.end(), std::back_inserter(abbrueche),
                     [](const std::string& z) { return z.find("!Skript in ") != std::string::npos; });
        ASSERT_EQ(abbrueche.size(), 1u) << ::testing::PrintToString(log.zeilen);
        EXPECT_NE(abbrueche[0].find(", Datei: \"" + fall.datei + "\") "), std::string::npos) << abbrueche[0];
        EXPECT_EQ(besitzer->seiten, std::vector<std::string>{"SkriptGestoppt " + KampagneModus::LevelDatei(0)});
        besitzer->seiten.clear();
    }
}

// Scripts that no copy could try are built unguarded, and a damaged one may then end the game: the player is told, as
// for a damaged level, once per level, the level's file named. With the guard at work nothing is said.
TEST_F(KampagneTest, UngepruefteSkripteWerdenDemSpielerGesagt)
{
    SchreibeLevel(0, [](Logik::Welt& w) {
        Spieler(w, TVektor(5, 5, 0));
        (new Logik::BasisObjekt(&w, Logik::Objekt_IstAllzeitAktiv))->SetDauerSkript("return 0.5f;");
    });
    StarteStory();
    Frames(3);
    EXPECT_TRUE(besitzer->seiten.empty()) << ::testing::PrintToString(besitzer->seiten);

    Quarn_NullProbelauf ohne;
    ohne.antwort.emplace().ende = Quarn_Probelauf::Ende::NichtGestartet;
    ohne.antwort->fehler = "Cannot allocate memory";
    Quarn_Probelauf& echt = Probelauf();
    SetProbelauf(&ohne);
    StarteStory();
    Frames(3);
    const int beimLaden = ohne.laeufe;
    // A script text new to the level, built unguarded during play, is not told twice.
    (new Logik::BasisObjekt(Modus().GetWelt(), Logik::Objekt_IstAllzeitAktiv))->SetDauerSkript("return 0.25f;");
    Frames(3);
    SetProbelauf(&echt);
    EXPECT_GE(beimLaden, 2);
    EXPECT_GT(ohne.laeufe, beimLaden);
    EXPECT_EQ(besitzer->seiten, std::vector<std::string>{"SkriptUngeprueft " + KampagneModus::LevelDatei(0)});
}

// A long story whose levels each keep one flag in the profile, each under its own name: every level's script runs to
// its end and the level to its exit, no script is stopped, and every level's flag is there to read, also at the next
// start of that profile.
TEST_F(KampagneTest, EineLangeStoryVonLevelnMitJeEinemProfilwertEndetJedes)
{
    constexpr uint32_t Level = 70;
    for (uint32_t nr = 0; nr < Level; ++nr)
        SchreibeLevel(nr, [nr](Logik::Welt& w) {
            Spieler(w, TVektor(5, 5, 0));
            (new Logik::BasisObjekt(&w, Logik::Objekt_IstAllzeitAktiv))
                ->SetDauerSkript("SetProfilFloat(\"besucht\", GetProfilFloat(\"besucht\") + 1.0f);\n" +
                                 (nr + 1 < Level ? "  WechsleWelt(" + std::to_string(nr + 1) + ", true);\n" : "") +
                                 "  return 1000.0f;");
        });
    LogMitschnitt log;
    KampagneModus& k = StarteStory();
    uint32_t frames = 0;
    for (uint32_t nr = 1; nr < Level; ++nr)
        for (int i = 0; i < 20 && k.levelNr < nr; ++i, ++frames)
            Frame();
    Frames(3);
    ASSERT_EQ(k.levelNr, Level - 1) << "after " << frames << " frames";
    EXPECT_TRUE(besitzer->seiten.empty()) << ::testing::PrintToString(besitzer->seiten);
    gKonsole.LeereWarteschlange();
    for (const std::string& z : log.zeilen)
        EXPECT_EQ(z.find("!Skript in "), std::string::npos) << z;
    Profil().Speichere();
    const Logik::Profil naechsterStart(Profil().GetName(), Profil().GetPfad(), Profil().GetDatei());
    for (uint32_t nr = 0; nr < Level; ++nr)
    {
        const std::string pfad = Logik::Profil::SkriptPfad("TXT_LEVEL_" + std::to_string(nr), "besucht");
        EXPECT_EQ(Profil().GetFloat(pfad, 0.0f), 1.0f) << nr;
        EXPECT_EQ(naechsterStart.GetFloat(pfad, 0.0f), 1.0f) << nr;
    }
}
