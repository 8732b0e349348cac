// FilmAblaufTest.cpp -- film definitions of a level: the generated script text, its compilation with broken and
// misnamed films, and films run step by step on the world clock: waits, successors, signals both ways.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Film/FilmSkriptBefehle.h"
#include "Film/FilmSkriptKontext.h"
#include "FilmTestHilfe.h"
#include "Kern/Quarn_Ausnahme.h"
#include "Kreaturen/FilmAnbindung.h"
#include "Levelobjekte/FahrzeugObjekt.h"
#include "Objekte/BasisObjekt.h"
#include "WeltTestHilfe.h"

using namespace Logik;

namespace
{
// Exercises film definitions from script text to running film. Lade gives the world a set of
// definitions, whose step codes become script functions, and StarteFilm then runs one of them from
// a given step, in the world's own module or, with true as second argument, in the global one. The
// start code of that first step runs inside the call; later steps come with the frames, once their
// due time has passed, or through a signal. The tests read the outcome from the film variables,
// where Var gives -1 for one that was never set.
TEST_F(FilmTest, SkripttextWieErzeugtUndUebersetzt)
{
    Lade({Film("intro", {{"SetFloat(\"a\", 1);", "SetFloat(\"b\", 1);"}, {"SetFloat(\"c\", 1);", ""}}),
          Film("abspann", {{"", ""}, {"", "SetFloat(\"d\", 1);"}})});
    // The text lists the films by name, so abspann comes before intro although it was given
    // second. A step without code gets no function, but the number in a function's name stays the
    // step's own: abspann has only BeiSignal1.
    EXPECT_EQ(welt->filmVerwaltung.ErzeugeSkriptText(),
              "void abspann_BeiSignal1(const string signal) {\nSetFloat(\"d\", 1);\n}\n"
              "void intro_Start0() {\nSetFloat(\"a\", 1);\n}\n"
              "void intro_BeiSignal0(const string signal) {\nSetFloat(\"b\", 1);\n}\n"
              "void intro_Start1() {\nSetFloat(\"c\", 1);\n}\n");
    EXPECT_TRUE(Fehlerzeilen().empty());
    const FilmDef* intro = welt->filmVerwaltung.FindeFilm("intro");
    ASSERT_NE(intro, nullptr);
    ASSERT_EQ(intro->schritte.size(), 2u);
    EXPECT_STREQ(intro->schritte[0].startFunktion->GetName(), "intro_Start0");
    EXPECT_STREQ(intro->schritte[0].signalFunktion->GetName(), "intro_BeiSignal0");
    EXPECT_STREQ(intro->schritte[1].startFunktion->GetName(), "intro_Start1");
    EXPECT_EQ(intro->schritte[1].signalFunktion, nullptr);
    EXPECT_EQ(welt->filmVerwaltung.FindeFilm("abspann")->schritte[0].startFunktion, nullptr);
    // Film names are case-sensitive.
    EXPECT_EQ(welt->filmVerwaltung.FindeFilm("Intro"), nullptr);

    // Module names count the constructions of the run.
    FilmVerwaltung a, b;
    EXPECT_EQ(a.GetModulName().substr(0, 4), "film");
    EXPECT_EQ(std::stoi(b.GetModulName().substr(4)), std::stoi(a.GetModulName().substr(4)) + 1);
}

TEST_F(FilmTest, KaputterFilmLogtUndDieAnderenLaufenTrotzdem)
{
    // Three kinds of film in one level: a correct one, one whose code lacks a comma, and one whose
    // name holds a space and so cannot begin a function name. The two bad ones must not cost the
    // good one its functions.
    Lade({Film("gut", {{"SetFloat(\"gut\", 1);", ""}}), Film("kaputt", {{"SetFloat(\"x\" 1);", ""}}),
          Film("mit leerzeichen", {{"SetFloat(\"leer\", 1);", ""}})});
    EXPECT_TRUE(log.Enthaelt("Film \"mit leerzeichen\" ausgelassen"));
    EXPECT_TRUE(log.Enthaelt("!Fehler beim Übersetzen der Film-Skripte:"));
    EXPECT_TRUE(log.Enthaelt("!  Script compilation error. See log for details"));
    EXPECT_TRUE(log.Enthaelt("Film \"kaputt\" ausgelassen"));
    EXPECT_EQ(welt->filmVerwaltung.FindeFilm("kaputt")->schritte[0].startFunktion, nullptr);
    ASSERT_NE(welt->filmVerwaltung.FindeFilm("gut")->schritte[0].startFunktion, nullptr);

    // Starting a film that was left out is no error; it still takes its place among the running
    // films.
    for (const char* name : {"gut", "kaputt", "mit leerzeichen"})
        welt->StarteFilm(name, false, 0);
    EXPECT_EQ(Var("gut"), 1.0f);
    EXPECT_EQ(Var("leer"), -1.0f);
    // The left-out films run without functions: one step per frame, then they end.
    EXPECT_EQ(Modul().GetLaufendeFilme().size(), 3u);
    Bild();
    EXPECT_FALSE(Modul().LaeuftFilm());
}

TEST_F(FilmTest, EinLevelOhneFilmeUebersetztNichtsUndLogtNichts)
{
    Lade({});
    EXPECT_FALSE(log.Enthaelt("!Fehler beim Übersetzen der Film-Skripte:"));
    // The only film is left out for its name, so nothing remains to compile; that must not be
    // reported as a failed compilation.
    Lade({Film("mit leerzeichen", {{"SetFloat(\"leer\", 1);", ""}})});
    EXPECT_FALSE(log.Enthaelt("!Fehler beim Übersetzen der Film-Skripte:"));
}

TEST_F(FilmTest, OhneWartenEinSchrittJeBildUndEndeImBildDanach)
{
    // Each step adds another power of ten, so the sum tells which steps ran and how often: 11
    // means steps 0 and 1 once each, 111 all three.
    Lade({Film("f", {{"AddFloat(\"n\", 1);", ""}, {"AddFloat(\"n\", 10);", ""}, {"AddFloat(\"n\", 100);", ""}})});
    welt->StarteFilm("f", false, 0);
    // The start step runs inside the call.
    EXPECT_EQ(Var("n"), 1.0f);
    Bild();
    EXPECT_EQ(Var("n"), 11.0f);
    Bild();
    EXPECT_EQ(Var("n"), 111.0f);
    EXPECT_TRUE(Modul().LaeuftFilm());
    Bild();
    EXPECT_FALSE(Modul().LaeuftFilm());
    EXPECT_EQ(Var("n"), 111.0f);
    // A start step beyond the last ends the film in the next update without running anything.
    welt->StarteFilm("f", false, 7);
    Bild();
    EXPECT_FALSE(Modul().LaeuftFilm());
    EXPECT_EQ(Var("n"), 111.0f);
}

// Step 0 runs the code, step 1 notes when it came; frames of 0.05 s.
TEST_F(FilmTest, WartezeitAusWarteUndAnimationen)
{
    struct Fall
    {
        const char* code;
        // Counted from the film's start; negative when the step is due before it.
        double sekunden; // until step 1 is due
    };
    // Warte sets the due time outright, while an animation only moves it later, up to its own end.
    // So Warte(2) outlasts an animation of 0.5 s, Warte(0.1) after one of 1 s shortens the wait to
    // 0.1, and Warte(0.5) before one of 1 s gives 1.0. Three animations of one variable queue up,
    // hence 3.0. A negative wait is kept as it is, a very long one is capped at 65536 s.
    const Fall faelle[] = {
        {"Warte(2); AnimiereFloat(\"x\", 0.5, Kurve_Linear, 1);", 2.0},
        {"AnimiereFloat(\"x\", 1, Kurve_Linear, 1); Warte(0.1);", 0.1},
        {"AnimiereFloat(\"x\", 1, Kurve_Linear, 1); AnimiereFloat(\"x\", 1, Kurve_Linear, 2); "
         "AnimiereFloat(\"x\", 1, Kurve_Linear, 3);",
         3.0},
        {"Warte(0.5); AnimiereVektor(\"v\", 1, Kurve_Linear, TVektor(1, 2, 3));", 1.0},
        {"Warte(-1);", -1.0},
        {"Warte(100000);", 65536.0},
    };
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.code);
        Modul().Zuruecksetzen();
        // A new world for each case: its variables are empty, so "zwei" reads -1 until this case's
        // step 1 sets it. The assignment destroys the old world, so aktuelleWelt has to follow at
        // once.
        welt = std::make_unique<Welt>();
        aktuelleWelt = welt.get();
        Lade({Film("f", {{f.code, ""}, {"SetFloat(\"zwei\", 1);", ""}})});
        welt->StarteFilm("f", false, 0);
        const TZeit start = welt->zeit.jetzt;
        // Can be read right away, since step 0 and its waits have already run inside StarteFilm.
        const TZeit faellig = ErsterFilm(Modul()).faellig;
        EXPECT_NEAR((faellig - start).Sekunden(), f.sekunden, 1e-4);
        // The capped wait is checked by its due time alone; playing it would take 65536 / 0.05,
        // over a million frames.
        if (f.sekunden > 10.0)
            continue;
        while (Var("zwei") < 0.0f)
        {
            Bild();
            // Ends the loop with a failure if step 1 never comes.
            ASSERT_LT((welt->zeit.jetzt - start).Sekunden(), std::max(f.sekunden, 0.0) + 1.0);
        }
        // The first frame after the due time.
        EXPECT_NEAR((welt->zeit.jetzt - start).Sekunden(), std::max(f.sekunden, 0.0) + 0.05, 1e-4);
    }
}

TEST_F(FilmTest, DreiAnimationenEinerVariablenReihenSichAuf)
{
    // Only the first animation names a start value, 0. The others begin where the one before them
    // ends, so x goes from 0 to 1, then to 2, then to 4, one second each.
    Lade({Film("f", {{"AnimiereFloat(\"x\", 1, Kurve_Linear, 0, 1); AnimiereFloat(\"x\", 1, Kurve_Linear, 2); "
                      "AnimiereFloat(\"x\", 1, Kurve_Linear, 4);",
                      ""}})});
    welt->StarteFilm("f", false, 0);
    ASSERT_EQ(Modul().GetAnims().size(), 3u);
    const TZeit start = welt->zeit.jetzt;
    // A queued animation starts at the end of its predecessor, not at the time of the call.
    EXPECT_EQ(Modul().GetAnims()[1]->start.ticks, (start + TZeit::AusSekunden(1)).ticks);
    EXPECT_EQ(Modul().GetAnims()[2]->start.ticks, (start + TZeit::AusSekunden(2)).ticks);
    // Applied once at the start: the first at 0, the queued ones change nothing.
    EXPECT_EQ(Var("x"), 0.0f);
    struct Punkt
    {
        double t;
        float x;
    };
    // 0.5 and 1.5 lie halfway through the first and second animation. 2.5 is halfway from 2 to 4,
    // so 3. 3.5 is past the last end: x stays at the end value 4.
    for (const Punkt& p : {Punkt{0.5, 0.5f}, Punkt{1.5, 1.5f}, Punkt{2.5, 3.0f}, Punkt{3.5, 4.0f}})
    {
        // The clock is set directly and only the module is updated, so x is sampled at exact times
        // and not at frame ends.
        welt->zeit.jetzt = start + TZeit(int64_t(p.t * gZeitFrequenzD));
        Modul().Bewege(false);
        EXPECT_NEAR(Var("x"), p.x, 1e-5) << p.t;
    }
    // An animation that has reached its end is removed, after its end value was written.
    EXPECT_TRUE(Modul().GetAnims().empty());
}

TEST_F(FilmTest, VerspaeteterSchrittBehaeltOderVerliertSeineZeit)
{
    // Step 1 has no wait of its own, so after it ran the due time shows how the film dealt with
    // the delay of its frame.
    Lade({Film("f", {{"Warte(1);", ""}, {"SetFloat(\"eins\", 1);", ""}, {"Warte(1);", ""}})});
    for (double spaet : {0.05, 0.5})
    {
        SCOPED_TRACE(spaet);
        Modul().Zuruecksetzen();
        welt->StarteFilm("f", false, 0);
        const TZeit faellig = ErsterFilm(Modul()).faellig;
        // One long frame that ends spaet seconds after step 0's wait ran out. It runs step 1 only,
        // as a film takes one step per frame.
        Bild(1.0 + spaet);
        ASSERT_EQ(Var("eins"), 1.0f);
        // A small delay is forgiven: at 0.05 the due time stays at start + 1, so the film does not
        // drift. At 0.5 it is moved up to the present, start + 1.5, so the film does not try to
        // catch up.
        const TZeit erwartet = spaet < 0.1 ? faellig : welt->zeit.jetzt;
        EXPECT_EQ(ErsterFilm(Modul()).faellig.ticks, erwartet.ticks);
        // Warte counts from now either way.
        Bild();
        EXPECT_EQ(ErsterFilm(Modul()).faellig.ticks, (welt->zeit.jetzt + TZeit::AusSekunden(1)).ticks);
    }
}

TEST_F(FilmTest, NachfolgerWechsleZuUndWechsleWeiter)
{
    // Step 0 has two ways on: its wait would lead to step 2, the successor it sets, while its
    // signal code leads to 3 for "zu" and to the following step for any other signal. Each step
    // leaves its own variable behind, which shows the path taken.
    Lade({Film("f", {{"SetNachfolger(2); SetFloat(\"nf\", GetNachfolger()); Warte(100);",
                      "if (signal == \"zu\") { WechsleZu(3); SetFloat(\"danach\", 1); } else WechsleWeiter();"},
                     {"SetFloat(\"eins\", 1);", ""},
                     {"SetFloat(\"zwei\", 1); Warte(100);", "WechsleWeiter();"},
                     {"SetFloat(\"drei\", 1); Warte(100);", ""}})});
    welt->StarteFilm("f", false, 0);
    EXPECT_EQ(Var("nf"), 2.0f);
    // A signal switches at once, whatever the wait; nothing after WechsleZu runs, and it is no failure.
    EXPECT_EQ(Lauf("SendeSignal(\"zu\");"), AngelScript::asEXECUTION_FINISHED);
    EXPECT_EQ(Var("danach"), -1.0f);
    Bild();
    EXPECT_EQ(Var("drei"), 1.0f);
    // The jump to 3 overrides both the following step 1 and the successor 2 set before.
    EXPECT_EQ(Var("eins"), -1.0f);
    EXPECT_EQ(Var("zwei"), -1.0f);
    EXPECT_TRUE(Fehlerzeilen().empty());
    EXPECT_FALSE(log.Enthaelt("gescheitert"));

    // WechsleWeiter goes to the step after the current one; a signal without signal code does nothing.
    Modul().Zuruecksetzen();
    // Starts at step 2, whose signal code is a plain WechsleWeiter, so the signal has to lead to
    // 3.
    welt->StarteFilm("f", false, 2);
    EXPECT_EQ(Var("zwei"), 1.0f);
    Lauf("SendeSignal(\"weiter\");");
    Bild();
    EXPECT_EQ(ErsterFilm(Modul()).schritt, 3u);
}

TEST_F(FilmTest, SignaleVonUndZurWelt)
{
    unsigned neueWelt = 0;
    // Catches the world change that the film's signal code asks for; bool and number come from the
    // signal, only the number is kept.
    welt->signale.WechsleWelt.connect([&](unsigned nr, bool) { neueWelt = nr; });
    // The signal's text becomes part of the variable's name: "weg" sets signal_weg. Film g counts
    // instead, so its 1 and then 2 show that each signal arrives exactly once.
    Lade({Film("f", {{"Warte(100);", "SetFloat(\"signal_\" + signal, 1); if (signal == \"weg\") WechsleWelt(5);"}}),
          Film("g", {{"Warte(100);", "AddFloat(\"g\", 1);"}})});
    welt->StarteFilm("f", false, 0);
    welt->StarteFilm("g", true, 0);
    // A world script's signal reaches the world's films and the global module's.
    Lauf("SendeSignal(\"weg\");");
    EXPECT_EQ(Var("signal_weg"), 1.0f);
    EXPECT_EQ(GlobalVar("g"), 1.0f);
    EXPECT_EQ(neueWelt, 5u);
    // Game code sends through the same function.
    SendeSignal("da");
    EXPECT_EQ(Var("signal_da"), 1.0f);
    EXPECT_EQ(GlobalVar("g"), 2.0f);
}

TEST_F(FilmTest, ExklusiverFilmHaeltDieWeltBisZuSeinemEnde)
{
    // The first film holds the world while it waits, the second lets it go in its first step. The
    // third starts itself once more: n is set before StarteParallel, so the second copy finds 1
    // and does not start a third.
    Lade({Film("zwischen", {{"Warte(1);", ""}, {"", ""}}), Film("frei", {{"SetzeWeltFort(); Warte(1);", ""}}),
          Film("parallel", {{"if (GetFloat(\"n\") < 1) { SetFloat(\"n\", 1); StarteParallel(); } Warte(1);", ""}})});
    const ZeichenDurchgang ansicht = WeltTest::Ansicht(0, 0, 10, 10);
    welt->StarteFilm("zwischen", true, 0);
    EXPECT_TRUE(welt->IstPausiert());
    EXPECT_TRUE(welt->globalerFilm);
    EXPECT_TRUE(global->LaeuftFilm());
    EXPECT_FALSE(Modul().LaeuftFilm());
    // The mode's pause release does not free the world while the film holds it.
    welt->SetPausiert(false);
    EXPECT_TRUE(welt->IstPausiert());
    // An update of the world does not lift the pause either while the global film runs.
    welt->Bewege(ansicht);
    EXPECT_TRUE(welt->IstPausiert());
    // 1.1 s carries the film past its Warte(1) into the empty step 1; the frames after it let the
    // film end.
    GlobalBild(1.1);
    GlobalBild();
    GlobalBild();
    EXPECT_FALSE(global->LaeuftFilm());
    // The level goes on with the next world update.
    welt->Bewege(ansicht);
    EXPECT_FALSE(welt->IstPausiert());
    EXPECT_FALSE(welt->globalerFilm);

    // SetzeWeltFort frees the world while the film still plays.
    welt->StarteFilm("frei", true, 0);
    EXPECT_FALSE(welt->IstPausiert());
    EXPECT_FALSE(welt->globalerFilm);
    EXPECT_TRUE(global->LaeuftFilm());
    // Drops the film that is still waiting, so that the next count holds nothing but the two
    // parallel ones.
    global->Zuruecksetzen();

    // StarteParallel starts the definition again, from step 0, in the same kind of module.
    welt->StarteFilm("parallel", true, 0);
    EXPECT_EQ(global->GetLaufendeFilme().size(), 2u);
    EXPECT_EQ(global->GetLaufendeFilme()[1]->schritt, 0u);
    global->Zuruecksetzen();
    // In the world's module n is a variable of its own and still unset, which a script reads as 0,
    // so the guard lets the second copy start here too.
    welt->StarteFilm("parallel", false, 0);
    EXPECT_EQ(Modul().GetLaufendeFilme().size(), 2u);
}

TEST_F(FilmTest, GescheiterteSkripteWerdenGeloggtUndDerFilmLaeuftWeiter)
{
    // Both codes compile and fail only when run: the start code writes to element 3 of an empty
    // array, the signal code reads a vector that is incomplete.
    Lade({Film("f", {{"int[] a; a[3] = 1;", "GetVektor(\"halb\");"}, {"SetFloat(\"eins\", 1);", ""}})});
    welt->StarteFilm("f", false, 0);
    // The log names the script by its function's id, so the expected line is built from the
    // compiled function.
    const int id = welt->filmVerwaltung.FindeFilm("f")->schritte[0].startFunktion->GetId();
    EXPECT_TRUE(log.Enthaelt("Ausführung des Film-Skripts " + std::to_string(id) + " gescheitert."));
    // A vector whose node lacks a component ends the script with "Ungueltiger Pfad".
    Modul().GetVariablen().Set<float>("halb.x", 1.0f);
    SendeSignal("s");
    const int sid = welt->filmVerwaltung.FindeFilm("f")->schritte[0].signalFunktion->GetId();
    EXPECT_TRUE(
        log.Enthaelt("Ausführung des Film-Signalskripts " + std::to_string(sid) + " für Signal \"s\" gescheitert."));
    // The failed start code set no wait, so step 1 comes with the very next frame.
    Bild();
    EXPECT_EQ(Var("eins"), 1.0f);
    // A failed script must leave nothing behind: the current film and module are cleared and no
    // script context stays in use.
    EXPECT_EQ(FilmSkriptKontext::film, nullptr);
    EXPECT_EQ(FilmSkriptKontext::modul, nullptr);
    EXPECT_EQ(SkriptVerwaltung::AnzahlBenutzteKontexte(), 0u);
}

TEST_F(FilmTest, FilmfunktionenAusserhalbEinesFilmsTunNichts)
{
    Lade({Film("f", {{"Warte(5);", ""}})});
    welt->StarteFilm("f", false, 0);
    const TZeit faellig = ErsterFilm(Modul()).faellig;
    // Called from a world script while f is waiting. Without a current film these functions do
    // nothing and raise no exception, so the script reaches its end; the checks below go through
    // what they could have changed on f and its module.
    EXPECT_EQ(Lauf("Warte(0); SetNachfolger(3); WechsleZu(2); WechsleWeiter(); StarteParallel(); "
                   "NeuesBild(\"b\", \"\", \"x.png\"); AnimiereFloat(\"a\", 1, Kurve_Linear, 1); "
                   "NeueSprache(0, 2, \"x\", \"\", \"TXT_A\"); NeuesTutorial(2, \"t\", \"x.png\"); Vernichte(\"b\"); "
                   "LoescheAnims(\"a\"); FahreAuto(\"auto\", 1, 0, 1, \"\"); SetFloat(\"uint\", GetNachfolger());"),
              AngelScript::asEXECUTION_FINISHED);
    EXPECT_EQ(ErsterFilm(Modul()).faellig.ticks, faellig.ticks);
    // Still the default successor of step 0; SetNachfolger(3) did not reach the film.
    EXPECT_EQ(ErsterFilm(Modul()).naechster, 1u);
    EXPECT_EQ(Modul().GetLaufendeFilme().size(), 1u);
    EXPECT_TRUE(Modul().GetKinder().empty());
    EXPECT_TRUE(Modul().GetAnims().empty());
    // The variable functions reach the world's module from world and object scripts.
    EXPECT_EQ(Var("uint"), 0.0f);
    Lauf("SetVektor(\"v\", TVektor(1, 2, 3)); SetFarbe(\"f\", TAlphaFarbe(0.5, 0, 0, 1)); AddFloat(\"z\", 2);"
         "SetFloat(\"summe\", GetVektor(\"v\").y + GetFarbe(\"f\").r + AddFloat(\"z\", 1) + GetFloat(\"fehlt\"));");
    // v.y 2, f.r 0.5, AddFloat returning the new sum 2 + 1 = 3, and 0 for the variable that is
    // missing: 5.5.
    EXPECT_FLOAT_EQ(Var("summe"), 5.5f);
    // A vector is stored as one variable per component below its name.
    EXPECT_FLOAT_EQ(Var("v.z"), 3.0f);
}

TEST_F(FilmTest, DefinitionenImLevelGespeichertUndGeladen)
{
    // The true on intro is its click flag, which has to survive saving as well.
    Lade({Film("intro", {{"SetFloat(\"a\", 1);", ""}}, true), Film("zwei", {{"", "SetFloat(\"s\", 1);"}})});
    TSpeicher eins;
    welt->filmVerwaltung.Speichere(eins);
    eins.Zurueckspulen();
    FilmVerwaltung wieder;
    wieder.Lade(eins);
    ASSERT_NE(wieder.FindeFilm("intro"), nullptr);
    EXPECT_TRUE(wieder.FindeFilm("intro")->klick);
    // Compiled functions are there right after Lade; no separate call is needed.
    EXPECT_NE(wieder.FindeFilm("intro")->schritte[0].startFunktion, nullptr);
    TSpeicher zwei;
    wieder.Speichere(zwei);
    ASSERT_EQ(zwei.GetGroesse(), eins.GetGroesse());
    // Saving what was loaded gives the same bytes, so neither content nor order changes on the
    // way.
    EXPECT_EQ(std::memcmp(zwei.GetDaten(), eins.GetDaten(), eins.GetGroesse()), 0);

    // 'FILM' 256 has no click flag; a repeated name keeps the last definition; an empty segment holds no film.
    TSpeicher alt;
    {
        // An FMVW segment written by hand: the number of films, then for each its name and a FILM
        // segment with the number of steps and each step's start and signal code. The inner
        // segment has to be ended before the outer one.
        TSegmentSchreiber w(alt, SegmentKennung("FMVW"), 256);
        w << uint32_t(2);
        for (const char* code : {"SetFloat(\"erst\", 1);", "SetFloat(\"zuletzt\", 1);"})
        {
            w << std::string("f");
            TSegmentSchreiber f(alt, SegmentKennung("FILM"), 256);
            f << uint32_t(1) << std::string(code) << std::string();
            f.Ende();
        }
        w.Ende();
    }
    // A second segment, without even a film count, follows in the same memory for the last load
    // below.
    TSegmentSchreiber(alt, SegmentKennung("FMVW"), 256).Ende();
    alt.Zurueckspulen();
    FilmVerwaltung v256;
    v256.Lade(alt);
    ASSERT_EQ(v256.GetFilme().size(), 1u);
    EXPECT_FALSE(v256.FindeFilm("f")->klick);
    EXPECT_EQ(v256.FindeFilm("f")->schritte[0].startCode, "SetFloat(\"zuletzt\", 1);");
    FilmVerwaltung leer;
    // Reads on where v256 stopped. That the position then equals the size shows that both loads
    // consumed exactly their own segment.
    leer.Lade(alt);
    EXPECT_TRUE(leer.GetFilme().empty());
    EXPECT_EQ(alt.GetPosition(), alt.GetGroesse());
}
}

namespace
{
// A level file carries the definitions, a save game the world's running films with their elements and variables.
TEST_F(FilmTest, WeltSpeichertUndLaedtFilmeUndLaufendeFilme)
{
    // The element and the variable are made before the wait, so the world is saved with step 0
    // done and step 1 still due.
    Lade({Film("intro", {{"NeuesBild(\"b\", \"\", \"\"); SetFloat(\"lvl.start\", 1); Warte(1);", ""},
                         {"SetFloat(\"zwei\", 1);", ""}})});
    welt->StarteFilm("intro", false, 0);
    TSpeicher s;
    welt->Speichere(s);
    s.Zurueckspulen();
    auto geladen = std::make_unique<Welt>();
    geladen->LadeAusSpeicher(s);
    // (A world without object scripts logs that its empty object module built nothing.)
    EXPECT_FALSE(log.Enthaelt("Film-Skripte"));
    const FilmDef* intro = geladen->filmVerwaltung.FindeFilm("intro");
    ASSERT_NE(intro, nullptr);
    EXPECT_NE(intro->schritte[1].startFunktion, nullptr);
    ASSERT_EQ(geladen->filmModul.GetLaufendeFilme().size(), 1u);
    const LaufenderFilm& film = *geladen->filmModul.GetLaufendeFilme()[0];
    // The running film points to the loaded world's own definition, not to the one in the world it
    // was saved from.
    EXPECT_EQ(film.film, intro);
    ASSERT_EQ(film.elemente.size(), 1u);
    EXPECT_EQ(film.elemente[0]->GetName(), "b");
    EXPECT_EQ(geladen->filmModul.GetVariablen().Get<float>("lvl.start", 0), 1.0f);

    // The level goes on with the loaded film.
    welt = std::move(geladen);
    aktuelleWelt = welt.get();
    // Enough for the one second still to wait: the due time was saved with the film.
    Bild(1.05);
    EXPECT_EQ(Var("zwei"), 1.0f);
    Bild();
    EXPECT_FALSE(Modul().LaeuftFilm());
    EXPECT_TRUE(Modul().GetKinder().empty());
}

TEST_F(FilmTest, FahreAutoGibtDemFahrzeugDenAuftragUndWartetAufSeinEnde)
{
    auto* autoObjekt = new FahrzeugObjekt(welt.get());
    autoObjekt->SetEigename("auto");
    (new BasisObjekt(welt.get()))->SetEigename("deko");
    // Three orders, of which one counts: no object is called "fehlt", which is logged, and "deko"
    // is no vehicle, which is passed over silently. Their 9 s must not lengthen the wait either.
    Lade({Film("f", {{"Warte(1); FahreAuto(\"fehlt\", 9, 0, 0, \"\"); FahreAuto(\"deko\", 9, 0, 0, \"\"); "
                      "FahreAuto(\"auto\", 3, 0.5, 2, \"da\");",
                      ""},
                     {"SetFloat(\"weiter\", 1);", ""}})});
    welt->StarteFilm("f", false, 0);
    EXPECT_TRUE(log.Enthaelt("?SkriptHelfer::FindeObjektAnhandId( \"fehlt\"): Objekt nicht gefunden"));
    EXPECT_FALSE(log.Enthaelt("\"deko\""));
    ASSERT_EQ(autoObjekt->auftraege.size(), 1u);
    const FahrAuftrag& a = autoObjekt->auftraege.front();
    EXPECT_EQ(a.zielWinkel, 0.5f);
    EXPECT_EQ(a.zielTempo, 2.0f);
    EXPECT_EQ(a.signal, "da");
    // The first number of FahreAuto is the order's duration in seconds, counted from the call.
    EXPECT_EQ(autoObjekt->GetAuftragsEnde(), welt->zeit.jetzt + TZeit::AusSekunden(3.0f));
    // The step waits for the order's end, not for the shorter Warte before it.
    Bild(2.9);
    EXPECT_EQ(Var("weiter"), -1.0f);
    // 2.9 + 0.2 = 3.1 s, just past the order's end at 3.
    Bild(0.2);
    EXPECT_EQ(Var("weiter"), 1.0f);
}

TEST_F(FilmTest, KreaturenUndAutosErreichenDieFilmeErstWennSieVerbundenSind)
{
    Lade({Film("f", {{"Warte(10);", "SetFloat(\"gehoert\", 1);"}})});
    welt->StarteFilm("f", false, 0);
    // Nothing is connected yet, so the signal goes nowhere although a film is waiting for it, and
    // reading a variable gives 0.
    SendeFilmSignal("tot");
    EXPECT_EQ(Var("gehoert"), -1.0f);
    EXPECT_EQ(LiesFilmVariable(*welt, "x"), 0.0f);

    // From here on the objects' signals and variables go to the films; the value set below is
    // visible through both ways of reading.
    VerbindeObjekteMitFilmen();
    SetzeFilmVariable(*welt, "x", 2.5f);
    EXPECT_EQ(LiesFilmVariable(*welt, "x"), 2.5f);
    EXPECT_EQ(Var("x"), 2.5f);
    FahrzeugObjekt::sendeSignal("angekommen");
    EXPECT_EQ(Var("gehoert"), 1.0f);

    // After disconnecting, the read gives 0 again, not the 2.5 set before. sendeSignal is static
    // and would stay set beyond this test.
    TrenneObjekteVonFilmen();
    EXPECT_EQ(LiesFilmVariable(*welt, "x"), 0.0f);
    EXPECT_FALSE(FahrzeugObjekt::sendeSignal);
}
}
