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
#include <vector>

#include "../Film/FilmDefHilfe.h"
#include "Film/FilmModul.h"
#include "Kern/Quarn_Probelauf.h"
#include "Kern/Quarn_Zeit.h"
#include "Levelobjekte/DekoObjekt.h"
#include "SchrittUhr.h"
#include "Skript/FassLevelHilfe.h"

using namespace Logik;

namespace
{
constexpr int64_t TorMs = Quarn_SystemDienste::ZaehlerFrequenz / 1000;
// What the game itself takes a frame: the frames of a level without scripts.
constexpr int ZeichnenMs = 20;
// What a trial build of the world's module costs in the helper process.
constexpr int ProbebauMs = 30;

SchrittUhr* gTorUhr = nullptr;
void VerbraucheTorMs(int ms) { gTorUhr->Verbrauche(ms * TorMs); }

// The trial builds of the world's module, counted; each takes the main thread's wall time as the helper does.
class ZaehlenderProbebau final : public Quarn_Probelauf
{
public:
    ZaehlenderProbebau() : echt(Probelauf()) { SetProbelauf(this); }
    ~ZaehlenderProbebau() { SetProbelauf(&echt); }
    Ergebnis Fuehre(const Arbeit& arbeit, int sekunden, int hoechstensMs) override
    {
        ++bauten;
        gTorUhr->Verbrauche(ProbebauMs * TorMs);
        return echt.Fuehre(arbeit, sekunden, hoechstensMs);
    }
    Ergebnis FrageDienst(const std::string& eingabe, int sekunden, int hoechstensMs) override
    {
        ++bauten;
        gTorUhr->Verbrauche(ProbebauMs * TorMs);
        return echt.FrageDienst(eingabe, sekunden, hoechstensMs);
    }
    bool StarteDienst(const Dienst& dienst) override { return echt.StarteDienst(dienst); }
    bool DienstGestartet() const override { return echt.DienstGestartet(); }
    void BeendeDienst() override { echt.BeendeDienst(); }

    Quarn_Probelauf& echt;
    int bauten = 0;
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

class SkriptTor : public FassLevelTest
{
protected:
    void SetUp() override
    {
        FassLevelTest::SetUp();
        ASSERT_GE(SkriptVerwaltung::GetEngine()->RegisterGlobalFunction(
                      "void Verbrauche(int)", AngelScript::asFUNCTION(VerbraucheTorMs), AngelScript::asCALL_CDECL),
                  0);
        schritt.emplace(0, 0);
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
        return {name, 200, ms,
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

    std::optional<SchrittUhr> schritt;
    Quarn_Zeit spielUhr;
    std::unique_ptr<FilmModul> global;
};

TEST_F(SkriptTor, JederLaufDesLevelsKommtZuSeinerZeit)
{
    static_assert(SkriptVerwaltung::MinSkriptMillisekundenJeBild == 15 && SkriptVerwaltung::MaxMillisekundenJeBild == 100,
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
         [] {}, [&](int bild) {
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
         [] {}, [&](int bild) {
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
             Hof("umbau",
                  "DekoObjekt@ d = CastZuDeko(FindeObjekt(\"d\"));\n"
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
TEST_F(SkriptTor, EineAndereWeltDieGehtLaesstDasBudgetDesLevels)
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
    EXPECT_EQ(SkriptVerwaltung::AnzahlWartende(), 1u);
}
}
