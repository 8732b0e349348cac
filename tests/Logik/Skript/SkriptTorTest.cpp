// SkriptTorTest.cpp -- the gate of a playing level's script runs, case by case in levels written and loaded as the
// game does: a costly script and an honest one, one-off hits past the frame's budget, exclusive and world films with
// costly steps, and rebuilds of the world's module asked for in a loop or every frame. Time passes only where the
// level's scripts and the trial builds spend it, and a fixed time per frame for the game's own drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "../Film/FilmDefHilfe.h"
#include "Film/FilmModul.h"
#include "Inhalte/TileFlags.h"
#include "Inhalte/TileVerwaltung.h"
#include "Kern/Quarn_Probelauf.h"
#include "Kern/Quarn_Zeit.h"
#include "Levelobjekte/DekoObjekt.h"
#include "Skript/FassLevelHilfe.h"
#include "VerdraengteUhr.h"

using namespace Logik;

namespace
{
constexpr int64_t TorMs = Quarn_SystemDienste::ZaehlerFrequenz / 1000;
// What the game itself takes a frame: the frames of a level without scripts.
constexpr int ZeichnenMs = 20;
// What a trial build of the world's module costs in the helper process.
constexpr int ProbebauMs = 30;

VerdraengteUhr* gTorUhr = nullptr;
void VerbraucheTorMs(int ms) { gTorUhr->Verbrauche(ms * TorMs); }
// The thread loses its core for that long (the game is stopped, a debugger holds it): only the wall clock moves.
void VerdraengeTorMs(int ms) { gTorUhr->Verdraenge(ms * TorMs); }

// The trial builds of the world's module, counted; each takes the main thread's wall time as the helper does.
class ZaehlenderProbebau final : public Quarn_Probelauf
{
public:
    ZaehlenderProbebau() : echt(Probelauf()) { SetProbelauf(this); }
    ~ZaehlenderProbebau() { SetProbelauf(&echt); }
    Ergebnis Fuehre(const Arbeit& arbeit, int sekunden, int hoechstensMs) override
    {
        Baue();
        return echt.Fuehre(arbeit, sekunden, hoechstensMs);
    }
    Ergebnis FrageDienst(const std::string& eingabe, int sekunden, int hoechstensMs) override
    {
        Baue();
        return echt.FrageDienst(eingabe, sekunden, hoechstensMs);
    }
    bool StarteDienst(const Dienst& dienst) override { return echt.StarteDienst(dienst); }
    bool DienstGestartet() const override { return echt.DienstGestartet(); }
    void BeendeDienst() override { echt.BeendeDienst(); }

    Quarn_Probelauf& echt;
    int bauten = 0;
    // What the main thread waits for the helper besides the build's own time.
    int wartenMs = 0;

private:
    void Baue()
    {
        ++bauten;
        gTorUhr->Verbrauche(ProbebauMs * TorMs);
        gTorUhr->Verdraenge(wartenMs * TorMs);
    }
};

// A case: the level (objects and films, before it is written and loaded), what happens after the load, what is
// done each frame, and what must hold at the end. Every case holds that no script was stopped, that the frames
// after the load take at most twice what the game alone takes (at least half its frame rate), and that no frame takes
// more than the frame's budget, the costliest run of the case and the drawing.
struct Fall
{
    const char* name;
    int bilder;
    int teuersterLaufMs;
    std::function<std::vector<FilmDef>()> level;
    std::function<void()> nachDemLaden = [] {};
    std::function<void(int bild)> jedesBild = [](int) {};
    std::function<void()> pruefe;
};

// The film that runs a costly step again and again, with a line each time.
FilmDef TeurerFilm(const std::string& name, int ms)
{
    return Film(name, {{"Warte(0.2f);", ""},
                       {"Verbrauche(" + std::to_string(ms) + ");\n  Konsole.Log(\"Schritt " + name +
                            "\");\n  SetNachfolger(1);\n  Warte(0.0f);",
                        ""}});
}

class SkriptTorTest : public FassLevelTest
{
protected:
    void SetUp() override
    {
        FassLevelTest::SetUp();
        ASSERT_GE(SkriptVerwaltung::GetEngine()->RegisterGlobalFunction("void Verbrauche(int)",
                                                                        AngelScript::asFUNCTION(VerbraucheTorMs),
                                                                        AngelScript::asCALL_CDECL),
                  0);
        ASSERT_GE(SkriptVerwaltung::GetEngine()->RegisterGlobalFunction("void Verdraenge(int)",
                                                                        AngelScript::asFUNCTION(VerdraengeTorMs),
                                                                        AngelScript::asCALL_CDECL),
                  0);
        schritt.emplace();
        gTorUhr = &*schritt;
        global = std::make_unique<FilmModul>(spielUhr);
        gFilmModul = global.get();
    }
    void TearDown() override
    {
        // The world's definitions end the global module's films of theirs, so the world goes first.
        aktuelleWelt = nullptr;
        welt.reset();
        gFilmModul = nullptr;
        global.reset();
        gTorUhr = nullptr;
        schritt.reset();
        FassLevelTest::TearDown();
    }

    DekoObjekt* Deko(const TVektor& p, const std::string& def, const std::string& name, const std::string& skript)
    {
        auto* d = new DekoObjekt(welt.get());
        d->SetPosition(p);
        d->SetObjektDef(def);
        d->SetEigename(name);
        if (!skript.empty())
            d->SetDauerSkript(skript);
        return d;
    }
    // An object of no kind of decoration, with its script.
    void Hof(const std::string& name, const std::string& skript)
    {
        auto* hof = new BasisObjekt(welt.get(), Objekt_IstAllzeitAktiv);
        hof->SetEigename(name);
        hof->SetDauerSkript(skript);
    }
    // How often the film stepped.
    size_t Schritte(const std::string& film) const
    {
        const std::string zeile = "Schritt " + film;
        return size_t(std::count_if(log.zeilen.begin(), log.zeilen.end(), [&](const std::string& z) {
            return z.size() >= zeile.size() && z.compare(z.size() - zeile.size(), zeile.size(), zeile) == 0;
        }));
    }
    // Films whose step takes that long, the level's own or exclusive (moved before the world's update, as the game
    // modes move them): each has its turns, and at least so many.
    Fall TeureFilme(const char* name, int anzahl, int ms, bool exklusiv, size_t mindestens)
    {
        std::vector<std::string> namen;
        for (int i = 0; i < anzahl; ++i)
            namen.emplace_back(1, char('a' + i));
        return {name,
                200,
                ms,
                [=] {
                    std::vector<FilmDef> filme;
                    for (const std::string& n : namen)
                        filme.push_back(TeurerFilm(n, ms));
                    return filme;
                },
                [=, this] {
                    for (const std::string& n : namen)
                        welt->StarteFilm(n, exklusiv, 0);
                },
                [](int) {},
                [=, this] {
                    std::vector<size_t> n;
                    for (const std::string& film : namen)
                        n.push_back(Schritte(film));
                    EXPECT_GE(*std::min_element(n.begin(), n.end()), mindestens) << ::testing::PrintToString(n);
                    EXPECT_LE(*std::max_element(n.begin(), n.end()) - *std::min_element(n.begin(), n.end()), 1u)
                        << ::testing::PrintToString(n);
                }};
    }
    int64_t Wand() const { return SystemDienste().Zaehlerstand(); }
    // One frame as a game mode makes it: the global film module (exclusive films) before the world's update, then
    // the game draws. What the scripts and the world took, in milliseconds.
    double Frame()
    {
        const int64_t vorher = Wand();
        spielUhr.Weiter(TZeit::AusSekunden(0.05f));
        global->Bewege(false);
        Bild();
        const int64_t dauer = Wand() - vorher;
        schritt->Verbrauche(ZeichnenMs * TorMs);
        return double(dauer) / double(TorMs);
    }

    std::optional<VerdraengteUhr> schritt;
    Quarn_Zeit spielUhr;
    std::unique_ptr<FilmModul> global;
};

TEST_F(SkriptTorTest, JederLaufDesLevelsKommtZuSeinerZeit)
{
    static_assert(SkriptVerwaltung::MinSkriptMillisekundenJeBild == 15 &&
                      SkriptVerwaltung::MaxMillisekundenJeBild == 100,
                  "the counts below are worked out for these");
    ZaehlenderProbebau probebau;
    // Frames at which the honest script of the first case ran.
    std::vector<int> ehrlich;
    int bautenVorher = 0;
    const Fall faelle[] = {
        // A script of ~40 ms every frame in the first slot, a logger once a second behind it: the logger ran twice in
        // 25 s. Now every run that waits has its turn in the next frames, before the costly one comes again.
        {"gierig und ehrlich", 400, 40,
         [&] {
             Deko(TVektor(2, 2, 0), "fass", "gierig", "Verbrauche(40);\n  return 0.0f;");
             Deko(TVektor(4, 2, 0), "fass", "ehrlich", "SetGeld(GetGeld() + 1);\n  return 1.0f;");
             return std::vector<FilmDef>{};
         },
         [] {},
         [&](int bild) {
             if (SkriptHelfer::GetGeld() > uint32_t(ehrlich.size()))
                 ehrlich.push_back(bild);
         },
         [&] {
             // Once a second of world time (20 frames) after its last run, a few frames late at most while the
             // costly one is owed.
             ASSERT_GE(ehrlich.size(), 400u / 24u);
             for (size_t i = 1; i < ehrlich.size(); ++i)
                 EXPECT_LE(ehrlich[i] - ehrlich[i - 1], 24) << i;
         }},
        // Thirty decorations whose damage script takes ~25 ms, hit by one blast at once, and again later: five ran,
        // the other hits were dropped and no decoration of the kind reacted to any later blast. Now every hit runs,
        // those past the budget in the frames after, in turn.
        {"Treffer ueber das Budget", 160, 25,
         [&] {
             grafik.Def("fass").SetString("schadenSkript",
                                          "Verbrauche(25);\n  SetGeld(GetGeld() + 1);\n  return SchadenReaktion_Holz;");
             for (int i = 0; i < 30; ++i)
             {
                 const float w = float(i) * 6.2831853f / 30.0f;
                 Deko(TVektor(5.0f + 3.0f * std::cos(w), 5.0f + 3.0f * std::sin(w), 0), "fass", "", "");
             }
             return std::vector<FilmDef>{};
         },
         [] {},
         [&](int bild) {
             if (bild == 10 || bild == 80)
                 welt->zerstoerung.ErstelleExplosion(TVektor(5, 5, 0), 4.0f, 1.0f, 1.0f, 99, nullptr);
         },
         [&] { EXPECT_EQ(SkriptHelfer::GetGeld(), 60u); }},
        // Four exclusive films whose step takes ~180 ms, moved before the world's update: 1.5 frames a second. Some
        // 15 ms a frame for the scripts: about 16 steps in all.
        TeureFilme("exklusive Filme", 4, 180, true, 3),
        // Three films of the world whose step takes ~45 ms: they took the whole frame, and the third was switched off.
        TeureFilme("Filme der Welt", 3, 45, false, 20),
        // A decoration turned into another kind and back ten times a run, every frame: each turn rebuilt the world's
        // module with a trial build. The two texts are built once and come back without a rebuild.
        {"Umbau im Kreis", 100, 0,
         [&] {
             grafik.Def("fass").SetString("schadenSkript", "return SchadenReaktion_Metall;");
             grafik.Def("kiste").SetString("schadenSkript", "return SchadenReaktion_Holz;");
             Deko(TVektor(5, 5, 0), "kiste", "d", "");
             Hof("umbau", "DekoObjekt@ d = CastZuDeko(FindeObjekt(\"d\"));\n"
                          "  for (int i = 0; i < 10; ++i) d.SetObjektDef(i % 2 == 0 ? \"fass\" : \"kiste\");\n"
                          "  SetGeld(GetGeld() + 1);\n  return 0.0f;");
             return std::vector<FilmDef>{};
         },
         [&] { probebau.bauten = 0; }, [](int) {},
         [&] {
             EXPECT_LE(probebau.bauten, 2);
             EXPECT_EQ(SkriptHelfer::GetGeld(), 100u);
         }},
        // Three decorations of kinds new to the world every frame: one rebuild a frame at most, and what its trial
        // build takes is the level's, so the level's runs (the rebuild among them) wait for it.
        {"neue Texte in jedem Bild", 200, ProbebauMs,
         [&] {
             for (int k = 0; k < 150; ++k)
                 grafik.Def("sturm" + std::to_string(k))
                     .SetString("schadenSkript", "return SchadenReaktion_Holz; // " + std::to_string(k));
             for (const char* name : {"e0", "e1", "e2"})
                 Deko(TVektor(5, 5, 0), "kiste", name, "");
             Hof("sturm", "uint k = uint(zeit * 20.0f + 0.5f) % 50;\n"
                          "  for (uint i = 0; i < 3; ++i)\n"
                          "    CastZuDeko(FindeObjekt(\"e\" + i)).SetObjektDef(\"sturm\" + (i * 50 + k));\n"
                          "  return 0.0f;");
             return std::vector<FilmDef>{};
         },
         [&] { probebau.bauten = 0; },
         [&](int) {
             EXPECT_LE(probebau.bauten - bautenVorher, 1);
             bautenVorher = probebau.bauten;
         },
         [&] { EXPECT_GE(probebau.bauten, 40); }},
    };
    for (const Fall& fall : faelle)
    {
        SCOPED_TRACE(fall.name);
        welt = std::make_unique<Welt>();
        welt->karte.SetGroesse(10, 10);
        aktuelleWelt = welt.get();
        SkriptHelfer::SetGeld(0);
        const std::vector<FilmDef> filme = fall.level();
        ASSERT_NO_FATAL_FAILURE(SchreibeUndLade("tor.lvl", filme));
        log.zeilen.clear();
        SkriptHelfer::SetGeld(0);
        fall.nachDemLaden();
        double summe = 0.0, laengstes = 0.0;
        for (int bild = 0; bild < fall.bilder; ++bild)
        {
            fall.jedesBild(bild);
            const double ms = Frame();
            // The level's first frame is its load.
            if (bild == 0)
                continue;
            summe += ms;
            laengstes = std::max(laengstes, ms);
        }
        fall.pruefe();
        EXPECT_TRUE(Abbruchzeilen().empty()) << ::testing::PrintToString(log.zeilen);
        const double mittel = summe / double(fall.bilder - 1);
        EXPECT_LE(mittel, double(ZeichnenMs)) << "ms a frame besides the drawing";
        EXPECT_LE(laengstes, double(SkriptVerwaltung::MaxMillisekundenJeBild + fall.teuersterLaufMs + ProbebauMs));
        RecordProperty(std::string("ms_je_bild_") + std::to_string(&fall - faelle), std::to_string(mittel));
        aktuelleWelt = nullptr;
        welt.reset();
        global->Zuruecksetzen();
    }
}

// A world that goes while another level plays (a save game read to check it on the load page) leaves the playing
// level's budget as it was: its scripts that wait still wait.
TEST_F(SkriptTorTest, EineAndereWeltDieGehtLaesstDasBudgetDesLevels)
{
    Deko(TVektor(2, 2, 0), "fass", "gierig", "Verbrauche(150);\n  SetGeld(GetGeld() + 1);\n  return 0.0f;");
    ASSERT_NO_FATAL_FAILURE(SchreibeUndLade("tor.lvl", {}));
    SkriptHelfer::SetGeld(0);
    for (int i = 0; i < 3; ++i)
        Frame();
    // The load, then a frame that began with the whole budget: the next begins in debt.
    ASSERT_EQ(SkriptHelfer::GetGeld(), 2u);
    {
        Welt gepruefteSpielstandWelt;
    }
    Frame();
    EXPECT_EQ(SkriptHelfer::GetGeld(), 2u);
    EXPECT_EQ(welt->skriptTor.AnzahlWartende(), 1u);
}

// A run that loses its core for seconds (a busy machine), or a game stopped inside one (Ctrl+Z, a debugger): the
// thread spent next to nothing in it, and the level's other scripts run on. A trial build of the world's module that
// waits as long for its helper is the level's own work, and an honest run at its bound takes what it takes: what the
// level owes for either is one run's bound at most, paid within the frames the least a frame adds takes for it.
TEST_F(SkriptTorTest, ZeitDieDerLaufNichtBekamIstKeineSchuld)
{
    static_assert(SkriptVerwaltung::MinSkriptMillisekundenJeBild == 15 &&
                      SkriptVerwaltung::MaxMillisekundenProLauf == 250,
                  "the counts below are worked out for these");
    // The frame of the costly run, and the frames that pay one run's bound at 15 ms each.
    constexpr int HoechstensOhneLauf = 1 + (250 + 14) / 15;
    ZaehlenderProbebau probebau;
    struct Fall
    {
        const char* name;
        std::string einmal;
        int probebauWartetMs;
        // The frames without a run, at least and at most: what the case made the level owe. Time the thread did
        // not run owes nothing, so those cases leave no more than one frame without a run; charged on the wall
        // clock, they would leave the whole bound's.
        int mindestensOhneLauf;
        int hoechstensOhneLauf;
    };
    const Fall faelle[] = {
        {"zwei Sekunden verdraengt", "Verdraenge(2000);", 0, 0, 1},
        {"dreissig Sekunden angehalten", "Verdraenge(30000);", 0, 0, 1},
        {"Probebau wartet zwei Sekunden", "CastZuDeko(FindeObjekt(\"d\")).SetObjektDef(\"neu\");", 2000,
         HoechstensOhneLauf - 1, HoechstensOhneLauf},
        // What is left when it starts (a whole frame's bound at most) pays part of it.
        {"ein Lauf an seiner Grenze", "Verbrauche(240);", 0, (240 - SkriptVerwaltung::MaxMillisekundenJeBild) / 15,
         HoechstensOhneLauf},
    };
    grafik.Def("kiste").SetString("schadenSkript", "return SchadenReaktion_Holz;");
    grafik.Def("neu").SetString("schadenSkript", "return SchadenReaktion_Holz; // neu");
    for (const Fall& fall : faelle)
    {
        SCOPED_TRACE(fall.name);
        welt = std::make_unique<Welt>();
        welt->karte.SetGroesse(10, 10);
        aktuelleWelt = welt.get();
        // In slot order: the run that costs, once, before the honest one that counts every frame.
        Deko(TVektor(2, 2, 0), "fass", "einmal",
             "if (zeit > 0.5f && !getan) {\n    getan = true;\n    " + fall.einmal +
                 "\n  }\n  return 0.0f;\n}\nbool getan = false;\nvoid ende() {");
        Deko(TVektor(4, 2, 0), "fass", "ehrlich", "SetGeld(GetGeld() + 1);\n  return 0.0f;");
        Deko(TVektor(6, 6, 0), "kiste", "d", "");
        probebau.wartenMs = 0;
        ASSERT_NO_FATAL_FAILURE(SchreibeUndLade("tor.lvl", {}));
        probebau.wartenMs = fall.probebauWartetMs;
        Frame();
        SkriptHelfer::SetGeld(0);
        int ohneLauf = 0;
        for (int bild = 0; bild < 400; ++bild)
        {
            const uint32_t vorher = SkriptHelfer::GetGeld();
            Frame();
            ohneLauf += SkriptHelfer::GetGeld() == vorher;
        }
        EXPECT_LE(ohneLauf, fall.hoechstensOhneLauf);
        EXPECT_GE(ohneLauf, fall.mindestensOhneLauf);
        EXPECT_GE(SkriptHelfer::GetGeld(), 400u - uint32_t(HoechstensOhneLauf));
        EXPECT_TRUE(Abbruchzeilen().empty()) << ::testing::PrintToString(log.zeilen);
        aktuelleWelt = nullptr;
        welt.reset();
    }
}

// A film's step that waits for its turn holds the step it was asked for. A signal made before it that sends the film
// elsewhere and lets it wait (SetNachfolger, Warte) is what the film does then: the waiting run enters nothing, and
// the step the signal chose comes after the signal's wait.
TEST_F(SkriptTorTest, EinWartenderFilmschrittFolgtDemSignalVorIhm)
{
    welt = std::make_unique<Welt>();
    welt->karte.SetGroesse(10, 10);
    aktuelleWelt = welt.get();
    // Entering step 0 costs more than a frame's bound: the level owes for the frames after it.
    const std::vector<FilmDef> filme{
        Film("f", {{"Verbrauche(240);\n  Warte(0.2f);",
                    "Konsole.Log(\"Signal f\");\n  SetNachfolger(2);\n  Warte(1.0f);"},
                   {"Konsole.Log(\"Schritt 1\");", ""},
                   {"Konsole.Log(\"Schritt 2\");", ""}})};
    ASSERT_NO_FATAL_FAILURE(SchreibeUndLade("tor.lvl", filme));
    // The load's frame and one after it (what a load takes is not owed), then the film's first step.
    Frame();
    Frame();
    welt->StarteFilm("f", false, 0);
    Frame();
    ASSERT_LT(welt->skriptTor.Budget().Guthaben(), 0);
    log.zeilen.clear();
    welt->filmModul.SendeSignal("s");
    ASSERT_EQ(welt->skriptTor.AnzahlWartende(), 1u);
    // The film's lines, each with the frame it came in.
    std::vector<std::pair<std::string, int>> zeilen;
    size_t meisteWartende = 0;
    for (int bild = 0; bild < 60; ++bild)
    {
        const size_t vorher = log.zeilen.size();
        Frame();
        meisteWartende = std::max(meisteWartende, welt->skriptTor.AnzahlWartende());
        for (size_t i = vorher; i < log.zeilen.size(); ++i)
            for (const char* z : {"Signal f", "Schritt 1", "Schritt 2"})
                if (log.zeilen[i].ends_with(z))
                    zeilen.emplace_back(z, bild);
    }
    // The film's step became due while the signal waited: both were in line.
    EXPECT_EQ(meisteWartende, 2u);
    ASSERT_EQ(zeilen.size(), 2u) << ::testing::PrintToString(zeilen);
    EXPECT_EQ(zeilen[0].first, "Signal f");
    EXPECT_EQ(zeilen[1].first, "Schritt 2");
    // A second of film time at 0.05 s a frame.
    EXPECT_GE(zeilen[1].second - zeilen[0].second, 20) << ::testing::PrintToString(zeilen);
}

// Shots at a wall whose break script pays a coin, while the level owes time: the hits wait, and the five of one
// frame are one break. A hit that waits does nothing to what a script has put into the cell meanwhile.
TEST_F(SkriptTorTest, EineWandBrichtEinmal)
{
    constexpr uint32_t Kiste = 9;
    TileDaten kiste;
    kiste.flags = zerstoerbar | blockiertSchuss;
    kiste.zerstoerSkript = "SetTile(x, y, layer, 0);\n  SetGeld(GetGeld() + 1);\n  return SchadenReaktion_Holz;";
    tiles.tv->tiles.SetzeAn(Kiste, kiste);
    tiles.tv->KompiliereSkripte();
    ASSERT_NE(tiles.tv->tiles[Kiste].machKaputt, nullptr);
    struct Fall
    {
        const char* name;
        int treffer;
        // What a script puts into the cell after the hits; 0 for nothing.
        uint32_t danach;
        uint32_t geld;
        uint32_t bleibt;
    };
    const Fall faelle[] = {
        {"fuenf Schuesse in einem Bild", 5, 0, 1, 0},
        {"eine neue Kachel im Feld", 1, kreaturtest::WAND, 0, kreaturtest::WAND},
    };
    for (const Fall& fall : faelle)
    {
        SCOPED_TRACE(fall.name);
        welt = std::make_unique<Welt>();
        welt->karte.SetGroesse(10, 10);
        aktuelleWelt = welt.get();
        welt->karte.GetZelle(5, 5).tile[4] = Kiste;
        Deko(TVektor(2, 2, 0), "fass", "teuer",
             "if (zeit > 0.5f && !getan) {\n    getan = true;\n    Verbrauche(200);\n  }\n  return 0.0f;\n}\n"
             "bool getan = false;\nvoid ende() {");
        ASSERT_NO_FATAL_FAILURE(SchreibeUndLade("tor.lvl", {}));
        SkriptHelfer::SetGeld(0);
        for (int bild = 0; bild < 40 && welt->skriptTor.Budget().Guthaben() >= 0; ++bild)
            Frame();
        ASSERT_LT(welt->skriptTor.Budget().Guthaben(), 0);
        for (int i = 0; i < fall.treffer; ++i)
            welt->zerstoerung.BeschaedigeTile(0.0f, nullptr, TVektor(5.5f, 5.5f, 0), 1.0f, 1.0f, 0);
        // The hits wait as one run, the wall stands for now.
        ASSERT_EQ(SkriptHelfer::GetGeld(), 0u);
        ASSERT_EQ(welt->karte.GetZelle(5, 5).tile[4], Kiste);
        ASSERT_EQ(welt->skriptTor.AnzahlWartende(), 1u);
        if (fall.danach)
            welt->karte.GetZelle(5, 5).tile[4] = fall.danach;
        for (int bild = 0; bild < 40; ++bild)
            Frame();
        EXPECT_EQ(welt->skriptTor.AnzahlWartende(), 0u);
        EXPECT_EQ(SkriptHelfer::GetGeld(), fall.geld);
        EXPECT_EQ(welt->karte.GetZelle(5, 5).tile[4], fall.bleibt);
        aktuelleWelt = nullptr;
        welt.reset();
    }
}

// Thirty objects whose every run takes nearly what one run may, each coming again at once, beside one that counts once
// a second: the level keeps at least half the frame rate of the same level whose runs take nothing, and every one of
// them has its turn. Counted in frames of the test's clock, the drawing's 20 ms included.
TEST_F(SkriptTorTest, DreissigLaeufeAnIhrerGrenzeLassenDieHalbeBildrate)
{
    constexpr int Objekte = 30;
    constexpr int Bilder = 700;
    double ms[2] = {};
    for (const int laufMs : {0, 240})
    {
        SCOPED_TRACE(laufMs);
        welt = std::make_unique<Welt>();
        welt->karte.SetGroesse(10, 10);
        aktuelleWelt = welt.get();
        for (int i = 0; i < Objekte; ++i)
            Hof("h" + std::to_string(i), "Verbrauche(" + std::to_string(laufMs) +
                                             ");\n  obj.SetWinkel(obj.GetWinkel() + 1.0f);\n  return 0.0f;");
        Hof("zaehler", "SetGeld(GetGeld() + 1);\n  return 1.0f;");
        ASSERT_NO_FATAL_FAILURE(SchreibeUndLade("tor.lvl", {}));
        SkriptHelfer::SetGeld(0);
        // The level's first frame is its load.
        Frame();
        for (int bild = 0; bild < Bilder; ++bild)
            ms[laufMs > 0] += Frame() + ZeichnenMs;
        for (int i = 0; i < Objekte; ++i)
        {
            const BasisObjekt* o = welt->FindeObjekt("h" + std::to_string(i));
            ASSERT_NE(o, nullptr);
            EXPECT_GE(o->GetWinkel(), 1.0f) << i;
        }
        EXPECT_GE(SkriptHelfer::GetGeld(), 1u);
        EXPECT_TRUE(Abbruchzeilen().empty()) << ::testing::PrintToString(log.zeilen);
        aktuelleWelt = nullptr;
        welt.reset();
    }
    EXPECT_LE(ms[1], 2.0 * ms[0]) << "ms in " << Bilder << " frames";
    RecordProperty("ms_je_bild_ohne", std::to_string(ms[0] / Bilder));
    RecordProperty("ms_je_bild_mit", std::to_string(ms[1] / Bilder));
}
}
