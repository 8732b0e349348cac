// KampagneSpielbarerStandTest.cpp -- a save is a state the player can play from: the events that wait are made first
// and the save is judged on what they left (player 1 alive, the level not ending) and on whether its reader takes it
// back; otherwise nothing is written, the older save stays and the player reads why beside player 1. At the level's
// exit its due steps are made too, and the player's values carried through three levels stay within their bound.
#include "KampagneTestHilfe.h"

#include <algorithm>

#include "../../Logik/Objekte/KreaturTestWelt.h"
#include "Film/FilmModul.h"
#include "Inhalte/PartikelVerwaltung.h"
#include "Inhalte/TileFlags.h"
#include "Inhalte/TileVerwaltung.h"
#include "Menus/SpeichernMenu.h"
#include "Menus/SpielPauseMenu.h"
#include "Objekte/SpielerAusruestung.h"
#include "Speicher/TEigenschaften_Serialisierung.h"
#include "Speicher/TSpeicherPacken.h"
#include "VerdraengteUhr.h"

using namespace KampagneTest;
using Spiel::KampagneModus;

namespace
{
VerdraengteUhr* gStandUhr = nullptr;
void VerbraucheStandMs(int ms) { gStandUhr->Verbrauche(ms * (Quarn_SystemDienste::ZaehlerFrequenz / 1000)); }

// A level author's explosive crate, which kills player 1 as it breaks, and a wall whose break is the level's way out.
constexpr uint32_t Kiste = 9;
constexpr uint32_t Ausgang = 10;

// The object whose script spends 200 ms of the thread every two seconds: the level then owes its scripts' time for a
// while, and what is hit meanwhile waits.
void Schuldner(Logik::Welt& w)
{
    (new Logik::BasisObjekt(&w, Logik::Objekt_IstAllzeitAktiv))->SetDauerSkript("Verbrauche(200);\n  return 2.0f;");
}

class SpielbarerStandTest : public KampagneTest::SchuldTest
{
protected:
    void SetUp() override
    {
        SchuldTest::SetUp();
        gStandUhr = &uhr2;
        ASSERT_GE(Logik::SkriptVerwaltung::GetEngine()->RegisterGlobalFunction(
                      "void Verbrauche(int)", AngelScript::asFUNCTION(VerbraucheStandMs), AngelScript::asCALL_CDECL),
                  0);
        Logik::TileDaten kiste;
        kiste.flags = Logik::zerstoerbar | Logik::blockiertSchuss;
        kiste.zerstoerSkript = "SetTile(x, y, layer, 0);\n  GetSpieler(0).SetGesundheit(0.0f);\n"
                               "  return SchadenReaktion_Holz;";
        tiles.tv->tiles.SetzeAn(Kiste, kiste);
        Logik::TileDaten ausgang;
        ausgang.flags = Logik::zerstoerbar | Logik::blockiertSchuss;
        ausgang.zerstoerSkript = "SetTile(x, y, layer, 0);\n  WechsleWelt(1, true);\n  return SchadenReaktion_Holz;";
        tiles.tv->tiles.SetzeAn(Ausgang, ausgang);
        tiles.tv->KompiliereSkripte();
        ASSERT_NE(tiles.tv->tiles[Kiste].machKaputt, nullptr);
        ASSERT_NE(tiles.tv->tiles[Ausgang].machKaputt, nullptr);
        // The texts beside player 1 are effects of this definition.
        Logik::PartikelVerwaltung::AddDefinition("punkteText", Partikeleffektdefinition());
        // Level 0: the player, the costly script, the crate and the wall; level 1: the player.
        SchreibeLevel(0, [](Logik::Welt& w) {
            Spieler(w, TVektor(5.5f, 5.5f, 0));
            Schuldner(w);
            w.karte.GetZelle(9, 3).tile[4] = Kiste;
            w.karte.GetZelle(11, 3).tile[4] = Ausgang;
        });
        SchreibeLevel(1, [](Logik::Welt& w) { Spieler(w, TVektor(5.5f, 5.5f, 0)); });
    }
    void TearDown() override
    {
        Logik::PartikelVerwaltung::Leere();
        gStandUhr = nullptr;
        SchuldTest::TearDown();
    }
    uint32_t Feld(uint32_t x, uint32_t y) { return Welt().karte.GetZelle(x, y).tile[4]; }
    float Gesundheit()
    {
        const Logik::SpielerObjekt* s = Modus().GetWelt() ? Modus().Spieler1() : nullptr;
        return s ? s->GetGesundheit() : -1.0f;
    }
    // The texts beside player 1 in the running level.
    size_t Texte(const std::string& schluessel)
    {
        size_t n = 0;
        for (const Logik::Partikeleffekt& e : Welt().partikelWelt.GetEffekte())
            n += e.definition && e.definition->mPartikelText == schluessel;
        return n;
    }
    // Saves confirmed so far: each plays its sound.
    size_t Bestaetigt() const { return size_t(std::count(klaenge.begin(), klaenge.end(), "speichern.ogg")); }
    size_t Seiten(const std::string& name) const
    {
        return size_t(std::count(besitzer->seiten.begin(), besitzer->seiten.end(), name));
    }
    // A quick save made while all is well, its file as written.
    std::string AelteresSpeichern()
    {
        Frames(60);
        Frame(0.02, Druecke(Logik::SPIELER_SPEICHERN));
        Profil().WarteAufSchreiben();
        EXPECT_EQ(Profil().ListeSpielstaende().size(), 1u);
        return profile.Lies("_quicksave0.save");
    }
    // Nothing was written since: the one quick save there is, as it was.
    void NurDasAeltere(const std::string& alt)
    {
        Profil().WarteAufSchreiben();
        EXPECT_EQ(Profil().ListeSpielstaende().size(), 1u);
        EXPECT_EQ(profile.Lies("_quicksave0.save"), alt);
    }

    VerdraengteUhr uhr2;
    kreaturtest::TestTiles tiles;
    LogMitschnitt log;
};
}

// The crate shot while the level owes time kills player 1 when its break is made, in the flush of the quick save:
// nothing is written, the player reads why, and the game-over page comes. F9 then loads the older save, with player 1
// alive, and the game-over page does not come again.
TEST_F(SpielbarerStandTest, EinEreignisDasSpieler1ToetetKommtNichtInDenSpielstand)
{
    StarteStory();
    const std::string alt = AelteresSpeichern();
    ASSERT_FALSE(alt.empty());
    ASSERT_NO_FATAL_FAILURE(BisZurSchuld());
    Schuss(9, 3);
    ASSERT_GE(Welt().skriptTor.AnzahlWartende(), 1u);
    Frame();
    ASSERT_GT(Gesundheit(), 0.0f);
    ASSERT_EQ(Feld(9, 3), Kiste);
    const size_t bestaetigt = Bestaetigt();

    Frame(0.02, Druecke(Logik::SPIELER_SPEICHERN));
    EXPECT_EQ(Feld(9, 3), 0u) << "the flush made the break";
    EXPECT_EQ(Gesundheit(), 0.0f);
    NurDasAeltere(alt);
    EXPECT_EQ(Texte("TXT_SPIEL_NICHT_GESPEICHERT_TOT"), 1u);
    EXPECT_EQ(Bestaetigt(), bestaetigt) << "no confirmation";
    gKonsole.LeereWarteschlange();
    EXPECT_TRUE(log.Enthaelt("nicht geschrieben: Spieler 1 lebt nicht.")) << ::testing::PrintToString(log.zeilen);

    Frames(150);
    ASSERT_EQ(Seiten("SpielVorbei"), 1u);
    besitzer->SchliesseSeite();
    Frame(0.02, Druecke(Logik::SPIELER_LADEN));
    Frame();
    EXPECT_GT(Gesundheit(), 0.0f);
    EXPECT_EQ(Feld(9, 3), Kiste);
    Frames(150);
    EXPECT_EQ(Seiten("SpielVorbei"), 1u);
}

// The pause page's save button leads to the save page, whose button saves as F5 does: a good state is written under
// its name; with the crate's break waiting, the break is made first, kills player 1, and nothing is written, while
// the player reads why in red beside player 1.
TEST_F(SpielbarerStandTest, DerSpeicherknopfDerPauseSchreibtNurEinenSpielbarenStand)
{
    StarteStory();
    Frames(60);
    // Through the buttons as the player clicks them; the level is paused beneath.
    const auto ueberDiePause = [&](const std::string& name) {
        Modus().SetPausiert(true);
        besitzer->ZeigeMenu(new Spiel::SpielPauseMenu(&Modus()));
        auto* pause = besitzer->Offen<Spiel::SpielPauseMenu>();
        ASSERT_TRUE(pause);
        ASSERT_TRUE(pause->speichernKnopf->IstAktiv());
        pause->speichernKnopf->klickSignal();
        auto* seite = besitzer->Offen<Spiel::SpeichernMenu>();
        ASSERT_TRUE(seite) << "the save page";
        seite->namensZeile->SetText(name);
        seite->namensZeile->bestaetigungsSignal(name);
        EXPECT_TRUE(seite->IstGeschlossen());
        besitzer->SchliesseSeite();
        Modus().SetPausiert(false);
        Profil().WarteAufSchreiben();
    };
    const auto texte = [&](const std::string& schluessel, const auto& farbe) {
        size_t n = 0;
        for (const Logik::Partikeleffekt& e : Welt().partikelWelt.GetEffekte())
            if (e.definition && e.definition->mPartikelText == schluessel)
            {
                ++n;
                EXPECT_TRUE(farbe(e.definition->mStartfarbe)) << schluessel;
            }
        return n;
    };
    const auto rot = [](const TAlphaFarbe& f) { return f.r > 0.9f && f.g < 0.5f && f.b < 0.5f; };
    const auto blau = [](const TAlphaFarbe& f) { return f.b > 0.9f && f.r < 0.5f; };

    ASSERT_NO_FATAL_FAILURE(ueberDiePause("Burg"));
    EXPECT_FALSE(profile.Lies("Burg.save").empty()) << "a good state is written";
    EXPECT_EQ(texte("TXT_SPIEL_GESPEICHERT", blau), 1u);

    ASSERT_NO_FATAL_FAILURE(BisZurSchuld());
    Schuss(9, 3);
    Frame();
    ASSERT_GT(Gesundheit(), 0.0f);
    ASSERT_EQ(Feld(9, 3), Kiste);
    ASSERT_NO_FATAL_FAILURE(ueberDiePause("Tot"));
    EXPECT_EQ(Feld(9, 3), 0u) << "the break was made first";
    EXPECT_EQ(Gesundheit(), 0.0f);
    EXPECT_FALSE(std::filesystem::exists(profile.Remote() / "Tot.save")) << "a dead player's state is not written";
    EXPECT_EQ(Profil().ListeSpielstaende().size(), 1u);
    EXPECT_EQ(texte("TXT_SPIEL_NICHT_GESPEICHERT_TOT", rot), 1u);
}

// The same break in the flush of the save the level asks for (MachSpielstand): refused alike.
TEST_F(SpielbarerStandTest, AuchDerVomLevelVerlangteSpielstandPrueftNachDenEreignissen)
{
    KampagneModus& k = StarteStory();
    const std::string alt = AelteresSpeichern();
    ASSERT_NO_FATAL_FAILURE(BisZurSchuld());
    Schuss(9, 3);
    Frame();
    ASSERT_GT(Gesundheit(), 0.0f);
    k.MachSpielstand();
    Frame();
    EXPECT_LE(Gesundheit(), 0.0f);
    Profil().WarteAufSchreiben();
    EXPECT_EQ(Profil().ListeSpielstaende().size(), 1u) << "no autosave";
    EXPECT_EQ(profile.Lies("_quicksave0.save"), alt);
    EXPECT_EQ(Texte("TXT_SPIEL_NICHT_GESPEICHERT_TOT"), 1u);
}

// The wall whose break ends the level, shot while the level owes time, breaks in the flush of the quick save: a save
// then would hold the wall gone without the level change. Nothing is written, the player reads why, the level
// changes; the quick load later brings the older save, whose wall still stands.
TEST_F(SpielbarerStandTest, EinEreignisDasDenLevelBeendetKommtNichtInDenSpielstand)
{
    KampagneModus& k = StarteStory();
    const std::string alt = AelteresSpeichern();
    ASSERT_NO_FATAL_FAILURE(BisZurSchuld());
    Schuss(11, 3);
    Frame();
    ASSERT_EQ(Feld(11, 3), Ausgang);
    const size_t bestaetigt = Bestaetigt();

    Frame(0.02, Druecke(Logik::SPIELER_SPEICHERN));
    EXPECT_EQ(Feld(11, 3), 0u);
    NurDasAeltere(alt);
    EXPECT_EQ(Texte("TXT_SPIEL_NICHT_GESPEICHERT_ENDE"), 1u);
    EXPECT_EQ(Bestaetigt(), bestaetigt) << "no confirmation";
    Frames(2);
    ASSERT_EQ(k.levelNr, 1u);

    Frame(0.02, Druecke(Logik::SPIELER_LADEN));
    Frame();
    EXPECT_EQ(k.levelNr, 0u);
    EXPECT_EQ(Feld(11, 3), Ausgang) << "the loaded level still has its way out";
}

// A save larger than its reader unpacks (here the level's film variables under a huge name, as a script's SetFloat
// makes them) is refused as it is made, before it is confirmed, counted or handed to the writing thread: the older
// save stays, the log says how large, the player reads why, and the level plays on.
TEST_F(SpielbarerStandTest, EinSpielstandUeberDerLesegrenzeWirdVorDemSchreibenAbgewiesen)
{
    KampagneModus& k = StarteStory();
    const std::string alt = AelteresSpeichern();
    const uint32_t gespeichert = Stat("stats.speich");
    const size_t bestaetigt = Bestaetigt();
    {
        std::string name(ZLib_MaxEntpackt, 'k');
        Welt().filmModul.GetVariablen().Set<float>(name, 1.0f);
    }
    Frame(0.02, Druecke(Logik::SPIELER_SPEICHERN));
    NurDasAeltere(alt);
    EXPECT_EQ(Texte("TXT_SPIEL_NICHT_GESPEICHERT_UNLESBAR"), 1u);
    EXPECT_EQ(Bestaetigt(), bestaetigt) << "no confirmation";
    EXPECT_EQ(Stat("stats.speich"), gespeichert);
    gKonsole.LeereWarteschlange();
    EXPECT_TRUE(log.Enthaelt("Bytes, gelesen werden höchstens 268435456.")) << ::testing::PrintToString(log.zeilen);
    EXPECT_FALSE(log.Enthaelt("!Spielstand \"_quicksave")) << "refused before the writing thread";
    Welt().filmModul.GetVariablen().GetKinder().clear();
    Frames(5);
    EXPECT_EQ(k.levelNr, 0u);
    EXPECT_GT(Gesundheit(), 0.0f);
}

// The level ends by its exit while it owes time: the step of its object that is due waits in line, and is made before
// the level goes, so what it pays reaches the next level.
TEST_F(SpielbarerStandTest, AmAusgangWirdDerFaelligeSchrittGemacht)
{
    SchreibeLevel(0, [](Logik::Welt& w) {
        Spieler(w, TVektor(5.5f, 5.5f, 0));
        Schuldner(w);
        (new Logik::BasisObjekt(&w, Logik::Objekt_IstAllzeitAktiv))->SetDauerSkript("SetGeld(GetGeld() + 1);\n  return 0.0f;");
    });
    KampagneModus& k = StarteStory();
    Logik::SkriptHelfer::SetGeld(0);
    ASSERT_NO_FATAL_FAILURE(BisZurSchuld());
    Frame();
    const uint32_t geld = Logik::SkriptHelfer::GetGeld();
    Frame();
    ASSERT_EQ(Logik::SkriptHelfer::GetGeld(), geld) << "the step waits while the level owes time";
    ASSERT_GE(Welt().skriptTor.AnzahlWartende(), 1u);
    k.WechsleWelt(1, true);
    Frame();
    ASSERT_EQ(k.levelNr, 1u);
    EXPECT_EQ(Logik::SkriptHelfer::GetGeld(), geld + 1);
}

// Three levels whose scripts each give player 1 more values than a player holds, some with names longer or deeper than
// a path may be: each level's door lets in what keeps within the bound and refuses the rest with one line; what is
// carried into the next level, its start equipment and the save stays within the bound, and the values that entered
// come through all three.
TEST_F(SpielbarerStandTest, SpielerwerteBleibenUeberDreiLevelInIhrerGrenze)
{
    using G = Logik::SpielerWerteGrenze;
    const std::string lang(G::MaxPfad + 1, 'l');
    std::string tief = "t";
    for (size_t i = 0; i < G::MaxTiefe; ++i)
        tief += ".t";
    const std::string skript = "uint L = uint(GetSpielerFloat(\"ebene\"));\n"
                               "SetSpielerFloat(\"ebene\", float(L + 1));\n"
                               "string s = \"x\"; for (int j = 0; j < 6; ++j) s += s;\n"
                               "for (uint i = 0; i < 1500; ++i) SetSpielerFloat(\"w\" + L + \"_\" + i + s, 1.0f);\n"
                               "SetSpielerFloat(\"" + lang + "\", 1.0f);\n"
                               "SetSpielerFloat(\"" + tief + "\", 1.0f);\n"
                               "return 1000.0f;";
    for (uint32_t nr = 0; nr < 3; ++nr)
        SchreibeLevel(nr, [&](Logik::Welt& w) {
            Spieler(w, TVektor(5.5f, 5.5f, 0));
            (new Logik::BasisObjekt(&w, Logik::Objekt_IstAllzeitAktiv))->SetDauerSkript(skript);
        });
    KampagneModus& k = StarteStory();
    for (uint32_t nr = 0; nr < 3; ++nr)
    {
        SCOPED_TRACE(nr);
        if (nr > 0)
        {
            k.WechsleWelt(nr, true);
            Frame();
        }
        Frames(3);
        ASSERT_EQ(k.levelNr, nr);
        const TEigenschaften& werte = k.Spieler1()->SpielerWerte;
        EXPECT_EQ(werte.Get<float>("ebene", 0.0f), float(nr + 1));
        EXPECT_EQ(G::Verletzt(werte), nullptr);
        const TEigenschaften_Serialisierung::Umfang u = TEigenschaften_Serialisierung::Miss(werte);
        EXPECT_LE(u.bytes, G::MaxBytes);
        EXPECT_GT(u.bytes, G::MaxBytes - 200) << "filled to the bound";
        EXPECT_EQ(werte.FindeKnoten(lang), nullptr);
        EXPECT_EQ(werte.FindeKnoten(tief), nullptr);
        EXPECT_EQ(werte.FindeKnoten("w" + std::to_string(nr) + "_0" + std::string(64, 'x')) != nullptr, nr == 0)
            << "only the first level found room";
        EXPECT_EQ(G::Verletzt(k.startAusruestung.SpielerWerte), nullptr);
        gKonsole.LeereWarteschlange();
        size_t zeilen = 0;
        for (const std::string& z : log.zeilen)
            zeilen += z.find("Werte über die Grenze seiner Werte") != std::string::npos;
        // The story's run keeps one ledger from level to level, and each level it refuses is told once.
        EXPECT_EQ(zeilen, nr + 1u) << "one line for each level";
        // The save holds them, and is no larger than a level's save and the bound.
        TSpeicher puffer;
        ASSERT_TRUE(k.SpeichereSpielstand(puffer));
        EXPECT_LT(puffer.GetGroesse(), 3 * G::MaxBytes);
    }
}

// The door of a player's values at each of its reader's bounds, with the bytes far from deciding: a path exactly as
// long and as deep as one may be enters, one byte longer or one part deeper does not, and names enter until the player
// holds exactly as many as the reader takes. The save of that state is written and loads with all of them.
TEST_F(SpielbarerStandTest, DieTuerDerSpielerwerteNimmtGenauWasIhrLeserNimmt)
{
    using G = Logik::SpielerWerteGrenze;
    const auto tief = [](size_t teile, char c) {
        std::string pfad(1, c);
        for (size_t i = 1; i < teile; ++i)
            pfad += std::string(".") + c;
        return pfad;
    };
    struct Fall
    {
        std::string pfad;
        bool hinein;
    };
    const Fall faelle[] = {
        {tief(G::MaxTiefe, 'a'), true},
        {tief(G::MaxTiefe + 1, 'b'), false},
        {std::string(G::MaxPfad, 'l'), true},
        {std::string(G::MaxPfad + 1, 'm'), false},
    };
    // The nodes the paths that enter make: the rest of the count is left to short names.
    const size_t pfadKnoten = G::MaxTiefe + 1;
    const size_t namen = G::MaxWerte - pfadKnoten;
    std::string skript;
    for (const Fall& f : faelle)
        skript += "SetSpielerFloat(\"" + f.pfad + "\", 2.0f);\n";
    skript += "for (uint i = 0; i < " + std::to_string(namen + 100) + "; ++i) SetSpielerFloat(\"n\" + i, 3.0f);\n"
              "return 1000.0f;";
    SchreibeLevel(0, [&](Logik::Welt& w) {
        Spieler(w, TVektor(5.5f, 5.5f, 0));
        (new Logik::BasisObjekt(&w, Logik::Objekt_IstAllzeitAktiv))->SetDauerSkript(skript);
    });
    KampagneModus& k = StarteStory();
    Frames(3);
    const auto pruefe = [&](const TEigenschaften& werte) {
        for (const Fall& f : faelle)
            EXPECT_EQ(werte.Get<float>(f.pfad, 0.0f) == 2.0f, f.hinein) << f.pfad.size() << " bytes, " << f.pfad;
        EXPECT_EQ(werte.Get<float>("n" + std::to_string(namen - 1), 0.0f), 3.0f) << "the last name that fits";
        EXPECT_EQ(werte.FindeKnoten("n" + std::to_string(namen)), nullptr) << "one name more than the reader takes";
        const TEigenschaften_Serialisierung::Umfang u = TEigenschaften_Serialisierung::Miss(werte);
        EXPECT_EQ(u.knoten - 1, G::MaxWerte);
        EXPECT_EQ(u.tiefe, G::MaxTiefe);
        EXPECT_LT(u.bytes, G::MaxBytes - 4096) << "the bytes do not decide";
    };
    {
        SCOPED_TRACE("in the level");
        pruefe(k.Spieler1()->SpielerWerte);
    }
    TSpeicher spielstand;
    ASSERT_TRUE(k.SpeichereSpielstand(spielstand));
    spielstand.Zurueckspulen();
    ASSERT_TRUE(k.LadeSpielstandAusSpeicher(spielstand, "grenze"));
    SCOPED_TRACE("after the load");
    pruefe(k.Spieler1()->SpielerWerte);
}
