// FilmTestHilfe.h -- films in a small current world: definitions written as a level stores them, a global film
// module on a clock of the test's own, and short ways to step both modules.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../Skript/SkriptWeltHilfe.h"
#include "Film/FilmDef.h"
#include "Film/FilmModul.h"
#include "Film/FilmVerwaltung.h"
#include "FilmDefHilfe.h"
#include "Kern/Quarn_Zeit.h"
#include "Speicher/SegmentKennung.h"
#include "Speicher/TEigenschaften.h"
#include "Speicher/TSegmentSchreiber.h"

class FilmTest : public SkriptWeltTest
{
protected:
    void SetUp() override
    {
        SkriptWeltTest::SetUp();
        global = std::make_unique<Logik::FilmModul>(spielUhr);
        Logik::gFilmModul = global.get();
        log.zeilen.clear();
    }
    void TearDown() override
    {
        // The world's definitions end the global module's films of theirs, so the world goes first.
        Logik::aktuelleWelt = nullptr;
        welt.reset();
        Logik::gFilmModul = nullptr;
        global.reset();
        SkriptWeltTest::TearDown();
    }

    void Lade(const std::vector<Logik::FilmDef>& filme)
    {
        TSpeicher s = FmvwRecord(filme);
        welt->filmVerwaltung.Lade(s);
    }
    Logik::FilmModul& Modul() { return welt->filmModul; }
    // One frame of the world's film module after the given seconds on the world clock.
    void Bild(double sekunden = 0.05)
    {
        welt->zeit.Weiter(TZeit(int64_t(sekunden * gZeitFrequenzD)));
        Modul().Bewege(false);
    }
    // One frame of the global module after the given seconds on the game clock.
    void GlobalBild(double sekunden = 0.05, bool klicks = false)
    {
        spielUhr.Weiter(TZeit(int64_t(sekunden * gZeitFrequenzD)));
        global->Bewege(klicks);
    }
    // A float variable of the world's module; -1 when it is not set.
    float Var(const std::string& pfad) const { return welt->filmModul.GetVariablen().Get<float>(pfad, -1.0f); }
    float GlobalVar(const std::string& pfad) const { return global->GetVariablen().Get<float>(pfad, -1.0f); }
    Logik::LaufenderFilm& ErsterFilm(Logik::FilmModul& m) { return *m.GetLaufendeFilme().at(0); }
    std::vector<std::string> Fehlerzeilen() const { return Zeilen("!"); }

    Quarn_Zeit spielUhr;
    std::unique_ptr<Logik::FilmModul> global;
};
