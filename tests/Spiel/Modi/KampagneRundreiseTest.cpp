// KampagneRundreiseTest.cpp -- what a level's scripts can make, up to the bounds the game sets them, is saved by the
// campaign and read back whole: deep and long keys of the film variables and the player's values, long names, a deep
// chain of attached objects and of film elements, many objects. Past a bound the script stops, and the save still loads.
#include "KampagneTestHilfe.h"

#include <algorithm>

#include "../../Logik/Film/FilmDefHilfe.h"
#include "Film/FilmBasis.h"
#include "Film/FilmModul.h"
#include "Objekte/SpielerAusruestung.h"
#include "Skript/LevelKontingent.h"
#include "Speicher/TEigenschaften_Serialisierung.h"

using namespace KampagneTest;
using Spiel::KampagneModus;

namespace
{
class RundreiseTest : public KampagneTest::KampagneTest
{
protected:
    // Lines of stopped runs.
    size_t Stopps(const std::string& grund) const
    {
        size_t n = 0;
        for (const std::string& z : log.zeilen)
            n += z.find("!Skript in ") != std::string::npos && z.find(grund) != std::string::npos;
        return n;
    }
    size_t Objekte(const Logik::Welt& welt) const
    {
        size_t n = 0;
        for (uint32_t i = 0; i < welt.GetObjekte().GetKapazitaet(); ++i)
            n += welt.GetObjekte().IstBelegt(i);
        return n;
    }

    LogMitschnitt log;
};

std::string Pfad(size_t teile)
{
    std::string pfad = "t";
    for (size_t i = 1; i < teile; ++i)
        pfad += ".t";
    return pfad;
}
}

TEST_F(RundreiseTest, WasSkripteMachenKommtAusDemSpielstandGanzZurueck)
{
    namespace TS = TEigenschaften_Serialisierung;
    // The deepest path a script may name: its vector's components lie one level further down.
    const std::string tief = Pfad(TS::MaxTiefe - 1);
    const std::string vektor = Pfad(TS::MaxTiefe - 2) + ".v";
    const std::string lang(10000, 'l');
    // The player's values go with him into every later level: their own bound, deepest and longest path.
    const std::string spielerTief = Pfad(Logik::SpielerWerteGrenze::MaxTiefe);
    const std::string spielerLang(Logik::SpielerWerteGrenze::MaxPfad, 's');
    const std::string name(2000, 'n');
    // The longest chain of attached objects a level may make.
    constexpr int Kette = int(Logik::BasisObjekt::MaxKette);
    // The longest chain of film elements a level may make: its count of elements or the reader's depth, whichever
    // is less.
    const int filmKette = int(std::min<unsigned>(Logik::FilmBasis::MaxLadeTiefe - 1, Logik::LevelKontingent::MaxFilmElemente));
    SchreibeLevel(1, [](Logik::Welt& w) { Spieler(w, TVektor(8, 6, 0)); });
    SchreibeLevel(0, [&](Logik::Welt& w) {
        Spieler(w, TVektor(5, 5, 0));
        // Many objects the level brings.
        for (int i = 0; i < 3000; ++i)
            new Logik::BasisObjekt(&w);
        auto* bauer = new Logik::BasisObjekt(&w, Logik::Objekt_IstAllzeitAktiv);
        bauer->SetDauerSkript("if (GetProfilFloat(\"gebaut\") > 0) return 1;\n"
                              "SetProfilFloat(\"gebaut\", 1);\n"
                              "SetFloat(\"" + tief + "\", 1); SetVektor(\"" + vektor + "\", TVektor(5, 6, 7));\n"
                              "SetFloat(\"" + lang + "\", 2);\n"
                              "SetSpielerFloat(\"" + spielerTief + "\", 3); SetSpielerFloat(\"" + spielerLang + "\", 4);\n"
                              "BasisObjekt@ vorher = null;\n"
                              "for (int i = 0; i < " + std::to_string(Kette) + "; ++i) {\n"
                              "  BasisObjekt@ o = ErstelleObjekt(\"Basis\", \"kette\" + i + \"" + name +
                              "\", TVektor(3, 3, 0), 0);\n"
                              "  if (vorher !is null) HaengeAn(o, vorher);\n"
                              "  @vorher = o;\n"
                              "}\n"
                              "StarteFilm(\"werk\", false);\n"
                              "return 1;");
        // Each one past a bound: its script stops, the rest of the level is as made.
        auto* zuTief = new Logik::BasisObjekt(&w, Logik::Objekt_IstAllzeitAktiv);
        zuTief->SetDauerSkript("SetFloat(\"" + Pfad(TS::MaxTiefe) + "\", 1); return 1;");
        auto* zuTiefVektor = new Logik::BasisObjekt(&w, Logik::Objekt_IstAllzeitAktiv);
        zuTiefVektor->SetDauerSkript("SetVektor(\"" + vektor + ".w\", TVektor(1, 1, 1)); return 1;");
        auto* zuTiefFilm = new Logik::BasisObjekt(&w, Logik::Objekt_IstAllzeitAktiv);
        zuTiefFilm->SetDauerSkript("if (GetProfilFloat(\"gebaut\") > 0) StarteFilm(\"tiefer\", false); return 1;");
        const Logik::FilmDef werk = Film("werk", {{"for (int i = 0; i < " + std::to_string(filmKette) +
                                                       "; ++i) NeuerText(\"e\" + i, i == 0 ? \"\" : \"e\" + (i - 1), "
                                                       "\"" + name + "\");\nWarte(1000);",
                                                   ""}});
        const Logik::FilmDef tiefer =
            Film("tiefer", {{"NeuerText(\"z\", \"e" + std::to_string(filmKette - 1) + "\", \"x\");\nWarte(1000);", ""}});
        TSpeicher filme = FmvwRecord({werk, tiefer});
        w.filmVerwaltung.Lade(filme);
    });
    KampagneModus& k = StarteStory();
    Frames(10);
    const Logik::Welt& gebaut = *k.GetWelt();
    ASSERT_NE(gebaut.FindeObjekt("kette" + std::to_string(Kette - 1) + name), nullptr);
    ASSERT_NE(const_cast<Logik::Welt&>(gebaut).filmModul.FindeElement("e" + std::to_string(filmKette - 1)), nullptr);
    EXPECT_EQ(Stopps("SetFloat(): Pfad mit 256 Teilen abgewiesen, ein Spielstand hält höchstens 255"), 1u);
    EXPECT_EQ(Stopps("SetVektor(): Pfad mit 256 Teilen abgewiesen"), 1u);
    // A level meets its count of film elements before a save's depth: the element past the count is refused.
    static_assert(Logik::LevelKontingent::MaxFilmElemente < Logik::FilmBasis::MaxLadeTiefe - 1);
    EXPECT_EQ(const_cast<Logik::Welt&>(gebaut).filmModul.FindeElement("z"), nullptr);
    EXPECT_EQ(Stopps("Filmelemente je Sekunde"), 1u);
    EXPECT_EQ(Stopps(""), 3u) << ::testing::PrintToString(log.zeilen);
    const size_t objekte = Objekte(gebaut);
    ASSERT_GT(objekte, 3000u + Kette);
    // The player hears of the stopped scripts once, and plays on.
    ASSERT_EQ(std::count_if(besitzer->seiten.begin(), besitzer->seiten.end(),
                            [](const std::string& s) { return s.rfind("SkriptGestoppt ", 0) == 0; }),
              1);
    besitzer->SchliesseSeite();

    Frame(0.02, Druecke(Logik::SPIELER_SPEICHERN));
    Profil().WarteAufSchreiben();
    ASSERT_TRUE(profile.Speicher().FileExists("_quicksave0.save")) << ::testing::PrintToString(log.zeilen);
    k.StarteLevel(1, false);
    Frames(3);
    log.zeilen.clear();
    Frame(0.02, Druecke(Logik::SPIELER_LADEN));

    for (const std::string& z : log.zeilen)
        EXPECT_EQ(z.find("!Laden des Spielstands"), std::string::npos) << z;
    ASSERT_EQ(k.levelNr, 0u);
    Logik::Welt& welt = *k.GetWelt();
    EXPECT_EQ(Objekte(welt), objekte);
    const Logik::BasisObjekt* vorher = nullptr;
    for (int i = 0; i < Kette; ++i)
    {
        const Logik::BasisObjekt* o = welt.FindeObjekt("kette" + std::to_string(i) + name);
        ASSERT_NE(o, nullptr) << i;
        ASSERT_EQ(o->GetVater(), vorher) << i;
        vorher = o;
    }
    const TEigenschaften& variablen = welt.filmModul.GetVariablen();
    EXPECT_EQ(variablen.Get<float>(tief, 0.0f), 1.0f);
    EXPECT_EQ(variablen.Get<float>(vektor + ".z", 0.0f), 7.0f);
    EXPECT_EQ(variablen.Get<float>(lang, 0.0f), 2.0f);
    ASSERT_NE(k.Spieler1(), nullptr);
    EXPECT_EQ(k.Spieler1()->SpielerWerte.Get<float>(spielerTief, 0.0f), 3.0f);
    EXPECT_EQ(k.Spieler1()->SpielerWerte.Get<float>(spielerLang, 0.0f), 4.0f);
    int tiefe = 0;
    for (const Logik::FilmBasis* e = welt.filmModul.FindeElement("e" + std::to_string(filmKette - 1));
         e && e != &welt.filmModul; e = e->GetVater())
        ++tiefe;
    EXPECT_EQ(tiefe, filmKette);
    EXPECT_EQ(Profil().GetFloat(Logik::Profil::SkriptPfad("TXT_LEVEL_0", "gebaut"), 0.0f), 1.0f);
}
